#include "config/SystemKeys.h"

#include "config/CCfgFile.h"
#include "config/CGlobalParam.h"

namespace {

constexpr KeySection S = KeySection::System;
constexpr KeySection P = KeySection::Printer;
constexpr KeySection L = KeySection::PrinterList;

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
constexpr size_t kSystemReadCount = 13;

// The feather mode lives in the feather setting record, out of reach of a
// member pointer. The key is spelt as it has always been written.
void ReadFeatherMode(CCfgFile& file, const std::string& section, const ParamKey& key,
                     CGlobalParam& store) {
    store.Feather.FeatherMode = file.GetInt(section, key.name, 0);
}
bool WriteFeatherMode(CCfgFile& file, const std::string& section, const ParamKey& key,
                      const CGlobalParam& store) {
    return file.WriteInt(section, key.name, store.Feather.FeatherMode);
}
constexpr ParamKeyCodec kFeatherModeCodec{ReadFeatherMode, WriteFeatherMode};

// Only written: their ranges live with the model file's keys.
constexpr ParamKey kOriginKeys[] = {
    RealKeyNoRange("OriginPos", P, &CGlobalParam::OriginPos).Digits(4),
    RealKeyNoRange("OriginPosY", P, &CGlobalParam::OriginPosY).Digits(4),
    CodecKey("feathermode", P, kFeatherModeCodec),
    IntKeyNoRange("FeatherBoostMode", P, &CGlobalParam::FeatherBoostMode),
    IntKeyNoRange("IfPrintWhite", P, &CGlobalParam::IfPrintWhite),
    IntKeyNoRange("WhiteHeadPrintStyle", P, &CGlobalParam::WhiteHeadPrintStyle),
    IntKeyNoRange("CWCModeStyle", P, &CGlobalParam::CWCModeStyle),
    ListKey("IsPrinted", L, &CGlobalParam::IsPrinted),
    RealKeyNoRange("CarriageSetPos", P, &CGlobalParam::CarriageSetPos).Digits(4),
    RealKeyNoRange("ZRNBeforePrintLength", P, &CGlobalParam::ZRNBeforePrintLength).Digits(4),
    RealKeyNoRange("ZRNBeforePrintLengthRev", P, &CGlobalParam::ZRNBeforePrintLengthRev).Digits(4),
    IntKeyNoRange("TightenPaperLength", P, &CGlobalParam::TightenPaperLength),
    IntKeyNoRange("Origin", P, &CGlobalParam::Origin),
    IntKeyNoRange("OriginX", P, &CGlobalParam::OriginX),
    IntKeyNoRange("OriginY", P, &CGlobalParam::OriginY),
};

}  // namespace

std::span<const ParamKey> SystemReadKeys() {
    return std::span<const ParamKey>(kSystemKeys).first(kSystemReadCount);
}

std::span<const ParamKey> SystemWriteKeys() { return kSystemKeys; }

std::span<const ParamKey> OriginSaveKeys() { return kOriginKeys; }
