#include "ui/machine/MediaEntry.h"

#include <cstdlib>

#include "config/CGlobalParam.h"

namespace {

// The leading number of the text, 0 when it starts with none.
int LeadingInt(const std::string& text) {
    return static_cast<int>(std::strtol(text.c_str(), nullptr, 10));
}

// Moves the rest past its first comma and reads the number there; a rest
// without a comma has no more fields.
int NextField(std::string& rest) {
    if (rest.find(',') == std::string::npos) {
        rest.clear();
        return 0;
    }
    std::string left;
    std::string right;
    CGlobalParam::SplitPair(rest, left, right);
    rest = right;
    return LeadingInt(rest);
}

}  // namespace

std::string MediaEntry::Format() const {
    std::string text = name;
    for (int v : {gearRatio, fans[0], fans[1], fans[2], fans[3], torque})
        text += "," + std::to_string(v);
    return text;
}

MediaEntry MediaEntry::Parse(const std::string& text) {
    MediaEntry e;
    e.name = text.substr(0, text.find(','));
    std::string rest = text;
    e.gearRatio = NextField(rest);
    for (int& fan : e.fans) fan = NextField(rest);
    e.torque = NextField(rest);
    return e;
}

bool MediaEntry::NumbersInRange() const {
    const auto within = [](int value, int most) { return value >= 0 && value <= most; };
    if (!within(gearRatio, kGearRatioMax) || !within(torque, kTorqueMax)) return false;
    for (int fan : fans)
        if (!within(fan, kFanMax)) return false;
    return true;
}

bool MediaEntry::NameAllowed(const std::string& name) {
    return name.find(',') == std::string::npos && name.find('&') == std::string::npos;
}
