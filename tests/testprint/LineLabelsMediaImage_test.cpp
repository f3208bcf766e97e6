// The labels of the bidirectional tests and the numbers of the media step
// verniers, as the board stand-in rebuilds the media with every channel as
// it lands together: each label and number reads on its own (its glyph's
// dots and no other ink in its box). Bidirectional lines stand closer than
// a label is wide, so neighbouring heads' labels used to print over one
// another (and the eight-colour labels over their reference line); the step
// numbers used to stand inside their mark's lines, or over the previous
// channel's marks, wherever the heads' nozzles are not interleaved in pairs.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <iterator>
#include <ostream>
#include <memory>
#include <string>
#include <vector>

#include "MediaGlyphSearch.h"
#include "MediaImageFixture.h"
#include "testprint/GlyphLayout.h"
#include "testprint/GlyphSet.h"
#include "testprint/TestPrintRequest.h"
#include "TestPaths.h"

namespace {

using boardsim::SimMediaImage;
using media_glyphs::Glyph;
using media_glyphs::Plane;
using media_glyphs::Reading;

struct PrintCase {
    const char* model;
    const char* family;
    int mediaRows;
};

void PrintTo(const PrintCase& c, std::ostream* os) { *os << c.family << " on " << c.model; }

class LineLabelsMediaImageTest : public MediaImageTest,
                                 public ::testing::WithParamInterface<PrintCase> {
protected:
    // The media of the type printed through the case's family, every
    // channel together.
    Plane PrintCombined(int type) {
        const PrintCase& c = GetParam();
        StandInModel(c.model);
        const SimMediaImage image = Print(c.family, type, c.mediaRows, -1, &shape);
        EXPECT_GT(model->PassCount(), 0u);
        EXPECT_TRUE(host.messages.empty()) << host.messages.front();
        EXPECT_EQ(image.Outside(), 0);
        return Plane::Combined(image);
    }

    // The glyph files of every X resolution band, each read as a print of
    // that band reads them (a label may come from a smaller band's file
    // where the job's labels do not fit).
    void ReadEveryBand() {
        sets.clear();
        readers.clear();
        bandTasks.clear();
        // The readers keep pointers to their tasks.
        bandTasks.reserve(std::size(glyph_layout::kBands));
        for (const glyph_layout::Band& b : glyph_layout::kBands) {
            auto set = std::make_unique<GlyphSet>();
            ASSERT_TRUE(set->Load(stelmar_test::BinDir(), b.minDpi)) << set->Error();
            TaskItem& t = bandTasks.emplace_back(shape);
            t.m_nPrintXDpi = b.minDpi > 0 ? b.minDpi : 150;
            readers.push_back(std::make_unique<CTestPrintBase>(&host, &t, 0, set.get()));
            sets.push_back(std::move(set));
        }
    }

    // Rows of one head stand this many media rows apart: the heads of one
    // level take turns on the rows.
    static int Pitch() {
        CGlobalParam& p = *CGlobalParam::GetInstance();
        return std::max(p.GroupNo / (p.GetMaxHeadLevel() + 1), 1);
    }

    static Glyph LabelOf(CTestPrintBase& r, int channel, int number) {
        Glyph g{"label " + std::to_string(channel) + "," + std::to_string(number) + " (" +
                    std::to_string(r.m_nLabelGlyphW) + " bytes)",
                {},
                r.m_nLabelGlyphW,
                r.m_nLabelGlyphH,
                Pitch()};
        auto bytes = r.ReadColourLabelGlyph(channel, number, 2);
        g.bytes.assign(bytes.get(), bytes.get() + g.w * g.h);
        return g;
    }

    Glyph NumberOf(int v) {
        CTestPrintBase& r = *own;
        Glyph g{"number " + std::to_string(v), {}, r.m_nNumberGlyphW, r.m_nNumberGlyphH, Pitch()};
        auto bytes = r.ReadDigitGlyph(v >= 0, std::abs(v));
        g.bytes.assign(bytes.get(), bytes.get() + g.w * g.h);
        return g;
    }

    // The label of head (channel, group) stands on the media in one of the
    // label files, and wherever it is found its box holds nothing else.
    void ExpectLabelAlone(const Plane& all, int channel, int group) {
        SCOPED_TRACE("every channel, label " + std::to_string(channel) + "," +
                     std::to_string(group));
        int found = 0;
        for (auto& r : readers) {
            const Glyph g = LabelOf(*r, channel, group);
            const int present = media_glyphs::Count(all, g);
            found += present;
            EXPECT_EQ(media_glyphs::Count(all, g, Reading::Alone), present) << g.name;
        }
        EXPECT_GT(found, 0);
    }

    TaskItem shape;
    std::vector<TaskItem> bandTasks;
    std::vector<std::unique_ptr<GlyphSet>> sets;
    std::vector<std::unique_ptr<CTestPrintBase>> readers;
    GlyphSet ownSet;
    std::unique_ptr<CTestPrintBase> own;
};

class BidiLabelsMediaImageTest : public LineLabelsMediaImageTest {};
class StepNumbersMediaImageTest : public LineLabelsMediaImageTest {};

// Every head's label of the bidirectional test reads on its own.
TEST_P(BidiLabelsMediaImageTest, EveryHeadsLabelReadsAlone) {
    const Plane all = PrintCombined(kTestBidirectional);
    ReadEveryBand();
    CGlobalParam& p = *CGlobalParam::GetInstance();
    const int colours = p.ColorNo - (p.WhiteHeadVerPos != 0 ? p.WhiteColorNo : 0);
    for (int c = 0; c < colours; ++c)
        for (int g = 0; g < p.GroupNo; ++g) ExpectLabelAlone(all, c, g);
}

// The default model's heads, and the families whose bidirectional lines
// stand a pitch of 200 columns apart.
INSTANTIATE_TEST_SUITE_P(Families, BidiLabelsMediaImageTest,
                         ::testing::Values(PrintCase{"KM1024i_8C.ini", "CEightColorTestFactrory", 3000},
                                           PrintCase{"KM1024i_8C.ini", "CPolarisTestFactory", 6000},
                                           PrintCase{"KM1024i_8C.ini", "CTwoBitTestFactroty", 4000},
                                           PrintCase{"KM1024i_8C.ini", "CWCVTestFactroty", 6000},
                                           PrintCase{"Polaris512_CMYK4G.ini",
                                                     "CEightColorTestFactrory", 3000}),
                         [](const ::testing::TestParamInfo<PrintCase>& info) {
                             std::string name = std::string(info.param.family) + "_" +
                                                info.param.model;
                             for (char& ch : name)
                                 if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             return name;
                         });

// The media step test's numbers 10 .. -10 of the three channels it tests
// each read on their own above their marks.
TEST_P(StepNumbersMediaImageTest, EveryNumberReadsAlone) {
    const Plane all = PrintCombined(kTestStep);
    ASSERT_TRUE(ownSet.Load(stelmar_test::BinDir(), shape.m_nPrintXDpi)) << ownSet.Error();
    own = std::make_unique<CTestPrintBase>(&host, &shape, 0, &ownSet);
    for (int v = 1; v <= 10; ++v) {
        const Glyph plus = NumberOf(v);
        const Glyph minus = NumberOf(-v);
        // Three channels, each number once; a minus is seen inside a plus.
        EXPECT_EQ(media_glyphs::Count(all, plus), 3) << plus.name;
        EXPECT_EQ(media_glyphs::Count(all, plus, Reading::Alone), 3) << plus.name;
        EXPECT_EQ(media_glyphs::Count(all, minus) - media_glyphs::Count(all, plus), 3) << minus.name;
        EXPECT_EQ(media_glyphs::Count(all, minus, Reading::Alone), 3) << minus.name;
    }
    const Glyph zero = NumberOf(0);
    EXPECT_EQ(media_glyphs::Count(all, zero, Reading::Alone), 3);
}

// Four heads interleaved (a number four head rows tall used to reach into
// the previous channel's marks), the default model's two heads, and two-bit
// heads whose two halves share a board word (Kyocera: the test print sent
// half of every pass, and the board waited for the rest): the eight-colour
// family's step test.
INSTANTIATE_TEST_SUITE_P(
    Models, StepNumbersMediaImageTest,
    ::testing::Values(PrintCase{"Polaris512_4G_CMYK.ini", "CEightColorTestFactrory", 4000},
                      PrintCase{"KM1024i_8C.ini", "CEightColorTestFactrory", 6000},
                      PrintCase{"KyoceraKJ4A_CMYK.ini", "CEightColorTestFactrory", 6000}),
    [](const ::testing::TestParamInfo<PrintCase>& info) {
        std::string name = info.param.model;
        for (char& ch : name)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return name;
    });

}  // namespace
