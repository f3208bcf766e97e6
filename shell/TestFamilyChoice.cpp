/*
 * Maps a test type and a head layout to a pattern family. FromStore gathers the layout values,
 * Choose takes the table of the type, and FirstMatch walks it from the top and stops at the first
 * row that fits. The order of the rows is therefore part of the rule: moving a broad condition up
 * hides the narrower ones below it. Name then turns the family into the string by which its
 * factory is created.
 */
#include "shell/TestFamilyChoice.h"

#include <algorithm>
#include <span>

#include "config/CGlobalParam.h"

namespace {

using L = TestLayout;
using F = TestFamily;

// The family function is called only once when has accepted the same layout, so it may rely on
// that condition. Both members are plain function pointers, so a lambda used in a row must capture
// nothing.
struct ChoiceRow {
    bool (*when)(const L&);
    F (*family)(const L&);
};

bool Always(const L&) { return true; }

// Rows shared by several commands.
constexpr auto kVerOffset = [](const L& l) { return l.maxVerOffset > 0; };
constexpr auto kOldBoard = [](const L& l) { return l.printVer < 3; };
constexpr auto kPolarisNotLevel1 = [](const L& l) { return l.PolarisEven() && l.level != 1; };
constexpr auto kPolarisLevel1Four = [](const L& l) {
    return l.PolarisEven() && l.level == 1 && l.groupNo == 4;
};
// Wider than kPolarisLevel1Four, so it stands below that row in the tables; above it, four groups
// would get None too.
constexpr auto kPolarisLevel1 = [](const L& l) { return l.PolarisEven() && l.level == 1; };
constexpr auto kSg1024 = [](const L& l) { return l.headManufacturer == "SG1024-2C"; };
constexpr auto kRowCross = [](const L& l) { return l.groupNo == 4 && l.level == 0; };
constexpr auto kEightNoWhite = [](const L& l) { return l.colorNo == 8 && l.whiteColorNo == 0; };
constexpr auto kWhiteInRow = [](const L& l) { return l.whiteColorNo > 0 && l.whiteHeadVerPos == 0; };
constexpr auto kWhite01 = [](const L& l) { return l.whiteColorNo == 0 || l.whiteColorNo == 1; };
// A white count of 3 meets neither this nor kWhite01, so with whiteHeadVerPos other than 0 it
// falls through to the closing None row.
constexpr auto kWhite24 = [](const L& l) { return l.whiteColorNo == 2 || l.whiteColorNo == 4; };
constexpr auto kFourWhiteOrKonica = [](const L& l) {
    return l.whiteColorNo == 4 ? F::FourWhite : F::Konica;
};

// The family is a template argument because a lambda capturing it would not convert to the
// function pointer a row needs.
template <F f>
F Is(const L&) {
    return f;
}

// Example: "Polaris512" with printVer 4, no vertical offset, level 1 and groupNo 2 passes the
// first four rows and ends at None. With printVer 2 the kOldBoard row takes it first and gives Kt.
constexpr ChoiceRow kNozzleCheck[] = {
    {kVerOffset, [](const L& l) { return l.wcvMode == 1 ? F::WCV : F::EightColor; }},
    {kOldBoard, Is<F::Kt>},
    {kPolarisNotLevel1, Is<F::Polaris>},
    {kPolarisLevel1Four, kFourWhiteOrKonica},
    {kPolarisLevel1, Is<F::None>},
    {kSg1024, Is<F::EightColor>},
    {kRowCross, Is<F::RowCross>},
    {Always, Is<F::EightColor>},
};

constexpr ChoiceRow kPlatformLevel[] = {
    {Always, Is<F::Kt>},
};

// Example: printVer 5, another head make, level 0, groupNo 2, colorNo 4 and whiteColorNo 2,
// without offset, gives xWhiteHeadHoriArray when whiteHeadVerPos is 0 and FourWhite when it is 1.
constexpr ChoiceRow kHeadTilt[] = {
    {kVerOffset, Is<F::VerOffset>},
    {kOldBoard, Is<F::Kt>},
    {kPolarisNotLevel1, Is<F::Polaris>},
    {kPolarisLevel1Four, kFourWhiteOrKonica},
    {kPolarisLevel1, Is<F::None>},
    {kSg1024, Is<F::EightColor>},
    {kRowCross, Is<F::RowCross>},
    {kEightNoWhite, Is<F::EightColor>},
    {[](const L& l) { return l.level == 1; },
     [](const L& l) { return l.groupNo == 4 || l.groupNo == 2 ? F::Konica : F::None; }},
    {[](const L& l) { return l.level == 2; }, Is<F::Konica>},
    {[](const L& l) { return l.level == 3; }, Is<F::EightColor>},
    {kWhiteInRow, Is<F::xWhiteHeadHoriArray>},
    {kWhite01, Is<F::Kt>},
    {kWhite24, Is<F::FourWhite>},
    {Always, Is<F::None>},
};

// The two level 1 rows for printVer below 3 must stay above kOldBoard, which would answer Kt for
// them. With printVer 2 and no offset, level 1 gives None for groupNo 2, while level 0 gives Kt.
constexpr ChoiceRow kHeadArrangement[] = {
    {kVerOffset, [](const L& l) { return l.wcvMode == 1 ? F::WCV : F::xWhiteHeadHoriArray; }},
    {[](const L& l) { return l.printVer < 3 && l.level == 1 && l.groupNo == 4; },
     kFourWhiteOrKonica},
    {[](const L& l) { return l.printVer < 3 && l.level == 1; }, Is<F::None>},
    {kOldBoard, Is<F::Kt>},
    {kPolarisLevel1Four, kFourWhiteOrKonica},
    {kPolarisLevel1, Is<F::None>},
    {kPolarisNotLevel1, [](const L& l) { return l.groupNo > 2 ? F::Polaris : F::Kt; }},
    {kSg1024, Is<F::EightColor>},
    {kRowCross, Is<F::RowCross>},
    {kEightNoWhite, Is<F::EightColor>},
    {[](const L& l) { return l.level == 1 && l.groupNo == 4 && l.whiteColorNo == 4; },
     [](const L& l) {
         // Eight colours can still arrive here, since kEightNoWhite took them only without white.
         return l.colorNo == 8 && l.whiteHeadVerPos == 0 ? F::EightColor : F::FourWhite;
     }},
    {[](const L& l) { return l.level == 1 && l.groupNo == 4; }, Is<F::Konica>},
    {[](const L& l) { return l.level == 1 && l.groupNo == 2; }, Is<F::Konica>},
    {[](const L& l) { return l.level == 1; }, Is<F::None>},
    {[](const L& l) { return l.level == 2; }, Is<F::Konica>},
    {[](const L& l) { return l.level == 3; }, Is<F::EightColor>},
    {kWhiteInRow, Is<F::xWhiteHeadHoriArray>},
    {kWhite01, Is<F::Kt>},
    {kWhite24, Is<F::FourWhite>},
    {Always, Is<F::None>},
};

F FirstMatch(std::span<const ChoiceRow> rows, const L& layout) {
    for (const ChoiceRow& row : rows)
        if (row.when(layout)) return row.family(layout);
    // Not reached with the present tables, as each ends in an Always row.
    return F::None;
}

}  // namespace

TestLayout TestLayout::FromStore(CGlobalParam& p) {
    TestLayout l;
    l.printVer = p.PrintVer;
    l.headManufacturer = p.HeadManufacturer;
    l.groupNo = p.GroupNo;
    l.colorNo = p.ColorNo;
    l.whiteColorNo = p.WhiteColorNo;
    l.whiteHeadVerPos = p.WhiteHeadVerPos;
    l.wcvMode = p.PrintHeadRowWCVMode;
    // A negative offset becomes 0, so -5 fails kVerOffset just as 0 does.
    l.maxVerOffset = std::max(p.GetMaxVerOffset(), 0);
    l.level = p.GetMaxHeadLevel();
    return l;
}

TestFamily TestFamilyChoice::Choose(int type, const TestLayout& layout) {
    switch (type) {
        case 6:
            return FirstMatch(kNozzleCheck, layout);
        case 8:
            return FirstMatch(kPlatformLevel, layout);
        case 9:
            return FirstMatch(kHeadTilt, layout);
        case 5:
            return FirstMatch(kHeadArrangement, layout);
        default:
            return F::None;
    }
}

const char* TestFamilyChoice::Name(TestFamily family) {
    switch (family) {
        // These strings are lookup keys that CreateFactory hands to TestFactoryRegistry::Create,
        // so their spelling must agree with the registered names.
        case F::Kt: return "CKtTestFactrory";
        case F::WCV: return "CWCVTestFactroty";
        case F::EightColor: return "CEightColorTestFactrory";
        case F::Polaris: return "CPolarisTestFactory";
        case F::FourWhite: return "CFourWhiteTestFactroty";
        case F::Konica: return "CKonicaTestFactroty";
        case F::RowCross: return "CRowCrossTestFactrory";
        case F::VerOffset: return "CVerOffsetTestFactroty";
        case F::xWhiteHeadHoriArray: return "CxWhiteHeadHoriArray";
        case F::None: break;
    }
    return "none";
}
