/*
 * Lets the user edit three calibration values and an input path, then splits that input into two
 * job files on a worker thread. DoModal fills the fields and runs the dialog; OnCreateFiles stores
 * them and starts the thread, and OnBuildDone joins it and passes both paths to the add-file
 * callback. m_bBuilding shuts out a second build, and closing, until OnBuildDone clears it. The
 * worker reaches the dialog through queued calls, so the widgets are touched on the user-interface
 * thread.
 */
#include "ui/tasks/CDbSidePrintSetupDlg.h"

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <cstdlib>

#include "config/CGlobalParam.h"
#include "config/StoreLock.h"
#include "jobs/CDoubleSideBuilder.h"
#include "platform/MessageBox.h"
#include "platform/qt/QueuedCall.h"
#include "ui/common/DriverJobReasonText.h"

// Builds and connects the widgets but leaves the fields empty; OnInitDialog fills them, so it has
// to run before the values are stored.
CDbSidePrintSetupDlg::CDbSidePrintSetupDlg(CGlobalParam* param, std::string inputPath, AddFile addFile,
                                           QWidget* parent)
    : QDialog(parent), m_pParam(param), m_strInput(std::move(inputPath)), m_addFile(std::move(addFile)) {
    setWindowTitle(tr("双面打印设置"));
    auto* grid = new QGridLayout(this);
    m_pInput = new QLineEdit(this);
    m_pInput->setObjectName("input");
    auto* browse = new QPushButton(tr("浏览"), this);
    browse->setObjectName("browse");
    grid->addWidget(new QLabel(tr("输入:"), this), 0, 0);
    grid->addWidget(m_pInput, 0, 1);
    grid->addWidget(browse, 0, 2);

    auto* region = new QGroupBox(tr("校准区域"), this);
    auto* inRegion = new QGridLayout(region);
    m_pHeight = new QLineEdit(region);
    m_pHeight->setObjectName("height");
    m_pCount = new QLineEdit(region);
    m_pCount->setObjectName("count");
    m_pBlockWidth = new QLineEdit(region);
    m_pBlockWidth->setObjectName("blockWidth");
    inRegion->addWidget(new QLabel(tr("高度:"), region), 0, 0);
    inRegion->addWidget(m_pHeight, 0, 1);
    inRegion->addWidget(new QLabel("mm", region), 0, 2);
    inRegion->addWidget(new QLabel(tr("数量:"), region), 1, 0);
    inRegion->addWidget(m_pCount, 1, 1);
    inRegion->addWidget(new QLabel(tr("色块宽度:"), region), 2, 0);
    inRegion->addWidget(m_pBlockWidth, 2, 1);
    inRegion->addWidget(new QLabel("mm", region), 2, 2);
    grid->addWidget(region, 1, 0, 1, 3);

    m_pCreate = new QPushButton(tr("生成文件"), this);
    m_pCreate->setObjectName("create");
    m_pStatus = new QLabel(tr("立即生成..."), this);
    m_pStatus->setObjectName("status");
    m_pProgress = new QProgressBar(this);
    m_pProgress->setObjectName("progress");
    grid->addWidget(m_pCreate, 2, 0);
    grid->addWidget(m_pStatus, 2, 1, 1, 2);
    grid->addWidget(m_pProgress, 3, 0, 1, 3);
    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(tr("确定"), QDialogButtonBox::AcceptRole)->setObjectName("ok");
    buttons->addButton(tr("取消"), QDialogButtonBox::RejectRole)->setObjectName("cancel");
    grid->addWidget(buttons, 4, 0, 1, 3);

    connect(browse, &QPushButton::clicked, this, &CDbSidePrintSetupDlg::OnBrowse);
    connect(m_pCreate, &QPushButton::clicked, this, &CDbSidePrintSetupDlg::OnCreateFiles);
    connect(buttons, &QDialogButtonBox::accepted, this, &CDbSidePrintSetupDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CDbSidePrintSetupDlg::reject);
}

// Destroying a std::thread that is still joinable ends the program, so the worker is joined here
// whatever state the dialog is in.
CDbSidePrintSetupDlg::~CDbSidePrintSetupDlg() { JoinWorker(); }

void CDbSidePrintSetupDlg::JoinWorker() {
    if (m_worker.joinable()) m_worker.join();
}

void CDbSidePrintSetupDlg::OnInitDialog() {
    m_pProgress->setRange(0, 100);
    m_pProgress->setValue(0);
    m_pProgress->hide();
    m_pInput->setText(QString::fromStdString(m_strInput));
    m_pHeight->setText(QString::number(m_pParam->DBPrtMPHeight));
    m_pBlockWidth->setText(QString::number(m_pParam->DBPrtMPSideExtend));
    m_pCount->setText(QString::number(m_pParam->DBPrtMPCount));
    m_pCreate->setEnabled(true);
}

int CDbSidePrintSetupDlg::DoModal() {
    OnInitDialog();
    return exec();
}

void CDbSidePrintSetupDlg::OnBrowse() {
    const QString chosen = QFileDialog::getOpenFileName(this, QString(), m_pInput->text(),
                                                        tr("RIP文件 (*.prt *.prn);;所有文件 (*)"));
    // An empty name means the file dialog was cancelled; the old path stays.
    if (chosen.isEmpty()) return;
    m_strInput = chosen.toStdString();
    m_pInput->setText(chosen);
}

// The numbers go through atol, so "12.5" is stored as 12 and an empty field as 0. The write lock
// covers the three assignments; its block ends before SaveParam runs.
void CDbSidePrintSetupDlg::StoreValues() {
    m_strInput = m_pInput->text().toStdString();
    {
        const auto write = StoreLock::Write();
        m_pParam->DBPrtMPHeight = static_cast<int>(std::atol(m_pHeight->text().toUtf8().constData()));
        m_pParam->DBPrtMPSideExtend = static_cast<int>(std::atol(m_pBlockWidth->text().toUtf8().constData()));
        m_pParam->DBPrtMPCount = static_cast<int>(std::atol(m_pCount->text().toUtf8().constData()));
    }
    m_pParam->SaveParam();
}

void CDbSidePrintSetupDlg::OnCreateFiles() {
    if (m_bBuilding) return;
    if (m_pInput->text().isEmpty()) return;
    // The builder below is made from m_strInput and *m_pParam, so the fields have to be stored
    // first.
    StoreValues();
    // Assigning to a std::thread that is still joinable ends the program. After a finished build
    // OnBuildDone has joined already and this returns at once.
    JoinWorker();
    m_bBuilding = true;
    m_pCreate->setEnabled(false);
    m_pProgress->setValue(0);
    m_pProgress->show();
    // The builder is the worker's from here on; the dialog hears of it only
    // through queued calls, and waits for the thread before it goes.
    QPointer<CDbSidePrintSetupDlg> self(this);
    // The QPointer is tested inside the queued call, just before use, because the dialog may have
    // gone between posting and delivery.
    auto builder = std::make_shared<CDoubleSideBuilder>(
        m_strInput, *m_pParam, [self](int kind, int percent) {
            platform::qt::PostQueued(self, [self, kind, percent] {
                if (self) self->OnDuplexProgress(kind, percent);
            });
        });
    m_worker = std::thread([self, builder] {
        // A return of 1 counts as success. The paths and the reason are copied out here because
        // the builder is released with this thread function, while the queued call may run later.
        const bool ok = builder->Build(1) == 1;
        const std::string front = builder->FrontPath();
        const std::string rear = builder->RearPath();
        const DriverJobReason error = builder->Reason();
        platform::qt::PostQueued(self, [self, ok, front, rear, error] {
            if (self) self->OnBuildDone(ok, front, rear, error);
        });
    });
}

// The text replaces %1 and keeps the last percent sign: kind 1 at 40 ends in "40%". An unknown
// kind clears the text, but the bar still moves.
void CDbSidePrintSetupDlg::OnDuplexProgress(int kind, int percent) {
    switch (kind) {
        case 0: m_pStatus->setText(tr("正在生成prt文件... %1%").arg(percent)); break;
        case 1: m_pStatus->setText(tr("正在生成正面prt文件... %1%").arg(percent)); break;
        case 2: m_pStatus->setText(tr("正在生成背面prt文件... %1%").arg(percent)); break;
        default: m_pStatus->clear(); break;
    }
    m_pProgress->setValue(percent);
}

void CDbSidePrintSetupDlg::OnBuildDone(bool ok, const std::string& front, const std::string& rear,
                                       const DriverJobReason& error) {
    // Posting this call was the worker's last step, so the join hardly waits. It comes before
    // m_bBuilding is cleared, so a new build starts with no old thread.
    JoinWorker();
    m_bBuilding = false;
    m_pCreate->setEnabled(true);
    if (ok) {
        if (m_addFile) {
            m_addFile(front);
            m_addFile(rear);
        }
    } else {
        platform::MessageBox((tr("未能生成双面打印文件。") + "\n" + DriverJobReasonText::Text(error)).toStdString(), std::string(),
                             platform::MB_ICONERROR);
    }
    emit BuildFinished(ok);
}

// Ignored during a build. Otherwise the values are saved even if no files were made.
void CDbSidePrintSetupDlg::accept() {
    if (m_bBuilding) return;
    StoreValues();
    QDialog::accept();
}

// Escape and the window's close button arrive here too, so this one test holds the dialog open.
// Edits are dropped, except those an earlier build has already stored.
void CDbSidePrintSetupDlg::reject() {
    if (m_bBuilding) return;
    QDialog::reject();
}
