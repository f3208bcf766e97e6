#pragma once

// The order in which the printer model file's keys are read and written.
//
// Loading reads the keys in runs; the derived values are computed between the
// runs (CGlobalParam::LoadPrinterParam), each right after the keys it uses.
// Saving writes each set of keys in the order of its own list. Both name the
// keys only: range, defaults and text form come from the key tables
// (ModelKeys.h) or, for the per-head, media, ink and calibration keys, from
// their own block of the store.

#include <span>
#include <string>

class CCfgFile;
class CGlobalParam;

namespace model_keys {

// Runs of keys read one after the other, named by the step that follows them.
enum class LoadRun {
    PrintModeLists,      // [<printer>_LIST] lists, then Resolution
    ScalarsToUvVersion,  // [<printer>] board, print mode, flash, head counts, ... UVVersion
    ScalarsToHotFolder,  // ... AutoDetectFilePrintPath
    ScalarsToRowModes,   // ... PrintHeadRowWCVMode
    Temperature,         // Temperature
    JetVoltages,         // only from PrintVer 3 on
    VoltageChannels,     // VoltBit
    MotorScales,         // ... XMotorMoveDir
    MotorCompensation,   // the motor directions and compensations
};
std::span<const char* const> LoadRunKeys(LoadRun run);

// One step of a save: a key of the model tables (written under saveAs when
// that is given), a key of the per-head and calibration block, a block of
// that block's keys, or a change of the store that the save makes first.
struct SaveStep {
    enum class Kind { ModelKey, HeadCaliKey, HeadCaliBlock, StoreFix };
    Kind kind;
    const char* name = nullptr;
    const char* saveAs = nullptr;
    void (CGlobalParam::*block)(CCfgFile&, const std::string&) = nullptr;
    void (*fix)(CGlobalParam&) = nullptr;
};

std::span<const SaveStep> PrinterSaveSteps();   // the print and option keys of both sections
std::span<const SaveStep> HardwareSaveSteps();  // board, heads, motion and limits
std::span<const SaveStep> ListSaveSteps();      // print modes, speeds, media, heads, ink levels

// Model keys that the loader reads through its derived steps, not in a run.
std::span<const char* const> KeysReadByDerivedSteps();
// Model keys that no save writes: they keep the values the model file came with.
std::span<const char* const> KeysNeverSaved();

}  // namespace model_keys
