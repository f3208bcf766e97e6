#include "shell/PrintStart.h"

#include <QCoreApplication>
#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "config/CGlobalParam.h"
#include "config/TestLog.h"
#include "device/CVornDeviceInterface.h"
#include "device/DeviceCommandCode.h"
#include "device/DeviceGlobals.h"
#include "device/DeviceMessageCode.h"
#include "device/ReplyWait.h"
#include "engine/BoardWait.h"
#include "engine/CPrint.h"
#include "engine/DriverJobInput.h"
#include "engine/DriverJobState.h"
#include "engine/PrintXRangeCheck.h"
#include "platform/Clock.h"
#include "platform/MessageBox.h"
#include "platform/StringTable.h"
#include "platform/Units.h"
#include "platform/WaitPumping.h"
#include "shell/BoardReplies.h"
#include "shell/DriverJobGlobals.h"
#include "shell/FrameGlobals.h"
#include "shell/MachineControl.h"
#include "shell/MachinePrintFrame.h"
#include "shell/MediaLists.h"
#include "shell/PrintRoad.h"
#include "shell/PrintRoadGlobals.h"
#include "shell/PrintRoadTasks.h"
#include "shell/PrintStartTexts.h"
#include "shell/PumpingWait.h"
#include "shell/ShellCommandCodes.h"
#include "tasks/CutPrintRegion.h"
#include "tasks/TaskListFile.h"

using namespace print_start_texts;

namespace {

bool AskYesNo(const std::string& text, unsigned icon) {
    return platform::MessageBox(text, "", platform::MB_YESNO | icon) == platform::IDYES;
}

}  // namespace

bool PrintStart::ReadFileStatus(const std::string& path, TaskFileStatus& status) {
    struct statx sx {};
    if (statx(AT_FDCWD, path.c_str(), 0, STATX_BASIC_STATS | STATX_BTIME, &sx) != 0) return false;
    status.created = (sx.stx_mask & STATX_BTIME) ? sx.stx_btime.tv_sec : sx.stx_ctime.tv_sec;
    status.modified = sx.stx_mtime.tv_sec;
    status.size = static_cast<int64_t>(sx.stx_size);
    return true;
}

bool PrintStart::AskDoor() {
    CVornDeviceInterface* device = m_road.Device();
    if (!device) return true;
    ReplyWait reply{MSG_INPUTS};
    const bool answered = SendAndWait(reply.Event(), kDoorQueryMs, [&] {
        device->SendCommand(CMD_QUERY_INPUTS, 32, 2, 5, -1, 0);
    });
    if (!answered) return true;
    if (board_reply::QueriedInput(reply.Answer()) == 0) {
        g_bDoorOpen = 0;
        return true;
    }
    if (!AskYesNo(platform::LoadStringRes(kStrDoorQuestion), platform::MB_ICONWARNING))
        return false;
    g_bDoorOpen = 1;
    return true;
}

void PrintStart::SetCutRegion(TaskItem& task) const {
    // The cut dialog's request is taken once; without one the task prints whole.
    CutPrintRegion::Instance().ApplyTo(task);
}

void PrintStart::AskCollisionResume(TaskItem& task) const {
    if (!g_bAntiCollisionAlarm || task.m_bResume) return;
    if (platform::MessageBox(platform::LoadStringRes(kStrCollisionResume), "",
                             platform::MB_YESNO | platform::MB_ICONQUESTION) == platform::IDYES) {
        task.m_bResume = 1;
        task.m_bPowerLost = 1;
    } else {
        task.m_bResume = 0;
    }
    g_bAntiCollisionAlarm = 0;
}

TaskItem* PrintStart::GroupMemberToPrint(TaskItem& task) {
    if (!task.m_bGroup) return &task;
    if (!g_bLoopPrintRunning) {
        m_road.Tasks().OnLoopPrintSetup();
        return nullptr;
    }
    const std::vector<TaskItem> members = m_road.Tasks().CopyGroupMembers();
    const int index = g_nGroupMemberIndex;
    if (!g_bGroupMemberPrint || index < 0 || index >= static_cast<int>(members.size())) {
        Show(kStrNoTask);
        return nullptr;
    }
    m_member = members[static_cast<size_t>(index)];
    return &m_member;
}

bool PrintStart::FileUnchanged(const TaskItem& task) const {
    TaskFileStatus now;
    if (!ReadFileStatus(task.m_strRipPath, now)) return false;
    return now.created == task.m_fileStatus.created &&
           now.modified == task.m_fileStatus.modified && now.size == task.m_fileStatus.size;
}

bool PrintStart::JobStillThere(const TaskItem& task) const {
    if (TaskListFile::IsDriverTask(task)) {
        Show(kStrSendQueueJobAgain);
        return false;
    }
    if (FileUnchanged(task)) return true;
    ShowAbout(platform::LoadStringRes(kStrFileChanged), task.m_strRipPath);
    return false;
}

std::string PrintStart::Text(const char* key) {
    return QCoreApplication::translate("PrintStart", key).toStdString();
}

bool PrintStart::SecondLayerReady(TaskItem& task) const {
    const CGlobalParam& p = m_road.Param();
    const int style = p.WhiteHeadPrintStyle;
    if (p.IfPrintWhite != 1 || (style != 4 && style != 5 && style != 7)) return true;
    if (!task.m_strSecondRipPath.empty()) return true;
    if (!m_road.RunTwoLayerDialog(task)) return false;
    if (task.m_strSecondRipPath.empty()) {
        Show(kStrModeNotForFile);
        return false;
    }
    return true;
}

bool PrintStart::LeaveFlashPosition() const {
    MachineControl& m = m_road.Machine();
    if (m.MachineState() != MS_AT_FLASH_POS) return true;
    m.SendFlashReturn();
    // The machine asks a silent board again for the return once it answers
    // (the board's field tells meanwhile), and the return ends the wait. A
    // board that answers but never reports the return keeps the print from
    // starting once the bound has passed, counted while it answers; the
    // board gone ends it at once.
    BoardWait wait(m_road.EngineFrame(), 0, 0);
    wait.ThroughCancel()
        .ThroughAbort()
        .GoneWhen([&m] {
            const uint8_t state = m.MachineState();
            return state == MS_OFFLINE || state == MS_CONNECTING;
        })
        .Bound(kFlashReturnBoundMs, [&m] { return m.BoardAnswering(); });
    return wait.Until([&m] { return m.MachineState() == MS_READY; }) == BoardWait::End::Answered;
}

void PrintStart::BackToReady() const { m_road.Machine().Gate().SetState(MS_READY, TXT_READY); }

bool PrintStart::EnterPrint(uint8_t op) {
    MachineGate& gate = m_road.Machine().Gate();
    const uint16_t shown = gate.GetStateTextId();
    if (!m_road.Machine().TryEnterOperation(op)) return false;
    // The gate holds the machine for the print from here, but printing is
    // shown once the start's checks passed: a print refused, its box up,
    // moved nothing, and the machine does what it did. The display reads the
    // text when it gets to it, so the gate's printing text is never seen.
    gate.Modify([shown](MachineStateBlock& b) {
        if (b.state == MS_PRINTING && b.stateTextId == TXT_PRINTING) b.stateTextId = shown;
    });
    return true;
}

void PrintStart::ShowPrinting() const {
    // A state the operator or the board gave meanwhile (a cancel, offline)
    // keeps its own text.
    m_road.Machine().Gate().Modify([](MachineStateBlock& b) {
        if (b.state == MS_PRINTING) b.stateTextId = TXT_PRINTING;
    });
}

bool PrintStart::CheckMedia(const TaskItem& task, int total) const {
    const CGlobalParam& p = m_road.Param();
    const int dpi = task.m_nPrintXDpi;
    if (p.Origin == 1) {
        if (task.m_nHoriCopies > p.NumOfPaper) {
            platform::MessageBox(platform::LoadStringRes(kStrCopiesOverMedia));
            return false;
        }
        const int w0 = task.m_nBytesPerRow / std::max(task.m_nBitsPerDot, 1);
        const int copyMm = dpi > 0 ? static_cast<int>(w0 * 8.0 / dpi * kMmPerInch) : 0;
        for (int i = 0; i < kMedia; ++i) {
            const int paper = ListAt(p.PaperWidthList, i);
            if (paper == 0 || paper >= copyMm) continue;
            char number[16];
            std::snprintf(number, sizeof number, "%d", i + 1);
            platform::MessageBox(number + platform::LoadStringRes(kStrMediumNarrow));
            return false;
        }
        if (p.Strip == 1) {
            platform::MessageBox(platform::LoadStringRes(kStrStripMultiMedia));
            return false;
        }
        if (m_placement.TotalMm(task, total) - m_placement.MediaSum() > 0 &&
            !AskYesNo(platform::LoadStringRes(kStrWiderThanMedia), 0))
            return false;
    }
    return true;
}

bool PrintStart::TryEnterTestPrint(uint8_t op) {
    // A test print moves the carriage as a print does: the last print's
    // final steps (the lamps still going down) and an open box hold it too.
    if (m_road.Stopping() || !OperatorMayStart(HoldNow(false))) return false;
    if (!AskDoor()) return false;
    if (m_road.Machine().MachineState() == MS_AT_FLASH_POS) {
        WriteTestLog("command.log", "OnCleanFlashReturn--TestPrintProc", true);
        if (!LeaveFlashPosition()) return false;
    }
    // Its thread shows printing once the pattern passed its own checks.
    if (!EnterPrint(op)) return false;
    // A test print is the next print: what belonged to the last (its status
    // text) goes as it starts.
    m_road.Threads().TellStart();
    return true;
}


namespace {

// States in which the machine prints (or a print of it pauses, flushes,
// purges or is being cancelled).
bool IsPrintState(uint8_t state) {
    switch (state) {
        case MS_PRINTING:
        case MS_PAUSE_REQUESTED:
        case MS_CONTINUE_REQUESTED:
        case MS_CANCEL_REQUESTED:
        case MS_FLUSH_IN_PRINT:
        case MS_BOARD_FLUSH_IN_PRINT:
        case MS_PAUSED:
        case MS_PURGING_IN_PRINT:
        case MS_SKIP_WHITE_PAUSE:
            return true;
        default:
            return false;
    }
}

// States a start no operator pressed is taken in: ready, at the flash
// position, and offline (where the gate refuses it with its text).
bool IsIdleState(uint8_t state) {
    return state == MS_READY || state == MS_AT_FLASH_POS || state == MS_OFFLINE ||
           state == MS_CONNECTING;
}

}  // namespace

bool PrintStart::PrintUnderWay() const {
    return m_bStarting || m_road.Threads().Busy() || IsPrintState(m_road.Machine().MachineState());
}

bool PrintStart::FinalStepsRunning() const {
    return m_road.Threads().Busy() && !IsPrintState(m_road.Machine().MachineState());
}

PrintStart::Hold PrintStart::HoldNow(bool anyNesting) const {
    if (m_road.Stopping()) return Hold::Closing;
    // A close asked for inside a box or a wait is taken once it is over,
    // before any start that waits meanwhile.
    if (anyNesting && m_road.CloseAsked()) return Hold::CloseAsked;
    if (m_bStarting) return Hold::Starting;
    const uint8_t state = m_road.Machine().MachineState();
    if (m_road.Threads().Busy()) return IsPrintState(state) ? Hold::Printing : Hold::FinalSteps;
    if (anyNesting && !IsIdleState(state)) return Hold::Printing;
    if (platform::UiBoxDepth() > 0 || (anyNesting && platform::UiNestingDepth() > 0))
        return Hold::Nested;
    return Hold::None;
}

bool PrintStart::TypedValuesApplied() const { return m_road.ApplyTypedValues(); }

bool PrintStart::OperatorMayStart(Hold hold) const {
    switch (hold) {
        case Hold::None:
            return TypedValuesApplied();
        case Hold::Closing:
            return false;  // the window goes: nothing to tell
        case Hold::Starting:
            m_road.StatusText(Text(kStartUnderWay));
            return false;
        case Hold::Printing:
        case Hold::FinalSteps:
            m_road.StatusText(Text(kFinalStepsRunning));
            return false;
        case Hold::Nested:
        case Hold::CloseAsked:
            m_road.StatusText(Text(kMessageOpen));
            return false;
    }
    return false;
}

bool PrintStart::Abandoned(bool afterGate) const {
    if (!m_road.Stopping()) return false;
    if (afterGate) BackToReady();
    return true;
}

PrintRequest PrintStart::RequestForSelected(PrintRequest::Asker asker) {
    PrintRoadTasks& tasks = m_road.Tasks();
    return PrintRequest::OfTask(asker, tasks.ShareTask(tasks.GetSelectedTaskIndex()));
}

void PrintStart::OnPrintStart() {
    if (m_road.Stopping()) return;
    // The gate first: while the machine prints it refuses with its text.
    if (!m_road.Machine().IsOperationAllowed(OP_PRINT)) return;
    if (!OperatorMayStart(HoldNow(false))) return;
    // The row selected as Print was pressed, whatever is clicked while the
    // start asks its questions.
    RunPrintStart(RequestForSelected(PrintRequest::Asker::Operator));
}

PrintStart::Answer PrintStart::RequestPrintStart(const PrintRequest& request) {
    // After the close began nothing starts; the asking thread ends with it.
    if (m_road.Stopping()) return Answer::Taken;
    if (HoldNow(true) != Hold::None) return Answer::Busy;
    if (!m_road.Machine().IsOperationAllowed(OP_PRINT)) return Answer::Taken;
    return RunPrintStart(request);
}

TaskItem* PrintStart::TaskOf(const PrintRequest& request, std::shared_ptr<TaskItem>& held,
                             bool& stale) {
    stale = false;
    // A layered print prints its own task; once it has ended nothing else
    // prints in its place.
    if (request.what == PrintRequest::What::Layer) {
        // Held as the list's share, and only while the list holds it: a task
        // deleted between two layers prints no more (the last print may
        // still hold it a while).
        held = m_road.LayerTask();
        if (held && m_road.Tasks().RowOf(held.get()) < 0) held.reset();
        return held.get();
    }
    PrintRoadTasks& tasks = m_road.Tasks();
    held = request.task.lock();
    const int row = held ? tasks.RowOf(held.get()) : -1;
    if (row < 0) {
        if (request.name.empty()) {
            Show(kStrNoTask);
        } else {
            stale = true;
            ShowAbout(Text(kTaskGone), request.name);
        }
        return nullptr;
    }
    // Its row is selected (and its edited cells read back into it), so the
    // operator sees what prints and a group's members are its own.
    tasks.SelectTaskRow(row + 1);
    if (tasks.GetSelectedTaskIndex() != row) {
        stale = true;
        ShowAbout(Text(kTaskGone), request.name);
        return nullptr;
    }
    return held.get();
}

PrintStart::Answer PrintStart::RunPrintStart(const PrintRequest& request) {
    CGlobalParam& p = m_road.Param();
    const StartClaim claim(m_bStarting);
    if (!AskDoor() || Abandoned(false)) return Answer::Taken;

    std::shared_ptr<TaskItem> held;
    bool stale = false;
    TaskItem* running = TaskOf(request, held, stale);
    if (!running) return stale ? Answer::Stale : Answer::Taken;
    m_road.Tasks().SetRunningTask(running);
    SetCutRegion(*running);
    AskCollisionResume(*running);
    TaskItem* task = GroupMemberToPrint(*running);
    if (!task) return Answer::Taken;
    if (!JobStillThere(*task)) return Answer::Stale;
    if (!SecondLayerReady(*task)) return Answer::Taken;

    const int total = m_placement.TotalWidth(*task);
    if (!m_road.Checks().CheckPrintTask(*task, total)) {
        g_bHotFolderJobOk = 0;
        return Answer::Taken;
    }
    if (!LeaveFlashPosition() || Abandoned(false)) return Answer::Taken;
    if (!EnterPrint(OP_PRINT)) return Answer::Taken;

    g_evtJobEndAck.Reset();
    // Media checks of origin printing on media come before the start is
    // worked out; every refusal after the gate goes back to ready.
    const bool onMedia = p.OriginPrintStyle == 1;
    if (onMedia && !CheckMedia(*task, total)) {
        BackToReady();
        return Answer::Taken;
    }
    PrintThreadParam param;
    if (!Placed(m_placement.StartPosition(*task, total), &param.startPos) ||
        (onMedia && (!FitsCustomMargin(*task) || !StartInOriginRange(*task, total, param.startPos))) ||
        !JobAndMachineReady(*running, *task, Road::File, param)) {
        BackToReady();
        return Answer::Taken;
    }
    if (Abandoned(true)) return Answer::Taken;
    g_lowInkState = 0;
    g_bLayerPrintStarted = 1;
    m_road.Threads().StartPrintThread(std::move(param));
    return Answer::Taken;
}

std::shared_ptr<CPrint> PrintStart::BuildJob(TaskItem& running, Road road, PrintThreadParam& param,
                                             const DriverFirstData& firstData, DriverJobReason* fault) {
    if (road != Road::Queue) {
        const auto& factory = m_road.Jobs();
        if (!factory) return nullptr;
        const bool batch = road == Road::Batch;
        return std::shared_ptr<CPrint>(factory(m_road.EngineFrame(), m_road.Tasks(), running,
                                               !batch && running.m_nVertCopies > 1, param.startPos, batch));
    }
    // A queue job reads its header out of the data the plug-in sends: the
    // start hands it its first data before asking it. Without anyone to
    // hand it, its thread builds it as it runs.
    const auto& factory = m_road.DriverJobs();
    if (!factory || !firstData) return nullptr;
    if (!param.driverJob) param.driverJob = m_road.Threads().TakeDriverJob();
    std::shared_ptr<CPrint> job(factory(m_road.EngineFrame(), m_road.Tasks(), param.startPos, param.driverJob));
    auto* stream = dynamic_cast<DriverStreamJob*>(job.get());
    if (!stream) return job;
    if (DriverJobReason why = firstData(*stream); !why.Empty()) {
        *fault = std::move(why);
        return nullptr;
    }
    return job;
}

bool PrintStart::JobAndMachineReady(TaskItem& running, TaskItem& task, Road road, PrintThreadParam& param,
                                    const DriverFirstData& firstData) {
    // One order on every road: whatever the job refuses it refuses before
    // anything of the preparation presses, feeds, moves or lights; a
    // refusal after it would leave the media fed and the table moved for a
    // print that never came.
    DriverJobReason fault;
    std::shared_ptr<CPrint> job = BuildJob(running, road, param, firstData, &fault);
    if (!fault.Empty()) {
        // The data never reached the job: the queue hears why, as the operator does.
        if (param.driverJob) param.driverJob->Finish(DriverJobState::Outcome::Failed, fault);
        return false;
    }
    if (job) {
        const std::string why = job->StartRefusal();
        if (job->StartRefused()) {
            // A refusal without words of its own ends the start silently.
            if (!why.empty())
                m_road.EngineFrame().ShowJobMessage(why, platform::MB_OK | platform::MB_ICONERROR);
            // The print queue reads the job's own reason in its words, as
            // from a job its run refused: the board printed none of it.
            if (param.driverJob && !job->StartRefusalReason().Empty())
                param.driverJob->Finish(DriverJobState::Outcome::Failed,
                                        DriverJobReason(DriverJobWhy::PrintRefused,
                                                        {job->StartRefusalReason(),
                                                         DriverJobReason(DriverJobWhy::PrintedNone)}));
            return false;
        }
        param.job = std::move(job);
    }
    ShowPrinting();
    const bool ready = road == Road::Queue ? m_road.Preparation().PrepareQueuePrint()
                                           : m_road.Preparation().PositionBarsForPrint(task) != 0;
    if (ready) return true;
    param.job.reset();
    return false;
}

bool PrintStart::FitsCustomMargin(const TaskItem& task) const {
    const CGlobalParam& p = m_road.Param();
    if (p.IfTypeset != 1 || p.TypesetStyle != -1 || task.m_nPrintXDpi <= 0) return true;
    const double widthMm = task.m_nBytesPerRow * task.m_fCutWidth * 8.0 / task.m_nPrintXDpi * kMmPerInch;
    for (int i = 0; i < kMedia; ++i) {
        const int paper = ListAt(p.PaperWidthList, i);
        if (paper != 0 && widthMm > paper - p.CustomRigthMargin) {
            Show(kStrWidthOutOfRange);
            return false;
        }
    }
    return true;
}

bool PrintStart::Placed(const std::optional<int>& placed, int* start) const {
    if (placed) {
        *start = *placed;
        return true;
    }
    // Placed from where the carriage stands, which the board did not tell.
    Show(PrintXRangeCheck::RefusalStringId(m_road.Param(), RangeVerdict::NoAnswer));
    return false;
}

bool PrintStart::StartInOriginRange(const TaskItem& task, int total, int start) const {
    if (m_placement.InOriginRange(task, total, start)) return true;
    Show(kStrWidthOutOfRange);
    return false;
}

