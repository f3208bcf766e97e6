// The driver print thread: one driver job per vertical copy of the running
// task, each reachable by the driver-job intake while it prints, then the
// end steps of a print.

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>

#include "config/CGlobalParam.h"
#include "config/StoreLock.h"
#include "device/CVornDeviceInterface.h"
#include "device/DeviceGlobals.h"
#include "engine/CPrint.h"
#include "engine/DriverJobInput.h"
#include "engine/PrintState.h"
#include "engine/TaskItem.h"
#include "platform/Clock.h"
#include "platform/ThreadPriority.h"
#include "shell/FrameGlobals.h"
#include "shell/MachineControl.h"
#include "shell/PrintRoad.h"
#include "shell/PrintRoadTasks.h"
#include "shell/PrintThreads.h"
#include "tasks/TaskListFile.h"

void PrintThreads::StartDriverPrintThread(PrintThreadParam param) {
    Join();
    if (m_onStart) m_onStart();
    m_bRunning = true;
    m_thread.Start([this, param = std::move(param)]() mutable {
        platform::SetCurrentThreadPriority(platform::ThreadPriority::Lowest);
        DriverPrintThread(std::move(param));
    });
}

std::shared_ptr<DriverStreamJob> PrintThreads::DriverPrint() const {
    std::lock_guard lock(m_driverMutex);
    auto* stream = dynamic_cast<DriverStreamJob*>(m_pDriverPrint.get());
    if (stream == nullptr) return {};
    return std::shared_ptr<DriverStreamJob>(m_pDriverPrint, stream);
}

void PrintThreads::SetDriverPrint(const std::shared_ptr<CPrint>& job) {
    std::lock_guard lock(m_driverMutex);
    m_pDriverPrint = job;
}

void PrintThreads::HandDriverJob(std::shared_ptr<DriverJobState> job) {
    std::lock_guard lock(m_driverMutex);
    m_pNextDriverJob = std::move(job);
}

std::shared_ptr<DriverJobState> PrintThreads::TakeDriverJob() {
    std::lock_guard lock(m_driverMutex);
    std::shared_ptr<DriverJobState> job = std::move(m_pNextDriverJob);
    m_pNextDriverJob.reset();
    // A print started without a plug-in's job still has a state of its own.
    return job ? job : std::make_shared<DriverJobState>();
}

DriverJobState::Outcome PrintThreads::RunDriverCopies(TaskItem& task, int startPos,
                                                      const std::shared_ptr<DriverJobState>& shared,
                                                      std::shared_ptr<CPrint> first, DriverJobReason* message,
                                                      bool* ran) {
    DriverJobState& state = *shared;
    using Outcome = DriverJobState::Outcome;
    PrintRoadTasks& tasks = m_road.Tasks();
    const CGlobalParam& p = m_road.Param();
    const bool offline = p.OfflineDebugMode != 0;
    const int copies = std::max(task.m_nVertCopies, 1);
    int printedWhole = 0;
    Outcome outcome = Outcome::Failed;
    for (int i = 1; i <= copies; ++i) {
        // The plug-in sends the job's data once: a copy after the data has
        // ended would wait for rows that never come.
        if (i > 1 && state.DataEnded()) break;
        int start = 0;
        if (offline)
            start = task.m_bResume ? task.m_nResumePass : 0;
        else if (task.m_nCutFirstRow != 0 && task.m_nCutFirstRow < task.m_nCutLastRow)
            start = task.m_nCutFirstRow;
        int counter = 0;
        tasks.SetCopiesCell(&task, CopiesText(copies, i));
        if (!offline && IsV3Board(p.OutputInterface)) QueryXTravel();
        const auto& factory = m_road.DriverJobs();
        std::shared_ptr<CPrint> job = std::move(first);
        if (!job && factory) job = factory(m_road.EngineFrame(), tasks, startPos, shared);
        if (!job) {
            *message = DriverJobReason(DriverJobWhy::JobNotMade);
            outcome = Outcome::Failed;
            break;
        }
        job->m_bTestJob = 0;
        SetDriverPrint(job);
        const bool ok = job->Print(&start, &counter);
        *ran = *ran || job->m_bRunStarted;
        SetDriverPrint(nullptr);
        auto* stream = dynamic_cast<DriverStreamJob*>(job.get());
        // Blocks the plug-in still sends for this job are dropped, not waited for.
        if (stream) stream->CloseStream();
        const bool whole = stream == nullptr || stream->StreamComplete();
        const int arrived = stream ? stream->RowsArrived() : 0;
        // What the board printed, as the history line has it.
        const DriverJobReason share = stream ? stream->PrintedShare() : DriverJobReason();
        const DriverJobReason printed = share.Empty() ? DriverJobReason(DriverJobWhy::PrintedNone) : share;
        DriverJobReason refusal = stream ? stream->RefusalReason() : DriverJobReason();
        // The head layout's refusal goes to the queue as the operator's box names it.
        if (refusal.Empty()) refusal = job->LayoutReason();
        if (refusal.Empty() && !job->Refusal().empty()) refusal = DriverJobReason::Value(job->Refusal());
        job.reset();
        task.m_nResumePass = start;
        task.m_bResume = 0;
        // A cancel taken once the board had reported every pass of the copy
        // printed takes nothing from it: the copy is printed whole.
        const bool cancelledShort = state.Cancelled() && !(ok && whole && g_bPrintAborted == 0);
        if (cancelledShort) {
            *message = DriverJobReason(DriverJobWhy::Cancelled, {printed});
            outcome = Outcome::Cancelled;
            break;
        }
        if (!ok || g_bPrintAborted != 0) {
            *message = refusal.Empty() ? DriverJobReason(DriverJobWhy::Stopped, {printed})
                                       : DriverJobReason(DriverJobWhy::PrintRefused, {refusal, printed});
            outcome = Outcome::Failed;
            break;
        }
        if (!whole) {
            // The passes ran with blank rows for the missing data.
            *message = DriverJobReason(DriverJobWhy::DataEndedAfter,
                                       {DriverJobReason::Value(arrived), DriverJobReason::Value(task.m_nRows)});
            outcome = Outcome::CutShort;
            break;
        }
        outcome = Outcome::PrintedWhole;
        ++printedWhole;
        if (!offline) WaitJobEndAck();
        // No copy starts after a cancel.
        if (state.Cancelled()) break;
    }
    // The copies column counts the copies the board printed whole; when none
    // did it keeps the task's own copies (a task of no copies is none).
    tasks.SetCopiesCount(&task, printedWhole > 0 ? printedWhole : copies);
    return outcome;
}

unsigned PrintThreads::DriverEndSteps(int startPos) {
    if (!EndMove(startPos, true) || !EndJobOnBoard()) {
        if (BoardGoneForEndSteps()) m_road.Machine().ResetAfterAbort();
        End();
        return 1;
    }
    m_road.Device()->ResetDevicePipe();
    if (m_road.Param().TolvCleaningAfterPrinting != 0) {
        int error = 0;
        if (!m_road.Machine().Purge(OP_PURGE_KEEP, false, {}, error)) {
            End();
            return 1;
        }
    }
    FinalState(false);
    End();
    return 0;
}

unsigned PrintThreads::DriverPrintThread(PrintThreadParam param) {
    const std::shared_ptr<DriverJobState> state = param.driverJob ? param.driverJob : TakeDriverJob();
    m_xTravel.Forget();
    // The job's outcome is told once the machine is through its end steps,
    // so that the queue's next job finds it ready; a thread that ends any
    // other way fails the job.
    DriverJobState::Outcome outcome = DriverJobState::Outcome::Failed;
    DriverJobReason message(DriverJobWhy::DidNotRun);
    struct Finish {
        DriverJobState& state;
        DriverJobState::Outcome& outcome;
        DriverJobReason& message;
        ~Finish() {
            state.Finish(outcome, outcome == DriverJobState::Outcome::PrintedWhole ? DriverJobReason() : message);
        }
    } finish{*state, outcome, message};

    CGlobalParam& p = m_road.Param();
    TaskItem* task = HeldTask();
    // However its print ends, the job's data is gone with it: its row says
    // so (before the print queue hears of the end).
    struct EndRow {
        PrintRoadTasks& tasks;
        TaskItem* task;
        ~EndRow() {
            if (task && TaskListFile::IsDriverTask(*task))
                tasks.SetStatusCell(task, TaskItem::kStatusQueueJobEnded);
        }
    } endRow{m_road.Tasks(), task};
    CVornDeviceInterface* device = m_road.Device();
    if (!task || !device) {
        m_road.Machine().SetDriverJob(nullptr);
        m_road.Machine().Gate().SetState(MS_READY, TXT_READY);
        End();
        return 1;
    }
    const int bits = std::max(task->m_nBitsPerDot, 1);
    {
        // The window saves the store meanwhile (a queue job's OK, a setting).
        const auto write = StoreLock::Write();
        p.SelectHoriErrTables(bits);
    }
    device->SetHeadType(bits);
    platform::Clock::Sleep(50);
    SetReverseBit(*task);
    bool ran = false;
    const DriverJobState::Outcome copies = RunDriverCopies(*task, param.startPos, state, std::move(param.job), &message, &ran);
    // The job no longer takes data; the next job may open.
    m_road.Machine().SetDriverJob(nullptr);
    if (p.OfflineDebugMode != 0) {
        m_road.Machine().Gate().SetState(MS_OFFLINE, TXT_OFFLINE);
        End();
        outcome = copies;
        return 0;
    }
    if (!ran) {
        EndRefused(false);
        End();
        outcome = copies;
        return 1;
    }
    if (g_bPrintAborted != 0) {
        platform::Clock::Sleep(500);
        m_road.Machine().ResetAfterAbort();
        End();
        if (copies == DriverJobState::Outcome::Cancelled) outcome = copies;
        return 0;
    }
    const unsigned code = DriverEndSteps(param.startPos);
    outcome = copies;
    return code;
}
