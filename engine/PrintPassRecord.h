#pragma once

// One pass as the print engine hands it from the pass loop through the
// sender to pass control. The board's part (what the pass encoders read) is
// the base; the engine's own fields follow. The board object keeps the
// board's part of the pass being handed over as its current pass.
//
// Board part, by its meaning here:
//   columnCount    printed column span of the pass
//   startColumn    first column (pass control corrects it on rear sides)
//   feed           feed after the pass, Y pulses
//   passFeed       the feed as the board gets it (the hand-over works it out)
//   travel         carriage travel in X pulses; 0 = nothing to print
//   secondTravel   travel over the whole band, for one-way jobs
//   passIndex      number of the pass in the job
//   directionByte  print direction
//   cylinderSign / cylinderPulses / cylinderCount   cylinder pass start
//   passCode       interpolation shift of odd passes (low byte)
//   lineBytes, xDpi, bitsPerPixel

#include <cstdint>

#include "device/PassRecord.h"

struct PrintPassRecord : PassRecord {
    int32_t blankFeed = 0;        // feed summed over the skipped blank passes
    uint8_t endOfBlankRun = 0;    // ends a run of skipped passes: the blank feed is to be moved
    uint8_t startOfBlankRun = 0;  // starts a run of skipped passes
    int32_t subStepFeed = 0;      // test prints: the board feed of the sub-step
    int32_t stepSum = 0;          // rows fed since the start of the job after this pass
    int32_t constant = 1;         // 1 for task passes; the test class's value otherwise
    int32_t preMove = 0;          // feed (Y pulses) to make before the pass, 0 = none
    int32_t stepRows = 0;         // rows of the pass's step
    double fineCorrection = 0.0;  // the step's fine feed correction
    double pulseCarry = 0.0;      // the carried pulse fraction
};
