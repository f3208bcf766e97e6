#pragma once

// The one configuration object of the program: system settings, the selected
// printer model's description and lists, and the current calibration values.
// Its members bear the names of the keys they hold; they are grouped into the
// records below so each group can be read next to its key table.

#include <string>
#include <vector>

#include "config/CalibrationRecord.h"
#include "config/HeadListRecord.h"
#include "config/ModelRecord.h"
#include "config/SystemRecord.h"

class CCfgFile;

class CGlobalParam : public SystemRecord,
                     public ModelRecord,
                     public HeadListRecord,
                     public CalibrationRecord {
public:
    // ---- object, lifecycle, load and save order, system file -------------
    static CGlobalParam* GetInstance();

    // ---- model file: reading and saving ----------------------------------
    bool LoadPrinterParam(CCfgFile& file);
    bool SavePrinterParam(CCfgFile& file);
    bool SaveHardwareParam(CCfgFile& file);
    bool SaveListParam(CCfgFile& file);

    // ---- per-head, media, ink lists and calibration values ---------------
    // Loading. The model file loader calls these in this order; `section` is
    // [<printer>], `listSection` is [<printer>_LIST]. Each empties what it fills.
    //
    // With the scalar keys of [<printer>], before the lists of [<printer>_LIST]
    // (these keys are needed by the later steps): HoriTestType,
    // HoriTestHeightIndex, CaliLineWidthHori, CaliLineWidthVer, CaliFileCurIndex,
    // AjustForMmPerPulseY, FeatherBoostMode, XbdFeatherMode.
    void LoadCalibrationScalars(CCfgFile& file, const std::string& section);
    // After the jet voltage keys: the per-head lists HeadArrayOrder,
    // HeadPrintInkOrder, HeadLevelList, HeadHoriPosList, HeadVerPosList, IsPrinted,
    // JetTemp, OilHeadIndexList, OilHeadsParam (MergeBit comes later).
    void LoadHeadLists(CCfgFile& file, const std::string& listSection);
    // Next: the media list completed and split into its fields, the media places,
    // copy gaps and axis speed lists.
    void LoadMediaLists(CCfgFile& file, const std::string& listSection);
    // Next: the horizontal tables distributed, filled up and the working pair
    // selected, the vertical lists, the step tables (with WhiteStepCheckType of
    // [<printer>]), the whole-bed list and BidiErr. Needs GroupNo, ColorNo,
    // HeadHoleNo, SpeedDisplayList, HoriPrintResolutionList, ToTalPassList and
    // BitsPerPixel already loaded.
    void LoadCalibrationLists(CCfgFile& file, const std::string& section,
                              const std::string& listSection);
    // Next: MergeBit and right after it the feather setting (FeatherMode,
    // FeatherLinesList, FeatherWaveLength) with the step-row swap.
    void LoadMergeBitAndFeather(CCfgFile& file, const std::string& section,
                                const std::string& listSection);
    // Next: InkTypeList, InkType, the ink correction rows and VoltCorrectionValue.
    void LoadInkLists(CCfgFile& file, const std::string& listSection);
    // Last, after the motor compensation keys: NewTestPicNotUse.
    void LoadTestPicSwitch(CCfgFile& file, const std::string& section);
    // Empties every list of this block (called by ClearLists).
    void ClearHeadCaliLists();

    // Saving. Each writes its keys in the order the model file savers need:
    // SavePrinterParam, after CaliLineWidthVer: TightenPaperList, the two working
    // horizontal tables, HoriTestHeightList, the twelve stored copies, BidiErr.
    void SaveMediaAndHoriKeys(CCfgFile& file, const std::string& listSection);
    // SavePrinterParam, after Temperature: VerErr, StepPass_FeatherLinesList, the
    // four step tables, StepForWholeFlat, WhiteStepCheckType, the twelve
    // white-style step tables.
    void SaveStepKeys(CCfgFile& file, const std::string& section, const std::string& listSection);
    // SavePrinterParam, after VoltageLowB: InkType, FeatherModeCount, FeatherMode,
    // FeatherWaveLength, FeatherLinesList, TaskGapHoriList.
    void SaveInkTypeAndFeatherKeys(CCfgFile& file, const std::string& section,
                                   const std::string& listSection);
    // SaveListParam, first: PaperPosList, PaperWidthList, MultiTaskGapHoriList,
    // XSpeed, YSpeed.
    void SaveMediaPlaceKeys(CCfgFile& file, const std::string& listSection);
    // SaveListParam, after StripWidthList: HeadHoriPosList, HeadVerPosList,
    // HeadArrayOrder, MergeBit, JetTemp, HeadPrintInkOrder, IsPrinted,
    // OilHeadIndexList.
    void SaveHeadListKeys(CCfgFile& file, const std::string& listSection);
    // Any single key of this block by name, into its own section, in its saved
    // form: used for the scalar keys that sit between the model keys
    // (CaliFileCurIndex, FeatherBoostMode, AjustForMmPerPulseY, XbdFeatherMode,
    // HoriTestType, HoriTestHeightIndex, CaliLineWidthHori, CaliLineWidthVer,
    // NewTestPicNotUse) and the lists HeadLevelList, VoltCorrectionValue and
    // VerOffset of SaveListParam. False when the name is not a key of this block.
    bool SaveHeadCaliKey(CCfgFile& file, const std::string& section,
                         const std::string& listSection, const std::string& key);

    // Items of `text` cut at any of `separators` (runs and ends give no item).
    static bool SplitStringToVector(std::vector<std::string>& target, const std::string& text,
                                    const std::string& separators);
    // Swaps row a and row b (each ToTalPassList entries long) of the 16 step tables.
    void SwapStepTableRows(int a, int b);

    // Calibration sets, kept in "Test/<printer>_CALI.ini".
    bool LoadCaliList(std::vector<std::string>& names);
    bool LoadCaliSet(const std::string& name);
    bool SaveCaliSet(const std::string& name);
    bool DeleteCaliSet(const std::string& name);
    // Empty when `name` can be a set name; else the message that tells why not.
    static std::string CaliSetNameError(const std::string& name);
    // Path of the current printer's calibration-set file.
    std::string CaliSetFilePath() const;

    // Horizontal tables: the stored pair of a dot depth (0 or 1: 1-bit, 2 or -1:
    // BitsPerPixel when that is 2) and HoriTestHeightIndex into the working pair,
    // and the working pair back into the pair of BitsPerPixel.
    void SelectHoriErrTables(int bitsPerDot);
    void StoreHoriErrTables();
    // The legacy USB board's calibration packet; `size` is the capacity on entry
    // and the packet length on success.
    bool PackCaliData(uint8_t* buffer, int& size);

    // ---- head, channel, print-mode, speed, copy, feather and arc lookups --

private:
    CGlobalParam();
};
