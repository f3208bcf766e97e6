// Machine states during a print: the print thread's handling of each state,
// and pause, continue, cancel, abort and a silent board at several points of
// a running job.

#include <gtest/gtest.h>

#include <chrono>
#include <initializer_list>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "EngineTestSupport.h"
#include "platform/MessageBox.h"

namespace {

using namespace std::chrono_literals;
using F = PrintFrame;

// Plays the operator and the board: each step waits for a state, then sets
// another (and, for a continue, sends the main frame's continue command).
class Operator {
public:
    struct Step {
        uint8_t waitFor;
        uint8_t set;
        bool sendContinue = false;
    };
    Operator(FakeFrame& frame, FakeBoard& board, std::vector<Step> steps)
        : m_thread([&frame, &board, steps] {
              for (const Step& s : steps) {
                  if (!WaitForState(frame, s.waitFor)) return;
                  std::this_thread::sleep_for(5ms);
                  frame.state = s.set;
                  if (s.sendContinue) board.SendCommand(CMD_CONTINUE_PRINT);
              }
          }) {}
    ~Operator() { m_thread.join(); }

private:
    std::thread m_thread;
};

class PrinterStateTest : public EngineTest {};

TEST_F(PrinterStateTest, StatesThatNeedNothingGoOnPrintingAtOnce) {
    KnownBandJob job = MakeJob(1);
    for (uint8_t state : {F::kReady, F::kPrinting, F::kPaused, uint8_t{23}, uint8_t{39}}) {
        g_printState = kPrintStopped;
        bool stop = false;
        EXPECT_TRUE(job.HandlePrinterState(state, &stop)) << int(state);
        EXPECT_FALSE(stop);
        EXPECT_EQ(g_printState, kPrintRunning);
    }
    EXPECT_TRUE(board.Commands().empty());
}

TEST_F(PrinterStateTest, OfflineAndCancelEndTheJob) {
    KnownBandJob job = MakeJob(1);
    for (uint8_t state : {F::kOffline, F::kConnecting}) {
        bool stop = false;
        EXPECT_FALSE(job.HandlePrinterState(state, &stop));
        EXPECT_TRUE(stop);
        EXPECT_EQ(g_printState, kPrintStopped);
    }
    bool stop = false;
    EXPECT_FALSE(job.HandlePrinterState(F::kCancelRequested, &stop));
    EXPECT_FALSE(stop);
    EXPECT_EQ(g_printState, kPrintStopped);
    EXPECT_EQ(board.CountCommand(CMD_STOP_PRINT), 1);
}

struct HoldCase {
    const char* name;
    uint8_t state;
    std::vector<Operator::Step> steps;
    bool result;
    bool stop;
    std::vector<int> commands;  // sent, in this order
    const char* boardType = "UV_PCIE_V3";
    uint8_t stateAfter = F::kPrinting;
};

class PrinterHoldTest : public EngineTest, public ::testing::WithParamInterface<HoldCase> {};

TEST_P(PrinterHoldTest, HoldsUntilTheMachineMovesOn) {
    const HoldCase& c = GetParam();
    param->FlashFrequency = 7;
    param->FlashIntensity = 3;
    param->OutputInterface = c.boardType;
    KnownBandJob job = MakeJob(1);
    frame.state = c.state;
    bool stop = false;
    bool result;
    {
        Operator op(frame, board, c.steps);
        result = job.HandlePrinterState(c.state, &stop);
    }
    EXPECT_EQ(result, c.result);
    EXPECT_EQ(stop, c.stop);
    EXPECT_EQ(g_printState, c.result ? kPrintRunning : kPrintStopped);
    std::vector<int> codes;
    for (const FakeBoard::Command& command : board.Commands()) codes.push_back(command.code);
    EXPECT_EQ(codes, c.commands);
    if (c.result) {
        EXPECT_EQ(frame.state, c.stateAfter);
    }
}

INSTANTIATE_TEST_SUITE_P(
    States, PrinterHoldTest,
    ::testing::Values(HoldCase{"CleaningUntilPurgeStops",
                               F::kCleaning,
                               {{F::kCleaning, F::kPurgeStopping}},
                               true,
                               false,
                               {CMD_PURGE_START}},
                      HoldCase{"CleaningOffline",
                               F::kCleaning,
                               {{F::kCleaning, F::kOffline}},
                               false,
                               false,
                               {CMD_PURGE_START}},
                      HoldCase{"BoardFlushEnds",
                               F::kBoardFlushWhilePrinting,
                               {{F::kBoardFlushWhilePrinting, F::kPrinting}},
                               true,
                               false,
                               {}},
                      HoldCase{"BoardFlushOffline",
                               F::kBoardFlushWhilePrinting,
                               {{F::kBoardFlushWhilePrinting, F::kConnecting}},
                               false,
                               false,
                               {}},
                      // The board's end of wipe brings the printing state back.
                      HoldCase{"Wipe", F::kWiping, {}, true, false, {CMD_WIPE}, "UV_USB"},
                      // A V3 board cannot be told to wipe: no command, the print
                      // goes on at once.
                      HoldCase{"NoWipeOnV3Boards", F::kWiping, {}, true, false, {}},
                      HoldCase{"CleaningInPrintEnds",
                               F::kCleaningInPrint,
                               {{F::kCleaningInPrint, F::kPrinting}},
                               true,
                               false,
                               {}},
                      HoldCase{"CleaningInPrintOffline",
                               F::kCleaningInPrint,
                               {{F::kCleaningInPrint, F::kOffline}},
                               false,
                               true,
                               {}},
                      HoldCase{"Moisturize",
                               F::kMoisturizeRequested,
                               {{F::kMoisturizeRequested, F::kPrinting}},
                               true,
                               false,
                               {CMD_MOISTURIZE}},
                      HoldCase{"MoisturizeOffline",
                               F::kMoisturizeRequested,
                               {{F::kMoisturizeRequested, F::kOffline}},
                               false,
                               false,
                               {CMD_MOISTURIZE}},
                      // The board confirms the pause (22); the operator continues, the board
                      // prints again (10).
                      HoldCase{"PauseContinue",
                               F::kPauseRequested,
                               {{F::kPaused, F::kContinueRequested, true}},
                               true,
                               false,
                               {CMD_SET_FLASH, CMD_PAUSE_PRINT, CMD_CONTINUE_PRINT}},
                      HoldCase{"PauseCancel",
                               F::kPauseRequested,
                               {{F::kPaused, F::kCancelRequested}},
                               false,
                               false,
                               {CMD_SET_FLASH, CMD_PAUSE_PRINT, CMD_STOP_PRINT}},
                      HoldCase{"PauseOffline",
                               F::kPauseRequested,
                               {{F::kPaused, F::kOffline}},
                               false,
                               true,
                               {CMD_SET_FLASH, CMD_PAUSE_PRINT}},
                      // Continued, but the board drops off before it prints again.
                      HoldCase{"ContinueThenOffline",
                               F::kPauseRequested,
                               {{F::kPaused, F::kContinueRequested},
                                {F::kContinueRequested, F::kOffline}},
                               false,
                               true,
                               {CMD_SET_FLASH, CMD_PAUSE_PRINT}}),
    [](const ::testing::TestParamInfo<HoldCase>& info) { return info.param.name; });

TEST_F(PrinterStateTest, PauseSendsTheFlashSettingFirst) {
    param->FlashFrequency = 7;
    param->FlashIntensity = 3;
    KnownBandJob job = MakeJob(1);
    frame.state = F::kPauseRequested;
    bool stop = false;
    {
        Operator op(frame, board, {{F::kPaused, F::kContinueRequested, true}});
        ASSERT_TRUE(job.HandlePrinterState(F::kPauseRequested, &stop));
    }
    const FakeBoard::Command flash = board.Commands().front();
    EXPECT_EQ(flash.code, CMD_SET_FLASH);
    EXPECT_EQ(flash.p1, 7);
    EXPECT_EQ(flash.p2, 70);
}

TEST_F(PrinterStateTest, CleaningThatStopsReturnsToPrinting) {
    KnownBandJob job = MakeJob(1);
    frame.state = F::kCleaning;
    bool stop = false;
    {
        Operator op(frame, board, {{F::kCleaning, F::kPurgeStopping}});
        ASSERT_TRUE(job.HandlePrinterState(F::kCleaning, &stop));
    }
    EXPECT_EQ(frame.state, F::kPrinting);
    EXPECT_EQ(frame.lastText, F::kTextPrinting);
}

TEST_F(PrinterStateTest, APurgeThatFailsAbortsAndOnlyTheBoardsErrorIsShown) {
    std::vector<std::string> boxes;
    const auto previous =
        platform::SetMessageBoxHandler([&](const std::string& text, const std::string&, unsigned) {
            boxes.push_back(text);
            return platform::IDOK;
        });
    KnownBandJob job = MakeJob(1);
    bool stop = false;
    EXPECT_TRUE(job.HandlePrinterState(F::kCleaningKept, &stop));
    ASSERT_EQ(frame.purges.size(), 1u);
    EXPECT_EQ(frame.purges[0], (std::pair<uint8_t, bool>{F::kOpPurgeKeepState, false}));

    frame.purgeOk = false;
    frame.purgeError = 1051;
    EXPECT_FALSE(job.HandlePrinterState(F::kCleaningKept, &stop));
    EXPECT_TRUE(stop);
    EXPECT_TRUE(boxes.empty());

    frame.purgeError = F::kPurgeErrorBoard;
    stop = false;
    EXPECT_FALSE(job.HandlePrinterState(F::kCleaningKept, &stop));
    EXPECT_TRUE(stop);
    // The built-in language's text (no module here), as the purge page tells it.
    EXPECT_EQ(boxes, std::vector<std::string>{"压墨错误！  --- 0x6D"});
    platform::SetMessageBoxHandler(previous);
}

// ---- during a running job ---------------------------------------------------

class RunningJobTest : public EngineTest, public ::testing::WithParamInterface<int> {
protected:
    RunningJobTest() { board.passTimeMs = 400; }
};

// Pause after the band of pass n was handed over, then continue: the board
// finishes the pass in progress, confirms, gets nothing while paused, and the
// job completes with every band.
TEST_P(RunningJobTest, PauseThenContinueCompletesTheJob) {
    const int at = GetParam();
    KnownBandJob job = MakeJob(6);
    job.afterHandOver = [&](int pass) {
        if (pass == at) frame.state = F::kPauseRequested;
    };
    std::size_t commandsWhenPaused = 0;
    std::size_t commandsBeforeContinue = 0;
    std::thread operatorThread([&] {
        ASSERT_TRUE(WaitForState(frame, F::kPaused));
        // Commands already on their way when the pause began may still land.
        std::this_thread::sleep_for(50ms);
        commandsWhenPaused = board.Passes().size();
        platform::Clock::Sleep(2000);
        commandsBeforeContinue = board.Passes().size();
        frame.state = F::kContinueRequested;
        board.SendCommand(CMD_CONTINUE_PRINT);
    });
    int start = 0, counter = 0;
    const bool ok = job.Print(&start, &counter);
    operatorThread.join();
    EXPECT_TRUE(ok);
    EXPECT_EQ(g_bPrintAborted, 0);
    EXPECT_EQ(commandsBeforeContinue, commandsWhenPaused);
    EXPECT_EQ(board.Data(), job.ExpectedData(6));
    EXPECT_EQ(board.PassesPrinted(), 6);
    EXPECT_EQ(board.CountCommand(CMD_PAUSE_PRINT), 1);
    EXPECT_EQ(board.CountCommand(CMD_SET_FLASH), 1);
    EXPECT_EQ(board.CountCommand(CMD_END_PRINT), 1);
}

// Pause, then cancel: the board stops, the job ends (not aborted) and the
// board still gets the end of the job.
TEST_P(RunningJobTest, PauseThenCancelEndsTheJob) {
    const int at = GetParam();
    KnownBandJob job = MakeJob(6);
    job.afterHandOver = [&](int pass) {
        if (pass == at) frame.state = F::kPauseRequested;
    };
    Operator op(frame, board, {{F::kPaused, F::kCancelRequested}});
    int start = 0, counter = 0;
    const bool ok = job.Print(&start, &counter);
    // Even after the last band was handed over, a cancelled job did not run
    // to its end.
    EXPECT_FALSE(ok);
    EXPECT_EQ(g_bPrintAborted, 0);
    EXPECT_EQ(g_printState, kPrintStopped);
    EXPECT_EQ(board.CountCommand(CMD_STOP_PRINT), 1);
    EXPECT_EQ(board.CountCommand(CMD_END_PRINT), 1);
    if (at < 5) {
        EXPECT_LT(board.Passes().size(), 6u);
    }
}

INSTANTIATE_TEST_SUITE_P(AtPass, RunningJobTest, ::testing::Values(0, 2, 5));

TEST_F(EngineTest, CancelWhilePrintingStopsWithoutAbort) {
    board.passTimeMs = 100;
    KnownBandJob job = MakeJob(8);
    job.afterHandOver = [&](int pass) {
        if (pass == 3) frame.state = F::kCancelRequested;
    };
    int start = 0, counter = 0;
    EXPECT_FALSE(job.Print(&start, &counter));
    EXPECT_EQ(g_bPrintAborted, 0);
    EXPECT_EQ(board.CountCommand(CMD_STOP_PRINT), 1);
    EXPECT_EQ(board.CountCommand(CMD_END_PRINT), 1);
    EXPECT_LE(board.Data().size(), job.ExpectedData(5).size());
}

struct AbortCase {
    const char* name;
    std::function<void(EngineTest&, FakeFrame&, FakeBoard&, KnownBandJob&)> arrange;
};

class AbortTest : public EngineTest, public ::testing::WithParamInterface<AbortCase> {};

// The job ends by what happened, not by a time-out: no wait of it has one
// within reach (the pass time-out is days of program time), so a wait for a
// report that cannot come would hold the job until the guard takes the
// machine offline, and the test fails.
TEST_P(AbortTest, TheJobEndsAbortedAndTheBoardGetsTheEndOfTheJob) {
    constexpr int kOutOfReachMs = 1'000'000'000;
    param->DataTimeoutBidi = kOutOfReachMs;
    param->DataTimeoutUnbidi = kOutOfReachMs;
    board.passTimeMs = 50;
    KnownBandJob job = MakeJob(8);
    job.m_nMaintenanceBoundMs = kOutOfReachMs;
    GetParam().arrange(*this, frame, board, job);
    const GuardedPrint print(job, frame, 30s);
    EXPECT_FALSE(print.Hung()) << "a wait of the job ended only by the guard";
    EXPECT_FALSE(print.Result());
    EXPECT_EQ(g_bPrintAborted, 1);
    EXPECT_EQ(board.CountCommand(CMD_END_PRINT), 1);
    EXPECT_LT(board.PassesPrinted(), 8);
}

INSTANTIATE_TEST_SUITE_P(
    Points, AbortTest,
    ::testing::Values(
        AbortCase{"PassCommandsRefused", [](EngineTest&, FakeFrame&, FakeBoard& board,
                                            KnownBandJob&) { board.failPassCommands = true; }},
        AbortCase{"PurgeFailsMidJob",
                  [](EngineTest&, FakeFrame& frame, FakeBoard&, KnownBandJob&) {
                      CGlobalParam& p = *CGlobalParam::GetInstance();
                      p.TolvCleanIfInstall = 1;
                      p.TolvCleaningDuringPrinting = 1;
                      p.TolvCleaningDuringPrintingFreq = 2;
                      frame.purgeOk = false;
                  }},
        AbortCase{"OfflineBetweenPasses",
                  [](EngineTest&, FakeFrame& frame, FakeBoard&, KnownBandJob& job) {
                      job.afterHandOver = [&frame](int pass) {
                          if (pass == 3) frame.state = PrintFrame::kOffline;
                      };
                  }},
        AbortCase{"BoardGoneWhilePrinting",
                  [](EngineTest&, FakeFrame& frame, FakeBoard& board, KnownBandJob& job) {
                      job.afterHandOver = [&frame, &board](int pass) {
                          if (pass != 6) return;
                          board.silent = true;
                          frame.state = PrintFrame::kConnecting;
                      };
                  }}),
    [](const ::testing::TestParamInfo<AbortCase>& info) { return info.param.name; });

// The stand-in stops answering in the middle of the job: pass control gives
// up after the pass time-out, the job ends aborted and nothing hangs.
TEST_F(EngineTest, ASilentBoardEndsTheJobAfterThePassTimeOut) {
    board.passTimeMs = 20;
    KnownBandJob job = MakeJob(8);
    job.afterHandOver = [&](int pass) {
        if (pass == 4) board.silent = true;
    };
    int start = 0, counter = 0;
    const int64_t begun = platform::Clock::NowMs();
    const auto realBegun = std::chrono::steady_clock::now();
    job.Print(&start, &counter);
    EXPECT_EQ(g_bPrintAborted, 1);
    EXPECT_EQ(board.CountCommand(CMD_END_PRINT), 1);
    EXPECT_LT(board.PassesPrinted(), 8);
    EXPECT_GE(platform::Clock::NowMs() - begun, param->DataTimeoutBidi);
    EXPECT_LT(std::chrono::steady_clock::now() - realBegun, 20s);
}

// The pass time-out is the one of the job's own direction from its first
// pass on, whatever direction the board object kept from the job before
// (or from its start). As on the machine, whose carriage takes seconds to
// reach the start, pass control has taken its start values before the
// board is started with the job's parameters. The board stalls in the
// middle of the job, so that the pass loop never hands over its last band
// and only pass control's waits can end the job: it ends after the job's
// own direction's time-out, long before the other one's (a thousand times
// longer, so that a loaded machine, on which the sped-up program time of
// the job itself grows, never reaches it).
struct DirectionCase {
    const char* name;
    int jobDirection;    // 1: one way only
    int boardDirection;  // what the board object holds as the job starts
};

// How the board stalls, from the hand-over of pass 4 on.
struct StallCase {
    const char* name;
    bool silent;  // reports nothing more
    bool full;    // takes no more data
};

class PassTimeOutDirectionTest
    : public EngineTest,
      public ::testing::WithParamInterface<std::tuple<DirectionCase, StallCase>> {};

TEST_P(PassTimeOutDirectionTest, AStalledBoardEndsTheJobAfterItsOwnDirectionsTimeOut) {
    constexpr int kOwnMs = 2000;
    constexpr int kOtherMs = 2'000'000;
    const auto& [c, stall] = GetParam();
    param->DataTimeoutUnbidi = c.jobDirection == 1 ? kOwnMs : kOtherMs;
    param->DataTimeoutBidi = c.jobDirection == 1 ? kOtherMs : kOwnMs;
    task.m_nDirectionIndex = c.jobDirection;
    board.m_nPrintDirection = c.boardDirection;
    board.passTimeMs = 20;
    KnownBandJob job = MakeJob(8);
    job.afterHandOver = [&](int pass) {
        // The sender starts pass control before it takes the first band.
        if (pass == 0) view.passControlStarted.Wait();
        if (pass != 4) return;
        board.full = stall.full;
        board.silent = stall.silent;
    };
    int start = 0, counter = 0;
    const int64_t begun = platform::Clock::NowMs();
    job.Print(&start, &counter);
    const int64_t took = platform::Clock::NowMs() - begun;
    EXPECT_EQ(g_bPrintAborted, 1);
    EXPECT_LT(board.PassesPrinted(), 8);
    EXPECT_EQ(board.m_nPrintDirection.load(), c.jobDirection);
    EXPECT_GE(took, kOwnMs);
    EXPECT_LT(took, kOtherMs);
}

INSTANTIATE_TEST_SUITE_P(
    Directions, PassTimeOutDirectionTest,
    ::testing::Combine(
        ::testing::Values(DirectionCase{"FirstOneWayJobAfterStart", 1, 0},
                          DirectionCase{"TwoWayJobAfterAOneWayJob", 0, 1},
                          DirectionCase{"OneWayJobAfterAOneWayJob", 1, 1}),
        // Silent: a pass commanded after it stays unreported (the wait for
        // the report). Full: the board prints every pass commanded, then
        // holds back the next record by taking no data (the wait for the
        // record). Both: either wait, as the threads meet it.
        ::testing::Values(StallCase{"Silent", true, false}, StallCase{"Full", false, true},
                          StallCase{"SilentAndFull", true, true})),
    [](const ::testing::TestParamInfo<std::tuple<DirectionCase, StallCase>>& info) {
        return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name;
    });

// A pause does not count towards the pass time-out: a pause longer than it,
// on a board that holds the pass in progress, still continues the job.
TEST_F(EngineTest, APauseLongerThanThePassTimeOutDoesNotAbort) {
    board.passTimeMs = 200;
    board.holdPassOnPause = true;
    KnownBandJob job = MakeJob(5);
    job.afterHandOver = [&](int pass) {
        if (pass == 2) frame.state = F::kPauseRequested;
    };
    std::thread operatorThread([&] {
        ASSERT_TRUE(WaitForState(frame, F::kPaused));
        platform::Clock::Sleep(2 * param->DataTimeoutBidi);
        frame.state = F::kContinueRequested;
        board.SendCommand(CMD_CONTINUE_PRINT);
    });
    int start = 0, counter = 0;
    EXPECT_TRUE(job.Print(&start, &counter));
    operatorThread.join();
    EXPECT_EQ(g_bPrintAborted, 0);
    EXPECT_EQ(board.PassesPrinted(), 5);
}

}  // namespace
