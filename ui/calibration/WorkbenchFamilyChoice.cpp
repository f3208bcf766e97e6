/*
 * Copies the head settings of the store into a WorkbenchLayout and walks one decision tree per
 * starter until a test names a family. The first match wins, so the order of the tests is part of
 * the rule: the larger trees ask for a vertical offset first, then for printVer below 3, and only
 * later for levels and white counts. The trees read nothing but the layout and the bit depth. An
 * empty name is a regular answer, which WorkbenchTestStarter reports as no pattern.
 */
#include "ui/calibration/WorkbenchFamilyChoice.h"

#include "config/CGlobalParam.h"

namespace wf = workbench_family;

namespace {

using Family = std::string_view;
constexpr Family kNone{};

// Eight colours of which some are white fail this test and go on to the level and white tests.
bool EightPlain(const WorkbenchLayout& l) { return l.colorNo == 8 && l.whiteColorNo == 0; }

// WCV mode replaces whatever family the caller would use; callers ask only once verOffset is above
// 0.
Family VerOffsetFamily(const WorkbenchLayout& l, Family otherwise) {
    return l.wcvMode == 1 ? wf::kWCV : otherwise;
}

// Heads at one level in a pair or a quad of groups: the Konica layouts.
Family LevelOne(const WorkbenchLayout& l) {
    return l.groupNo == 4 || l.groupNo == 2 ? wf::kKonica : kNone;
}

// Past the first test a positive white count implies a nonzero whiteHeadVerPos. Two whites at
// position 0 give kxWhite, at position 1 kKt; three whites at position 1 give no family.
Family LastWhiteStep(const WorkbenchLayout& l) {
    if (l.whiteColorNo > 0 && l.whiteHeadVerPos == 0) return wf::kxWhite;
    switch (l.whiteColorNo) {
        case 0:
        case 1:
        case 2:
        case 4:
            return wf::kKt;
        default:
            return kNone;
    }
}

// The row-cross test must stay ahead of EightPlain: eight plain colours in four groups at level 0
// take kRowCross, in two groups kEightColor.
Family HoriPrintWide(const WorkbenchLayout& l, int bits) {
    if (l.groupNo == 4 && l.level == 0) return wf::kRowCross;
    if (EightPlain(l)) return wf::kEightColor;
    if (bits > 1) return l.sixGroupWhite ? wf::kEightColor : wf::kTwoBit;
    if (l.level == 2) return l.sixGroupWhite ? wf::kEightColor : wf::kKonica;
    if (l.level == 3) return wf::kEightColor;
    // Left for one-bit layouts at level 1, above 3, or at level 0 without four groups.
    return wf::kKM1024;
}

// Even Polaris versions are settled completely in the first block, so bit depth and white count do
// not matter to them. At level 0 two groups give kPolaris and one group kKt; at level 1 a single
// group gives no family.
Family HoriPrintNarrow(const WorkbenchLayout& l, int bits) {
    if (l.PolarisEven()) {
        if (l.level == 1) return LevelOne(l);
        return l.groupNo > 1 ? wf::kPolaris : wf::kKt;
    }
    if (l.headManufacturer == "SG1024-2C") return wf::kEightColor;
    if (EightPlain(l)) return wf::kEightColor;
    if (bits > 1) return wf::kTwoBit;
    if (l.level == 1) return LevelOne(l);
    if (l.level == 2) return l.cwcMode == 1 ? wf::kTwoBit : wf::kKonica;
    if (l.level == 3) return wf::kEightColor;
    return LastWhiteStep(l);
}

Family HoriPrint(const WorkbenchLayout& l, int bits) {
    if (l.verOffset > 0) return VerOffsetFamily(l, wf::kTwoBit);
    if (l.printVer < 3) return wf::kKt;
    // A head of exactly 512 holes already takes the wide tree, which asks neither for the
    // manufacturer nor for the CWC mode.
    return l.headHoleNo >= 512 ? HoriPrintWide(l, bits) : HoriPrintNarrow(l, bits);
}

// The effect and the check: the same tree, blind to the nozzle count.
Family HoriEffect(const WorkbenchLayout& l, int bits) {
    if (l.verOffset > 0) return VerOffsetFamily(l, wf::kTwoBit);
    if (l.printVer < 3) return wf::kKt;
    // One group at level 0 gives kPolaris here, whereas HoriPrintNarrow gives kKt.
    if (l.PolarisEven()) return l.level == 1 ? LevelOne(l) : wf::kPolaris;
    if (l.headManufacturer == "SG1024-2C") return wf::kEightColor;
    // Stands before EightPlain for the same reason as in HoriPrintWide.
    if (l.groupNo == 4 && l.level == 0) return wf::kRowCross;
    if (EightPlain(l)) return wf::kEightColor;
    if (bits > 1) return wf::kTwoBit;
    if (l.level == 1) return LevelOne(l);
    if (l.level == 2) return wf::kKonica;
    if (l.level == 3) return wf::kEightColor;
    return LastWhiteStep(l);
}

// Heads at one level in a quad: the white quads have their own family.
Family QuadLevelOne(const WorkbenchLayout& l) {
    return l.whiteColorNo == 4 ? wf::kFourWhite : wf::kKonica;
}

// A vertical offset gives kVerOffset whatever the WCV mode, unlike the horizontal and step trees.
// EightPlain is not asked either: eight plain colours at level 0 end at kKt.
Family VerticalCheck(const WorkbenchLayout& l) {
    if (l.verOffset > 0) return wf::kVerOffset;
    if (l.printVer < 3) return wf::kKt;
    if (l.PolarisEven()) {
        if (l.level == 1) return l.groupNo == 4 ? QuadLevelOne(l) : kNone;
        // More than two groups are needed here, so a Polaris pair takes kKt, though the horizontal
        // trees give it kPolaris.
        return l.groupNo > 2 ? wf::kPolaris : wf::kKt;
    }
    if (l.headManufacturer == "SG1024-2C") return wf::kEightColor;
    switch (l.level) {
        case 1:
            if (l.groupNo == 4) return QuadLevelOne(l);
            return l.groupNo == 2 ? wf::kKonica : kNone;
        case 2:
            return wf::kKonica;
        case 3:
            return wf::kEightColor;
        default:
            break;
    }
    if (l.whiteColorNo > 0 && l.whiteHeadVerPos == 0) return wf::kxWhite;
    switch (l.whiteColorNo) {
        case 0:
        case 1:
            return wf::kKt;
        // Two or four whites at a nonzero position take kFourWhite, where LastWhiteStep answers
        // kKt.
        case 2:
        case 4:
            return wf::kFourWhite;
        default:
            return kNone;
    }
}

}  // namespace

// The result is a snapshot: a later change in the store needs a new call before a tree can see it.
WorkbenchLayout WorkbenchLayout::FromStore(CGlobalParam& p) {
    WorkbenchLayout l;
    l.printVer = p.PrintVer;
    l.headHoleNo = p.HeadHoleNo;
    l.headManufacturer = p.HeadManufacturer;
    l.colorNo = p.ColorNo;
    l.whiteColorNo = p.WhiteColorNo;
    l.groupNo = p.GroupNo;
    l.whiteHeadVerPos = p.WhiteHeadVerPos;
    l.wcvMode = p.PrintHeadRowWCVMode;
    l.cwcMode = p.PrintHeadRowCWCMode;
    l.level = p.GetMaxHeadLevel();
    l.verOffset = p.GetMaxVerOffset();
    l.sixGroupWhite = p.IsSixGroupWhiteLayout(false);
    return l;
}

std::string_view ChooseWorkbenchFamily(WorkbenchStarter starter, const WorkbenchLayout& l,
                                       int bitsPerDot) {
    switch (starter) {
        case WorkbenchStarter::HoriPrint:
            return HoriPrint(l, bitsPerDot);
        case WorkbenchStarter::HoriEffect:
        case WorkbenchStarter::HoriCheck:
            return HoriEffect(l, bitsPerDot);
        case WorkbenchStarter::WhiteHori:
            return wf::kFourWhite;
        case WorkbenchStarter::VerCorrection:
            return EightPlain(l) ? wf::kEightColor : wf::kKonica;
        case WorkbenchStarter::StepPrint:
            // The step print and the step check differ only in the family used for an offset
            // without WCV mode.
            if (l.verOffset > 0) return VerOffsetFamily(l, wf::kVerOffset);
            return EightPlain(l) ? wf::kEightColor : wf::kKt;
        case WorkbenchStarter::StepCheck:
            if (l.verOffset > 0) return VerOffsetFamily(l, wf::kKt);
            return EightPlain(l) ? wf::kEightColor : wf::kKt;
        case WorkbenchStarter::WholeFlat:
            return wf::kKt;
        case WorkbenchStarter::VerticalCheck:
            return VerticalCheck(l);
        case WorkbenchStarter::YMotor:
            return wf::kPolaris;
    }
    // Each starter returns from its own case, so only a value outside the enumeration gets here.
    return kNone;
}
