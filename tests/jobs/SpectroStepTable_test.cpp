// The step table and pass count of a RIP-file job, worked by hand.
#include <gtest/gtest.h>

#include <numeric>
#include <string>
#include <vector>

#include "jobs/SpectroStepTable.h"

namespace {

StepTableInput PlainSpectro(int f, int g, int n) {
    StepTableInput in;
    in.interlace = f;
    in.passes = g;
    in.nozzles = n;
    in.stepRows = n;
    in.printVer = 3;
    in.headHoleNo = 1024;
    in.groupNo = 1;
    return in;
}

TEST(SpectroStepTable, InterleaveRuleOnTheFirstEntryOfEachGroup) {
    // F = 2, G = 4, N = 256: group 0 starts with 63, group 1 with 65.
    const std::vector<int> t = SpectroStepTable::Build(PlainSpectro(2, 4, 256));
    EXPECT_EQ(t, (std::vector<int>{63, 64, 64, 64, 65, 64, 64, 64}));
    EXPECT_EQ(std::accumulate(t.begin(), t.end(), 0), 512);
}

TEST(SpectroStepTable, FixedCorrectionsByCase) {
    struct Case {
        const char* name;
        StepTableInput in;
        std::vector<int> expected;
    };
    StepTableInput k382 = PlainSpectro(4, 1, 382 * 4);
    k382.printVer = 4;
    k382.headHoleNo = 382;
    StepTableInput a2f4 = PlainSpectro(4, 2, 400);
    StepTableInput a2f6g3 = PlainSpectro(6, 1, 601);
    a2f6g3.groupNo = 3;
    StepTableInput a2f5 = PlainSpectro(5, 1, 601);
    StepTableInput b2 = PlainSpectro(4, 1, 100);
    b2.featherMode = 1;
    b2.stepRows = 80;
    b2.solidColorMode = 2;
    StepTableInput c1 = PlainSpectro(4, 1, 400);
    c1.cwc = true;
    const Case cases[] = {
        {"382 heads, F 4", k382, {382 * 4 + 1, 382 * 4 - 4, 382 * 4 - 1, 382 * 4 + 4}},
        {"F 4, last entries", a2f4, {200, 199, 200, 199, 200, 199, 200, 203}},
        {"F 6 not dividing, 3 groups", a2f6g3, {599, 599, 600, 603, 603, 602}},
        {"F 5 not dividing", a2f5, {601, 601, 601, 601, 601}},
        {"feathered, solid colour, F 4", b2, {79, 78, 81, 82}},
        {"colour-white-colour, F 4", c1, {399, 399, 401, 403, 399, 399, 401, 399}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SpectroStepTable::Build(c.in), c.expected) << c.name;
}

TEST(SpectroStepTable, ColourWhiteColourFeatheredTablesFillEveryGroup) {
    StepTableInput in = PlainSpectro(4, 1, 100);
    in.cwc = true;
    in.featherMode = 1;
    in.stepRows = 80;
    in.featherBoost = true;
    std::vector<int> t = SpectroStepTable::Build(in);
    ASSERT_EQ(t.size(), 24u);
    const std::vector<int> head(t.begin(), t.begin() + 6);
    EXPECT_EQ(head, (std::vector<int>{79, 79, 81, 83, 81, 79}));
    in.solidColorMode = 1;
    t = SpectroStepTable::Build(in);
    for (std::size_t j = 0; j < t.size(); ++j) EXPECT_EQ(t[j], j % 2 == 0 ? 78 : 82) << j;
}

TEST(SpectroStepTable, ReversedMaskPairsFeedAfterEverySecondPass) {
    StepTableInput in = PlainSpectro(1, 2, 200);
    in.improveMaskRev = true;
    EXPECT_EQ(SpectroStepTable::Build(in), (std::vector<int>{200, 0}));
    in.directionIndex = 1;  // one way: every pass feeds
    EXPECT_EQ(SpectroStepTable::Build(in), (std::vector<int>{100, 100}));
}

TEST(SpectroStepTable, FewerRowsThanPassesRefusesWithAReason) {
    DriverJobReason why;
    EXPECT_TRUE(SpectroStepTable::Build(PlainSpectro(1, 4, 3), &why).empty());
    EXPECT_EQ(why.Why(), DriverJobWhy::StepRowsTooFew);
    EXPECT_EQ(why.QueueText(), "the head rows of a pass (3) are too few for 4 passes");
    EXPECT_EQ(SpectroStepTable::PassCount(PlainSpectro(1, 4, 3), PassCountInput{}), 0);
}

TEST(SpectroStepTable, PassCountByTheLampAndTheExtraPasses) {
    // T = 3100 rows, F N = 256, rows per entry 64: (3100 + 256) / 64 = 52.4 -> 53.
    PassCountInput c;
    c.totalRows = 3100;
    c.uvLampCtrl = 1;
    EXPECT_EQ(SpectroStepTable::PassCount(PlainSpectro(1, 4, 256), c), 54);
    c.uvLampCtrl = 0;
    EXPECT_EQ(SpectroStepTable::PassCount(PlainSpectro(1, 4, 256), c), 52);
    c.extraPasses = 3;
    c.verOffsetRows = 64;  // one more entry's rows
    EXPECT_EQ(SpectroStepTable::PassCount(PlainSpectro(1, 4, 256), c), 56);
    // White style 2: the rows also cross the white zone, F N / (O / G) = 4
    // feeds more, in the same rounding: 52.4 + 4 -> 57, + 1 = 58.
    c = PassCountInput{};
    c.totalRows = 3100;
    c.uvLampCtrl = 1;
    c.ifPrintWhite = 1;
    c.whiteHeadPrintStyle = 2;
    EXPECT_EQ(SpectroStepTable::PassCount(PlainSpectro(1, 4, 256), c), 58);
}

// A white style's job runs until its last row has left the last zone of
// the column. The head column of these cases: 2048 rows in three zones of
// N = 682 (style 4); unfeathered the media moves N rows a pass, feathered
// O = 512. The row that enters last needs the feeds of the first zone,
// ceil((T + N) / step) - 1 with the lamp off, plus two zones' rows, 1364,
// in the same rounding. Each part rounded alone, less a pass for the zones,
// gave the counts in `rounded apart`: a pass short wherever they differ.
TEST(SpectroStepTable, WhiteStylePassCountCarriesTheLastRowThroughEveryZone) {
    struct Case {
        long long rows;
        int stepRows;
        int style;
        int expected;
        int roundedApart;
    };
    const Case cases[] = {
        // (300 + 682) / 682 + 2 = 3.44 -> 4, - 1.
        {300, 682, 4, 3, 2},
        // (1364 + 682) / 682 + 2 = 5 exactly, - 1.
        {1364, 682, 4, 4, 3},
        // Feathered: (300 + 682) / 512 + 1364 / 512 = 4.58 -> 5, - 1.
        {300, 512, 4, 4, 3},
        // (2000 + 682) / 512 + 2.66 = 7.9 -> 8, - 1: both ways agree.
        {2000, 512, 4, 7, 7},
        // Style 2 crosses one further zone: (300 + 682) / 682 + 1 -> 3, - 1.
        {300, 682, 2, 2, 1},
        // No white style: the first zone only.
        {300, 682, 0, 1, 1},
    };
    for (const Case& k : cases) {
        StepTableInput in = PlainSpectro(1, 1, 682);
        in.stepRows = k.stepRows;
        in.featherMode = k.stepRows < in.nozzles ? 1 : 0;
        PassCountInput c;
        c.totalRows = k.rows;
        c.ifPrintWhite = 1;
        c.whiteHeadPrintStyle = k.style;
        EXPECT_EQ(SpectroStepTable::PassCount(in, c), k.expected)
            << k.rows << " rows, step " << k.stepRows << ", style " << k.style
            << " (rounded apart: " << k.roundedApart << ")";
    }
}

}  // namespace
