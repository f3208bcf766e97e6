// What the operator reads on the media: the labels and scale numbers of the
// default model's nozzle check, horizontal vernier and media step test, as
// the board stand-in rebuilds them from what it received, stand upright (a
// RIP job's first row is the media's top, and a glyph's first row its top):
// each glyph is found top to bottom where the pattern put it, and nowhere
// upside down. And each reads on its own with every channel as it lands
// together: the box of every label and number holds its glyph's dots and no
// other ink (no other glyph, no tick, dash or bar of any channel).

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "GlyphReadsAlone.h"
#include "MediaGlyphSearch.h"
#include "MediaImageFixture.h"
#include "testprint/GlyphSet.h"
#include "testprint/TestPrintRequest.h"
#include "TestPaths.h"

namespace {

using boardsim::SimMediaImage;
using media_glyphs::ExpectAlone;
using media_glyphs::Glyph;
using media_glyphs::Plane;

class UprightLabelsMediaImageTest : public MediaImageTest {
protected:
    // The default model as shipped, printing to the stand-in.
    CGlobalParam& DefaultModel() { return StandInModel("KM1024i_8C.ini"); }

    // The glyphs of a print at that X resolution, read as the print reads
    // them.
    void ReadGlyphs(int xDpi) {
        ASSERT_TRUE(set.Load(stelmar_test::BinDir(), xDpi)) << set.Error();
        task.m_nPrintXDpi = xDpi;
        reader = std::make_unique<CTestPrintBase>(&host, &task, 0, &set);
    }
    // A label copied into one head's rows.
    Glyph Label(int channel, int number) {
        Glyph g{"label " + std::to_string(channel) + "," + std::to_string(number),
                {},
                reader->m_nLabelGlyphW,
                reader->m_nLabelGlyphH,
                Groups()};
        auto bytes = reader->ReadColourLabelGlyph(channel, number, 2);
        g.bytes.assign(bytes.get(), bytes.get() + g.w * g.h);
        return g;
    }
    // A number copied into one head's rows, or into every head's.
    Glyph Number(int v, bool everyHead = false) {
        Glyph g{"number " + std::to_string(v), {},       reader->m_nNumberGlyphW,
                reader->m_nNumberGlyphH,       Groups(), everyHead ? Groups() : 1};
        auto bytes = reader->ReadDigitGlyph(v >= 0, std::abs(v));
        g.bytes.assign(bytes.get(), bytes.get() + g.w * g.h);
        return g;
    }

    // Every glyph stands upright in the channel `times` times (at least once
    // with times -1), and never upside down.
    static void ExpectUpright(const SimMediaImage& image, int c, const std::vector<Glyph>& glyphs,
                              int times) {
        const Plane plane = Plane::Of(image, c);
        for (const Glyph& g : glyphs) {
            SCOPED_TRACE("channel " + std::to_string(c) + ", " + g.name);
            const int upright = media_glyphs::Count(plane, g);
            if (times < 0) {
                EXPECT_GT(upright, 0);
            } else {
                EXPECT_EQ(upright, times);
            }
            if (!g.Symmetric()) {
                EXPECT_EQ(media_glyphs::Count(plane, g.Turned()), 0);
            }
        }
    }


    static int Groups() { return CGlobalParam::GetInstance()->GroupNo; }

    GlyphSet set;
    std::unique_ptr<CTestPrintBase> reader;
};

// The main frame's nozzle check (the eight-colour family on this model):
// every head's block carries its label (channel, group), once, and it reads
// alone with every channel.
TEST_F(UprightLabelsMediaImageTest, NozzleCheckLabelsReadUpright) {
    CGlobalParam& p = DefaultModel();
    TaskItem shape;
    const SimMediaImage image =
        Print("CEightColorTestFactrory", kTestNozzleCheck, 4096, -1, &shape);
    ASSERT_EQ(model->PassCount(), 1u);
    EXPECT_EQ(image.Outside(), 0);
    ReadGlyphs(shape.m_nPrintXDpi);
    for (int c = 0; c < p.ColorNo; ++c) {
        std::vector<Glyph> labels;
        for (int g = 0; g < p.GroupNo; ++g) labels.push_back(Label(c, g));
        ExpectUpright(image, c, labels, 1);
    }
    // With all eight channels together every head's label stands apart
    // from the dashes before it (the last dash column used to run into the
    // label's first byte).
    const Plane all = Plane::Combined(image);
    for (int c = 0; c < p.ColorNo; ++c)
        for (int g = 0; g < p.GroupNo; ++g) ExpectAlone(all, Label(c, g));
}

// The calibration workbench's horizontal vernier (the KM1024 family on
// this model, at the calibration resolution): the reference scales of
// channel 0 carry the numbers 9 .. 1 and -1 .. -9 and the labels of the
// heads compared under them.
TEST_F(UprightLabelsMediaImageTest, HorizontalVernierNumbersAndLabelsReadUpright) {
    CGlobalParam& p = DefaultModel();
    TaskItem shape;
    const SimMediaImage image =
        Print("CKM1024TestFactroty", kTestHorizontal, 9000, p.CaliResolutionX, &shape);
    ASSERT_GT(model->PassCount(), 0u);
    EXPECT_TRUE(host.messages.empty()) << host.messages.front();
    EXPECT_EQ(image.Outside(), 0);
    ReadGlyphs(shape.m_nPrintXDpi);
    std::vector<Glyph> marks;
    for (int v = 1; v <= 9; ++v) {
        marks.push_back(Number(v));
        marks.push_back(Number(-v));
    }
    // The four colours of both groups are compared in every layout.
    for (int c = 0; c < 4; ++c)
        for (int g = 0; g < p.GroupNo; ++g) marks.push_back(Label(c, g));
    ExpectUpright(image, 0, marks, -1);
    // With all channels together the numbers an operator reads most, +1 and
    // -1, and every other number and label stand clear of each other (the
    // label by the centre tick used to reach into the boxes of +1 and -1).
    const Plane all = Plane::Combined(image);
    for (int v = 1; v <= 9; ++v) {
        const Glyph plus = Number(v);
        ExpectAlone(all, plus);
        ExpectAlone(all, Number(-v), &plus);
    }
    for (int c = 0; c < 4; ++c)
        for (int g = 0; g < p.GroupNo; ++g) ExpectAlone(all, Label(c, g));
}

// The head-arrangement check with all eight channels together: the label of
// each tested head stands clear of the reference channel's labels (they used
// to lie over one another a few rows apart, each channel alone clean).
TEST_F(UprightLabelsMediaImageTest, HeadArrangementLabelsReadAloneWithEveryChannel) {
    CGlobalParam& p = DefaultModel();
    TaskItem shape;
    const SimMediaImage image =
        Print("CxWhiteHeadHoriArray", kTestVertical, 6000, -1, &shape);
    ASSERT_EQ(model->PassCount(), 2u);
    EXPECT_TRUE(host.messages.empty()) << host.messages.front();
    ReadGlyphs(shape.m_nPrintXDpi);
    // The labels stand in the ladder of the first pass, the rows before the
    // feed to the staircases.
    const Plane all = Plane::Combined(image, p.HeadHoleNo * p.GroupNo + 10);
    for (int c = 0; c < p.ColorNo; ++c)
        for (int g = 0; g < 2; ++g) ExpectAlone(all, Label(c, g));
}

// The step dialog's media step test (the Kt family on this model): the
// first three colours number their 21 marks 10 .. -10, each number copied
// into the rows of both heads; each reads on its own with every channel,
// the 0 in the middle as well (it used to be a zero stretched over its box,
// solid blocks for its sides).
TEST_F(UprightLabelsMediaImageTest, StepTestNumbersReadUpright) {
    DefaultModel();
    TaskItem shape;
    const SimMediaImage image = Print("CKtTestFactrory", kTestStep, 12000, -1, &shape);
    ASSERT_GT(model->PassCount(), 0u);
    EXPECT_TRUE(host.messages.empty()) << host.messages.front();
    EXPECT_EQ(image.Outside(), 0);
    ReadGlyphs(shape.m_nPrintXDpi);
    std::vector<Glyph> numbers;
    for (int v = -10; v <= 10; ++v) numbers.push_back(Number(v, true));
    // (A minus shows inside a plus: -v is seen at +v as well.)
    for (int c = 0; c < 3; ++c) ExpectUpright(image, c, numbers, -1);
    const Plane all = Plane::Combined(image);
    ExpectAlone(all, Number(0, true));
    for (int v = 1; v <= 10; ++v) {
        const Glyph plus = Number(v, true);
        ExpectAlone(all, plus);
        ExpectAlone(all, Number(-v, true), &plus);
    }
}

}  // namespace
