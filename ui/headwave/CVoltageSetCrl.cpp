/*
 * Builds the two-page voltage dialog, keeps its second page supplied with readings while it is
 * open, and stores the first page's grid on OK. The output interface picks the source of the
 * readings: a poll thread or a timer that sends a query and waits. Both end in OnUpdateCurVolt,
 * where a null table means that no answer came. Both sources start in OnInitDialog and stop in
 * done, before the dialog closes.
 */
#include "ui/headwave/CVoltageSetCrl.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "config/CGlobalParam.h"
#include "device/CVornDeviceInterface.h"
#include "device/DeviceGlobals.h"
#include "device/DeviceReplyBlock.h"
#include "device/DeviceMessageCode.h"
#include "device/ReplyWait.h"
#include "platform/WaitPumping.h"
#include "platform/qt/QueuedCall.h"
#include "ui/common/DialogFrame.h"
#include "ui/common/DialogKeyForwarder.h"
#include "ui/headwave/CVoltageSettingNew.h"
#include "ui/headwave/CVoltageSettingNew2.h"
#include "ui/headwave/VoltageDialogLogic.h"

using namespace headwave;

namespace {

constexpr int kQueryAllVoltages = 3063;  // CMD_QUERY_ALL_VOLTAGES

}  // namespace

CVoltageSetCrl::CVoltageSetCrl(QWidget* parent, DialogFrame* frame)
    : QDialog(parent),
      m_pFrame(frame),
      m_poll(frame ? frame->Device() : nullptr, [this](const std::optional<std::array<int32_t, 64>>& table) {
          // Queued to the window's thread: the page is filled there, and a
          // call still queued when the dialog goes is dropped with it.
          platform::qt::PostQueued(this, [this, table] { OnUpdateCurVolt(table ? table->data() : nullptr); });
      }) {
    setWindowTitle(tr("电压设置"));
    auto* layout = new QVBoxLayout(this);
    m_pTabs = new QTabWidget(this);
    m_pTabs->setObjectName("1417");
    m_pSetPage = new CVoltageSettingNew(m_pTabs, frame);
    m_pCurrentPage = new CVoltageSettingNew2(m_pTabs);
    layout->addWidget(m_pTabs);
    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(tr("确定"), QDialogButtonBox::AcceptRole);
    buttons->addButton(tr("取消"), QDialogButtonBox::RejectRole);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &CVoltageSetCrl::OnOK);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Connected before the tabs are filled, so adding the first page in OnInitDialog already
    // reaches OnTabSelChange.
    connect(m_pTabs, &QTabWidget::currentChanged, this, &CVoltageSetCrl::OnTabSelChange);
    new DialogKeyForwarder(this, frame);
    // Runs last because it fills the tab widget and both pages, which must exist by then.
    OnInitDialog();
}

CVoltageSetCrl::~CVoltageSetCrl() {
    // The thread reports to this window: it ends before the window goes.
    m_poll.Stop();
}

void CVoltageSetCrl::OnInitDialog() {
    CGlobalParam& param = *CGlobalParam::GetInstance();
    const QString range =
        QString::asprintf("(%dV-%dV)", param.MinJetVoltageVal, param.MaxJetVoltageVal);
    m_pTabs->addTab(m_pSetPage, tr("喷头基准电压设置") + range);
    m_pTabs->addTab(m_pCurrentPage, tr("当前喷头电压"));
    m_pSetPage->OnInitDialog();
    m_pCurrentPage->OnInitDialog();
    // The range is kept as it was on opening; OnOK stores with these bounds.
    m_nMinVolts = param.MinJetVoltageVal;
    m_nMaxVolts = param.MaxJetVoltageVal;
    DisableUnusedCells();
    m_pTabs->setCurrentIndex(0);

    // With a board name that matches none of the three, nothing is read and the current page stays
    // at "N/A".
    const std::string& board = param.OutputInterface;
    if (board == kBoardUsb) {
        // If the operation is refused, no timer is made and m_pQueryTimer stays null, which
        // TimerRunning and done both check for.
        if (m_pFrame && m_pFrame->TryEnterOperation(DialogFrame::kOpQuery)) {
            m_pQueryTimer = new QTimer(this);
            connect(m_pQueryTimer, &QTimer::timeout, this, &CVoltageSetCrl::OnVoltageQueryTimer);
            m_pQueryTimer->start(kQueryTimerMs);
        }
    } else if (board == kBoardUsbV3 || board == kBoardPcieV3) {
        m_poll.Start(VoltagePollThread::QueryIndexes(param));
    }
    // Taken after the page has written its texts. An earlier snapshot would make the fill itself
    // look like an edit, and OK would then store an untouched grid.
    m_loaded.Remember(m_pSetPage);
}

bool CVoltageSetCrl::TimerRunning() const { return m_pQueryTimer && m_pQueryTimer->isActive(); }

void CVoltageSetCrl::DisableUnusedCells() {
    const auto unused = UnusedCells(*CGlobalParam::GetInstance());
    for (int cell = 0; cell < kGridCells; ++cell)
        m_pSetPage->Grid()->EnableCell(cell, !unused[static_cast<std::size_t>(cell)]);
}

// The table is only borrowed for the call: the page turns its entries into text before returning
// and keeps no pointer.
void CVoltageSetCrl::OnUpdateCurVolt(const int32_t* table) {
    m_pCurrentPage->UpdateCurrentVoltages(table);
}

void CVoltageSetCrl::OnVoltageQueryTimer() {
    if (!m_pFrame || !m_pFrame->TryEnterOperation(DialogFrame::kOpQuery)) return;
    CVornDeviceInterface* device = m_pFrame->Device();
    if (!device) return;
    // Set up before the command goes out, so that the wait covers this command's answer. The wait
    // of 1500 ms is half the timer's interval.
    ReplyWait reply{MSG_HEAD_VOLTAGE};
    device->SendCommand(kQueryAllVoltages, -1, -1, -1, -1, 0);
    const bool answered = platform::WaitPumping(reply.Event(), kQueryAllWaitMs);
    OnUpdateCurVolt(answered ? reply.Answer().g_headVoltageReply : nullptr);
}

// Setting the index that is already current emits no further signal, so this handler does not call
// itself again.
void CVoltageSetCrl::OnTabSelChange(int tab) {
    if (tab == 0 || tab == 1) m_pTabs->setCurrentIndex(tab);
}

// Both accept and reject come through here, so OK and cancel stop the readings alike. The
// destructor calls m_poll.Stop again, so Stop must bear a second call.
void CVoltageSetCrl::done(int result) {
    m_poll.Stop();
    if (m_pQueryTimer) m_pQueryTimer->stop();
    QDialog::done(result);
}

// The grid left as it was opened stores nothing: its cells show the stored
// voltages within the model's range, and storing them would put that range
// over values the model keeps outside it.
void CVoltageSetCrl::OnOK() {
    if (!m_loaded.AnyChanged(m_pSetPage)) {
        accept();
        return;
    }
    // A cell typed beyond the range keeps the dialog open, nothing stored.
    if (!m_pSetPage->ReadEdits()) return;
    CGlobalParam& param = *CGlobalParam::GetInstance();
    StoreGridVoltages(param, m_pSetPage->Logic().values, m_nMinVolts, m_nMaxVolts);
    param.SaveParam();
    accept();
}
