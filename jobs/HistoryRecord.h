#pragma once

// The lines of the month history file: one per file job that ends or stops
// (the full line) and one per driver job (the short line), fields separated
// by ">". The production statistics read them back.

#include <ctime>
#include <string>

// A local calendar time as the history lines write it.
struct HistoryTime {
    int year = 0;
    int month = 0;  // 1-12
    int day = 0;
    int hour = -1;
    int minute = -1;
    int second = -1;

    // The local time of the moment; the fields above as they stand (0 for the
    // date, -1 for the time of day) when it cannot be formed.
    static HistoryTime FromEpoch(std::time_t when);
    static HistoryTime Now() { return FromEpoch(std::time(nullptr)); }

    // "%04d%02d%02d%02d%02d%02d".
    std::string Stamp() const;
};

// Passes done of a job's passes: the fraction (0 when the job has no pass)
// and the percent, at most 100.
struct HistoryProgress {
    double fraction = 0.0;
    double percent = 0.0;
    static HistoryProgress Of(int passesDone, int totalPasses);
};

struct HistoryRecord {
    HistoryTime end;        // when the line is written
    std::string fileName;   // as HistoryFileName gives it
    int passes = 0;         // the print mode's total passes
    int direction = 0;      // the task's direction index
    int xDpi = 0;
    int yDpi = 0;
    double area = 0.0;      // square metres printed
    double percent = 0.0;   // of the job's passes, at most 100
    HistoryTime start;      // when the job's pass loop began

    // "end>file>passes>direction>XxY>area>percent>start\r\n"
    std::string FileJobLine() const;
    // "date>file>area>percent\r\n" of a driver job.
    std::string DriverJobLine() const;
};

// The file name of a job path: the text after its last separator ("\" or
// "/"), the whole text when it has none. A ">" or a line break would split
// the line where the readers do not expect it and becomes "_".
std::string HistoryFileName(const std::string& ripPath);
