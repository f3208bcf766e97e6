#pragma once

// The final call of a pass's conversion: the staging plane of a card into
// its band of nozzle words, in the layout of the transfer object's pass
// (word width, slots per position, print columns, bits per dot, direction,
// interpolation parity). The one place where the placing of rows meets the
// nozzle-word converter.

#include <cstddef>

class CDataTransfer;
class StagingPlane;

// One card. False when the converter refuses the job (a band or plane too
// small for the pass) or is not there; the band is then untouched.
bool TransposeStagingPlane(const CDataTransfer& object, const StagingPlane& stage, void* band,
                           std::size_t bandBytes);

// Two cards, each plane into its own band, always as single bits.
bool TransposeStagingPlanes(const CDataTransfer& object, const StagingPlane& stage1, void* band1,
                            const StagingPlane& stage2, void* band2, std::size_t bandBytes);
