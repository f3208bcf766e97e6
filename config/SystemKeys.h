#pragma once

// Key tables of the store core: [SYSTEM] of "stelmar.ini", and the keys that
// CGlobalParam::SaveOriginParams writes into the printer's sections.

#include <span>
#include <string>

#include "config/ParamKey.h"

// [SYSTEM] keys in the order they are read.
std::span<const ParamKey> SystemReadKeys();
// [SYSTEM] keys in the order they are written: the keys read, then the line
// widths of the printer's calibration patterns, which are written there on
// every save and never read back from there.
std::span<const ParamKey> SystemWriteKeys();
// The origin, white and feather choices of the printer, written into its
// sections in their model file form; false when a write failed.
bool WriteOriginKeys(CCfgFile& file, const CGlobalParam& store, const std::string& printer);
