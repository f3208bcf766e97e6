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
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "LayoutSupport.h"
#include "MediaGlyphSearch.h"
#include "MediaImageFixture.h"
#include "TestPaths.h"
#include "engine/transfer/PlacedGlyph.h"
#include "testprint/CWCVTestBidiEffect.h"
#include "testprint/GlyphLayout.h"
#include "testprint/GlyphSet.h"
#include "testprint/TestPrintRequest.h"

namespace {

using boardsim::SimMediaImage;
using media_glyphs::Glyph;
using media_glyphs::Plane;
using media_glyphs::Reading;


struct PrintCase {
    const char* model;
    const char* family;
    int mediaRows;
    GridLayout layout{};
    // White (and varnish) channels in use on the layout; -1: the layout's.
    int whitesInUse = -1;
};

void PrintTo(const PrintCase& c, std::ostream* os) {
    *os << c.family << " on " << c.model;
    if (c.layout.colours > 0) *os << " as " << c.layout.Name();
    if (c.whitesInUse >= 0) *os << ", " << c.whitesInUse << " whites in use";
}

std::string CaseName(const PrintCase& c) {
    std::string name = std::string(c.family) + "_" + c.model;
    if (c.layout.colours > 0) name += "_" + c.layout.Name();
    if (c.whitesInUse >= 0) name += "_" + std::to_string(c.whitesInUse) + "InUse";
    for (char& ch : name)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return name;
}

class LineLabelsMediaImageTest : public MediaImageTest,
                                 public ::testing::WithParamInterface<PrintCase> {
protected:
    // The media of the type printed through the case's family on its layout.
    SimMediaImage PrintOnLayout(int type) {
        const PrintCase& c = GetParam();
        CGlobalParam& p = StandInModel(c.model);
        if (c.layout.colours > 0) {
            c.layout.ApplyTo(p);
            model->SetColumnBytes(static_cast<uint32_t>(
                (p.HeadHoleNo + p.PreBlankHoleNo + p.PostBlankHoleNo) * (p.OutputBitWidth / 8)));
        }
        if (c.whitesInUse >= 0) p.NumOfWhiteInUse = c.whitesInUse;
        SimMediaImage image = Print(c.family, type, c.mediaRows, -1, &shape);
        EXPECT_GT(model->PassCount(), 0u);
        EXPECT_TRUE(host.messages.empty()) << host.messages.front();
        EXPECT_EQ(image.Outside(), 0);
        return image;
    }

    // The same, every channel together.
    Plane PrintCombined(int type) { return Plane::Combined(PrintOnLayout(type)); }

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
            const media_glyphs::Readings readings = media_glyphs::CountReadings(all, g);
            found += readings.present;
            EXPECT_EQ(readings.alone, readings.present) << g.name;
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
// stand a pitch of 200 columns apart; and the WCV labels on four head levels
// of 256-nozzle heads with varnish channels, which stand in another head
// group than the first there (WcvLabelPassTest below), as the print lays
// them with every channel; and on one level of 256-nozzle heads, where the
// varnish lines leave no head group and no rows clear of them and the
// labels stand beside their lines, from a smaller label file.
INSTANTIATE_TEST_SUITE_P(
    Families, BidiLabelsMediaImageTest,
    ::testing::Values(PrintCase{"KM1024i_8C.ini", "CEightColorTestFactrory", 3000},
                      PrintCase{"KM1024i_8C.ini", "CPolarisTestFactory", 6000},
                      PrintCase{"KM1024i_8C.ini", "CTwoBitTestFactroty", 4000},
                      PrintCase{"KM1024i_8C.ini", "CWCVTestFactroty", 6000},
                      PrintCase{"KM1024i_8C.ini", "CWCVTestFactroty", 4000, {7, 4, 4, 4, 0, 256}},
                      PrintCase{"KM1024i_8C.ini", "CWCVTestFactroty", 4000, {5, 2, 1, 4, 0, 256}},
                      PrintCase{"KM1024i_8C.ini", "CWCVTestFactroty", 4000, {6, 4, 1, 3, 0, 256}},
                      PrintCase{"Polaris512_CMYK4G.ini", "CEightColorTestFactrory", 3000}),
    [](const ::testing::TestParamInfo<PrintCase>& info) { return CaseName(info.param); });

class FourWhiteBidiLabelsMediaImageTest : public LineLabelsMediaImageTest {};

// The FourWhite bidirectional test labels the white heads' lines of head
// groups 0 and 1: each label reads on its own with every channel.
TEST_P(FourWhiteBidiLabelsMediaImageTest, EveryWhiteHeadsLabelReadsAlone) {
    const Plane all = PrintCombined(kTestBidirectional);
    ReadEveryBand();
    CGlobalParam& p = *CGlobalParam::GetInstance();
    for (int c = p.ColorNo - p.WhiteColorNo; c < p.ColorNo; ++c)
        for (int g = 0; g < std::min(p.GroupNo, 2); ++g) ExpectLabelAlone(all, c, g);
}

// Four groups of eight channels taking turns on the rows, whose feed
// before the labels is half a band: three whites on 256-nozzle heads and
// one on 128-nozzle heads (the lines of the passes before ran through the
// labels at the heads' end).
INSTANTIATE_TEST_SUITE_P(
    Layouts, FourWhiteBidiLabelsMediaImageTest,
    ::testing::Values(
        PrintCase{"KM1024i_8C.ini", "CFourWhiteTestFactroty", 5000, {8, 4, 1, 3, 0, 256}},
        PrintCase{"KM1024i_8C.ini", "CFourWhiteTestFactroty", 3000, {8, 4, 1, 1, 0, 128}}),
    [](const ::testing::TestParamInfo<PrintCase>& info) { return CaseName(info.param); });

class WcvChannelsMediaImageTest : public LineLabelsMediaImageTest {};

// The WCV bidirectional test's white and varnish heads print the lines it
// draws for them, as the board rebuilds them: every channel the test inks
// has ink on the media when it is in use (the whites in use count the
// varnish channels too), and none when the operator set it out of use.
TEST_P(WcvChannelsMediaImageTest, EveryChannelInUsePrintsTheLinesItDraws) {
    const PrintCase& run = GetParam();
    const SimMediaImage image = PrintOnLayout(kTestBidirectional);
    const GridLayout& l = run.layout;
    const int lastInUse =
        l.colours - l.whites + (run.whitesInUse >= 0 ? run.whitesInUse : l.whites) - 1;
    CWCVTestBidiEffect& t = Build<CWCVTestBidiEffect>();
    const int channels = static_cast<int>(t.m_pTransfers.size());
    ASSERT_EQ(image.Channels(), channels);
    std::vector<bool> drawn(static_cast<std::size_t>(channels), false);
    for (int q = 0; q < t.m_nPassNum; ++q) {
        DrawPass(t, q);
        for (int c = 0; c < channels; ++c)
            if (!InkedDots(t.Channel(c)).empty()) drawn[static_cast<std::size_t>(c)] = true;
    }
    int varnishDrawn = 0;
    for (int c = 0; c < channels; ++c) {
        const bool inked = drawn[static_cast<std::size_t>(c)];
        if (t.KindOf(c) == CWCVTestBidiEffect::Kind::Varnish && inked) ++varnishDrawn;
        EXPECT_EQ(image.Dots(c) > 0, inked && c <= lastInUse)
            << "channel " << c << (inked ? " drawn" : " not drawn") << ", last in use " << lastInUse
            << ", " << image.Dots(c) << " dots on the media";
    }
    EXPECT_GT(varnishDrawn, 0) << "the layout draws no varnish lines";
}

// Four head levels of 256-nozzle heads with two varnish channels (four
// whites) and with one (three whites), every white in use; and the first
// with the model's two whites in use, its varnish heads out of use.
INSTANTIATE_TEST_SUITE_P(
    Layouts, WcvChannelsMediaImageTest,
    ::testing::Values(PrintCase{"KM1024i_8C.ini", "CWCVTestFactroty", 4000, {7, 4, 4, 4, 0, 256}},
                      PrintCase{"KM1024i_8C.ini", "CWCVTestFactroty", 4000, {4, 4, 4, 3, 0, 256}},
                      PrintCase{
                          "KM1024i_8C.ini", "CWCVTestFactroty", 4000, {7, 4, 4, 4, 0, 256}, 2}),
    [](const ::testing::TestParamInfo<PrintCase>& info) { return CaseName(info.param); });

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

class WcvLabelPassTest : public TestPrintTest, public ::testing::WithParamInterface<GridLayout> {};

// The WCV label pass prints right after the varnish heads' lines, with no
// feed between: every channel's rows of those passes and the labels' rows
// lie on the same media rows (each channel's band ends on the pass's last
// media row). No line or mark of those passes may lie in a label's box.
TEST_P(WcvLabelPassTest, LabelsStandClearOfTheLinesPrintedSinceTheLastFeed) {
    const GridLayout& l = GetParam();
    l.ApplyTo(Model("KM1024i_8C.ini"));
    CWCVTestBidiEffect& t = Build<CWCVTestBidiEffect>();
    const int labelPass = t.m_nPassNum - 1;
    const int channels = static_cast<int>(t.m_pTransfers.size());
    std::vector<PlacedGlyph> labels;
    for (int c = 0; c < channels; ++c) t.Channel(c).SetGlyphLog(&labels);
    DrawPass(t, labelPass);
    for (int c = 0; c < channels; ++c) t.Channel(c).SetGlyphLog(nullptr);
    ASSERT_EQ(labels.size(), static_cast<std::size_t>(l.colours * l.groups));
    // The passes since the last feed, drawn over one another.
    int from = labelPass;
    while (from > 0 && t.GetPassStep(from - 1) == 0) --from;
    ASSERT_LT(from, labelPass - 1) << "the varnish lines are fed away before the labels";
    for (int c = 0; c < channels; ++c) t.Channel(c).ClearRows();
    long lineDots = 0;
    for (int q = from; q < labelPass; ++q)
        for (int c = 0; c < channels; ++c) t.DrawPassPattern(q, c);
    for (int c = 0; c < channels; ++c)
        lineDots += static_cast<long>(InkedDots(t.Channel(c)).size());
    ASSERT_GT(lineDots, 0) << "no varnish lines drawn";
    for (const PlacedGlyph& g : labels) {
        const long end = t.Channel(g.channel).m_nBandRows;
        const auto [low, high] = std::minmax_element(g.rows.begin(), g.rows.end());
        ASSERT_GE(*low, 0);
        for (int c = 0; c < channels; ++c) {
            CDataTransfer& band = t.Channel(c);
            long ink = 0;
            for (long m = *low - end; m <= *high - end; ++m) {
                const long r = m + band.m_nBandRows;
                if (r < 0 || r >= band.m_nBandRows) continue;
                for (int k = 0; k < g.bytesPerRow; ++k) {
                    const long at = g.firstByte + k;
                    if (at >= 0 && at < band.m_nRowBytes) ink += band.m_ppRows[r][at] != 0;
                }
            }
            EXPECT_EQ(ink, 0) << "channel " << c << " inks the box of the label at byte "
                              << g.firstByte << ", band rows " << *low << ".." << *high;
        }
    }
}

// Varnish channels (more than two whites) on one, two and four head levels;
// on four levels of 256-nozzle heads the first head group's lower band runs
// through the rows the labels used to take; on one level of 256- and
// 128-nozzle heads no head group and no rows are clear of the bands.
INSTANTIATE_TEST_SUITE_P(
    Layouts, WcvLabelPassTest,
    ::testing::Values(GridLayout{7, 4, 4, 4, 0, 256}, GridLayout{6, 4, 4, 3, 0, 256},
                      GridLayout{4, 4, 4, 3, 0, 512}, GridLayout{5, 4, 2, 3, 0, 256},
                      GridLayout{5, 2, 1, 4, 0, 512}, GridLayout{4, 4, 1, 3, 0, 1024},
                      GridLayout{5, 2, 1, 4, 0, 256}, GridLayout{6, 4, 1, 3, 0, 256},
                      GridLayout{5, 2, 1, 4, 0, 128}),
    [](const ::testing::TestParamInfo<GridLayout>& info) { return info.param.Name(); });

}  // namespace
