// The roads to the waits of a running print on the board's word about its
// own state: Pause, Continue and Cancel from the main window's Print menu,
// the print's last pass, the pass the board still prints after a cancel,
// and the start of a print-queue job, which first ends the job before it on
// the board. Each print but the queue's is a job of the model's own colours
// opened with File > Open and printed with Print; the stand-in holds a pass
// where the road needs the print to stand still.

#include <dlfcn.h>

#include <QObject>
#include <QTimer>

#include <functional>
#include <memory>
#include <string>

#include "BoardWaitCase.h"
#include "engine/BoardWaitTexts.h"
#include "plugin/DriverMessageCode.h"
#include "platform/StringTable.h"
#include "shell/CRipSetDlg.h"
#include "shell/DriverJobIntake.h"
#include "shell/DriverJobService.h"
#include "shell/PrintStartSweepSupport.h"

namespace {

using namespace board_wait_sweep;
using stelmar_test::ProcessEventsUntil;

// A job of several passes.
constexpr int kJobRows = 600;
// The model flashes after a print (AutoFlash 1): a print that ends as it
// should leaves the carriage at the flash position.
constexpr uint8_t kAfterAPrint = MS_AT_FLASH_POS;

// Once `when` holds (looked at as the window's events run), `then` is done,
// once: what the operator or the board does as the print goes on after the
// wait ended. The window owns the watch.
void OnceThen(WaitCase& c, std::function<bool()> when, std::function<void()> then) {
    auto* watch = new QTimer(c.frame.get());
    QObject::connect(watch, &QTimer::timeout, watch, [&c, watch, when = std::move(when), then = std::move(then)] {
        // Not while the window closes.
        if (!c.frame || !when()) return;
        watch->stop();
        then();
    });
    watch->start(20);
}

// As long as the window is open, whenever `when` holds, `then` is done.
void Whenever(WaitCase& c, std::function<bool()> when, std::function<void()> then) {
    auto* watch = new QTimer(c.frame.get());
    QObject::connect(watch, &QTimer::timeout, watch, [&c, when = std::move(when), then = std::move(then)] {
        if (c.frame && when()) then();
    });
    watch->start(20);
}

// Prints a job from the window with the board holding the pass after the
// first: the print stands between two passes, the second at the board.
void PrintHeldAtTheSecondPass(WaitCase& c) {
    c.model->HoldPassesAfter(1);
    ASSERT_EQ(c.StartPrint(c.WriteModelJob("a.prt", kJobRows)), "");
    ASSERT_TRUE(ProcessEventsUntil([&] { return c.model->PassCount() == 1 && c.model->PassesWaiting() >= 1; },
                                   kPrintBoundMs))
        << "the print did not come to its second pass: " << c.AllBoxes();
}

// Cancel from the Print menu, answered yes.
void Cancel(WaitCase& c) {
    c.boxes.Answer(platform::IDYES);  // "Cancel the current print job?"
    ASSERT_TRUE(c.frame->TriggerCommand(ID_PRINT_CANCEL));
}

// Pause while printing; the board pauses and its word that it did is lost.
// Once it answers again and the machine shows the pause, the operator
// continues, and the print goes on to its end.
void TakeThePause(WaitCase& c) {
    PrintHeldAtTheSecondPass(c);
    if (::testing::Test::HasFatalFailure()) return;
    c.trap->Arm(CommandFrame(CMD_PAUSE_PRINT));
    ASSERT_TRUE(c.frame->TriggerCommand(ID_PRINT_PAUSE));
    ASSERT_TRUE(c.TrapSprung());
    // Paused, the board prints nothing: the pass it held waits for the continue.
    c.model->ReleasePasses();
    OnceThen(c, [&c] { return c.frame->MachineState() == MS_PAUSED; },
             [&c] { c.frame->TriggerCommand(ID_PRINT_CONTINUE); });
}

// Pause (the board confirms it), then Continue; the board prints again and
// its word that it does is lost. The pass it held prints once the machine
// shows the print going on.
void TakeTheContinue(WaitCase& c) {
    PrintHeldAtTheSecondPass(c);
    if (::testing::Test::HasFatalFailure()) return;
    ASSERT_TRUE(c.frame->TriggerCommand(ID_PRINT_PAUSE));
    ASSERT_TRUE(ProcessEventsUntil([&] { return c.frame->MachineState() == MS_PAUSED; }, kEndBoundMs))
        << "the pause was not confirmed: the machine reads " << c.StateWord();
    c.trap->Arm(CommandFrame(CMD_CONTINUE_PRINT));
    ASSERT_TRUE(c.frame->TriggerCommand(ID_PRINT_CONTINUE));
    ASSERT_TRUE(c.TrapSprung());
    OnceThen(c, [&c] { return c.frame->MachineState() == MS_PRINTING; }, [&c] { c.model->ReleasePasses(); });
}

// Cancel while printing; the board takes the end of the job and its word
// that it did is lost.
void TakeTheCancel(WaitCase& c) {
    PrintHeldAtTheSecondPass(c);
    if (::testing::Test::HasFatalFailure()) return;
    c.trap->Arm(CommandFrame(CMD_END_PRINT));
    Cancel(c);
    ASSERT_TRUE(c.TrapSprung());
}

// Cancel while the board prints a pass; the board takes the stop and falls
// silent, prints the pass to its end (its report lost) and ends the job
// (that report lost too).
void TakeThePassInFlight(WaitCase& c) {
    c.model->HoldPassEndAfter(1);
    ASSERT_EQ(c.StartPrint(c.WriteModelJob("a.prt", kJobRows)), "");
    ASSERT_TRUE(ProcessEventsUntil([&] { return c.model->PassEndHeld(); }, kPrintBoundMs))
        << "the board did not come to print the second pass: " << c.AllBoxes();
    c.trap->Arm(CommandFrame(CMD_STOP_PRINT));
    Cancel(c);
    ASSERT_TRUE(c.TrapSprung());
    c.model->ReleasePassEnd();
    ASSERT_TRUE(ProcessEventsUntil([&] { return c.model->PassCount() == 2; }, kEndBoundMs));
}

bool Shows(WaitCase& c, int textId) {
    return c.StatusBar().find(platform::LoadStringRes(textId)) != std::string::npos;
}

// A print whose last pass the board prints with its report lost. The board
// holds each pass as it prints until the status bar says what the program
// waits for: the pass's report, on which the next pass waits, or the last
// pass's; at the last, the board falls silent and ends the pass.
void TakeTheLastPass(WaitCase& c) {
    c.model->HoldPassEndAfter(1);
    ASSERT_EQ(c.StartPrint(c.WriteModelJob("a.prt", kJobRows)), "");
    for (;;) {
        ASSERT_TRUE(ProcessEventsUntil([&] { return c.model->PassEndHeld(); }, kPrintBoundMs))
            << "the board did not come to print the next pass after " << c.model->PassCount() << ": "
            << c.AllBoxes();
        ASSERT_TRUE(ProcessEventsUntil(
            [&] { return Shows(c, board_wait_text::kPassDone) || Shows(c, board_wait_text::kLastPassDone); },
            kSilenceBoundMs))
            << "the status bar reads \"" << c.StatusBar() << "\" while the board prints a pass";
        if (Shows(c, board_wait_text::kLastPassDone)) break;
        // The next pass is held as this one was; this one ends.
        const std::size_t printed = c.model->PassCount();
        c.model->HoldPassEndAfter(printed + 1);
        c.model->ReleasePassEnd();
        ASSERT_TRUE(ProcessEventsUntil(
            [&] { return c.model->PassCount() > printed && !Shows(c, board_wait_text::kPassDone); }, kEndBoundMs));
    }
    const std::size_t printed = c.model->PassCount();
    c.sim->SetSilent(true);
    c.model->ReleasePassEnd();
    ASSERT_TRUE(ProcessEventsUntil([&] { return c.model->PassCount() == printed + 1; }, kEndBoundMs));
}

// The print queue's side of the queue job's road: the plug-in streaming
// the job. It outlives the window it sends to (a plug-in whose window is
// gone ends its job), and goes with the next road's.
std::unique_ptr<print_road_test::QueueClient>& Queue() {
    static std::unique_ptr<print_road_test::QueueClient> queue;
    return queue;
}

// A job sent to the print queue, its settings confirmed in the window that
// shows: its print first ends the job before it on the board, which takes
// the end and falls silent.
void TakeTheQueueJobStart(WaitCase& c) {
    Queue() = std::make_unique<print_road_test::QueueClient>();
    print_road_test::QueueClient& queue = *Queue();
    ASSERT_TRUE(queue.Loaded()) << ::dlerror();
    DriverJobService* service = c.frame->findChild<DriverJobService*>();
    ASSERT_NE(service, nullptr);
    c.frame->setWindowTitle(" Stelmar for " + QString::fromStdString(c.param->CurrentPrinterName()));
    c.frame->SetMessageHandler(kDriverMessageName, [service](const platform::WindowMessage& m) {
        return service->Intake().OnDriverMessage(m.wParam, m.lParam);
    });
    Whenever(
        c,
        [&c] {
            auto* window = c.frame->findChild<CRipSetDlg*>();
            return window != nullptr && window->isVisible();
        },
        [&c] { c.frame->findChild<CRipSetDlg*>()->OnOK(); });
    int dpi = 0;
    for (int d : {720, 600, 400, 1200, 360, 300, 540})
        if (c.param->FindPrintModeByResolution(d, d) >= 0) {
            dpi = d;
            break;
        }
    ASSERT_GT(dpi, 0);
    c.trap->Arm(CommandFrame(CMD_END_PRINT));
    // The plug-in finds the program by its window, as the operator sees it.
    c.frame->show();
    queue.Send(print_road_test::QueueStream(c.param->ColorNo - c.param->WhiteColorNo, kJobRows, 60, dpi));
    ASSERT_TRUE(c.TrapSprung(nullptr, kPrintBoundMs)) << (queue.Done() ? "the queue's job ended: " + queue.Reason() : "");
}

// The queue hears how the job ended: printed whole once the board answered
// again, not printed otherwise.
void TheQueueHears(WaitCase&, Ending ending) {
    print_road_test::QueueClient& queue = *Queue();
    ASSERT_TRUE(ProcessEventsUntil([&] { return queue.Done(); }, kPrintBoundMs)) << "the queue's job did not end";
    if (ending == kAnswers)
        EXPECT_EQ(queue.Ended(), 1) << queue.Reason();
    else
        EXPECT_NE(queue.Ended(), 1) << "a job not printed whole";
}

// A cancelled print's record says it did not print whole, and the board got
// the stop and the end of the job.
void CancelledAndToldTheBoard(WaitCase& c, Ending ending) {
    EXPECT_TRUE(c.PrintEnded());
    EXPECT_FALSE(c.frame->Road()->Threads().LastOutcome().printedWhole) << "a cancelled print";
    EXPECT_TRUE(c.BoardToldTheJobEnds(0));
    if (ending != kAnswers) return;
    const std::vector<std::string> history = print_road_test::HistoryLines();
    ASSERT_FALSE(history.empty());
    EXPECT_FALSE(print_road_test::PrintedWhole(history.back())) << history.back();
}

const RoadRegistration kPause("shell/MachineGate.cpp:OP_PAUSE", Road{.take = TakeThePause, .settles = kAfterAPrint});
// The pause's acknowledgement is a state the print waits for.
const RoadRegistration kStates("engine/CPrintMachineState.cpp:CPrint::WaitForStates",
                               Road{.take = TakeThePause, .settles = kAfterAPrint});
const RoadRegistration kContinue("shell/MachineGate.cpp:OP_CONTINUE", Road{.take = TakeTheContinue, .settles = kAfterAPrint});
// The board falls silent at the job's end after the operator's cancel: as
// every wait through a cancel, the print's end takes it for gone once it
// leaves the program's own question unanswered past its usual time, without
// the end steps of a print; it comes back ready once it answers again.
const RoadRegistration kCancelRoad("shell/MachineGate.cpp:OP_CANCEL",
                                   Road{.take = TakeTheCancel,
                                        .print = false,
                                        .reasked = false,
                                        .settles = kAfterAPrint,
                                        .after = CancelledAndToldTheBoard});
// The pass in flight comes after the operator's cancel: a board silent
// there is gone for the wait once it leaves the program's own question
// unanswered past its usual time (a cancel on a silent board ends at once,
// as every wait through a cancel), and comes back ready once it answers
// again. The job end is then not asked for again, and the pass's end is not
// known: the job is not recorded as printed whole.
const RoadRegistration kInFlight("engine/CPrintRun.cpp:CPrint::CountPassInFlight",
                                 Road{.take = TakeThePassInFlight,
                                      .print = false,
                                      .reasked = false,
                                      .settles = kAfterAPrint,
                                      .after = CancelledAndToldTheBoard});
// A pass's report cannot be asked for again: the board has no word for the
// passes it printed but their reports, and a pass is not printed twice.
const RoadRegistration kLastPass("engine/CPrintRun.cpp:CPrint::WaitLastPassDone",
                                 Road{.take = TakeTheLastPass, .reasked = false, .settles = kAfterAPrint});

// The driver job's print is recorded for the queue, not as a print of the
// task list: the queue hears whether it printed whole.
const RoadRegistration kQueueJobStart("jobs/CRipPrintPasses.cpp:CRipPrint::EndEarlierJob",
                                      Road{.take = TakeTheQueueJobStart,
                                           .print = false,
                                           .settles = kAfterAPrint,
                                           .after = TheQueueHears});

}  // namespace
