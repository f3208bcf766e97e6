#include "engine/mask/PassMaskFill.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// The mask's rows as strings of '0' and '1'.
std::vector<std::string> Rows(const ScratchMask& mask) {
    std::vector<std::string> rows;
    for (int r = 0; r < mask.rows; ++r) {
        std::string row;
        for (int j = 0; j < mask.width; ++j) row += mask.At(r, j) ? '1' : '0';
        rows.push_back(row);
    }
    return rows;
}

int RowCount(const ScratchMask& mask, int row) {
    int n = 0;
    for (int j = 0; j < mask.width; ++j) n += mask.At(row, j);
    return n;
}

// The generator from seed 1 gives 41, 18467, 6334, 26500, 19169, 15724,
// 11478, 29358, 26962, 24464, 5705, ...

TEST(FillRandomMask, TheFirstRowsTakeOneDotPerDraw) {
    // Width 4: the draws pick dots 1, 3 and 2.
    ScratchMask mask(4, 3);
    FillRandomMask(mask, 1, 1, 3, 0);
    EXPECT_EQ(Rows(mask), (std::vector<std::string>{"0100", "0001", "0010"}));
}

TEST(FillRandomMask, MiddleRowsPlaceRunsAndTheLastRowsAvoidThreeInAColumn) {
    // Width 8, rows 3 to 6 of 7, quota 3. Draws modulo 8: 1, 3, 6, 4, 1, 4,
    // 6, 6, 2, 0, 1.
    // Row 3 (middle): 1 (no left neighbour from dot 1), its right 2; then 3
    //   and its right 4: 4 dots.
    // Row 4 (middle): 6 with 5 and 7.
    // Row 5 (last two): 4, 1, then 4 is spent (set), 6.
    // Row 6: 6 is spent (rows 4 and 5 set above it), then 2, 0, 1.
    ScratchMask mask(8, 7);
    FillRandomMask(mask, 1, 3, 7, 3);
    EXPECT_EQ(Rows(mask), (std::vector<std::string>{"00000000", "00000000", "00000000", "01111000",
                                                    "00000111", "01001010", "11100000"}));
}

TEST(FillRandomMask, RowsHoldTheirQuotaAndAtMostTwoMore) {
    ScratchMask mask(1440, 1024);
    FillRandomMask(mask, 291, 720, 1024, 0);
    for (int r = 0; r < mask.rows; ++r) {
        EXPECT_GE(RowCount(mask, r), 720);
        EXPECT_LE(RowCount(mask, r), 722);
    }
}

TEST(FillRandomMask, ColumnZeroIsNeverTakenAsALeftNeighbour) {
    // Width 3, one dot a row: a draw of 0 gives dots 0 and 1, a draw of 1 or
    // 2 gives dots 1 and 2. Dot 0 beside a drawn 1 would make the row full.
    bool sawRight = false;
    bool sawLeft = false;
    for (unsigned seed = 1; seed < 40; ++seed) {
        ScratchMask mask(3, 10);
        FillRandomMask(mask, seed, 1, 10, 0);
        for (int r = 3; r < 8; ++r) {
            const std::string row = Rows(mask)[static_cast<std::size_t>(r)];
            EXPECT_TRUE(row == "110" || row == "011") << seed << " row " << r << " " << row;
            sawLeft = sawLeft || row == "110";
            sawRight = sawRight || row == "011";
        }
    }
    EXPECT_TRUE(sawLeft && sawRight);
}

TEST(FillRandomMask, ARowThatCannotBeFilledEnds) {
    // A quota above the width: every row ends after its draws run out.
    ScratchMask mask(6, 8);
    FillRandomMask(mask, 3, 10, 8, 0);
    for (int r = 0; r < 8; ++r) EXPECT_LE(RowCount(mask, r), 6);
    // Rows past the mask are not touched (nor read).
    ScratchMask small(4, 2);
    FillRandomMask(small, 3, 1, 50, -5);
    EXPECT_EQ(RowCount(small, 0) + RowCount(small, 1), 2);
}

TEST(FillRandomMaskExcluding, NeverSetsAnExcludedDot) {
    ScratchMask taken(1440, 64);
    FillRandomMask(taken, 291, 480, 64, 0);
    ScratchMask mask(1440, 64);
    FillRandomMaskExcluding(taken, mask, 292, 480, 64);
    for (int r = 0; r < 64; ++r) {
        EXPECT_GE(RowCount(mask, r), 480);
        for (int j = 0; j < 1440; ++j) ASSERT_FALSE(taken.At(r, j) && mask.At(r, j));
    }
}

TEST(FillRandomMaskExcluding, AFullyExcludedRowStaysEmptyAndTheFillEnds) {
    ScratchMask taken(16, 8);
    std::fill(taken.dots.begin(), taken.dots.end(), 1);
    ScratchMask mask(16, 8);
    FillRandomMaskExcluding(taken, mask, 5, 4, 8);
    EXPECT_EQ(std::count(mask.dots.begin(), mask.dots.end(), 1), 0);
    // Masks of another size are not filled.
    ScratchMask other(8, 8);
    FillRandomMaskExcluding(taken, other, 5, 4, 8);
    EXPECT_EQ(std::count(other.dots.begin(), other.dots.end(), 1), 0);
}

TEST(PackMaskBits, DotsGoMostSignificantBitFirst) {
    ScratchMask mask(16, 2);
    mask.At(0, 0) = 1;
    mask.At(0, 9) = 1;
    mask.At(1, 5) = 1;
    std::vector<uint8_t> plane(2 * 4, 0);
    PackMaskBits(mask, plane.data(), 2, 4, 1);
    EXPECT_EQ(plane, (std::vector<uint8_t>{0x80, 0x40, 0, 0, 0x04, 0, 0, 0}));

    std::fill(plane.begin(), plane.end(), 0);
    PackMaskBits(mask, plane.data(), 2, 4, 2);
    // Two bits a dot: dot 0 is C0 of byte 0, dot 9 is 30 of byte 2, dot 5 is
    // 30 of byte 1.
    EXPECT_EQ(plane, (std::vector<uint8_t>{0xC0, 0, 0x30, 0, 0, 0x30, 0, 0}));

    std::fill(plane.begin(), plane.end(), 0);
    PackMaskBits(mask, plane.data(), 2, 4, 3);
    EXPECT_EQ(plane, std::vector<uint8_t>(8, 0));
}

TEST(PackMaskBits, DotsAndRowsBeyondThePlaneAreLeftOut) {
    ScratchMask mask(100, 6);
    std::fill(mask.dots.begin(), mask.dots.end(), 1);
    // A plane of 3 rows of 5 bytes inside a guarded buffer.
    std::vector<uint8_t> buffer(3 * 5 + 8, 0);
    PackMaskBits(mask, buffer.data(), 3, 5, 1);
    for (std::size_t i = 0; i < buffer.size(); ++i) EXPECT_EQ(buffer[i], i < 15 ? 0xFF : 0) << i;
}

TEST(DrawPercent, GivesOneToAHundred) {
    // 41 * 100 / 32768 = 0.125 gives 1; 18467 gives 57; 6334 gives 20.
    ScratchMask unused(1, 1);
    FillRandomMask(unused, 1, 0, 0, 0);  // seeds 1, draws nothing
    EXPECT_EQ(DrawPercent(), 1);
    EXPECT_EQ(DrawPercent(), 57);
    EXPECT_EQ(DrawPercent(), 20);
}

}  // namespace
