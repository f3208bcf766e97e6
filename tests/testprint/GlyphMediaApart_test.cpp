// The glyph judge's rule that labels and numbers side by side in one row
// stand apart by a blank the eye sees (half a digit's width), not only
// outside each other's boxes: labels placed in rows as the patterns place
// them, judged as the sweep judges a pattern.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "GlyphMedia.h"
#include "TestPrintFixture.h"
#include "config/CGlobalParam.h"

namespace {

// A label (labelChannel, number) of channel c's head 0, its glyph from
// column x.
struct Placed {
    int c, labelChannel, number, x;
};

class GlyphMediaApartTest : public TestPrintTest {
protected:
    void SetUp() override {
        Model("KyoceraKJ4A_CMYK.ini");
        t = std::make_unique<CTestPrintBase>(&host, &task, 0, &glyphs);
        t->PreparePrint();
        t->InitTransfers(0.0);
        ASSERT_TRUE(t->LayoutError().empty()) << t->LayoutError();
    }

    // The faults the judge finds of the labels drawn in one pass, each in
    // the row of labels from nozzle `row`.
    std::vector<std::string> Judge(const std::vector<Placed>& labels, int row = 135,
                                   int secondRow = -1, std::size_t secondFrom = 0) {
        std::vector<PlacedGlyph> placed;
        for (int c = 0; c < static_cast<int>(t->m_pTransfers.size()); ++c) {
            t->Channel(c).ClearRows();
            t->Channel(c).SetGlyphLog(&placed);
        }
        for (std::size_t i = 0; i < labels.size(); ++i) {
            const Placed& l = labels[i];
            const int at = secondRow >= 0 && i >= secondFrom ? secondRow : row;
            t->DrawLabel(l.c, 0, l.x, at, l.labelChannel, l.number);
        }
        for (int c = 0; c < static_cast<int>(t->m_pTransfers.size()); ++c)
            t->Channel(c).SetGlyphLog(nullptr);
        GlyphMedia media(*t);
        media.NoteGlyphs(placed, 0, 0);
        media.Seal();
        media.LayPass(0);
        return media.Faults();
    }

    // The first and last inked column of a label glyph (from its box's
    // first column).
    std::pair<int, int> Ink(int labelChannel, int number) {
        auto glyph = t->ReadColourLabelGlyph(labelChannel, number, 2);
        const int w = t->m_nLabelGlyphW;
        int first = 8 * w, last = -1;
        for (int y = 0; y < t->m_nLabelGlyphH; ++y)
            for (int x = 0; x < 8 * w; ++x)
                if (glyph[static_cast<std::size_t>(y * w + x / 8)] & (0x80 >> (x % 8))) {
                    first = std::min(first, x);
                    last = std::max(last, x);
                }
        return {first, last};
    }

    static int Crowded(const std::vector<std::string>& faults) {
        int n = 0;
        for (const std::string& f : faults)
            n += f.find("blank columns before") != std::string::npos;
        return n;
    }
    static std::string Lines(const std::vector<std::string>& faults) {
        std::string s;
        for (const std::string& f : faults) s += f + "\n";
        return s;
    }

    std::unique_ptr<CTestPrintBase> t;
};

// The Kyocera head arrangement's first row as it printed: the reference
// channel's label under every other comb, each tested channel's between two
// of them, a comb step (250 columns) apart: "0K0C0K0M0K0Y0K", each label's
// box clear of the next, the row reads as one word. The same labels with
// the tested channels' in the next row read apart.
TEST_F(GlyphMediaApartTest, HeadArrangementRowOfLabelsAStepApartReadsAsOneWord) {
    const int k = 250, shift = (400 - 8 * t->m_nLabelGlyphW) / 2;
    std::vector<Placed> reference, tested;
    for (int i = 0; i < 4; ++i) reference.push_back({0, 0, 0, 2 * i * k + shift});
    for (int c = 1; c < 4; ++c) tested.push_back({c, c, 0, (2 * c - 1) * k + shift});
    std::vector<Placed> row = reference;
    row.insert(row.end(), tested.begin(), tested.end());
    const std::vector<std::string> together = Judge(row);
    EXPECT_EQ(together.size(), 6u) << Lines(together);
    EXPECT_EQ(Crowded(together), 6) << Lines(together);
    const std::vector<std::string> apart =
        Judge(row, 135, 135 + t->m_nLabelGlyphH, reference.size());
    EXPECT_TRUE(apart.empty()) << Lines(apart);
}

// Half a digit's width of blank between the inks is enough, a byte less is
// not; the label file's digit cell is the digit's width.
TEST_F(GlyphMediaApartTest, HalfADigitCellOfBlankKeepsLabelsApart) {
    const auto [first0, last0] = Ink(0, 0);
    const auto [first1, last1] = Ink(1, 0);
    (void)first0;
    (void)last1;
    const int half = 8 * t->m_nDigitW / 2;
    // The first whole byte from which the second label's ink leaves the blank.
    int x = 8;
    while (x + first1 - last0 - 1 < half) x += 8;
    EXPECT_TRUE(Judge({{0, 0, 0, 0}, {1, 1, 0, x}}).empty());
    const std::vector<std::string> close = Judge({{0, 0, 0, 0}, {1, 1, 0, x - 8}});
    ASSERT_EQ(close.size(), 1u) << Lines(close);
    EXPECT_NE(close.front().find("stands " + std::to_string(x - 8 + first1 - last0 - 1) +
                                 " blank columns before"),
              std::string::npos)
        << close.front();
    // Rows that do not meet: no row of glyphs.
    EXPECT_TRUE(Judge({{0, 0, 0, 0}, {1, 1, 0, x - 8}}, 135, 135 + t->m_nLabelGlyphH, 1).empty());
}

// A label of two digits is one word: its tens digit in a box of its own
// right before the label's box. Its tens stands against the label before it
// as any neighbour does ("9W10W": the tens's box right after the label's).
TEST_F(GlyphMediaApartTest, ATensDigitIsPartOfItsLabelAndANeighbourOfTheOneBefore) {
    EXPECT_TRUE(Judge({{0, 0, 10, 400}}).empty());
    const int label = 8 * t->m_nLabelGlyphW, tens = 8 * t->m_nDigitW;
    EXPECT_TRUE(Judge({{0, 0, 12, 400}, {1, 1, 3, 400 + label + tens}}).empty());
    const std::vector<std::string> faults = Judge({{0, 0, 9, 400}, {1, 1, 10, 400 + label + tens}});
    ASSERT_EQ(faults.size(), 1u) << Lines(faults);
    EXPECT_EQ(Crowded(faults), 1) << Lines(faults);
    EXPECT_NE(faults.front().find("before channel 1's " + std::to_string(t->m_nDigitW) + "x"),
              std::string::npos)
        << faults.front();
}

}  // namespace
