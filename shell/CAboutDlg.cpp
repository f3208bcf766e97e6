/*
 * Builds the dialog's labels in the constructor and fills them in OnInitDialog, which asks the
 * boards for their versions. DoModal does not run OnInitDialog, so the caller runs it first, and a
 * replacement reply reader must be set before that.
 */
#include "shell/CAboutDlg.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QVBoxLayout>

#include "config/CGlobalParam.h"
#include "shell/BoardReplies.h"
#include "shell/CMainFrame.h"
#include "ui/common/NoAnswer.h"

namespace {

constexpr const char* kProduct = "Stelmar";

}  // namespace

CAboutDlg::CAboutDlg(CMainFrame* frame)
    : QDialog(frame),
      m_pFrame(frame),
      m_pProgramName(new QLabel(this)),
      m_pVersion(new QLabel(tr("版本 1.0"), this)),
      m_pPicture(new QLabel(this)),
      m_pFirmware(new QLabel(tr("固件版本:"), this)),
      m_readReply(board_reply::VersionReply) {
    setWindowTitle(tr("关于 Stelmar"));
    m_pProgramName->setObjectName("ProgramName");
    m_pVersion->setObjectName("Version");
    m_pFirmware->setObjectName("Firmware");
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_pPicture);
    layout->addWidget(m_pProgramName);
    layout->addWidget(m_pVersion);
    layout->addWidget(m_pFirmware);
    layout->addWidget(buttons);
}

bool CAboutDlg::OnInitDialog() {
    m_pProgramName->setText(tr("%1 应用程序").arg(QString::fromLatin1(kProduct)));
    // Appends to the text the label already holds, so this must run once per dialog: "1.0" becomes
    // "1.0_x64", and another run would add the suffix again.
    m_pVersion->setText(m_pVersion->text() + "_x64");
    FirmwareVersions::Count count;
    // Without a frame the query gets a null device. The count tells boards that stayed silent from
    // a query that asked none: with asked at 0, the returned text is shown as it is.
    const std::string firmware = FirmwareVersions::Query(m_pFrame ? m_pFrame->Device() : nullptr,
                                                         *CGlobalParam::GetInstance(), m_readReply, &count);
    // Boards were asked and none answered: an empty text would read as a
    // machine without firmware.
    if (count.asked > 0 && count.answered == 0)
        m_pFirmware->setText(no_answer::StatusText());
    else
        m_pFirmware->setText(QString::fromStdString(firmware));
    return true;
}

QString CAboutDlg::ProgramName() const { return m_pProgramName->text(); }
QString CAboutDlg::VersionText() const { return m_pVersion->text(); }
QString CAboutDlg::FirmwareText() const { return m_pFirmware->text(); }
