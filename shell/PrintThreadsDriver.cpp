// The driver print thread: one driver job per vertical copy of the running
// task, each reachable by the driver-job intake while it prints, then the
// end steps of a print.

#include <algorithm>
#include <cstdio>
#include <memory>

#include "config/CGlobalParam.h"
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

namespace {

bool IsV3Board(const std::string& board) { return board == "UV_USB_V3" || board == "UV_PCIE_V3"; }

std::string CopiesText(int copies, int current) {
    char text[32];
    std::snprintf(text, sizeof text, "%d(%d)", copies, current);
    return text;
}

}  // namespace

void PrintThreads::StartDriverPrintThread(PrintThreadParam param) {
    Join();
    m_bRunning = true;
    m_thread = std::thread([this, param] {
        platform::SetCurrentThreadPriority(platform::ThreadPriority::Lowest);
        DriverPrintThread(param);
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

bool PrintThreads::RunDriverCopies(TaskItem& task, int startPos) {
    PrintRoadTasks& tasks = m_road.Tasks();
    MachineControl& machine = m_road.Machine();
    const CGlobalParam& p = m_road.Param();
    const bool offline = p.OfflineDebugMode != 0;
    const int copies = std::max(task.m_nVertCopies, 1);
    int printed = 0;
    bool ok = true;
    for (int i = 1; i <= copies; ++i) {
        // The plug-in sends the job's data once: a copy after the data has
        // ended would wait for rows that never come.
        if (i > 1 && !machine.IsDriverJobActive()) break;
        int start = 0;
        if (offline)
            start = task.m_bResume ? task.m_nResumePass : 0;
        else if (task.m_nCutFirstRow != 0 && task.m_nCutFirstRow < task.m_nCutLastRow)
            start = task.m_nCutFirstRow;
        int counter = 0;
        tasks.SetCopiesCell(&task, CopiesText(copies, i));
        if (!offline && IsV3Board(p.OutputInterface)) QueryXTravel();
        const auto& factory = m_road.DriverJobs();
        std::shared_ptr<CPrint> job(factory ? factory(m_road.EngineFrame(), tasks, startPos) : nullptr);
        if (!job) {
            ok = false;
            break;
        }
        job->m_bTestJob = 0;
        SetDriverPrint(job);
        ok = job->Print(&start, &counter);
        SetDriverPrint(nullptr);
        // Blocks the plug-in still sends for this job are dropped, not waited for.
        if (auto* stream = dynamic_cast<DriverStreamJob*>(job.get())) stream->CloseStream();
        job.reset();
        g_bDriverStreamAbort = 0;
        task.m_nResumePass = start;
        task.m_bResume = 0;
        ++printed;
        if (!ok || g_bPrintAborted != 0) break;
        if (!offline) WaitInSlices(g_evtJobEndAck);
    }
    tasks.SetCopiesCount(&task, std::max(printed, 1));
    machine.SetDriverJobActive(false);
    return ok;
}

unsigned PrintThreads::DriverEndSteps(int startPos) {
    if (!EndMove(startPos, true) || !EndJobOnBoard()) {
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
    CGlobalParam& p = m_road.Param();
    TaskItem* task = HeldTask();
    CVornDeviceInterface* device = m_road.Device();
    if (!task || !device) {
        m_road.Machine().SetDriverJobActive(false);
        m_road.Machine().Gate().SetState(MS_READY, TXT_READY);
        End();
        return 1;
    }
    const int bits = std::max(task->m_nBitsPerDot, 1);
    p.SelectHoriErrTables(bits);
    device->SetHeadType(bits);
    platform::Clock::Sleep(50);
    SetReverseBit(*task);
    RunDriverCopies(*task, param.startPos);
    if (p.OfflineDebugMode != 0) {
        m_road.Machine().Gate().SetState(MS_OFFLINE, TXT_OFFLINE);
        End();
        return 0;
    }
    if (g_bPrintAborted != 0) {
        platform::Clock::Sleep(500);
        m_road.Machine().ResetAfterAbort();
        End();
        return 0;
    }
    return DriverEndSteps(param.startPos);
}
