#include "engine/PassControl.h"

#include <algorithm>
#include <cstdio>

#include "config/CGlobalParam.h"
#include "config/DbPrtShift.h"
#include "device/CVornDeviceInterface.h"
#include "device/DeviceCommandCode.h"
#include "device/DeviceGlobals.h"
#include "engine/CPrint.h"
#include "engine/JobWhiteChoice.h"
#include "engine/PassControlRules.h"
#include "engine/PrintFrame.h"
#include "engine/PrintState.h"
#include "engine/PrintTaskView.h"
#include "engine/BoardWait.h"
#include "engine/BoardWaitTexts.h"
#include "engine/SlicedWait.h"
#include "engine/TaskItem.h"
#include "platform/Clock.h"

namespace {

constexpr int kPollMs = 100;
// How long the board usually takes to report (program ms): past it a wait
// tells the operator what it waits for.
constexpr int kMaintenanceUsualMs = 60000;
constexpr int kPassUsualMs = 30000;
constexpr int kAckUsualMs = 10000;
constexpr int kFirstMoveSettleMs = 300;
constexpr int kOfflineFeedMs = 10;
constexpr int kBlankCommandGapMs = 200;
constexpr int kBlankPauseSettleMs = 1000;
constexpr int kBlankPauseAfterAckMs = 2000;
constexpr int kOfflineBlankMs = 1000;
constexpr int kOfflineEndMs = 2000;
// Rear-side drift steps per pass: dots (X) and feed pulses (Y).
constexpr int kDriftStepX = 6;
constexpr int kDriftStepY = 100;
constexpr int kOfflineDriftStepX = 5;
constexpr int kOfflineDriftStepY = 10;
// Media bars and the front beam: the press rollers' bar numbers.
constexpr int kPositionBar = 1;
constexpr int kFrontBar = 2;
constexpr double kPositionBarExtraMm = 200.0;


// The print is held by a pause: no time counts towards the pass time-out.
bool IsPrintHeld(uint8_t state) {
    return g_printState == kPrintWaiting || state == PrintFrame::kPauseRequested ||
           state == PrintFrame::kContinueRequested || state == PrintFrame::kPaused ||
           state == PrintFrame::kSkipWhitePause;
}

}  // namespace

int CPrint::PassControlThread(CPrint* job) {
    PassControl control(*job, false);
    return control.Run();
}

int CPrint::PassControlThreadOffline(CPrint* job) {
    PassControl control(*job, true);
    return control.Run();
}

PassControl::PassControl(CPrint& job, bool offline)
    : m_job(job),
      m_param(*job.m_pParam),
      m_frame(*job.m_pFrame),
      m_pDevice(job.Device()),
      m_task(*job.m_pTask),
      m_offline(offline),
      m_testJob(job.m_bTestJob != 0) {}

bool PassControl::MachineGone() const { return !m_offline && IsMachineOffline(m_frame); }

void PassControl::ComputeStartValues() {
    CGlobalParam& p = m_param;
    const double mmPerPulseY = p.GetMmPerPulseY();
    const auto pulses = [&](double mm) {
        return mmPerPulseY > 0.0 ? std::max(0, static_cast<int>(mm / mmPerPulseY)) : 0;
    };
    m_beamDistanceMm = std::max(0, p.DisBetweenBeamAndMedia - p.DisBeforePrint);
    const double before = p.ZRNMediaDir == 0 ? p.ZRNBeforePrintLength : p.ZRNBeforePrintLengthRev;
    m_frontBarPulses = pulses(static_cast<int>(p.ZRNFrontBeamDis + p.ZRNPosBarWidth) - before);
    const double image = ImageLengthMm(m_task, p);
    const int media = p.ZRNMediaLength < image
                          ? static_cast<int>(p.ZRNPosBarWidth + image)
                          : static_cast<int>(p.ZRNMediaLength + p.ZRNPosBarWidth);
    const double skipped = p.ZRNMoveBeforePrintIfUse == 1 ? p.ZRNBeforePrintLength : 0.0;
    m_positionBarPulses = pulses(media - skipped + kPositionBarExtraMm);

    m_totalPasses = m_job.GetTotalPassNum();
    if (p.PassCoverNum != 0) m_totalPasses *= p.PassCoverNum;
    m_passTimeoutMs = m_job.PassTimeoutMs();
    m_flashInterval = p.FlashAlternation;
    m_cleanInterval = p.CleanInterval;
    m_scrapeInterval = p.ScrapePass;
    m_lag = m_offline ? 0 : PassLag(m_testJob, m_job.m_nBandBytes, m_job.m_bRearSide != 0);
    m_area = JobAreaSqm(m_task, p);
    m_totalRows = JobTotalRows(m_task, p);
    m_rowsPerCopy = m_task.m_nVertCopies > 0 ? m_totalRows / m_task.m_nVertCopies : m_totalRows;
}

int PassControl::Run() {
    ComputeStartValues();
    m_param.ResetDbPrtShift();
    if (m_job.m_pTaskView != nullptr) m_job.m_pTaskView->RefreshDuplexAdjust();

    for (int i = 0;; ++i) {
        Step step = WaitForRecord(i);
        if (step == Step::End) return Finish();
        if (step != Step::Go) return Exit(step);
        m_job.m_passQueue.Get(static_cast<std::size_t>(i), m_pass);
        m_prevStepSum = m_curStepSum;
        m_curStepSum = m_pass.stepSum;

        if ((step = WaitWhileHeld()) != Step::Go) return Exit(step);
        if (!m_offline) {
            if ((step = Maintenance(i)) != Step::Go) return Exit(step);
            PreMove();
        }
        if (i == 0 && (step = FirstPass()) != Step::Go) return Exit(step);
        if ((step = BlankPasses()) != Step::Go) return Exit(step);
        MediaBars();
        if (m_pass.travel != 0 && (step = SendPass()) != Step::Go) return Exit(step);
        Progress(i);
    }
}

PassControl::Step PassControl::WaitForRecord(int pass) {
    PrintPassQueue& queue = m_job.m_passQueue;
    const std::size_t needed = static_cast<std::size_t>(pass + m_lag);
    const auto recorded = [&] { return g_bSenderFinished != 0 || queue.Size() > needed; };
    if (!recorded()) {
        // A board that takes none of the band on offer holds the record back
        // for good once it has printed every pass commanded (silent, its
        // buffer full): that wait has the pass time-out as the wait for a
        // report has, counting only while the band is on offer and the print
        // not held. Without a board nothing is waited for from one.
        BoardWait wait(m_frame, m_offline ? 0 : board_wait_text::kBandTaken, kPassUsualMs);
        wait.GoneWhen([this] { return MachineGone(); });
        if (!m_offline && m_passTimeoutMs > 0)
            wait.Bound(m_passTimeoutMs,
                       [this] { return m_job.m_bBandOnOffer && !IsPrintHeld(m_frame.MachineState()); });
        switch (wait.Until(recorded)) {
            case BoardWait::End::Answered:
                break;
            case BoardWait::End::Cancelled:
                return Step::StopAfterWait;
            default:
                return Step::Abort;
        }
    }
    // After the sender's end the last pass is handled like every other, so
    // that its data does not stay on the board without its commands.
    return queue.Size() <= static_cast<std::size_t>(pass) ? Step::End : Step::Go;
}

PassControl::Step PassControl::WaitWhileHeld() {
    while (g_printState == kPrintWaiting) {
        if (g_bPrintAborted != 0 || MachineGone()) return Step::Abort;
        platform::Clock::Sleep(kPollMs);
    }
    return g_printState == kPrintStopped ? Step::Stop : Step::Go;
}

PassControl::Step PassControl::WaitReport(platform::Event& report, int whatTextId, int usualMs,
                                          Step onStop, int timeoutMs, bool countHeld,
                                          int resendCode) {
    BoardWait wait(m_frame, whatTextId, usualMs);
    wait.GoneWhen([this] { return MachineGone(); });
    if (resendCode != 0) wait.Reask(ResendForAck(*m_pDevice, resendCode));
    if (timeoutMs > 0) {
        if (countHeld)
            wait.Bound(timeoutMs);
        else
            wait.Bound(timeoutMs, [this] { return !IsPrintHeld(m_frame.MachineState()); });
    }
    switch (wait.For(report)) {
        case BoardWait::End::Answered:
            return Step::Go;
        case BoardWait::End::Cancelled:
            return onStop;
        default:
            return Step::Abort;
    }
}

PassControl::Step PassControl::Maintenance(int pass) {
    CGlobalParam& p = m_param;
    // A maintenance command the board did not get (or whose frame this board
    // has none of) will never be reported done: there is nothing to wait for.
    // One it got may still never be reported: the wait has its bound, and the
    // print thread holding the print meanwhile does not stop the clock.
    const auto sendAndWait = [&](int code, platform::Event& done) {
        done.Reset();
        if (m_pDevice->SendCommand(code) <= 0) return Step::Go;
        return WaitReport(done, board_wait_text::kMaintenance, kMaintenanceUsualMs, Step::Stop,
                          m_job.m_nMaintenanceBoundMs, true);
    };
    Step step = Step::Go;

    if (p.AutoFlash == 1 && m_frame.ScrapeMode() != 2 &&
        IsFlashPass(pass, p.StayPosition, m_flashInterval)) {
        if (IsV3Board(p.OutputInterface)) {
            // Anything but a stop that ends the flash (offline, abort, no
            // acknowledgement within the bound) aborts the job.
            if (!m_job.FlashDuringPrint())
                return g_printState == kPrintStopped && g_bPrintAborted == 0 ? Step::Stop
                                                                             : Step::Abort;
        } else if ((step = sendAndWait(CMD_FLASH_IN_PRINT, g_evtPrintingAck)) !=
                   Step::Go) {
            return step;
        }
    }
    if (p.PrintVer % 2 == 0 && IsIntervalPass(pass, m_cleanInterval) &&
        (step = sendAndWait(CMD_CLEAN_START, g_evtFlushDone)) != Step::Go)
        return step;
    // A wipe this board cannot be told to do is skipped whole: entering the
    // wiping state would hold the print for a report that never comes.
    if (p.ScrapeInPrint == 1 && BoardTakesWipe(p.OutputInterface) &&
        IsIntervalPass(pass, m_scrapeInterval)) {
        m_job.m_bWipeInPassControl = true;
        if (m_frame.TryEnterOperation(PrintFrame::kOpWipe))
            step = sendAndWait(CMD_WIPE, g_evtWipeDone);
        m_job.m_bWipeInPassControl = false;
        if (step != Step::Go) return step;
    }
    if (p.TolvCleanIfInstall != 0 && p.TolvCleaningDuringPrinting == 1 &&
        IsIntervalPass(pass, p.TolvCleaningDuringPrintingFreq)) {
        int error = 0;
        if (!m_frame.Purge(PrintFrame::kOpPurgeInPrint, true, &g_bPrintAborted, &error))
            return Step::Abort;
    }
    return Step::Go;
}

void PassControl::PreMove() {
    if (m_pass.preMove <= 0) return;
    const int code = JobWhiteChoice::RowMode(m_job) == 1 ? CMD_MOVE_Y_BY : CMD_MOVE_Y_STEP;
    m_pDevice->SendCommand(code, m_pass.preMove);
}

PassControl::Step PassControl::FirstPass() {
    CGlobalParam& p = m_param;
    const bool resumed = m_task.m_bResume != 0;
    if (m_offline) {
        if (!resumed && p.StepBfPrint == 1) {
            int feed = m_pass.feed;
            m_frame.GetFeedCompensation(&feed);
            platform::Clock::Sleep(kOfflineFeedMs);
        }
        platform::Clock::Sleep(p.DelayXBeforePrint);
        return Step::Go;
    }
    // The move report that counts is the one of the move to the start
    // position, which the pass loop sends once it has set g_bFirstMoveDone.
    // The print thread waits for the same report and tells the operator
    // what it waits for, and it asks the board again for a lost report: its
    // answer sets the event for this wait.
    Step result = Step::Go;
    for (;;) {
        BoardWait wait(m_frame, 0, 0);
        wait.GoneWhen([this] { return MachineGone(); });
        // The pass loop stopped before it started the board: no move comes.
        wait.While([] { return g_bPassLoopFinished == 0 || g_bFirstMoveDone != 0; });
        const BoardWait::End moved = wait.For(g_evtMoveDonePass);
        if (moved == BoardWait::End::Cancelled || moved == BoardWait::End::Ended)
            return Step::StopAfterWait;
        if (moved != BoardWait::End::Answered) return Step::Abort;
        if (g_bFirstMoveDone != 0) break;
    }
    platform::Clock::Sleep(kFirstMoveSettleMs);
    platform::Clock::Sleep(p.DelayXBeforePrint);
    if ((result = WaitBoardStart()) != Step::Go) return result;
    if (resumed && m_task.m_bPowerLost != 0) {
        int feed = m_pass.feed;
        m_frame.GetFeedCompensation(&feed);
    } else if (!resumed && p.StepBfPrint == 1) {
        int feed = m_pass.feed;
        m_frame.GetFeedCompensation(&feed);
        m_pDevice->MoveFeed(feed, 0);
    }
    return Step::Go;
}

PassControl::Step PassControl::WaitBoardStart() {
    for (;;) {
        // The loop's end is read before the start: a start made before the
        // loop ended is always seen.
        const bool loopDone = g_bPassLoopFinished != 0;
        const CPrint::BoardStart start = m_job.m_boardStart;
        if (start == CPrint::BoardStart::Started) return Step::Go;
        if (g_bPrintAborted != 0 || MachineGone()) return Step::Abort;
        if (start == CPrint::BoardStart::Refused || loopDone || g_printState == kPrintStopped)
            return Step::StopAfterWait;
        platform::Clock::Sleep(kPollMs);
    }
}

PassControl::Step PassControl::BlankPasses() {
    CGlobalParam& p = m_param;
    if (p.IgnoreBlank == 0) return Step::Go;
    if (m_pass.endOfBlankRun != 0) {
        int feed = m_pass.blankFeed;
        if (!m_offline) m_frame.GetFeedCompensation(&feed);
        if (p.BlankJumpPause != 0) {
            platform::Clock::Sleep(kBlankCommandGapMs);
            m_pDevice->SendCommand(CMD_CONTINUE_PRINT);
            if (m_offline) {
                m_frame.SetMachineState(PrintFrame::kPrinting);
                m_frame.SetPrinterState(PrintFrame::kTextPrinting);
                platform::Clock::Sleep(kOfflineBlankMs);
            } else {
                platform::Clock::Sleep(kBlankCommandGapMs);
                BoardWait wait(m_frame, board_wait_text::kPrintingAck, kAckUsualMs);
                wait.GoneWhen([this] { return MachineGone(); })
                    .Reask(ResendForAck(*m_pDevice, CMD_CONTINUE_PRINT));
                const BoardWait::End printing =
                    wait.Until([this] { return m_frame.MachineState() == PrintFrame::kPrinting; });
                if (printing == BoardWait::End::Cancelled) return Step::StopBlank;
                if (printing != BoardWait::End::Answered) return Step::Abort;
            }
        }
        m_pDevice->MoveFeed(feed, 0);
    } else if (m_pass.startOfBlankRun != 0 && p.BlankJumpPause != 0) {
        g_evtPauseAck.Reset();
        m_pDevice->SendCommand(CMD_PAUSE_PRINT);
        m_frame.SetMachineState(PrintFrame::kSkipWhitePause);
        m_frame.SetPrinterState(PrintFrame::kTextSkipWhite);
        platform::Clock::Sleep(kBlankPauseSettleMs);
        if (m_offline) return Step::Go;
        const Step acked = WaitReport(g_evtPauseAck, board_wait_text::kPauseAck, kAckUsualMs,
                                      Step::StopBlank, 0, false, CMD_PAUSE_PRINT);
        if (acked != Step::Go) return acked;
        platform::Clock::Sleep(kBlankPauseAfterAckMs);
    }
    return Step::Go;
}

void PassControl::MediaBars() {
    CGlobalParam& p = m_param;
    const bool blankFeed = p.IgnoreBlank != 0 && m_pass.endOfBlankRun != 0;
    const int feed = blankFeed ? m_pass.blankFeed : m_pass.feed;
    // A pass's own feed counts only when the pass prints; a blank run's feed
    // always does.
    const bool counts = blankFeed || m_pass.travel != 0;
    if (p.IfAutoControl != 0 && !m_beamDone) {
        m_beamSum += feed;
        if (p.GetMmPerPulseY() * m_beamSum > m_beamDistanceMm && counts) {
            m_pDevice->SendCommand(CMD_FRONT_BEAM_LOWER);
            m_beamDone = true;
        }
    }
    if (p.ZRNFrontBeamIfUse != 0 && !m_frontBarDone) {
        m_frontBarSum += feed;
        if (m_frontBarSum > m_frontBarPulses && counts) {
            m_pDevice->SendCommand(CMD_PRESS_ROLLER, kFrontBar, 0);
            m_frontBarDone = true;
        }
    }
    if (m_frame.IsLoopPrintRunning() && !m_testJob && !m_positionBarDone) {
        m_positionBarSum += feed;
        if (m_positionBarSum > m_positionBarPulses && counts) {
            m_pDevice->SendCommand(CMD_PRESS_ROLLER, kPositionBar, 0);
            m_positionBarDone = true;
        }
    }
}

// The board reports the pass before done (4031). No time counts while the
// print is held by a pause.
PassControl::Step PassControl::WaitPassDone() {
    if (m_offline) return Step::Go;
    const Step done = WaitReport(g_evtMsg4031, board_wait_text::kPassDone, kPassUsualMs,
                                 Step::StopAfterWait, m_passTimeoutMs);
    if (done != Step::Go) return done;
    if (m_commandsSent) ReportPrinted(m_lastSent.passIndex + 1);
    const Step held = WaitWhileHeld();
    return held == Step::Stop ? Step::StopAfterWait : held;
}

PassControl::Step PassControl::SendPass() {
    CGlobalParam& p = m_param;
    Step step = WaitPassDone();
    if (step != Step::Go) return step;

    if (!m_offline && m_job.m_nJobDirection == 1 && m_commandsSent) {
        if (m_pDevice->MoveFeedFromRecord(&m_lastSent) == -1) return Step::Abort;
        if (m_frame.IsWaitFeedAck()) {
            if ((step = WaitReport(g_evtMsg4009, board_wait_text::kFeedDone, kPassUsualMs,
                                   Step::StopAfterWait)) !=
                Step::Go)
                return step;
            if ((step = WaitWhileHeld()) != Step::Go)
                return step == Step::Stop ? Step::StopAfterWait : step;
        }
    }

    if (m_job.m_bRearSide != 0) RearSideDrift();

    if (!m_offline) m_frame.GetFeedCompensation(&m_pass.passFeed);
    // The reports of this pass are not to be lost to a reset after the send.
    g_evtMsg4031.Reset();
    g_evtMsg4009.Reset();
    if (m_pDevice->SendPassCommands(&m_pass) == -1 && !m_offline) return Step::Abort;
    m_commandsSent = true;
    m_lastSent = m_pass;
    m_job.m_nPassesCommanded = m_pass.passIndex + 1;
    // Without a board nothing reports: a pass commanded counts as printed.
    if (m_offline) ReportPrinted(m_pass.passIndex + 1);
    m_frame.SetCarriageUpReady(true);

    if (!m_offline && p.ArcIfInArcPrintMode == 1 && !m_testJob &&
        m_pDevice->SendLegacyPassStart(&m_pass) == -1)
        return Step::Abort;
    if (!m_testJob && m_job.m_pTaskView != nullptr)
        m_job.m_pTaskView->SetResumePoint(m_prevStepSum, m_pass.passIndex);
    g_evtPassCommandsSent.Set();
    return Step::Go;
}

void PassControl::RearSideDrift() {
    CGlobalParam& p = m_param;
    // The operator may apply a new shift while the job prints: this pass
    // takes X and Y from one state of it.
    const DbPrtShift shift = DbPrtShift::Of(p);
    const int stepX = m_offline ? kOfflineDriftStepX : kDriftStepX;
    const int stepY = m_offline ? kOfflineDriftStepY : kDriftStepY;
    const int targetX =
        static_cast<int>(shift.shiftLRReal / 1000.0 / 25.4 * m_task.m_nPrintXDpi + 0.5);
    const int newX = StepToward(m_xDrift, targetX, stepX);
    if (m_offline)
        m_pass.startColumn -= newX - m_xDrift;
    else
        m_pass.startColumn -= newX;
    m_xDrift = newX;

    const double mmPerPulseY = p.GetMmPerPulseY();
    if (mmPerPulseY <= 0.0) return;
    const int targetY = static_cast<int>(shift.shiftUpDownReal / 1000.0 / mmPerPulseY + 0.5);
    if (targetY == m_yDrift) return;
    const int newY = StepToward(m_yDrift, targetY, stepY);
    m_pass.passFeed += newY - m_yDrift;
    m_yDrift = newY;
}

void PassControl::Progress(int pass) {
    PrintTaskView* view = m_job.m_pTaskView;
    if (m_testJob) return;
    if (pass == 1) m_pass1TimeMs = platform::Clock::NowMs();
    if (pass == 2) {
        m_secondsPerPass = (platform::Clock::NowMs() - m_pass1TimeMs) / 1000.0;
        const double total = m_totalPasses * m_secondsPerPass;
        m_speed = total > 0.0 ? m_area / total * 3600.0 : 0.0;
    }
    if (pass >= 2) {
        const auto remaining = static_cast<int64_t>((m_totalPasses - pass) * m_secondsPerPass);
        const std::string text = ProgressText(remaining, pass, m_totalPasses, m_area, m_speed);
        if (view != nullptr) view->SetRemainingTimeCell(text);
        m_frame.SetLayerProgressText(text);
        if (m_task.m_bGroup == 0 && view != nullptr) {
            double progress = 0.0;
            if (m_task.m_bCut == 0 && m_rowsPerCopy > 0) {
                // Past the last row the copy is done.
                progress = m_curStepSum >= m_totalRows
                               ? 1.0
                               : static_cast<double>(m_curStepSum % m_rowsPerCopy) / m_rowsPerCopy;
            }
            view->SetPrintProgress(progress, m_job.m_bTestJob);
        }
    }
    if (view != nullptr) {
        char copies[48];
        const int copy = m_rowsPerCopy > 0 ? m_curStepSum / m_rowsPerCopy + 1 : 1;
        std::snprintf(copies, sizeof copies, "%d(%d)", m_task.m_nVertCopies, copy);
        view->SetCopiesCell(&m_task, copies);
    }
}

void PassControl::ReportPrinted(int passes) {
    int now = m_job.m_nPassesReported;
    while (passes > now && !m_job.m_nPassesReported.compare_exchange_weak(now, passes)) {
    }
}

int PassControl::Exit(Step how) {
    PrintTaskView* view = m_job.m_pTaskView;
    if (how != Step::StopBlank && view != nullptr) view->SetPrintProgress(0, m_job.m_bTestJob);
    if (how == Step::Abort) g_bPrintAborted = 1;
    // Releases a pass loop waiting for the sender: it sees the stop or abort.
    if (how != Step::StopBlank) g_evtPassSent.Set();
    m_job.m_passQueue.Clear();
    g_evtPassControlDone.Set();
    return how == Step::Abort ? -1 : 1;
}

int PassControl::Finish() {
    CGlobalParam& p = m_param;
    m_job.m_bAllPassesCommanded = true;
    if (!m_testJob && m_job.m_pTaskView != nullptr) m_job.m_pTaskView->SetPrintProgress(0, 0);
    if (m_frame.IsLoopPrintRunning() && !m_positionBarDone && p.ZRNIfUsePositionBar == 1) {
        m_pDevice->MoveFeed(m_positionBarPulses - m_positionBarSum, 0);
        m_pDevice->SendCommand(CMD_PRESS_ROLLER, kPositionBar, 0);
    }
    m_job.m_passQueue.Clear();
    g_evtPassControlDone.Set();
    if (m_offline) platform::Clock::Sleep(kOfflineEndMs);
    return 0;
}
