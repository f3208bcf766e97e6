#pragma once

// The pattern job of one test type as the FourWhite and VerOffset families
// describe it: rows, direction, X resolution, scaled width and PASS index.
// The factories keep a table of these and fill their task from the row.

class CTestFactroryBase;

struct FamilyJobRow {
    enum class XDpi { Request, Cali };
    enum class Pass { One, Request };
    int type;
    int rows;
    int direction;
    XDpi dpi;
    int baseWidth;  // bytes at the calibration resolution
    Pass pass;
};

// Fills the factory's task for the row and sets its scale ratio.
void ApplyFamilyJobRow(CTestFactroryBase& factory, const FamilyJobRow& row);
