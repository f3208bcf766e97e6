#pragma once

// Which test-pattern family prints a main-frame test command for the head
// layout of the store: the first matching row of the command's table.

#include <string>

class CGlobalParam;

enum class TestFamily {
    None,
    Kt,
    WCV,
    EightColor,
    Polaris,
    FourWhite,
    Konica,
    RowCross,
    VerOffset,
    xWhiteHeadHoriArray,
};

// The layout values the choice reads.
struct TestLayout {
    int printVer = 0;
    std::string headManufacturer;
    int groupNo = 0;
    int colorNo = 0;
    int whiteColorNo = 0;
    int whiteHeadVerPos = 0;
    int wcvMode = 0;       // PrintHeadRowWCVMode
    int maxVerOffset = 0;  // never below 0
    int level = 0;         // the largest head level

    static TestLayout FromStore(CGlobalParam& p);
    bool PolarisEven() const { return headManufacturer == "Polaris512" && printVer % 2 == 0; }
};

class TestFamilyChoice {
public:
    // The family of test type 6 (nozzle check), 8 (platform level), 9 (head
    // tilt) or 5 (head arrangement); None for a layout the command does not
    // cover and for any other type.
    static TestFamily Choose(int type, const TestLayout& layout);
    static const char* Name(TestFamily family);
};
