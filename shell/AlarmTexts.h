#pragma once

// The texts of the alarms the board status thread asks the main frame to
// show (frame command FRAMECMD_ALARM), one row per alarm code.

#include <string>

struct AlarmText {
    int code;
    int stringId;           // string-table text, 0 for a fixed one
    const char* fixedText;  // fixed text when stringId is 0
    bool askReset;          // a yes/no question whose Yes resets the machine
};

// The row of the alarm code, or null when the code shows nothing.
const AlarmText* FindAlarmText(int code);
std::string AlarmMessage(const AlarmText& alarm);
