#pragma once

// The checks before a print: can the machine print this task at all? Its
// file, copies and options, its colour count against the heads, whether its
// width fits the X travel from the chosen start and whether its length fits
// the feed travel. They run on the user-interface thread, show their own
// message on a refusal and answer true or false; the X range check answers
// whether the job fits, does not, or could not be judged because the board
// did not answer with the carriage's position. Besides, CheckPrintTask
// recomputes the store's reverse-print flag, the X range check keeps the
// carriage position it read, the Y range check the feed start.

#include <string>
#include <vector>

#include "engine/PrintXRangeCheck.h"

class CGlobalParam;
class PrintRoad;
struct TaskItem;

class PrintJobChecks {
public:
    // How long a position query waits for the board's answer (program ms);
    // without one the print is refused as unanswered.
    static constexpr int kPositionQueryTimeoutMs = 2000;

    explicit PrintJobChecks(PrintRoad& road) : m_road(road) {}

    // 1 print, 0 refused (its message shown). width: bytes of 8 dots.
    int CheckPrintTask(TaskItem& task, int width);
    int CheckPrintTaskCommon(TaskItem& task, int width);
    // The job's width from where it starts, on the board's check.
    RangeVerdict CheckPrintXRange(int width, const TaskItem& task);
    // Once every check let the job through: that its width was judged
    // against the configured range alone (the board did not answer with its
    // X travel), in the status bar. A refused job is told why instead.
    void SayHowJudged();
    // length: rows. No answer when the board did not tell where the table
    // stands and the job starts there.
    RangeVerdict CheckPrintRange(int length, const TaskItem& task);
    RangeVerdict CheckPrintRangeMultiOrigin(int length, const TaskItem& task);

    // The job's height in rows for the Y checks (cut fraction, copies, gaps).
    int JobHeightRows(const TaskItem& task, bool withCut) const;
    // Rows in millimetres at the task's Y resolution.
    double LengthMm(int rows, const TaskItem& task) const;
    // The task prints at its own size: its print mode has its file's
    // resolution, and the heads lay that mode's lines at their pitch. Else
    // says why and which resolutions the printer prints at their size.
    bool CheckResolution(const TaskItem& task);
    // Why the task does not print at its own size in its print mode, for
    // the operator (the resolutions and those the printer prints at their
    // size); empty when it does.
    static std::string ResolutionFault(const CGlobalParam& param, const TaskItem& task);
    // That no print mode prints a job of this resolution at its size, with
    // the resolutions the printer prints (those to rip or send a job at);
    // empty when a mode prints it.
    static std::string NoModeFault(const CGlobalParam& param, int xDpi, int yDpi);
    // Every member of a group prints in the group's print mode, at the
    // group's resolution: the first member that does not, named, with why;
    // empty when every one does. A group's print and a merge ask it of all
    // of them before anything moves or is made.
    static std::string GroupMemberFault(const CGlobalParam& param, const TaskItem& group,
                                        const std::vector<const TaskItem*>& members);

private:
    // The common checks of both entries: file, copies, pass covering. False
    // when refused.
    bool CheckFileAndCopies(const TaskItem& task);
    // Whether the heads print a job of `planes` planes, at one station or
    // at two.
    bool PlanesMatch(int planes) const;
    bool PlanesMatchTwoStations(int planes) const;
    // The job's colour count against the heads': false, with a box that
    // names the job's count and those the heads print, when they differ.
    bool CheckColourCount(const TaskItem& task, bool twoStations) const;
    void UpdateReversePrintFlag();
    // Queries the board; false without an answer in time.
    bool QueryXPosition(int* pulses);
    bool QueryYPosition(int* pulses);
    double HeadSpanMm(bool twoStations) const;
    double TailMm(const TaskItem& task) const;
    // Refusal of a range check: why, and the state back to ready.
    int RefuseRange(RangeVerdict verdict);
    int RefuseXRange(RangeVerdict verdict);

    PrintRoad& m_road;
    // The last X check let the job through on the configured range alone.
    bool m_bFitsOnSettingsOnly = false;
};
