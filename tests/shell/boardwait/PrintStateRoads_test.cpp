// The roads to the waits of a running print on the board's word about its
// own state: Pause, Continue and Cancel from the main window's Print menu,
// the print's last pass, and the pass the board still prints after a
// cancel. Each print is a job of the model's own colours opened with
// File > Open and printed with Print; the stand-in holds a pass where the
// road needs the print to stand still.

#include <QObject>
#include <QTimer>

#include <functional>
#include <string>

#include "BoardWaitCase.h"
#include "engine/BoardWaitTexts.h"
#include "platform/StringTable.h"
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
const RoadRegistration kCancel("shell/MachineGate.cpp:OP_CANCEL",
                               Road{.take = TakeTheCancel, .print = false, .settles = kAfterAPrint, .after = CancelledAndToldTheBoard});
const RoadRegistration kInFlight("engine/CPrintRun.cpp:CPrint::CountPassInFlight",
                                 Road{.take = TakeThePassInFlight, .print = false, .settles = kAfterAPrint, .after = CancelledAndToldTheBoard});
// A pass's report cannot be asked for again: the board has no word for the
// passes it printed but their reports, and a pass is not printed twice.
const RoadRegistration kLastPass("engine/CPrintRun.cpp:CPrint::WaitLastPassDone",
                                 Road{.take = TakeTheLastPass, .reasked = false, .settles = kAfterAPrint});

}  // namespace
