#include "shell/PrintThreads.h"

#include <malloc.h>

#include <QCoreApplication>
#include <algorithm>
#include <cstdio>
#include <memory>

#include "config/CGlobalParam.h"
#include "config/StoreLock.h"
#include "config/TestLog.h"
#include "device/CVornDeviceInterface.h"
#include "device/DeviceMessageCode.h"
#include "device/ReplyWait.h"
#include "device/DeviceCommandCode.h"
#include "device/DeviceGlobals.h"
#include "device/DeviceReplyBlock.h"
#include "engine/BoardWait.h"
#include "engine/BoardWaitTexts.h"
#include "engine/CPrint.h"
#include "engine/PrintState.h"
#include "engine/PrintXRangeCheck.h"
#include "engine/SlicedWait.h"
#include "engine/TaskItem.h"
#include "platform/Clock.h"
#include "platform/StringTable.h"
#include "platform/ThreadPriority.h"
#include "shell/FrameGlobals.h"
#include "shell/MachineControl.h"
#include "shell/PrintRoad.h"
#include "shell/PrintRoadTasks.h"
#include "shell/PumpingWait.h"

PrintThreads::~PrintThreads() { Join(); }

std::string PrintThreads::CopiesText(int copies, int current) {
    char text[32];
    std::snprintf(text, sizeof text, "%d(%d)", copies, current);
    return text;
}

void PrintThreads::Join() {
    if (m_thread.IsCurrent()) return;
    m_thread.Join();
    m_held.reset();
}

uint64_t PrintThreads::PrintsRun() const {
    std::lock_guard lock(m_outcomeMutex);
    return m_nPrints;
}

PrintOutcome PrintThreads::LastOutcome() const {
    std::lock_guard lock(m_outcomeMutex);
    return m_outcome;
}

void PrintThreads::HoldTask() {
    if (!m_held) m_held = m_road.Tasks().HoldRunningTask();
}

TaskItem* PrintThreads::HeldTask() {
    HoldTask();
    return m_held.get();
}

void PrintThreads::NoteOutcome(CPrint& job, bool whole) {
    {
        std::lock_guard lock(m_outcomeMutex);
        m_outcome = PrintOutcome{++m_nPrints, whole};
    }
    // A job refused before it ran has told its reason, and an operator's
    // cancel needs no word; anything else that left passes unprinted does,
    // and so does a cancel on a board that went silent with a pass out: what
    // became of that pass is not known.
    if (whole || !job.m_bRunStarted) return;
    const char* text = nullptr;
    if (job.m_bLastPassUnknown)
        text = QT_TRANSLATE_NOOP(
            "PrintThreads",
            "作业未完整打印：主板报告已打印 %1 / %2 个pass；之后主板不再应答，最后发出的pass是否打印完不得而知。");
    else if (g_bPrintCancelled == 0)
        text = QT_TRANSLATE_NOOP("PrintThreads", "作业未完整打印：主板报告已打印 %1 / %2 个pass。");
    if (!text) return;
    m_road.Notice(QCoreApplication::translate("PrintThreads", text)
                      .arg(job.m_nPassesReported.load())
                      .arg(job.GetTotalPassNum())
                      .toStdString());
}

void PrintThreads::StartPrintThread(PrintThreadParam param) {
    // A start is taken only once the thread before has ended: nothing to wait for.
    Join();
    if (m_onStart) m_onStart();
    HoldTask();
    m_bRunning = true;
    m_thread.Start([this, param = std::move(param)]() mutable {
        platform::SetCurrentThreadPriority(platform::ThreadPriority::Lowest);
        PrintThread(std::move(param));
    });
}

void PrintThreads::StartBatchPrintThread(PrintThreadParam param) {
    Join();
    if (m_onStart) m_onStart();
    HoldTask();
    m_bRunning = true;
    m_thread.Start([this, param = std::move(param)]() mutable {
        platform::SetCurrentThreadPriority(platform::ThreadPriority::Lowest);
        BatchPrintThread(std::move(param));
    });
}

unsigned PrintThreads::PrintThread(PrintThreadParam param) { return RunPrint(std::move(param), false); }

unsigned PrintThreads::BatchPrintThread(PrintThreadParam param) { return RunPrint(std::move(param), true); }

bool PrintThreads::WaitWhileOnline(platform::Event& event, int whatTextId,
                                   const std::function<bool()>& reask) {
    // The end steps run after a cancel and after the job's end alike: they
    // wait for the board whatever the job's stop.
    BoardWait wait(m_road.EngineFrame(), whatTextId, kEndStepUsualMs);
    wait.ThroughCancel().ThroughAbort().GoneWhen([this] { return BoardGoneForEndSteps(); });
    if (reask) wait.Reask(reask);
    return wait.For(event) == BoardWait::End::Answered;
}

void PrintThreads::End() {
    m_road.Tasks().ReleaseRunningTask(m_held.get());
    m_bRunning = false;
}

void PrintThreads::SetReverseBit(const TaskItem& task) {
    const CGlobalParam& p = m_road.Param();
    const bool r = p.IsReversePrint != 0 && p.MultiOriginIfSupport == 1 && p.MultioriginIfInUse == 1;
    const bool flag = task.m_nMirrorIndex == 1 ? !r : r;
    m_road.Device()->SetReverseBitSel(flag ? 1 : 0);
}

unsigned PrintThreads::OfflineRun(TaskItem& task, int startPos, std::shared_ptr<CPrint> job) {
    PrintRoadTasks& tasks = m_road.Tasks();
    int start = task.m_bResume ? task.m_nResumePass : 0;
    int counter = 0;
    tasks.SetCopiesCell(&task, CopiesText(task.m_nVertCopies, 1));
    job = JobFor(task, startPos, false, std::move(job));
    if (job) NoteOutcome(*job, job->Print(&start, &counter));
    job.reset();
    task.m_bResume = 0;
    tasks.SetCopiesCount(&task, task.m_nVertCopies);
    m_road.Machine().Gate().SetState(MS_OFFLINE, TXT_OFFLINE);
    End();
    return 0;
}

void PrintThreads::QueryXTravel() {
    // Only the travel's own answer ends the wait: an earlier answer, or a
    // late one to another query, would end it before this one came, and the
    // travel would be read while the status thread still writes it.
    ReplyWait reply{MSG_AXIS_VALUE, ReplyWait::Axis{kAxisXTravel}};
    m_road.Device()->SendCommand(CMD_QUERY_X_TRAVEL);
    if (reply.Wait(kTravelQueryMs)) {
        m_xTravel.Set(reply.Answer().axisValue[kAxisXTravel]);
        return;
    }
    m_xTravel.Forget();
    WriteTestLog("command.log", "QUERY X DIS ERROR!", true);
    m_road.StatusText(platform::LoadStringRes(PrintXRangeCheck::kStrTravelUnansweredEnd));
}

std::shared_ptr<CPrint> PrintThreads::JobFor(TaskItem& task, int startPos, bool batch,
                                             std::shared_ptr<CPrint> job) {
    if (job) return job;
    const auto& factory = m_road.Jobs();
    if (!factory) return nullptr;
    return factory(m_road.EngineFrame(), m_road.Tasks(), task, !batch && task.m_nVertCopies > 1,
                   startPos, batch);
}

bool PrintThreads::RunJob(TaskItem& task, int startPos, bool batch, std::shared_ptr<CPrint> job,
                          bool* ran) {
    PrintRoadTasks& tasks = m_road.Tasks();
    const CGlobalParam& p = m_road.Param();
    int start = task.m_bResume ? task.m_nResumePass : 0;
    // A batch starts at the cut's first row whatever the task's flags say.
    if (task.m_bCut || batch)
        start = task.m_nCutFirstRow != 0 && task.m_nCutFirstRow < task.m_nCutLastRow
                    ? task.m_nCutFirstRow
                    : 0;
    int counter = 0;
    tasks.SetCopiesCell(&task, CopiesText(task.m_nVertCopies, 1));
    if (IsV3Board(p.OutputInterface)) QueryXTravel();
    bool ok = false;
    job = JobFor(task, startPos, batch, std::move(job));
    if (job) {
        job->m_bTestJob = 0;
        if (p.UvLampType == 0) m_road.Preparation().RestoreUvLampLevels();
        ok = job->Print(&start, &counter);
        *ran = job->m_bRunStarted;
        NoteOutcome(*job, ok);
        job.reset();
    }
    task.m_bResume = 0;
    // The board acknowledges the end of the job the run sent; a board that
    // went away or a job aborted meanwhile ends the wait.
    if (ok && g_bPrintAborted == 0) WaitJobEndAck();
    return ok;
}

bool PrintThreads::WaitJobEndAck() {
    BoardWait wait(m_road.EngineFrame(), board_wait_text::kJobEndAck, kEndStepUsualMs);
    wait.ThroughCancel().GoneWhen([this] { return BoardGoneForEndSteps(); });
    wait.Reask(ResendJobEnd());
    return wait.For(g_evtJobEndAck) == BoardWait::End::Answered;
}

bool PrintThreads::BoardGoneForEndSteps() const {
    // The rule of every wait through a cancel, and a board whose device
    // went away.
    return IsBoardGoneOrSilent(m_road.EngineFrame()) || !m_road.Machine().BoardConnected();
}

std::function<bool()> PrintThreads::ResendJobEnd() {
    // Ending a job the board has ended is harmless: a lost acknowledgement
    // is asked for by ending it again; the acknowledgement ends the wait.
    return [this] {
        m_road.Device()->SendCommand(CMD_END_PRINT);
        return false;
    };
}

bool PrintThreads::MoveXTo(int x) {
    g_evtMoveDone.Reset();
    CVornDeviceInterface* device = m_road.Device();
    device->SendCommand(CMD_MOVE_X_TO, x);
    return WaitWhileOnline(g_evtMoveDone, board_wait_text::kEndPosition, [device, x] {
        return BoardAxisAt(*device, CMD_GET_X_POSITION, MSG_X_POSITION, x);
    });
}

bool PrintThreads::EndMove(int startPos, bool driver, bool feed) {
    const CGlobalParam& p = m_road.Param();
    CVornDeviceInterface* device = m_road.Device();
    const bool lampRule = driver ? p.PrintVer % 2 != 0 : p.UVLampCtrl == 1;
    if (!lampRule) {
        const int back =
            p.MmPerPulseX > 0.0
                ? static_cast<int>((p.HeadToSensorDist - p.SensorToUvDist + p.MaxAccDist) / p.MmPerPulseX)
                : 0;
        return MoveXTo(std::max(0, back + startPos));
    }
    if (p.OutputInterface == "UV_USB") {
        device->SendCommand(CMD_CARRIAGE_LEFT);
        if (p.IfAutoControl != 0) device->SendCommand(CMD_FRONT_BEAM_RAISE);
        return true;
    }
    const std::optional<int> told = m_xTravel.Get();
    if (!IsV3Board(p.OutputInterface) || !told || *told == 0) return true;
    const int travel = *told;
    int target = -1;
    const auto byStay = [&] {
        if (p.StayPosition == 0 || p.StayPosition == 1) return travel;
        if (p.StayPosition == 2) return 0;
        return -1;
    };
    if (p.HeadManufacturer == "SG1024-2C")
        target = p.AutoFlash == 1 ? 0 : p.AutoMoisturize == 1 ? travel : byStay();
    else
        target = byStay();
    if (target >= 0 && !MoveXTo(target)) return false;
    if (!driver && feed && p.OutputInterface == "UV_PCIE_V3" && p.MultiOriginIfSupport == 1 &&
        p.MultioriginIfInUse == 1 && p.MultiOriginIndex == 1) {
        const double mmPerPulse = m_road.Param().GetMmPerPulseY();
        if (mmPerPulse > 0.0)
            device->SendCommand(CMD_MOVE_Y_BY, static_cast<int>(300 / mmPerPulse + 0.5));
        platform::Clock::Sleep(2000);
    }
    return true;
}

bool PrintThreads::EndJobOnBoard() {
    g_evtJobEndAck.Reset();
    m_road.Device()->SendCommand(CMD_END_PRINT);
    return WaitWhileOnline(g_evtJobEndAck, board_wait_text::kJobEndAck, ResendJobEnd());
}

void PrintThreads::SetBarsAfterPrint() {
    const CGlobalParam& p = m_road.Param();
    if (p.PrinterSeries != "ZRN") return;
    CVornDeviceInterface* device = m_road.Device();
    // A bar that does not answer in time is left as it is.
    if (!g_bLoopPrintRunning && p.ZRNIfUsePositionBar == 1) {
        ReplyWait reply{MSG_REPLY_354};
        device->SendCommand(CMD_PRESS_ROLLER, 1, 1);
        reply.Wait(kBarMs);
    }
    if (p.ZRNAutoFrontBarAfterPrint == 1) {
        ReplyWait reply{MSG_REPLY_354};
        device->SendCommand(CMD_PRESS_ROLLER, 2, 1);
        reply.Wait(kFrontBarMs);
    }
}

void PrintThreads::EndRefused(bool lampLevels) {
    g_printState = kPrintStopped;
    m_road.Machine().Gate().SetState(MS_READY, TXT_READY);
    // The lamps raised for the job go back down, as after a print that ends ready.
    if (lampLevels && m_road.Param().UvLampType == 0) m_road.Preparation().LowerUvLampLevels();
}

void PrintThreads::FinalState(bool lampLevels) {
    const CGlobalParam& p = m_road.Param();
    MachineControl& m = m_road.Machine();
    CVornDeviceInterface* device = m_road.Device();
    if (p.AutoFlash != 0) {
        device->SendCommand(CMD_SET_FLASH, p.FlashFrequency, 100 - 10 * p.FlashIntensity);
        // In the flash state before the ask: its answer finds it there.
        m.Gate().SetState(MS_FLASHING, TXT_FLASH);
        m.SendAskedStep(CMD_FLASH_START);
    } else if (p.AutoMoisturize != 0) {
        m.Gate().Modify([](MachineStateBlock& b) {
            b.moistKeptState = MS_READY;
            b.moistKeptText = TXT_READY;
            b.Set(MS_MOISTURIZE_REQUESTED, TXT_MOISTURIZE);
        });
        m.SendAskedStep(CMD_MOISTURIZE);
    } else {
        m.Gate().SetState(MS_READY, TXT_READY);
        if (lampLevels && p.UvLampType == 0) m_road.Preparation().LowerUvLampLevels();
    }
}

unsigned PrintThreads::RunPrint(PrintThreadParam param, bool batch) {
    CGlobalParam& p = m_road.Param();
    PrintRoadTasks& tasks = m_road.Tasks();
    TaskItem* task = HeldTask();
    CVornDeviceInterface* device = m_road.Device();
    // This print's cancel is the operator's answer to this print only.
    g_bPrintCancelled = 0;
    m_xTravel.Forget();
    if (!task || !device) {
        m_road.Machine().Gate().SetState(MS_READY, TXT_READY);
        End();
        return 1;
    }
    if (!batch) {
        malloc_trim(0);
        platform::Clock::Sleep(100);
    }
    const int bits = std::max(task->m_nBitsPerDot, 1);
    {
        // The status thread copies and saves the store meanwhile.
        const auto write = StoreLock::Write();
        p.SelectHoriErrTables(bits);
    }
    device->SetHeadType(bits);
    platform::Clock::Sleep(50);
    SetReverseBit(*task);
    if (p.OfflineDebugMode != 0) return OfflineRun(*task, param.startPos, std::move(param.job));

    bool ran = false;
    const bool whole = RunJob(*task, param.startPos, batch, std::move(param.job), &ran);
    tasks.SetCopiesCount(task, task->m_nVertCopies);
    if (!ran) {
        EndRefused(true);
        m_road.Hot().OnPrintEnded(task->m_strRipPath, false);
        End();
        return 1;
    }
    if (g_bPrintAborted != 0) {
        platform::Clock::Sleep(500);
        m_road.Machine().ResetAfterAbort();
        End();
        return 0;
    }
    if (!EndMove(param.startPos, false, !batch) || !EndJobOnBoard()) {
        // A board that went silent at the job's end took the stop or the
        // end without a word: it is reset, as after an abort, and the
        // machine shows offline until it answers again.
        if (BoardGoneForEndSteps()) m_road.Machine().ResetAfterAbort();
        End();
        return 1;
    }
    device->ResetDevicePipe();
    if (p.TolvCleaningAfterPrinting != 0) {
        int error = 0;
        if (!m_road.Machine().Purge(OP_PURGE_KEEP, false, {}, error)) {
            End();
            return 1;
        }
    }
    SetBarsAfterPrint();
    FinalState();
    // The one print outcome the hot folder counts a file done by.
    m_road.Hot().OnPrintEnded(task->m_strRipPath, whole);
    End();
    return 0;
}
