#pragma once

// One media type of the tension dialog's list: its name, gear ratio, four fan
// speeds and rear tension torque, kept in the store as the text
// "name,ratio,fan1,fan2,fan3,fan4,torque".

#include <array>
#include <string>

struct MediaEntry {
    std::string name;
    int gearRatio = 0;
    std::array<int, 4> fans{0, 0, 0, 0};
    int torque = 0;

    static constexpr int kFields = 7;
    // What each number takes, as the tension dialog's captions give it:
    // the gear ratio 0-500, each fan 0-100, the rear torque 0-100. The board
    // gets nothing else.
    static constexpr int kGearRatioMax = 500;
    static constexpr int kFanMax = 100;
    static constexpr int kTorqueMax = 100;

    // Every number within its range.
    bool NumbersInRange() const;

    std::string Format() const;
    // Reads a text as the list always has: the name is the text before the
    // first comma, each following field the leading number after the next
    // comma (0 when there is none).
    static MediaEntry Parse(const std::string& text);
    // A name that holds "," or "&" would split the entry or the list when it
    // is read back.
    static bool NameAllowed(const std::string& name);
};
