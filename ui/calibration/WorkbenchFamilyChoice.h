#pragma once

// Which test-pattern family prints each test the calibration workbench starts
// itself, for the head layout of the store. Each starter has its own tree;
// the answer is the family's factory class name as the factory registry
// knows it, or empty when the tree gives the layout no family.

#include <string>
#include <string_view>

class CGlobalParam;

struct WorkbenchLayout {
    int printVer = 0;
    int headHoleNo = 0;
    std::string headManufacturer;
    int colorNo = 0;
    int whiteColorNo = 0;
    int groupNo = 0;
    int whiteHeadVerPos = 0;
    int wcvMode = 0;    // PrintHeadRowWCVMode
    int cwcMode = 0;    // PrintHeadRowCWCMode
    int level = 0;      // the largest head level, never below 0
    int verOffset = 0;  // the largest vertical offset, never below 0
    bool sixGroupWhite = false;

    static WorkbenchLayout FromStore(CGlobalParam& p);
    bool PolarisEven() const { return headManufacturer == "Polaris512" && printVer % 2 == 0; }
};

// The starters of the workbench's menus and of the other calibration dialogs.
enum class WorkbenchStarter {
    HoriPrint,      // type 0
    HoriEffect,     // type 1
    HoriCheck,      // type 14
    WhiteHori,      // types 0, 1, 14 of the white heads
    VerCorrection,  // type 10
    StepPrint,      // type 2
    StepCheck,      // type 4 or 15
    WholeFlat,      // type 17, the whole-length step
    VerticalCheck,  // type 5 of the vertical calibration dialog
    YMotor,         // type 16 of the X-Y motor calibration
};

namespace workbench_family {
inline constexpr std::string_view kKt = "CKtTestFactrory";
inline constexpr std::string_view kKonica = "CKonicaTestFactroty";
inline constexpr std::string_view kFourWhite = "CFourWhiteTestFactroty";
inline constexpr std::string_view kVerOffset = "CVerOffsetTestFactroty";
inline constexpr std::string_view kxWhite = "CxWhiteHeadHoriArray";
inline constexpr std::string_view kKM1024 = "CKM1024TestFactroty";
inline constexpr std::string_view kPolaris = "CPolarisTestFactory";
inline constexpr std::string_view kEightColor = "CEightColorTestFactrory";
inline constexpr std::string_view kTwoBit = "CTwoBitTestFactroty";
inline constexpr std::string_view kRowCross = "CRowCrossTestFactrory";
inline constexpr std::string_view kWCV = "CWCVTestFactroty";
}  // namespace workbench_family

// bitsPerDot: the bit depth chosen in the workbench (1 or 2); only the
// horizontal trees read it.
std::string_view ChooseWorkbenchFamily(WorkbenchStarter starter, const WorkbenchLayout& layout,
                                       int bitsPerDot);
