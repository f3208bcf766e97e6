#pragma once

// How the head models stagger their nozzles along a row: the destination
// bit offset of a nozzle's copy in the staging plane, and, for the Kyocera
// heads, the source columns a nozzle is read ahead by.

#include <string>

// Destination bit offset of nozzle j of the head in group g at xDpi, in
// pixels (the caller multiplies by the bits per pixel).
int NozzleStaggerPixels(const std::string& model, int j, int group, int xDpi);

// Kyocera source stagger of nozzle j of head h in 600-dpi columns.
int KyoceraSourceStagger(int j, int head);
