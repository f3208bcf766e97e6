#pragma once

// Lookups of the parameter store that are not members of it.

#include <cstdint>
#include <string>

// Display colour of an ink channel name as 0x00BBGGRR; white for an unknown
// name. Names are compared exactly ("Gr" is green, "G" grey).
std::uint32_t ColorNameToRgb(const std::string& name);

// The gap before each of `count` horizontal copies of a job, in millimetres
// (gaps) and in bytes of 1-bit data at dpi (gapBytes): gap 0 is 0, gap i the
// store's TaskGapHoriList entry i - 1 times scale, its last entry repeated.
// Each value is the gap before one copy, not a running sum.
void ComputeCopyOffsets(int* gaps, int* gapBytes, int count, int scale, int dpi);
