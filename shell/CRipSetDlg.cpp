#include "shell/CRipSetDlg.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QVBoxLayout>

#include "config/CGlobalParam.h"
#include "config/StoreLock.h"
#include "engine/TaskItem.h"
#include "shell/DriverJobGlobals.h"
#include "shell/PrintJobChecks.h"
#include "tasks/PrintModeChoice.h"
#include "ui/common/ModelListTexts.h"
#include "ui/common/PrintModeList.h"

namespace {

// Print mode texts hold the resolution as "X*Y" or, in the model files,
// "XxY" (with or without blanks).
bool ParseResolution(const QString& text, int& x, int& y) {
    static const QRegularExpression pattern(QStringLiteral("(\\d+)\\s*[*xX]\\s*(\\d+)"));
    const auto match = pattern.match(text);
    if (!match.hasMatch()) return false;
    x = match.captured(1).toInt();
    y = match.captured(2).toInt();
    return true;
}

void FillBox(QComboBox* box, const std::vector<std::string>& texts) {
    box->clear();
    box->addItems(ModelListTexts::Shown(texts));
    box->setCurrentIndex(-1);
}

}  // namespace

CRipSetDlg::CRipSetDlg(QWidget* parent, CGlobalParam& store) : QDialog(parent), m_store(store) {
    setWindowTitle(tr("打印设置"));
    CreateControls();
}

void CRipSetDlg::CreateControls() {
    auto* layout = new QVBoxLayout(this);
    auto* warning = new QLabel(tr("注意：请在打印之前检查小车是否已经移动到合适的位置上!"), this);
    warning->setAlignment(Qt::AlignCenter);
    layout->addWidget(warning);

    auto* grid = new QGridLayout;
    m_editSize = new QLineEdit(this);
    m_editResolution = new QLineEdit(this);
    m_editColours = new QLineEdit(this);
    m_comboPrintMode = new QComboBox(this);
    m_comboSpeed = new QComboBox(this);
    m_comboDirection = new QComboBox(this);
    struct Column {
        const char* caption;
        QWidget* field;
    };
    const Column columns[] = {
        {QT_TR_NOOP("尺寸(毫米)"), m_editSize},     {QT_TR_NOOP("文件分辨率"), m_editResolution},
        {QT_TR_NOOP("颜色"), m_editColours},         {QT_TR_NOOP("打印方式"), m_comboPrintMode},
        {QT_TR_NOOP("速度"), m_comboSpeed},          {QT_TR_NOOP("方向"), m_comboDirection},
    };
    int column = 0;
    for (const auto& c : columns) {
        grid->addWidget(new QLabel(tr(c.caption), this), 0, column);
        grid->addWidget(c.field, 1, column);
        ++column;
    }
    m_editColours->setMaximumWidth(50);
    m_comboPrintMode->setMinimumWidth(150);
    layout->addLayout(grid);

    m_noMode = new QLabel(this);
    m_noMode->setObjectName("noModeNote");
    m_noMode->setWordWrap(true);
    m_noMode->setStyleSheet("color: #c00000;");
    m_noMode->hide();
    layout->addWidget(m_noMode);

    m_skipWhiteNote = new QLabel(tr("确定打印后，跳白打印功能将被自动取消"), this);
    m_skipWhiteNote->setAlignment(Qt::AlignCenter);
    layout->addWidget(m_skipWhiteNote);

    auto* buttons = new QHBoxLayout;
    auto* ok = new QPushButton(tr("确定"), this);
    auto* cancel = new QPushButton(tr("取消"), this);
    ok->setDefault(true);
    // The queue's job prints whichever button is pressed: Cancel takes the
    // settings in use rather than the choices above. Said beside it.
    m_cancelNote = new QLabel(tr("“取消”也会打印此作业：按当前使用的设置，而不是上面的选择。"), this);
    m_cancelNote->setObjectName("cancelNote");
    m_cancelNote->setWordWrap(true);
    m_cancelNote->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addStretch();
    buttons->addWidget(m_cancelNote, 1);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    connect(ok, &QPushButton::clicked, this, [this] { OnOK(); });
    connect(cancel, &QPushButton::clicked, this, [this] { OnCancel(); });
}

void CRipSetDlg::showEvent(QShowEvent* event) {
    // The window is made once and shown again for every job: its own set-up
    // runs the first time only.
    if (!m_bInitDone) OnInitDialog();
    QDialog::showEvent(event);
}

void CRipSetDlg::OnInitDialog() {
    m_bInitDone = true;
    m_header = g_driverJobHeader;
    SetSize(m_header.xDpi, m_header.yDpi);
    PrintModeList::Fill(m_comboPrintMode, m_store, -1);
    FillBox(m_comboSpeed, m_store.SpeedDisplayList);
    FillBox(m_comboDirection, m_store.DirectionList);
}

TaskRows::SizeMm CRipSetDlg::JobSizeMm(const RipFileHeader& header, int xDpi, int yDpi,
                                       const CGlobalParam& store) {
    // The size the task list shows for the job's task, by the same rule.
    TaskItem job;
    job.m_nWidthDots = header.usedWidth;
    job.m_nRows = header.rows;
    job.m_nFileXDpi = header.xDpi;
    job.m_nFileYDpi = header.yDpi;
    job.m_nPrintXDpi = xDpi;
    job.m_nPrintYDpi = yDpi;
    return TaskRows::CopySizeMm(job, store);
}

void CRipSetDlg::SetSize(int xDpi, int yDpi) {
    m_editSize->setText(
        QString::fromStdString(TaskRows::SizeText(JobSizeMm(m_header, xDpi, yDpi, m_store))));
}

void CRipSetDlg::FillFromJob(const RipFileHeader& header) {
    if (!m_bInitDone) OnInitDialog();
    m_header = header;
    m_editResolution->setText(QString::asprintf("%d * %d", header.xDpi, header.yDpi));
    // The mode the job's resolution prints in, as for a file. A job that no
    // mode prints is offered none: the window says so at once, with the
    // resolutions to rip or send it at.
    const int mode = PrintModeChoice::ModePrintingAt(m_store, header.xDpi, header.yDpi);
    PrintModeList::Select(m_comboPrintMode, mode);
    const std::string none = PrintJobChecks::NoModeFault(m_store, header.xDpi, header.yDpi);
    m_noMode->setText(QString::fromStdString(none));
    m_noMode->setVisible(!none.empty());
    // A job no mode prints is not printed by either button: what printing
    // it would bring is not said.
    m_skipWhiteNote->setVisible(none.empty());
    m_cancelNote->setVisible(none.empty());
    // The size is the job's own: at the mode's resolution as the heads lay
    // it when the mode prints the job, else at the job's resolution.
    int x = header.xDpi, y = header.yDpi;
    ParseResolution(m_comboPrintMode->currentText(), x, y);
    SetSize(x, y);
    m_comboSpeed->setCurrentIndex(m_store.Speed < m_comboSpeed->count() ? m_store.Speed : -1);
    m_comboDirection->setCurrentIndex(
        m_store.Direction < m_comboDirection->count() ? m_store.Direction : -1);
    m_editColours->setText(QString::number(header.planes));
}

void CRipSetDlg::OnOK() {
    g_nDriverJobPrintType = PrintModeList::Selected(m_comboPrintMode);
    g_nDriverJobSpeed = m_comboSpeed->currentIndex();
    g_nDriverJobDirection = m_comboDirection->currentIndex();
    g_nDriverJobDialogState = 1;
    QDialog::accept();
    hide();
}

void CRipSetDlg::OnCancel() {
    const int mode = PrintModeChoice::ModePrintingAt(m_store, m_header.xDpi, m_header.yDpi);
    {
        const auto write = StoreLock::Write();
        if (mode != -1) m_store.PrintTypeID = mode;
    }
    g_nDriverJobDialogState = 0;
    QDialog::reject();
    hide();
}

QString CRipSetDlg::SizeText() const { return m_editSize->text(); }
QString CRipSetDlg::ResolutionText() const { return m_editResolution->text(); }
QString CRipSetDlg::ColoursText() const { return m_editColours->text(); }
