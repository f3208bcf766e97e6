#pragma once

// What each wait of a print on the board waits for, as the operator reads it
// on the status bar while the wait lasts past its usual time (string ids).

namespace board_wait_text {

inline constexpr int kStartPosition = 62620;   // the carriage at the job's start
inline constexpr int kLift = 62621;            // the carriage lift in place
inline constexpr int kRedDotPosition = 62622;  // the carriage at the red dot
inline constexpr int kHeight = 62623;          // the media height measured
inline constexpr int kArcFeed = 62624;         // the cylinder start's feed
inline constexpr int kPassDone = 62625;        // the pass before printed
inline constexpr int kFeedDone = 62626;        // a pass's feed done
inline constexpr int kPauseAck = 62627;        // the board paused
inline constexpr int kPrintingAck = 62628;     // the board prints again
inline constexpr int kMaintenance = 62629;     // a flash, clean or wipe done
inline constexpr int kJobEndAck = 62630;       // the end of the job taken
inline constexpr int kEndPosition = 62631;     // the carriage at its end position
inline constexpr int kMachineState = 62632;    // a purge, wipe or moisturizing over
inline constexpr int kLastPassDone = 62633;    // the job's last pass printed
inline constexpr int kTableStart = 62700;      // the table at the job's start (Y)
inline constexpr int kBandTaken = 62720;       // the board takes the band data
inline constexpr int kTableAtOrigin = 62760;   // the table at the test print's Y origin

}  // namespace board_wait_text
