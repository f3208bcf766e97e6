#pragma once

// The print thread: carries one print from the printing state entered by
// the print start until the machine is ready again. It tells the board the
// job's head type and bit order, builds the job through the road's job
// factory, runs it, updates the task list, and after the job moves the
// carriage, ends the job on the board, resets the data pipe and leaves the
// machine flashing, moisturising or ready. After an engine abort it resets
// the machine instead.
//
// Every wait on the board is in slices and ends when the machine drops
// offline (or, for the job's own end, when the job was aborted).

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include "device/KeptAnswer.h"
#include "engine/DriverJobState.h"
#include "platform/Event.h"
#include "platform/WorkerThread.h"

class PrintRoad;
class CPrint;
class DriverStreamJob;
struct TaskItem;

// What the print start hands the print thread.
struct PrintThreadParam {
    int startPos = 0;  // carriage X start in X motor pulses
    // The job the start built and found printable before it prepared the
    // machine; the thread prints this one (a file print without one builds
    // its own). Moved along, so that the job goes once its run has ended.
    // A queue print's is its first copy's.
    std::shared_ptr<CPrint> job;
    // A queue print: the plug-in's job it prints (null: the one handed over).
    std::shared_ptr<DriverJobState> driverJob;
};

// How a file print (print or batch print thread) ended, for those that act
// on it: the hot folder deletes a job file, and the queue print counts a
// member's copy, only after a print that ended whole.
struct PrintOutcome {
    uint64_t print = 0;         // the print's number: PrintsRun() once its job ran
    bool printedWhole = false;  // the board reported every pass of the job printed
};

class PrintThreads {
public:
    // How long the board usually takes over an end step (program ms): past
    // it the wait says what it waits for and asks a board that answers.
    static constexpr int kEndStepUsualMs = 15000;
    static constexpr int kTravelQueryMs = 2000;
    static constexpr int kBarMs = 5000;
    static constexpr int kFrontBarMs = 10000;

    explicit PrintThreads(PrintRoad& road) : m_road(road) {}
    ~PrintThreads();
    PrintThreads(const PrintThreads&) = delete;
    PrintThreads& operator=(const PrintThreads&) = delete;

    // Starts the print thread at the lowest priority; it owns the parameter.
    void StartPrintThread(PrintThreadParam param);
    // The thread procedure: 0 after a full run or an abort, 1 when the end
    // steps were abandoned (machine offline, purge failed).
    unsigned PrintThread(PrintThreadParam param);
    bool Running() const { return m_bRunning; }
    // The print thread's body has not returned: from its start to its last
    // step, also while the machine already shows ready and the thread still
    // runs its final steps (the lamps lowered, a box of its own answered).
    // No print starts until it is false; nothing ever waits for it inside a
    // start.
    bool Busy() const { return m_thread.Running(); }

    // File prints whose job has run, and how the last one ended: a caller
    // that read PrintsRun() before its print started finds its own print's
    // outcome when the number is above the count it read.
    uint64_t PrintsRun() const;
    PrintOutcome LastOutcome() const;

    // The batch print thread: a group task's members printed as one job.
    void StartBatchPrintThread(PrintThreadParam param);
    unsigned BatchPrintThread(PrintThreadParam param);

    // The driver print thread: one driver job per vertical copy of the
    // running (driver) task, each fed by the driver-job intake while it runs.
    void StartDriverPrintThread(PrintThreadParam param);
    unsigned DriverPrintThread(PrintThreadParam param);
    // The running driver job (m_pDriverPrint); null while there is none.
    // The caller's share keeps the job while it feeds it.
    std::shared_ptr<DriverStreamJob> DriverPrint() const;
    // The plug-in's job the next driver print thread prints; the thread
    // takes it and finishes its state when it ends. Its start takes it to
    // build the thread's first job (a new state when none was handed).
    void HandDriverJob(std::shared_ptr<DriverJobState> job);
    std::shared_ptr<DriverJobState> TakeDriverJob();
    // Waits for a running print thread to end; on the user-interface thread
    // the window goes on meanwhile (the thread may be showing a box there).
    void Join();

    // Told on the starting thread as each print thread (file, batch or
    // driver print) is started: what belonged to the print before it (its
    // status text) goes.
    void SetStartListener(std::function<void()> listener) { m_onStart = std::move(listener); }
    // The same for a print of no print thread of these (a test print), as
    // the machine takes it.
    void TellStart() const {
        if (m_onStart) m_onStart();
    }

private:
    // The copies cell of a running task: all copies, and the one printing.
    static std::string CopiesText(int copies, int current);
    // The running task, shared for the life of this thread's print: the
    // list may let it go meanwhile. Taken by the start, or by the thread.
    TaskItem* HeldTask();
    void HoldTask();
    // Notes the job's end and tells the operator when it did not print whole.
    void NoteOutcome(CPrint& job, bool whole);
    void SetReverseBit(const TaskItem& task);
    unsigned OfflineRun(TaskItem& task, int startPos, std::shared_ptr<CPrint> job);
    // Asks the board for its X travel, kept for this print's end move; no
    // answer keeps none and is told.
    void QueryXTravel();
    // Runs the job (the start's, else one built now); true when it ran to
    // its end. ran: whether its run began (false for a job refused before
    // it, which sent the board nothing).
    bool RunJob(TaskItem& task, int startPos, bool batch, std::shared_ptr<CPrint> job, bool* ran);
    // The start's job, or one the factory builds for the task.
    std::shared_ptr<CPrint> JobFor(TaskItem& task, int startPos, bool batch, std::shared_ptr<CPrint> job);
    // A job refused before its run began: nothing of it reached the board,
    // so nothing is parked, ended or flashed; the machine is ready, as a
    // refused start leaves it. lampLevels: the lamps raised for the job
    // go back down.
    void EndRefused(bool lampLevels);
    // The print and batch print threads: batch prints the group as one job.
    unsigned RunPrint(PrintThreadParam param, bool batch);
    // The end move after the job; false when the machine dropped offline.
    // driver: the lamp rule is an odd PrintVer, and the feed stays.
    // feed: the second station's feed after the move (not for a batch).
    bool EndMove(int startPos, bool driver = false, bool feed = true);
    bool MoveXTo(int x);
    bool EndJobOnBoard();
    void SetBarsAfterPrint();
    // lampLevels: lower the lamps when the machine ends ready.
    void FinalState(bool lampLevels = true);
    // An end step's wait on the board (what it waits for as a string id;
    // the re-ask of a lost report, if any): false when the machine dropped.
    bool WaitWhileOnline(platform::Event& event, int whatTextId,
                         const std::function<bool()>& reask = {});
    // The acknowledgement of the run's end of job, while the board is
    // connected and the job not aborted.
    bool WaitJobEndAck();
    // The board is gone for the end steps: not connected, or silent past
    // the usual time of the program's own queries. A job's end then waits
    // for no report: the board is reset, and the machine is offline until
    // it answers.
    bool BoardGoneForEndSteps() const;
    // The re-ask of a lost end-of-job acknowledgement.
    std::function<bool()> ResendJobEnd();
    void End();
    // The end steps after a driver job (no lamp levels); the exit code.
    unsigned DriverEndSteps(int startPos);
    // Runs the copies of a driver job; how the job ended, with the text that
    // tells the operator why when it did not print whole.
    // ran: whether any copy's run began.
    // first: the first copy's job, built by the start (else built here).
    DriverJobState::Outcome RunDriverCopies(TaskItem& task, int startPos,
                                            const std::shared_ptr<DriverJobState>& state,
                                            std::shared_ptr<CPrint> first, DriverJobReason* message,
                                            bool* ran);
    void SetDriverPrint(const std::shared_ptr<CPrint>& job);

    PrintRoad& m_road;
    platform::WorkerThread m_thread;
    std::atomic<bool> m_bRunning{false};
    mutable std::mutex m_driverMutex;
    std::shared_ptr<CPrint> m_pDriverPrint;
    std::shared_ptr<TaskItem> m_held;
    // The X travel (pulses) the board told for the print this thread runs:
    // asked at its start, used by its end move; forgotten as each print
    // begins, so that an earlier print's answer never moves this one.
    KeptAnswer<int> m_xTravel;
    mutable std::mutex m_outcomeMutex;
    uint64_t m_nPrints = 0;
    PrintOutcome m_outcome;
    std::function<void()> m_onStart;
    std::shared_ptr<DriverJobState> m_pNextDriverJob;
};
