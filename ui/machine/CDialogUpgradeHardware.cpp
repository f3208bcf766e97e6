/*
 * Guides one firmware image from file choice to the PCIe card. OnSend runs a chain of checks, asks
 * the operator, disables the controls and hands the image to m_upload. OnTimer, running in the
 * dialog's thread, then copies the progress to the bar and collects the result. The two share no
 * flag of their own: a disabled send button while the upload is not busy means a run has ended and
 * its result is still to be shown.
 */
#include "ui/machine/CDialogUpgradeHardware.h"

#include <QComboBox>
#include <QCryptographicHash>
#include <QFileDialog>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

#include "device/DeviceGlobals.h"
#include "platform/MessageBox.h"
#include "ui/common/DialogFrame.h"
#include "ui/common/DialogKeyForwarder.h"

namespace {

// The position in this list is the board number given to FirmwareUpload::MatchFirmwareFileToBoard,
// so "运动控制板" is 1 and "喷头驱动板" is 8; reordering the entries would check files against another
// board.
constexpr const char* kBoards[] = {"PCIE卡", "运动控制板", "供墨板",     "小车板",    "按键板",
                                   "纠偏板", "PCIE卡点火", "PCIE卡路由", "喷头驱动板"};
// Offline, connecting and ready: nothing moves, nothing prints.
constexpr uint8_t kIdleStates[] = {0, 1, 2};

void Warn(const std::string& text) {
    platform::MessageBox(text, "", platform::MB_OK | platform::MB_ICONWARNING);
}

// Without a frame there is no state to ask for, and the machine counts as idle. With one, a state
// outside kIdleStates, such as 3, refuses the upload.
bool MachineIdle(DialogFrame* frame) {
    if (!frame) return true;
    const uint8_t state = frame->MachineState();
    for (uint8_t idle : kIdleStates)
        if (state == idle) return true;
    return false;
}

}  // namespace

CDialogUpgradeHardware::CDialogUpgradeHardware(DialogFrame* frame, QWidget* parent)
    : QDialog(parent), m_pFrame(frame) {
    setWindowTitle(tr("硬件程序升级"));
    auto* grid = new QGridLayout(this);
    m_pBoards = new QComboBox(this);
    for (const char* board : kBoards) m_pBoards->addItem(tr(board));
    m_pPath = new QLineEdit(this);
    m_pPath->setMinimumWidth(360);
    m_pOpen = new QPushButton(tr("打开"), this);
    m_pSend = new QPushButton(tr("发送"), this);
    m_pCancel = new QPushButton(tr("取消"), this);
    m_pProgress = new QProgressBar(this);
    m_pProgress->setRange(0, 100);
    m_pProgress->setTextVisible(false);
    m_pPercent = new QLabel("0%", this);
    grid->addWidget(m_pBoards, 0, 0);
    grid->addWidget(m_pPath, 0, 1);
    grid->addWidget(m_pOpen, 0, 2);
    grid->addWidget(m_pProgress, 1, 0, 1, 2);
    grid->addWidget(m_pPercent, 1, 2);
    grid->addWidget(new QLabel(tr("注意:请在机器空闲状态下进行升级操作"), this), 2, 0, 1, 3);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_pSend);
    buttons->addWidget(m_pCancel);
    grid->addLayout(buttons, 3, 0, 1, 3);
    connect(m_pOpen, &QPushButton::clicked, this, [this] { OnOpenFile(); });
    connect(m_pSend, &QPushButton::clicked, this, [this] { OnSend(); });
    connect(m_pCancel, &QPushButton::clicked, this, [this] { reject(); });
    if (frame) new DialogKeyForwarder(this, frame);

    // Hides the progress display and leaves the send button enabled, so the first tick does not
    // take the fresh dialog for a finished upload.
    EnableControls(true);
    m_pBoards->setCurrentIndex(0);
    m_pTimer = new QTimer(this);
    // Single shot because OnTimer starts it again as its last step: no further tick can come in
    // while OnTimer is still showing a result.
    m_pTimer->setSingleShot(true);
    connect(m_pTimer, &QTimer::timeout, this, [this] { OnTimer(); });
    m_pTimer->start(kTimerMs);
}

// An upload is never left half done: closing waits for its end.
CDialogUpgradeHardware::~CDialogUpgradeHardware() { m_upload.Join(); }

// The cancel button is disabled during an upload, but Esc and the window's close button still
// arrive here, so the busy check is what keeps the dialog open.
void CDialogUpgradeHardware::reject() {
    if (m_upload.Busy()) return;
    QDialog::reject();
}

void CDialogUpgradeHardware::EnableControls(bool enable) {
    for (QWidget* w :
         std::initializer_list<QWidget*>{m_pBoards, m_pPath, m_pOpen, m_pSend, m_pCancel})
        w->setEnabled(enable);
    m_pProgress->setVisible(!enable);
    m_pPercent->setVisible(!enable);
}

void CDialogUpgradeHardware::OnOpenFile() {
    const QString path = QFileDialog::getOpenFileName(
        this, QString(), QString(), tr("二进制文件(*.bin)"), nullptr, QFileDialog::ReadOnly);
    // A cancelled file dialog returns an empty path, and the earlier choice then stays.
    if (!path.isEmpty()) m_pPath->setText(path);
}

std::string CDialogUpgradeHardware::ConfirmationText(const std::string& path,
                                                     const std::vector<uint8_t>& image) {
    // The hash covers the bytes in memory, the same vector OnSend later moves into the upload, so
    // a file changed on disk after reading does not alter what was confirmed.
    const QByteArray bytes(reinterpret_cast<const char*>(image.data()),
                           static_cast<qsizetype>(image.size()));
    const QByteArray sha = QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex();
    // Either separator ends the folder part: "C:\fw\a.bin" gives "a.bin", and a path without one
    // is shown whole.
    const std::size_t slash = path.find_last_of("/\\");
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    return tr("文件：%1\n大小：%2 字节\nSHA-256：%3\n\n是否将此映像发送到主板？")
        .arg(QString::fromStdString(name))
        .arg(static_cast<qulonglong>(image.size()))
        .arg(QString::fromLatin1(sha))
        .toStdString();
}

bool CDialogUpgradeHardware::OnSend() {
    const std::string path = m_pPath->text().toStdString();
    if (!FirmwareUpload::MatchFirmwareFileToBoard(path, m_pBoards->currentIndex())) {
        Warn(tr("固件文件与目标板不匹配！").toStdString());
        return false;
    }
    if (!MachineIdle(m_pFrame)) {
        Warn(tr("注意:请在机器空闲状态下进行升级操作").toStdString());
        return false;
    }
    std::vector<uint8_t> image;
    if (!FirmwareUpload::ReadImage(path, image)) {
        Warn(tr("打开FPGA文件错误！").toStdString());
        return false;
    }
    // The shared pointer is moved into the upload, which thus holds its own reference to the card.
    std::shared_ptr<PcieCard> card = g_pcieDeviceList.ShareDevice(0);
    if (!card) {
        Warn(tr("未找到PCIE卡！").toStdString());
        return false;
    }
    if (platform::MessageBox(ConfirmationText(path, image), "",
                             platform::MB_YESNO | platform::MB_ICONQUESTION) != platform::IDYES)
        return false;
    EnableControls(false);
    m_pProgress->setValue(0);
    m_pPercent->setText("0%");
    // When the start is refused the controls must come back here; otherwise the next tick would
    // see the disabled send button and treat it as a finished run.
    if (!m_upload.Start(std::move(card), std::move(image))) {
        EnableControls(true);
        return false;
    }
    return true;
}

void CDialogUpgradeHardware::OnTimer() {
    const bool busy = m_upload.Busy();
    const int progress = m_upload.Progress();
    if (busy || !m_pSend->isEnabled()) {
        m_pProgress->setValue(progress);
        m_pPercent->setText(QString("%1%").arg(progress));
    }
    // Ends a run once: Join comes before the result is read, and enabling the controls makes this
    // condition false for the following ticks.
    if (!busy && !m_pSend->isEnabled()) {
        m_upload.Join();
        EnableControls(true);
        const std::string result = m_upload.ResultText();
        if (!result.empty())
            platform::MessageBox(
                result, "",
                platform::MB_OK | (m_upload.Succeeded() ? platform::MB_ICONINFORMATION
                                                        : platform::MB_ICONWARNING));
    }
    m_pTimer->start(kTimerMs);
}
