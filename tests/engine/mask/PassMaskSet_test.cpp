/*
 * Checks the planes that GenerateMasks builds by counting and comparing their bits, then checks
 * how GetMaskByte reads them back as a repeating tile. Most tests go through Generated, which runs
 * one generation on a new set, and then read a colour or white plane by pass index. Expected
 * counts come from a tile of 1440 dots by 1024 rows at one bit a dot. The tile test instead drives
 * a set by hand, because there the order of generating, choosing a plane and feeding rows matters.
 */
#include "engine/mask/PassMaskSet.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "MaskTestHelpers.h"

namespace {

constexpr std::size_t kPlane = PassMaskSet::kPlaneBytes;

// Each call starts from a new set, so no row offset or plane bits carry over between two results
// being compared. The order is bits, then passes.
std::unique_ptr<PassMaskSet> Generated(int bits, int passes, const PassMaskSettings& settings) {
    auto set = std::make_unique<PassMaskSet>();
    set->GenerateMasks(bits, passes, settings);
    return set;
}

// The tuple holds passes first and bits second, the reverse of the argument order of Generated.
// The Combine lists below must keep this order.
class PassMaskSplitTest : public ::testing::TestWithParam<std::tuple<int, int>> {};

TEST_P(PassMaskSplitTest, OverThePassesOfARowEveryDotPrintsExactlyOnce) {
    const auto [passes, bits] = GetParam();
    const auto set = Generated(bits, passes, PassMaskSettings{});
    for (const bool white : {false, true}) {
        for (std::size_t i = 0; i < kPlane; ++i) {
            unsigned any = 0;
            unsigned twice = 0;
            for (int k = 0; k < passes; ++k) {
                const unsigned byte = set->Plane(k, white)[i];
                // Must run before the byte joins any: a bit counts as doubled only if an earlier
                // pass already set it. In the other order every set bit would look doubled.
                twice |= any & byte;
                any |= byte;
            }
            ASSERT_EQ(any, 0xFFu) << "byte " << i;
            ASSERT_EQ(twice, 0u) << "byte " << i;
        }
        // Planes past the pass count are never read and stay empty.
        for (int k = passes; k < set->PlaneCount(); ++k)
            EXPECT_EQ(CountBits(set->Plane(k, white), kPlane), 0) << k;
    }
}

INSTANTIATE_TEST_SUITE_P(Passes, PassMaskSplitTest,
                         ::testing::Combine(::testing::Values(2, 3, 4, 6, 8, 12),
                                            ::testing::Values(1, 2)));

TEST(PassMaskSet, PlanesShareTheDotsAboutEvenly) {
    const auto set = Generated(1, 4, PassMaskSettings{});
    // The first three planes place 360 dots a row (up to 362), the last the rest.
    for (int k = 0; k < 3; ++k) {
        // With 1440 dots a row and four passes the quota is 1440 / 4 = 360, and a fill may
        // overshoot it by two. The last plane is left out because it can fall short, down to 1440
        // - 3 * 362 = 354.
        const int dots = CountBits(set->Plane(k, false), kPlane);
        EXPECT_GE(dots, 360 * 1024) << k;
        EXPECT_LE(dots, 362 * 1024) << k;
    }
}

TEST(PassMaskSet, TwoBitDotsSetBothBitsOfTheirPair) {
    const auto set = Generated(2, 3, PassMaskSettings{});
    const uint8_t* plane = set->Plane(1, false);
    for (std::size_t i = 0; i < kPlane; ++i)
        for (int pair = 0; pair < 4; ++pair) {
            // Shifts one pair down to the low two bits. A value of 1 or 2 would be half a dot.
            const int bits = (plane[i] >> (2 * pair)) & 3;
            ASSERT_TRUE(bits == 0 || bits == 3) << i;
        }
}

TEST(PassMaskSet, TheSameSettingsGiveTheSamePlanes) {
    PassMaskSettings settings;
    settings.Mask4TimesThickness = 160;
    settings.Mask4WValue = 1;
    settings.Mask4WTimesThickness = 130;
    const auto a = Generated(1, 4, settings);
    // Generated after a in the same process, so equality also shows that the result does not
    // depend on where the first run left the random generator.
    const auto b = Generated(1, 4, settings);
    for (const bool white : {false, true})
        for (int k = 0; k < 8; ++k)
            EXPECT_EQ(std::memcmp(a->Plane(k, white), b->Plane(k, white), kPlane), 0) << k;
}

// The f values fit (thickness - 100) / (passes - 1): 200 with two passes gives 100, 400 with three
// gives 150, and 300 with three gives 100. Draws run from 1 to 100, so f = 100 still misses one
// dot in 100.
TEST(PassMaskSet, ThicknessAddsForeignDots) {
    PassMaskSettings settings;
    settings.Mask2TimesThickness = 200;  // f = 100: 99 in 100 foreign dots
    const auto two = Generated(1, 2, settings);
    const int dots = CountBits(two->Plane(0, false), kPlane);
    // Plane 0 owns about 720 of the 1440 dots in a row, so the other 720 are the foreign ones that
    // the share is measured against.
    const double foreignShare = (dots - 720.0 * 1024) / (720.0 * 1024);
    EXPECT_NEAR(foreignShare, 0.99, 0.01);

    settings.Mask4TimesThickness = 400;  // 3 passes: f = 150, every dot
    const auto three = Generated(1, 3, settings);
    for (int k = 0; k < 3; ++k) EXPECT_EQ(CountBits(three->Plane(k, false), kPlane), 1440 * 1024);

    settings.Mask4TimesThickness = 300;  // 3 passes: f = 100 again
    const auto again = Generated(1, 3, settings);
    const double share =
        (CountBits(again->Plane(2, false), kPlane) - 480.0 * 1024) / (960.0 * 1024);
    EXPECT_NEAR(share, 0.99, 0.01);
}

TEST(PassMaskSet, ExtraDotsKeepTheBaseDots) {
    PassMaskSettings thin;
    PassMaskSettings thick;
    thick.Mask4TimesThickness = 150;
    const auto base = Generated(1, 4, thin);
    const auto more = Generated(1, 4, thick);
    for (int k = 0; k < 4; ++k) {
        const uint8_t* b = base->Plane(k, false);
        const uint8_t* m = more->Plane(k, false);
        // Nonzero if a base dot is missing from the thicker plane.
        for (std::size_t i = 0; i < kPlane; ++i) ASSERT_EQ(b[i] & ~m[i], 0) << k << " " << i;
        EXPECT_GT(CountBits(m, kPlane), CountBits(b, kPlane));
    }
}

TEST(PassMaskSet, WhitePlanesCopyTheColourPlanesOrBuildTheirOwnOnTheSameBase) {
    PassMaskSettings settings;
    settings.Mask2TimesThickness = 140;
    const auto copied = Generated(1, 2, settings);
    for (int k = 0; k < 8; ++k)
        EXPECT_EQ(std::memcmp(copied->Plane(k, false), copied->Plane(k, true), kPlane), 0);

    settings.Mask2WValue = 1;
    // A thickness of 100 gives f = 0, so no dots are added to the white planes while the colour
    // planes keep theirs from 140.
    settings.Mask2WTimesThickness = 100;
    const auto own = Generated(1, 2, settings);
    const auto plain = Generated(1, 2, PassMaskSettings{});
    // Own white planes without extra dots are the bare base dots.
    for (int k = 0; k < 2; ++k) {
        EXPECT_EQ(std::memcmp(own->Plane(k, true), plain->Plane(k, false), kPlane), 0);
        EXPECT_NE(std::memcmp(own->Plane(k, true), own->Plane(k, false), kPlane), 0);
    }
}

TEST(PassMaskSet, FewerThanTwoPassesLeaveEveryPlaneEmpty) {
    for (const int passes : {0, 1}) {
        const auto set = Generated(1, passes, PassMaskSettings{});
        for (int k = 0; k < set->PlaneCount(); ++k) {
            EXPECT_EQ(CountBits(set->Plane(k, false), kPlane), 0);
            EXPECT_EQ(CountBits(set->Plane(k, true), kPlane), 0);
        }
        EXPECT_EQ(set->GetMaskByte(0, 0, 0), 0);
    }
}

TEST(PassMaskSet, TheTileRepeatsDownAndAcrossAndFollowsTheFeed) {
    PassMaskSet set;
    EXPECT_EQ(set.GetMaskByte(3, 4, 0), 0);  // nothing generated yet
    set.GenerateMasks(1, 3, PassMaskSettings{});
    EXPECT_EQ(set.m_nMaskPlaneBytes, 184320);
    EXPECT_EQ(set.m_nMaskPasses, 3);
    set.m_nMaskPlane = 2;
    const uint8_t* plane = set.Plane(2, false);
    // Both indexes wrap: row 1029 becomes 5 and byte 187 becomes 7, at 1440 / 8 = 180 bytes a row.
    // The last argument picks colour (0) or white (1).
    EXPECT_EQ(set.GetMaskByte(1024 + 5, 180 + 7, 0), plane[5 * 180 + 7]);
    EXPECT_EQ(set.GetMaskByte(5, 7, 1), set.Plane(2, true)[5 * 180 + 7]);
    set.NextMaskRow(1000);
    set.NextMaskRow(30);  // 1030 mod 1024 = 6
    EXPECT_EQ(set.m_nMaskRowOffset, 6);
    // The offset is added to the row: 10 + 6 = 16.
    EXPECT_EQ(set.GetMaskByte(10, 0, 0), plane[16 * 180]);
    set.NextMaskRow(1024);
    EXPECT_EQ(set.m_nMaskRowOffset, 6);
    // A new generation starts the tile again.
    set.GenerateMasks(1, 3, PassMaskSettings{});
    EXPECT_EQ(set.m_nMaskRowOffset, 0);
}

TEST(PassMaskSet, ThicknessSettingsAreKeptWithTheSet) {
    // Filled by position, so reordering the fields of PassMaskSettings would change what these
    // numbers mean.
    PassMaskSettings settings{150, 250, 1, 120, 0, 330};
    const auto set = Generated(1, 2, settings);
    EXPECT_EQ(set->m_nMask2Thickness, 150);
    EXPECT_EQ(set->m_nMask4Thickness, 250);
    EXPECT_EQ(set->m_nMask2WThickness, 120);
    EXPECT_EQ(set->m_nMask4WThickness, 330);
}

}  // namespace
