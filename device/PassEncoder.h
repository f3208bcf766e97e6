#pragma once

// Frames built from a pass record and from the motion and waveform calls:
// the line commands of a pass, the feed and carriage moves between passes,
// the carriage-lift motion commands and the head waveform tables. Nothing is
// sent here.

#include <cstdint>

#include "device/BoardSettings.h"
#include "device/CommandEncoder.h"
#include "device/FrameBatch.h"
#include "device/PassRecord.h"

class PassEncoder {
public:
    // The line commands of one pass. Halves the record's columnCount for
    // data of two or more bits per dot, as the board counts pairs of dots.
    static void EncodePassCommands(const BoardSettings& s, int printDirection, PassRecord& pass,
                                   FrameBatch& out);

    // The feed move by distance pulses; reverse non-zero runs it backwards.
    static DeviceCommandFrame FeedFrame(const BoardSettings& s, int distance, int reverse);
    // The carriage move of a one-way pass, from the record.
    static DeviceCommandFrame RecordMoveFrame(const PassRecord& pass);

    // The carriage-lift and height-detection commands; Unknown for others.
    static EncodeResult EncodeMotion(const BoardSettings& s, int code, int value, FrameBatch& out);

    // Codes 384 (set: header and 36 rows) and 386 (query) with a waveform
    // record of 271 bytes; Unknown for other codes.
    static EncodeResult EncodeWave(int code, const uint8_t* record, int selector1, int selector2,
                                   FrameBatch& out);

    // Length of the carriage run with data: the bits of a line, halved for
    // two bits per dot, plus the blank spaces and the lamp run-out in dots.
    static int LineLength(const BoardSettings& s, const PassRecord& pass);
};
