// What the Konica nozzle check and horizontal alignment put on the media,
// rebuilt by the stand-in from the nozzle words and feeds it received: one
// dash per nozzle, and vernier ticks that meet at the middle without a
// horizontal error and one tick away with an error of one vernier step.

#include <gtest/gtest.h>

#include <map>
#include <memory>

#include "KonicaFixture.h"
#include "MediaImageFixture.h"
#include "boardsim/BoardSim.h"
#include "boardsim/SimBoardModel.h"
#include "boardsim/SimTestSupport.h"
#include "boardsim/media/SimMediaImage.h"
#include "boardsim/media/SimMediaJob.h"
#include "config/CGlobalParam.h"
#include "device/CKtPCIE.h"
#include "engine/PrintState.h"
#include "engine/StandInFixture.h"
#include "platform/Clock.h"
#include "testprint/CKonicaTestFactroty.h"
#include "testprint/TestPrintRequest.h"
#include "testprint/TestPrintThread.h"
#include "TestPaths.h"

namespace {

using boardsim::SimMediaImage;
using boardsim::SimMediaJob;

class KonicaMediaImageTest : public MediaImageTest {
protected:
    KonicaMediaImageTest() {
        CGlobalParam& p = StandInModel("Polaris512_CMYK4G.ini");
        EXPECT_EQ(p.OutputInterface, "UV_PCIE_V3");  // the in-process stand-in's board
    }

    // Prints the pattern through the Konica factory and rebuilds the media
    // of its first passes (all of them for -1).
    SimMediaImage Print(int type, int resolution, int passes = -1) {
        CKonicaTestFactroty factory;
        factory.m_strGlyphFolder = stelmar_test::BinDir();
        factory.m_nRestMs = 0;
        CGlobalParam& p = *CGlobalParam::GetInstance();
        const int style = p.WhiteHeadPrintStyle;
        p.WhiteHeadPrintStyle = 0;
        EXPECT_TRUE(factory.PrintTest(&host, type, -1, 0, resolution, 1));
        p.WhiteHeadPrintStyle = style;
        const TaskItem& shape = factory.m_Task;
        SimMediaJob media(p, {shape.m_nPrintXDpi, shape.m_nPrintYDpi, 1, p.ColorNo,
                              shape.m_nBytesPerRow, 8000});
        EXPECT_TRUE(media.Error().empty()) << media.Error();
        SimMediaImage image;
        std::string error;
        // The first passes of the vernier have no feed: their rows start
        // after a band's worth of unprinted media.
        const int firstRows = passes >= 0 ? 2 * media.BandRows() : -1;
        // The passes are read where the stand-in keeps them.
        model->ReadPasses([&](std::vector<const boardsim::SimPass*> printed) {
            if (passes >= 0 && printed.size() > static_cast<std::size_t>(passes))
                printed.resize(static_cast<std::size_t>(passes));
            EXPECT_TRUE(SimMediaImage::Compose(media, printed, firstRows, &image, &error)) << error;
        });
        return image;
    }

};

TEST_F(KonicaMediaImageTest, NozzleCheckShowsOneDashPerNozzleOfEveryHead) {
    const SimMediaImage image = Print(kTestNozzleCheck, -1);
    ASSERT_EQ(model->PassCount(), 4u);
    EXPECT_EQ(image.Outside(), 0);
    const int H = 256;
    for (int c = 0; c < 4; ++c) {
        SCOPED_TRACE(c);
        const int X = 772 * c;
        std::map<int, int> perColumn;
        int dashRows = 0;
        for (int r = 0; r < image.Shape().rows; ++r) {
            const auto runs = Runs(image, c, r, X - 4, X + 332);
            if (runs.empty()) continue;
            ++dashRows;
            ASSERT_EQ(runs.size(), 1u) << "row " << r;
            const int start = runs[0].first - X;
            ASSERT_TRUE(start % 84 == 0 && start / 84 <= 3) << "row " << r << " start " << start;
            ASSERT_EQ(runs[0].second, 80) << "row " << r;
            ++perColumn[start / 84];
        }
        // Four heads (one per pass), each nozzle one dash.
        EXPECT_EQ(dashRows, 4 * H);
        for (int k = 0; k < 4; ++k) EXPECT_EQ(perColumn[k], H) << "column " << k;
    }
}

TEST_F(KonicaMediaImageTest, EveryPatternPrintsItsPassesAndEndsReady) {
    struct Case {
        int type;
        std::vector<bool> fed;  // which passes move the media
    };
    // Four groups in two levels, four colours, 256 nozzles.
    const Case cases[] = {
        {kTestQuickHorizontal, {0, 1, 0, 1, 0, 1, 0, 1, 0, 0}},
        {kTestVertical, {1, 1}},
        {kTestHeadTilt, {1, 1, 1}},
        {kTestVerticalCorrection, {1, 1, 1}},
        {kTestBidirectional, {0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        model->ClearPasses();
        frame.state = PrintFrame::kPrinting;
        auto request = std::make_unique<TestPrintRequest>();
        request->type = c.type;
        request->resolution = 400;
        request->speedIndex = 0;
        request->host = &host;
        auto factory = std::make_unique<CKonicaTestFactroty>();
        factory->m_strGlyphFolder = stelmar_test::BinDir();
        factory->m_nRestMs = 0;
        request->factory = std::move(factory);
        TestPrintThread::Run(std::move(request));
        EXPECT_EQ(frame.state, PrintFrame::kReady);
        EXPECT_EQ(g_bPrintAborted, 0);
        EXPECT_TRUE(host.messages.empty()) << host.messages.front();
        const std::vector<boardsim::SimPass> passes = model->Passes();
        ASSERT_EQ(passes.size(), c.fed.size());
        for (std::size_t i = 0; i < passes.size(); ++i) {
            EXPECT_EQ(passes[i].feed > 0, c.fed[i]) << "pass " << i;
            EXPECT_GT(passes[i].data[0].Size(), 0u) << "pass " << i;
        }
        EXPECT_EQ(model->PrintState(), boardsim::SimPrintState::Idle);
    }
}

class KonicaVernierImageTest : public KonicaMediaImageTest,
                               public ::testing::WithParamInterface<int> {};

// The compared head (channel 1, group 0) prints its lower scale (forward,
// pass 2) and its upper scale (backward, pass 3) over the reference head's
// numbered scale in the same media rows (no feed before pass 3's end), with
// the same error both ways. Ticks are bare lines at x and x + 50: the tick
// whose lines are inked by both channels is the one that meets.
TEST_P(KonicaVernierImageTest, TicksMeetWhereTheHorizontalErrorPutsThem) {
    const int error = GetParam();
    CGlobalParam& p = *CGlobalParam::GetInstance();
    p.NewTestPicNotUse = 1;
    p.HoriTestType = 0;  // one vernier step is 10 dots
    const int head = p.FindHeadIndex(1, 0);
    ASSERT_GE(head, 0);
    for (auto* tables : {&p.HoriPositiveErr, &p.HoriNagetiveErr})
        for (auto& table : *tables) {
            if (table.size() <= static_cast<std::size_t>(head)) table.resize(static_cast<std::size_t>(head) + 1, 0);
            table[static_cast<std::size_t>(head)] = error;
        }
    const SimMediaImage image = Print(kTestHorizontal, 400, 4);
    EXPECT_EQ(image.Outside(), 0);
    // Column 1 of the scales: tick 0 at 20 + 200 + 18 x 120.
    const int x0 = 2380;
    std::vector<int> meeting;
    int rowsBoth = 0;
    for (int r = 0; r < image.Shape().rows; ++r) {
        if (Runs(image, 0, r, x0 - 200, x0 + 2400).empty()) continue;
        if (Runs(image, 1, r, x0 - 200, x0 + 2400).empty()) continue;
        ++rowsBoth;
        for (int i = 0; i <= 18; ++i) {
            const int x = x0 + 120 * i;
            if (image.Dot(1, r, x) && image.Dot(1, r, x + 50)) meeting.push_back(i);
        }
    }
    ASSERT_GT(rowsBoth, 0);
    ASSERT_FALSE(meeting.empty());
    // Every shared row meets at the same tick: 9 (the middle, number 0)
    // without an error, one tick off with an error of one step.
    for (int i : meeting) EXPECT_EQ(i, 9 + error / 10);
}

INSTANTIATE_TEST_SUITE_P(Errors, KonicaVernierImageTest, ::testing::Values(0, 10, -10));

}  // namespace
