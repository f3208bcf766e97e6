#pragma once

// Dated diagnostic logs in the folder "test" beside the program: one file per
// log name and day ("2024_03_07_command.log"), one line per call, CRLF line
// ends. A line holds at most 255 bytes with its line break; longer texts are
// cut (at a character boundary). When the folder is missing or the file cannot
// be opened the line is dropped without a report.

#include <ctime>
#include <mutex>
#include <string_view>

// Held while any line of any log is written.
extern std::mutex g_mtxCommandLog;

// withTime puts "%Y/%m/%d %H:%M:%S " (local time) before the text.
void WriteTestLog(std::string_view name, std::string_view text, bool withTime);

// The same at a given time: both the prefix and the file's date come from it.
void WriteTestLogAt(std::string_view name, std::string_view text, bool withTime, std::time_t when);
