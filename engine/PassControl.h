#pragma once

// The pass-control thread of a print. The board prints a pass only when it
// has both the pass's data (from the sender) and its commands; pass control
// gives the commands, one pass after the other, each once the board reported
// the pass before done (4031). Between passes it runs the maintenance a
// long print needs (flash, clean, wipe, purge), moves the feed of skipped
// blank passes, lowers the media bars and the front beam once enough media
// has been fed, corrects the drift of a double-sided print's rear side,
// keeps the task's resume point and writes the progress texts.
//
// Every wait of it ends when the job is stopped or aborted or the machine
// drops offline, so it always ends, and the sender with it.

#include <cstdint>

#include "engine/PrintPassRecord.h"
#include "platform/Event.h"

class CGlobalParam;
class CPrint;
class CVornDeviceInterface;
class PrintFrame;
struct TaskItem;

class PassControl {
public:
    // offline: the twin of offline debug mode, which works without a board.
    PassControl(CPrint& job, bool offline);
    int Run();

private:
    enum class Step { Go, End, Stop, StopAfterWait, StopBlank, Abort };

    void ComputeStartValues();
    Step WaitForRecord(int pass);
    Step WaitWhileHeld();
    // Waits for a board report (what it waits for as a string id, its usual
    // time): Go when it comes, onStop when the job is stopped (the
    // operator's cancel among others), Abort when the job is aborted, the
    // machine drops offline or (timeoutMs above 0) the report is overdue; no
    // time counts while the print is held, unless countHeld. resendCode, when
    // not 0, is the command the report acknowledges: a lost report is asked
    // for with it again (BoardWait's re-ask).
    Step WaitReport(platform::Event& report, int whatTextId, int usualMs, Step onStop,
                    int timeoutMs = 0, bool countHeld = false, int resendCode = 0);
    Step Maintenance(int pass);
    void PreMove();
    Step FirstPass();
    // The board's start of the job: Go once started, a stop when the board
    // refused it or the pass loop ended without starting it.
    Step WaitBoardStart();
    Step BlankPasses();
    void MediaBars();
    Step WaitPassDone();
    // The board reported the passes before `passes` printed.
    void ReportPrinted(int passes);
    Step SendPass();
    void RearSideDrift();
    void Progress(int pass);
    int Exit(Step how);
    int Finish();
    // The machine has dropped offline (never in offline debug mode, where the
    // machine is offline by design).
    bool MachineGone() const;

    CPrint& m_job;
    CGlobalParam& m_param;
    PrintFrame& m_frame;
    CVornDeviceInterface* m_pDevice;
    TaskItem& m_task;
    const bool m_offline;
    const bool m_testJob;

    // Values of the whole job.
    double m_beamDistanceMm = 0.0;
    int m_frontBarPulses = 0;
    int m_positionBarPulses = 0;
    int m_totalPasses = 0;
    int m_passTimeoutMs = 0;
    int m_flashInterval = 0;
    int m_cleanInterval = 0;
    int m_scrapeInterval = 0;
    int m_lag = 0;
    double m_area = 0.0;
    int m_totalRows = 0;
    int m_rowsPerCopy = 0;

    // Running values.
    PrintPassRecord m_pass;      // the pass being handled
    PrintPassRecord m_lastSent;  // the last pass whose commands went out
    bool m_commandsSent = false;
    int m_beamSum = 0;
    int m_frontBarSum = 0;
    int m_positionBarSum = 0;
    bool m_beamDone = false;
    bool m_frontBarDone = false;
    bool m_positionBarDone = false;
    int m_xDrift = 0;
    int m_yDrift = 0;
    int m_prevStepSum = 0;
    int m_curStepSum = 0;
    int64_t m_pass1TimeMs = 0;
    double m_secondsPerPass = 0.0;
    double m_speed = 0.0;
};
