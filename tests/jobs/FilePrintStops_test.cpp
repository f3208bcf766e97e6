// The file job's pass loop on the machine's states and on a resumed task:
// a cancel and a machine gone offline end the job with one history line of
// the passes the board reported printed; a resumed task prints exactly the passes a whole
// print would have printed from its resume point; covered passes print each
// band again.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "FilePrintFixture.h"
#include "platform/TextUtil.h"

namespace {

using namespace std::chrono_literals;

class FilePrintStops : public FilePrintTest {
protected:
    // A job of 5 passes: (5000 + 2048) / 2048 -> 4, and one for the lamp
    // (7 passes for 9000 rows).
    void SetUpJob(int rows = 5000) {
        CGlobalParam& p = Load("KM1024i_8C.ini");
        raster = MakeRaster(p.ColorNo, rows, 24, 1);
        SetTask(raster);
    }
    // Puts the machine into `state` once the stand-in has printed `passes`.
    std::thread StateAfter(std::size_t passes, uint8_t state) {
        return std::thread([this, passes, state] {
            // The passes must come: the wait lasts the hang guard, so that a
            // loaded machine's slow job still meets the state change.
            if (model->WaitForPasses(passes, stelmar_test::WaitBound(30s))) frame.state = state;
        });
    }
    RipRaster raster;
};

TEST_F(FilePrintStops, ACancelEndsTheJobWithOneHistoryLineOfThePassesHandedOver) {
    SetUpJob();
    auto job = MakeJob();
    std::thread op = StateAfter(1, PrintFrame::kCancelRequested);
    EXPECT_FALSE(GuardedPrint(*job));
    op.join();
    EXPECT_FALSE(hung);
    EXPECT_EQ(g_bPrintAborted, 0) << "a cancel is a soft stop";
    EXPECT_EQ(job->GetTotalPassNum(), 5);
    const std::size_t printed = model->PassCount();
    EXPECT_GE(printed, 1u);
    EXPECT_LT(printed, 5u);
    const std::vector<int> cells = view.StatusCells();
    ASSERT_EQ(cells.size(), 2u);
    EXPECT_EQ(cells[0], 188);
    EXPECT_EQ(cells[1], 189);
    const std::vector<std::string> lines = HistoryLines();
    ASSERT_EQ(lines.size(), 1u);
    // Fewer than all passes: the percent is below 100 and no copy counts.
    EXPECT_EQ(lines[0].find(">100.0>"), std::string::npos) << lines[0];
    EXPECT_EQ(task.m_nPrintedCount, 0);
    EXPECT_TRUE(view.counted.empty());
    // The percent is of the passes the board reported printed, not of those
    // handed over.
    const int reported = job->m_nPassesReported;
    EXPECT_LE(reported, static_cast<int>(printed));
    const std::string percent = ">" + platform::FormatFixed(reported * 100.0 / 5, 1) + ">";
    EXPECT_NE(lines[0].find(percent), std::string::npos) << lines[0] << " " << percent;
}

TEST_F(FilePrintStops, AMachineGoneOfflineAbortsTheJob) {
    SetUpJob();
    auto job = MakeJob();
    std::thread op = StateAfter(1, PrintFrame::kOffline);
    EXPECT_FALSE(GuardedPrint(*job));
    op.join();
    EXPECT_FALSE(hung);
    EXPECT_EQ(g_bPrintAborted, 1);
    EXPECT_LT(model->PassCount(), 5u);
    EXPECT_EQ(HistoryLines().size(), 1u);
    EXPECT_EQ(view.StatusCells().back(), 189);
}

TEST_F(FilePrintStops, AResumedTaskPrintsThePassesAfterItsResumePointByteForByte) {
    SetUpJob(9000);
    {
        auto whole = MakeJob();
        ASSERT_TRUE(GuardedPrint(*whole));
    }
    const std::vector<boardsim::SimPass> all = model->Passes();
    ASSERT_EQ(all.size(), 7u);
    model->ClearPasses();
    ResetEvents();
    frame.state = PrintFrame::kPrinting;

    // Kept at pass 2 when the power went: passes 0 and 1 are skipped (one
    // nozzle height of one pass is read again), printing starts at pass 2.
    task.m_bResume = 1;
    task.m_nResumePosition = 2;
    task.m_bPowerLost = 1;
    auto job = MakeJob();
    int first = 0, resume = 0;
    job->GetResumePasses(&first, &resume);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(resume, 2);
    ASSERT_TRUE(GuardedPrint(*job));
    EXPECT_EQ(task.m_nResumePass, 0);
    const std::vector<boardsim::SimPass> resumed = model->Passes();
    ASSERT_EQ(resumed.size(), 5u);
    EXPECT_GT(SetBits(resumed[1].data[0]), 0);
    // The first printed pass lacks only the rows of the skipped pass that the
    // heads' vertical offsets keep under them; every later pass is the same.
    EXPECT_LE(SetBits(resumed[0].data[0]), SetBits(all[2].data[0]));
    EXPECT_GE(SetBits(resumed[0].data[0]), SetBits(all[2].data[0]) * 99 / 100);
    for (std::size_t j = 0; j < resumed.size(); ++j) {
        SCOPED_TRACE(j);
        if (j > 0) {
            EXPECT_TRUE(resumed[j].data[0].SameBytes(all[j + 2].data[0]));
        }
        EXPECT_EQ(resumed[j].columnCount, all[j + 2].columnCount);
        EXPECT_EQ(resumed[j].startColumn, all[j + 2].startColumn);
        EXPECT_EQ(resumed[j].feed, all[j + 2].feed);
    }
}

TEST_F(FilePrintStops, CoveredPassesPrintEveryBandThreeTimes) {
    SetUpJob();
    param->PassCoverNum = 3;
    param->PassCoverNumForColor = 3;
    param->PassCoverNumForWhite = 3;
    model->SetKeptDataBudget(600ull << 20);  // every pass's band
    auto job = MakeJob();
    ASSERT_TRUE(GuardedPrint(*job));
    const std::vector<boardsim::SimPass> passes = model->Passes();
    ASSERT_EQ(passes.size(), 15u);
    int64_t loaded = 0;
    for (std::size_t k = 0; k < 5; ++k) {
        SCOPED_TRACE(k);
        // Passes 3k and 3k + 2 run the same way over the same band; 3k + 1
        // runs back over it.
        EXPECT_TRUE(passes[3 * k].data[0].SameBytes(passes[3 * k + 2].data[0]));
        EXPECT_NE(passes[3 * k].direction, passes[3 * k + 1].direction);
        EXPECT_EQ(SetBits(passes[3 * k + 1].data[0]), SetBits(passes[3 * k].data[0]));
        loaded += SetBits(passes[3 * k].data[0]);
    }
    EXPECT_EQ(loaded, raster.ColourBits(param->ColorNo - param->WhiteColorNo));
    const std::vector<std::string> lines = HistoryLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find(">100.0>"), std::string::npos) << lines[0];
}

TEST_F(FilePrintStops, AColourChannelPrintsOnlyItsShareOfTheCoveredPasses) {
    SetUpJob();
    param->PassCoverNum = 2;
    param->PassCoverNumForColor = 1;  // colour channels print on the loading pass only
    auto job = MakeJob();
    ASSERT_TRUE(GuardedPrint(*job));
    const std::vector<boardsim::SimPass> passes = model->Passes();
    ASSERT_EQ(passes.size(), 10u);
    for (std::size_t k = 0; k < 5; ++k) EXPECT_EQ(SetBits(passes[2 * k + 1].data[0]), 0) << k;
}

}  // namespace

namespace {

// Blank skipping: a long blank stretch in the middle of the file makes blank
// bands and passes trimmed to their inked columns; the job still prints every
// dot of the file once and ends with its history line.
TEST_F(FilePrintStops, BlankSkippingPrintsEveryDotOnce) {
    CGlobalParam& p = Load("KM1024i_8C.ini");
    p.IgnoreBlank = 1;
    raster = MakeRaster(p.ColorNo, 9000, 24, 1, 1000, 8000);
    SetTask(raster);
    auto job = MakeJob();
    ASSERT_TRUE(GuardedPrint(*job));
    const std::vector<boardsim::SimPass> passes = model->Passes();
    EXPECT_LE(static_cast<int>(passes.size()), job->GetTotalPassNum());
    int64_t sent = 0;
    for (const boardsim::SimPass& pass : passes) sent += SetBits(pass.data[0]);
    EXPECT_EQ(sent, raster.ColourBits(p.ColorNo - p.WhiteColorNo));
    EXPECT_EQ(HistoryLines().size(), 1u);
}

}  // namespace
