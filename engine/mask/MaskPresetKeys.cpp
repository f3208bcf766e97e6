/*
 * Reads and writes the numbered preset keys of the [SetMask] section and works out how many
 * presets the section really holds. One table of key names and member pointers drives reading,
 * writing and the recognising of keys, so the three stay in step. FindHeldPresets starts from the
 * key names present, while ReadPreset and WritePreset go through the table for one index. No state
 * is kept between calls; the caller supplies the file.
 */
#include "engine/mask/MaskPresetKeys.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <optional>
#include <set>

#include "config/CIniFile.h"
#include "platform/IniProfile.h"
#include "platform/TextUtil.h"

namespace maskkeys {
namespace {

// A number added here is read, written and recognised as part of a preset with no other change in
// this code. Only nAddScale has a missing value other than 0 and is read through DecimalToInt.
constexpr std::array<PresetNumberKey, 10> kNumberKeys{{
    {"nMaskKind", &OneMaskConfig::nMaskKind, 0, false},
    {"nStartPercent", &OneMaskConfig::nStartPercent, 0, false},
    {"nAddScale", &OneMaskConfig::nAddScale, 50, true},
    {"nBigX", &OneMaskConfig::nBigX, 0, false},
    {"nBigY", &OneMaskConfig::nBigY, 0, false},
    {"nNiose", &OneMaskConfig::nNiose, 0, false},
    {"nFeatherMode", &OneMaskConfig::nFeatherMode, 0, false},
    {"nFeatherBoost", &OneMaskConfig::nFeatherBoost, 0, false},
    {"nFeatherLine", &OneMaskConfig::nFeatherLine, 0, false},
    {"nSCMode", &OneMaskConfig::nSCMode, 0, false},
}};

// Cuts towards zero, so a parsed 49.9 gives 49. The limits are tested before the cast because
// converting a double outside int's range is undefined in C++; infinities and NaN give 0.
int DecimalToInt(const std::string& text) {
    const double value = platform::ParseDoublePrefix(text);
    if (!std::isfinite(value)) return 0;
    if (value >= static_cast<double>(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (value <= static_cast<double>(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}

int ReadNumber(CIniFile& file, const PresetNumberKey& key, int index) {
    const std::string name = IndexedKey(key.key, index);
    // An absent key gives the table's missing value; a key that is there goes to the parser,
    // whatever its text.
    if (!file.HasKey(kSection, name)) return key.missingValue;
    const std::string text = file.GetString(kSection, name);
    return key.decimal ? DecimalToInt(text) : platform::ParseIntPrefix(text);
}

// The preset index a key name carries ("nBigX12" gives 12), or nothing for
// a key of no preset. Only indexes as IndexedKey writes them count: digits
// without a leading zero.
std::optional<long long> PresetIndexOf(std::string_view name) {
    name = platform::TrimBlanks(name);
    const auto carries = [name](std::string_view key) -> std::optional<long long> {
        // Something must follow the key text, so a bare "nBigX" carries no index.
        if (name.size() <= key.size() || !platform::EqualsNoCase(name.substr(0, key.size()), key))
            return std::nullopt;
        const std::string_view digits = name.substr(key.size());
        constexpr size_t kMostDigits = 10;  // any int index, and nothing that overflows below
        if (digits.size() > kMostDigits || (digits.size() > 1 && digits.front() == '0'))
            return std::nullopt;
        long long index = 0;
        for (char c : digits) {
            if (c < '0' || c > '9') return std::nullopt;
            index = index * 10 + (c - '0');
        }
        return index;
    };
    if (auto index = carries(kNameKey)) return index;
    for (const PresetNumberKey& key : kNumberKeys)
        if (auto index = carries(key.key)) return index;
    return std::nullopt;
}

}  // namespace

HeldPresets FindHeldPresets(const CIniFile& file, int announced) {
    std::set<long long> indexes;
    for (const std::string& name : platform::ReadIniKeyNames(file.FilePath(), kSection)) {
        const std::optional<long long> index = PresetIndexOf(name);
        if (index && *index < announced) indexes.insert(*index);
    }
    // With 5 announced and keys for presets 0, 1, 3 and 7, the set holds 0, 1 and 3: count stops
    // at 2 and strayIndex becomes 3.
    HeldPresets held;
    while (indexes.count(held.count) != 0) ++held.count;
    const auto stray = indexes.upper_bound(held.count);
    if (stray != indexes.end()) held.strayIndex = *stray;
    return held;
}

std::span<const PresetNumberKey> PresetNumberKeys() { return kNumberKeys; }

std::string IndexedKey(std::string_view key, int index) {
    return std::string(key) + platform::FormatInt(index);
}

OneMaskConfig ReadPreset(CIniFile& file, int index) {
    OneMaskConfig preset;
    preset.Name = file.GetString(kSection, IndexedKey(kNameKey, index));
    for (const PresetNumberKey& key : kNumberKeys)
        preset.*key.member = ReadNumber(file, key, index);
    return preset;
}

bool WritePreset(CIniFile& file, int index, const OneMaskConfig& preset) {
    bool ok = file.WriteString(kSection, IndexedKey(kNameKey, index), preset.Name);
    // The write stands before "&& ok" so that one failed key does not keep the later ones from
    // being written.
    for (const PresetNumberKey& key : kNumberKeys)
        ok = file.WriteInt(kSection, IndexedKey(key.key, index), preset.*key.member) && ok;
    return ok;
}

}  // namespace maskkeys
