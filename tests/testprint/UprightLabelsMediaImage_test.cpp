// What the operator reads on the media: the labels and scale numbers of the
// default model's nozzle check, horizontal vernier and media step test, as
// the board stand-in rebuilds them from what it received, stand upright (a
// RIP job's first row is the media's top, and a glyph's first row its top):
// each glyph is found top to bottom where the pattern put it, and nowhere
// upside down.

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "MediaImageFixture.h"
#include "testprint/GlyphSet.h"
#include "testprint/TestPrintRequest.h"
#include "TestPaths.h"

namespace {

using boardsim::SimMediaImage;

// A glyph as the pattern copies it: w bytes by h rows, top to bottom. Its
// rows stand `pitch` media rows apart (the rows of one head's nozzles: the
// heads of a channel take turns on the rows), each printed `repeat` times on
// neighbouring rows (a glyph copied into the rows of every head).
struct Glyph {
    std::string name;
    std::vector<unsigned char> bytes;
    int w = 0, h = 0, pitch = 1, repeat = 1;

    int Tall() const { return (h - 1) * pitch + repeat; }

    const unsigned char* RowOf(int y) const {
        return bytes.data() + static_cast<std::size_t>(y) * w;
    }
    Glyph Turned() const {
        Glyph t = *this;
        for (int y = 0; y < h; ++y)
            std::memcpy(t.bytes.data() + static_cast<std::size_t>(y) * w, RowOf(h - 1 - y),
                        static_cast<std::size_t>(w));
        t.name += " upside down";
        return t;
    }
    bool Symmetric() const { return Turned().bytes == bytes; }
};

// Whether the box of the media at (top row, first byte) holds the glyph:
// every dot of its rows, top to bottom, inked, and the box no solid block:
// other marks may reach into it (a tick or a number beside it keeps its
// dots), but at most half of the box's other dots are inked.
bool Holds(const SimMediaImage& image, int c, int top, int left, const Glyph& g) {
    long blank = 0, extra = 0;
    for (int y = 0; y < g.h; ++y)
        for (int j = 0; j < g.repeat; ++j) {
            const uint8_t* box = image.Row(c, top + y * g.pitch + j) + left;
            const unsigned char* want = g.RowOf(y);
            for (int b = 0; b < g.w; ++b) {
                if ((box[b] & want[b]) != want[b]) return false;
                blank += std::popcount(static_cast<unsigned char>(~want[b]));
                extra += std::popcount(static_cast<unsigned char>(box[b] & ~want[b]));
            }
        }
    return 2 * extra <= blank;
}

// How often the glyph stands in a channel of the media, at a whole byte of
// the row (where the pattern copies glyphs).
int Count(const SimMediaImage& image, int c, const Glyph& g) {
    // Found by its first byte of ink, then compared whole.
    int ky = -1, kx = -1;
    for (int y = 0; y < g.h && ky < 0; ++y)
        for (int x = 0; x < g.w; ++x)
            if (g.RowOf(y)[x] != 0) {
                ky = y, kx = x;
                break;
            }
    if (ky < 0) return 0;
    const int rows = image.Shape().rows, bytes = image.Shape().bytesPerRow;
    const unsigned char key = g.RowOf(ky)[kx];
    int found = 0;
    for (int top = 0; top + g.Tall() <= rows; ++top) {
        const uint8_t* row = image.Row(c, top + ky * g.pitch);
        for (int left = 0; left + g.w <= bytes; ++left)
            if ((row[left + kx] & key) == key && Holds(image, c, top, left, g)) ++found;
    }
    return found;
}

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
        for (const Glyph& g : glyphs) {
            SCOPED_TRACE("channel " + std::to_string(c) + ", " + g.name);
            const int upright = Count(image, c, g);
            if (times < 0) {
                EXPECT_GT(upright, 0);
            } else {
                EXPECT_EQ(upright, times);
            }
            if (!g.Symmetric()) {
                EXPECT_EQ(Count(image, c, g.Turned()), 0);
            }
        }
    }

    static int Groups() { return CGlobalParam::GetInstance()->GroupNo; }

    GlyphSet set;
    std::unique_ptr<CTestPrintBase> reader;
};

// The main frame's nozzle check (the eight-colour family on this model):
// every head's block carries its label (channel, group), once.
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
}

// The step dialog's media step test (the Kt family on this model): the
// first three colours number their 21 marks 10 .. -10, each number copied
// into the rows of both heads.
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
}

}  // namespace
