#pragma once

// The machine's preparation before a print, after the checks and the gate's
// print operation and before the print thread starts: on roll machines of
// the "ZRN" series the positioning, front and rear bars and the feed to the
// start; the fans of the "TVQ" and "ZRN" series; on PrintVer 5 machines the
// feed axis to the Y start (a queue job's: on PrintVer 5 and 7 machines with
// a fixed Y origin, the table to it, and nothing else); a wipe or a purge when the settings ask for it;
// the head settings once more. Around the job the print thread restores the
// UV lamps' printing levels and lowers them afterwards (the older USB
// board's form is here; the newer boards' is the machine side's).

#include "platform/Event.h"

class PrintRoad;
struct TaskItem;

class PrintPreparation {
public:
    // Bar waits, program ms.
    static constexpr int kPositionBarMs = 5000;
    static constexpr int kFrontBarMs = 10000;
    static constexpr int kRearBarMs = 6000;
    // The Y move and the wipe end with a stop when the board never reports
    // them done within this time (the Y move's counted while the board
    // answers).
    static constexpr int kMoveBoundMs = 120000;

    explicit PrintPreparation(PrintRoad& road) : m_road(road) {}

    // 1 ready to print, 0 stop.
    int PositionBarsForPrint(TaskItem& task);
    int PrepareMachineForPrint();
    void PrepareFans();
    void RestoreUvLampLevels();
    void LowerUvLampLevels();
    // The queue road's preparation: on PrintVer 5 and 7 machines with a
    // fixed Y origin the table to it; false when the start is to end.
    bool PrepareQueuePrint();
    // The table (Y) to the job's start; false when the start is to end (the
    // operator's Cancel, the board gone, or no report within the bound).
    bool MoveYTo(int target);

private:
    // Bars of the ZRN series; false after a time-out (its message shown).
    bool SetBars();
    bool PressRoller(int bar, int value, int timeoutMs, const char* timeoutText, int pauseMs);
    void FeedToStart();
    // The wipe or purge before the print; false to stop.
    bool CleanHeads();
    // Waits for a board event pumping, giving up offline or after the bound.
    bool WaitDone(platform::Event& event);
    // The older board's lamp levels around a print, which its replies do
    // not carry.
    void ReportLegacyLampStateUnknown();

    PrintRoad& m_road;
};
