#pragma once

// The frames built from data rather than integers: the data block commands
// of the PCIe board (276, 392, 394, 3545) and the frames that open a print
// job. Nothing is sent here.

#include <cstdint>

#include "device/BoardSettings.h"
#include "device/CommandEncoder.h"
#include "device/FrameBatch.h"
#include "device/PrintSetupMembers.h"

class DataCommandEncoder {
public:
    // Refused (-1 to the caller, nothing sent) for a code it does not know
    // and for a block too short for the frames of its code.
    static EncodeResult Encode(const BoardSettings& settings, int code, const uint8_t* data,
                               int size, FrameBatch& out);

    static void EncodePrintSetup(const BoardSettings& settings, const PrintSetupMembers& members,
                                 FrameBatch& out);
};
