#include "ui/machine/CleaningStation.h"

#include <algorithm>

#include "config/CGlobalParam.h"

const std::array<CleaningStation::Timing, 8> CleaningStation::kTimings = {{
    {1, "Flush times:", "times", "TolvFWFlushTimes", &CGlobalParam::TolvFWFlushTimes},
    {2, "Wiping times:", "times", "TolvFWWipingTimes", &CGlobalParam::TolvFWWipingTimes},
    {3, "Spray times:", "times", "TolvFWSprayTimes", &CGlobalParam::TolvFWSprayTimes},
    {4, "Flush time:", "msec", "TolvFWFlushTime", &CGlobalParam::TolvFWFlushTime},
    {5, "Up to flush delay:", "msec", "TolvFWCoverUp", &CGlobalParam::TolvFWCoverUp},
    {6, "Flush to down delay:", "msec", "TolvFWCoverDown", &CGlobalParam::TolvFWCoverDown},
    {7, "Cover up delay:", "msec", "TolvFWUpDelay", &CGlobalParam::TolvFWUpDelay},
    {8, "Cover down delay:", "msec", "TolvFWDownDelay", &CGlobalParam::TolvFWDownDelay},
}};

std::string CleaningStation::SeriesPrefix(const std::string& printerName) {
    const std::size_t end = printerName.find_first_of("0123456789-_");
    return end == std::string::npos ? std::string() : printerName.substr(0, end);
}

bool CleaningStation::HasBelt(const std::string& prefix) {
    return prefix == "Serulen" || prefix == "Seulen";
}

bool CleaningStation::HasLiftButtons(const std::string& prefix) { return prefix != "QMX"; }

int CleaningStation::LimitWasherTime(int seconds) {
    return std::clamp(seconds, kMinWasherSeconds, kMaxWasherSeconds);
}
