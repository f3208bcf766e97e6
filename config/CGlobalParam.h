#pragma once

// The one configuration object of the program: system settings, the selected
// printer model's description and lists, and the current calibration values.
// Its members bear the names of the keys they hold; they are grouped into the
// records below so each group can be read next to its key table.

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "config/CalibrationRecord.h"
#include "config/FeatherLinesOfFile.h"
#include "config/FeatheringValues.h"
#include "config/HeadListRecord.h"
#include "config/LookupCacheSlot.h"
#include "config/ModelRecord.h"
#include "config/PrinterModelInfo.h"
#include "config/SystemRecord.h"

class CCfgFile;

class CGlobalParam : public SystemRecord,
                     public ModelRecord,
                     public HeadListRecord,
                     public CalibrationRecord {
public:
    // ---- object, lifecycle, load and save order, system file -------------
    // The store, created and loaded from the program folder on the first call.
    // A missing "stelmar.ini" tells the operator and ends the program.
    static CGlobalParam* GetInstance();
    // Destroys the store (shut-down; tests between program folders). The next
    // GetInstance creates and loads a new one. Nothing may hold the old pointer.
    static void DestroyInstance();
    // A process-wide object made from the store and its program folder ends
    // with the store: DestroyInstance calls end first, so that no such object
    // outlives the store it holds or meets the next store's program folder.
    // Given again, the same end is called once.
    static void EndWithStore(void (*end)());
    ~CGlobalParam();
    CGlobalParam(const CGlobalParam&) = delete;
    CGlobalParam& operator=(const CGlobalParam&) = delete;

    // Empties every list and reloads every keyed value: [SYSTEM] and
    // [SYSTEM_LIST] of "stelmar.ini", the model files of "cfg", then the
    // selected printer's sections of its model file.
    bool LoadParam();
    // Empties every list of the store; numbers and texts keep their values.
    bool ClearLists();
    // [SYSTEM] of "stelmar.ini", then every key of the printer's two sections.
    bool SaveParam();
    // [SYSTEM] of "stelmar.ini" only.
    bool SaveSystemParam();
    // [SYSTEM], then the board, head and list keys of the model file.
    bool SaveBoardParam();
    // [SYSTEM], then the origin, white and feather choices of the printer.
    bool SaveOriginParams();

    bool LoadSystemParam(CCfgFile& systemFile);
    bool WriteSystemKeys(CCfgFile& systemFile);
    // Every printer of "stelmar.ini" and of each model file of "cfg", in that order.
    bool LoadPrinterList(std::vector<PrinterModelInfo>& entries);

    // Another printer of the current model file, by its position in
    // PrinterList; unsaved changes of the previous printer are dropped.
    bool SwitchPrinter(int position);
    // Any printer of the choice list, by name (the first entry of that name):
    // saves the printer in use, then selects and loads the chosen one. False,
    // with nothing changed, when no printer has the name.
    bool SwitchPrinterModel(const std::string& name);

    // The selected printer's name; empty when PrinterList has no entry at Printer.
    std::string CurrentPrinterName() const;
    // Path of the model file in use: the file of "cfg" named by PrinterIni when
    // it is one of ModelFileNames, else "stelmar.ini".
    std::string ModelFileName() const;

    // Lists of numbers in their text form: items as SplitString cuts them, each
    // read as atol / atof read it (an item without a number is 0). Always true.
    static bool ParseIntList(std::vector<int>& list, std::string_view text,
                             std::string_view separators);
    static bool ParseDoubleList(std::vector<double>& list, std::string_view text,
                                std::string_view separators);

    // ---- model file: reading and saving ----------------------------------
    // Reads every key of the printer's two sections into the store, each kept
    // within its range, and computes the derived values. Expects the lists
    // emptied (ClearLists). Always true.
    bool LoadPrinterParam(CCfgFile& file);
    // The print, option, white, oil, lamp, compensation and calibration keys.
    // False, with nothing written, when PrinterList has no entry at Printer.
    bool SavePrinterParam(CCfgFile& file);
    // The board, head, motion and limit keys; false as above.
    bool SaveHardwareParam(CCfgFile& file);
    // The print-mode, speed, media, head and ink level lists; false as above.
    bool SaveListParam(CCfgFile& file);
    // SpeedList from the print mode PrintTypeID: the speeds of its horizontal
    // resolution. False, with SpeedList unchanged, when the mode or its
    // resolution is not in its list.
    bool LoadSpeedListForPrintMode();
    // A channel entry "<channel name>,<number>" ("lc,2") in the form the store
    // holds, "<channel index>,<number>" ("5,2"), and back. An unknown name gives
    // index 16.
    std::string ChannelEntryNameToIndex(std::string entry);
    std::string ChannelEntryIndexToName(std::string entry);

    // ---- per-head, media, ink lists and calibration values ---------------
    // Loading. The model file loader calls these in this order with the
    // printer's name (sections [<printer>] and [<printer>_LIST]). Each empties
    // the lists it fills first.
    //
    // With the scalar keys of [<printer>], before the lists of [<printer>_LIST]
    // (the later steps need them): HoriTestType, HoriTestHeightIndex,
    // CaliLineWidthHori, CaliLineWidthVer, CaliFileCurIndex, AjustForMmPerPulseY,
    // FeatherBoostMode, XbdFeatherMode.
    void LoadCalibrationScalars(CCfgFile& file, const std::string& printer);
    // After the jet voltage keys: the per-head lists HeadArrayOrder,
    // HeadPrintInkOrder, HeadLevelList, HeadHoriPosList, HeadVerPosList, IsPrinted,
    // JetTemp, OilHeadIndexList, OilHeadsParam (MergeBit comes later).
    void LoadHeadLists(CCfgFile& file, const std::string& printer);
    // Next: the media list completed and split into its fields, the media places,
    // copy gaps and axis speed lists.
    void LoadMediaLists(CCfgFile& file, const std::string& printer);
    // Next: the horizontal tables distributed, filled up and the working pair
    // selected, the vertical lists, the step tables (with WhiteStepCheckType of
    // [<printer>]), the whole-bed list and BidiErr. Needs GroupNo, ColorNo,
    // HeadHoleNo, SpeedDisplayList, HoriPrintResolutionList, ToTalPassList and
    // BitsPerPixel already loaded.
    void LoadCalibrationLists(CCfgFile& file, const std::string& printer);
    // Next: MergeBit and right after it the feather setting (FeatherMode,
    // FeatherLinesList, FeatherWaveLength) with the step-row swap.
    void LoadMergeBitAndFeather(CCfgFile& file, const std::string& printer);
    // The most feather lines the heads' rows hold (HeadHoleNo x GroupNo / 2):
    // the range of every FeatherLinesList entry.
    int MaxFeatherLines() const;
    // Once the model file's heads and feather lines are read: an entry
    // outside 0 .. MaxFeatherLines is kept at the nearest end of that range,
    // and the operator is told the key, the value and the range. The file's
    // own FeatherLinesList text is kept for the saves (FeatherLinesFileText).
    void KeepFeatherLinesOnHeads(CCfgFile& file, const std::string& printer);
    // The operator stored the feather lines the store holds (the print
    // settings page): the saves write them from now on, also where the load
    // kept the model file's own on the heads.
    void FeatherLinesStored();
    // The model file's own FeatherLinesList text while the store still holds
    // the lines the load made of it by keeping entries on the heads, and no
    // feather lines were stored since; else nullptr. Every save writes it in
    // place of the lines, so that a replacement the operator never stored
    // leaves the file as it was.
    const std::string* FeatherLinesFileText() const;
    // The mask presets other than the first set the working feathering the
    // prints use (FeatherMode, FeatherBoostMode, FeatherLinesList,
    // SolidColorMode); the model's own stays what its file keeps. Before such
    // a preset writes them, this keeps the model's own (once): the saves
    // write those keys from it, and the first preset brings it back.
    void KeepOwnFeathering();
    // The first preset rules again: the model's own feathering back in the
    // working values (nothing when no other preset had ruled).
    void OwnFeatheringBack();
    // The model's own feathering: as kept while another preset rules, else
    // the working values.
    FeatheringValues OwnFeathering() const;
    // The working values as they stand.
    FeatheringValues WorkingFeathering() const;
    // What the saves write for the feathering keys: the model's own while
    // another preset rules, else null (the working values).
    const FeatheringValues* FeatheringToSave() const;
    // Called at the end of every load, on the loading thread, with the store
    // loaded and its lock given back: the mask preset in use rules the new
    // model's working feathering as it did at the program's start. One step;
    // given again, it replaces the last.
    void AfterEachLoad(void (*step)());
    // A warning a load found: a text id and the values of its %1 .. %9, so
    // that it is told in the language shown when it is shown.
    struct LoadNote {
        int id = 0;
        std::vector<std::string> args;
    };
    // The load GetInstance makes comes before the language module: its
    // warnings wait, and this shows them once, in one box, in the language
    // now in use. Warnings of any later load are shown once it has ended and
    // given the store's lock back.
    void ShowHeldLoadNotes();
    // Next: InkTypeList, InkType, the ink correction rows and VoltCorrectionValue.
    void LoadInkLists(CCfgFile& file, const std::string& printer);
    // Last, after the motor compensation keys: NewTestPicNotUse.
    void LoadTestPicSwitch(CCfgFile& file, const std::string& printer);
    // Empties every list of this block (called by ClearLists).
    void ClearHeadCaliLists();

    // Saving. Each writes its keys in the order the model file savers need:
    // SavePrinterParam, after CaliLineWidthVer: TightenPaperList, the two working
    // horizontal tables, HoriTestHeightList, the twelve stored copies, BidiErr.
    void SaveMediaAndHoriKeys(CCfgFile& file, const std::string& printer);
    // SavePrinterParam, after Temperature: VerErr, StepPass_FeatherLinesList, the
    // four step tables, StepForWholeFlat, WhiteStepCheckType, the twelve
    // white-style step tables.
    void SaveStepKeys(CCfgFile& file, const std::string& printer);
    // SavePrinterParam, after VoltageLowB: InkType, FeatherModeCount, FeatherMode,
    // FeatherWaveLength, FeatherLinesList, TaskGapHoriList.
    void SaveInkTypeAndFeatherKeys(CCfgFile& file, const std::string& printer);
    // SaveListParam, first: PaperPosList, PaperWidthList, MultiTaskGapHoriList,
    // XSpeed, YSpeed.
    void SaveMediaPlaceKeys(CCfgFile& file, const std::string& printer);
    // SaveListParam, after StripWidthList: HeadHoriPosList, HeadVerPosList,
    // HeadArrayOrder, MergeBit, JetTemp, HeadPrintInkOrder, IsPrinted,
    // OilHeadIndexList.
    void SaveHeadListKeys(CCfgFile& file, const std::string& printer);
    // Any single key of this block by name, into its own section, in its saved
    // form: for the scalar keys that sit between the model keys
    // (CaliFileCurIndex, FeatherBoostMode, AjustForMmPerPulseY, XbdFeatherMode,
    // HoriTestType, HoriTestHeightIndex, CaliLineWidthHori, CaliLineWidthVer,
    // NewTestPicNotUse) and the lists HeadLevelList, VoltCorrectionValue and
    // VerOffset of SaveListParam. False when the name is not a key of this block.
    bool SaveHeadCaliKey(CCfgFile& file, const std::string& printer, const std::string& key);

    // Items of `text` cut at any of `separators` (runs and ends give no item).
    static bool SplitStringToVector(std::vector<std::string>& target, const std::string& text,
                                    const std::string& separators);
    // Swaps row a and row b (each ToTalPassList entries long) of the 16 step tables.
    void SwapStepTableRows(int a, int b);

    // Calibration sets of the current printer, kept in "Test/<printer>_CALI.ini"
    // ([CALISYS] CaliList, one "<set>_TestParameters" section per set).
    bool LoadCaliList(std::vector<std::string>& names);
    bool LoadCaliSet(const std::string& name);
    bool SaveCaliSet(const std::string& name);
    bool DeleteCaliSet(const std::string& name);
    // Empty when `name` can be a set name; else the message that tells why not.
    static std::string CaliSetNameError(const std::string& name);
    // The calibration-set file relative to the program folder; empty without a
    // selected printer.
    std::string CaliSetFileName() const;

    // Horizontal tables: the stored pair of a dot depth (0 or 1: 1-bit, 2 or -1:
    // the 2-bit pair when BitsPerPixel is 2) and HoriTestHeightIndex into the
    // working pair, and the working pair back into the pair of BitsPerPixel.
    void SelectHoriErrTables(int bitsPerDot);
    void StoreHoriErrTables();
    // The legacy USB board's calibration packet; `size` is the capacity on entry
    // and the packet length on success.
    bool PackCaliData(uint8_t* buffer, int& size);

    // ---- head, channel, print-mode, speed, copy, feather and arc lookups --
    // Answers computed from the store's current lists. Lookups that would read
    // outside a list give their fixed "not found" value instead (-1, 0, 16, "?").
    //
    // Heads and channels. A head entry of HeadArrayOrder is "<channel>,<group>".
    int FindHeadIndex(int colour, int group);  // -1 when no head matches
    static bool ParseIntPair(const std::string& text, int& first, int& second);
    static bool SplitPair(const std::string& text, std::string& left, std::string& right);
    // Appends the heads of the group (indices below 256) in HeadArrayOrder order.
    bool GetGroupHeads(int group, std::vector<std::uint8_t>& heads);
    std::string GetChannelName(int channel);       // "?" outside 0..ColorNo-1
    int GetChannelIndex(const std::string& name);  // 16 when no channel has the name
    int GetMaxVerOffset();
    int GetMaxHeadLevel();
    int GetMaxHeadPrintInkOrder();
    double GetMaxHeadHoriPos();
    int GetMinHeadHoriPosIndex();  // -1 for an empty HeadHoriPosList
    int GetMaxHeadHoriPosIndex();  // -1 for an empty HeadHoriPosList
    int GetColorVerErrOffset(int colour, int group);  // 0 without a head of the colour
    int GetHeadVerOffset(int colour, int group);      // 0 without a head of the colour
    bool IsSixGroupWhiteLayout(bool checkMerge);

    // Print modes, resolutions and speeds.
    int FindHoriResolutionIndex(int dpi);  // 0 when not listed
    int GetCurHoriResolutionIndex();       // -1 when not listed
    // False unless the mode's entry holds three numbers; the numbers before the
    // first missing one are written.
    bool ParsePrintModeEntry(int mode, int& resolutionIndex, int& passIndex, int& third);
    int GetTotalPassIndex(int mode);  // 0 when not found
    // Refill SpeedList; false (and SpeedList empty) when the resolution index
    // has no speed list.
    bool LoadSpeedListForHoriRes(int horiIndex, int bits);
    bool LoadSpeedListForResolution(int dpi, int bits);
    int FindPrintModeByResolution(int x, int y);  // -1 when no mode has the resolution
    // Feather lines and feed.
    int FindFeatherLinesIndex(int lines, bool forJob);  // -1 for an empty list
    int CalcFeatherOffsets(FeatherSetting& result, int passes, bool forJob);
    double GetMmPerPulseY();
    void ResetDbPrtShift();

    // Curved glass: tables of 100 steps on each side of the centre.
    static constexpr int kArcTableSize = 305;
    // False (tables zeroed, start step untouched) when the arc settings have no
    // real geometry: no radius, a step longer than the radius, or a drive
    // angle outside the linkage's reach.
    bool CalcArcTables(std::span<double, kArcTableSize> xTable,
                       std::span<double, kArcTableSize> yTable,
                       std::span<int, kArcTableSize> pulseTable, int stepsPerSpan,
                       int& startStep, double& startRemainder);
    bool BuildArcTables(std::span<double, kArcTableSize> xTable,
                        std::span<double, kArcTableSize> yTable, int stepsPerSpan,
                        int& startStep, double& startRemainder);
    bool BuildArcStepPulses(std::span<int, kArcTableSize> pulseTable, int stepsPerSpan);
    // 1 when the UV lamps switch off within the carriage travel (or the check
    // is off), 0 when a lamp would switch off too late.
    int CheckUvLampOffPosition();

    // The lookups keep parsed forms of the lists they read and check them
    // against the lists' current texts on every call, so a change of a list,
    // in place or not, needs no notice. This drops the parsed forms at once
    // (their memory; ClearLists calls it).
    void InvalidateLookupCaches();

private:
    // The parsed lists, fitting at least the named lists (LookupCache::List
    // bits); valid until this thread's next call.
    const LookupCache& Lookups(unsigned lists);
    LookupCacheSlot m_lookupCache;

private:
    CGlobalParam();
    // Writes each warning to "param.log" and tells the operator in one box;
    // while a load runs it holds them (until the load's end, or for
    // ShowHeldLoadNotes during the first load).
    void WarnOfLoad(const std::vector<LoadNote>& notes);
    bool m_bHoldLoadNotes = false;
    std::vector<LoadNote> m_heldLoadNotes;
    FeatherLinesOfFile m_featherLinesOfFile;
    std::optional<FeatheringValues> m_ownFeathering;
    void (*m_afterLoad)() = nullptr;
};
