// Labels side by side in a row read as words of their own on the media the
// board stand-in rebuilt, with every channel as it lands together: each
// label alone in its box and a blank of half a digit on either side of its
// ink. On the layouts where a row read as one word: the Kyocera sample's
// head arrangement ("0C0K0M0K0Y0K", its labels a comb step apart), the
// RowCross tilt check of two-digit white labels at the marks' pitch
// ("9W10W11W"), the eight-colour head arrangement whose white labels'
// tens stood in the reference labels beside them, and the FourWhite head
// arrangement on four groups taking turns on the rows with two white
// channels of four, whose block labels the marks' lines ran through; and
// the Kt bidirectional test of four white channels on four groups, whose
// white labels of two digits stood wider than the line pitch beside them.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "GlyphReadsAlone.h"
#include "LayoutSupport.h"
#include "MediaGlyphSearch.h"
#include "MediaImageFixture.h"
#include "TestPaths.h"
#include "testprint/GlyphLayout.h"
#include "testprint/GlyphSet.h"
#include "testprint/TestPrintRequest.h"

namespace {

using media_glyphs::Glyph;
using media_glyphs::Plane;

struct ApartPrint {
    const char* name;
    const char* family;
    int type;
    const char* model;
    GridLayout layout;  // no colours: the model as shipped
    int mediaRows;
    // The labels are sought in the first `sought` rows (the passes that
    // carry them, before any solid block; -1: all).
    int sought;
};

void PrintTo(const ApartPrint& c, std::ostream* os) { *os << c.name; }

class LabelsApartMediaImageTest : public MediaImageTest,
                                  public ::testing::WithParamInterface<ApartPrint> {
protected:
    // The label (c, n) as the pattern copies it, its tens digit before it
    // for a number of two digits; its rows one head's rows apart.
    Glyph Label(int c, int n, int pitch) const {
        const int W = reader->m_nLabelGlyphW, D = reader->m_nDigitW, H = reader->m_nLabelGlyphH;
        auto label = reader->ReadColourLabelGlyph(c, n, 2);
        auto tens = reader->LabelTensGlyph(c, n, 2);
        const int w = W + (tens ? D : 0);
        Glyph g{"label " + std::to_string(c) + "," + std::to_string(n), {}, w, H, pitch};
        g.bytes.assign(static_cast<std::size_t>(w * H), 0);
        for (int y = 0; y < H; ++y) {
            unsigned char* row = g.bytes.data() + static_cast<std::size_t>(y * w);
            if (tens) std::memcpy(row, tens.get() + y * D, static_cast<std::size_t>(D));
            std::memcpy(row + (tens ? D : 0), label.get() + y * W, static_cast<std::size_t>(W));
        }
        return g;
    }

    // The labels of two digits that end with a label of one (its digit
    // the last of theirs, each tens digit in the reader's digit cell).
    std::vector<Glyph> TwoDigitLabelsOf(const Glyph& label, int pitch) const {
        std::vector<Glyph> wider;
        const int W = reader->m_nLabelGlyphW, D = reader->m_nDigitW, H = reader->m_nLabelGlyphH;
        if (label.w != W) return wider;
        for (int tens = 1; tens <= 9; ++tens) {
            Glyph g{label.name + " after " + std::to_string(tens), {}, W + D, H, pitch};
            g.bytes.assign(static_cast<std::size_t>((W + D) * H), 0);
            const GlyphSet& glyphs = set;
            for (int y = 0; y < H; ++y) {
                unsigned char* row = g.bytes.data() + static_cast<std::size_t>(y * (W + D));
                if (const unsigned char* d = glyphs.DigitRow(tens, y))
                    std::memcpy(row, d, static_cast<std::size_t>(D));
                std::memcpy(row + D, label.RowOf(y), static_cast<std::size_t>(W));
            }
            wider.push_back(std::move(g));
        }
        return wider;
    }

    GlyphSet set;
    std::unique_ptr<CTestPrintBase> reader;
};

// Every label of every channel's heads the print shows (at least each
// channel's first head's) reads alone and apart, in the job's label glyphs
// or the narrower ones the pattern took.
TEST_P(LabelsApartMediaImageTest, EveryLabelReadsAloneAndApartWithEveryChannel) {
    const ApartPrint& c = GetParam();
    CGlobalParam& p = StandInModel(c.model);
    if (c.layout.colours > 0) {
        c.layout.ApplyTo(p);
        model->SetColumnBytes(static_cast<uint32_t>(
            (p.HeadHoleNo + p.PreBlankHoleNo + p.PostBlankHoleNo) * (p.OutputBitWidth / 8)));
    }
    TaskItem shape;
    const boardsim::SimMediaImage image = Print(c.family, c.type, c.mediaRows, -1, &shape);
    EXPECT_GT(model->PassCount(), 1u);
    EXPECT_TRUE(host.messages.empty()) << host.messages.front();
    EXPECT_EQ(image.Outside(), 0);
    const Plane all = Plane::Combined(image, c.sought);
    // The heads of a level take turns on the rows.
    const int pitch = std::max(p.GroupNo / (p.GetMaxHeadLevel() + 1), 1);
    int read = 0;
    for (int ch = 0; ch < p.ColorNo; ++ch)
        for (int n = 0; n < p.GroupNo; ++n) {
            bool found = false;
            for (const glyph_layout::Band& b : glyph_layout::kBands) {
                if (b.minDpi > shape.m_nPrintXDpi) continue;
                ASSERT_TRUE(set.Load(stelmar_test::BinDir(), std::max(b.minDpi, 100))) << set.Error();
                task.m_nPrintXDpi = std::max(b.minDpi, 100);
                reader = std::make_unique<CTestPrintBase>(&host, &task, 0, &set);
                const Glyph label = Label(ch, n, pitch);
                if (media_glyphs::Count(all, label) == 0) continue;
                media_glyphs::ExpectAlone(all, label);
                media_glyphs::ExpectApart(all, label, glyph_layout::LabelBlank(b.digitW),
                                          reader->AnyLabelHasTens(p.GroupNo)
                                              ? TwoDigitLabelsOf(label, pitch)
                                              : std::vector<Glyph>{});
                found = true;
                ++read;
                break;
            }
            if (n == 0) {
                EXPECT_TRUE(found) << "label " << ch << ",0 not on the media";
            }
        }
    EXPECT_GE(read, p.ColorNo);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, LabelsApartMediaImageTest,
    ::testing::Values(
        ApartPrint{"KyoceraHeadArrangement", "CKonicaTestFactroty", kTestVertical,
                   "KyoceraKJ4A_CMYK.ini", {}, 4 * 1328 * 2, 1328 * 2 + 10},
        ApartPrint{"RowCrossTilt6x4on2Levels4W1328", "CRowCrossTestFactrory", kTestHeadTilt,
                   "KM1024i_8C.ini", {6, 4, 2, 4, 0, 1328}, 12000, -1},
        ApartPrint{"EightColorVertical8x4on2Levels4W512", "CEightColorTestFactrory",
                   kTestVertical, "KM1024i_6C2W_VerOffset.ini", {8, 4, 2, 4, 0, 512},
                   3 * 512 * 4, 512 * 4 + 10},
        ApartPrint{"FourWhiteVertical4x4on1Level2W256", "CFourWhiteTestFactroty",
                   kTestVertical, "KM1024i_6C2W_VerOffset.ini", {4, 4, 1, 2, 0, 256},
                   8 * 256 * 4, -1},
        ApartPrint{"KtBidirectional6x4on2Levels4W1328", "CKtTestFactrory", kTestBidirectional,
                   "KM1024i_8C.ini", {6, 4, 2, 4, 0, 1328}, 3 * 1328 * 4, -1}),
    [](const ::testing::TestParamInfo<ApartPrint>& info) { return std::string(info.param.name); });

}  // namespace
