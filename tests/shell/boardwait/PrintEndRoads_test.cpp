// The roads to the waits at a print's end, after every pass printed: the
// board's report that the job ended, the end move to the stay position; the
// loop and layer prints' waits between their copies and layers; the test
// print's moves and its end. A job every pass of which the board printed
// and reported is whole, whatever stop comes after; the test print keeps
// no record of a print.

#include <atomic>
#include <memory>

#include "BoardWaitCase.h"
#include "TestPaths.h"
#include "shell/TestPrintCommands.h"

namespace {

using namespace board_wait_sweep;
using stelmar_test::ProcessEventsUntil;

// The main controller's frame of the end of a job, the nth (from 1) that
// comes after the board printed a pass: the run's own end, then the end
// steps'. Those before the first pass (a start that ends a job the board
// still holds) are not the print's end.
std::function<bool(const boardsim::SimFrame&)> EndOfJobAfterPasses(WaitCase& c, int nth) {
    auto seen = std::make_shared<std::atomic<int>>(0);
    auto isEnd = CommandFrame(CMD_END_PRINT);
    boardsim::SimBoardModel* model = c.model.get();
    return [seen, isEnd, model, nth](const boardsim::SimFrame& f) {
        return model->PassCount() > 0 && isEnd(f) && ++*seen == nth;
    };
}

// A job of the model printed from the window (File > Open, Print); the trap
// armed before the print starts.
void PrintWithTrap(WaitCase& c, std::function<bool(const boardsim::SimFrame&)> trap) {
    const std::string path = c.WriteModelJob("end.prt", 120);
    c.trap->Arm(std::move(trap));
    ASSERT_EQ(c.StartPrint(path), "");
    ASSERT_TRUE(c.TrapSprung());
    ASSERT_GT(c.model->PassCount(), 0u) << "the job printed before its end";
}

// The run ends its job on the board; the board's report that it ended
// (4030) is lost.
void TakeTheRunsEnd(WaitCase& c) { PrintWithTrap(c, EndOfJobAfterPasses(c, 1)); }

// The end steps end the job on the board again, once the carriage is at its
// stay position; that end's report is lost.
void TakeTheEndStepsEnd(WaitCase& c) { PrintWithTrap(c, EndOfJobAfterPasses(c, 2)); }

// The end move to the stay position (the model's StayPosition 2: the start
// of the travel); its report is lost.
void TakeTheEndMove(WaitCase& c) {
    ASSERT_NE(c.param->StayPosition, 9) << "the model stays at a position after a print";
    auto isMove = CommandFrame(CMD_MOVE_X_TO, kAxisX);
    boardsim::SimBoardModel* model = c.model.get();
    // The first X move after the run's end of job: the end move.
    auto ended = std::make_shared<std::atomic<bool>>(false);
    auto isEnd = CommandFrame(CMD_END_PRINT);
    PrintWithTrap(c, [=](const boardsim::SimFrame& f) {
        if (model->PassCount() > 0 && isEnd(f)) *ended = true;
        return *ended && isMove(f);
    });
}

const RoadRegistration kRunsEnd("shell/PrintThreads.cpp:PrintThreads::WaitJobEndAck",
                                Road{.take = TakeTheRunsEnd, .afterEveryPass = true});
const RoadRegistration kEndStepsEnd("shell/PrintThreads.cpp:PrintThreads::EndJobOnBoard",
                                    Road{.take = TakeTheEndStepsEnd, .afterEveryPass = true});
const RoadRegistration kEndMove("shell/PrintThreads.cpp:PrintThreads::MoveXTo",
                                Road{.take = TakeTheEndMove, .afterEveryPass = true});

// ---- the test print ------------------------------------------------------------

// The toolbar's nozzle check, the trap armed before the press: the test
// print runs on its worker, as the window starts it.
void PressNozzleCheck(WaitCase& c, std::function<bool(const boardsim::SimFrame&)> trap) {
    c.frame->TestPrints().m_strGlyphFolder = stelmar_test::BinDir();
    c.frame->TestPrints().m_nRestMs = 0;
    c.trap->Arm(std::move(trap));
    c.boxes.Clear();
    ASSERT_TRUE(c.frame->TriggerCommand(ID_NOZZLE_CHECK)) << "the toolbar offers the nozzle check";
    // A test print refused tells the operator why: no wait to come to.
    ASSERT_TRUE(ProcessEventsUntil([&] { return c.trap->Sprung() || !c.boxes.Shown().empty(); }, kPrintBoundMs));
    ASSERT_TRUE(c.trap->Sprung()) << "the test print was refused: " << c.AllBoxes();
}

// The pattern's first frame after the test print began: the carriage's moves
// of the run, then its passes.
std::function<bool(const boardsim::SimFrame&)> AfterPasses(WaitCase& c,
                                                           std::function<bool(const boardsim::SimFrame&)> frame) {
    boardsim::SimBoardModel* model = c.model.get();
    return [model, frame](const boardsim::SimFrame& f) { return model->PassCount() > 0 && frame(f); };
}

// A machine that moves its table to a fixed Y origin before a test print
// (PrintVer 5, a Y origin set); the move's report is lost.
void StoreForTheYOrigin(CGlobalParam& p) {
    p.PrintVer = 5;
    p.OriginY = 1;
    p.OriginPosY = 50.0;
}
void TakeTheMoveToTheYOrigin(WaitCase& c) {
    ASSERT_EQ(c.param->PrintVer, 5);
    PressNozzleCheck(c, CommandFrame(CMD_MOVE_Y_TO, kAxisY));
    EXPECT_EQ(c.model->PassCount(), 0u) << "the table moves before the pattern prints";
}

// The park move after the pattern (the model's StayPosition 2: the start of
// the travel); its report is lost.
void TakeThePark(WaitCase& c) {
    ASSERT_EQ(c.param->StayPosition, 2) << "the model parks at the start of the travel";
    PressNozzleCheck(c, AfterPasses(c, CommandFrame(CMD_MOVE_X_TO, kAxisX)));
}

// The end of the test print's job, once parked; its report (4030) is lost.
void TakeTheTestJobsEnd(WaitCase& c) { PressNozzleCheck(c, AfterPasses(c, CommandFrame(CMD_END_PRINT))); }

// The test print has ended (its worker gone) in the state the ending left;
// the pattern printed where the board answered, and nothing of it printed
// where the operator cancelled before it began.
void TestPrintEnded(WaitCase& c, Ending ending, bool beforeThePattern) {
    ASSERT_TRUE(ProcessEventsUntil(
        [&] {
            const uint8_t state = c.frame->MachineState();
            return state != MS_PRINTING && state != MS_CANCEL_REQUESTED;
        },
        kEndBoundMs))
        << "the test print ended; the machine reads " << c.StateWord();
    c.frame->TestPrints().Join();
    if (ending == kAnswers) {
        EXPECT_GT(c.model->PassCount(), 0u) << "the pattern printed";
    }
    if (ending == kCancel && beforeThePattern) {
        EXPECT_EQ(c.model->PassCount(), 0u) << "nothing printed";
    }
}

// A test print keeps no record of a print (no task, no history line, no
// print outcome): the sweep's record checks do not apply. After its pattern
// the run has ended its job on the board, and a Cancel finds nothing to
// stop. Before its
// pattern, the test print goes on once the board answers and ends at the
// flash position (the model flashes after a print); after it, a board silent
// at the end is reset, as at a print's end, and the machine is ready once it
// answers.
const RoadRegistration kYOrigin("testprint/CTestFactroryBase.cpp:CTestFactroryBase::MoveToOriginY",
                                Road{.store = StoreForTheYOrigin,
                                     .take = TakeTheMoveToTheYOrigin,
                                     .print = false,
                                     .settles = MS_AT_FLASH_POS,
                                     .after = [](WaitCase& c, Ending e) { TestPrintEnded(c, e, true); }});
const RoadRegistration kPark("testprint/CTestFactroryBase.cpp:CTestFactroryBase::ParkCarriage",
                             Road{.take = TakeThePark,
                                  .print = false,
                                  .afterEveryPass = true,
                                  .after = [](WaitCase& c, Ending e) { TestPrintEnded(c, e, false); }});
const RoadRegistration kTestJobsEnd("testprint/CTestFactroryBase.cpp:CTestFactroryBase::EndJob",
                                    Road{.take = TakeTheTestJobsEnd,
                                         .print = false,
                                  .afterEveryPass = true,
                                         .after = [](WaitCase& c, Ending e) { TestPrintEnded(c, e, false); }});

}  // namespace
