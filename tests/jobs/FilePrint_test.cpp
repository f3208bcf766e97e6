// A RIP-file task printed through CPrint and the file job's pass loop
// against the board stand-in: every dot of the file reaches the board once,
// the passes go out in order with their records, the task shows printing
// then ready, and the month history gets one line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FilePrintFixture.h"
#include "platform/MessageBox.h"

namespace {

using namespace std::chrono_literals;

TEST_F(FilePrintTest, ARipFilePrintsEveryDotOnceOnKm1024i) {
    CGlobalParam& p = Load("KM1024i_8C.ini");
    const RipRaster raster = MakeRaster(p.ColorNo, 600, 60, 1);
    SetTask(raster);
    auto job = MakeJob();
    g_evtJobEndAck.Reset();
    ASSERT_TRUE(GuardedPrint(*job));
    EXPECT_FALSE(hung);
    EXPECT_TRUE(job->Refusal().empty());
    EXPECT_EQ(g_bPrintAborted, 0);
    EXPECT_TRUE(reader->JobEndCame());

    // N = 2 x 1024 rows a pass, one pass a step: (600 + 2048) / 2048 -> 2,
    // and one pass more for the lamp.
    EXPECT_EQ(job->GetTotalPassNum(), 3);
    EXPECT_EQ(job->StepTable(), std::vector<int>{2048});
    const std::vector<boardsim::SimPass> passes = model->Passes();
    ASSERT_EQ(passes.size(), 3u);
    int64_t bits = 0;
    for (std::size_t i = 0; i < passes.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(passes[i].index, static_cast<int>(i));
        EXPECT_GT(passes[i].columnCount, 0);
        EXPECT_GT(passes[i].travel, 0);
        EXPECT_FALSE(passes[i].onCard[1]);
        bits += SetBits(passes[i].data[0]);
    }
    // Both ways: the passes alternate their direction.
    EXPECT_NE(passes[0].direction, passes[1].direction);
    EXPECT_EQ(passes[0].direction, passes[2].direction);
    EXPECT_EQ(bits, raster.ColourBits(p.ColorNo - p.WhiteColorNo));

    EXPECT_EQ(view.StatusCells(), (std::vector<int>{188, 187}));
    // The copy is handed to the task list, which counts it; the print
    // thread never writes the task's count.
    EXPECT_EQ(view.counted, std::vector<int>{1});
    EXPECT_EQ(task.m_nPrintedCount, 0);
    const std::vector<std::string> lines = HistoryLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find(">job.prt>02>00>720X720>"), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find(">100.0>"), std::string::npos) << lines[0];
}

// Every bit of the colour channels' dots reaches the board once.
class FilePrintModels : public FilePrintTest {
protected:
    void PrintAndCount(const char* file, int xDpi, int yDpi, int bits) {
        CGlobalParam& p = Load(file);
        RipRaster raster = MakeRaster(p.ColorNo, 500, 48, bits);
        raster.xDpi = xDpi;
        raster.yDpi = yDpi;
        SetTask(raster);
        auto job = MakeJob();
        ASSERT_TRUE(GuardedPrint(*job));
        const std::vector<boardsim::SimPass> passes = model->Passes();
        ASSERT_EQ(static_cast<int>(passes.size()), job->GetTotalPassNum());
        int64_t sent = 0;
        for (const boardsim::SimPass& pass : passes)
            sent += SetBits(pass.data[0]) + SetBits(pass.data[1]);
        EXPECT_EQ(sent, raster.ColourBits(p.ColorNo - p.WhiteColorNo));
    }
};

TEST_F(FilePrintModels, TwoBitDotsOnKm1024i) { PrintAndCount("KM1024i_8C.ini", 720, 720, 2); }

TEST_F(FilePrintModels, RicohGen5OnTwoCardsAt64Bits) {
    PrintAndCount("RicohGen5_CMYK2WV.ini", 600, 1200, 1);
}

TEST_F(FilePrintTest, JobsThatCannotPrintAreRefusedAndSendNothing) {
    Load("KM1024i_8C.ini");
    std::vector<std::string> boxes;
    const auto old = platform::SetMessageBoxHandler([&](const std::string& text, const std::string&, unsigned) {
        boxes.push_back(text);
        return platform::IDOK;
    });
    struct Case {
        const char* name;
        std::function<void()> spoil;
        const char* says;
    };
    const Case cases[] = {
        {"no task", [&] { view.running = nullptr; }, "The job cannot be printed: there is no task to print."},
        {"missing file", [&] { task.m_strRipPath = home.PathOf("gone.prt"); }, "gone.prt"},
        {"more passes than rows", [&] { param->HeadHoleNo = 1; param->GroupNo = 1; task.m_nPassValue = 4; }, "too few"},
        {"not a RIP source", [&] { task.m_nSourceKind = 1; }, "not a RIP file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetTask(MakeRaster(param->ColorNo, 100, 32, 1));
        c.spoil();
        frame.state = PrintFrame::kPrinting;
        auto job = MakeJob();
        EXPECT_FALSE(GuardedPrint(*job));
        EXPECT_NE(job->Refusal().find(c.says), std::string::npos) << job->Refusal();
        ASSERT_FALSE(boxes.empty());
        EXPECT_EQ(boxes.back(), job->Refusal());
        EXPECT_EQ(frame.state, PrintFrame::kReady);
        EXPECT_EQ(model->PassCount(), 0u);
    }
    EXPECT_TRUE(HistoryLines().empty());
    platform::SetMessageBoxHandler(old);
}

}  // namespace
