/*
 * Tells the store which [SYSTEM] fields to load and save, and saves a printer's origin, white and
 * feather choices. One table serves both directions of [SYSTEM]: saving takes all of it, loading
 * only its leading rows. The origin choices have no rows here; their names are looked up in the
 * model and head calibration tables at each save.
 */
#include "config/SystemKeys.h"

#include "config/CCfgFile.h"
#include "config/CGlobalParam.h"
#include "config/HeadCaliKeys.h"
#include "config/ModelKeys.h"

namespace {

constexpr KeySection S = KeySection::System;

// key, section, member, minimum, maximum, default (out of range as well)
constexpr ParamKey kSystemKeys[] = {
    IntKey("Language", S, &CGlobalParam::Language, 0, 999, 0),
    IntKey("Printer", S, &CGlobalParam::Printer, 0, 999, 0),
    TextKey("PrinterIni", S, &CGlobalParam::PrinterIni, "0"),
    IntKey("IsDebug", S, &CGlobalParam::IsDebug, 0, 1, 0),
    IntKey("IsZoom", S, &CGlobalParam::IsZoom, 0, 1, 0),
    IntKey("IsAutoMaskGen", S, &CGlobalParam::IsAutoMaskGen, 0, 1, 0),
    IntKey("OfflineDebugMode", S, &CGlobalParam::OfflineDebugMode, 0, 1, 0),
    IntKey("IsMakeLog", S, &CGlobalParam::IsMakeLog, 0, 1, 0),
    IntKey("VersionSwitch", S, &CGlobalParam::VersionSwitch, 0, 1, 0),
    IntKey("IfShowMotinCtrl", S, &CGlobalParam::IfShowMotinCtrl, 0, 1, 0),
    IntKey("Turkey", S, &CGlobalParam::Turkey, 0, 1, 0),
    IntKey("PreviewDir", S, &CGlobalParam::PreviewDir, 0, 1, 0),
    IntKey("FullCPUMode", S, &CGlobalParam::FullCPUMode, 0, 1, 0),
    // Written only.
    IntKeyNoRange("LineWidthHori", S, &CGlobalParam::CaliLineWidthHori),
    IntKeyNoRange("LineWidthVer", S, &CGlobalParam::CaliLineWidthVer),
};
// Counts the rows from Language to FullCPUMode. A row added among them needs this raised by one;
// left at 13, the last of them would be saved but not loaded.
constexpr size_t kSystemReadCount = 13;

// The origin, white and feather choices, in the order they are written; each
// is written as the model file's own key table writes it.
constexpr const char* kOriginKeyNames[] = {
    "OriginPos",
    "OriginPosY",
    "FeatherMode",
    "FeatherBoostMode",
    "IfPrintWhite",
    "WhiteHeadPrintStyle",
    "CWCModeStyle",
    "IsPrinted",
    "CarriageSetPos",
    "ZRNBeforePrintLength",
    "ZRNBeforePrintLengthRev",
    "TightenPaperLength",
    "Origin",
    "OriginX",
    "OriginY",
};

// The model table is asked first, so its row wins when both tables know the name; null when
// neither does.
const ParamKey* FindModelFileKey(std::string_view name) {
    if (const ParamKey* key = model_keys::Find(name)) return key;
    return head_cali_keys::FindModelKey(name);
}

}  // namespace

std::span<const ParamKey> SystemReadKeys() {
    return std::span<const ParamKey>(kSystemKeys).first(kSystemReadCount);
}

std::span<const ParamKey> SystemWriteKeys() { return kSystemKeys; }

bool WriteOriginKeys(CCfgFile& file, const CGlobalParam& store, const std::string& printer) {
    bool ok = true;
    for (const char* name : kOriginKeyNames) {
        const ParamKey* key = FindModelFileKey(name);
        // The write stands before ok, so a failed key does not keep the later ones from being
        // written. A name without a row is passed over and makes the result false.
        ok = key != nullptr && WriteParamKey(file, *key, store, printer) && ok;
    }
    return ok;
}
