#pragma once

// The production records read back from the month history files: printed
// area per day, month or year, the jobs behind a day, month or year, and
// today's output. The files are read afresh at each query; the list of files
// is made once, when the object is made, as the page that shows them does.
//
// Lines that do not parse (a date that is not 8 digits, a full line whose end
// stamp is not 14 digits, an area that is not a number, a field count other
// than 8 or 4) are left out and counted. Driver jobs' short lines
// ("date>file>area>percent") count with their own area.

#include <string>
#include <vector>

#include "jobs/HistoryRecord.h"

struct HistoryLine {
    int year = 0;
    int month = 0;
    int day = 0;
    bool full = false;                // the eight fields of a file job
    std::vector<std::string> fields;  // fields 1..8 at 0..7 (4 for a short line)
    double area = 0.0;

    // False when the line does not parse.
    static bool Parse(const std::string& line, HistoryLine& out);
};

class HistoryStatistics {
public:
    enum class Mode { Day, Month, Year };

    struct Row {
        std::string number;  // "%d", from 1
        std::string date;    // "%04d %02d %02d", "%04d %02d" or "%04d"
        std::string area;    // "%.2f"
    };
    struct Summary {
        std::vector<Row> rows;
        bool hasTotal = false;  // no history files: no total row either
        std::string totalCount;
        std::string totalArea;
        int skipped = 0;        // lines that did not parse
    };
    struct JobRow {
        std::string cells[10];
    };
    struct Jobs {
        std::vector<JobRow> rows;
        int skipped = 0;
    };

    // Lists "History/*.dat" of the program folder, in name order.
    HistoryStatistics();

    const std::vector<std::string>& Files() const { return m_files; }

    // yearEntry: 0 every year, i the year 2000 + i (a typed year, -1, reads
    // as 1999). monthEntry: 0 every month, m month m (only with a year).
    Summary Query(Mode mode, int yearEntry, int monthEntry) const;
    Summary ByDay(int yearEntry, int monthEntry) const;
    Summary ByMonth(int yearEntry, int monthEntry) const;
    Summary ByYear(int yearEntry, int monthEntry) const;

    // The jobs of a summary row's date (month 0: the whole year; day 0: the
    // whole month).
    Jobs Details(int year, int month, int day) const;
    // Year, month and day of a summary row's date text (0 where absent).
    static void DateOfRow(const std::string& date, int& year, int& month, int& day);

    // Square metres of the lines of that day in its month's file.
    double TodayOutput(const HistoryTime& today, int* skipped = nullptr) const;

private:
    // The file's parsed lines; false when it cannot be read.
    static bool ReadLines(const std::string& path, std::vector<HistoryLine>& lines, int& skipped);
    static bool Passes(const HistoryLine& line, int yearEntry, int monthEntry);
    Summary DaysOrMonths(int yearEntry, int monthEntry, bool byMonth) const;
    static void AddJob(Jobs& jobs, const HistoryLine& line);
    static void Finish(Summary& summary, double total);

    std::vector<std::string> m_files;
};
