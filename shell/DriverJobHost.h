#pragma once

// What the driver-job intake needs of the main frame. The main frame's
// implementation is MainFrameDriverJobHost; tests use a fake.

#include <memory>
#include <string>

#include "engine/DriverJobInput.h"
#include "engine/DriverJobReason.h"
#include "engine/load/RipFileHeader.h"

class CGlobalParam;
class DriverJobState;
class DriverStreamJob;

class DriverJobHost {
public:
    virtual ~DriverJobHost() = default;

    virtual CGlobalParam& Store() = 0;
    // The driver job being received or printed (m_bDriverJob while set);
    // null when none is.
    virtual void SetDriverJob(std::shared_ptr<DriverJobState> job) = 0;

    // Fills the job settings window from g_driverJobHeader and the store and
    // shows it (it answers through g_nDriverJobDialogState); hides it again.
    virtual void ShowDriverJobDialog() = 0;
    virtual void HideDriverJobDialog() = 0;
    virtual void BringToFront() = 0;
    // Skip white off for good: the store, the toolbar's check box, saved.
    virtual void SwitchSkipWhiteOff() = 0;

    // Adds the job's task to the task list, with the print type, speed and
    // direction the store holds now.
    virtual void AddRipTask(const RipFileHeader& header) = 0;
    // The job's task will not print (its start was refused): its row says it
    // ended, as a print's end says it of a job that printed.
    virtual void EndRipTask() {}
    // The driver print start for the job; true when it started the driver
    // print thread, which then finishes the job's state (the start sets
    // g_bDriverJobChecked and g_bDriverStreamOk). firstData hands the print
    // job the start builds its first data, so that the start asks it for its
    // refusals before anything moves; a start that refused the job for a
    // reason of its own has finished the job's state with it.
    virtual bool StartDriverPrint(std::shared_ptr<DriverJobState> job, const DriverFirstData& firstData) = 0;
    // The running driver print job (m_pDriverPrint); null while there is
    // none. ClearDriverPrint forgets it when a new job opens.
    // The intake holds the job while it feeds it: a job whose print ended
    // meanwhile goes only when the intake lets it go.
    virtual std::shared_ptr<DriverStreamJob> DriverPrint() = 0;
    virtual void ClearDriverPrint() = 0;

    // A print of the window runs (a file, batch or test print, a print
    // still in its final steps, or a loop or queue print between its
    // copies): a queue job waits for its end.
    virtual bool PrintRuns() = 0;
    // A print may not start now (a print starts, prints or still ends, or
    // the window is inside a box or a wait): a new job's first block is
    // answered "busy" and the plug-in offers it again, waiting in its own
    // process.
    virtual bool PrintMustWait() { return false; }
    // The window is closing: a new job is refused (the print queue hears
    // so at once), nothing of it starts.
    virtual bool Closing() { return false; }

    // The print queue's cancel of the job that prints: no question.
    virtual void CancelPrintFromQueue() = 0;
    // Pause and continue, as the operator's.
    virtual void OnPrintPause() = 0;
    virtual void OnPrintContinue() = 0;

    // Tells the operator (in the program's language) and the log why a
    // driver job was refused.
    virtual void ReportDriverJobError(const DriverJobReason& reason) = 0;
    // The machine's state as the status view names it.
    virtual std::string MachineStateText() { return {}; }
};
