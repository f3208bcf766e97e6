// The judge of a vernier's brackets over their references (VernierBrackets.h)
// on scales laid out by hand, and the horizontal alignment of the layouts
// where the pass plans put brackets away from their references, through the
// family's own road up to the print, drawn dry: the Kyocera sample model
// (its second head group one head level on), four head groups on one level,
// and the eight-colour vernier with more than two head groups a level.

#include "VernierBrackets.h"

#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "DryFactory.h"
#include "LayoutSupport.h"
#include "TestPaths.h"
#include "TestPrintFixture.h"
#include "config/CGlobalParam.h"
#include "testprint/CEightColorTestFactrory.h"
#include "testprint/CKM1024TestFactroty.h"
#include "testprint/CRowCrossTestFactrory.h"
#include "testprint/CTwoBitTestFactroty.h"
#include "testprint/TestPrintRequest.h"

namespace {

// ---- the judge on scales laid out by hand ---------------------------------

// A scale of 19 ticks (two lines a tick, 50 columns apart) at a pitch of 130
// columns from column 20; a tested one closes in on it by 10 a tick.
constexpr int kHalf = 9, kPitch = 130, kBox = 50, kShift = 10, kX0 = 20;

std::vector<std::pair<int, int>> Ticks(bool reference, int moved = 0) {
    std::vector<std::pair<int, int>> runs;
    for (int i = 0; i <= 2 * kHalf; ++i) {
        const int x = kX0 + moved + i * kPitch + (reference ? 0 : (kHalf - i) * kShift);
        runs.emplace_back(x, x);
        runs.emplace_back(x + kBox, x + kBox);
    }
    return runs;
}

// Rows first .. last of a source showing the scale.
void Lay(VernierBrackets& v, VernierBrackets::Source s, long first, long last, bool reference,
         int moved = 0) {
    for (long r = first; r <= last; ++r) v.AddRow(s, r, Ticks(reference, moved));
}

struct HandCase {
    const char* what;
    long upperFirst;                  // media rows of head 1,0's upper brackets
    int moved;                        // columns they stand off their places
    bool secondHead;                  // head 2,0's brackets in the same rows
    std::vector<std::string> faults;  // what the faults say, in order
};

class VernierBracketsJudgeTest : public ::testing::TestWithParam<HandCase> {};

TEST_P(VernierBracketsJudgeTest, ReadsTheScalesOfEveryHeadAndWhereTheyStand) {
    const HandCase& c = GetParam();
    VernierBrackets v(1);
    // The reference head's scale over rows 136 .. 184, a head's lower
    // brackets over 172 .. 196 and its upper ones where the case puts them;
    // a row of glyph-like marks (a tick's worth of runs, too few) between.
    Lay(v, {0, 0, 0}, 136, 184, true);
    Lay(v, {1, 0, 3}, 172, 196, false);
    Lay(v, {1, 0, 2}, c.upperFirst, c.upperFirst + 24, false, c.moved);
    if (c.secondHead) Lay(v, {2, 0, 2}, c.upperFirst + 5, c.upperFirst + 20, false);
    for (long r = 200; r < 220; ++r) v.AddRow({0, 0, 0}, r, {{20, 21}, {150, 151}, {280, 281}});
    const std::vector<std::string> faults = v.Judge();
    ASSERT_EQ(faults.size(), c.faults.size()) << ::testing::PrintToString(faults);
    for (std::size_t i = 0; i < faults.size(); ++i)
        EXPECT_NE(faults[i].find(c.faults[i]), std::string::npos) << faults[i];
    EXPECT_EQ(v.References(), 1);
    EXPECT_EQ(v.Brackets(), c.secondHead ? 3 : 2);
}

const HandCase kHandCases[] = {
    {"over their reference", 124, 0, false, {}},
    // Within a row of the reference's first row: the eye sets them side by
    // side still (rows where a channel's brackets cross its own reference
    // read as neither on the rebuilt media).
    {"touching their reference", 111, 0, false, {}},
    {"a head level away",
     124 - 1328,
     0,
     false,
     {"the brackets of head 1,0 in pass 2 (columns 110..2320, media rows -1204..-1180) stand "
      "over no reference scale (the reference of their middle tick, the reference scale of head "
      "0,0 in pass 0 (columns 20..2410, media rows 136..184), lies 1316 rows after them)"}},
    {"a tick pitch along",
     124,
     kPitch,
     false,
     {"the brackets of head 1,0 in pass 2 (columns 240..2450, media rows 124..148) stand over no "
      "reference scale"}},
    {"with another head's over them",
     124,
     0,
     true,
     {"the brackets of head 1,0 in pass 2 (columns 110..2320, media rows 124..148) and the "
      "brackets of head 2,0 in pass 2 (columns 110..2320, media rows 129..144) stand over one "
      "another"}},
};

INSTANTIATE_TEST_SUITE_P(Cases, VernierBracketsJudgeTest, ::testing::ValuesIn(kHandCases),
                         [](const ::testing::TestParamInfo<HandCase>& info) {
                             std::string name = info.param.what;
                             for (char& ch : name)
                                 if (ch == ' ' || ch == '\'') ch = '_';
                             return name;
                         });

TEST(VernierBracketsJudge, AReferenceWithoutBracketsAndNoScaleAtAllAreFaults) {
    VernierBrackets only(1);
    Lay(only, {0, 0, 0}, 136, 184, true);
    Lay(only, {0, 0, 4}, 536, 584, true);
    Lay(only, {1, 0, 2}, 124, 148, false);
    const std::vector<std::string> faults = only.Judge();
    ASSERT_EQ(faults.size(), 1u) << ::testing::PrintToString(faults);
    EXPECT_NE(faults[0].find("the reference scale of head 0,0 in pass 4 (columns 20..2410, media "
                             "rows 536..584) has no brackets over it"),
              std::string::npos)
        << faults[0];
    VernierBrackets none(1);
    EXPECT_EQ(none.Judge(), std::vector<std::string>{"no scale on the media"});
}

// ---- the pass plans on the layouts the issue met ---------------------------

struct PlanCase {
    const char* what;
    const char* model;
    GridLayout grid;  // none: the model as it stands
    std::unique_ptr<CTestFactroryBase> (*make)(DryLook);
    int references, brackets;  // scales the judge reads
};

void PrintTo(const PlanCase& c, std::ostream* os) { *os << c.what; }

class VernierPlanTest : public TestPrintTest, public ::testing::WithParamInterface<PlanCase> {};

TEST_P(VernierPlanTest, EveryHeadsBracketsStandOverItsReference) {
    const PlanCase& c = GetParam();
    CGlobalParam& p = Load(c.model);
    c.grid.ApplyTo(p);
    AsTestPrintThreadLeavesIt(p);
    std::vector<std::string> faults;
    VernierBrackets judged(1);
    bool printed = false;
    auto factory = c.make([&](CTestPrintBase& t) {
        printed = true;
        t.PreparePrint();
        t.InitTransfers(0.0);
        ASSERT_TRUE(t.LayoutError().empty()) << t.LayoutError();
        faults = VernierBracketFaults(t, &judged);
    });
    factory->m_strGlyphFolder = stelmar_test::BinDir();
    factory->PrintTest(&host, kTestHorizontal, -1, -1, -1, -1);
    ASSERT_TRUE(printed) << ::testing::PrintToString(host.messages);
    EXPECT_TRUE(faults.empty()) << faults.size() << " faults:\n"
                                << ::testing::PrintToString(faults);
    EXPECT_EQ(judged.References(), c.references);
    EXPECT_EQ(judged.Brackets(), c.brackets);
}

// Every head tested: a reference scale each, and two rows of brackets each
// but the reference head's (no upper ones).
const PlanCase kPlanCases[] = {
    // The sample model the workbench's horizontal test prints with the
    // KM1024 family: the 1K and 1M scales printed references only, their
    // brackets a head level away, and the 0M scale two heads' brackets.
    {"Kyocera sample model, KM1024 family",
     "KyoceraKJ4A_CMYK.ini",
     {},
     &MakeDry<CKM1024TestFactroty>,
     8,
     15},
    // The 2K .. 3C scales printed references only, their brackets in the
    // numbers of others.
    {"TwoBit, 7 x 4 on one level, 3 whites beside, 512 nozzles",
     "KM1024i_8C.ini",
     {7, 4, 1, 3, 0, 512},
     &MakeDry<CTwoBitTestFactroty>,
     16,
     31},
    {"KM1024, 4 x 4 on one level, 1024 nozzles",
     "KM1024i_8C.ini",
     {4, 4, 1, 0, 0, 1024},
     &MakeDry<CKM1024TestFactroty>,
     16,
     31},
    // Groups 0 and 2 of a channel shared their scale: their brackets stood
    // over one another.
    {"EightColor, 4 x 4 on one level, 1024 nozzles",
     "KM1024i_8C.ini",
     {4, 4, 1, 0, 0, 1024},
     &MakeDry<CEightColorTestFactrory>,
     16,
     31},
};

INSTANTIATE_TEST_SUITE_P(Layouts, VernierPlanTest, ::testing::ValuesIn(kPlanCases),
                         [](const ::testing::TestParamInfo<PlanCase>& info) {
                             std::string name = info.param.what;
                             std::string out;
                             for (char ch : name)
                                 if (std::isalnum(static_cast<unsigned char>(ch))) out += ch;
                             return out;
                         });

}  // namespace
