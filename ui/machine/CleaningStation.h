#pragma once

// The automatic cleaning station's settings as the cleaning option dialog
// keeps them: the eight flush and wiping timings with the sub-codes of the
// cleaning setting command, the belt washer times, and which printer series
// have a belt or no carriage lift buttons.

#include <array>
#include <string>

class CGlobalParam;

class CleaningStation {
public:
    struct Timing {
        int subCode;
        const char* caption;
        const char* unit;
        const char* name;  // the model key
        int CGlobalParam::*key;
    };
    static const std::array<Timing, 8> kTimings;

    static constexpr int kWasherOnSubCode = 16;
    static constexpr int kWasherOffSubCode = 17;
    static constexpr int kMinWasherSeconds = 5;
    static constexpr int kMaxWasherSeconds = 999;

    // The printer name up to its first digit, "-" or "_"; empty when it has
    // none of them.
    static std::string SeriesPrefix(const std::string& printerName);
    static bool HasBelt(const std::string& prefix);
    static bool HasLiftButtons(const std::string& prefix);
    static int LimitWasherTime(int seconds);
};
