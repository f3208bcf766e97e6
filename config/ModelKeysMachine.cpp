// Board and communication, diagnostic data, heads and resolutions, head
// temperature and jet voltage, motion.
#include <algorithm>
#include <climits>
#include <string>
#include <vector>

#include "config/CCfgFile.h"
#include "config/CGlobalParam.h"
#include "config/HeadCaliKeys.h"
#include "config/ModelKeyShorthand.h"
#include "config/ModelKeys.h"
#include "config/ValueHelpers.h"
#include "platform/TextUtil.h"

namespace {

using namespace model_key_shorthand;

// An integer key whose upper bound is another key's value (read before it).
void ReadIntUpTo(CCfgFile& file, const std::string& section, const ParamKey& key,
                 CGlobalParam& store, long long maximum) {
    // The key's text is looked up in the section, and missingDefault is handed over as the
    // fallback for an absent entry. That fallback then goes through the same clamp as a value from
    // the file.
    const int value = file.GetInt(section, key.name, static_cast<int>(key.missingDefault));
    // The bound arrives as long long and is cut to INT_MAX before narrowing, so a large product
    // cannot wrap to a negative limit. The key's own maximum is not consulted here, only the bound
    // passed in. A bound of 1440 stays 1440, while 3000000000 becomes 2147483647.
    const int hi = static_cast<int>(std::min<long long>(maximum, INT_MAX));
    store.*std::get<IntMember>(key.member) =
        ClampInt(value, static_cast<int>(key.minimum), hi, static_cast<int>(key.rangeDefault));
}

// Nozzles left out at either end of a head: at most the head's nozzles.
void ReadBlankHoles(CCfgFile& file, const std::string& section, const ParamKey& key,
                    CGlobalParam& store) {
    // HeadHoleNo must already be in the store, so its row has to stay above both blank-hole rows
    // in kMachineKeys. With HeadHoleNo at 0 the range shrinks to 0..0.
    ReadIntUpTo(file, section, key, store, store.HeadHoleNo);
}
// One codec serves PreBlankHoleNo and PostBlankHoleNo, because the target field comes from
// key.member. Each end is checked on its own, and their sum is not compared with the head's
// nozzles.
constexpr ParamKeyCodec kBlankHolesCodec{ReadBlankHoles, nullptr};

// The nozzle adjustment: at most the nozzles of one channel's column.
void ReadAdjustHoles(CCfgFile& file, const std::string& section, const ParamKey& key,
                     CGlobalParam& store) {
    // Both factors are widened before the multiplication. Each may be as large as 99999999, and
    // that product, about 10^16, overflows int but fits long long. With HeadHoleNo 180 and GroupNo
    // 8 the limit is 1440. Both rows must be read before AdjustHoleNo.
    ReadIntUpTo(file, section, key, store,
                static_cast<long long>(store.HeadHoleNo) * static_cast<long long>(store.GroupNo));
}
constexpr ParamKeyCodec kAdjustHolesCodec{ReadAdjustHoles, nullptr};

// An empty series is taken from the model's name: the part before its first
// digit, "-" or "_" (nothing when the name holds none or begins with one). The
// printer's section bears the model's name.
void ReadPrinterSeries(CCfgFile& file, const std::string& section, const ParamKey& key,
                       CGlobalParam& store) {
    // A text given in the file wins; the section name is used only when this comes back empty.
    std::string series = file.GetString(section, key.name);
    if (series.empty()) {
        // The section name must be the model's name for this to give a sensible series. A section
        // "ABC-1200" is cut at index 3 and gives "ABC"; "3200X" is cut at index 0 and gives an
        // empty text.
        const size_t cut = section.find_first_of("0123456789-_");
        // Without this test a name holding no digit, "-" or "_" would be taken whole, since substr
        // accepts npos as a length; such a name leaves the series empty instead.
        if (cut != std::string::npos) series = section.substr(0, cut);
    }
    // The field is named directly instead of through key.member, so this codec fits the
    // PrinterSeries key alone.
    store.PrinterSeries = series;
}
constexpr ParamKeyCodec kPrinterSeriesCodec{ReadPrinterSeries, nullptr};

// A voltage list holds exactly one value per head: surplus items are dropped,
// missing ones are 0.
void ReadHeadVoltages(CCfgFile& file, const std::string& section, const ParamKey& key,
                      CGlobalParam& store) {
    std::vector<std::string> items;
    // The separators come from the key itself, so the "&" set by SplitAt in the table decides how
    // the text is cut.
    SplitString(items, file.GetString(section, key.name), ParamKeySplitSet(key));
    // The key's member selects the list to fill, which lets Voltage, VoltageLowA and VoltageLowB
    // share this function. The key must hold an IntListMember.
    std::vector<int>& list = store.*std::get<IntListMember>(key.member);
    // The head count is worked out from the store, so the fields it draws on must be loaded before
    // the voltage lists.
    const size_t heads = static_cast<size_t>(head_cali_keys::HeadCount(store));
    // This sets the length and clears values left from an earlier load, so heads without an item
    // end at 0.
    list.assign(heads, 0);
    // Both limits are needed: the first drops surplus items, the second stops at the end of a
    // short text. With 4 heads, "20&21&22" gives 20, 21, 22, 0, and a fifth item would be ignored.
    for (size_t i = 0; i < heads && i < items.size(); ++i) {
        list[i] = platform::ParseIntPrefix(items[i]);
    }
}
constexpr ParamKeyCodec kHeadVoltagesCodec{ReadHeadVoltages, nullptr};

// Row order matters: GroupNo and HeadHoleNo come before the nozzle rows whose codecs use them as
// limits. The numbers are minimum, maximum and default; a fourth number separates the default for
// a missing key from the one for a value out of range. PrintVer thus gives 0 when absent and 3
// when the file says 120. The quoted key is the text looked up in the file, so changing it leaves
// values in existing files unread.
constexpr ParamKey kMachineKeys[] = {
    // Board and communication.
    IntKey("PrintVer", P, &G::PrintVer, 0, 99, 0, 3),
    TextKey("OutputInterface", P, &G::OutputInterface),
    IntKey("OutputBitWidth", P, &G::OutputBitWidth, 16, 64, 32),
    IntKey("OutputCardNum", P, &G::OutputCardNum, 1, 4, 1),
    IntKey("MoveCardNum", P, &G::MoveCardNum, 1, 4, 1),
    IntKey("UsbChannelsMode", P, &G::UsbChannelsMode, 0, 9, 1),
    IntKey("Intercommunication", P, &G::Intercommunication, 0, 1, 0, 1),
    IntKey("CommandTimeout", P, &G::CommandTimeout, 0, 99999999, 0),
    IntKey("DataTimeoutUnbidi", P, &G::DataTimeoutUnbidi, 0, 99999999, 0),
    IntKey("DataTimeoutBidi", P, &G::DataTimeoutBidi, 0, 99999999, 0),

    // Diagnostic data switches.
    ListKey("TestDexDataList", L, &G::TestDexDataList),
    IntKey("IfDumpDexData", L, &G::IfDumpDexData, 0, 1, 0),
    IntKey("IfAutoIncData", L, &G::IfAutoIncData, 0, 1, 0),

    // Heads and resolutions.
    TextKey("HeadManufacturer", P, &G::HeadManufacturer, "N/A"),
    TextKey("PrinterSeries", P, &G::PrinterSeries).WithCodec(kPrinterSeriesCodec),
    TextKey("OneDropVol", P, &G::OneDropVol, "N/A"),
    IntKey("GroupNo", P, &G::GroupNo, 0, 99999999, 0),
    IntKey("ColorNo", P, &G::ColorNo, 0, 99999999, 0),
    IntKey("HeadHoleNo", P, &G::HeadHoleNo, 0, 99999999, 0),
    IntKey("PreBlankHoleNo", P, &G::PreBlankHoleNo, 0, 99999999, 0).WithCodec(kBlankHolesCodec),
    IntKey("PostBlankHoleNo", P, &G::PostBlankHoleNo, 0, 99999999, 0).WithCodec(kBlankHolesCodec),
    IntKey("AdjustHoleNo", P, &G::AdjustHoleNo, 0, 99999999, 0).WithCodec(kAdjustHolesCodec),
    IntKey("AdjustHoleMode", P, &G::AdjustHoleMode, 0, 3, 0),
    IntKey("PrinterResolution", P, &G::PrinterResolution, 0, 99999999, 0),
    RealKey("RealPrinterResolution", P, &G::RealPrinterResolution, 0.0, 99999999.0, 0.0).Fixed(4),
    IntKey("CaliResolutionX", P, &G::CaliResolutionX, 0, 99999999, 0),
    IntKey("CaliResolutionY", P, &G::CaliResolutionY, 0, 99999999, 0),
    IntKey("RasterRes", P, &G::RasterRes, 0, 99999999, 0),
    IntKey("RicohInternalShift", P, &G::RicohInternalShift, 0, 1, 0),

    // Head temperature and jet voltage.
    IntKey("IfTempCtrl", P, &G::IfTempCtrl, 0, 9, 0),
    IntKey("MinJetVoltageVal", P, &G::MinJetVoltageVal, 0, 99, 0),
    IntKey("MaxJetVoltageVal", P, &G::MaxJetVoltageVal, 0, 99, 0),
    // The heaters' targets in degrees Celsius, K, C, M, Y, LC, LM, W.
    ListKey("Temperature", L, &G::Temperature).Items(0, 80),
    ListKey("Voltage", L, &G::Voltage).SplitAt("&").WithCodec(kHeadVoltagesCodec),
    ListKey("VoltageLowA", L, &G::VoltageLowA).SplitAt("&").WithCodec(kHeadVoltagesCodec),
    ListKey("VoltageLowB", L, &G::VoltageLowB).SplitAt("&").WithCodec(kHeadVoltagesCodec),
    ListKey("VoltBit", L, &G::VoltBit),

    // Motion.
    IntKey("HandSpeedX", P, &G::HandSpeedX, 0, 99, 6),
    IntKey("FastSpeedX", P, &G::FastSpeedX, 0, 99, 10),
    IntKey("HandSpeedY", P, &G::HandSpeedY, 0, 99, 6),
    IntKey("FastSpeedY", P, &G::FastSpeedY, 0, 99, 8),
    IntKey("MaxAccDist", P, &G::MaxAccDist, 0, 99999999, 0),
    IntKey("DelayXBeforePrint", P, &G::DelayXBeforePrint, 0, 99999, 0),
    IntKey("LongPressTime", P, &G::LongPressTime, 0, 99999999, 0),
    IntKey("ShortPressTime", P, &G::ShortPressTime, 0, 99999999, 0),
    RealKeyNoRange("MmPerPulseX", P, &G::MmPerPulseX).Typed(0.0, 99999999.0).Fixed(10),
    RealKeyNoRange("MmPerPulseY", P, &G::MmPerPulseY).Typed(0.0, 99999999.0).Fixed(10),
    RealKeyNoRange("MmPerPulseZ", P, &G::MmPerPulseZ).Typed(0.0, 99999999.0).Fixed(10),
    RealKeyNoRange("MmPerPulseS", P, &G::MmPerPulseS).Fixed(10),
    RealKey("XMotorMoveLength", P, &G::XMotorMoveLength, 0.0, 10000.0, 1000.0),
    RealKey("YMotorMoveLength", P, &G::YMotorMoveLength, 0.0, 10000.0, 500.0),
    IntKey("XMotorMoveDir", P, &G::XMotorMoveDir, 0, 1, 0),
    IntKey("YMotorAutoMoveDir", P, &G::YMotorAutoMoveDir, 0, 2, 0),
    IntKey("YMotorHandMoveDir", P, &G::YMotorHandMoveDir, 0, 2, 0),
    IntKey("UMotorHandMoveDir", P, &G::UMotorHandMoveDir, 0, 2, 0),
    RealKey("XCompensationLeft", P, &G::XCompensationLeft, 0.0, 100.0, 0.0),
    RealKey("XCompensationRight", P, &G::XCompensationRight, 0.0, 100.0, 0.0),
    RealKey("YCompensationFront", P, &G::YCompensationFront, 0.0, 100.0, 0.0),
    RealKey("YCompensationBehind", P, &G::YCompensationBehind, 0.0, 100.0, 0.0),
    RealKey("ZBeamCompensationUp", P, &G::ZBeamCompensationUp, 0.0, 100.0, 0.0),
    RealKey("ZBeamCompensationDown", P, &G::ZBeamCompensationDown, 0.0, 100.0, 0.0),
    RealKey("ZCarrCompensationUp", P, &G::ZCarrCompensationUp, 0.0, 100.0, 0.0),
    RealKey("ZCarrCompensationDown", P, &G::ZCarrCompensationDown, 0.0, 100.0, 0.0),
};

}  // namespace

// The span owns nothing; it views the static table, so it stays valid for the whole run and keeps
// the row order the codecs rely on.
std::span<const ParamKey> model_keys::MachineKeys() { return kMachineKeys; }
