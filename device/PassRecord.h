#pragma once

// One pass as the print engine fills it before the pass is sent; the board
// object holds the current one, and the pass queue carries them from the
// sender to pass control.

#include <cstdint>

struct PassRecord {
    int32_t columnCount = 0;     // pixel columns of the pass (halved for multi-bit data when sent)
    int32_t startColumn = 0;     // first column of the pass
    int32_t feed = 0;            // feed distance in feed-motor pulses
    int32_t passFeed = 0;        // feed distance sent with the pass commands
    int32_t travel = 0;          // carriage travel of the pass in X pulses
    int32_t secondTravel = 0;    // carriage distance of the move from the record
    int32_t passIndex = 0;       // pass number, for the log lines
    uint8_t directionByte = 1;   // 0 with a print direction of 0 runs the carriage in direction 1
    uint8_t cylinderSign = 1;    // older cylinder frames
    int32_t cylinderPulses = 0;  // older cylinder frames
    int32_t cylinderCount = 0;   // older cylinder frames
    int32_t passCode = 0;        // low byte goes with the pass code command
    int32_t lineBytes = 0;       // bytes per raster line of the pass
    int32_t xDpi = 0;            // X resolution of the pass
    int32_t bitsPerPixel = 1;    // 1 or 2
};
