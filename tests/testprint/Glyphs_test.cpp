// The glyph files beside the program and the labels and numbers the test
// prints make of them.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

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

TEST(GlyphFiles, EveryFileHasItsLayoutsSize) {
    for (const glyph_layout::Band& b : glyph_layout::kBands) {
        EXPECT_EQ(std::filesystem::file_size(std::string(STELMAR_BIN_DIR) + "/" + b.labelFile),
                  static_cast<std::uintmax_t>(glyph_layout::LabelFileBytes(b)));
        EXPECT_EQ(std::filesystem::file_size(std::string(STELMAR_BIN_DIR) + "/" + b.numberFile),
                  static_cast<std::uintmax_t>(glyph_layout::NumberFileBytes(b)));
    }
    EXPECT_EQ(std::filesystem::file_size(std::string(STELMAR_BIN_DIR) + "/DiGiSS.bin"), 240u);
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
        ASSERT_TRUE(set.Load(STELMAR_BIN_DIR, c.dpi)) << set.Error();
        EXPECT_EQ(std::filesystem::path(set.LabelPath()).filename(), c.label) << c.dpi;
        EXPECT_EQ(std::filesystem::path(set.NumberPath()).filename(), c.number) << c.dpi;
    }
}

TEST(GlyphFiles, AMissingOrShortFileIsNamed) {
    const auto folder = std::filesystem::temp_directory_path() / "stelmar-glyphs-test";
    std::filesystem::create_directories(folder);
    for (const char* name : {"ZiMoCL.bin", "DiGiL.bin", "DiGiSS.bin"})
        std::filesystem::copy_file(std::string(STELMAR_BIN_DIR) + "/" + name, folder / name,
                                   std::filesystem::copy_options::overwrite_existing);
    GlyphSet set;
    EXPECT_TRUE(set.Load(folder.string(), 360)) << set.Error();
    std::filesystem::resize_file(folder / "DiGiL.bin", 100);
    EXPECT_FALSE(set.Load(folder.string(), 360));
    EXPECT_NE(set.Error().find("DiGiL.bin"), std::string::npos);
    std::filesystem::remove(folder / "DiGiSS.bin");
    std::filesystem::copy_file(std::string(STELMAR_BIN_DIR) + "/DiGiL.bin", folder / "DiGiL.bin",
                               std::filesystem::copy_options::overwrite_existing);
    EXPECT_FALSE(set.Load(folder.string(), 360));
    EXPECT_EQ(set.Error(), "Error open file " + (folder / "DiGiSS.bin").string());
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
    t.DrawNumber(0, 0, 7, 64, 100, false);
    auto seven = t.ReadSmallDigitGlyph(7);
    const int r = rows.m_pHeads[0].m_pNozzleRow[100 + 2];
    EXPECT_EQ(rows.m_ppRows[r][rows.m_nImageStart + (64 + 32) / 8], seven[2 * 2]);
    EXPECT_EQ(rows.m_ppRows[r][rows.m_nImageStart + 64 / 8], 0);
    rows.ClearRows();
    t.DrawNumber(0, 0, 120, 64, 100, true);  // 0 at x, 2 at x + 16, 1 at x + 32
    for (int i = 0; i < 3; ++i) {
        auto glyph = t.ReadSmallDigitGlyph(i == 0 ? 0 : i == 1 ? 2 : 1);
        EXPECT_EQ(rows.m_ppRows[r][rows.m_nImageStart + (64 + 16 * i) / 8], glyph[4]) << i;
    }
}

}  // namespace
