// The print run of a job: Print, the hand-over of bands from the pass loop,
// and the waits at the end of the run.

#include <algorithm>
#include <climits>
#include <cstdint>
#include <span>

#include "config/CGlobalParam.h"
#include "device/CVornDeviceInterface.h"
#include "device/DeviceCommandCode.h"
#include "device/DeviceGlobals.h"
#include "engine/CPrint.h"
#include "engine/PrintFrame.h"
#include "engine/PrintState.h"
#include "engine/PrintTaskView.h"
#include "engine/BoardWait.h"
#include "engine/BoardWaitTexts.h"
#include "engine/SlicedWait.h"
#include "engine/TaskItem.h"
#include "engine/transfer/CSpectroTransfer.h"
#include "engine/transfer/HeadLayoutCheck.h"
#include "platform/ThreadPriority.h"
#include "platform/WaitPumping.h"

namespace {

// Slices of the waits at the end of the run.
constexpr int kSenderDoneSliceMs = 500;
// How long the board usually takes to report the last pass (program ms):
// past it the wait says what it waits for.
constexpr int kLastPassUsualMs = 30000;
// Slices of the pass loop's wait for the sender.
constexpr int kHandOverSliceMs = 100;
// The board's pass time-out when the store holds none.
constexpr int kDefaultPassTimeoutMs = 80000;

// The print is held: the operator paused it or the print thread handles a
// machine state. The board is not expected to finish a pass meanwhile.
bool IsPrintHeld(uint8_t state) {
    return g_printState == kPrintWaiting || state == PrintFrame::kPauseRequested ||
           state == PrintFrame::kContinueRequested || state == PrintFrame::kPaused ||
           state == PrintFrame::kSkipWhitePause;
}

}  // namespace

bool CPrint::Print(int* start, int* counter) {
    CGlobalParam& p = *m_pParam;
    StartRefusal();
    if (!AcceptStart()) return false;
    g_bPrintAborted = 0;
    g_bPassLoopFinished = 0;

    double arcRemainder = 0.0;
    m_pArcShift.clear();
    m_pArcMove.clear();
    m_pArcCount.clear();
    if (p.ArcIfInArcPrintMode == 1) {
        m_pArcShift.assign(kArcTableSize, 0.0);
        m_pArcMove.assign(kArcTableSize, 0.0);
        m_pArcCount.assign(kArcTableSize, 0);
        int firstStep = 0;
        p.CalcArcTables(std::span<double, kArcTableSize>(m_pArcShift.data(), kArcTableSize),
                        std::span<double, kArcTableSize>(m_pArcMove.data(), kArcTableSize),
                        std::span<int, kArcTableSize>(m_pArcCount.data(), kArcTableSize),
                        m_nInterlace * m_nPasses, firstStep, arcRemainder);
        m_nArcOffset = 100 - firstStep;
    }

    if (m_bMaskFlag != 0) GenerateMasks(m_nBitsPerDot == 2 ? 2 : 1);

    InitTransfers(arcRemainder);
    if (!AcceptLayout()) return false;
    // The start had them; a geometry changed since sizes them again.
    if (!AllocateBands()) {
        EndUnstarted();
        return false;
    }
    InitPrint();
    RefreshFeatherSets();

    m_nFillIndex = 0;
    m_nSendIndex = 0;
    // The task as it is now: a loop print's next copy takes its edits.
    m_nJobDirection = m_pTask->m_nDirectionIndex;
    g_printState = kPrintRunning;
    m_boardStart = BoardStart::Pending;
    m_bStopSent = false;
    m_bAllPassesCommanded = false;
    // Cleared before pass control exists, so that it never misses the pass
    // loop's start of the board.
    g_bFirstMoveDone = 0;
    g_evtSenderDone.Reset();
    m_nPassesReported = 0;
    m_nPassesCommanded = 0;
    m_bLastPassUnknown = false;
    m_bRunStarted = true;
    StartSender();
    g_evtPassSent.Set();

    bool ok = false;
    try {
        ok = RunPassLoop(start, counter);
    } catch (...) {
        // A pass loop that throws leaves the job aborted; the threads see it
        // and end before the job may go.
        g_bPrintAborted = 1;
        g_bPassLoopFinished = 1;
        JoinThreads();
        throw;
    }
    g_bPassLoopFinished = 1;
    if (!ok) {
        WaitSenderDone(false);
        EndJobOnBoard();
        CountPassInFlight();
    } else if (m_nOfflineDebugMode == 1) {
        WaitSenderDone(false);
    } else {
        WaitSenderDone(true);
        WaitLastPassDone();
        EndJobOnBoard();
        CountPassInFlight();
    }
    ResetHandOverEvents();
    JoinThreads();
    // A pass loop that handed over its last band has not yet printed the
    // job: an abort after it (a lost report, the machine gone) or a cancel
    // leaves passes unprinted, and the job did not run to its end. Once the
    // board has reported every pass printed, though, the job is printed
    // whole, whatever stop or abort came after that report.
    const bool boardPrintedAll =
        m_bAllPassesCommanded && m_nPassesCommanded > 0 && m_nPassesReported >= m_nPassesCommanded;
    const bool whole =
        ok && m_bAllPassesCommanded &&
        (boardPrintedAll || (g_bPrintAborted == 0 && g_printState != kPrintStopped));
    RunEnded(whole);
    return whole;
}

void CPrint::NoteHistory(double area, int totalPasses) {
    m_bHistoryDue = true;
    m_dHistoryArea = area;
    m_nHistoryTotal = totalPasses;
}

void CPrint::WriteRunRecord(bool whole, bool ready,
                            const std::function<void(double, int, int)>& write) {
    if (m_bHistoryDue) {
        m_bHistoryDue = false;
        const int reported = std::clamp(m_nPassesReported.load(), 0, m_nHistoryTotal);
        write(m_dHistoryArea, whole ? m_nHistoryTotal : reported, m_nHistoryTotal);
    }
    // A job the board did not print whole stays suspended (it can be
    // resumed); a stop in the pass loop may have shown it already.
    if (m_pTaskView == nullptr || !m_bRunStarted) return;
    if (ready)
        m_pTaskView->SetStatusCell(m_pTask, kTextReadyCell);
    else if (!m_bSuspendShown)
        m_pTaskView->SetStatusCell(m_pTask, kTextSuspendedCell);
}

void CPrint::StartSender() {
    m_senderThread = std::thread([this] {
        platform::SetCurrentThreadPriority(platform::ThreadPriority::BelowNormal);
        SendDataThread(this);
    });
}

void CPrint::StartPassControl(bool offline) {
    m_passControlThread = std::thread([this, offline] {
        platform::SetCurrentThreadPriority(platform::ThreadPriority::Normal);
        if (offline)
            PassControlThreadOffline(this);
        else
            PassControlThread(this);
    });
}

// The sender starts pass control, so the sender is joined first: after that
// the pass-control thread object is no longer written.
void CPrint::JoinThreads() {
    if (m_senderThread.joinable()) m_senderThread.join();
    if (m_passControlThread.joinable()) m_passControlThread.join();
}

void CPrint::ResetHandOverEvents() {
    g_evtPassSent.Reset();
    g_evtPassDataReady.Reset();
}

void CPrint::EndJobOnBoard() { Device()->SendCommand(CMD_END_PRINT); }

int CPrint::PassTimeoutMs() const {
    const int timeout =
        m_nJobDirection == 1 ? m_pParam->DataTimeoutUnbidi : m_pParam->DataTimeoutBidi;
    return timeout > 0 ? timeout : kDefaultPassTimeoutMs;
}

// The sender ends once the pass loop has finished; while it finishes the
// print thread keeps handling the machine states. When the machine drops
// offline the job is aborted, which every wait of the sender and of pass
// control watches, so the wait always comes to its end.
void CPrint::WaitSenderDone(bool handleStates) {
    bool handling = handleStates;
    WaitInSlices(g_evtSenderDone, kSenderDoneSliceMs, [&] {
        if (handling) {
            bool stop = false;
            if (!HandlePrinterState(m_pFrame->MachineState(), &stop)) {
                handling = false;
                if (stop) g_bPrintAborted = 1;
            }
        } else if (m_nOfflineDebugMode == 0 && IsMachineOffline(*m_pFrame)) {
            g_bPrintAborted = 1;
        }
        return true;
    });
}

// The board reports the last pass done (4031). The wait gives up after the
// pass time-out, counting no time while the print is held, and at once when
// the machine drops offline. A cancel meanwhile is taken (the board gets its
// stop) and the wait goes on for the pass the board is printing, as long as
// the board answers: from the cancel on, a silent board is gone for it, as
// for every wait through a cancel, and the pass's end is not known.
void CPrint::WaitLastPassDone() {
    if (g_bPrintAborted != 0 || g_printState == kPrintStopped) return;
    bool handling = true;
    bool cancelTaken = false;
    BoardWait wait(*m_pFrame, board_wait_text::kLastPassDone, kLastPassUsualMs);
    wait.ThroughCancel()
        .Bound(PassTimeoutMs(), [this] { return !IsPrintHeld(m_pFrame->MachineState()); })
        .GoneWhen([this, &cancelTaken] {
            return cancelTaken ? IsBoardGoneOrSilent(*m_pFrame) : IsMachineOffline(*m_pFrame);
        })
        .While([&] {
            if (!handling) return true;
            bool stop = false;
            if (!HandlePrinterState(m_pFrame->MachineState(), &stop)) {
                if (stop) return false;
                handling = false;
                if (g_printState == kPrintStopped) {
                    cancelTaken = true;
                    AskBoardAnswers();
                }
            }
            return true;
        });
    const BoardWait::End end = wait.For(g_evtMsg4031);
    if (end != BoardWait::End::Answered) {
        if (end == BoardWait::End::Gone && cancelTaken) m_bLastPassUnknown = true;
        g_bPrintAborted = 1;
        return;
    }
    // The last pass commanded is printed: so is every pass before it.
    if (m_nPassesCommanded > m_nPassesReported) m_nPassesReported = m_nPassesCommanded.load();
}

// A stop (a cancel) comes between two reports: the pass the board was
// printing then is still printed and reported, before the board
// acknowledges the job's end. Its report counts. The wait ends with the
// acknowledgement, as the print's end steps do when the board is offline or
// silent (a cancel on a silent board ends at once), or after the pass
// time-out for a board that answers and sends neither. Without the report
// the pass is not counted; a board gone leaves its end unknown.
void CPrint::CountPassInFlight() {
    if (g_bPrintAborted != 0 || m_nOfflineDebugMode == 1) return;
    // Pass control waits for each pass's report before it commands the
    // next: at most this one pass is still out.
    if (m_nPassesCommanded <= m_nPassesReported) return;
    AskBoardAnswers();
    BoardWait wait(*m_pFrame, board_wait_text::kLastPassDone, kLastPassUsualMs);
    wait.ThroughCancel().Bound(PassTimeoutMs()).GoneWhenSilent();
    // A lost acknowledgement of the job's end is asked for by ending the job
    // again: the board takes an end as often as it comes, and acknowledges
    // it once the pass it was printing is done. The pass's own report is
    // not asked for: the board has no word for a pass but its report.
    wait.Reask([this] {
        Device()->SendCommand(CMD_END_PRINT);
        return false;
    });
    int which = platform::kWaitTimeout;
    const BoardWait::End end = wait.ForAny({&g_evtMsg4031, &g_evtJobEndAck}, &which);
    if (end == BoardWait::End::Answered && which == 0)
        m_nPassesReported = m_nPassesCommanded.load();
    else if (end == BoardWait::End::Gone)
        m_bLastPassUnknown = true;
}

// A board gone silent is known at once, not after the pass: it is asked
// where the carriage stands, which a board that answers answers at once,
// whatever it prints; left unanswered past its usual time, the board does
// not answer (BoardAnswering), and a wait through a cancel ends with it gone.
void CPrint::AskBoardAnswers() {
    m_pFrame->NoteAnswerOwed();
    Device()->SendCommand(CMD_GET_X_POSITION);
}

bool CPrint::HandOverBand(const PrintPassRecord& pass, int passUnits) {
    CVornDeviceInterface* device = Device();
    bool stopped = false;
    const auto handleState = [&] {
        // Without a board the machine is offline by design.
        if (m_nOfflineDebugMode == 1 && IsMachineOffline(*m_pFrame)) return true;
        bool stop = false;
        if (HandlePrinterState(m_pFrame->MachineState(), &stop)) return true;
        if (stop) g_bPrintAborted = 1;
        stopped = true;
        return false;
    };
    // A pause or a cancel takes effect between two passes even when the
    // sender is never the one waited for.
    bool sent = false;
    if (handleState()) {
        sent = WaitInSlices(g_evtPassSent, kHandOverSliceMs, [&] {
            platform::PumpUi();
            return g_bPrintAborted == 0 && handleState();
        });
    }
    if (!sent || stopped || g_bPrintAborted != 0 || g_printState == kPrintStopped) {
        device->StopSendingPrintData();
        return false;
    }
    m_nSendIndex = m_nFillIndex.load();
    m_nFillIndex = m_nFillIndex ^ 1;
    m_curPass = pass;
    // The board's feed of the pass is worked out here, on the pass loop's
    // thread, by the band objects that also carry the pulse fraction from
    // pass to pass: pass control only reads it from the record it is handed.
    if (FeedsPassOnBoard(pass)) m_curPass.passFeed = GetPassFeed(pass.stepRows);
    device->m_curPass = m_curPass;
    m_nPassUnits = passUnits;
    g_evtPassDataReady.Set();
    return true;
}

bool CPrint::FeedsPassOnBoard(const PrintPassRecord& pass) const {
    // A pass with nothing to print is never commanded; a test print and an
    // ink test print give their own feed.
    if (pass.travel == 0 || m_bTestJob != 0) return false;
    return m_nOfflineDebugMode == 1 || m_pParam->InkTestIfUse == 0;
}

int CPrint::PassUnits(int columns) const {
    const int64_t units = static_cast<int64_t>(columns) * ColumnUnits();
    return static_cast<int>(std::clamp<int64_t>(units, 0, INT_MAX));
}

int64_t CPrint::ColumnUnits() const {
    const CGlobalParam& p = *m_pParam;
    const int64_t slots = static_cast<int64_t>(p.HeadHoleNo) + p.PreBlankHoleNo + p.PostBlankHoleNo;
    return TransferFormOf(p) == TransferForm::Spectro ? slots * CSpectroTransfer::SlotsPerNozzle(p) : slots;
}

void CPrint::WaitLastBandTaken() {
    // A cancel or a pause meanwhile is acted on here as between two passes.
    bool handling = true;
    WaitInSlices(g_evtPassSent, kHandOverSliceMs, [&] {
        platform::PumpUi();
        if (m_nOfflineDebugMode == 0 && IsMachineOffline(*m_pFrame)) {
            g_bPrintAborted = 1;
            return false;
        }
        if (handling && m_nOfflineDebugMode == 0) {
            bool stop = false;
            if (!HandlePrinterState(m_pFrame->MachineState(), &stop)) {
                handling = false;
                if (stop) g_bPrintAborted = 1;
            }
        }
        return g_bPrintAborted == 0 && g_printState != kPrintStopped;
    });
    // The event was taken here; the sender has nothing more to hand over, and
    // pass control may release the loop no further.
}
