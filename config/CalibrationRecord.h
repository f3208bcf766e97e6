#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "config/FeatherSetting.h"

// Horizontal alignment offsets: list k for the speed/resolution combination k
// (speed index x number of horizontal resolutions + resolution index), entry i
// for head i.
constexpr int kHoriErrLists = 15;
using HoriErrTable = std::array<std::vector<int32_t>, kHoriErrLists>;

// The current calibration values of the printer model and the feather setting.
struct CalibrationRecord {
    static constexpr int kBidiErrCount = 8;

    // Scalar calibration keys of [<printer>].
    int HoriTestType = 0;
    int HoriTestHeightIndex = 0;  // 0..2: which stored copy is the working one
    int CaliLineWidthHori = 0;
    int CaliLineWidthVer = 0;
    int CaliFileCurIndex = 0;     // current set in the calibration-set file's CaliList
    int AjustForMmPerPulseY = 0;  // parts per 4000 of MmPerPulseY
    int WhiteStepCheckType = 0;
    int NewTestPicNotUse = 0;

    // Working horizontal tables (forward, reverse) and the names of the test heights.
    HoriErrTable HoriPositiveErr;
    HoriErrTable HoriNagetiveErr;
    std::vector<std::string> HoriTestHeightList;

    // Stored copies by dot depth and test height (01, 02, 03 = heights 0, 1, 2).
    HoriErrTable HoriPositiveErr01;
    HoriErrTable HoriNagetiveErr01;
    HoriErrTable HoriPositiveErr02;
    HoriErrTable HoriNagetiveErr02;
    HoriErrTable HoriPositiveErr03;
    HoriErrTable HoriNagetiveErr03;
    HoriErrTable HoriPositiveErr01_2bit;
    HoriErrTable HoriNagetiveErr01_2bit;
    HoriErrTable HoriPositiveErr02_2bit;
    HoriErrTable HoriNagetiveErr02_2bit;
    HoriErrTable HoriPositiveErr03_2bit;
    HoriErrTable HoriNagetiveErr03_2bit;

    // Vertical error and offset of each head.
    std::vector<int> VerErr;
    std::vector<int> VerOffset;

    // Feed step tables: F rows (one per StepPass_FeatherLinesList entry) of P values
    // (one per ToTalPassList entry); row r, pass index p at entry r * P + p.
    std::vector<int> StepPass_FeatherLinesList;
    // Set by the model file loader when the file gave no StepPass_FeatherLinesList
    // (the rows were made up), which lets the feather setting reorder the rows.
    bool StepRowsDefaulted = false;
    std::vector<int> StepPass;
    std::vector<int> StepPassMicro;
    std::vector<int> StepPassRoller;
    std::vector<int> StepPassMicroRoller;
    std::vector<int> StepPass_CW;
    std::vector<int> StepPassMicro_CW;
    std::vector<int> StepPassRoller_CW;
    std::vector<int> StepPassMicroRoller_CW;
    std::vector<int> StepPass_CWC;
    std::vector<int> StepPassMicro_CWC;
    std::vector<int> StepPassRoller_CWC;
    std::vector<int> StepPassMicroRoller_CWC;
    std::vector<int> StepPass_CWKWC;
    std::vector<int> StepPassMicro_CWKWC;
    std::vector<int> StepPassRoller_CWKWC;
    std::vector<int> StepPassMicroRoller_CWKWC;
    std::vector<double> StepForWholeFlat;  // whole-bed steps in millimetres

    // Two-way print corrections.
    std::array<int, kBidiErrCount> BidiErr{};

    // Feather setting and the two further feather keys.
    FeatherSetting Feather;
    int FeatherBoostMode = 0;
    int XbdFeatherMode = 0;

    // Whole records compare equal when every field does (whether anything changed).
    bool operator==(const CalibrationRecord&) const = default;
};
