/*
 * Builds feather masks from fixed seeds and checks that the two sets of a pair are exact
 * complements, so that a dot lies in one set and never in both or neither. The helpers take the
 * row accessors as pointers to members, which lets one check serve the A/B and the half sets. Rows
 * copies a set out before the same object is built again, so that two builds can be compared. The
 * wave tests also check rows whose set follows from the seam's position, and the curve tests use
 * points whose samples can be worked out on paper.
 */
#include "engine/mask/FeatherMask.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "MaskTestHelpers.h"
#include "engine/mask/FeatherCurve.h"
#include "engine/mask/FeatherNoiseGenerator.h"
#include "platform/TempProgramFolder.h"

namespace {

// Gives each test its own options to change: kind, Cwc sets and worker choice are set on the
// returned value. The log stays off here, and TheBuildTimeIsLogged turns it on with a temporary
// program folder in place.
FeatherBuildOptions Options(unsigned seed) {
    FeatherBuildOptions options;
    options.preset.nMaskKind = 0;
    options.preset.nStartPercent = 100;
    options.preset.nAddScale = 50;
    options.preset.nNiose = 8;
    options.preset.nBigX = 4;
    options.preset.nBigY = 4;
    options.seed = seed;
    options.logBuildTime = false;
    return options;
}

// Every byte of a pair of row sets: no dot in both, every dot in one.
void ExpectSplit(uint8_t* (FeatherMask::*first)(int), uint8_t* (FeatherMask::*second)(int),
                 FeatherMask& mask, int rows, const char* what) {
    // The two checks together make b the complement of a: for a = 0xA5, b must be 0x5A. AND finds
    // a dot held by both sets, OR a dot held by neither. A failed ASSERT leaves this helper but
    // not the calling test, which goes on with its next line.
    for (int j = 0; j < rows; ++j) {
        const uint8_t* a = (mask.*first)(j);
        const uint8_t* b = (mask.*second)(j);
        ASSERT_NE(a, nullptr) << what;
        ASSERT_NE(b, nullptr) << what;
        for (int i = 0; i < mask.m_nBytesPerRow; ++i) {
            ASSERT_EQ(a[i] & b[i], 0) << what << " row " << j << " byte " << i;
            ASSERT_EQ(a[i] | b[i], 0xFF) << what << " row " << j << " byte " << i;
        }
    }
}

// Returns a copy, so the result stays valid when the mask is built again or freed. It has no null
// check of its own: call it after a build that succeeded.
std::vector<uint8_t> Rows(uint8_t* (FeatherMask::*set)(int), FeatherMask& mask, int rows) {
    std::vector<uint8_t> all;
    for (int j = 0; j < rows; ++j) {
        const uint8_t* row = (mask.*set)(j);
        all.insert(all.end(), row, row + mask.m_nBytesPerRow);
    }
    return all;
}

// Column 0 is the top bit of byte 0. Column 10 is in byte 1, shifted right by 7 - 2 = 5.
bool Bit(const uint8_t* row, int column) { return (row[column / 8] >> (7 - column % 8)) & 1; }

// The parameters are the bits per dot and the fullCpu option.
class FeatherBuildTest : public ::testing::TestWithParam<std::tuple<int, bool>> {};

TEST_P(FeatherBuildTest, RandomMasksSplitEveryDotOfEveryPair) {
    const auto [bits, fullCpu] = GetParam();
    FeatherMask mask;
    FeatherBuildOptions options = Options(31);
    options.cwcSets = true;
    options.fullCpu = fullCpu;
    const int rows = 20;
    const int width = 37;  // not a multiple of 4: the last worker takes the rest
    ASSERT_TRUE(mask.Build(rows, width, false, bits, true, 0, options));
    EXPECT_EQ(mask.m_nBuilt, 1);
    ExpectSplit(&FeatherMask::SetA, &FeatherMask::SetB, mask, rows, "A/B");
    // The half sets have half as many rows as the overlap, 10 for 20, so a larger row count here
    // would run past them.
    ExpectSplit(&FeatherMask::HalfA, &FeatherMask::HalfB, mask, rows / 2, "half");
    for (int j = 0; j < rows; ++j)
        for (int i = 0; i < width; ++i) {
            // The Cwc sets pair up as 0 with 1 and 2 with 3. An XOR of 0xFF is the same complement
            // rule that ExpectSplit checks with AND and OR.
            ASSERT_EQ(mask.Cwc(0, j)[i] ^ mask.Cwc(1, j)[i], 0xFF);
            ASSERT_EQ(mask.Cwc(2, j)[i] ^ mask.Cwc(3, j)[i], 0xFF);
        }
}

TEST_P(FeatherBuildTest, TheSameSeedBuildsTheSameMask) {
    const auto [bits, fullCpu] = GetParam();
    FeatherBuildOptions options = Options(5);
    options.fullCpu = fullCpu;
    options.preset.nMaskKind = 1;
    FeatherMask mask;
    ASSERT_TRUE(mask.Build(16, 24, false, bits, true, 0, options));
    const auto a = Rows(&FeatherMask::SetA, mask, 16);
    const auto half = Rows(&FeatherMask::HalfA, mask, 8);
    // The second build goes into the same object, so it must start its random numbers again from
    // the seed and keep nothing of the first build.
    ASSERT_TRUE(mask.Build(16, 24, false, bits, true, 0, options));
    EXPECT_EQ(Rows(&FeatherMask::SetA, mask, 16), a);
    EXPECT_EQ(Rows(&FeatherMask::HalfA, mask, 8), half);
}

INSTANTIATE_TEST_SUITE_P(BitsAndWorkers, FeatherBuildTest,
                         ::testing::Combine(::testing::Values(1, 2), ::testing::Bool()));

TEST(FeatherMask, HalfSetsFadeFromTheSecondToTheFirstSet) {
    // Row j of R/2 goes to half A with the chance (j + 1) / (R/2 + 1).
    std::vector<uint8_t> a(50 * 400, 0);
    std::vector<uint8_t> b(50 * 400, 0);
    // An overlap of 100 rows gives 50 half rows of 400 bytes, which is the size of both buffers; a
    // row holds 3200 dots.
    FeatherMask::BuildThreaded(100, 400, a.data(), b.data(), 1, 3);
    const double first = CountBits(a.data(), 400) / 3200.0;
    const double last = CountBits(a.data() + 49 * 400, 400) / 3200.0;
    // With 3200 independent dots the share at a chance of 1/51 has a standard deviation of about
    // 0.0025, so 0.01 allows about four of them.
    EXPECT_NEAR(first, 1.0 / 51, 0.01);
    EXPECT_NEAR(last, 50.0 / 51, 0.01);
}

TEST(FeatherMask, TwoBitKindOneGivesEveryHalfDotToTheFirstSet) {
    FeatherMask mask;
    ASSERT_TRUE(mask.Build(10, 16, false, 2, true, 1, Options(4)));
    // Counting 5 * 16 bytes from row 0 relies on the half rows lying one after another: 10 / 2 = 5
    // rows of 16 bytes, 640 bits.
    EXPECT_EQ(CountBits(mask.HalfA(0), 5 * 16), 5 * 16 * 8);
    EXPECT_EQ(CountBits(mask.HalfB(0), 5 * 16), 0);
}

TEST(FeatherMask, AnOverlapOfOneRowIsRefused) {
    FeatherMask mask;
    EXPECT_FALSE(mask.Build(1, 16, false, 1, false, 0, Options(4)));
    EXPECT_EQ(mask.m_nBuilt, 0);
    // A refused build must not leave a process-wide noise generator behind.
    EXPECT_EQ(FeatherNoiseGenerator::Instance(), nullptr);
}

TEST(FeatherMask, TheBuildTimeIsLogged) {
    TempProgramFolder home;
    // directory_iterator throws when its folder does not exist. This file puts the folder there,
    // so a missing log shows as a failed check and not as an exception.
    home.Write("test/keep", "");
    FeatherMask mask;
    FeatherBuildOptions options = Options(4);
    options.logBuildTime = true;
    ASSERT_TRUE(mask.Build(4, 8, false, 1, false, 0, options));
    bool found = false;
    for (const auto& entry : std::filesystem::directory_iterator(home.PathOf("test")))
        if (entry.path().string().ends_with("_passtime.txt"))
            found = home.Read("test/" + entry.path().filename().string())
                        .starts_with("Feather build time: ");
    EXPECT_TRUE(found);
}

TEST(FeatherMask, ExtraSetsAreThereAndEmpty) {
    FeatherMask mask;
    ASSERT_TRUE(mask.Build(6, 10, true, 1, false, 0, Options(4)));
    EXPECT_EQ(mask.m_bExtraSets, 1);
    // Set 2 exists and set 3 gives null; row 5 is the last of the 6 rows. The count below covers 6
    // rows of 10 bytes from row 0.
    ASSERT_NE(mask.Extra(2, 9, 5), nullptr);
    EXPECT_EQ(CountBits(mask.Extra(2, 9, 0), 60), 0);
    EXPECT_EQ(mask.Extra(3, 0, 0), nullptr);
    mask.Free();
    // After Free the accessor gives null, not a pointer into released rows.
    EXPECT_EQ(mask.SetA(0), nullptr);
    EXPECT_EQ(mask.m_nBuilt, 0);
}

TEST(FeatherMaskWave, FifteenRowsAtTheSineZero) {
    // a = 2, e = 12. At column 0 the seam starts at k = -2: rows 0 and 1 go
    // to set B, row 14 (k = 12) to set A, rows 2 to 13 at random.
    FeatherMask mask;
    ASSERT_TRUE(mask.BuildWave(15, 8, 720, 20, false, 1, 7u));
    // m_nBuilt tells the builders apart: 2 after BuildWave, 1 after Build, 0 when refused or
    // freed.
    EXPECT_EQ(mask.m_nBuilt, 2);
    EXPECT_TRUE(Bit(mask.SetB(0), 0));
    EXPECT_TRUE(Bit(mask.SetB(1), 0));
    EXPECT_TRUE(Bit(mask.SetA(14), 0));
    ExpectSplit(&FeatherMask::SetA, &FeatherMask::SetB, mask, 15, "wave");
}

TEST(FeatherMaskWave, TheSeamFollowsTheSine) {
    // 100 rows: a = 12, e = 77; period 720 dpi x 25.4 mm / 25.4 = 720 dots.
    // A quarter period in (sine 1) the seam starts at k = -24: rows 0 to 23
    // are set B. Three quarters in (sine -1) it starts at k = 0: rows from 78
    // on (k > 77) are set A.
    FeatherMask mask;
    ASSERT_TRUE(mask.BuildWave(100, 100, 720, 25.4, false, 1, 3u));
    // Column 180 is a quarter of the 720-dot period and column 540 three quarters; rows of 100
    // bytes, 800 dots, reach both. The loops stop short of the seam's edges, with rows 0 to 22 and
    // 80 to 99.
    for (int j = 0; j < 23; ++j) EXPECT_TRUE(Bit(mask.SetB(j), 180)) << j;
    for (int j = 80; j < 100; ++j) EXPECT_TRUE(Bit(mask.SetA(j), 540)) << j;
}

TEST(FeatherMaskWave, TwoBitMarksCoverColumnPairs) {
    FeatherMask mask;
    ASSERT_TRUE(mask.BuildWave(15, 8, 720, 20, false, 2, 7u));
    for (int j = 0; j < 15; ++j)
        for (int i = 0; i < 8; ++i)
            for (int pair = 0; pair < 4; ++pair) {
                // Reads the byte two bits at a time from its low end. A value of 1 or 2 would be a
                // dot split between the sets.
                const int bits = (mask.SetA(j)[i] >> (2 * pair)) & 3;
                ASSERT_TRUE(bits == 0 || bits == 3);
            }
    ExpectSplit(&FeatherMask::SetA, &FeatherMask::SetB, mask, 15, "wave 2 bits");
}

TEST(FeatherMaskWave, AWaveLengthOfZeroRunsTheSeamStraight) {
    FeatherMask mask;
    ASSERT_TRUE(mask.BuildWave(15, 8, 720, 0, false, 1, 7u));
    ExpectSplit(&FeatherMask::SetA, &FeatherMask::SetB, mask, 15, "straight");
    // Without a wave, all 64 columns of the 8 bytes must behave like column 0 at the sine zero:
    // row 1 in set B, row 14 in set A.
    for (int x = 0; x < 64; ++x) EXPECT_TRUE(Bit(mask.SetB(1), x) && Bit(mask.SetA(14), x));
}

TEST(FeatherMaskCurve, EveryDotGoesToOneSet) {
    for (const double waveMm : {20.0, 0.0}) {  // a spacing of 0 becomes one dot
        FeatherMask mask;
        ASSERT_TRUE(mask.BuildRandomCurve(33, 40, 720, waveMm, false, 9u)) << waveMm;
        ExpectSplit(&FeatherMask::SetA, &FeatherMask::SetB, mask, 33, "curve");
        const auto first = Rows(&FeatherMask::SetA, mask, 33);
        // The same seed in the same object must give the same curve again, also with a spacing of
        // 0.
        ASSERT_TRUE(mask.BuildRandomCurve(33, 40, 720, waveMm, false, 9u));
        EXPECT_EQ(Rows(&FeatherMask::SetA, mask, 33), first);
    }
}

TEST(FeatherCurve, BezierEndsAreItsEndPoints) {
    const BezierSegment s{{{1, 2}, {5, 9}, {7, -3}, {10, 4}}};
    // The parameter runs backwards: t = 1 gives the first control point and t = 0 the last.
    // Swapping this would reverse the order of the samples along a curve.
    EXPECT_DOUBLE_EQ(EvaluateBezierX(1, s), 1);
    EXPECT_DOUBLE_EQ(EvaluateBezierY(1, s), 2);
    EXPECT_DOUBLE_EQ(EvaluateBezierX(0, s), 10);
    EXPECT_DOUBLE_EQ(EvaluateBezierY(0, s), 4);
    // t = 1/2: (1 + 3*5 + 3*7 + 10) / 8 = 47 / 8.
    EXPECT_DOUBLE_EQ(EvaluateBezierX(0.5, s), 47.0 / 8);
}

TEST(FeatherCurve, TwoPointsMakeAClosedLoop) {
    // P = (0,0), (10,0); midpoints both (5,0). Point 0: c = (2.5,0), d = -2,
    // controls 0 + trunc(0.6 (-2 + 5)) = 1. Point 1: c = (7.5,0), d = 2,
    // controls 10 + trunc(0.6 (2 + 5 - 10)) = 9. Segment 0: (0, 1, 9, 10),
    // at t = 1/2: (0 + 3 + 27 + 10) / 8 = 5.
    std::vector<CurvePoint> curve;
    SmoothClosedCurve({{0, 0}, {10, 0}}, 2, curve, 0.5);
    // A step of 0.5 gives three samples a segment, at t = 1, 1/2 and 0, so two segments give six.
    // Neighbouring segments both store their shared point, hence the doubled 10 in xs.
    ASSERT_EQ(curve.size(), 6u);
    const double xs[6] = {0, 5, 10, 10, 5, 0};
    for (int i = 0; i < 6; ++i) {
        EXPECT_DOUBLE_EQ(curve[static_cast<std::size_t>(i)].x, xs[i]) << i;
        EXPECT_DOUBLE_EQ(curve[static_cast<std::size_t>(i)].y, 0) << i;
    }
}

TEST(FeatherCurve, SamplesAreCutToWholeNumbers) {
    // (0,0), (0,7), (3,7): the first segment passes t = 1/2 at a fraction.
    std::vector<CurvePoint> curve;
    SmoothClosedCurve({{0, 0}, {0, 7}, {3, 7}}, 3, curve, 0.25);
    // A step of 0.25 gives five samples for each of the three segments. Samples 4 and 5 are the
    // end of the first segment and the start of the second, both (0,7).
    ASSERT_EQ(curve.size(), 15u);
    for (const CurvePoint& p : curve) {
        EXPECT_EQ(p.x, std::trunc(p.x));
        EXPECT_EQ(p.y, std::trunc(p.y));
    }
    EXPECT_EQ(curve.front(), (CurvePoint{0, 0}));
    EXPECT_EQ(curve[4], (CurvePoint{0, 7}));
    EXPECT_EQ(curve[5], (CurvePoint{0, 7}));
}

}  // namespace
