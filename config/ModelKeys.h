#pragma once

// The printer model file's own keys as data: print modes, board, heads and
// motion, origin, media, job layout, white, oil and masks, machine options and
// accessories. Each key is described once, in the table of its topic, in the
// order its key list gives; the loader and the three savers find the keys
// there by name (ModelKeyOrder.h), so a key is read and written under one name
// with one range, one pair of defaults and one text form.
//
// The per-head, media, ink and calibration keys live with their own block of
// the store (CGlobalParamLists.cpp, CGlobalParamCalibration.cpp).

#include <span>
#include <string>
#include <string_view>

#include "config/ParamKey.h"

namespace model_keys {

// Print-mode lists of [<printer>_LIST] and the current print mode of [<printer>].
std::span<const ParamKey> PrintModeKeys();
// Board and communication, diagnostic data, heads and resolutions, head
// temperature and jet voltage, motion.
std::span<const ParamKey> MachineKeys();
// Origin, media, job layout, white, oil channel, masks and pass covering.
std::span<const ParamKey> LayoutKeys();
// Flash and purge, UV lamps, beam, carriage, roller-and-table unit, media
// tension, bars, wiper, cleaning stations, double-sided printing, curved
// glass, print origins, loop and hot-folder printing, red dot, alarms, blank
// jumps and the ink level lists.
std::span<const ParamKey> OptionKeys();

// The key of that name in any of the tables above (compared without regard to
// case and end blanks), or nullptr.
const ParamKey* Find(std::string_view name);

// The X and Y numbers of a ResolutionList item "X*Y"; an item without "*" is
// a Y number alone (X 0).
void SplitResolutionItem(std::string_view item, int& x, int& y);

}  // namespace model_keys
