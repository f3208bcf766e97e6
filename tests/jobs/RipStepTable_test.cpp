#include "jobs/RipStepTable.h"

#include <gtest/gtest.h>

namespace {

RipStepInput Plain(int f, int g, int n, int groupNo = 1) {
    RipStepInput in;
    in.interlace = f;
    in.passes = g;
    in.nozzles = n;
    in.stepRows = n;
    in.groupNo = groupNo;
    return in;
}

// The last entry of each group carries the group's correction.
struct LastEntries {
    RipStepInput in;
    std::vector<int> last;  // per group
};

TEST(RipStepTableTest, GroupCorrectionsByInterlaceAndHeadGroups) {
    const LastEntries cases[] = {
        {Plain(2, 4, 256), {63, 65}},                          // interleave rule
        {Plain(4, 2, 256), {128 - 2, 128 + 1, 128 + 2, 128 - 1}},  // F = 4
        {Plain(3, 1, 300), {299, 299, 302}},                   // interleave, F = 3
        {Plain(6, 1, 601, 1), {600, 601, 601, 602, 601, 601}},  // 6, one group
        {Plain(6, 1, 601, 3), {599, 599, 600, 603, 603, 602}},  // 6, three groups
        {Plain(6, 1, 601, 4), {601, 601, 601, 601, 601, 601}},  // 6, four groups: none
        {Plain(5, 1, 501), {501, 501, 501, 501, 501}},          // not divisible: none
    };
    for (const LastEntries& c : cases) {
        const std::vector<int> t = RipStepTable::Build(c.in);
        ASSERT_EQ(t.size(), static_cast<size_t>(c.in.interlace * c.in.passes));
        const int base = c.in.nozzles / c.in.passes;
        for (int k = 0; k < c.in.interlace; ++k) {
            for (int j = 0; j + 1 < c.in.passes; ++j)
                EXPECT_EQ(t[static_cast<size_t>(k * c.in.passes + j)], base);
            EXPECT_EQ(t[static_cast<size_t>(k * c.in.passes + c.in.passes - 1)],
                      c.last[static_cast<size_t>(k)])
                << "F " << c.in.interlace << " group " << k;
        }
    }
}

TEST(RipStepTableTest, FeatheringStepsTheStepRowsAndPairsWhenMasksReverse) {
    RipStepInput in = Plain(2, 2, 256);
    in.featherMode = 1;
    in.stepRows = 240;
    EXPECT_EQ(RipStepTable::Build(in), (std::vector<int>{120, 119, 120, 121}));
    in.stepRows = 241;  // not divisible by F: no corrections
    EXPECT_EQ(RipStepTable::Build(in), (std::vector<int>{120, 120, 120, 120}));
    in.stepRows = 240;
    in.improveMaskRev = true;
    EXPECT_EQ(RipStepTable::Build(in), (std::vector<int>{239, 0, 241, 0}));
    in.directionIndex = 1;  // one way: no pairing
    EXPECT_EQ(RipStepTable::Build(in), (std::vector<int>{120, 119, 120, 121}));
}

TEST(RipStepTableTest, PassCountAndRefusal) {
    const RipStepInput in = Plain(2, 4, 256);
    RipPassInput c;
    c.rows = 1000;
    c.verOffsetRows = 10;
    // ceil((1000 + 512 + 10) / 64) = 24, + 1 with the lamp control.
    c.uvLampCtrl = 1;
    EXPECT_EQ(RipStepTable::PassCount(in, c), 25);
    c.uvLampCtrl = 0;  // one less than the quotient
    EXPECT_EQ(RipStepTable::PassCount(in, c), 23);
    c.extraPasses = 3;
    EXPECT_EQ(RipStepTable::PassCount(in, c), 26);

    std::string why;
    EXPECT_TRUE(RipStepTable::Build(Plain(2, 8, 4), &why).empty());  // 4 rows, 8 passes
    EXPECT_NE(why.find("too few"), std::string::npos);
    EXPECT_EQ(RipStepTable::PassCount(Plain(2, 8, 4), c), 0);
}

}  // namespace
