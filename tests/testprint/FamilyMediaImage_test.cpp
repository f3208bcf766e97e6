// What the FourWhite and VerOffset nozzle checks put on the media, rebuilt by
// the stand-in from the nozzle words and feeds it received: one dash per
// nozzle, a quarter of each head's nozzles per dash column, for every head
// the family prints.

#include <gtest/gtest.h>

#include <map>
#include <memory>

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
#include "testprint/CFourWhiteTestFactroty.h"
#include "testprint/CVerOffsetTestFactroty.h"
#include "testprint/TestPrintRequest.h"
#include "TestPaths.h"

namespace {

using boardsim::SimMediaImage;
using boardsim::SimMediaJob;

class FamilyMediaImageTest : public MediaImageTest {
protected:
    void StartStandIn(const std::string& file) {
        CGlobalParam& p = StandInModel(file);
        // White heads print (the stand-in leaves them dry otherwise), in no
        // white style of their own.
        p.IfPrintWhite = 1;
        p.WhiteHeadPrintStyle = 0;
        // A pass can be announced before the data of the one before it has
        // all arrived; with the bytes of a column known the stand-in splits
        // the data between them exactly (8 channels x 2 heads x 1024 nozzle
        // slots, two bits a slot).
        model->SetColumnBytes(4096);
    }

    // Prints the nozzle check of the family and rebuilds the media.
    SimMediaImage PrintNozzleCheck(std::unique_ptr<CTestFactroryBase> factory, int restMs = 0) {
        factory->m_strGlyphFolder = stelmar_test::BinDir();
        factory->m_nRestMs = restMs;
        EXPECT_TRUE(factory->PrintTest(&host, kTestNozzleCheck, -1, -1, -1, -1));
        const TaskItem& shape = factory->m_Task;
        CGlobalParam& p = *CGlobalParam::GetInstance();
        SimMediaJob media(p, {shape.m_nPrintXDpi, shape.m_nPrintYDpi, 1, p.ColorNo,
                              shape.m_nBytesPerRow, 6 * 4136});
        EXPECT_TRUE(media.Error().empty()) << media.Error();
        SimMediaImage image;
        std::string error;
        EXPECT_TRUE(ComposeKept(media, -1, &image, &error)) << error;
        return image;
    }

    // The dash rows of channel c's block at X: every inked row left of the
    // solid block holds one dash of D dots in one of four columns D + S
    // apart; returns the dash count per column.
    std::map<int, int> DashColumns(const SimMediaImage& image, int c, int X, int D, int S) {
        std::map<int, int> perColumn;
        const int solid = X + 3 * S + 4 * D;
        for (int r = 0; r < image.Shape().rows; ++r) {
            std::vector<std::pair<int, int>> runs;
            for (int x = std::max(X - 4, 0); x < solid; ++x) {
                if (!image.Dot(c, r, x)) continue;
                int end = x;
                while (end < solid && image.Dot(c, r, end)) ++end;
                runs.emplace_back(x, end - x);
                x = end;
            }
            if (runs.empty()) continue;
            EXPECT_EQ(runs.size(), 1u) << "channel " << c << " row " << r;
            if (runs.size() != 1) continue;
            const int start = runs[0].first - X;
            EXPECT_TRUE(start % (D + S) == 0 && start / (D + S) <= 3)
                << "channel " << c << " row " << r << " start " << start;
            EXPECT_EQ(runs[0].second, D) << "channel " << c << " row " << r;
            ++perColumn[start / (D + S)];
        }
        return perColumn;
    }
};

TEST_F(FamilyMediaImageTest, FourWhiteNozzleCheckColoursThenWhitesOneDashPerNozzle) {
    StartStandIn("KM1024i_6C2W_WhiteBehind.ini");
    // The white heads level with the colour heads, so that the rebuilt media
    // holds the white rows too.
    CGlobalParam::GetInstance()->WhiteHeadVerPos = 0;
    const SimMediaImage image = PrintNozzleCheck(std::make_unique<CFourWhiteTestFactroty>());
    ASSERT_EQ(model->PassCount(), 4u);
    EXPECT_EQ(image.Outside(), 0);
    const int N = 1024;
    // Colour channels at 772 c, the white ones from the left edge again.
    for (const auto& [c, X] : {std::pair{0, 0}, std::pair{3, 3 * 772}, std::pair{5, 5 * 772},
                               std::pair{6, 0}, std::pair{7, 772}}) {
        SCOPED_TRACE(c);
        const std::map<int, int> perColumn = DashColumns(image, c, X, 80, 4);
        for (int k = 0; k < 4; ++k) EXPECT_EQ(perColumn.count(k) ? perColumn.at(k) : 0, 2 * N / 4) << k;
        EXPECT_GT(image.Dots(c), 0);
    }
    // Nothing of a white channel lies right of its two blocks' row.
    for (int r = 0; r < image.Shape().rows; ++r) EXPECT_FALSE(image.Dot(6, r, 772 + 10)) << r;
}

TEST_F(FamilyMediaImageTest, VerOffsetNozzleCheckEveryChannelOneDashPerNozzle) {
    StartStandIn("KM1024i_6C2W_VerOffset.ini");
    const SimMediaImage image = PrintNozzleCheck(std::make_unique<CVerOffsetTestFactroty>());
    ASSERT_EQ(model->PassCount(), 2u);
    EXPECT_EQ(image.Outside(), 0);
    const int N = 1024;
    for (int c : {0, 2, 5, 6, 7}) {
        SCOPED_TRACE(c);
        const std::map<int, int> perColumn = DashColumns(image, c, 526 * c, 60, 2);
        for (int k = 0; k < 4; ++k) EXPECT_EQ(perColumn.count(k) ? perColumn.at(k) : 0, 2 * N / 4) << k;
    }
}

}  // namespace
