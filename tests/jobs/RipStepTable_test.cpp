#include "jobs/RipStepTable.h"

#include "jobs/SpectroStepTable.h"

#include <gtest/gtest.h>

namespace {

RipStepInput PlainRip(int f, int g, int n, int groupNo = 1) {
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
        {PlainRip(2, 4, 256), {63, 65}},                          // interleave rule
        {PlainRip(4, 2, 256), {128 - 2, 128 + 1, 128 + 2, 128 - 1}},  // F = 4
        {PlainRip(3, 1, 300), {299, 299, 302}},                   // interleave, F = 3
        {PlainRip(6, 1, 601, 1), {600, 601, 601, 602, 601, 601}},  // 6, one group
        {PlainRip(6, 1, 601, 3), {599, 599, 600, 603, 603, 602}},  // 6, three groups
        {PlainRip(6, 1, 601, 4), {601, 601, 601, 601, 601, 601}},  // 6, four groups: none
        {PlainRip(5, 1, 501), {501, 501, 501, 501, 501}},          // not divisible: none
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
    RipStepInput in = PlainRip(2, 2, 256);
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
    const RipStepInput in = PlainRip(2, 4, 256);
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

    DriverJobReason why;
    EXPECT_TRUE(RipStepTable::Build(PlainRip(2, 8, 4), &why).empty());  // 4 rows, 8 passes
    EXPECT_EQ(why.QueueText(), "the head rows of a pass (4) are too few for 8 passes");
    EXPECT_EQ(RipStepTable::PassCount(PlainRip(2, 8, 4), c), 0);
}


// A white style's driver job runs until its last row has left the last zone
// of the column, counted as a file job counts it. Head column of 2048 rows,
// three zones of N = 682 (style 4), lamp off; feathered the media moves
// O = 512 rows a pass. The first zone only, as the count had it, ended the
// job before its last rows crossed the further zones (`first zone only`).
TEST(RipStepTableTest, WhiteStylePassCountCarriesTheLastRowThroughEveryZone) {
    struct Case {
        long long rows;
        int stepRows;
        int style;
        int expected;
        int firstZoneOnly;
    };
    const Case cases[] = {
        {300, 682, 4, 3, 1},    // (300 + 682) / 682 + 2 = 3.44 -> 4, - 1
        {1364, 682, 4, 4, 2},   // 3 + 2 = 5 exactly, - 1
        {300, 512, 4, 4, 1},    // 1.92 + 1364 / 512 = 4.58 -> 5, - 1
        {2000, 512, 4, 7, 5},   // 5.24 + 2.66 = 7.9 -> 8, - 1
        {300, 682, 2, 2, 1},    // style 2 crosses one further zone
        {300, 682, 5, 5, 1},    // style 5 crosses four: 1.44 + 4 -> 6, - 1
        {300, 682, 0, 1, 1},    // no white style: the first zone only
    };
    for (const Case& k : cases) {
        RipStepInput in = PlainRip(1, 1, 682);
        in.stepRows = k.stepRows;
        in.featherMode = k.stepRows < in.nozzles ? 1 : 0;
        RipPassInput c;
        c.rows = k.rows;
        c.ifPrintWhite = 1;
        c.whiteHeadPrintStyle = k.style;
        EXPECT_EQ(RipStepTable::PassCount(in, c), k.expected)
            << k.rows << " rows, step " << k.stepRows << ", style " << k.style
            << " (first zone only: " << k.firstZoneOnly << ")";
        // The same count as a file job of the same rows.
        StepTableInput file;
        file.interlace = in.interlace;
        file.passes = in.passes;
        file.nozzles = in.nozzles;
        file.stepRows = in.stepRows;
        file.featherMode = in.featherMode;
        PassCountInput fc;
        fc.totalRows = k.rows;
        fc.ifPrintWhite = 1;
        fc.whiteHeadPrintStyle = k.style;
        EXPECT_EQ(SpectroStepTable::PassCount(file, fc), k.expected) << "file job, " << k.rows << " rows";
    }
    // Without white printing the style adds nothing.
    RipPassInput c;
    c.rows = 300;
    c.whiteHeadPrintStyle = 4;
    EXPECT_EQ(RipStepTable::PassCount(PlainRip(1, 1, 682), c), 1);
}

}  // namespace
