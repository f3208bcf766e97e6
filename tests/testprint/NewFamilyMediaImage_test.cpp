// What the newer families' patterns put on the media, rebuilt by the board
// stand-in from what it received.

#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "MediaImageFixture.h"
#include "testprint/TestPrintRequest.h"
#include "TestPaths.h"

namespace {

using NewFamilyMediaImageTest = MediaImageTest;

TEST_F(NewFamilyMediaImageTest, EightColourNozzleCheckShowsOneDashPerNozzle) {
    StandInModel("KM1024i_8C.ini");  // eight channels, two heads each, one level
    TaskItem shape;
    const boardsim::SimMediaImage image =
        Print("CEightColorTestFactrory", kTestNozzleCheck, 4096, -1, &shape);
    ASSERT_EQ(model->PassCount(), 1u);
    EXPECT_TRUE(host.messages.empty()) << host.messages.front();
    EXPECT_EQ(image.Outside(), 0);
    // The block pitch from the glyph width the print used.
    GlyphSet set;
    ASSERT_TRUE(set.Load(stelmar_test::BinDir(), shape.m_nPrintXDpi));
    const int pitch = 326 + static_cast<int>(9.6 * set.Band().labelW);
    const int N = 1024;
    const int rows = image.Shape().rows;
    for (int c : {0, 4, 7}) {
        for (int k = 0; k < 2; ++k) {
            SCOPED_TRACE(std::to_string(c) + "/" + std::to_string(k));
            const int X = (2 * c + k) * pitch;
            // Each inked row of the dash columns holds one dash of 80 dots in
            // one of the four columns 82 apart; a quarter of the head's
            // nozzles print in each column.
            std::map<int, int> perColumn;
            int dashRows = 0;
            const int labelByte = (X + 326) / 8 * 8 - X;
            for (int r = 0; r < rows; ++r) {
                const auto runs = Runs(image, c, r, X - 2, X + labelByte);
                if (runs.empty()) continue;
                ++dashRows;
                ASSERT_EQ(runs.size(), 1u) << "row " << r;
                const int start = runs[0].first - X;
                ASSERT_TRUE(start % 82 == 0 && start / 82 <= 3) << "row " << r << " at " << start;
                // The label starts in the byte after the dashes' last
                // full byte: the rightmost dash is seen up to that byte.
                ASSERT_EQ(runs[0].second, start == 246 ? labelByte - 246 : 80) << "row " << r;
                ++perColumn[start / 82];
            }
            EXPECT_EQ(dashRows, N);
            for (int q = 0; q < 4; ++q) EXPECT_EQ(perColumn[q], N / 4) << "column " << q;
        }
    }
}

}  // namespace

namespace {

TEST_F(NewFamilyMediaImageTest, SampleModelsPrintTheirFamiliesNozzleChecks) {
    struct Case {
        const char* model;
        const char* family;
        int passes;
    };
    const Case cases[] = {
        {"Polaris512_V4_CMYKW.ini", "CPolarisTestFactory", 2},
        {"Polaris512_4G_CMYK.ini", "CRowCrossTestFactrory", 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.model);
        CGlobalParam& p = StandInModel(c.model);
        // The print runs to its end on the stand-in: one pass per head group,
        // fed after the first, the board idle at the end.
        Print(c.family, kTestNozzleCheck, 6000);
        EXPECT_TRUE(host.messages.empty()) << host.messages.front();
        const std::vector<boardsim::SimPass> passes = model->Passes();
        ASSERT_EQ(passes.size(), static_cast<std::size_t>(c.passes));
        uint64_t bytes = 0;
        for (const boardsim::SimPass& sp : passes) bytes += sp.data[0].Size();
        EXPECT_GT(bytes, 0u);
        EXPECT_GT(passes.front().feed, 0);
        EXPECT_EQ(p.GroupNo, c.passes);
        EXPECT_EQ(model->PrintState(), boardsim::SimPrintState::Idle);
        sim.reset();
        model.reset();
        reader.reset();
        pcie.reset();
        host.messages.clear();
    }
}

}  // namespace

namespace {

// Every nozzle of every head prints in the nozzle check, each on its own
// media row: a channel inks exactly as many rows as it has nozzles.
TEST_F(NewFamilyMediaImageTest, NozzleChecksInkOneRowPerNozzle) {
    struct Case {
        const char* model;
        const char* family;
    };
    const Case cases[] = {
        {"Polaris512_V4_CMYKW.ini", "CPolarisTestFactory"},
        {"Polaris512_4G_CMYK.ini", "CRowCrossTestFactrory"},
        {"Polaris512_CMYKW.ini", "CxWhiteHeadHoriArray"},
        {"Polaris512_CMYKW.ini", "CTwoBitTestFactroty"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.family) + " on " + c.model);
        CGlobalParam& p = StandInModel(c.model);
        p.OutputInterface = "UV_PCIE_V3";
        p.IfPrintWhite = 1;
        const boardsim::SimMediaImage image = Print(c.family, kTestNozzleCheck, 8000);
        EXPECT_TRUE(host.messages.empty()) << host.messages.front();
        EXPECT_EQ(image.Outside(), 0);
        for (int ch = 0; ch < p.ColorNo; ++ch) {
            int rows = 0;
            for (int r = 0; r < image.Shape().rows; ++r)
                if (!Runs(image, ch, r, 0, 8 * image.Shape().bytesPerRow).empty()) ++rows;
            EXPECT_EQ(rows, p.GroupNo * p.HeadHoleNo) << "channel " << ch;
        }
        sim.reset();
        model.reset();
        reader.reset();
        pcie.reset();
        host.messages.clear();
    }
}

}  // namespace
