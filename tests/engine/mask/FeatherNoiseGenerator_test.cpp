/*
 * Fills a noise generator from a fixed seed and checks the dot planes it makes. Planes come in
 * pairs: plane 2t holds the dots of pattern t and plane 2t + 1 their complement. Most checks go
 * through Generate, which seeds the platform's random numbers, fills a local generator and returns
 * copies of its planes, so that runs can be compared after the generator is gone. Expected counts
 * rest on a pattern being 1024 dots wide, which is 128 bytes at one bit per dot and 256 at two.
 */
#include "engine/mask/FeatherNoiseGenerator.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <vector>

#include "MaskTestHelpers.h"
#include "platform/Random.h"

namespace {

// The defaults give a plain ramp from density 0 to 1: addScale 50 neither adds nor clears dots,
// and noise 0 moves none. Tests change just the fields they are about.
struct NoiseSettings {
    int bitsPerDot = 1;
    int kind = 0;
    // The end stands before the start, in the order of the generator's parameters. Both are
    // floats, so a swapped pair would compile and turn the ramp round.
    float end = 1.0f;
    float start = 0.0f;
    int addScale = 50;
    int noise = 0;
    int blockX = 4;
    int blockY = 4;
};

// Every plane of a generator made and filled for the settings from a seed.
std::vector<std::vector<uint8_t>> Generate(int rows, int bytesPerRow, const NoiseSettings& s,
                                           unsigned seed, bool* ok = nullptr) {
    FeatherNoiseGenerator generator(rows, bytesPerRow);
    // The random numbers are shared by the process, so the seed is set right before the call that
    // draws them. A draw in between would change the planes.
    platform::SRand(seed);
    const bool generated = generator.Generate(s.bitsPerDot, s.kind, s.end, s.start, s.addScale,
                                              s.noise, s.blockX, s.blockY);
    // The planes are returned even when the generator refuses, because the test for too few rows
    // looks at them.
    if (ok != nullptr) *ok = generated;
    std::vector<std::vector<uint8_t>> planes;
    const std::size_t bytes = static_cast<std::size_t>(rows) * bytesPerRow;
    for (int k = 0; k < FeatherNoiseGenerator::kPlanes; ++k)
        planes.push_back(CopyBytes(generator.Plane(k), bytes));
    return planes;
}

// Set bits of one row of a plane.
int RowBits(const std::vector<uint8_t>& plane, int bytesPerRow, int row) {
    return CountBits(plane.data() + static_cast<std::size_t>(row) * bytesPerRow,
                     static_cast<std::size_t>(bytesPerRow));
}

// The parameters are the mask kind and the bits per dot.
class NoiseKindTest : public ::testing::TestWithParam<std::tuple<int, int>> {};

TEST_P(NoiseKindTest, EachPairSplitsEveryDotBetweenItsTwoPlanes) {
    const auto [kind, bits] = GetParam();
    NoiseSettings s;
    s.kind = kind;
    s.bitsPerDot = bits;
    s.addScale = 40;  // the nudge must not break the split either
    s.noise = 12;
    const int rows = 24;
    // At one bit per dot 300 bytes are two patterns of 128 and 44 bytes of a third; at two bits
    // they are one of 256 and 44 of the next.
    const int bytesPerRow = 300;  // wider than one pattern: the repeat too
    bool ok = false;
    const auto planes = Generate(rows, bytesPerRow, s, 77, &ok);
    ASSERT_TRUE(ok);
    for (int t = 0; t < FeatherNoiseGenerator::kPatterns; ++t) {
        const auto& set = planes[static_cast<std::size_t>(2 * t)];
        const auto& clear = planes[static_cast<std::size_t>(2 * t + 1)];
        for (std::size_t i = 0; i < set.size(); ++i) {
            ASSERT_EQ(set[i] & clear[i], 0) << "pattern " << t << " byte " << i;
            ASSERT_EQ(set[i] | clear[i], 0xFF) << "pattern " << t << " byte " << i;
        }
    }
}

TEST_P(NoiseKindTest, TheSameSeedGivesTheSamePlanesAndAnotherSeedOthers) {
    const auto [kind, bits] = GetParam();
    NoiseSettings s;
    s.kind = kind;
    s.bitsPerDot = bits;
    // Densities away from 0 and 1 leave both set and clear dots, so another seed has something to
    // place differently.
    s.start = 0.2f;
    s.end = 0.8f;
    s.noise = 16;
    const auto first = Generate(40, 200, s, 1234);
    EXPECT_EQ(Generate(40, 200, s, 1234), first);
    // The dithered kind draws only its noise: a few dots must still move.
    EXPECT_NE(Generate(40, 200, s, 4321), first);
}

INSTANTIATE_TEST_SUITE_P(Kinds, NoiseKindTest,
                         ::testing::Combine(::testing::Values(0, 1, 2, 3, 4, 5),
                                            ::testing::Values(1, 2)));

TEST(FeatherNoiseGenerator, FewerThanTwoRowsGiveNoRampButClearPlanes) {
    for (const int rows : {0, 1}) {
        // Starts as true, so that the false checked below can come only from the generator.
        bool ok = true;
        const auto planes = Generate(rows, 16, NoiseSettings{}, 5, &ok);
        EXPECT_FALSE(ok) << rows;
        // With 0 rows there are no bytes to count, so the case of one row, 16 bytes a plane,
        // carries this check.
        for (const auto& plane : planes) EXPECT_EQ(CountBits(plane.data(), plane.size()), 0);
    }
}

TEST(FeatherNoiseGenerator, FullDensityAtAnyNudgeOfFiftySetsEveryDot) {
    // Kind 1 is not in this list; its full row is checked in
    // SpreadRowsHoldExactlyTheirShareOfDots, where density 1 gives 1024 dots.
    for (const int kind : {0, 2, 3, 4, 5}) {
        NoiseSettings s;
        s.kind = kind;
        s.start = 1.0f;
        s.end = 1.0f;
        const auto planes = Generate(10, 128, s, 9);
        EXPECT_EQ(CountBits(planes[0].data(), planes[0].size()), 10 * 1024) << kind;
        EXPECT_EQ(CountBits(planes[1].data(), planes[1].size()), 0) << kind;
    }
}

TEST(FeatherNoiseGenerator, TheDitheredKindAtZeroDensityIsClear) {
    NoiseSettings s;
    s.kind = 4;
    s.start = 0.0f;
    s.end = 0.0f;
    const auto planes = Generate(50, 128, s, 3);
    EXPECT_EQ(CountBits(planes[0].data(), planes[0].size()), 0);
    s.start = s.end = 0.5f;
    const auto half = Generate(50, 128, s, 3);
    const double share = CountBits(half[0].data(), half[0].size()) / (50.0 * 1024);
    // The tolerance of 0.02 is 1024 of the 51200 dots in the plane, or one full row.
    EXPECT_NEAR(share, 0.5, 0.02);
}

TEST(FeatherNoiseGenerator, SpreadRowsHoldExactlyTheirShareOfDots) {
    // Five rows from 0 to 1: densities 0, 1/4, 1/2, 3/4 and 1 of 1024 dots.
    NoiseSettings s;
    s.kind = 1;
    const auto planes = Generate(5, 128, s, 11);
    // Row r has density r / 4, so row 3 holds 0.75 * 1024 = 768 dots. The count is exact: a chance
    // taken for each dot would only come near it.
    const int expected[5] = {0, 256, 512, 768, 1024};
    for (int t = 0; t < FeatherNoiseGenerator::kPatterns; ++t)
        for (int row = 0; row < 5; ++row)
            EXPECT_EQ(RowBits(planes[static_cast<std::size_t>(2 * t)], 128, row), expected[row])
                << "pattern " << t << " row " << row;
    // Each pattern places its dots on its own.
    EXPECT_NE(planes[0], planes[2]);
}

TEST(FeatherNoiseGenerator, SpreadDotsKeepTheirIntervals) {
    // A quarter density: one dot in every run of four, the runs rotated
    // together; so no two set dots are more than 7 dots apart (cyclic).
    NoiseSettings s;
    s.kind = 1;
    s.start = s.end = 0.25f;
    const auto planes = Generate(3, 128, s, 21);
    for (int row = 0; row < 3; ++row) {
        std::vector<int> dots;
        for (int j = 0; j < 1024; ++j)
            if (planes[0][static_cast<std::size_t>(row * 128 + j / 8)] & (0x80 >> (j % 8)))
                dots.push_back(j);
        // The check comes first because the loop below reads dots[0]. A quarter of 1024 dots is
        // 256.
        ASSERT_EQ(dots.size(), 256u);
        for (std::size_t i = 0; i < dots.size(); ++i) {
            // The last dot is compared with the first one of the next repeat, hence + 1024. The
            // limit of 7 is the first place of one run to the last place of the next: 4 + 3.
            const int next = i + 1 < dots.size() ? dots[i + 1] : dots[0] + 1024;
            EXPECT_LE(next - dots[i], 7);
        }
    }
}

// In these cases a request below 2 counts as 2, and the result is the largest size not above it
// that divides 1024 dots across or the row count down. So 7 across becomes 4, 5 in 12 rows becomes
// 4, and 1 in 9 rows goes up to 2 and then down to 1.
struct BlockCase {
    int blockX, blockY, rows;
    int wantX, wantY;
};

TEST(FeatherNoiseGenerator, BlockSizesAreFittedToThePattern) {
    const BlockCase cases[] = {
        {3, 5, 12, 2, 4}, {0, 0, 12, 2, 2}, {7, 7, 14, 4, 7}, {1, 1, 9, 2, 1}, {64, 3, 10, 64, 2},
    };
    for (const BlockCase& c : cases) {
        // Made here and not through the Generate helper, which returns planes and drops the
        // generator that knows the fitted sizes.
        FeatherNoiseGenerator generator(c.rows, 16);
        platform::SRand(1);
        generator.Generate(1, 5, 1.0f, 0.0f, 50, 0, c.blockX, c.blockY);
        EXPECT_EQ(generator.BlockX(), c.wantX) << c.blockX;
        EXPECT_EQ(generator.BlockY(), c.wantY) << c.blockY << " in " << c.rows;
    }
}

TEST(FeatherNoiseGenerator, BlocksAreSetWhole) {
    NoiseSettings s;
    s.kind = 5;
    s.blockX = 8;
    s.blockY = 4;
    s.start = 0.3f;
    s.end = 0.7f;
    const auto planes = Generate(16, 128, s, 8);
    // 8-dot blocks are whole bytes; every 4 rows of a block byte agree.
    for (int row = 0; row < 16; ++row)
        for (int b = 0; b < 128; ++b) {
            const uint8_t byte = planes[0][static_cast<std::size_t>(row * 128 + b)];
            EXPECT_TRUE(byte == 0 || byte == 0xFF);
            // row / 4 * 4 is the first row of the block: row 6 is compared with row 4.
            EXPECT_EQ(byte, planes[0][static_cast<std::size_t>((row / 4 * 4) * 128 + b)]);
        }
    // One block row (4 rows of height 4) takes the middle of the ramp.
    s.blockY = 4;
    const auto single = Generate(4, 128, s, 8);
    EXPECT_GT(CountBits(single[0].data(), single[0].size()), 0);
}

TEST(FeatherNoiseGenerator, AddScaleOfZeroClearsAboutOneDotInThree) {
    NoiseSettings s;
    s.start = s.end = 1.0f;
    // A scale below 50 clears dots, so it is tried on a full ramp; 100 sets dots and is tried on
    // an empty one below.
    s.addScale = 0;
    const auto planes = Generate(40, 128, s, 5);
    const double kept = CountBits(planes[0].data(), planes[0].size()) / (40.0 * 1024);
    EXPECT_NEAR(kept, 2.0 / 3.0, 0.02);
    // And 100 sets every clear dot of a zero ramp at one in ... all of them:
    // rand() mod 50 is always below 50.
    s.start = s.end = 0.0f;
    s.addScale = 100;
    const auto full = Generate(40, 128, s, 5);
    EXPECT_EQ(CountBits(full[0].data(), full[0].size()), 40 * 1024);
}

TEST(FeatherNoiseGenerator, NoiseMovesDotsButKeepsTheirNumber) {
    NoiseSettings s;
    s.kind = 5;
    s.start = 0.2f;
    s.end = 0.6f;
    const auto still = Generate(32, 128, s, 17);
    s.noise = 8;
    // The seed is the same as for still, so the noise is the one difference between the two runs.
    const auto moved = Generate(32, 128, s, 17);
    EXPECT_NE(still[0], moved[0]);
    for (int k = 0; k < FeatherNoiseGenerator::kPlanes; ++k)
        EXPECT_EQ(CountBits(still[static_cast<std::size_t>(k)].data(), still[0].size()),
                  CountBits(moved[static_cast<std::size_t>(k)].data(), moved[0].size()));
}

TEST(FeatherNoiseGenerator, RowsRepeatThePatternAndShortRowsTakeItsStart) {
    NoiseSettings s;
    s.start = 0.3f;
    s.end = 0.6f;
    const auto wide = Generate(6, 300, s, 99);
    const auto narrow = Generate(6, 100, s, 99);
    for (int row = 0; row < 6; ++row) {
        const uint8_t* w = wide[0].data() + row * 300;
        // 300 bytes are 128 + 128 + 44, so the second copy is compared whole and the third for 44
        // bytes. The narrow rows match as well only if the row width has no influence on the
        // random numbers drawn.
        EXPECT_EQ(std::memcmp(w, w + 128, 128), 0);
        EXPECT_EQ(std::memcmp(w, w + 256, 44), 0);
        EXPECT_EQ(std::memcmp(w, narrow[0].data() + row * 100, 100), 0);
    }
}

TEST(FeatherNoiseGenerator, TwoBitDotsFillWholePairs) {
    NoiseSettings s;
    s.bitsPerDot = 2;
    s.start = 0.5f;
    s.end = 0.5f;
    const auto planes = Generate(8, 512, s, 2);
    for (const uint8_t byte : planes[0])
        for (int pair = 0; pair < 4; ++pair) {
            // A dot fills both of its bits, so 1 or 2 would mean half a dot.
            const int bits = (byte >> (2 * pair)) & 3;
            ASSERT_TRUE(bits == 0 || bits == 3);
        }
    // 256 bytes hold the 1024 dots; the next 256 repeat them.
    EXPECT_EQ(std::memcmp(planes[0].data(), planes[0].data() + 256, 256), 0);
    // A full first row gives C0 for a first dot, FF for the byte.
    s.start = s.end = 1.0f;
    // Two rows are the fewest a ramp accepts. At density 1 the set plane is full and its partner
    // in plane 1 is empty.
    const auto full = Generate(2, 4, s, 2);
    EXPECT_EQ(full[0][0], 0xFF);
    EXPECT_EQ(full[1][0], 0x00);
}

TEST(FeatherNoiseGenerator, EightBitDotsAreWholeBytesAndOtherDepthsAreEmpty) {
    NoiseSettings s;
    s.bitsPerDot = 8;
    s.start = 0.5f;
    s.end = 0.5f;
    const auto planes = Generate(4, 2048, s, 6);
    for (std::size_t i = 0; i < planes[0].size(); ++i) {
        ASSERT_TRUE(planes[0][i] == 0 || planes[0][i] == 0xFF);
        // The complement rule holds for whole bytes too. At 2048 bytes a row holds the 1024-dot
        // pattern twice.
        ASSERT_EQ(planes[0][i] ^ planes[1][i], 0xFF);
    }
    s.bitsPerDot = 4;
    const auto none = Generate(4, 2048, s, 6);
    // At a depth of 4 both planes of a pair stay clear, so the complement rule does not hold
    // there.
    for (const auto& plane : none) EXPECT_EQ(CountBits(plane.data(), plane.size()), 0);
}

TEST(FeatherNoiseGenerator, ASecondGenerateReplacesEveryPlane) {
    NoiseSettings s;
    s.start = 0.1f;
    s.end = 0.9f;
    // Made by a fresh generator. The direct calls below must pass the same numbers as the defaults
    // of NoiseSettings, 50, 0, 4 and 4, or the comparison fails for the wrong reason.
    const auto expected = Generate(12, 200, s, 64);
    FeatherNoiseGenerator generator(12, 200);
    platform::SRand(63);
    generator.Generate(1, 0, s.end, s.start, 50, 0, 4, 4);
    // Plane 5 is read between the two calls so that a layout kept from seed 63 would show up in
    // the comparison after seed 64.
    const auto before = CopyBytes(generator.Plane(5), 12 * 200);  // laid out once
    platform::SRand(64);
    generator.Generate(1, 0, s.end, s.start, 50, 0, 4, 4);
    for (int k = 0; k < FeatherNoiseGenerator::kPlanes; ++k)
        EXPECT_EQ(CopyBytes(generator.Plane(k), 12 * 200), expected[static_cast<std::size_t>(k)])
            << k;
    EXPECT_NE(before, expected[5]);
    // Too few rows on a later call clear what an earlier one made.
    FeatherNoiseGenerator one(1, 200);
    EXPECT_FALSE(one.Generate(1, 0, 1.0f, 1.0f, 50, 0, 4, 4));
    EXPECT_EQ(CountBits(one.Plane(6), 200), 0);
}

TEST(FeatherNoiseGenerator, TheProcessWideGeneratorIsReplacedAndDestroyed) {
    // The class keeps this generator and Destroy ends it, so the test does not delete it and must
    // not use first afterwards.
    FeatherNoiseGenerator* first = FeatherNoiseGenerator::Create(4, 8);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(FeatherNoiseGenerator::Instance(), first);
    EXPECT_EQ(first->Rows(), 4);
    // Before anything is generated the planes are already zero: 4 rows of 8 bytes are the 32 bytes
    // counted.
    EXPECT_EQ(CountBits(first->Plane(7), 32), 0);
    FeatherNoiseGenerator::Destroy();
    EXPECT_EQ(FeatherNoiseGenerator::Instance(), nullptr);
    FeatherNoiseGenerator::Destroy();  // nothing left: nothing done
}

}  // namespace
