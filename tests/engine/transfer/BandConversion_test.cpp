// The fan-out of the 32- and 64-bit conversions and the test data of the
// 32-bit band.
#include <gtest/gtest.h>

#include <cstring>
#include <utility>

#include "TransferTestSupport.h"
#include "engine/transfer/BandConversion.h"

namespace {

TEST(BandConversionGroups, GroupsByChannelCount) {
    struct Case {
        int channels, groups;
        std::vector<std::pair<int, int>> ranges;
    };
    const Case cases[] = {
        {7, 2, {{0, 3}, {3, 7}}},
        {6, 3, {{0, 2}, {2, 4}, {4, 6}}},
        {1, 2, {{0, 0}, {0, 1}}},  // the first group is empty and still counts
        {5, 4, {{0, 1}, {1, 2}, {2, 3}, {3, 5}}},
        {8, 4, {{0, 2}, {2, 4}, {4, 6}, {6, 8}}},
        {10, 4, {{0, 2}, {2, 4}, {4, 6}, {6, 10}}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(BandConversion::HeadGroupCount(c.channels), c.groups) << c.channels;
        for (int g = 0; g < c.groups; ++g)
            EXPECT_EQ(BandConversion::GroupRange(g, c.groups, c.channels), c.ranges[static_cast<std::size_t>(g)]);
    }
}

class BandConversionTest : public TransferTest {};

// KM1024i, period 512: words v = u mod 512 below entry 1 get v (auto
// increment) or entry 2 + v mod (n - 2); every other word is 0.
TEST_F(BandConversionTest, TestDataFillsThePeriodsHead) {
    CGlobalParam& p = Load("KM1024i_8C.ini");
    SetTask(720, 720);
    GeometryJob& j = Job();
    j.m_nBandUnits = 1100;
    ASSERT_TRUE(j.m_band[0].Allocate(4 * 1100, true));
    std::memset(j.GetBand(0), 0xEE, 4 * 1100);
    p.TestDexDataList = {1, 3, 7, 9};
    p.IfAutoIncData = 0;
    BandConversion(j).FillTestData();
    const auto word = [&](int u) {
        uint32_t w = 0;
        std::memcpy(&w, j.GetBand(0) + 4 * u, 4);
        return w;
    };
    EXPECT_EQ(word(0), 7u);
    EXPECT_EQ(word(1), 9u);
    EXPECT_EQ(word(2), 7u);
    EXPECT_EQ(word(3), 0u);
    EXPECT_EQ(word(512), 7u);
    EXPECT_EQ(word(1024 + 2), 7u);
    EXPECT_EQ(word(1099), 0u);
    p.IfAutoIncData = 1;
    BandConversion(j).FillTestData();
    EXPECT_EQ(word(514), 2u);
    // Models without a period keep the band as converted.
    p.HeadManufacturer = "KM512";
    std::memset(j.GetBand(0), 0xEE, 4 * 1100);
    BandConversion(j).FillTestData();
    EXPECT_EQ(word(0), 0xEEEEEEEEu);
}

}  // namespace
