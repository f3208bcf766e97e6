// A job of known bands printed end to end against the board stand-in: the
// stand-in's record of every pass holds exactly the bytes the job produced,
// in order, with the pass's own line commands; and pause, continue, cancel
// and a silent board behave as they do on the machine.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "StandInFixture.h"
#include "platform/HangGuard.h"

namespace {

using namespace std::chrono_literals;

// 512 words of 32 bits: 2048 bytes a band, 32 bytes for each of the 64
// columns of a pass.
constexpr int kUnits = 512;
constexpr uint32_t kColumnBytes = 32;

std::vector<uint8_t> BandOf(const KnownBandJob& job, int pass) {
    std::vector<uint8_t> band(job.PassBytes());
    for (std::size_t k = 0; k < band.size(); ++k) band[k] = KnownBandJob::KnownByte(pass, k);
    return band;
}

class StandInPrintTest : public StandInTest {
protected:
    StandInPrintTest() { model->SetColumnBytes(kColumnBytes); }

    // Every "command.log" of the program folder.
    std::string CommandLog() const {
        std::string text;
        std::error_code ec;
        for (const auto& entry : std::filesystem::directory_iterator(home.PathOf("Test"), ec))
            if (entry.path().filename().string().ends_with("command.log"))
                text += Slurp(entry.path().string());
        return text;
    }
};

TEST_F(StandInPrintTest, EveryPassHoldsTheBytesOfItsBandWithItsOwnLineCommands) {
    KnownBandJob job(&frame, &view, &task, 6, kUnits, &log);
    g_evtJobEndAck.Reset();
    int start = 0, counter = 0;
    ASSERT_TRUE(job.Print(&start, &counter));
    EXPECT_EQ(g_bPrintAborted, 0);
    // The board acknowledges the end of the job once its last pass is printed.
    EXPECT_TRUE(reader->JobEndCame());
    EXPECT_EQ(model->PrintState(), boardsim::SimPrintState::Idle);

    const std::vector<boardsim::SimPass> passes = model->Passes();
    ASSERT_EQ(passes.size(), 6u);
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        const PrintPassRecord record = job.PassOf(i);
        const boardsim::SimPass& p = passes[static_cast<std::size_t>(i)];
        EXPECT_TRUE(p.data[0].Bytes() == BandOf(job, i));
        EXPECT_EQ(p.startColumn, record.startColumn);
        EXPECT_EQ(p.columnCount, record.columnCount);
        EXPECT_EQ(p.travel, record.travel);
        EXPECT_EQ(p.feed, KnownBandJob::kStepRows * KnownBandJob::kFeedPerRow);
        EXPECT_FALSE(p.onCard[1]);
    }
    // The carriage went to the job's start and the board printed no more.
    EXPECT_EQ(model->PassCount(), 6u);
    EXPECT_EQ(job.m_nPassesReported, 6) << "every pass reported printed";
}

TEST_F(StandInPrintTest, PauseAndContinueKeepEveryBand) {
    KnownBandJob job(&frame, &view, &task, 6, kUnits, &log);
    job.afterHandOver = [&](int pass) {
        if (pass == 2) frame.state = PrintFrame::kPauseRequested;
    };
    std::size_t printedWhilePaused = 0;
    std::thread operatorThread([&] {
        ASSERT_TRUE(WaitForState(frame, PrintFrame::kPaused));
        // The board has taken the pause.
        EXPECT_TRUE(stelmar_test::WaitUntil([&] { return model->PrintState() == boardsim::SimPrintState::Paused; }));
        printedWhilePaused = model->PassCount();
        std::this_thread::sleep_for(50ms);
        EXPECT_EQ(model->PassCount(), printedWhilePaused);
        frame.state = PrintFrame::kContinueRequested;
        pcie->SendCommand(CMD_CONTINUE_PRINT);
    });
    int start = 0, counter = 0;
    const bool ok = job.Print(&start, &counter);
    operatorThread.join();
    ASSERT_TRUE(ok);
    EXPECT_EQ(g_bPrintAborted, 0);
    EXPECT_LT(printedWhilePaused, 6u);
    const std::vector<boardsim::SimPass> passes = model->Passes();
    ASSERT_EQ(passes.size(), 6u);
    for (int i = 0; i < 6; ++i) EXPECT_TRUE(passes[i].data[0].Bytes() == BandOf(job, i)) << i;
}

TEST_F(StandInPrintTest, CancelAfterAPauseEndsTheJobOnTheBoard) {
    KnownBandJob job(&frame, &view, &task, 8, kUnits, &log);
    job.afterHandOver = [&](int pass) {
        if (pass == 2) frame.state = PrintFrame::kPauseRequested;
    };
    std::thread operatorThread([&] {
        ASSERT_TRUE(WaitForState(frame, PrintFrame::kPaused));
        frame.state = PrintFrame::kCancelRequested;
    });
    g_evtJobEndAck.Reset();
    int start = 0, counter = 0;
    EXPECT_FALSE(job.Print(&start, &counter));
    operatorThread.join();
    EXPECT_EQ(g_bPrintAborted, 0);
    EXPECT_TRUE(reader->JobEndCame());
    EXPECT_EQ(model->PrintState(), boardsim::SimPrintState::Idle);
    EXPECT_LT(model->PassCount(), 8u);
    // What was printed was printed whole and in order.
    const std::vector<boardsim::SimPass> passes = model->Passes();
    for (std::size_t i = 0; i < passes.size(); ++i)
        EXPECT_TRUE(passes[i].data[0].Bytes() == BandOf(job, static_cast<int>(i))) << i;
}

TEST_F(StandInPrintTest, AStandInThatFallsSilentEndsTheJobWithoutHanging) {
    KnownBandJob job(&frame, &view, &task, 10, kUnits, &log);
    job.afterHandOver = [&](int pass) {
        if (pass == 4) sim->SetSilent(true);
    };
    const auto begun = std::chrono::steady_clock::now();
    int start = 0, counter = 0;
    job.Print(&start, &counter);
    EXPECT_EQ(g_bPrintAborted, 1);
    EXPECT_LT(std::chrono::steady_clock::now() - begun, 20s);
    EXPECT_LT(model->PassCount(), 10u);
    // A pass handed over, or even printed, counts only once the board said so.
    EXPECT_LE(job.m_nPassesReported, static_cast<int>(model->PassCount()));
}

// Wiping between passes on a board that cannot be told to wipe: every pass
// prints and the job ends with the machine ready to print again.
TEST_F(StandInPrintTest, WipingOnAV3BoardPrintsEveryPassAndEndsReady) {
    param->ScrapeInPrint = 1;
    param->ScrapePass = 1;
    KnownBandJob job(&frame, &view, &task, 12, kUnits, &log);
    g_evtJobEndAck.Reset();
    const GuardedPrint print(job, frame, 30s);
    EXPECT_TRUE(print.Result());
    EXPECT_FALSE(print.Hung());
    EXPECT_EQ(g_bPrintAborted, 0);
    EXPECT_TRUE(reader->JobEndCame());
    EXPECT_EQ(model->PrintState(), boardsim::SimPrintState::Idle);
    EXPECT_EQ(frame.state, PrintFrame::kPrinting);
    EXPECT_TRUE(frame.Ops().empty()) << "the wipe never asked the gate";
    const std::vector<boardsim::SimPass> passes = model->Passes();
    ASSERT_EQ(passes.size(), 12u);
    for (int i = 0; i < 12; ++i) EXPECT_TRUE(passes[i].data[0].Bytes() == BandOf(job, i)) << i;
}

// The board's report that pass 0 is done arrives with a bad CRC and is
// dropped: pass control never hears of it, the job is aborted after the
// pass time-out, and the job reports failure with its passes unprinted.
TEST_F(StandInPrintTest, ADroppedPassDoneReportFailsTheJobAndIsLogged) {
    constexpr int kBoardPassDone = 917;
    sim->CorruptMessageCrc(1, kBoardPassDone);
    KnownBandJob job(&frame, &view, &task, 8, kUnits, &log);
    const GuardedPrint print(job, frame, 30s);
    EXPECT_FALSE(print.Result());
    EXPECT_FALSE(print.Hung());
    EXPECT_EQ(g_bPrintAborted, 1);
    EXPECT_EQ(model->PassCount(), 1u) << "only pass 0 had its commands";
    EXPECT_EQ(job.m_nPassesReported, 0) << "the board's report of pass 0 never came";
    EXPECT_NE(CommandLog().find("LAST COMMAND CRC ERROR!"), std::string::npos);
}

}  // namespace
