#pragma once

// Keys of the configuration files as data.
//
// Each key of [SYSTEM], [<printer>] or [<printer>_LIST] is one ParamKey record:
// its name, section, the store member that holds it, its range with the
// default for a missing key and the default for a value out of range, the
// default text of texts and lists, and the text form it is saved in. A table
// of them, in the order the keys are read or written, is walked by
// ReadParamKeys and WriteParamKeys, so the loader and the saver of a file share
// one description of every key and the table reads like the key list it comes
// from.
//
// A key's range is also what a dialog's field of the key takes: a typed value
// outside it is refused there rather than stored (ui/common/KeyRanges). A
// list of numbers may name the range of its items (Items); the loader keeps
// a list as read, so that range only judges what is typed. So does the range
// of a number the loader keeps as read (Typed).
//
// Reading follows the store's clamp rule: an integer is read with the
// missing-key default and replaced by the range default when it lies outside
// the range; a real key reads 0.0 when missing and takes its default when out
// of range (a real key without range is kept as read); a text or list that is
// missing or empty takes its default text. Writing gives the text form the
// reader reads back.
//
// Build records with the constexpr helpers below, e.g.
//   IntKey("Speed", KeySection::Printer, &CGlobalParam::Speed, 0, 9, 0)
//   IntKey("PassCoverNum", KeySection::Printer, &CGlobalParam::PassCoverNum, 1, 99, 1, 1)
//   RealKey("OriginPos", KeySection::Printer, &CGlobalParam::OriginPos, 0, 5000, 0)
//   RealKey(...).Fixed(2)                      // saved with FormatDouble, 2 decimals
//   ListKey("PassList", KeySection::PrinterList, &CGlobalParam::PassList)
//   ListKey("Temperature", ..., &CGlobalParam::Temperature).Items(0, 80)
//   ListKey("TaskGapHoriList", ..., &CGlobalParam::TaskGapHoriList).JoinWith(",")
//   CodecKey("BidiErr", KeySection::PrinterList, kBidiErrCodec)  // own read/write
// Keys whose text form is none of these (tables of tables, fixed arrays) use
// a ParamKeyCodec: a pair of functions that read and write the key. Either
// function may be nullptr: that direction then takes the member's own form, so
// a key with a derived value or a range that depends on another key keeps its
// member, range and defaults and replaces only its reading:
//   IntKey("PreBlankHoleNo", P, &CGlobalParam::PreBlankHoleNo, 0, 99999999, 0).WithCodec(kBoundByHoles)

#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

class CCfgFile;
class CGlobalParam;

enum class KeySection {
    System,       // [SYSTEM] of "stelmar.ini"
    Printer,      // [<printer>] of the model file
    PrinterList,  // [<printer>_LIST] of the model file
};

// How a real number is saved: "%.Nf" through CCfgFile::WriteDouble (N is 2 or
// 4), or FormatDouble with any number of decimals (exact zero as "0").
enum class RealForm { WriteDouble, FormatDouble };

using IntMember = int CGlobalParam::*;
using RealMember = double CGlobalParam::*;
using TextMember = std::string CGlobalParam::*;
using TextListMember = std::vector<std::string> CGlobalParam::*;
using IntListMember = std::vector<int> CGlobalParam::*;
using RealListMember = std::vector<double> CGlobalParam::*;
using ParamMember = std::variant<std::monostate, IntMember, RealMember, TextMember, TextListMember,
                                 IntListMember, RealListMember>;

struct ParamKey;

struct ParamKeyCodec {
    void (*read)(CCfgFile& file, const std::string& section, const ParamKey& key,
                 CGlobalParam& store);
    bool (*write)(CCfgFile& file, const std::string& section, const ParamKey& key,
                  const CGlobalParam& store);
};

struct ParamKey {
    const char* name = "";
    KeySection section = KeySection::Printer;
    ParamMember member;
    bool hasRange = false;
    bool keptAsRead = false;  // the range judges only what is typed
    double minimum = 0;
    double maximum = 0;
    double missingDefault = 0;          // integers: given to GetInt for a missing key
    double rangeDefault = 0;            // taken when the value lies outside the range
    const char* defaultText = nullptr;  // texts and lists: taken when the value is empty
    const char* splitAt =
        nullptr;                 // lists: separator set (nullptr: "&" for texts, ",&" for numbers)
    const char* joinWith = "&";  // lists: separator when saved
    RealForm realForm = RealForm::WriteDouble;
    int decimals = 4;
    const ParamKeyCodec* codec = nullptr;

    constexpr ParamKey Fixed(int places) const {
        ParamKey k = *this;
        k.realForm = RealForm::FormatDouble;
        k.decimals = places;
        return k;
    }
    constexpr ParamKey Digits(int places) const {
        ParamKey k = *this;
        k.realForm = RealForm::WriteDouble;
        k.decimals = places;
        return k;
    }
    constexpr ParamKey SplitAt(const char* separators) const {
        ParamKey k = *this;
        k.splitAt = separators;
        return k;
    }
    constexpr ParamKey JoinWith(const char* separator) const {
        ParamKey k = *this;
        k.joinWith = separator;
        return k;
    }
    constexpr ParamKey WithCodec(const ParamKeyCodec& ownCodec) const {
        ParamKey k = *this;
        k.codec = &ownCodec;
        return k;
    }
    // The range of each number of a list, which the fields that edit the
    // list's items keep to; the loader keeps the items as read.
    constexpr ParamKey Items(double lowest, double highest) const {
        ParamKey k = *this;
        k.hasRange = true;
        k.minimum = lowest;
        k.maximum = highest;
        return k;
    }
    // The range a typed value of a key the loader keeps as read must hold
    // (a scale factor read back as saved, whatever it is).
    constexpr ParamKey Typed(double lowest, double highest) const {
        ParamKey k = Items(lowest, highest);
        k.keptAsRead = true;
        return k;
    }
    constexpr ParamKey DefaultText(const char* text) const {
        ParamKey k = *this;
        k.defaultText = text;
        return k;
    }
};

namespace param_key_detail {

constexpr ParamKey Basic(const char* name, KeySection section, ParamMember member,
                         const char* defaultText = nullptr) {
    ParamKey k;
    k.name = name;
    k.section = section;
    k.member = member;
    k.defaultText = defaultText;
    return k;
}

constexpr ParamKey Ranged(ParamKey k, double minimum, double maximum, double missingDefault,
                          double rangeDefault) {
    k.hasRange = true;
    k.minimum = minimum;
    k.maximum = maximum;
    k.missingDefault = missingDefault;
    k.rangeDefault = rangeDefault;
    return k;
}

}  // namespace param_key_detail

constexpr ParamKey IntKey(const char* name, KeySection section, IntMember member, int minimum,
                          int maximum, int missingDefault, int rangeDefault) {
    return param_key_detail::Ranged(param_key_detail::Basic(name, section, member), minimum,
                                    maximum, missingDefault, rangeDefault);
}

constexpr ParamKey IntKey(const char* name, KeySection section, IntMember member, int minimum,
                          int maximum, int defaultValue) {
    return IntKey(name, section, member, minimum, maximum, defaultValue, defaultValue);
}

// An integer kept as read (missing: the default).
constexpr ParamKey IntKeyNoRange(const char* name, KeySection section, IntMember member,
                                 int missingDefault = 0) {
    ParamKey k = param_key_detail::Basic(name, section, member);
    k.missingDefault = missingDefault;
    return k;
}

// A missing real key reads as 0.0, which the range then judges like any value.
constexpr ParamKey RealKey(const char* name, KeySection section, RealMember member, double minimum,
                           double maximum, double defaultValue) {
    return param_key_detail::Ranged(param_key_detail::Basic(name, section, member), minimum,
                                    maximum, 0.0, defaultValue);
}

constexpr ParamKey RealKeyNoRange(const char* name, KeySection section, RealMember member) {
    return param_key_detail::Basic(name, section, member);
}

constexpr ParamKey TextKey(const char* name, KeySection section, TextMember member,
                           const char* defaultText = nullptr) {
    return param_key_detail::Basic(name, section, member, defaultText);
}

// A list of texts, integers or reals, by the type of its member.
template <typename ListMember>
requires std::is_convertible_v<ListMember, TextListMember> ||
    std::is_convertible_v<ListMember, IntListMember> ||
    std::is_convertible_v<ListMember, RealListMember>
constexpr ParamKey ListKey(const char* name, KeySection section, ListMember member,
                           const char* defaultText = nullptr) {
    return param_key_detail::Basic(name, section, ParamMember(member), defaultText);
}

constexpr ParamKey CodecKey(const char* name, KeySection section, const ParamKeyCodec& codec) {
    return param_key_detail::Basic(name, section, std::monostate{}).WithCodec(codec);
}

// "SYSTEM", the printer's name, or the printer's name followed by "_LIST".
std::string ParamKeySectionName(KeySection section, const std::string& printer);

// The separator set the key's list value is split at.
const char* ParamKeySplitSet(const ParamKey& key);

void ReadParamKey(CCfgFile& file, const ParamKey& key, CGlobalParam& store,
                  const std::string& printer);
bool WriteParamKey(CCfgFile& file, const ParamKey& key, const CGlobalParam& store,
                   const std::string& printer);

// The member's own form, whatever codec the key has: for codecs that read or
// write the plain form and add a step of their own.
void ReadParamKeyMember(CCfgFile& file, const std::string& section, const ParamKey& key,
                        CGlobalParam& store);
bool WriteParamKeyMember(CCfgFile& file, const std::string& section, const ParamKey& key,
                         const CGlobalParam& store);

// Every key of the table in order. Writing goes on after a failed write and
// gives true when every write succeeded.
void ReadParamKeys(CCfgFile& file, std::span<const ParamKey> keys, CGlobalParam& store,
                   const std::string& printer);
bool WriteParamKeys(CCfgFile& file, std::span<const ParamKey> keys, const CGlobalParam& store,
                    const std::string& printer);

// The key of the name (compared without regard to case), or nullptr.
const ParamKey* FindParamKey(std::span<const ParamKey> keys, std::string_view name);
