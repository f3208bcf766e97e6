// The one wait of a print on a report of the board: its ways out (the
// report, a re-ask the board answers, the operator's cancel, the board gone,
// the bound), the word it gives while it lasts past its usual time, and the
// start of a job on a board whose report of the carriage's move is lost.

#include <gtest/gtest.h>

#include <atomic>
#include <optional>
#include <string>
#include <thread>

#include "EngineTestSupport.h"
#include "engine/BoardWait.h"
#include "engine/BoardWaitTexts.h"
#include "platform/StringTable.h"

namespace {

using End = BoardWait::End;

constexpr int kUsualMs = 1000;

class BoardWaitTest : public EngineTest {
protected:
    // The print runs.
    BoardWaitTest() { g_printState = kPrintRunning; }
    platform::Event report;
};

// Each way out of a wait for a report that does not come by itself.
struct WayOut {
    const char* name;
    // What happens to the machine while the wait waits.
    void (*happen)(FakeFrame&, platform::Event&);
    bool onPrintThread;  // the wait takes the cancel itself
    End expected;
};

void PrintTo(const WayOut& w, std::ostream* out) { *out << w.name; }

class BoardWaitWayOutTest : public BoardWaitTest, public ::testing::WithParamInterface<WayOut> {};

TEST_P(BoardWaitWayOutTest, TheWaitEndsTheWayTheMachineTells) {
    const WayOut& way = GetParam();
    std::atomic<int> cancelsTaken{0};
    std::optional<BoardWait> wait;
    if (way.onPrintThread)
        wait.emplace(frame, board_wait_text::kStartPosition, kUsualMs, [&] {
            ++cancelsTaken;
            g_printState = kPrintStopped;
        });
    else
        wait.emplace(frame, board_wait_text::kPassDone, kUsualMs);
    std::thread machine([&] { way.happen(frame, report); });
    EXPECT_EQ(wait->For(report), way.expected);
    machine.join();
    EXPECT_EQ(cancelsTaken, way.onPrintThread && way.expected == End::Cancelled ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, BoardWaitWayOutTest,
    ::testing::Values(
        WayOut{"Report", [](FakeFrame&, platform::Event& e) { e.Set(); }, true, End::Answered},
        WayOut{"CancelRequestOnThePrintThread",
               [](FakeFrame& f, platform::Event&) { f.state = PrintFrame::kCancelRequested; }, true,
               End::Cancelled},
        WayOut{"CancelTakenByThePrintThread",
               [](FakeFrame&, platform::Event&) { g_printState = kPrintStopped; }, false,
               End::Cancelled},
        WayOut{"Offline", [](FakeFrame& f, platform::Event&) { f.state = PrintFrame::kOffline; },
               true, End::Gone},
        WayOut{"Aborted", [](FakeFrame&, platform::Event&) { g_bPrintAborted = 1; }, false,
               End::Aborted}),
    [](const ::testing::TestParamInfo<WayOut>& info) { return std::string(info.param.name); });

// A report that is lost: past its usual time the wait says what it waits
// for and asks the board again, at its period; the answer that shows the step
// done ends it. The word goes once it has ended.
TEST_F(BoardWaitTest, ALostReportIsAskedForAgainAndTheWordGoesWithTheWait) {
    int asked = 0;
    {
        BoardWait wait(frame, board_wait_text::kStartPosition, kUsualMs);
        wait.Reask([&] { return ++asked == 2; }, 500);
        EXPECT_EQ(wait.For(report), End::Answered);
        EXPECT_TRUE(wait.ByReask());
    }
    EXPECT_EQ(asked, 2);
    const std::vector<std::string> texts = frame.WaitTexts();
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0], platform::LoadStringRes(board_wait_text::kStartPosition));
    EXPECT_TRUE(texts[1].empty()) << "the word is taken away";
}

// While the board does not answer, nothing is asked again; a bound still
// ends the wait.
TEST_F(BoardWaitTest, ASilentBoardIsNotAskedAgain) {
    board.silent = true;
    int asked = 0;
    BoardWait wait(frame, board_wait_text::kPassDone, kUsualMs);
    wait.Reask([&] { return ++asked > 0; }).Bound(5 * kUsualMs);
    EXPECT_EQ(wait.For(report), End::Overdue);
    EXPECT_EQ(asked, 0);
}

// The start's move to the start position: its report is lost, the board
// answers the position query with the carriage at the start, and the start
// goes on to the board's print start.
TEST_F(BoardWaitTest, AStartWhoseMoveReportIsLostGoesOnOnceTheBoardTellsTheCarriageIsThere) {
    board.dropMoveDone = true;
    KnownBandJob job = MakeJob(1);
    job.m_nStartPos = 777;
    board.xPosition = 777;
    ASSERT_TRUE(job.StartOnBoard());
    EXPECT_EQ(board.CountCommand(CMD_GET_X_POSITION), 1);
    EXPECT_EQ(board.CountCommand(CMD_PRINT_START), 1);
    EXPECT_EQ(board.CountCommand(CMD_MOVE_X_TO), 1) << "the move itself is not sent again";
}

// The operator's cancel while the start waits for a board that stays silent:
// the job stops without an abort, the board gets one stop, and nothing after
// the move goes out.
TEST_F(BoardWaitTest, ACancelEndsTheStartWithOneStopAndNoAbort) {
    board.silent = true;
    KnownBandJob job = MakeJob(1);
    std::thread cancel([&] {
        EXPECT_TRUE(stelmar_test::WaitUntil([&] { return board.CountCommand(CMD_MOVE_X_TO) > 0; }));
        frame.state = PrintFrame::kCancelRequested;
    });
    EXPECT_FALSE(job.StartOnBoard());
    cancel.join();
    EXPECT_EQ(g_bPrintAborted, 0);
    EXPECT_EQ(g_printState, kPrintStopped);
    EXPECT_EQ(board.CountCommand(CMD_STOP_PRINT), 1);
    EXPECT_EQ(board.CountCommand(CMD_PRINT_START), 0);
    EXPECT_TRUE(job.CancelledAtStart());
}

}  // namespace
