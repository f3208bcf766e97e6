#include "ui/headwave/CXaar382CommandDlg.h"

#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QProgressBar>
#include <QThread>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

#include "device/CVornDeviceInterface.h"
#include "device/DeviceGlobals.h"
#include "device/DeviceMessageCode.h"
#include "device/DeviceReplyBlock.h"
#include "device/ReplyWait.h"
#include "platform/MessageBox.h"
#include "platform/SharedTextIds.h"
#include "platform/StringTable.h"
#include "platform/WaitPumping.h"
#include "platform/qt/QueuedCall.h"
#include "platform/qt/ShownValues.h"
#include "ui/common/DialogFrame.h"
#include "ui/common/DialogKeyForwarder.h"
#include "ui/common/NoAnswer.h"
#include "ui/headwave/HeadwaveMessages.h"
#include "ui/headwave/XaarAnswerFields.h"

using namespace headwave;

namespace {

// The console's codes. The waveform goes with 3200 and the bank mode with
// 3206 (the board interface names these two the other way round).
constexpr int kXaarWaveSelect = 3200;
constexpr int kXaarStatus = 3201;
constexpr int kXaarIdentity = 3202;
constexpr int kXaarVtrim = 3203;
constexpr int kXaarReset = 3204;
constexpr int kXaarBankQuery = 3205;
constexpr int kXaarBankMode = 3206;
constexpr int kXaarWaveFile = 3207;
constexpr int kXaarSetValue = 3210;
constexpr int kNoDataLength = 32;

}  // namespace

CXaar382CommandDlg::CXaar382CommandDlg(QWidget* parent, DialogFrame* frame)
    : QDialog(parent), m_pFrame(frame) {
    setWindowTitle(tr("Xaar382喷头控制"));
    BuildControls();
    // The path goes with every command; the channel and the Vtrim are read
    // by their own setters, each within what the head takes.
    m_binder.Bind(m_pPath, &m_strWavePath);
    platform::qt::FieldBinder::SetRange(m_pChannel, {0, 15});
    platform::qt::FieldBinder::SetRange(m_pVtrim, {-128, 127});
    pickOpenPath = [this] {
        return QFileDialog::getOpenFileName(this, QString(), QString::fromStdString(m_strWavePath),
                                            tr("文本文件 (*.txt);;所有文件 (*.*)"))
            .toStdString();
    };
    new DialogKeyForwarder(this, frame);
    OnInitDialog();
    // The console keeps no setting: every input goes with its buttons.
    for (QWidget* input : platform::qt::ShownValues::Controls(this)) platform::qt::ShownValues::MarkNotStored(input);
}

void CXaar382CommandDlg::OnInitDialog() {
    m_nVtrim = 0;
    m_nChannel = 0;
    m_binder.Load();
    m_pVtrim->setText(QString::number(m_nVtrim));
    m_pChannel->setText(QString::number(m_nChannel));
    m_pWave->setCurrentIndex(0);
    m_pBank->setCurrentIndex(0);
    m_pProgress->setRange(0, 100);
    m_pProgress->setValue(0);
    m_pProgress->hide();
}

void CXaar382CommandDlg::ReadControls() { m_binder.Store(); }

QLineEdit* CXaar382CommandDlg::Field(int id) const {
    const auto it = m_fields.find(id);
    return it == m_fields.end() ? nullptr : it->second;
}

int CXaar382CommandDlg::Send(int code, const std::string& text, int length) {
    CVornDeviceInterface* device = m_pFrame ? m_pFrame->Device() : nullptr;
    if (!device) return 0;
    return device->SendXaarHeadCommand(
        code, text.empty() ? nullptr : reinterpret_cast<const uint8_t*>(text.data()), length,
        nullptr);
}

bool CXaar382CommandDlg::ReadHead(int code, bool* answered, DeviceReplyBlock* answer) {
    *answered = false;
    // Registered before the send: an answer left from an earlier command is
    // not this one's.
    ReplyWait reply{MSG_XAAR_REPLY};
    if (Send(code, std::string(), kNoDataLength) == 0) return false;
    *answered = platform::WaitPumping(reply.Event(), kAnswerWaitMs);
    if (*answered) *answer = reply.Answer();
    return true;
}

void CXaar382CommandDlg::QueryXaarHeadInfo() {
    DeviceReplyBlock reply{};
    const char* answer = reply.xaarAnswer;
    bool answered = false;
    // A read the head did not answer blanks its fields (what they showed was
    // another moment's) and is said once the query ends.
    bool silent = false;
    auto tellSilence = [&silent] {
        if (silent) no_answer::Tell();
    };
    if (!ReadHead(kXaarIdentity, &answered, &reply)) return;
    silent = silent || !answered;
    for (const XaarField& f : XaarIdentityFields())
        Field(f.controlId)->setText(answered ? QString::fromStdString(XaarFieldText(answer, f)) : no_answer::Blank());

    if (!ReadHead(kXaarStatus, &answered, &reply)) return tellSilence();
    silent = silent || !answered;
    for (const XaarField& f : XaarStatusFields()) {
        const std::string text =
            f.controlId == kXaarVtrimField ? XaarVtrimText(answer) : XaarFieldText(answer, f);
        Field(f.controlId)->setText(answered ? QString::fromStdString(text) : no_answer::Blank());
    }

    if (!ReadHead(kXaarBankQuery, &answered, &reply)) return tellSilence();
    silent = silent || !answered;
    Field(kXaarBankModeField)->setText(answered ? m_pBank->itemText(XaarDualBank(answer) ? 0 : 1) : no_answer::Blank());
    tellSilence();
}

void CXaar382CommandDlg::SetXaarHeadChannel() {
    ReadControls();
    // One hex digit: beyond 0..15 refused with the range, nothing sent.
    if (!platform::qt::FieldBinder::ReadInt(m_pChannel, &m_nChannel)) return;
    // An answer left from an earlier command is not this one's.
    ReplyWait reply{MSG_XAAR_REPLY};
    Send(kXaarSetValue, XaarChannelText(m_nChannel), 1);
    platform::Event pause;
    platform::WaitPumping(pause, kStatusDelayMs);
    if (!platform::WaitPumping(reply.Event(), kAnswerWaitMs)) return no_answer::Tell();
    char text[8];
    std::snprintf(text, sizeof text, "%X", reply.Answer().xaarStatus);
    Show(text);
}

void CXaar382CommandDlg::SetXaarVtrim() {
    ReadControls();
    if (!platform::qt::FieldBinder::ReadInt(m_pVtrim, &m_nVtrim)) return;
    Send(kXaarVtrim, XaarVtrimValue(m_nVtrim), 2);
}

void CXaar382CommandDlg::SelectXaarWaveform() {
    ReadControls();
    Send(kXaarWaveSelect, XaarTwoDigits(std::max(0, m_pWave->currentIndex())), 2);
}

void CXaar382CommandDlg::SetXaarBankMode() {
    ReadControls();
    Send(kXaarBankMode, XaarTwoDigits(std::max(0, m_pBank->currentIndex())), 2);
}

void CXaar382CommandDlg::ResetXaarHead() { Send(kXaarReset, std::string(), kNoDataLength); }

void CXaar382CommandDlg::BrowseXaarWaveFile() {
    ReadControls();
    const std::string path = pickOpenPath ? pickOpenPath() : std::string();
    if (path.empty()) return;
    m_strWavePath = path;
    m_binder.Load();
}

void CXaar382CommandDlg::TransferXaarWaveFile() {
    ReadControls();
    std::ifstream in(m_strWavePath, std::ios::binary);
    if (!in) {
        Show(OpenFileError(m_strWavePath));
        return;
    }
    m_pProgress->show();
    const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), {});
    CVornDeviceInterface* device = m_pFrame ? m_pFrame->Device() : nullptr;
    const int sent =
        device ? device->SendXaarHeadCommand(kXaarWaveFile,
                                             reinterpret_cast<const uint8_t*>(bytes.data()),
                                             static_cast<int>(bytes.size()), this)
               : 0;
    if (sent == 0) Show(tr("波形文件传输错误！").toStdString());
    m_pProgress->hide();
}

// The download's progress, from the thread that sends it: shown at once when
// that is the bar's own thread, else queued to it.
void CXaar382CommandDlg::OnDeviceMessage(uint32_t message, uintptr_t wParam, intptr_t) {
    if (message != kMsgTransferProgress) return;
    const int percent = std::min(static_cast<int>(wParam), 100);
    QProgressBar* bar = m_pProgress;
    if (QThread::currentThread() == bar->thread())
        bar->setValue(percent);
    else
        platform::qt::PostQueued(bar, [bar, percent] { bar->setValue(percent); });
}
