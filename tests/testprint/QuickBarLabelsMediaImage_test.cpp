// The quick horizontal patterns on the board stand-in, every channel as it
// lands together: each reference bar's label (the channel it names and the
// head group's digit) reads on its own. The reference bars stand on their
// channels' bar columns; a label inside one used to print over the ink of
// another head (the other half of a one-group bar, or the bars of other
// groups the feeds bring there), and the two reference rows of the white
// heads' pattern, often fewer rows apart than a label is high, put their
// labels over one another.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "LayoutSupport.h"
#include "MediaGlyphSearch.h"
#include "MediaImageFixture.h"
#include "boardsim/media/SimMediaImage.h"
#include "config/CGlobalParam.h"
#include "testprint/CRowCrossHoriSmartTest.h"
#include "testprint/GlyphLayout.h"
#include "testprint/GlyphSet.h"
#include "testprint/TestPrintRequest.h"
#include "TestPaths.h"

namespace {

using boardsim::SimMediaImage;
using media_glyphs::Glyph;
using media_glyphs::Plane;
using media_glyphs::Reading;

struct QuickCase {
    const char* model;
    const char* family;
    // A layout made from the model's heads (0: the model as it stands).
    int colours, groups;
    // The labels the pattern prints: every channel with every digit.
    std::vector<int> channels, digits;
    int mediaRows;
};

const QuickCase kQuickBarCases[] = {
    // Four groups on one or two head levels: the other groups' bars come
    // under the labels with the feeds.
    {"Polaris512_4G_CMYK.ini", "CRowCrossTestFactrory", 0, 0, {0, 1, 2, 3}, {0, 1, 2, 3}, 6000},
    {"Polaris512_CMYK4G.ini", "CTwoBitTestFactroty", 0, 0, {0, 1, 2, 3}, {0, 1, 2, 3}, 6000},
    {"Polaris512_CMYK4G.ini", "CKonicaTestFactroty", 0, 0, {0, 1, 2, 3}, {0, 1, 2, 3}, 6000},
    {"Polaris512_CMYK4G.ini", "CWCVTestFactroty", 0, 0, {0, 1, 2, 3}, {0, 1}, 6000},
    // One group: the upper and lower halves of every bar overlap over the
    // rows the label takes in the bar (with the vernier ticks beside the
    // Polaris bars).
    {"KM1024i_8C.ini", "CKtTestFactrory", 4, 1, {0, 1, 2, 3}, {0}, 4000},
    {"KM1024i_8C.ini", "CPolarisTestFactory", 4, 1, {0, 1, 2, 3}, {0}, 4000},
    // The white heads' reference rows of group 0 and group 1 (the whites
    // beside the colours, no rows apart).
    {"KM1024i_8C.ini", "CFourWhiteTestFactroty", 0, 0, {6, 7}, {0, 1}, 6000},
};

void PrintTo(const QuickCase& c, std::ostream* os) {
    *os << c.family << " on " << c.model;
    if (c.colours > 0) *os << " as " << c.colours << " channels x " << c.groups << " groups";
}

class QuickBarLabelsMediaImageTest : public MediaImageTest,
                                     public ::testing::WithParamInterface<QuickCase> {
protected:
    // The label of (channel, digit) as every label set of the program
    // draws it, its rows `pitch` media rows apart.
    std::vector<Glyph> LabelsOf(int channel, int digit, int pitch) {
        std::vector<Glyph> glyphs;
        for (const glyph_layout::Band& b : glyph_layout::kBands) {
            GlyphSet set;
            // The lowest band takes every resolution below the next one.
            const int dpi = b.minDpi > 0 ? b.minDpi : 100;
            if (!set.Load(stelmar_test::BinDir(), dpi)) {
                ADD_FAILURE() << set.Error();
                continue;
            }
            TaskItem task;
            task.m_nPrintXDpi = dpi;
            CTestPrintBase reader(&host, &task, 0, &set);
            // The letter and digit as the layout names them.
            Glyph g{std::string("label ") + std::to_string(channel) + "," + std::to_string(digit) +
                        " (" + b.labelFile + ")",
                    {},
                    reader.m_nLabelGlyphW,
                    reader.m_nLabelGlyphH,
                    pitch};
            auto bytes = reader.ReadColourLabelGlyph(channel, digit, 2);
            g.bytes.assign(bytes.get(), bytes.get() + g.w * g.h);
            glyphs.push_back(std::move(g));
        }
        return glyphs;
    }
};

TEST_P(QuickBarLabelsMediaImageTest, EveryReferenceLabelReadsOnItsOwn) {
    const QuickCase& c = GetParam();
    CGlobalParam& p = StandInModel(c.model);
    if (c.colours > 0) {
        GrowHeads(p, c.colours, c.groups);
        p.WhiteColorNo = 0;
        p.InvalidateLookupCaches();
    }
    TaskItem shape;
    const SimMediaImage image = Print(c.family, kTestQuickHorizontal, c.mediaRows, -1, &shape);
    ASSERT_GT(model->PassCount(), 0u);
    EXPECT_TRUE(host.messages.empty()) << host.messages.front();
    EXPECT_EQ(image.Outside(), 0);
    const Plane all = Plane::Combined(image);
    // A label's rows are the nozzles of one head: the groups of a head
    // level take turns on the rows.
    const int pitch = p.GroupNo / (p.GetMaxHeadLevel() + 1);
    for (int channel : c.channels)
        for (int digit : c.digits) {
            SCOPED_TRACE("label of channel " + std::to_string(channel) + ", digit " +
                         std::to_string(digit));
            // One reference bar carries it, and its box there holds its
            // dots and nothing else, in whichever label set it is printed.
            int alone = 0;
            for (const Glyph& g : LabelsOf(channel, digit, pitch))
                alone += media_glyphs::Count(all, g, Reading::Alone);
            EXPECT_EQ(alone, 1);
        }
}

// The VerOffset model grown to eight channels of four groups on two head
// levels with its four whites apart from the colour row: the RowCross quick
// horizontal bars the colour heads only (the whites have a horizontal test
// of their own, and no label here). The media's channels hold ink exactly
// where the class says it prints: the whites used to be said to print and
// got no ink.
TEST_F(MediaImageTest, RowCrossQuickBarsInkTheChannelsTheClassSaysItPrints) {
    CGlobalParam& p = StandInModel("KM1024i_6C2W_VerOffset.ini");
    GridLayout{8, 4, 2, 4, 1, p.HeadHoleNo}.ApplyTo(p);
    task.m_nPlanes = p.ColorNo;
    const SimMediaImage image =
        Print("CRowCrossTestFactrory", kTestQuickHorizontal, 16000, -1, nullptr);
    ASSERT_GT(model->PassCount(), 0u);
    EXPECT_TRUE(host.messages.empty()) << host.messages.front();
    EXPECT_EQ(image.Outside(), 0);
    ASSERT_TRUE(glyphs.Load(stelmar_test::BinDir(), p.CaliResolutionX)) << glyphs.Error();
    CRowCrossHoriSmartTest& t = Build<CRowCrossHoriSmartTest>();
    int printing = 0;
    for (int c = 0; c < p.ColorNo; ++c) {
        const Plane plane = Plane::Of(image, c);
        const bool inked = std::any_of(plane.bytes.begin(), plane.bytes.end(),
                                       [](uint8_t b) { return b != 0; });
        EXPECT_EQ(inked, t.PrintsChannel(c)) << "channel " << c;
        printing += t.PrintsChannel(c) ? 1 : 0;
    }
    EXPECT_EQ(printing, 4) << "the four colour channels";
}

INSTANTIATE_TEST_SUITE_P(Families, QuickBarLabelsMediaImageTest, ::testing::ValuesIn(kQuickBarCases),
                         [](const ::testing::TestParamInfo<QuickCase>& info) {
                             std::string name = std::string(info.param.family) + "_" +
                                                info.param.model;
                             if (info.param.colours > 0)
                                 name += "_" + std::to_string(info.param.colours) + "x" +
                                         std::to_string(info.param.groups);
                             std::string out;
                             for (char ch : name)
                                 if (std::isalnum(static_cast<unsigned char>(ch))) out += ch;
                             return out;
                         });

}  // namespace
