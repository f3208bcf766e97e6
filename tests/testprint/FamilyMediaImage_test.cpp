// What the newer families' patterns put on the media, rebuilt by the board
// stand-in from what it received.

#include <gtest/gtest.h>

#include <map>

#include "MediaImageFixture.h"
#include "testprint/TestPrintRequest.h"

namespace {

using FamilyMediaImageTest = MediaImageTest;

TEST_F(FamilyMediaImageTest, EightColourNozzleCheckShowsOneDashPerNozzle) {
    StandInModel("KM1024i_8C.ini");  // eight channels, two heads each, one level
    TaskItem shape;
    const boardsim::SimMediaImage image =
        Print("CEightColorTestFactrory", kTestNozzleCheck, 4096, -1, &shape);
    ASSERT_EQ(model->PassCount(), 1u);
    EXPECT_TRUE(host.messages.empty()) << host.messages.front();
    EXPECT_EQ(image.Outside(), 0);
    // The block pitch from the glyph width the print used.
    GlyphSet set;
    ASSERT_TRUE(set.Load(STELMAR_BIN_DIR, shape.m_nPrintXDpi));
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

// The dash rows of one channel's nozzle blocks: rows with one dash of len
// dots in one of the four dash columns (pitch apart) from X.
int DashRows(const boardsim::SimMediaImage& image, int c, int X, int len, int pitch,
             std::map<int, int>* perColumn) {
    int rows = 0;
    for (int r = 0; r < image.Shape().rows; ++r) {
        const auto runs = MediaImageTest::Runs(image, c, r, X - 2, X + 3 * pitch + len);
        if (runs.empty()) continue;
        EXPECT_EQ(runs.size(), 1u) << "row " << r;
        const int start = runs[0].first - X;
        EXPECT_TRUE(start % pitch == 0 && start / pitch <= 3) << "row " << r << " at " << start;
        EXPECT_EQ(runs[0].second, len) << "row " << r;
        ++(*perColumn)[start / pitch];
        ++rows;
    }
    return rows;
}

TEST_F(FamilyMediaImageTest, SampleModelsPrintTheirFamiliesNozzleChecks) {
    struct Case {
        const char* model;
        const char* family;
        int passes;
        int dashLen, dashPitch, blockPitch;
    };
    // Polaris: d 120, g 8, u 984, s 240. RowCross: d 80, g 4, u 652, s 120.
    const Case cases[] = {
        {"Polaris512_V4_CMYKW.ini", "CPolarisTestFactory", 2, 120, 128, 1224},
        {"Polaris512_4G_CMYK.ini", "CRowCrossTestFactrory", 4, 80, 84, 772},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.model);
        CGlobalParam& p = StandInModel(c.model);
        const boardsim::SimMediaImage image = Print(c.family, kTestNozzleCheck, 6000);
        EXPECT_TRUE(host.messages.empty()) << host.messages.front();
        ASSERT_EQ(model->PassCount(), static_cast<std::size_t>(c.passes));
        EXPECT_EQ(image.Outside(), 0);
        // Every head of the channel prints one dash per nozzle, a quarter of
        // its nozzles in each dash column.
        for (int channel : {0, p.ColorNo - 1}) {
            std::map<int, int> perColumn;
            const int rows =
                DashRows(image, channel, channel * c.blockPitch, c.dashLen, c.dashPitch, &perColumn);
            EXPECT_EQ(rows, p.GroupNo * p.HeadHoleNo) << channel;
            for (int q = 0; q < 4; ++q)
                EXPECT_EQ(perColumn[q], p.GroupNo * p.HeadHoleNo / 4) << channel << "/" << q;
        }
        sim.reset();
        model.reset();
        reader.reset();
        pcie.reset();
        host.messages.clear();
    }
}

}  // namespace
