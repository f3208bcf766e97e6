/*
 * Runs the dialog that sends a waveform file to one head channel and, for Kyocera, reads the
 * channel's waveform back. The constructor builds the fields and binds them to members; browsing,
 * sending and reading back first store the fields through ReadControls and stop when one is
 * refused. OnSend then chooses the way of sending by m_strBrand. The two Kyocera commands each set
 * up a ReplyWait, send, wait for a limited time and take the result from the answer block. With a
 * brand that is neither Kyocera nor Ricoh, browsing opens no dialog and nothing is sent.
 */
#include "ui/headwave/CKyoceraWaveSetup.h"

#include <QCoreApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <cstdio>
#include <cstring>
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
#include "ui/common/DialogFrame.h"
#include "ui/common/DialogKeyForwarder.h"
#include "ui/headwave/HeadWaveFiles.h"
#include "ui/headwave/HeadwaveMessages.h"
#include "ui/headwave/WaveBoard.h"

using namespace headwave;

namespace {

constexpr int kWaveFileRecord = 392;    // CMD_WAVE_FILE_RECORD
constexpr int kWaveFileReadBack = 394;  // CMD_WAVE_FILE_READBACK
// Head and channel take one byte each ahead of the wave values: 224 values make a record of 226
// bytes.
constexpr int kRecordBytes = 2 + kKyoceraWaveValues;
// A Kyocera record names head 0 to 31 and channel 1 or 2; a Ricoh wave file
// goes out with the waveform set command, whose frame carries each in a byte.
constexpr platform::qt::FieldBinder::Range kKyoceraHeads{0, 31};
constexpr platform::qt::FieldBinder::Range kKyoceraChannels{1, 2};
constexpr platform::qt::FieldBinder::Range kWaveSelectors{0, kWaveSelectorMax};

// Qt's filter of the dialog's "name|pattern|...||" filter.
QString QtFilter(const std::string& filter) {
    // Skipping empty parts drops what the closing "||" leaves, so names and patterns alternate.
    // Only the names are kept, since Qt reads the pattern from the parentheses in them: "A
    // (*.txt)|*.txt|B (*.*)|*.*||" becomes "A (*.txt);;B (*.*)".
    const QStringList parts = QString::fromStdString(filter).split('|', Qt::SkipEmptyParts);
    QStringList entries;
    for (int i = 0; i + 1 < parts.size(); i += 2) entries << parts[i];
    return entries.join(";;");
}

}  // namespace

CKyoceraWaveSetup::CKyoceraWaveSetup(QWidget* parent, DialogFrame* frame)
    : QDialog(parent), m_pFrame(frame) {
    setWindowTitle(tr("对话框"));
    auto* grid = new QGridLayout(this);
    m_pPath = new QLineEdit(this);
    m_pPath->setObjectName("1168");
    m_pPath->setMinimumWidth(320);
    m_pHead = new QLineEdit(this);
    m_pHead->setObjectName("838");
    m_pChannel = new QLineEdit(this);
    m_pChannel->setObjectName("1777");
    m_pCompare = new QCheckBox(tr("对比文件"), this);
    m_pCompare->setObjectName("853");
    auto* browse = new QPushButton(tr("浏览"), this);
    auto* send = new QPushButton(tr("发送"), this);
    m_pReadBack = new QPushButton(tr("反馈"), this);
    // Push buttons in a QDialog are auto-default, so without this Enter typed in a field could
    // click one of them.
    for (QPushButton* b : {browse, send, m_pReadBack}) b->setAutoDefault(false);
    grid->addWidget(new QLabel(tr("波形文件"), this), 0, 0);
    grid->addWidget(m_pPath, 0, 1, 1, 2);
    grid->addWidget(browse, 0, 3);
    grid->addWidget(new QLabel(tr("喷头序号"), this), 1, 0);
    grid->addWidget(m_pHead, 1, 1);
    grid->addWidget(send, 1, 3);
    grid->addWidget(new QLabel(tr("喷头通道"), this), 2, 0);
    grid->addWidget(m_pChannel, 2, 1);
    grid->addWidget(m_pReadBack, 2, 3);
    grid->addWidget(m_pCompare, 3, 1);
    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(tr("确定"), QDialogButtonBox::AcceptRole);
    buttons->addButton(tr("取消"), QDialogButtonBox::RejectRole);
    grid->addWidget(buttons, 4, 0, 1, 4);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(browse, &QPushButton::clicked, this, &CKyoceraWaveSetup::OnBrowse);
    connect(send, &QPushButton::clicked, this, &CKyoceraWaveSetup::OnSend);
    connect(m_pReadBack, &QPushButton::clicked, this, &CKyoceraWaveSetup::ReadBackKyoceraWave);

    // These pairs are what ReadControls and WriteControls move; a field not bound here would never
    // reach its member.
    m_binder.Bind(m_pPath, &m_strWavePath);
    m_binder.Bind(m_pHead, &m_nHeadIndex);
    m_binder.Bind(m_pChannel, &m_nHeadChannel);
    m_binder.Bind(m_pCompare, &m_nCompare);
    pickOpenPath = [this](const std::string& filter) {
        return QFileDialog::getOpenFileName(this, QString(), QString(), QtFilter(filter))
            .toStdString();
    };
    pickSavePath = [this](const std::string& filter) {
        // The static getSaveFileName takes no default suffix, so the dialog is built by hand: a
        // name typed as "wave" comes back as "wave.txt".
        QFileDialog dialog(this, QString(), QString(), QtFilter(filter));
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setDefaultSuffix("txt");
        return dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty()
                   ? dialog.selectedFiles().front().toStdString()
                   : std::string();
    };
    new DialogKeyForwarder(this, frame);
    // Runs last, because it sets ranges on the edits and loads them through the binder.
    OnInitDialog();
}

// The ranges and the read-back controls depend on the brand, so the dialog is initialised again:
// head and channel return to 0 and 1, and the fields are loaded anew from the members.
void CKyoceraWaveSetup::SetHeadBrand(const std::string& brand) {
    m_strBrand = brand;
    OnInitDialog();
}

void CKyoceraWaveSetup::OnInitDialog() {
    m_nHeadIndex = 0;
    m_nHeadChannel = 1;
    const bool ricoh = m_strBrand == "Ricoh";
    using platform::qt::FieldBinder;
    // Any brand other than "Ricoh", the empty one at construction included, gets the Kyocera
    // ranges and the read-back controls.
    FieldBinder::SetRange(m_pHead, ricoh ? kWaveSelectors : kKyoceraHeads);
    FieldBinder::SetRange(m_pChannel, ricoh ? kWaveSelectors : kKyoceraChannels);
    m_pReadBack->setVisible(!ricoh);
    m_pCompare->setVisible(!ricoh);
    WriteControls();
}

bool CKyoceraWaveSetup::ReadControls() { return m_binder.Store(); }

void CKyoceraWaveSetup::WriteControls() { m_binder.Load(); }

std::string CKyoceraWaveSetup::TextFilter() {
    return (tr("文本文件 (*.txt)") + "|*.txt|" + tr("所有文件 (*.*)") + "|*.*||").toStdString();
}

// An empty filter stands for a brand without a wave file type, and OnBrowse then asks for no path.
std::string CKyoceraWaveSetup::Filter() const {
    if (m_strBrand == "Kyocera") return TextFilter();
    if (m_strBrand == "Ricoh")
        return (tr("DAT文件 (*.dat)") + "|*.dat|" + tr("所有文件 (*.*)") + "|*.*||").toStdString();
    return {};
}

void CKyoceraWaveSetup::OnBrowse() {
    // WriteControls below reloads all the bound fields, so a head or channel just typed must be
    // stored first or it would be replaced by the old number.
    if (!ReadControls()) return;
    const std::string filter = Filter();
    if (filter.empty()) return;
    const std::string path = pickOpenPath ? pickOpenPath(filter) : std::string();
    if (path.empty()) return;
    m_strWavePath = path;
    WriteControls();
}

void CKyoceraWaveSetup::OnSend() {
    // A head or channel beyond what the record or frame names is refused
    // with its range; nothing is sent.
    if (!ReadControls()) return;
    if (m_strBrand == "Kyocera")
        SendKyoceraWaveFile();
    else if (m_strBrand == "Ricoh")
        SendRicohWaveDat();
}

// Reads the whole file before anything is sent, so a file that cannot be opened or is too short
// leaves the board untouched.
void CKyoceraWaveSetup::SendKyoceraWaveFile() {
    uint8_t record[kRecordBytes] = {};
    // The casts rely on the caller having stored the fields within their ranges, as OnSend does:
    // head 5 and channel 2 begin the record with the bytes 5 and 2.
    record[0] = static_cast<uint8_t>(m_nHeadIndex);
    record[1] = static_cast<uint8_t>(m_nHeadChannel);
    KyoceraWave values{};
    switch (ReadKyoceraWaveFile(m_strWavePath, values)) {
        case KyoceraRead::CannotOpen:
            Show(OpenFileError(m_strWavePath));
            return;
        case KyoceraRead::TooShort:
            Show(WithPath(tr("波形文件错误：%1！"), m_strWavePath));
            return;
        case KyoceraRead::Ok:
            break;
    }
    std::memcpy(record + 2, values.data(), values.size());
    CVornDeviceInterface* device = m_pFrame ? m_pFrame->Device() : nullptr;
    // Set up before the command goes out, so that a quick answer is not missed.
    ReplyWait reply{MSG_WAVE_FILE};
    // Without a device nothing is sent, but the wait below still runs and normally ends in the
    // time-out text.
    if (device) device->KtSendDataCommand(kWaveFileRecord, record, kRecordBytes);
    if (!platform::WaitPumping(reply.Event(), kRecordWaitMs)) {
        Show(platform::LoadStringRes(platform::text::kTimeOut));
        return;
    }
    const DeviceReplyBlock& written = reply.Answer();
    // Head and channel are shown as the board reports them, not as they were asked for. Reply
    // bytes 3, 1, 0 read as head 3, channel 1, success; a third byte other than 0 is shown as an
    // error code.
    const unsigned head = written.waveFileReply[0];
    const unsigned channel = written.waveFileReply[1];
    const unsigned code = written.waveFileReply[2];
    Show((tr("喷头:%1 通道:%2 代码:%3").arg(head).arg(channel).arg(code) + (code != 0 ? tr(" 错误！") : tr(" 成功！")))
             .toStdString());
}

void CKyoceraWaveSetup::ReadBackKyoceraWave() {
    // The button calls this method directly, not through OnSend, so the fields are stored and
    // checked here.
    if (!ReadControls()) return;
    const uint8_t request[2] = {static_cast<uint8_t>(m_nHeadIndex),
                                static_cast<uint8_t>(m_nHeadChannel)};
    CVornDeviceInterface* device = m_pFrame ? m_pFrame->Device() : nullptr;
    ReplyWait reply{MSG_WAVE_FILE_READ};
    if (device) device->KtSendDataCommand(kWaveFileReadBack, request, 2);
    if (!platform::WaitPumping(reply.Event(), kReadBackWaitMs)) {
        Show(tr("未收到！").toStdString());
        return;
    }
    const DeviceReplyBlock& read = reply.Answer();
    const int head = read.waveFileHead;
    const int channel = read.waveFileChannel;
    // A local copy of the answer, so that the comparison, the question and the saved file all use
    // the same values.
    KyoceraWave answer;
    std::memcpy(answer.data(), read.waveFileReadback, answer.size());

    std::string text;
    if (m_nCompare != 0) {
        KyoceraWave file{};
        const KyoceraRead read = ReadKyoceraWaveFile(m_strWavePath, file);
        // A file that cannot be opened ends the read-back here, without the offer to save. One
        // that is too short only counts as different, and the offer still follows.
        if (read == KyoceraRead::CannotOpen) {
            Show(OpenFileError(m_strWavePath));
            return;
        }
        text = (read == KyoceraRead::Ok && file == answer ? tr("波形相同！\n") : tr("波形不同！\n")).toStdString();
    }
    // The result of the comparison, if one was made, stands above the question in the same box.
    text += tr("喷头:%1 通道:%2 已接收！\n是否保存？").arg(head).arg(channel).toStdString();
    if (platform::MessageBox(text, "", platform::MB_YESNO) != platform::IDYES) return;
    // An empty path means the operator cancelled, and the answer is dropped without a message.
    const std::string path = pickSavePath ? pickSavePath(TextFilter()) : std::string();
    if (path.empty()) return;
    if (!WriteKyoceraWaveFile(path, answer)) Show(OpenFileError(path));
    // The path saved to is not taken into m_strWavePath, so the path field goes on naming the file
    // to send.
    WriteControls();
}

// Checks the file in two steps, first that it can be read in full and then that its values fit a
// byte; each failure shows its message and returns before a packet is built.
void CKyoceraWaveSetup::SendRicohWaveDat() {
    RicohWaveDat dat;
    switch (ReadRicohWaveDat(m_strWavePath, dat)) {
        case DatRead::CannotOpen:
            Show(OpenFileError(m_strWavePath));
            return;
        case DatRead::TooShort:
            Show(WithPath(tr("波形文件错误：%1！"), m_strWavePath));
            return;
        case DatRead::Ok:
            break;
    }
    // A value a packet byte cannot hold would reach the head as another
    // one: the file is refused once, whole.
    if (RicohDatValuesOutOfRange(dat) > 0 || dat.header[0] < 0 || dat.header[0] > kWaveByteMax) {
        Show(tr("文件错误！").toStdString());
        return;
    }
    // SendWaveTable returns the text to show, so its outcome is reported here whatever it was.
    Show(SendWaveTable(m_pFrame ? m_pFrame->Device() : nullptr, RicohDatPacket(dat), m_nHeadIndex,
                       m_nHeadChannel));
}
