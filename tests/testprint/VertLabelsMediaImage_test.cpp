// The labels and numbers of the vertical tests read on their own on the
// media the stand-in rebuilt, with every channel as it lands together: the
// head-arrangement ladders, whose sections stand on head groups that print
// the same rows (a label of one section used to lie over a label of the
// next, or a tested channel's over the reference channel's a short step
// away), and the vertical correction vernier, whose label did not fit
// between +1 and -1 and whose numbers met the marks the next pass lays a
// feed further.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "GlyphReadsAlone.h"
#include "LayoutSupport.h"
#include "MediaGlyphSearch.h"
#include "MediaImageFixture.h"
#include "testprint/GlyphSet.h"
#include "testprint/TestPrintRequest.h"
#include "TestPaths.h"

namespace {

using media_glyphs::ExpectAlone;
using media_glyphs::Glyph;
using media_glyphs::Plane;

// A print of one family's test on one model, its head groups as shipped or
// on `levels` head levels. pitch: the media rows between a head's
// neighbouring nozzles (the head groups that take turns on the rows);
// mediaRows: the media rebuilt; the glyphs are sought in the first
// `sought` rows (the passes that carry them, before any solid block).
struct VertPrint {
    const char* family;
    const char* model;
    int levels;
    int pitch;
    int mediaRows;
    int sought;
};

void PrintTo(const VertPrint& p, std::ostream* os) { *os << p.family << " on " << p.model; }

class VertLabelsMediaImageTest : public MediaImageTest,
                                 public ::testing::WithParamInterface<VertPrint> {
protected:
    // Prints the type and reads the glyphs at the print's X resolution;
    // the media with every channel together.
    Plane PrintAll(int type) {
        const VertPrint& v = GetParam();
        CGlobalParam& p = StandInModel(v.model);
        if (v.levels > 1) SetHeadLevels(p, v.levels);
        TaskItem shape;
        const boardsim::SimMediaImage image = Print(v.family, type, v.mediaRows, -1, &shape);
        EXPECT_GT(model->PassCount(), 0u);
        EXPECT_TRUE(host.messages.empty()) << host.messages.front();
        EXPECT_EQ(image.Outside(), 0);
        EXPECT_TRUE(set.Load(stelmar_test::BinDir(), shape.m_nPrintXDpi)) << set.Error();
        task.m_nPrintXDpi = shape.m_nPrintXDpi;
        reader = std::make_unique<CTestPrintBase>(&host, &task, 0, &set);
        return Plane::Combined(image, v.sought);
    }
    Glyph Label(int channel, int number) const {
        return media_glyphs::LabelGlyph(*reader, channel, number, GetParam().pitch);
    }
    Glyph Number(int v) const { return media_glyphs::NumberGlyph(*reader, v, GetParam().pitch); }

    GlyphSet set;
    std::unique_ptr<CTestPrintBase> reader;
};

using VertLadderLabels = VertLabelsMediaImageTest;
using VertVernierGlyphs = VertLabelsMediaImageTest;

// Every channel's labels of both head groups, in the ladder and the blocks.
TEST_P(VertLadderLabels, EveryLabelReadsAloneWithEveryChannel) {
    const Plane all = PrintAll(kTestVertical);
    const int channels = CGlobalParam::GetInstance()->ColorNo;
    for (int c = 0; c < channels; ++c)
        for (int g = 0; g < 2; ++g) ExpectAlone(all, Label(c, g));
}

// The numbers 1 .. 4 on both sides of the middle mark (the scale's outer
// number of a five-mark scale stands at the pattern's left edge) and the
// label of every channel the first three passes test.
TEST_P(VertVernierGlyphs, NumbersAndLabelsReadAloneWithEveryChannel) {
    const Plane all = PrintAll(kTestVerticalCorrection);
    for (int v = 1; v <= 4; ++v) {
        const Glyph plus = Number(v);
        ExpectAlone(all, plus);
        ExpectAlone(all, Number(-v), &plus);
    }
    for (int c = 1; c <= 3; ++c) ExpectAlone(all, Label(c, 0));
}

// The ladders whose sections meet: the WCV ladder's white channels reach
// the second head group's section, the VerOffset rows of short bars of the
// later channels reach the second group's, and the FourWhite short bars
// stand a step apart less wide than a label.
INSTANTIATE_TEST_SUITE_P(
    Ladders, VertLadderLabels,
    ::testing::Values(VertPrint{"CWCVTestFactroty", "KM1024i_8C.ini", 1, 2, 9000, 2100},
                      VertPrint{"CVerOffsetTestFactroty", "KM1024i_8C.ini", 1, 2, 6000, 2100},
                      VertPrint{"CFourWhiteTestFactroty", "KM1024i_8C.ini", 1, 2, 12000, -1}),
    [](const auto& info) { return std::string(info.param.family); });

// The vernier with five marks a side (two head groups on two levels), whose
// label is wider than the gap between +1 and -1, and with four head groups
// taking turns on the rows, whose numbers stood a feed from the next pass's
// marks.
INSTANTIATE_TEST_SUITE_P(
    Verniers, VertVernierGlyphs,
    ::testing::Values(VertPrint{"CKonicaTestFactroty", "KM1024i_8C.ini", 2, 1, 8000, -1},
                      VertPrint{"CEightColorTestFactrory", "Polaris512_4G_CMYK.ini", 1, 4, 6000,
                                -1}),
    [](const auto& info) { return std::string(info.param.family); });

}  // namespace
