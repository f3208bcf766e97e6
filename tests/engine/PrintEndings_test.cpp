// How a print ends when the board does not play along: maintenance the board
// never reports done ends at its bound, a wipe the board cannot be told is
// skipped whole, a board that refuses the job's start ends it without an
// abort, and a job that did not print every pass never reports success.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <thread>
#include <vector>

#include "EngineTestSupport.h"
#include "platform/HangGuard.h"

namespace {

using namespace std::chrono_literals;
using F = PrintFrame;

// ---- maintenance the board never reports done -------------------------------------

struct SilentServiceCase {
    const char* name;
    std::function<void(CGlobalParam&, FakeBoard&)> arrange;
};

class SilentServiceTest : public EngineTest,
                          public ::testing::WithParamInterface<SilentServiceCase> {};

TEST_P(SilentServiceTest, EndsTheJobAbortedAtItsBound) {
    GetParam().arrange(*param, board);
    KnownBandJob job = MakeJob(10);
    job.m_nMaintenanceBoundMs = 30000;
    const int64_t begun = platform::Clock::NowMs();
    GuardedPrint print(job, frame, 30s);
    EXPECT_FALSE(print.Hung());
    EXPECT_FALSE(print.Result());
    EXPECT_EQ(g_bPrintAborted, 1);
    EXPECT_GE(platform::Clock::NowMs() - begun, job.m_nMaintenanceBoundMs);
    EXPECT_LT(board.Passes().size(), 10u);
    EXPECT_EQ(board.CountCommand(CMD_END_PRINT), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Services, SilentServiceTest,
    ::testing::Values(SilentServiceCase{"Wipe",
                                        [](CGlobalParam& p, FakeBoard& board) {
                                            p.OutputInterface = "UV_USB";
                                            p.ScrapeInPrint = 1;
                                            p.ScrapePass = 1;
                                            board.unansweredCode = CMD_WIPE;
                                        }},
                      SilentServiceCase{"Clean",
                                        [](CGlobalParam& p, FakeBoard& board) {
                                            p.PrintVer = 4;
                                            p.CleanInterval = 1;
                                            board.unansweredCode = CMD_CLEAN_START;
                                        }},
                      SilentServiceCase{"FlashInPrint",
                                        [](CGlobalParam& p, FakeBoard& board) {
                                            p.OutputInterface = "UV_USB";
                                            p.AutoFlash = 1;
                                            p.FlashAlternation = 1;
                                            board.unansweredCode = CMD_FLASH_IN_PRINT;
                                        }},
                      // The V3 boards flash at a pause the board never confirms.
                      SilentServiceCase{"FlashAtAPause",
                                        [](CGlobalParam& p, FakeBoard& board) {
                                            p.AutoFlash = 1;
                                            p.FlashAlternation = 1;
                                            board.unansweredCode = CMD_PAUSE_PRINT;
                                        }}),
    [](const ::testing::TestParamInfo<SilentServiceCase>& info) { return info.param.name; });

// The print thread's waits for the board to end a flush, wipe or clean.
TEST_F(EngineTest, StatesTheBoardNeverEndsEndTheJobAtTheBound) {
    param->OutputInterface = "UV_USB";
    board.unansweredCode = CMD_WIPE;
    for (uint8_t state : {F::kCleaning, F::kBoardFlushWhilePrinting, F::kWiping,
                          F::kCleaningInPrint}) {
        SCOPED_TRACE(static_cast<int>(state));
        KnownBandJob job = MakeJob(1);
        job.m_nMaintenanceBoundMs = 20000;
        frame.state = state;
        bool stop = false;
        const int64_t begun = platform::Clock::NowMs();
        EXPECT_FALSE(job.HandlePrinterState(state, &stop));
        EXPECT_TRUE(stop);
        EXPECT_EQ(g_printState, kPrintStopped);
        EXPECT_GE(platform::Clock::NowMs() - begun, job.m_nMaintenanceBoundMs);
    }
}

// An abort from another thread ends every wait of the print thread at once,
// the pause included.
TEST_F(EngineTest, AnAbortEndsThePrintThreadsWaits) {
    for (uint8_t state : {F::kPauseRequested, F::kBoardFlushWhilePrinting,
                          F::kMoisturizeRequested}) {
        SCOPED_TRACE(static_cast<int>(state));
        g_bPrintAborted = 0;
        KnownBandJob job = MakeJob(1);
        frame.state = state;
        std::thread abort([] {
            std::this_thread::sleep_for(20ms);
            g_bPrintAborted = 1;
        });
        bool stop = false;
        EXPECT_FALSE(job.HandlePrinterState(state, &stop));
        abort.join();
        EXPECT_TRUE(stop);
    }
}

// ---- wiping on the V3 boards ----------------------------------------------------------

TEST_F(EngineTest, AWipeAV3BoardCannotBeToldIsSkippedWhole) {
    param->ScrapeInPrint = 1;
    param->ScrapePass = 1;
    KnownBandJob job = MakeJob(10);
    GuardedPrint print(job, frame, 30s);
    EXPECT_FALSE(print.Hung());
    EXPECT_TRUE(print.Result());
    EXPECT_EQ(g_bPrintAborted, 0);
    // Neither the gate nor the wiping state, and no command.
    EXPECT_TRUE(frame.Ops().empty());
    EXPECT_EQ(frame.state, F::kPrinting);
    EXPECT_EQ(board.CountCommand(CMD_WIPE), 0);
    EXPECT_EQ(board.PassesPrinted(), 10);
}

// ---- a board that refuses the job's start ------------------------------------------------

struct RefusedStartCase {
    const char* name;
    std::function<void(TaskItem&, FakeBoard&)> arrange;
    int printStarts;  // CMD_PRINT_START frames sent
};

class RefusedStartTest : public EngineTest,
                         public ::testing::WithParamInterface<RefusedStartCase> {};

// The board is there and said no: the job ends as a stopped one, not an
// aborted one, gets the end of the job and no pass's commands.
TEST_P(RefusedStartTest, EndsTheJobWithoutAnAbort) {
    GetParam().arrange(task, board);
    KnownBandJob job = MakeJob(6);
    GuardedPrint print(job, frame, 30s);
    EXPECT_FALSE(print.Hung());
    EXPECT_FALSE(print.Result());
    EXPECT_EQ(g_bPrintAborted, 0);
    EXPECT_EQ(board.CountCommand(CMD_PRINT_START), GetParam().printStarts);
    EXPECT_EQ(board.CountCommand(CMD_END_PRINT), 1);
    EXPECT_TRUE(board.Passes().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Refusals, RefusedStartTest,
    ::testing::Values(
        // A speed the job's resolution does not have: the set-up fails.
        RefusedStartCase{"SetUp", [](TaskItem& t, FakeBoard&) { t.m_nSpeedIndex = 7; }, 0},
        RefusedStartCase{"PrintStart",
                         [](TaskItem&, FakeBoard& board) { board.refusedCode = CMD_PRINT_START; },
                         1}),
    [](const ::testing::TestParamInfo<RefusedStartCase>& info) { return info.param.name; });

// ---- the result of a print -------------------------------------------------------------------

// The board falls silent after the last band was handed over: the pass loop
// ran to its end, but the job was aborted with passes unprinted.
TEST_F(EngineTest, AJobAbortedAfterItsLastBandReportsFailure) {
    board.passTimeMs = 20;
    KnownBandJob job = MakeJob(6);
    job.afterHandOver = [&](int pass) {
        if (pass == 5) board.silent = true;
    };
    GuardedPrint print(job, frame, 30s);
    EXPECT_FALSE(print.Hung());
    EXPECT_EQ(g_bPrintAborted, 1);
    EXPECT_LT(board.PassesPrinted(), 6);
    EXPECT_FALSE(print.Result());
}

}  // namespace
