#pragma once

// Key tables of the per-head, media and ink lists and of the calibration
// values. The model file's loader and savers and the calibration-set file read
// and write these keys only through the records below, so a key has one name,
// one section and one text form in every direction.

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "config/CalibrationRecord.h"
#include "config/ParamKey.h"

class CCfgFile;
class CGlobalParam;

namespace head_cali_keys {

// Heads taken into account by the fill-up rules and the calibration packet: a
// GroupNo x ColorNo beyond this is treated as this many heads, so that a
// garbled model file cannot ask for gigabytes of zeros.
constexpr int kMaxHeads = 1024;
// Rows of the step tables (StepPass_FeatherLinesList entries) kept on loading,
// and the values a step table is filled up to at most.
constexpr int kMaxStepRows = 64;
constexpr int kMaxStepValues = 65536;

// N, C, P and F of the store: heads, speed/resolution combinations in use (at
// most the 15 lists of a table), pass counts and step table rows.
int HeadCount(const CGlobalParam& store);
int HoriComboCount(const CGlobalParam& store);
int PassCount(const CGlobalParam& store);
int StepRowCount(const CGlobalParam& store);

// Model file tables, each in the order its keys are read.
std::span<const ParamKey> HeadListKeys();  // the per-head lists except MergeBit
std::span<const ParamKey> MergeBitKeys();
std::span<const ParamKey> MediaKeys();
std::span<const ParamKey> InkKeys();
std::span<const ParamKey> CaliScalarKeys();
std::span<const ParamKey> WorkingHoriKeys();     // HoriPositiveErr, HoriNagetiveErr
std::span<const ParamKey> HoriTestHeightKeys();  // HoriTestHeightList
std::span<const ParamKey> StoredHoriKeys();      // the twelve copies, 1-bit then 2-bit
std::span<const ParamKey> VerKeys();             // VerErr, VerOffset
std::span<const ParamKey> StepRowKeys();         // StepPass_FeatherLinesList
std::span<const ParamKey> StepKeys();            // StepPass .. StepPassMicroRoller
std::span<const ParamKey> WholeFlatKeys();       // StepForWholeFlat
std::span<const ParamKey> WhiteStepCheckKeys();  // WhiteStepCheckType
std::span<const ParamKey> WhiteStepKeys();       // the twelve _CW, _CWC, _CWKWC tables
std::span<const ParamKey> BidiKeys();            // BidiErr
std::span<const ParamKey> FeatherKeys();         // FeatherMode, FeatherLinesList, FeatherWaveLength
std::span<const ParamKey> TestPicKeys();         // NewTestPicNotUse

// Any model file key of this block by name (letter case and end blanks
// ignored), including the saved-only FeatherModeCount; nullptr when none.
const ParamKey* FindModelKey(std::string_view name);

// Writes the named keys of this block in order into the printer's sections;
// false when a write failed or a name is not a key of this block.
bool WriteModelKeys(CCfgFile& file, const CGlobalParam& store, const std::string& printer,
                    std::span<const char* const> names);

// The model file savers' runs, by key name in save order.
std::span<const char* const> MediaAndHoriSaveOrder();
std::span<const char* const> StepSaveOrder();
std::span<const char* const> InkTypeAndFeatherSaveOrder();
std::span<const char* const> MediaPlaceSaveOrder();
std::span<const char* const> HeadListSaveOrder();

// The 34 keys of a set section of the calibration-set file, in write order.
// Their section is KeySection::Printer: the "printer" handed to
// ReadParamKey/WriteParamKey is the set's section name.
std::span<const ParamKey> CaliSetKeys();

// The sixteen step tables.
std::span<std::vector<int> CalibrationRecord::*const> AllStepTables();

// Empties the values a calibration set replaces: the fourteen horizontal
// tables, StepPass_FeatherLinesList, the sixteen step tables, StepForWholeFlat
// and VerErr.
void ClearCalibrationValues(CalibrationRecord& record);

// The stored horizontal pair of a dot depth (1 or 2) and test height (0..2).
struct HoriPair {
    HoriErrTable CalibrationRecord::*forward;
    HoriErrTable CalibrationRecord::*reverse;
};
HoriPair StoredHoriPair(int bits, int height);

// Text forms shared by the model file and the calibration-set file.
// Item k of the text goes to list k / heads; items beyond the 15th list are dropped.
void DistributeHoriItems(HoriErrTable& table, std::string_view text, int heads);
// Lists joined by "&", the integers of a list by ",": always fourteen "&".
std::string JoinHoriErrTable(const HoriErrTable& table);
// Rows of `passes` values joined by ",", rows joined by "&"; missing values are 0.
std::string JoinStepTable(const std::vector<int>& table, int rows, int passes);

}  // namespace head_cali_keys
