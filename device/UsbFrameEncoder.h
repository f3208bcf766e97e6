#pragma once

// The 16-byte frames of the USB board of the frame protocol ("UV_USB_V3"):
// the same frame shape as on the PCIe board, from a smaller command table of
// its own. These frames never go to a second card, and their last byte (the
// CRC on the PCIe board) stays 0. Nothing is sent here: each function fills
// a batch whose frames all name card 0.

#include <cstdint>

#include "device/BoardSettings.h"
#include "device/CommandEncoder.h"
#include "device/FrameBatch.h"
#include "device/PassRecord.h"
#include "device/PrintSetupMembers.h"

class UsbFrameEncoder {
public:
    // The frames of a command code, in the order they are sent; Unknown
    // (nothing to send) for a code the table does not hold.
    static EncodeResult EncodeCommand(const BoardSettings& s, int code, const CommandParams& p,
                                      FrameBatch& out);

    // The carriage-lift motion codes with the value in place of p1, and the
    // height detection codes 3320 and 3321; Unknown for any other code.
    static EncodeResult EncodeMotion(const BoardSettings& s, int code, int value, FrameBatch& out);

    // Code 3545 only: board command 0x500 with the data bytes (at most ten)
    // as its parameters. Refused for any other code, a negative size or
    // missing data.
    static EncodeResult EncodeData(int code, const uint8_t* data, int size, FrameBatch& out);

    // The six frames that open a job.
    static void EncodePrintSetup(const BoardSettings& s, const PrintSetupMembers& m,
                                 FrameBatch& out);

    // The six line commands of a pass.
    static void EncodePassCommands(const BoardSettings& s, int printDirection,
                                   const PassRecord& pass, FrameBatch& out);

    // The feed move by distance pulses (the last frame of a pass's line
    // commands carries the same with the pass's feed).
    static DeviceCommandFrame FeedFrame(const BoardSettings& s, int distance);
    // The carriage move of the record's second travel.
    static DeviceCommandFrame RecordMoveFrame(const PassRecord& pass);
};
