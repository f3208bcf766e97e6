/*
 * Pins down the small conversions between settings text and values: range checks, splitting,
 * joining, number formatting and lookup. The cases are mostly the edges, such as empty text, runs
 * of separators, values on a bound and numbers that round to zero.
 */
#include "config/ValueHelpers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "config/CGlobalParam.h"

namespace {

using Texts = std::vector<std::string>;

TEST(ValueHelpers, ClampTakesTheDefaultNeverTheNearerBound) {
    EXPECT_EQ(ClampInt(0, 1, 99, 1), 1);
    EXPECT_EQ(ClampInt(150, 1, 99, 1), 1);
    EXPECT_EQ(ClampInt(99, 1, 99, 1), 99);
    EXPECT_EQ(ClampInt(1, 1, 99, 50), 1);
    EXPECT_EQ(ClampInt(-1, 0, 10, -5), -5);  // the default need not lie in the range
    EXPECT_DOUBLE_EQ(ClampDouble(5.5, 0.0, 5.0, 2.5), 2.5);
    EXPECT_DOUBLE_EQ(ClampDouble(-0.0001, 0.0, 5.0, 2.5), 2.5);
    EXPECT_DOUBLE_EQ(ClampDouble(5.0, 0.0, 5.0, 2.5), 5.0);
    // NaN compares false with both bounds, so a test for "below or above" alone would let it
    // through.
    EXPECT_DOUBLE_EQ(ClampDouble(std::nan(""), -1e9, 1e9, 3.0), 3.0);
    EXPECT_DOUBLE_EQ(ClampDouble(std::numeric_limits<double>::infinity(), 0, 1e300, 3.0), 3.0);
    EXPECT_EQ(StringOrDefault("", "0"), "0");
    EXPECT_EQ(StringOrDefault("A.ini", "0"), "A.ini");
}

// Each character of the separators counts on its own: ",&" cuts at either, while "&" leaves "1,2"
// whole. Blanks are kept.
TEST(ValueHelpers, SplitSkipsRunsAndEnds) {
    const struct {
        const char* text;
        const char* separators;
        Texts items;
    } cases[] = {
        {"&&A&&B&", "&", {"A", "B"}},
        {"", "&", {}},
        {"&&&", "&", {}},
        {"1,2&3", ",&", {"1", "2", "3"}},
        {"1,2&3", "&", {"1,2", "3"}},
        {" a & b ", "&", {" a ", " b "}},
        {"白&黑", "&", {"白", "黑"}},
    };
    for (const auto& c : cases) {
        // The old item must be gone afterwards, even when the text yields no items.
        Texts items{"stale"};
        EXPECT_TRUE(SplitString(items, c.text, c.separators));
        EXPECT_EQ(items, c.items) << '"' << c.text << '"';
    }
}

// An item without a leading number still counts, as 0, while an empty one is dropped: "3,,x" gives
// 3 and 0. Trailing text is ignored, so "-1.25mm" reads as -1.25.
TEST(ValueHelpers, NumberListsReadItemsAsAtolAndAtof) {
    std::vector<int> ints{9};
    EXPECT_TRUE(CGlobalParam::ParseIntList(ints, "1,2&3,,x,-4", ",&"));
    EXPECT_EQ(ints, (std::vector<int>{1, 2, 3, 0, -4}));
    std::vector<double> reals{9};
    EXPECT_TRUE(CGlobalParam::ParseDoubleList(reals, "0.5&-1.25mm,,abc&2e1", ",&"));
    EXPECT_EQ(reals, (std::vector<double>{0.5, -1.25, 0.0, 20.0}));
    EXPECT_TRUE(CGlobalParam::ParseIntList(ints, "", ",&"));
    EXPECT_TRUE(ints.empty());
}

TEST(ValueHelpers, JoinWritesItemsWithSeparatorsBetween) {
    // An empty last item leaves a trailing separator, which SplitString would skip, so empty items
    // do not survive a round trip.
    EXPECT_EQ(JoinStrings({"A", "B", ""}, "&"), "A&B&");
    EXPECT_EQ(JoinStrings({}, "&"), "");
    EXPECT_EQ(JoinIntList({1, -2, 30}, ","), "1,-2,30");
    EXPECT_EQ(JoinIntList({}, "&"), "");
    EXPECT_EQ(JoinDoubleList({0, 0.5, -1.25}, "&", 4), "0&0.5000&-1.2500");
    // Joining after splitting gives the items back, not the separators.
    Texts items;
    SplitString(items, "&A&&B", "&");
    EXPECT_EQ(JoinStrings(items, "&"), "A&B");
}

// Only a true zero is the bare "0". A value that rounds to zero keeps its decimals but loses its
// minus sign: -0.00001 gives "0.0000".
TEST(ValueHelpers, FormatDouble) {
    const struct {
        double value;
        int decimals;
        const char* text;
    } cases[] = {
        {0.0, 4, "0"},           {-0.0, 4, "0"},
        {0.5, 4, "0.5000"},      {-1234.5, 2, "-1234.50"},
        {1.23456, 4, "1.2346"},  {0.00001, 4, "0.0000"},
        {-0.00001, 4, "0.0000"}, {99.995, 1, "100.0"},
        {7, 1, "7.0"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FormatDouble(c.value, c.decimals), c.text) << c.value;
    }
}

// Case matters, the first of several equal items wins, and -1 means not found.
TEST(ValueHelpers, FindStringIndexComparesExactly) {
    EXPECT_EQ(FindStringIndex({"ABC", "abc"}, "abc"), 1);
    EXPECT_EQ(FindStringIndex({"ABC", "abc", "abc"}, "abc"), 1);
    EXPECT_EQ(FindStringIndex({"ABC"}, "abc"), -1);
    EXPECT_EQ(FindStringIndex({}, ""), -1);
}

}  // namespace
