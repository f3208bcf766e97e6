// The roads to the waits at a print's end, after every pass printed: the
// board's report that the job ended, the end move to the stay position; the
// loop and layer prints' waits between their copies and layers; the test
// print's moves and its end. A job every pass of which the board printed
// and reported is whole, whatever stop comes after; the test print keeps
// no record of a print.

#include <atomic>
#include <memory>

#include "BoardWaitCase.h"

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

}  // namespace
