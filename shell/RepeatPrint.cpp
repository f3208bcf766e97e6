#include "shell/RepeatPrint.h"

#include <string>
#include <vector>

#include "config/CGlobalParam.h"
#include "device/CVornDeviceInterface.h"
#include "device/DeviceCommandCode.h"
#include "device/DeviceGlobals.h"
#include "engine/TaskItem.h"
#include "platform/Clock.h"
#include "platform/StringTable.h"
#include "shell/FrameGlobals.h"
#include "shell/MachineControl.h"
#include "shell/PrintRoad.h"
#include "shell/PrintRoadGlobals.h"
#include "shell/PrintRoadTasks.h"

namespace {

// "The machine went offline: the loop print stopped."
constexpr int kStrLoopEndedOffline = 62800;

}  // namespace

RepeatPrint::~RepeatPrint() { Stop(); }

bool RepeatPrint::Running() const { return g_bLoopPrintRunning != 0; }

void RepeatPrint::Stop() {
    g_bLoopPrintRunning = 0;
    m_thread.Join();
}

void RepeatPrint::Launch(unsigned (RepeatPrint::*procedure)()) {
    Stop();
    // After the window began to close no loop begins.
    if (m_road.Stopping()) return;
    // Set before the thread runs, so that a stop right after the start counts.
    g_bLoopPrintRunning = 1;
    m_thread.Start([this, procedure] { (this->*procedure)(); });
}

// The operator began it: what the window holds typed applies first, and a
// value refused there begins nothing (its window enabled again); the copies
// after the first are no operator's start.
bool RepeatPrint::TypedValuesApplied() {
    if (m_road.Start().TypedValuesApplied()) return true;
    if (m_enableDialog) m_enableDialog(true);
    return false;
}

void RepeatPrint::StartLoopPrint() {
    if (TypedValuesApplied()) Launch(&RepeatPrint::LoopPrintThread);
}

void RepeatPrint::StartQueuePrint() {
    if (!TypedValuesApplied()) return;
    // Every member prints in the group's mode, or none is printed: a member
    // refused halfway would leave the group half printed.
    PrintRoadTasks& tasks = m_road.Tasks();
    const TaskItem* group = tasks.Task(tasks.GetSelectedTaskIndex());
    if (group && group->m_bGroup &&
        !m_road.Start().GroupMembersPrint(*group, tasks.CopyGroupMembers())) {
        if (m_enableDialog) m_enableDialog(true);
        return;
    }
    Launch(&RepeatPrint::QueuePrintThread);
}

BoardWait& RepeatPrint::ForMachine(BoardWait& wait) const {
    // A copy cancelled or aborted leaves the machine ready, and the loop
    // goes on with its next copy: only the loop's own stop ends it.
    return wait.ThroughCancel()
        .ThroughAbort()
        .GoneWhen([this] { return m_road.Machine().MachineState() == MS_OFFLINE; })
        .While([] { return g_bLoopPrintRunning != 0; });
}

bool RepeatPrint::Reached(BoardWait::End end) {
    if (end == BoardWait::End::Answered) return true;
    if (end == BoardWait::End::Gone && g_bLoopPrintRunning) {
        // No state comes from a board that is gone: the loop ends here, as
        // at its end, its window showing the copies printed whole. The
        // operator is told in a box, which stays until read (a word on the
        // status bar goes with the print's own words).
        m_road.Notice(platform::LoadStringRes(kStrLoopEndedOffline));
        EndLoop();
    }
    return false;
}

bool RepeatPrint::IdleWait(bool offlineIsIdle) {
    // The state says what the machine does (a copy printing, a board silent
    // at its report): the wait says nothing of its own.
    BoardWait wait(m_road.EngineFrame(), 0, 0);
    return Reached(ForMachine(wait).Until([&] {
        const uint8_t state = m_road.Machine().MachineState();
        return state == MS_READY || state == MS_AT_FLASH_POS || (offlineIsIdle && state == MS_OFFLINE);
    }));
}

bool RepeatPrint::WaitForState(uint8_t state) {
    BoardWait wait(m_road.EngineFrame(), 0, 0);
    return Reached(ForMachine(wait).Until([&] { return m_road.Machine().MachineState() == state; }));
}

bool RepeatPrint::FlashReturn() {
    // The last print ends flashing at the flash position; the carriage may
    // have come back already (Wash > Return while the loop waited, a
    // hot-folder file asking to print): then there is nothing to return
    // from, and no flash position to wait for.
    uint8_t state = MS_READY;
    BoardWait wait(m_road.EngineFrame(), 0, 0);
    if (!Reached(ForMachine(wait).Until([&] {
            state = m_road.Machine().MachineState();
            return state == MS_READY || state == MS_AT_FLASH_POS;
        })))
        return false;
    if (state == MS_READY) return true;
    // The return stays asked for until the board answers it, and the status
    // bar says so while it does not (MachineControl::SendFlashReturn).
    m_road.RunOnUi([this] { m_road.Machine().OnCleanReturn(); });
    return WaitForState(MS_READY);
}

bool RepeatPrint::PrintOnUi(const PrintRequest& request) {
    // Its questions and messages belong on the user-interface thread.
    if (m_printStart) {
        m_road.RunOnUi(m_printStart);
        return true;
    }
    // While the print before still ends (or the window is inside a box),
    // the copy waits here and is asked for again.
    switch (m_road.StartWhenFree(request, [] { return g_bLoopPrintRunning == 0; })) {
        case PrintStart::Answer::Taken:
            return true;
        case PrintStart::Answer::Stale:
            EndLoop();
            return false;
        case PrintStart::Answer::Busy:
            break;
    }
    return false;
}

void RepeatPrint::SelectRowOf(const PrintRequest& request) {
    PrintRoadTasks& tasks = m_road.Tasks();
    const int row = tasks.RowOf(request.task.lock().get());
    if (row >= 0) tasks.SelectTaskRow(row + 1);
}

void RepeatPrint::EndLoop() {
    g_bGroupMemberPrint = 0;
    g_bLoopPrintRunning = 0;
    g_nLoopPrintCounter = 0;
    if (m_enableDialog) m_enableDialog(true);
}

unsigned RepeatPrint::LoopPrintThread() {
    CGlobalParam& p = m_road.Param();
    MachineControl& m = m_road.Machine();
    PrintRoadTasks& tasks = m_road.Tasks();
    const PrintRequest request = [&] {
        const std::shared_ptr<TaskItem> task = tasks.ShareTask(tasks.GetSelectedTaskIndex());
        tasks.SetRunningTask(task.get());
        return PrintRequest::OfTask(PrintRequest::Asker::Unattended, task);
    }();
    m.m_bStation1Ready = 0;
    m.m_bStation2Ready = 0;
    g_bLoopPrintRunning = 1;
    g_nLoopPrintCounter = 0;
    const int n = p.TaskLoopCopiesNo;
    // The loop window counts the copies printed whole: a copy refused at its
    // start or cancelled halfway is not one, though the loop goes on.
    int printed = 0;
    uint64_t printsBefore = 0;
    bool started = false;
    const auto countLast = [&] {
        if (!started) return;
        started = false;
        // The machine shows ready while the print thread still ends its job.
        while (m_road.Threads().Busy() && m_road.Threads().PrintsRun() == printsBefore) {
            if (!g_bLoopPrintRunning) return;
            platform::Clock::Sleep(kFlashPollMs);
        }
        const PrintOutcome outcome = m_road.Threads().LastOutcome();
        if (outcome.print > printsBefore && outcome.printedWhole)
            tasks.UpdateLoopCounters(++printed, 0, 0);
    };
    for (int i = 0; i < n; ++i) {
        ++g_nLoopPrintCounter;
        if (!IdleWait(false)) return 0;
        countLast();
        if (i > 0) {
            if (p.TaskLoopMode == 1 && m_selectStation) {
                const int next = p.MultiOriginIndex == 0 ? 1 : 0;
                m_road.RunOnUi([this, next] { m_selectStation(next); });
            }
            if (p.TaskLoopAutoFeedingTakeoff == 1) {
                // The board reports the station's pin released once the
                // media was taken off; a board gone reports nothing more,
                // and ends the loop.
                std::atomic<int>& ready = p.MultiOriginIndex == 1 ? m.m_bStation2Ready : m.m_bStation1Ready;
                BoardWait wait(m_road.EngineFrame(), 0, 0);
                if (!Reached(ForMachine(wait).Until([&] { return ready == 1; }))) return 0;
                m.m_bStation1Ready = 0;
                m.m_bStation2Ready = 0;
            }
            if (p.AutoFlash == 1 && !FlashReturn()) return 0;
        }
        SelectRowOf(request);
        if (!g_bLoopPrintRunning) return 0;
        tasks.UpdateLoopCounters(printed, 0, 0);
        printsBefore = m_road.Threads().PrintsRun();
        if (!PrintOnUi(request)) return 0;
        started = true;
    }
    // The loop runs until its last copy ended, so that its count is whole.
    if (started && !IdleWait(false)) return 0;
    countLast();
    EndLoop();
    return 0;
}

unsigned RepeatPrint::QueuePrintThread() {
    CGlobalParam& p = m_road.Param();
    PrintRoadTasks& tasks = m_road.Tasks();
    const std::shared_ptr<TaskItem> task = tasks.ShareTask(tasks.GetSelectedTaskIndex());
    tasks.SetRunningTask(task.get());
    const PrintRequest request = PrintRequest::OfTask(PrintRequest::Asker::Unattended, task);
    g_bGroupMemberPrint = 1;
    g_nGroupMemberIndex = 0;
    g_nGroupCopyIndex = 0;
    g_bLoopPrintRunning = 1;
    g_nLoopPrintCounter = 0;
    const std::string groupPath = task && task->m_bGroup ? task->m_strGroupPath : std::string();
    std::vector<int> copies;
    if (task && task->m_bGroup)
        for (const TaskItem& member : tasks.CopyGroupMembers()) copies.push_back(member.m_nMemberCopies);
    const auto stop = [] {
        g_bGroupMemberPrint = 0;
        g_bLoopPrintRunning = 0;
        return 0u;
    };
    // The copies printed whole: the loop window's total counts no copy that
    // was refused or stopped.
    int printed = 0;
    for (size_t i = 0; i < copies.size(); ++i) {
        for (int j = 1; j <= copies[i]; ++j) {
            const bool first = i == 0 && j == 1;
            ++g_nLoopPrintCounter;
            if (!IdleWait(true)) return stop();
            if (!first) {
                if (p.ZRNTaskLoopWaitSignal == 1) {
                    g_evtLoopPrintGo.Reset();
                    while (!g_evtLoopPrintGo.Wait(kIdlePollMs))
                        if (!g_bLoopPrintRunning) return stop();
                } else {
                    platform::Clock::Sleep((p.ZRNTaskLoopDelayBetweenJobs + 2) * 1000);
                }
            }
            if (p.OfflineDebugMode == 0) {
                platform::Clock::Sleep(300);
                if (!first && p.AutoFlash == 1 && !FlashReturn()) return stop();
            }
            SelectRowOf(request);
            tasks.CopyGroupMembers();
            if (!g_bLoopPrintRunning) return stop();
            tasks.UpdateLoopCounters(printed, static_cast<int>(i) + 1, j);
            const uint64_t printsBefore = m_road.Threads().PrintsRun();
            if (!PrintOnUi(request)) return stop();
            if (!IdleWait(true)) return stop();
            // The member prints from a copy of the list: its printed count is
            // the group's to raise, and only for a copy that printed whole.
            const PrintOutcome outcome = m_road.Threads().LastOutcome();
            if (outcome.print > printsBefore && outcome.printedWhole) {
                tasks.ReportGroupMemberDone(groupPath, static_cast<int>(i), 1);
                tasks.UpdateLoopCounters(++printed, static_cast<int>(i) + 1, j);
            }
            ++g_nGroupCopyIndex;
        }
        ++g_nGroupMemberIndex;
        g_nGroupCopyIndex = 0;
    }
    if (!IdleWait(true)) return stop();
    if (p.PrinterSeries == "ZRN" && p.ZRNIfUsePositionBar == 1) {
        if (CVornDeviceInterface* device = m_road.Device()) {
            device->SendCommand(CMD_PRESS_ROLLER, 1, 1);
        }
    }
    EndLoop();
    return 0;
}
