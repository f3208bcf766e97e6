// The glyph files beside the program and the labels and numbers the test
// prints make of them.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "TestPrintFixture.h"
#include "config/CGlobalParam.h"
#include "testprint/CKtJetHoleTest.h"
#include "testprint/GlyphLayout.h"

namespace {

// The drawing of a glyph on its 5 x 7 grid, read back from a glyph box by
// sampling the centre of each cell the generator scaled it to.
std::vector<std::string> Sample(const unsigned char* box, int wBytes, int rows, int chars,
                                int index) {
    const int cols = chars * 5 + chars - 1;
    const int sx = std::max(1, (8 * wBytes * 9 / 10) / cols);
    const int sy = std::max(1, (rows * 9 / 10) / 7);
    const int x0 = (8 * wBytes - cols * sx) / 2 + index * 6 * sx;
    const int y0 = (rows - 7 * sy) / 2;
    std::vector<std::string> out;
    for (int r = 0; r < 7; ++r) {
        std::string line;
        for (int k = 0; k < 5; ++k) {
            const int x = x0 + k * sx + sx / 2;
            const int y = y0 + r * sy + sy / 2;
            line += (box[y * wBytes + x / 8] & (0x80 >> (x % 8))) ? '#' : '.';
        }
        out.push_back(line);
    }
    return out;
}

const std::vector<std::string> kLetterK = {"#...#", "#..#.", "#.#..", "##...",
                                           "#.#..", "#..#.", "#...#"};
const std::vector<std::string> kDigit7 = {"#####", "....#", "...#.", "..#..",
                                          ".#...", ".#...", ".#..."};
const std::vector<std::string> kDigit1 = {"..#..", ".##..", "..#..", "..#..",
                                          "..#..", "..#..", ".###."};
const std::vector<std::string> kMinus = {".....", ".....", ".....", "#####",
                                         ".....", ".....", "....."};
const std::vector<std::string> kDigit0 = {".###.", "#...#", "#..##", "#.#.#",
                                          "##..#", "#...#", ".###."};

// The characters of a glyph box: its runs of inked columns (characters
// stand a blank cell apart), each with its first and last inked row.
struct InkedChar {
    int left, right, top, bottom;
    int Width() const { return right - left + 1; }
    int Height() const { return bottom - top + 1; }
};

std::vector<InkedChar> CharactersOf(const unsigned char* box, int wBytes, int rows) {
    const auto dot = [&](int x, int y) { return (box[y * wBytes + x / 8] & (0x80 >> (x % 8))) != 0; };
    std::vector<InkedChar> chars;
    for (int x = 0; x < 8 * wBytes; ++x) {
        bool inked = false;
        for (int y = 0; y < rows; ++y) {
            if (!dot(x, y)) continue;
            if (!inked && (chars.empty() || chars.back().right != x - 1)) chars.push_back({x, x, y, y});
            InkedChar& c = chars.back();
            c.right = x;
            c.top = std::min(c.top, y);
            c.bottom = std::max(c.bottom, y);
            inked = true;
        }
    }
    return chars;
}

// The drawing of one character read back from its inked box: the centre of
// each of its 5 x 7 cells.
std::vector<std::string> SampleChar(const unsigned char* box, int wBytes, const InkedChar& c) {
    std::vector<std::string> out;
    for (int r = 0; r < 7; ++r) {
        std::string line;
        for (int k = 0; k < 5; ++k) {
            const int x = c.left + (2 * k + 1) * c.Width() / 10;
            const int y = c.top + (2 * r + 1) * c.Height() / 14;
            line += (box[y * wBytes + x / 8] & (0x80 >> (x % 8))) ? '#' : '.';
        }
        out.push_back(line);
    }
    return out;
}

TEST(GlyphFiles, EveryFileHasItsLayoutsSize) {
    for (const glyph_layout::Band& b : glyph_layout::kBands) {
        EXPECT_EQ(std::filesystem::file_size(std::string(stelmar_test::BinDir()) + "/" + b.labelFile),
                  static_cast<std::uintmax_t>(glyph_layout::LabelFileBytes(b)));
        EXPECT_EQ(std::filesystem::file_size(std::string(stelmar_test::BinDir()) + "/" + b.numberFile),
                  static_cast<std::uintmax_t>(glyph_layout::NumberFileBytes(b)));
    }
    EXPECT_EQ(std::filesystem::file_size(std::string(stelmar_test::BinDir()) + "/DiGiSS.bin"), 240u);
}

// The scale number 0 (the middle of every step and vernier scale) has no
// sign: it reads as the digit 0 of the signed numbers beside it, as tall and
// as wide as their 8 and with strokes as thick, centred in its box; not as a
// zero stretched over the box with solid blocks for its sides.
TEST(GlyphFiles, TheNumberZeroIsADigitAsTheOtherNumbersHave) {
    for (const glyph_layout::Band& b : glyph_layout::kBands) {
        SCOPED_TRACE(b.numberFile);
        std::ifstream in(std::string(stelmar_test::BinDir()) + "/" + b.numberFile, std::ios::binary);
        std::vector<unsigned char> file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const std::size_t size = static_cast<std::size_t>(b.numberW * b.numberH);
        ASSERT_EQ(file.size(), glyph_layout::kNumberGlyphs * size);
        const auto glyph = [&](int v) { return file.data() + (glyph_layout::kNumberZero + v) * size; };
        const std::vector<InkedChar> zero = CharactersOf(glyph(0), b.numberW, b.numberH);
        ASSERT_EQ(zero.size(), 1u);
        for (int v : {8, -8}) {
            SCOPED_TRACE(v);
            const std::vector<InkedChar> eight = CharactersOf(glyph(v), b.numberW, b.numberH);
            ASSERT_EQ(eight.size(), 2u);  // the sign, the digit
            EXPECT_EQ(zero[0].Width(), eight[1].Width());
            EXPECT_EQ(zero[0].Height(), eight[1].Height());
        }
        EXPECT_EQ(SampleChar(glyph(0), b.numberW, zero[0]), kDigit0);
        // Centred: its blank margins differ by less than a cell.
        const int cell = zero[0].Width() / 5;
        EXPECT_LT(std::abs(zero[0].left - (8 * b.numberW - 1 - zero[0].right)), cell);
    }
}

TEST(GlyphFiles, ResolutionBandsChooseTheirFiles) {
    struct Case {
        int dpi;
        const char* label;
        const char* number;
    };
    const Case cases[] = {{300, "ZiMoCM.bin", "DiGiM.bin"}, {301, "ZiMoCL.bin", "DiGiL.bin"},
                          {199, "ZiMoCS.bin", "DiGiS.bin"}, {600, "ZiMoCH.bin", "DiGiH.bin"},
                          {200, "ZiMoCM.bin", "DiGiM.bin"}, {599, "ZiMoCL.bin", "DiGiL.bin"}};
    for (const Case& c : cases) {
        GlyphSet set;
        ASSERT_TRUE(set.Load(stelmar_test::BinDir(), c.dpi)) << set.Error();
        EXPECT_EQ(std::filesystem::path(set.LabelPath()).filename(), c.label) << c.dpi;
        EXPECT_EQ(std::filesystem::path(set.NumberPath()).filename(), c.number) << c.dpi;
    }
}

TEST(GlyphFiles, AMissingOrShortFileIsNamed) {
    const auto folder = std::filesystem::temp_directory_path() / "stelmar-glyphs-test";
    std::filesystem::create_directories(folder);
    for (const char* name : {"ZiMoCL.bin", "DiGiL.bin", "DiGiSS.bin"})
        std::filesystem::copy_file(std::string(stelmar_test::BinDir()) + "/" + name, folder / name,
                                   std::filesystem::copy_options::overwrite_existing);
    GlyphSet set;
    EXPECT_TRUE(set.Load(folder.string(), 360)) << set.Error();
    std::filesystem::resize_file(folder / "DiGiL.bin", 100);
    EXPECT_FALSE(set.Load(folder.string(), 360));
    EXPECT_NE(set.Error().find("DiGiL.bin"), std::string::npos);
    std::filesystem::remove(folder / "DiGiSS.bin");
    std::filesystem::copy_file(std::string(stelmar_test::BinDir()) + "/DiGiL.bin", folder / "DiGiL.bin",
                               std::filesystem::copy_options::overwrite_existing);
    EXPECT_FALSE(set.Load(folder.string(), 360));
    EXPECT_EQ(set.Error(), "无法打开文件 " + (folder / "DiGiSS.bin").string()) << "the built-in language";
    EXPECT_FALSE(set.Load(folder.string(), 720));  // no H files there
    EXPECT_NE(set.Error().find("ZiMoCH.bin"), std::string::npos);
    std::filesystem::remove_all(folder);
}

using GlyphLabelTest = TestPrintTest;

TEST_F(GlyphLabelTest, LabelsShowTheChannelsDigitAndLetter) {
    CGlobalParam& p = Model("KM512_UVUSB.ini");  // 720 dpi: the H files
    p.ColorNo = 4;
    p.WhiteColorNo = 0;
    CKtJetHoleTest t(&host, &task, 1.0, 0, &glyphs);
    ASSERT_EQ(t.m_nLabelGlyphW, 30);
    auto label = t.ReadColourLabelGlyph(0, 1, 2);  // channel 0 is K, number 1
    // The digit is the first 10 bytes of each row, the letter the other 20.
    std::vector<unsigned char> digit(10 * 32), letter(20 * 32);
    for (int y = 0; y < 32; ++y)
        for (int b = 0; b < 30; ++b)
            (b < 10 ? digit[static_cast<std::size_t>(y * 10 + b)]
                    : letter[static_cast<std::size_t>(y * 20 + b - 10)]) = label[static_cast<std::size_t>(y * 30 + b)];
    EXPECT_EQ(Sample(digit.data(), 10, 32, 1, 0), kDigit1);
    EXPECT_EQ(Sample(letter.data(), 20, 32, 1, 0), kLetterK);

    auto number = t.ReadDigitGlyph(false, 7);
    EXPECT_EQ(Sample(number.get(), 15, 20, 2, 0), kMinus);
    EXPECT_EQ(Sample(number.get(), 15, 20, 2, 1), kDigit7);
    auto zeroA = t.ReadDigitGlyph(false, 0);
    auto zeroB = t.ReadDigitGlyph(true, 0);
    EXPECT_TRUE(std::equal(zeroA.get(), zeroA.get() + 300, zeroB.get()));
}

TEST_F(GlyphLabelTest, LetterAndDigitByLayout) {
    struct Case {
        int colorNo, white, groups, whitePos, glass, dummy;
        int channel, number;
        int letter, digit;
    };
    const Case cases[] = {
        {8, 0, 2, 0, 0, 0, 3, 1, 3, 1},   // eight colours: K C M Y ...
        {8, 0, 2, 0, 0, 0, 5, 0, 8, 0},   // ... then letters 7 to 10
        {8, 2, 2, 0, 0, 0, 5, 0, 5, 0},   // a colour channel keeps its letter
        {8, 2, 2, 0, 0, 0, 6, 1, 6, 1},   // first white: W, (6 - 6) x 2 + 1
        {8, 2, 2, 0, 0, 0, 7, 1, 6, 3},   // second white: (7 - 6) x 2 + 1
        {5, 1, 2, 1, 0, 0, 4, 0, 6, 0},   // five channels: the white is W
        {6, 0, 2, 0, 1, 0, 4, 0, 8, 0},   // glass six colours: channel 4 is O
        {6, 0, 2, 0, 1, 0, 5, 0, 6, 0},
        {6, 2, 2, 0, 0, 1, 5, 1, 6, 1},   // white without dummy keeps the number
        {6, 2, 2, 0, 0, 0, 5, 1, 6, 3},
        {4, 0, 2, 0, 0, 0, 2, 1, 2, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.colorNo) + "/" + std::to_string(c.channel));
        CGlobalParam& p = Model("KM512_UVUSB.ini");
        p.ColorNo = c.colorNo;
        p.WhiteColorNo = c.white;
        p.GroupNo = c.groups;
        p.WhiteHeadVerPos = c.whitePos;
        p.GlassSixColor = c.glass;
        p.WhiteHeadNoDummy = c.dummy;
        CKtJetHoleTest t(&host, &task, 1.0, 0, &glyphs);
        int letter = -1, digit = -1;
        t.LabelLetterAndDigit(c.channel, c.number, 2, &letter, &digit);
        EXPECT_EQ(letter, c.letter);
        EXPECT_EQ(digit, c.digit);
    }
}

TEST_F(GlyphLabelTest, NumbersOfSmallDigitsRunRightToLeftOrLeftToRight) {
    Model("KM512_UVUSB.ini");
    CKtJetHoleTest& t = Build<CKtJetHoleTest>();
    CDataTransfer& rows = t.Channel(0);
    rows.ClearRows();
    const int W = glyph_layout::kSmallDigitW, H = glyph_layout::kSmallDigitH;
    // The bytes at column x of the nozzle that prints glyph row y, upright
    // from nozzle 100.
    const auto at = [&](int y, int x) {
        const int r = rows.m_pHeads[0].m_pNozzleRow[static_cast<std::size_t>(GlyphRowNozzle(100, H, y))];
        return rows.m_ppRows[r] + rows.m_nImageStart + x / 8;
    };
    t.DrawNumber(0, 0, 7, 64, 100, false);  // one digit, in the last of three places
    auto seven = t.ReadSmallDigitGlyph(7);
    for (int y = 0; y < H; ++y) {
        EXPECT_TRUE(std::equal(seven.get() + y * W, seven.get() + (y + 1) * W, at(y, 64 + 32))) << y;
        EXPECT_EQ(*at(y, 64), 0) << y;
    }
    rows.ClearRows();
    t.DrawNumber(0, 0, 120, 64, 100, true);  // 0 at x, 2 at x + 16, 1 at x + 32
    for (int i = 0; i < 3; ++i) {
        auto glyph = t.ReadSmallDigitGlyph(i == 0 ? 0 : i == 1 ? 2 : 1);
        for (int y = 0; y < H; ++y)
            EXPECT_TRUE(std::equal(glyph.get() + y * W, glyph.get() + (y + 1) * W, at(y, 64 + 16 * i)))
                << i << " row " << y;
    }
}

}  // namespace

#include "testprint/CKonicaVertCorrectTest.h"
#include "testprint/VertVernierGlyphRows.h"
#include "TestPaths.h"

namespace {

// Dots of a glyph block copied at (x, first nozzle row) into group g of the
// channel, upright, that are not inked there.
int MissingDots(CDataTransfer& t, int g, int x, int row, const unsigned char* block, int wBytes,
                int rows) {
    const std::set<Dot> dots = InkedDots(t);
    const int first = 8 * ((x + 8 * t.m_nImageStart) / 8) - 8 * t.m_nImageStart;
    int missing = 0;
    for (int y = 0; y < rows; ++y)
        for (int b = 0; b < 8 * wBytes; ++b)
            if ((block[y * wBytes + b / 8] & (0x80 >> (b % 8))) != 0 &&
                dots.count({g, GlyphRowNozzle(row, rows, y), first + b}) == 0)
                ++missing;
    return missing;
}

// The vertical correction's reference marks are numbered close together:
// at 720 dpi a number's box reaches into the byte of its neighbour's. Every
// number and the middle label keep all their dots.
TEST_F(GlyphLabelTest, NeighbouringNumbersKeepEachOthersDots) {
    int sharedBytes = 0;  // bytes two neighbouring glyph boxes both cover
    for (const int dpi : {600, 720}) {
        SCOPED_TRACE(dpi);
        CGlobalParam& p = Model("KyoceraKJ4A_CMYK.ini");
        task.m_nPrintXDpi = dpi;
        ASSERT_TRUE(glyphs.Load(stelmar_test::BinDir(), dpi));
        CKonicaVertCorrectTest& t = Build<CKonicaVertCorrectTest>(dpi / double(p.CaliResolutionX));
        DrawPass(t, 0);
        const VertVernierGeometry& g = t.m_Vernier;
        CDataTransfer& rows = t.Channel(t.Role(0));
        // The label stands in its own row where it does not fit between +1
        // and -1.
        const VertVernierGlyphRows at = PlaceVertVernierGlyphs(t, g, t.Role(0), t.TestedChannel(0), t.LabelRow());
        int numbers = 0;
        int lastByte = -1;
        for (int i = 0; i <= 2 * g.n; ++i) {
            SCOPED_TRACE(i);
            const int centre = g.ReferenceX(i) + g.Lm - g.Bv / 2;
            const int w = i == g.n ? t.m_nLabelGlyphW : t.m_nNumberGlyphW;
            const int firstByte = (centre - 4 * w) / 8;
            sharedBytes += std::max(lastByte - firstByte + 1, 0);
            lastByte = firstByte + w - 1;
            if (i == g.n) {
                auto label = t.ReadColourLabelGlyph(t.TestedChannel(0), 0, 2);
                EXPECT_EQ(MissingDots(rows, 0, centre - 4 * t.m_nLabelGlyphW, at.label, label.get(),
                                      t.m_nLabelGlyphW, t.m_nLabelGlyphH),
                          0);
                continue;
            }
            auto digit = t.ReadDigitGlyph(i < g.n, i < g.n ? g.n - i : i - g.n);
            EXPECT_EQ(MissingDots(rows, 0, centre - 4 * t.m_nNumberGlyphW, at.numbers, digit.get(),
                                  t.m_nNumberGlyphW, t.m_nNumberGlyphH),
                      0);
            ++numbers;
        }
        EXPECT_EQ(numbers, 2 * g.n);
    }
    EXPECT_GT(sharedBytes, 0);
}

// The label files hold the digits 0 to 9; a label number of 10 or more
// (the fourth of four whites in eight head groups: (7 - 4) x 2 + 7) keeps
// its last digit and letter in place and puts its tens digit just before.
TEST_F(GlyphLabelTest, ALabelNumberOfTwoDigitsPrintsBoth) {
    CGlobalParam& p = Model("KM1024i_8C.ini");
    p.WhiteColorNo = 4;
    p.GroupNo = 8;
    {
        CKtJetHoleTest eightGroups(&host, &task, 1.0, 0, &glyphs);
        int letter = -1, digit = -1;
        eightGroups.LabelLetterAndDigit(7, 7, 2, &letter, &digit);
        EXPECT_EQ(letter, 6);
        EXPECT_EQ(digit, 13);
    }
    p.GroupNo = 2;  // the model's heads, to draw into
    CKtJetHoleTest& t = Build<CKtJetHoleTest>();
    CDataTransfer& band = t.Channel(0);
    band.ClearRows();
    const int x = 800;
    t.DrawLabel(0, 0, x, 0, 7, 7);
    const int D = t.m_nDigitW;
    const int L = t.m_nLetterW;
    const int H = t.m_nLabelGlyphH;
    int inkedTens = 0, inkedUnits = 0;
    for (int y = 0; y < H; ++y) {
        const int n = GlyphRowNozzle(0, H, y);  // upright from nozzle 0
        const unsigned char* at =
            band.m_ppRows[band.m_pHeads[0].m_pNozzleRow[static_cast<std::size_t>(n)]] +
            band.m_nImageStart + x / 8;
        const unsigned char* one = glyphs.DigitRow(1, y);
        const unsigned char* three = glyphs.DigitRow(3, y);
        const unsigned char* white = glyphs.LetterRow(6, y);
        ASSERT_TRUE(one != nullptr && three != nullptr && white != nullptr);
        EXPECT_TRUE(std::equal(one, one + D, at - D)) << "tens, row " << y;
        EXPECT_TRUE(std::equal(three, three + D, at)) << "units, row " << y;
        if (!t.LabelKeepsHalfLetter(7)) {
            EXPECT_TRUE(std::equal(white, white + L, at + D)) << "letter, row " << y;
        }
        for (int b = 0; b < D; ++b) {
            inkedTens += one[b] != 0;
            inkedUnits += three[b] != 0;
        }
    }
    EXPECT_GT(inkedTens, 0);
    EXPECT_GT(inkedUnits, 0);
}

}  // namespace
