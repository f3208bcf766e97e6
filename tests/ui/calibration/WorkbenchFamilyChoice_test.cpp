// The workbench's family trees: each starter's first matching line decides.

#include "ui/calibration/WorkbenchFamilyChoice.h"

#include <gtest/gtest.h>

namespace {

namespace wf = workbench_family;
using S = WorkbenchStarter;

// Holds the inputs of one choice as plain values, so that the layouts below can be constexpr. They
// are filled by position, so the member order here must match every row.
struct Layout {
    int printVer;
    int holes;
    const char* maker;
    int colours, white, groups, whitePos, wcv, cwc, level, verOffset;
    bool sixGroupWhite;

    // Copies the members one by one into a fresh WorkbenchLayout. A member added to Layout has no
    // effect on the choice until it is copied here too.
    WorkbenchLayout Make() const {
        WorkbenchLayout l;
        l.printVer = printVer;
        l.headHoleNo = holes;
        l.headManufacturer = maker;
        l.colorNo = colours;
        l.whiteColorNo = white;
        l.groupNo = groups;
        l.whiteHeadVerPos = whitePos;
        l.wcvMode = wcv;
        l.cwcMode = cwc;
        l.level = level;
        l.verOffset = verOffset;
        l.sixGroupWhite = sixGroupWhite;
        return l;
    }
};

// One starter asked about one layout at a given bit depth. An empty family means that no line of
// the starter's tree matches, which is an expected result and not a gap in the table.
struct FamilyCase {
    Layout layout;
    S starter;
    int bits;
    std::string_view family;
};

// This layout and the next differ only in the nozzle count, which changes the family of HoriPrint:
// 256 gives kKt and 512 gives kKM1024.
constexpr Layout kPolaris256{4, 256, "Polaris512", 4, 0, 1, 0, 0, 0, 0, 0, false};
constexpr Layout kPolaris512{4, 512, "Polaris512", 4, 0, 1, 0, 0, 0, 0, 0, false};
// The base for the next two: kOffset adds only a vertical offset of 3, and kOffsetWcv adds wcvMode
// 1 to that. HoriPrint at 1 bit moves from kKM1024 to kTwoBit and then to kWCV, so the mode is
// decided ahead of the bare offset.
constexpr Layout kKm1024{3, 1024, "KM1024i", 4, 0, 2, 0, 0, 0, 0, 0, false};
constexpr Layout kOffset{3, 1024, "KM1024i", 4, 0, 2, 0, 0, 0, 0, 3, false};
constexpr Layout kOffsetWcv{3, 1024, "KM1024i", 4, 0, 2, 0, 1, 0, 0, 3, false};
constexpr Layout kOld{2, 1024, "KM1024i", 8, 0, 4, 0, 0, 0, 2, 0, false};
constexpr Layout kEight{3, 256, "KM512", 8, 0, 2, 0, 0, 0, 0, 0, false};
constexpr Layout kRowCross{3, 1024, "KM1024i", 6, 0, 4, 0, 0, 0, 0, 0, false};
// Sets sixGroupWhite at level 2. HoriPrint gives kEightColor at both 1 and 2 bits, while
// kLevelTwo, also at level 2, gives kKonica.
constexpr Layout kSixWhite{3, 1024, "KM1024i", 8, 2, 6, 0, 0, 0, 2, 0, true};
// Differs from kLevelThree in the level alone, which moves HoriPrint from kKonica to kEightColor.
constexpr Layout kLevelTwo{3, 1024, "KM1024i", 6, 0, 3, 0, 0, 0, 2, 0, false};
constexpr Layout kLevelThree{3, 1024, "KM1024i", 6, 0, 3, 0, 0, 0, 3, 0, false};
constexpr Layout kSg{3, 256, "SG1024-2C", 4, 0, 2, 0, 0, 0, 0, 0, false};
// Level 1 with three groups has no family for HoriPrint, while the next layout, with two groups,
// gets kKonica. Only the group count differs.
constexpr Layout kLevelOneG3{3, 256, "KM512", 6, 0, 3, 0, 0, 0, 1, 0, false};
constexpr Layout kLevelOneG2{3, 256, "KM512", 6, 0, 2, 0, 0, 0, 1, 0, false};
constexpr Layout kCwc{3, 256, "KM512", 6, 0, 3, 0, 0, 1, 2, 0, false};
// Differs from kWhiteApart in whitePos alone: 0 gives kxWhite for HoriPrint and 1 gives kKt.
constexpr Layout kWhiteBeside{3, 256, "KM512", 5, 1, 2, 0, 0, 0, 0, 0, false};
constexpr Layout kWhiteApart{3, 256, "KM512", 5, 1, 2, 1, 0, 0, 0, 0, false};
// Three white channels leave HoriPrint and HoriCheck without a family, yet WhiteHori still finds
// kFourWhite, so an empty answer holds for one starter and not for the whole layout.
constexpr Layout kThreeWhite{3, 256, "KM512", 7, 3, 2, 1, 0, 0, 0, 0, false};
constexpr Layout kPolarisLevelOne{4, 256, "Polaris512", 4, 0, 3, 0, 0, 0, 1, 0, false};

// The same layout is put to several starters because their trees part: kOffset gives kVerOffset
// for StepPrint but kKt for StepCheck. A change to the order of lines in one tree should therefore
// move only that starter's rows.
TEST(WorkbenchFamilyChoiceTest, EachStarterFollowsItsOwnTree) {
    const FamilyCase cases[] = {
        // The Polaris board: the print's nozzle-count branch comes first.
        {kPolaris256, S::HoriPrint, 1, wf::kKt},
        {kPolaris256, S::HoriEffect, 1, wf::kPolaris},
        {kPolaris256, S::HoriCheck, 1, wf::kPolaris},
        {kPolaris512, S::HoriPrint, 1, wf::kKM1024},
        {kPolarisLevelOne, S::HoriPrint, 1, {}},
        {kPolarisLevelOne, S::HoriEffect, 1, {}},
        // KM1024: 1 bit and 2 bit.
        {kKm1024, S::HoriPrint, 1, wf::kKM1024},
        {kKm1024, S::HoriEffect, 1, wf::kKt},
        {kKm1024, S::HoriCheck, 1, wf::kKt},
        {kKm1024, S::HoriPrint, 2, wf::kTwoBit},
        {kKm1024, S::HoriEffect, 2, wf::kTwoBit},
        {kKm1024, S::HoriCheck, 2, wf::kTwoBit},
        // Heads with a vertical offset.
        {kOffset, S::HoriPrint, 1, wf::kTwoBit},
        {kOffset, S::HoriEffect, 1, wf::kTwoBit},
        {kOffset, S::StepPrint, 1, wf::kVerOffset},
        {kOffset, S::StepCheck, 1, wf::kKt},
        {kOffset, S::WhiteHori, 1, wf::kFourWhite},
        {kOffsetWcv, S::HoriPrint, 1, wf::kWCV},
        {kOffsetWcv, S::StepPrint, 1, wf::kWCV},
        {kOffsetWcv, S::StepCheck, 1, wf::kWCV},
        // An old board prints the horizontal tests with Kt, whatever its heads.
        {kOld, S::HoriPrint, 2, wf::kKt},
        {kOld, S::HoriEffect, 1, wf::kKt},
        {kOld, S::VerCorrection, 1, wf::kEightColor},
        {kOld, S::StepPrint, 1, wf::kEightColor},
        {kEight, S::HoriPrint, 1, wf::kEightColor},
        {kEight, S::StepCheck, 1, wf::kEightColor},
        {kKm1024, S::VerCorrection, 1, wf::kKonica},
        {kKm1024, S::StepPrint, 1, wf::kKt},
        {kRowCross, S::HoriPrint, 1, wf::kRowCross},
        {kRowCross, S::HoriEffect, 1, wf::kRowCross},
        {kSixWhite, S::HoriPrint, 2, wf::kEightColor},
        {kSixWhite, S::HoriPrint, 1, wf::kEightColor},
        {kLevelTwo, S::HoriPrint, 1, wf::kKonica},
        {kLevelThree, S::HoriPrint, 1, wf::kEightColor},
        {kSg, S::HoriPrint, 1, wf::kEightColor},
        {kSg, S::HoriEffect, 1, wf::kEightColor},
        {kLevelOneG3, S::HoriPrint, 1, {}},
        {kLevelOneG3, S::HoriEffect, 1, {}},
        {kLevelOneG2, S::HoriPrint, 1, wf::kKonica},
        {kCwc, S::HoriPrint, 1, wf::kTwoBit},
        {kCwc, S::HoriEffect, 1, wf::kKonica},
        {kWhiteBeside, S::HoriPrint, 1, wf::kxWhite},
        {kWhiteApart, S::HoriPrint, 1, wf::kKt},
        {kThreeWhite, S::HoriPrint, 1, {}},
        {kThreeWhite, S::HoriCheck, 1, {}},
        {kThreeWhite, S::WhiteHori, 1, wf::kFourWhite},
    };
    // Families are compared by their text, and the message names the starter by its enum number,
    // along with the layout values that help find the row.
    for (const FamilyCase& c : cases) {
        EXPECT_EQ(ChooseWorkbenchFamily(c.starter, c.layout.Make(), c.bits), c.family)
            << "starter " << static_cast<int>(c.starter) << " maker " << c.layout.maker << " C"
            << c.layout.colours << " G" << c.layout.groups << " level " << c.layout.level
            << " bits " << c.bits;
    }
}

}  // namespace
