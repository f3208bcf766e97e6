#pragma once

// The month history file "History/YYYYMM.dat" in the program folder: every
// job that ends or stops appends its line to the file of the month it ends
// in. The file is never truncated; a writer holds it alone while it appends.
//
// Lines end as the files have always ended them on disk: the "\r\n" of a
// line is written in text mode, so it lands as 0D 0D 0A, and readers split
// at the line feed and drop the carriage returns before it.

#include <string>

#include "jobs/HistoryRecord.h"

class CGlobalParam;
struct TaskItem;

class HistoryMonthFile {
public:
    static std::string Folder();
    // The month's file: "%04d%02d.dat" of the time's year and month.
    static std::string PathFor(const HistoryTime& when);

    // Appends the line (ending in "\r\n") to the file of the month of when,
    // making the folder when it is missing. False when the file cannot be
    // opened or written; the line is then lost, and nobody is told.
    static bool Append(const std::string& line, const HistoryTime& when);

    // What a file job does when it ends or stops after passesDone of its
    // totalPasses: the line goes to the month's file, and a job that printed
    // more than 90 % of its passes, and not only a cut region, counts its
    // copies. Gives the copies to count into the task's printed count (0
    // for none); the task is left as it is: its count is the task list's
    // to raise. A run that did not end whole (endedWhole false: the board
    // did not report every pass printed) never counts, however far it came.
    static int AppendFileJob(const TaskItem& task, const CGlobalParam& store, double area,
                             int passesDone, int totalPasses, const HistoryTime& start,
                             const HistoryTime& now = HistoryTime::Now(), bool endedWhole = true);

    // The short line of a driver job.
    static bool AppendDriverJob(const TaskItem& task, double area, int passesDone,
                                int totalPasses, const HistoryTime& now = HistoryTime::Now());

    // The full line of a file job, as AppendFileJob writes it.
    static HistoryRecord FileJobRecord(const TaskItem& task, const CGlobalParam& store,
                                       double area, int passesDone, int totalPasses,
                                       const HistoryTime& start, const HistoryTime& now);
};
