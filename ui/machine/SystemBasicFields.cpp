/*
 * Describes the parameter rows in one table and copies their values between the store and a list
 * of plain values. Row i of the table belongs to element i of that list, and the row's kind
 * decides which part of the value is used and which type of store member is read or written. The
 * member is found by key at run time on each copy, so a row whose kind does not fit its key raises
 * an exception. Lists need a translation between the selected position and the stored number, and
 * a stored number that is not in the list is handled by the flags of the row.
 */
#include "ui/machine/SystemBasicFields.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <variant>

#include "config/CGlobalParam.h"
#include "config/ModelKeys.h"
#include "config/StoreLock.h"
#include "config/SystemKeys.h"

namespace {

using K = BasicFieldKind;

// The only list stored by value: selecting "24 bit" stores 24, not its position 2, so the items
// can be reordered without changing what saved numbers mean.
constexpr BasicChoice kBitWidths[] = {
    {"16 bit", 16}, {"32 bit", 32}, {"24 bit", 24}, {"48 bit", 48}, {"64 bit", 64}};
// This list and the two after it are stored by position. Their value fields are not consulted when
// loading or storing, so reordering the items would change the meaning of numbers already saved.
constexpr BasicChoice kUsbChannels[] = {{"单光纤", 0}, {"三光纤", 1}};
constexpr BasicChoice kDirections[] = {{"自动", 0}, {"正向", 1}, {"反向", 2}};
constexpr BasicChoice kUvVersions[] = {{"V1.0", 0}, {"V2.0", 1}};

constexpr char kSystem[] = "系   统   选   项";
constexpr char kBasic[] = "打印基本控制参数";
constexpr char kPlaces[] = "喷头基本位置参数(mm)";
constexpr char kOther[] = "其他";

// Leaves the choices empty and the two list flags false, so it does not suit a Choice row; those
// are built with List.
constexpr BasicField Plain(const char* group, const char* caption, const char* key, K kind,
                           bool digits = false, bool engineering = true) {
    return {group, caption, key, kind, digits, engineering, {}};
}
constexpr BasicField Digits(const char* group, const char* caption, const char* key,
                            K kind = K::Int) {
    return Plain(group, caption, key, kind, true);
}
// byValue comes before firstWhenUnknown. By value, the second flag has no effect, because Load
// looks at it only for lists stored by position.
constexpr BasicField List(const char* group, const char* caption, const char* key,
                          std::span<const BasicChoice> choices, bool byValue, bool firstWhenUnknown,
                          bool engineering = true) {
    return {group, caption, key, K::Choice, false, engineering, choices, byValue, firstWhenUnknown};
}

// The kind must match the type of the store member: Int, Choice and CardCount need an integer
// member, Real a real one and Text a string. The rows of the first group and UVVersion are the
// ones not locked as engineering fields.
const BasicField kFields[] = {
    Plain(kSystem, "调试模式", "IsDebug", K::Int, false, false),
    Plain(kSystem, "自动缩放", "IsZoom", K::Int, false, false),
    Plain(kSystem, "蒙板自动", "IsAutoMaskGen", K::Int, false, false),
    Plain(kSystem, "脱机模式", "OfflineDebugMode", K::Int, false, false),
    Plain(kSystem, "生成log", "IsMakeLog", K::Int, false, false),
    Plain(kBasic, "机器型号", "PrintVer", K::Int),
    Digits(kBasic, "双向通讯", "Intercommunication"),
    Plain(kBasic, "输出接口", "OutputInterface", K::Text),
    Digits(kBasic, "颜色数量", "ColorNo"),
    Digits(kBasic, "喷头组数", "GroupNo"),
    Digits(kBasic, "喷头孔数", "HeadHoleNo"),
    Plain(kBasic, "X脉冲当量", "MmPerPulseX", K::Real),
    Plain(kBasic, "Y脉冲当量", "MmPerPulseY", K::Real),
    Digits(kBasic, "加速距离", "MaxAccDist"),
    Digits(kBasic, "命令时延", "CommandTimeout"),
    Digits(kBasic, "单向时延", "DataTimeoutUnbidi"),
    Digits(kBasic, "双向时延", "DataTimeoutBidi"),
    Plain(kBasic, "测试图X-DPI", "CaliResolutionX", K::Int),
    Plain(kBasic, "测试图Y-DPI", "CaliResolutionY", K::Int),
    Plain(kBasic, "光栅DPI", "RasterRes", K::Int),
    Plain(kBasic, "单色显示DPI", "PrinterResolution", K::Int),
    List(kBasic, "输出位宽", "OutputBitWidth", kBitWidths, true, false),
    List(kBasic, "USB通道", "UsbChannelsMode", kUsbChannels, false, false),
    Plain(kBasic, "调整孔模式", "AdjustHoleMode", K::Int),
    Plain(kBasic, "调整孔数", "AdjustHoleNo", K::Int),
    Plain(kBasic, "步进速度", "SpeedY", K::Int),
    List(kBasic, "Y方向(手动)", "YMotorHandMoveDir", kDirections, false, true),
    List(kBasic, "Y方向(步进)", "YMotorAutoMoveDir", kDirections, false, true),
    Plain(kBasic, "X快进速度", "FastSpeedX", K::Int),
    Plain(kBasic, "PCIE卡数", "OutputCardNum", K::Int),
    Plain(kBasic, "小车板数", "MoveCardNum", K::CardCount),
    Digits(kPlaces, "喷头-原点", "HeadToSensorDist"),
    Digits(kPlaces, "UV灯-原点", "SensorToUvDist"),
    Digits(kPlaces, "UV灯-测料点", "MediaSensorToUvDist"),
    Digits(kPlaces, "最小打印原点", "MaxOrigin"),
    Digits(kPlaces, "单色物理DPI", "RealPrinterResolution", K::Real),
    Plain(kOther, "最小电压", "MinJetVoltageVal", K::Int),
    Plain(kOther, "最大电压", "MaxJetVoltageVal", K::Int),
    Plain(kOther, "打印白色", "IfPrintWhite", K::Int),
    Plain(kOther, "打印前步进", "DisBeforePrint", K::Int),
    Plain(kOther, "小车脉冲当量", "CarriageMmPerPulse", K::Real),
    Plain(kOther, "Z脉冲当量", "MmPerPulseZ", K::Real),
    Digits(kOther, "X最大幅宽", "MaxPrintWidth"),
    Plain(kOther, "Y最大幅宽", "MaxVerticalLength", K::Int),
    List(kOther, "UV协议", "UVVersion", kUvVersions, false, false, false),
    Plain(kOther, "小车升降", "CarriageIfInstall", K::Int),
    Plain(kOther, "额外pass(白)", "ExtraPassAfterPrint", K::Int),
    Plain(kOther, "额外pass(彩)", "ExtraPassForColor", K::Int),
};

template <typename Member>
Member MemberOf(const char* key) {
    // Both an unknown key and a member of another type end in the exception, so a wrong row shows
    // up the first time values are loaded or stored, not when the program is built.
    const ParamKey* k = FindBasicKey(key);
    if (k == nullptr || !std::holds_alternative<Member>(k->member))
        throw std::logic_error(std::string("no store member of the kind for ") + key);
    return std::get<Member>(k->member);
}

// A stored 24 in the bit width list gives position 2 by value; in a list kept by position, a
// stored 1 gives 1 if the list has that many items. -1 means the list has no such item.
int ChoiceIndex(const BasicField& f, int stored) {
    for (std::size_t i = 0; i < f.choices.size(); ++i)
        if ((f.byValue ? f.choices[i].value : static_cast<int>(i)) == stored)
            return static_cast<int>(i);
    return -1;
}

}  // namespace

std::span<const BasicField> SystemBasicFields() { return kFields; }

const ParamKey* FindBasicKey(const char* name) {
    // A key present in both tables resolves to the system one.
    if (const ParamKey* k = FindParamKey(SystemReadKeys(), name)) return k;
    return model_keys::Find(name);
}

// Lists start without a selection, since 0 would mean their first item. Storing before any Load
// therefore leaves the list keys alone, while the other kinds would be written as 0 or empty text.
SystemBasicValues::SystemBasicValues() : m_values(std::size(kFields)) {
    for (std::size_t i = 0; i < m_values.size(); ++i)
        if (kFields[i].kind == K::Choice) m_values[i].number = -1;
}

// Finds the row by comparing the key text. The reference points into m_values and can be used to
// change the value; an unknown key throws instead of adding a row.
BasicValue& SystemBasicValues::Value(const char* key) {
    for (std::size_t i = 0; i < std::size(kFields); ++i)
        if (std::strcmp(kFields[i].key, key) == 0) return m_values[i];
    throw std::out_of_range(key);
}

void SystemBasicValues::Load(const CGlobalParam& store) {
    // Language and printer have no row in the table, so they are copied separately here and in
    // Store.
    language = store.Language;
    printer = store.Printer;
    for (std::size_t i = 0; i < std::size(kFields); ++i) {
        const BasicField& f = kFields[i];
        BasicValue& v = m_values[i];
        switch (f.kind) {
            case K::Int:
                v.number = store.*MemberOf<IntMember>(f.key);
                break;
            case K::Real:
                v.real = store.*MemberOf<RealMember>(f.key);
                break;
            case K::Text:
                v.text = store.*MemberOf<TextMember>(f.key);
                break;
            case K::CardCount:
                // The count is kept as text, and Store parses whatever the text then holds.
                v.text = std::to_string(store.*MemberOf<IntMember>(f.key));
                break;
            case K::Choice: {
                // A stored 7 selects item 0 for YMotorHandMoveDir and nothing for UsbChannelsMode.
                // A stored width of 20 keeps the selection from before, which is none on a newly
                // built object but the previous width when the same object is loaded again.
                const int index = ChoiceIndex(f, store.*MemberOf<IntMember>(f.key));
                // A width the list does not have leaves the selection as it was.
                if (index >= 0)
                    v.number = index;
                else if (!f.byValue)
                    v.number = f.firstWhenUnknown ? 0 : -1;
                break;
            }
        }
    }
}

void SystemBasicValues::Store(CGlobalParam& store) const {
    // The board's threads copy the store meanwhile.
    const auto write = StoreLock::Write();
    // The lock is held until the method returns, so the language, the printer and all rows are
    // written under one lock.
    store.Language = language;
    store.Printer = printer;
    for (std::size_t i = 0; i < std::size(kFields); ++i) {
        const BasicField& f = kFields[i];
        const BasicValue& v = m_values[i];
        switch (f.kind) {
            case K::Int:
                store.*MemberOf<IntMember>(f.key) = v.number;
                break;
            case K::Real:
                store.*MemberOf<RealMember>(f.key) = v.real;
                break;
            case K::Text:
                store.*MemberOf<TextMember>(f.key) = v.text;
                break;
            case K::CardCount:
                // atoi reads the leading number and ignores the rest: "4 cards" stores 4, while an
                // empty text or one that starts with letters stores 0.
                store.*MemberOf<IntMember>(f.key) = std::atoi(v.text.c_str());
                break;
            // The upper bound also protects the lookup in choices. An unknown direction that Load
            // showed as item 0 is a real selection and is written back as 0, whereas an unknown
            // UsbChannelsMode stays -1 here and keeps its stored number.
            case K::Choice:
                // No selection leaves the stored value as it is.
                if (v.number >= 0 && v.number < static_cast<int>(f.choices.size()))
                    store.*MemberOf<IntMember>(f.key) =
                        f.byValue ? f.choices[static_cast<std::size_t>(v.number)].value : v.number;
                break;
        }
    }
}
