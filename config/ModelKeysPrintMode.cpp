// Print-mode lists and the current print mode.
#include <string>

#include "config/CCfgFile.h"
#include "config/CGlobalParam.h"
#include "config/ModelKeyShorthand.h"
#include "config/ModelKeys.h"
#include "config/ValueHelpers.h"

namespace {

using namespace model_key_shorthand;

// The current resolution indexes ResolutionList: a value that is no index of
// the list (also a negative one) takes item 0, and the X and Y numbers of the
// item become ResolutionX and ResolutionY. An item without "*" is a Y number.
void ReadResolution(CCfgFile& file, const std::string& section, const ParamKey& key,
                    CGlobalParam& store) {
    int r = file.GetInt(section, key.name, 0);
    if (r < 0 || static_cast<size_t>(r) >= store.ResolutionList.size()) r = 0;
    store.Resolution = r;
    store.ResolutionX = 0;
    store.ResolutionY = 0;
    if (store.ResolutionList.empty()) return;
    model_keys::SplitResolutionItem(store.ResolutionList[static_cast<size_t>(r)], store.ResolutionX,
                                    store.ResolutionY);
}
constexpr ParamKeyCodec kResolutionCodec{ReadResolution, nullptr};

// The current print mode, read within its range and then lowered to the last
// print mode; without any print mode it stays 0.
void ReadPrintTypeID(CCfgFile& file, const std::string& section, const ParamKey& key,
                     CGlobalParam& store) {
    const int value = file.GetInt(section, key.name, static_cast<int>(key.missingDefault));
    int id = ClampInt(value, static_cast<int>(key.minimum), static_cast<int>(key.maximum),
                      static_cast<int>(key.rangeDefault));
    const int count = static_cast<int>(store.PrintTypeParamList.size());
    if (id > count - 1) id = count > 0 ? count - 1 : 0;
    store.PrintTypeID = id;
}
constexpr ParamKeyCodec kPrintTypeIDCodec{ReadPrintTypeID, nullptr};

// key, section, member, minimum, maximum, default (missing, out of range)
constexpr ParamKey kPrintModeKeys[] = {
    ListKey("ResolutionList", L, &G::ResolutionList),
    ListKey("TotalSpeedList", L, &G::TotalSpeedList),
    ListKey("TotalSpeedListFor2Bits", L, &G::TotalSpeedListFor2Bits),
    ListKey("SpeedDisplayList", L, &G::SpeedDisplayList),
    ListKey("ToTalPassList", L, &G::ToTalPassList),
    ListKey("PrintTypeDisplayList", L, &G::PrintTypeDisplayList),
    ListKey("PrintTypeParamList", L, &G::PrintTypeParamList),
    ListKey("HoriPrintResolutionList", L, &G::HoriPrintResolutionList),
    ListKey("PassList", L, &G::PassList),
    ListKey("DirectionList", L, &G::DirectionList),

    IntKey("Resolution", P, &G::Resolution, 0, 0, 0).WithCodec(kResolutionCodec),
    IntKey("PrintTypeID", P, &G::PrintTypeID, 0, 99999999, 0).WithCodec(kPrintTypeIDCodec),
    IntKey("Speed", P, &G::Speed, 0, 9, 0),
    IntKey("PassID", P, &G::PassID, 0, 999, 0),
    IntKey("Direction", P, &G::Direction, 0, 1, 0),
    IntKey("ForcePrintYDir", P, &G::ForcePrintYDir, 0, 2, 0),
    IntKey("BitsPerPixel", P, &G::BitsPerPixel, 1, 99, 1),
    IntKey("SpeedY", P, &G::SpeedY, 0, 15, 4),
    IntKey("SpeedS", P, &G::SpeedS, 0, 15, 4),

    // The current speed choices: written for the record, never read back.
    ListKey("SpeedList", L, &G::SpeedList),
};

}  // namespace

std::span<const ParamKey> model_keys::PrintModeKeys() { return kPrintModeKeys; }
