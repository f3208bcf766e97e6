#pragma once

// The keys of one preset in "MaskDatas.ini" [SetMask], read and written
// through one table. Key names are the table's text followed by the preset's
// index from 0 ("nMaskKind2").

#include <span>
#include <string>
#include <string_view>

#include "engine/mask/OneMaskConfig.h"

class CIniFile;

namespace maskkeys {

inline constexpr std::string_view kSection = "SetMask";
inline constexpr std::string_view kTotalKey = "TotalMaskNum";
inline constexpr std::string_view kDefaultKey = "DefaultMaskNum";
inline constexpr std::string_view kNameKey = "Name";

// One number of a preset: its key, where it lives, the value a missing key
// reads as, and whether the file's text is read as a decimal number and cut
// to an integer (anything else is read as an integer prefix).
struct PresetNumberKey {
    std::string_view key;
    int OneMaskConfig::*member;
    int missingValue;
    bool decimal;
};

// The ten numbers in file order, after the name.
std::span<const PresetNumberKey> PresetNumberKeys();

std::string IndexedKey(std::string_view key, int index);

// Preset `index` as the file holds it (the name untranslated); the numbers
// not checked against any range.
OneMaskConfig ReadPreset(CIniFile& file, int index);
// Writes the name and the ten numbers of preset `index`; false when a key
// could not be written.
bool WritePreset(CIniFile& file, int index, const OneMaskConfig& preset);

// What the section holds of the presets TotalMaskNum announces (indexes
// below `announced`), found from the keys the section holds, so that a count
// far beyond the file costs nothing.
struct HeldPresets {
    // Presets 0 to count - 1 each carry at least one key.
    int count = 0;
    // The lowest index past a gap that carries keys (the file skips preset
    // `count` and goes on), -1 when there is none.
    long long strayIndex = -1;
};
HeldPresets FindHeldPresets(const CIniFile& file, int announced);

}  // namespace maskkeys
