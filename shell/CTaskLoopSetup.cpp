/*
 * Edits the loop-print settings, stores them, and starts or ends a run through the callbacks in
 * m_hooks. The fields are reloaded from the store when the dialog is shown; Apply, OK and the loop
 * button all go through StoreSettings, which writes nothing if a number is refused. The loop
 * button then picks a print command to suit the selected task, and the exit button cancels the
 * run. EnableControls must follow LoadFromStore, because it can replace the combine choice just
 * loaded.
 */
#include "shell/CTaskLoopSetup.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "config/CGlobalParam.h"
#include "config/StoreLock.h"
#include "device/DeviceGlobals.h"
#include "engine/TaskItem.h"
#include "platform/qt/FieldBinder.h"
#include "shell/FrameGlobals.h"
#include "ui/common/KeyRanges.h"

namespace {
constexpr uint8_t kReady = 0, kPaused = 2, kPrinting = 10, kCancelled = 13, kStopped = 21;
}

// The widgets are created without a parent; setting the main layout on the dialog makes the dialog
// own those placed in it.
CTaskLoopSetup::CTaskLoopSetup(CGlobalParam& param, QWidget* parent)
    : QDialog(parent),
      m_param(param),
      m_pInUse(new QCheckBox(tr("启用循环打印"))),
      m_pMode(new QComboBox),
      m_pCopies(new QLineEdit),
      m_pAutoFlash(new QCheckBox(tr("循环之间自动闪喷"))),
      m_pPin(new QCheckBox(tr("判断定位销状态"))),
      m_pMediaLength(new QLineEdit),
      m_pWaitKey(new QCheckBox(tr("等待手柄按键"))),
      m_pDelay(new QLineEdit),
      m_pCombine(new QComboBox),
      m_pTotal(new QLabel("0")),
      m_pMember(new QLabel("0")),
      m_pCopy(new QLabel("0")),
      m_pLoop(new QPushButton(tr("循环打印"))),
      m_pExit(new QPushButton(tr("退出循环打印"))),
      m_pManual(new QPushButton(tr("手动"))) {
    setWindowTitle(tr("循环打印设置"));
    // The names given here are those of the store fields that StoreSettings fills from these three
    // inputs; they have to stay matched.
    key_ranges::KeyField(m_pCopies, "TaskLoopCopiesNo");
    key_ranges::KeyField(m_pMediaLength, "ZRNMediaLength");
    key_ranges::KeyField(m_pDelay, "ZRNTaskLoopDelayBetweenJobs");
    // The position of an entry is the number that is stored, here and in the combine box, so
    // entries must not be reordered.
    m_pMode->addItems({tr("单向打印"), tr("正反交替")});
    m_pCombine->addItems({tr("间断(硬介质)"), tr("连续(软介质)")});
    auto* form = new QFormLayout;
    form->addRow(m_pInUse);
    form->addRow(tr("循环打印模式"), m_pMode);
    form->addRow(tr("打印份数"), m_pCopies);
    form->addRow(m_pAutoFlash);
    form->addRow(m_pPin);
    form->addRow(tr("介质长度"), m_pMediaLength);
    form->addRow(m_pWaitKey);
    auto* delay = new QHBoxLayout;
    delay->addWidget(m_pDelay);
    delay->addWidget(new QLabel(tr("秒")));
    form->addRow(tr("自动延时"), delay);
    form->addRow(tr("连续打印方式"), m_pCombine);
    form->addRow(tr("当前打印总份数:"), m_pTotal);
    form->addRow(tr("当前任务序号:"), m_pMember);
    form->addRow(tr("当前任务份数:"), m_pCopy);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_pLoop);
    buttons->addWidget(m_pExit);
    buttons->addWidget(m_pManual);
    auto* apply = new QPushButton(tr("应用"));
    buttons->addWidget(apply);
    auto* box = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    box->button(QDialogButtonBox::Ok)->setText(tr("确定"));
    box->button(QDialogButtonBox::Cancel)->setText(tr("取消"));
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);
    layout->addWidget(box);
    // OK goes through this class's accept, which can keep the dialog open. Cancel goes straight to
    // QDialog and stores nothing, but does not undo an earlier Apply.
    connect(box, &QDialogButtonBox::accepted, this, &CTaskLoopSetup::accept);
    connect(box, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(apply, &QPushButton::clicked, this, &CTaskLoopSetup::OnApply);
    connect(m_pLoop, &QPushButton::clicked, this, &CTaskLoopSetup::OnLoopPrint);
    connect(m_pExit, &QPushButton::clicked, this, &CTaskLoopSetup::OnExitLoop);
    connect(m_pManual, &QPushButton::clicked, this, &CTaskLoopSetup::OnManualGo);
}

// The three counter labels are left alone, so they keep their last values when the dialog is shown
// again.
void CTaskLoopSetup::LoadFromStore() {
    m_pInUse->setChecked(m_param.TaskLoopIfInUse != 0);
    m_pMode->setCurrentIndex(m_param.TaskLoopMode);
    m_pCopies->setText(QString::number(m_param.TaskLoopCopiesNo));
    m_pAutoFlash->setChecked(m_param.TaskLoopAutoFlash != 0);
    m_pPin->setChecked(m_param.TaskLoopAutoFeedingTakeoff != 0);
    m_pMediaLength->setText(QString::number(m_param.ZRNMediaLength));
    m_pWaitKey->setChecked(m_param.ZRNTaskLoopWaitSignal != 0);
    m_pDelay->setText(QString::number(m_param.ZRNTaskLoopDelayBetweenJobs));
    m_pCombine->setCurrentIndex(m_param.CombineJobType);
}

void CTaskLoopSetup::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    LoadFromStore();
    // A run is either a loop or a print with CombineJobType 1, the same two cases OnExitLoop
    // handles. During a run the controls stay as the start left them, so that Exit remains usable.
    const bool running = g_bLoopPrintRunning != 0 ||
                         (MachineState() == kPrinting && m_param.CombineJobType == 1);
    if (!running) EnableControls(true);
}

// A number its key does not keep is refused with the range, and nothing is
// stored: the loop never runs on a value other than the one typed.
bool CTaskLoopSetup::StoreSettings(bool withCombine) {
    using platform::qt::FieldBinder;
    // All three numbers are read into locals before any setting is written. The || stops at the
    // first refused field, so the operator is told about one at a time.
    int copies = m_param.TaskLoopCopiesNo;
    double length = m_param.ZRNMediaLength;
    int delay = m_param.ZRNTaskLoopDelayBetweenJobs;
    if (!FieldBinder::ReadInt(m_pCopies, &copies) || !FieldBinder::ReadDouble(m_pMediaLength, &length) ||
        !FieldBinder::ReadInt(m_pDelay, &delay))
        return false;
    {
        const auto write = StoreLock::Write();
        m_param.TaskLoopIfInUse = m_pInUse->isChecked() ? 1 : 0;
        // A combo box without a selection gives -1, which is stored as 0.
        m_param.TaskLoopMode = std::max(m_pMode->currentIndex(), 0);
        m_param.TaskLoopCopiesNo = copies;
        m_param.TaskLoopAutoFlash = m_pAutoFlash->isChecked() ? 1 : 0;
        m_param.TaskLoopAutoFeedingTakeoff = m_pPin->isChecked() ? 1 : 0;
        m_param.ZRNMediaLength = length;
        m_param.ZRNTaskLoopWaitSignal = m_pWaitKey->isChecked() ? 1 : 0;
        m_param.ZRNTaskLoopDelayBetweenJobs = delay;
        // The combine choice is stored only when a loop is started; Apply and OK leave the stored
        // one unchanged.
        if (withCombine) m_param.CombineJobType = std::max(m_pCombine->currentIndex(), 0);
    }
    // Saved after the block that holds the write guard has ended.
    m_param.SaveParam();
    return true;
}

// The result is not needed, as the dialog stays open either way.
void CTaskLoopSetup::OnApply() { StoreSettings(false); }

void CTaskLoopSetup::accept() {
    // Closes only when the settings were stored, so a refused number can be corrected in place.
    if (StoreSettings(false)) QDialog::accept();
}

void CTaskLoopSetup::SetCounters(int total, int member, int copy) {
    m_pTotal->setText(QString::number(total));
    m_pMember->setText(QString::number(member));
    m_pCopy->setText(QString::number(copy));
}

void CTaskLoopSetup::OnLoopPrint() {
    // Storing comes first, because the choice of command below reads CombineJobType. The settings
    // therefore stay saved even when the machine state or a missing selection prevents the start.
    if (!StoreSettings(true)) return;
    const uint8_t state = MachineState();
    TaskItem* task = m_hooks.selectedTask ? m_hooks.selectedTask() : nullptr;
    if ((state != kReady && state != kPaused && state != kStopped) || !task) return;
    // Done before the command runs, so that Loop is already off and Exit on while it works.
    EnableControls(false);
    // A single task uses loopPrint whatever the combine choice. A group goes to batchPrint when
    // CombineJobType is not 0, otherwise to queuePrint.
    const auto& start = !task->m_bGroup               ? m_hooks.loopPrint
                        : m_param.CombineJobType != 0 ? m_hooks.batchPrint
                                                      : m_hooks.queuePrint;
    if (start) start();
}

void CTaskLoopSetup::OnExitLoop() {
    if (g_bLoopPrintRunning) {
        const uint8_t state = MachineState();
        // A paused or stopped machine needs no cancel; the loop flag is simply cleared.
        if (state != kPaused && state != kStopped) {
            if (m_hooks.cancelPrint) m_hooks.cancelPrint();
            // If the machine did not reach the cancelled state, the loop still counts as running:
            // the flag and the controls stay as they are, and Exit can be pressed again.
            if (MachineState() != kCancelled) return;
        }
        g_bLoopPrintRunning = 0;
    } else if (MachineState() == kPrinting && m_param.CombineJobType == 1) {
        // A combined print does not set the loop flag, so there is none to clear here.
        if (m_hooks.cancelPrint) m_hooks.cancelPrint();
    } else {
        return;
    }
    EnableControls(true);
}

// Signals the event and nothing more; EnableControls offers the button only for the ZRN series.
void CTaskLoopSetup::OnManualGo() { g_evtLoopPrintGo.Set(); }

// Later calls overrule earlier ones, so their order matters. In the end enable decides Loop, auto
// flash and, reversed, Exit; the other fields depend on the printer series and the print version.
void CTaskLoopSetup::EnableControls(bool enable) {
    for (QWidget* w : std::initializer_list<QWidget*>{m_pCopies, m_pMode, m_pLoop, m_pAutoFlash, m_pPin, m_pCombine})
        w->setEnabled(enable);
    m_pExit->setEnabled(!enable);
    const bool zrn = m_param.PrinterSeries == "ZRN";
    for (QWidget* w : std::initializer_list<QWidget*>{m_pCopies, m_pMode, m_pPin}) w->setEnabled(!zrn);
    for (QWidget* w : std::initializer_list<QWidget*>{m_pWaitKey, m_pMediaLength, m_pDelay, m_pManual})
        w->setEnabled(zrn);
    // For ZRN the combine choice stays open and the version rule below does not apply.
    if (zrn) {
        m_pCombine->setEnabled(true);
        return;
    }
    // An even version fixes the second combine entry and closes the copies, mode and pin fields.
    // The entry is only shown here; it reaches the store when OnLoopPrint calls StoreSettings with
    // the combine choice included.
    if (m_param.PrintVer % 2 == 0) {
        for (QWidget* w : std::initializer_list<QWidget*>{m_pCopies, m_pMode, m_pPin}) w->setEnabled(false);
        m_pCombine->setCurrentIndex(1);
    }
    m_pCombine->setEnabled(false);
}
