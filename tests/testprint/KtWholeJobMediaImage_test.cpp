// Kt patterns whose marks reach past the width their class gives the job,
// printed on the board stand-in: the media it rebuilds holds every channel's
// marks inside the job, none cut or sent beyond it.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LayoutSupport.h"
#include "MediaImageFixture.h"
#include "boardsim/media/SimMediaImage.h"
#include "config/CGlobalParam.h"
#include "device/CVornDeviceInterface.h"
#include "testprint/TestPrintRequest.h"

namespace {

using boardsim::SimMediaImage;

class KtWholeJobTest : public MediaImageTest {
protected:
    // The model on the stand-in, as a board that takes nozzle words; white
    // heads print.
    CGlobalParam& Start(const std::string& file) {
        CGlobalParam& p = StandInModel(file);
        p.PrintVer = 3;
        p.OutputInterface = kBoardPcieV3;
        p.IfPrintWhite = 1;
        return p;
    }

    // Lets the stand-in go before the next model starts its own.
    void StopStandIn() {
        reader.reset();
        pcie.reset();
        model.reset();
        sim.reset();
        g_pcieDeviceList.Rescan();
        host.messages.clear();
    }

    // Prints the type and checks that the media holds the channels' ink
    // inside the job; the image for more checks.
    SimMediaImage PrintWhole(int type, const std::vector<int>& inkedChannels) {
        CGlobalParam& p = *CGlobalParam::GetInstance();
        TaskItem shape;
        const SimMediaImage image =
            Print("CKtTestFactrory", type, 8 * p.HeadHoleNo * p.GroupNo, -1, &shape);
        EXPECT_TRUE(host.messages.empty()) << host.messages.front();
        EXPECT_GT(model->PassCount(), 0u);
        EXPECT_EQ(image.Outside(), 0) << "dots outside a job of " << shape.m_nBytesPerRow << " bytes";
        for (int c : inkedChannels) EXPECT_GT(image.Dots(c), 0) << "channel " << c;
        return image;
    }
};

TEST_F(KtWholeJobTest, QuickStepTestPrintsEveryColourChannelsBarsInsideTheJob) {
    for (const char* file : {"KM1024i_8C.ini", "KM1024i_6C2W_WhiteBehind.ini", "KM512_UVUSB.ini"}) {
        SCOPED_TRACE(file);
        CGlobalParam& p = Start(file);
        std::vector<int> colours;
        for (int c = 0; c < p.ColorNo - p.WhiteColorNo; ++c) colours.push_back(c);
        const SimMediaImage image = PrintWhole(kTestQuickStep, colours);
        // Every colour channel prints the same bars.
        for (int c : colours) EXPECT_EQ(image.Dots(c), image.Dots(0)) << "channel " << c;
        StopStandIn();
    }
}

TEST_F(KtWholeJobTest, NozzleCheckOfFiveChannelsWithoutWhitePrintsEveryChannelsBlock) {
    CGlobalParam& p = Start("KM1024i_8C.ini");
    GrowHeads(p, 5, 2);
    p.WhiteColorNo = 0;
    p.InvalidateLookupCaches();
    const SimMediaImage image = PrintWhole(kTestNozzleCheck, {0, 1, 2, 3, 4});
    // One dash per nozzle: the same block for every channel, apart from the
    // channel's own label under it (a few hundred dots of its glyphs).
    for (int c = 1; c < 5; ++c)
        EXPECT_NEAR(image.Dots(c), image.Dots(0), image.Dots(0) / 200) << "channel " << c;
}

TEST_F(KtWholeJobTest, HeadArrangementOfEightChannelsWithWhitesPrintsEveryChannel) {
    Start("KM1024i_8C.ini");
    PrintWhole(kTestVertical, {0, 1, 2, 3, 4, 5, 6, 7});
}

// The vernier scales on heads of 1024 nozzles (more than the scale rows are
// listed for): the reference head's numbered scales and every compared
// head's scales print, each a whole scale of 21 boxed ticks in a media row;
// the channels without a scale column on eight channels stay blank.
TEST_F(KtWholeJobTest, VernierOnThousandNozzleHeadsPrintsEveryComparedHeadsScale) {
    CGlobalParam& p = Start("KM1024i_8C.ini");
    ASSERT_EQ(p.HeadHoleNo, 1024);
    p.NewTestPicNotUse = 1;  // bare ticks: two lines a tick
    TaskItem shape;
    const SimMediaImage image = Print("CKtTestFactrory", kTestHorizontal,
                                      4 * p.HeadHoleNo * p.GroupNo, p.CaliResolutionX, &shape);
    EXPECT_TRUE(host.messages.empty()) << host.messages.front();
    EXPECT_EQ(image.Outside(), 0);
    const int width = 8 * shape.m_nBytesPerRow;
    for (int c = 0; c < p.ColorNo; ++c) {
        int wholeScaleRows = 0;
        for (int r = 0; r < image.Shape().rows; ++r)
            if (Runs(image, c, r, 0, width).size() >= 42u) ++wholeScaleRows;
        if (c < 4) EXPECT_GT(wholeScaleRows, 0) << "channel " << c << " prints no scale";
        else EXPECT_EQ(image.Dots(c), 0) << "channel " << c;
    }
}

}  // namespace
