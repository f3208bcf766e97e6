// What the FourWhite and VerOffset patterns put on the media, rebuilt by the
// stand-in from the nozzle words and feeds it received: the FourWhite
// vernier ticks of a compared head meet the reference ticks at the middle
// (number 0) without a horizontal error, and one tick away per vernier step
// of error set for that head alone; and every pattern of the two families
// prints through its factory and leaves ink where the pattern is, or is
// refused with a message.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "MediaImageFixture.h"
#include "boardsim/media/SimMediaImage.h"
#include "boardsim/media/SimMediaJob.h"
#include "config/CGlobalParam.h"
#include "engine/transfer/PassInverse.h"
#include "testprint/CFourWhiteTestHori.h"
#include "testprint/TestPrintRequest.h"
#include "TestPaths.h"

namespace {

using boardsim::SimMediaImage;
using boardsim::SimMediaJob;

class WhiteFamilyImageTest : public MediaImageTest {
protected:
    // The sample model on the stand-in, white heads printing in no white
    // style of their own (the stand-in leaves white channels dry otherwise),
    // bare ticks, and no head with a horizontal error.
    CGlobalParam& Start(const std::string& file) {
        CGlobalParam& p = StandInModel(file);
        p.IfPrintWhite = 1;
        p.WhiteHeadPrintStyle = 0;
        p.NewTestPicNotUse = 1;
        p.HoriTestType = 0;  // one vernier step is 10 dots
        for (auto* tables : {&p.HoriPositiveErr, &p.HoriNagetiveErr})
            for (auto& table : *tables) std::fill(table.begin(), table.end(), 0);
        p.InvalidateLookupCaches();
        // A whole job's nozzle words are kept: 60 to 85 MB a pass, up to
        // 14 passes.
        model->SetKeptDataBudget(1536ull << 20);
        return p;
    }

    // The horizontal error of one head, both print directions, every table.
    static void SetHeadError(CGlobalParam& p, int channel, int group, int error) {
        const int head = p.FindHeadIndex(channel, group);
        ASSERT_GE(head, 0);
        for (auto* tables : {&p.HoriPositiveErr, &p.HoriNagetiveErr})
            for (auto& table : *tables) {
                if (table.size() <= static_cast<std::size_t>(head))
                    table.resize(static_cast<std::size_t>(head) + 1, 0);
                table[static_cast<std::size_t>(head)] = error;
            }
        p.InvalidateLookupCaches();
    }

    // Columns the job moved the pattern of class T right by to hold what it
    // draws left of its first column, sized as the last print sized it.
    template <class T>
    int MovedColumns() {
        T probe(&host, &factory->m_Task, factory->m_dScale, factory->m_nStartX, &factory->m_Glyphs);
        const std::string refused = probe.FitJobToPattern();
        EXPECT_TRUE(refused.empty()) << refused;
        return probe.DrawShiftBits() / std::max(factory->m_Task.m_nBitsPerDot, 1);
    }

    // Prints the type through the family's factory and rebuilds the media of
    // the channels asked for from its first passes (all of them for -1).
    SimMediaImage PrintImage(const char* family, int type, int passes, const std::set<int>& channels) {
        factory = TestFactoryRegistry::Create(family);
        factory->m_strGlyphFolder = stelmar_test::BinDir();
        factory->m_nRestMs = 0;
        factory->PrintTest(&host, type, -1, -1, -1, -1);
        CGlobalParam& p = *CGlobalParam::GetInstance();
        const TaskItem& t = factory->m_Task;
        SimMediaJob media(p, {t.m_nPrintXDpi, t.m_nPrintYDpi, 1, p.ColorNo, t.m_nBytesPerRow, 8000});
        EXPECT_TRUE(media.Error().empty()) << media.Error();
        // The passes are read where the stand-in keeps them: a copy would
        // take their 60 to 85 MB of words each once more.
        SimMediaImage image;
        model->ReadPasses([&](std::vector<const boardsim::SimPass*> printed) {
            if (passes >= 0 && printed.size() > static_cast<std::size_t>(passes))
                printed.resize(static_cast<std::size_t>(passes));
            image = Compose(media, printed, channels);
        });
        return image;
    }

    // SimMediaImage::Compose for some channels only (tracing a pass's 60 MB
    // of words back costs a few seconds a channel): the first pass's band at
    // the top of the media, every later one the rows of the feeds before it
    // further on.
    static SimMediaImage Compose(SimMediaJob& media, const std::vector<const boardsim::SimPass*>& passes,
                                 const std::set<int>& channels) {
        SimMediaImage image(media.Channels(), media.Shape());
        const int firstBit = media.ImageFirstBit();
        int64_t fed = 0;
        std::vector<PrintedHeadBit> traced;
        for (const boardsim::SimPass* pass : passes) {
            const bool forward = pass->direction == 0;
            const int top = media.RowsOfPulses(fed);
            fed += pass->feed;
            const boardsim::SimPassData& words = pass->data[0];
            if (!words.Kept() || words.Size() == 0 || pass->travel == 0) continue;
            // The layout takes the columns the first channel was last
            // prepared with: it is prepared for the pass whether asked or not.
            std::unique_ptr<PassInverse> first = media.InverseOf(0, forward);
            std::vector<std::pair<int, std::unique_ptr<PassInverse>>> inverses;
            for (int c : channels)
                if (c > 0 && c < media.Channels()) inverses.emplace_back(c, media.InverseOf(c, forward));
            if (channels.count(0) != 0) inverses.emplace_back(0, std::move(first));
            const NozzleWordLayout layout = media.LayoutOf(forward);
            // The band's words as the stand-in holds them, its stretches
            // with ink (every other byte is blank): a pass shorter than the
            // band traces to nothing, of a longer one the band is traced.
            const std::size_t bandBytes = layout.BandBytes();
            if (!layout.Valid() || words.Size() < bandBytes) continue;
            for (const auto& [c, inverse] : inverses) {
                traced.clear();
                words.Sparse().ForEachStretch([&](uint64_t first, const uint8_t* bytes, std::size_t size) {
                    if (first >= bandBytes) return;
                    const auto count = std::min<std::size_t>(size, bandBytes - static_cast<std::size_t>(first));
                    inverse->TracePart(layout, bytes, count, static_cast<std::size_t>(first), &traced);
                });
                for (const PrintedHeadBit& b : traced) image.SetDot(c, top + b.row, b.column - firstBit);
            }
        }
        return image;
    }

    std::unique_ptr<CTestFactroryBase> factory;

    // In every media row where the reference channel and the compared
    // channel both have ink in the window of a scale column, the ticks
    // (i = 0 .. 2n at x0 + i P) whose two lines, at x and x + W, the
    // compared channel inks. One entry per such row.
    static std::vector<std::set<int>> MeetingTicks(const SimMediaImage& image, int reference,
                                                   int compared, int x0, int n, int P, int W) {
        std::vector<std::set<int>> rows;
        const int from = x0 - P / 2, to = x0 + 2 * n * P + W + P / 2;
        for (int r = 0; r < image.Shape().rows; ++r) {
            if (Runs(image, reference, r, from, to).empty()) continue;
            if (Runs(image, compared, r, from, to).empty()) continue;
            std::set<int> meeting;
            for (int i = 0; i <= 2 * n; ++i) {
                const int x = x0 + i * P;
                if (image.Dot(compared, r, x) && image.Dot(compared, r, x + W)) meeting.insert(i);
            }
            rows.push_back(meeting);
        }
        return rows;
    }
};

struct FourWhiteVernierCase {
    int channel, group, error;
};

std::string Name(const ::testing::TestParamInfo<FourWhiteVernierCase>& info) {
    const FourWhiteVernierCase& c = info.param;
    return "channel" + std::to_string(c.channel) + "group" + std::to_string(c.group) + "error" +
           (c.error < 0 ? "minus" : "") + std::to_string(std::abs(c.error));
}

class FourWhiteVernierImageTest : public WhiteFamilyImageTest,
                                  public ::testing::WithParamInterface<FourWhiteVernierCase> {};

// The FourWhite sample: eight channels, the whites 6 and 7 two heads each,
// 1024 rows behind the colours. The first channel's group-0 head prints the
// numbered reference scales (pass 0 and, 512 rows on, pass 2); after feeds
// of 512 rows in passes 1 and 3 each white's group-0 head lies over the
// reference rows and prints its lower scale (pass 4), and its upper scale
// over the second reference row (pass 5). Scale column 0 is white 6's,
// column 1 white 7's: X0 20, pitch 120, tick width 50, 17 ticks, middle 8;
// column 1 starts at 20 + 16 x 120 + 200. The ticks are two dots wide
// (the sample's line width 2).
TEST_P(FourWhiteVernierImageTest, TicksMeetWhereTheHorizontalErrorPutsThem) {
    const FourWhiteVernierCase& c = GetParam();
    CGlobalParam& p = Start("KM1024i_6C2W_WhiteBehind.ini");
    ASSERT_EQ(p.CaliLineWidthVer, 2);
    SetHeadError(p, c.channel, c.group, c.error);
    const SimMediaImage image = PrintImage("CFourWhiteTestFactroty", kTestHorizontal, 6, {0, 6, 7});
    EXPECT_EQ(image.Outside(), 0);
    // The first tick's digit starts left of the scale: the job holds it.
    const int moved = MovedColumns<CFourWhiteTestHori>();
    for (int white : {6, 7}) {
        SCOPED_TRACE(white);
        const int x0 = moved + 20 + (white - 6) * (16 * 120 + 200);
        const std::vector<std::set<int>> rows = MeetingTicks(image, 0, white, x0, 8, 120, 50);
        ASSERT_GT(rows.size(), 20u);
        const int want = white == c.channel ? 8 + c.error / 10 : 8;
        for (const std::set<int>& meeting : rows) EXPECT_EQ(meeting, std::set<int>{want});
        // The meeting tick's lines are two dots wide on the media.
        const int x = x0 + want * 120;
        int lines = 0;
        for (int r = 0; r < image.Shape().rows; ++r) {
            if (!image.Dot(white, r, x) || Runs(image, 0, r, x0, x0 + 2000).empty()) continue;
            ++lines;
            EXPECT_EQ(Runs(image, white, r, x - 4, x + 6), (std::vector<std::pair<int, int>>{{x, 2}}))
                << "row " << r;
        }
        EXPECT_GT(lines, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Errors, FourWhiteVernierImageTest,
                         ::testing::Values(FourWhiteVernierCase{6, 0, 0}, FourWhiteVernierCase{6, 0, 10},
                                           FourWhiteVernierCase{7, 0, -20}),
                         Name);

// Every pattern of the two families through its factory on the stand-in:
// the passes reach the board, the machine is ready again, and the media
// holds ink where the pattern puts it and none where it puts nothing
// (columns at one dot a column, the sample models at their calibration
// resolution).
struct PatternCase {
    const char* name;
    const char* model;
    const char* family;
    int type;
    int passes;                  // 0: refused with a message
    int inked, inkFrom, inkTo;   // channel and columns with ink
    int blank, blankFrom, blankTo;  // channel and columns without (-1: none)
};

constexpr const char* kFw = "KM1024i_6C2W_WhiteBehind.ini";
constexpr const char* kVo = "KM1024i_6C2W_VerOffset.ini";
constexpr const char* kFwF = "CFourWhiteTestFactroty";
constexpr const char* kVoF = "CVerOffsetTestFactroty";

// FourWhite: colours 0 .. 5, whites 6 and 7 behind. VerOffset: channels
// 0 .. 5 without an offset, 6 and 7 with one.
const PatternCase kPatterns[] = {
    // White 6's scale column: X0 20 .. 20 + 16 x 120 + 50; only the first
    // colour channel prints (references).
    {"FourWhiteHorizontal", kFw, kFwF, kTestHorizontal, 12, 6, 20, 2000, 3, 0, 6400},
    // White 7's bars at 700 (bar 600, gap 100); other colours print none.
    {"FourWhiteQuick", kFw, kFwF, kTestQuickHorizontal, 6, 7, 700, 1300, 3, 0, 4400},
    // Channel 3's group-1 block at 7 x (400 - 150).
    {"FourWhiteVertical", kFw, kFwF, kTestVertical, 4, 3, 1750, 2150, -1, 0, 0},
    // Channel 3's block at 3 x 772.
    {"FourWhiteNozzle", kFw, kFwF, kTestNozzleCheck, 4, 3, 2316, 2316 + 566, -1, 0, 0},
    // Channel 7's lines at 2 x 7 x (8 + 180) + 100 and 188 further on.
    {"FourWhiteTilt", kFw, kFwF, kTestHeadTilt, 3, 7, 2732, 2733, 7, 0, 2600},
    // White 7's lines at 2 x 300 + 200 and 3 x 300 + 200.
    {"FourWhiteBidirectional", kFw, kFwF, kTestBidirectional, 7, 7, 800, 1101, 7, 0, 600},
    // The white heads' brackets a feed away from their references: refused
    // with the head and why (the workbench prints this model's horizontal
    // test with the two-bit vernier).
    {"VerOffsetHorizontal", kVo, kVoF, kTestHorizontal, 0, 2, 6250, 9110, -1, 0, 0},
    // Channel 2's bars at 2 x 480 (group 0) and 8 x 480 (group 1).
    {"VerOffsetQuick", kVo, kVoF, kTestQuickHorizontal, 6, 2, 960, 1360, 2, 1400, 3800},
    // The media step tests print with the first two channels only.
    {"VerOffsetStep", kVo, kVoF, kTestStep, 4, 1, 0, 5600, 2, 0, 5600},
    {"VerOffsetQuickStep", kVo, kVoF, kTestQuickStep, 2, 1, 0, 6400, 2, 0, 6400},
    {"VerOffsetStepCheck", kVo, kVoF, kTestStepCheck, -1, 1, 0, 4800, 3, 0, 4800},
    // The 1024-nozzle heads take the 512-nozzle head's bar rows: channel 3's
    // group-0 bar at 5 x (400 - 150), nothing right of the group-1 base line
    // (1900 + 300 + 1900).
    {"VerOffsetVertical", kVo, kVoF, kTestVertical, 2, 3, 1250, 1651, 3, 4200, 9600},
    // Channel 7's block at 7 x 526.
    {"VerOffsetNozzle", kVo, kVoF, kTestNozzleCheck, 2, 7, 3682, 3682 + 486, -1, 0, 0},
    // Channel 5's line at 2 x 5 x (8 + 280) + 300.
    {"VerOffsetTilt", kVo, kVoF, kTestHeadTilt, 3, 5, 3180, 3181, 5, 0, 3000},
    {"VerOffsetBidirectional", kVo, kVoF, kTestBidirectional, -1, 1, 0, 6400, -1, 0, 0},
};

class WhiteFamilyPatternImageTest : public WhiteFamilyImageTest,
                                    public ::testing::WithParamInterface<PatternCase> {};

int64_t DotsIn(const SimMediaImage& image, int c, int from, int to) {
    int64_t dots = 0;
    for (int r = 0; r < image.Shape().rows; ++r)
        for (const auto& run : MediaImageTest::Runs(image, c, r, from, to)) dots += run.second;
    return dots;
}

TEST_P(WhiteFamilyPatternImageTest, PrintsThroughItsFactoryWithInkWhereThePatternIs) {
    const PatternCase& c = GetParam();
    Start(c.model);
    std::set<int> channels;
    if (c.inked >= 0) channels.insert(c.inked);
    if (c.blank >= 0) channels.insert(c.blank);
    const SimMediaImage image = PrintImage(c.family, c.type, -1, channels);
    if (c.passes == 0) {
        EXPECT_EQ(model->PassCount(), 0u);
        EXPECT_FALSE(host.messages.empty());
        return;
    }
    EXPECT_TRUE(host.messages.empty()) << host.messages.front();
    if (c.passes > 0) {
        EXPECT_EQ(model->PassCount(), static_cast<std::size_t>(c.passes));
    }
    EXPECT_GT(model->PassCount(), 0u);
    EXPECT_EQ(model->PrintState(), boardsim::SimPrintState::Idle);
    EXPECT_GT(DotsIn(image, c.inked, c.inkFrom, c.inkTo), 0);
    if (c.blank >= 0) {
        EXPECT_EQ(DotsIn(image, c.blank, c.blankFrom, c.blankTo), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Types, WhiteFamilyPatternImageTest, ::testing::ValuesIn(kPatterns),
                         [](const ::testing::TestParamInfo<PatternCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
