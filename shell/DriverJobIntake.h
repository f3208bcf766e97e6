#pragma once

// The program's side of the printer-driver plug-in's protocol: the handler
// of the registered message "VORNMESSAGE" (lParam the step, wParam a block's
// length). Every step runs on the user-interface thread inside the plug-in's
// synchronous send, so the plug-in writes its next block only after the step
// returned:
//   0 first block: the job's header is copied (and checked) out of the
//     shared memory;
//   5 start: the job settings window, the task, the driver print start
//     (which hands the job it builds the block's header, so that the job's
//     refusals come before anything moves) and the rest of block 1 into
//     the job's ring buffer;
//   1 every further block into the ring buffer (waiting, with the UI alive,
//     while the buffer is full);
//   2 cancel (no question: the print stops at once), 3 pause, 4 continue,
//   6 end of the data: answered once the job's print has ended, 1 only
//   when it printed whole.
// Each job has its own state (DriverJobState), shared with its print. One
// job at a time: a first block that comes while an earlier job or a print of
// the window's own still prints, or while no print may start (another print
// starts, prints or ends), is answered "busy", and the plug-in offers it
// again later; 7 (a job waiting behind another asks whether anything
// prints) is answered "busy" while a job is taken or anything prints.
// A job whose header is refused, that the print start refuses or that is
// cancelled drops its further blocks; its steps answer 0 where the plug-in
// can tell the print queue, with the reason the operator was told (for a
// refused print start, what its box said) as the answer's text, in the
// queue's fixed English (DriverJobReason).

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/DriverJobReason.h"
#include "engine/load/RipFileHeader.h"

class DriverJobHost;
class DriverJobState;
class DriverStreamJob;

class DriverJobIntake {
public:
    // How long block 1 waits for the driver print job once its thread was
    // started (program ms). Only a thread that hangs before making its job
    // meets it: one that fails ends the job and the wait with it. Before the
    // job the thread may ask the board for its travel, with its own time-out.
    static constexpr int kJobWaitMs = 120000;

    // The end of a job looks at the job's state this often while it waits
    // for the print (pumping the UI meanwhile).
    static constexpr int kEndWaitSliceMs = 100;

    struct Options {
        // How long one ask of a job's end waits for its print before it is
        // answered "busy" (program ms): well within the plug-in's bound on
        // an answer.
        int endAnswerMs = 10000;
    };

    explicit DriverJobIntake(DriverJobHost& host) : DriverJobIntake(host, Options{}) {}
    DriverJobIntake(DriverJobHost& host, const Options& options)
        : m_host(host), m_options(options) {}

    // 1 done; 0 when a first block's memory or header cannot be taken, a
    // start found no print to feed, or a job ended without printing whole;
    // 2 (a first block) an earlier job still prints, (the end) the job
    // still prints. With an answer 0 the reason goes where `reason` points.
    int64_t OnDriverMessage(uint64_t wParam, int64_t lParam, std::string* reason = nullptr);

    const RipFileHeader& Header() const { return m_driverJobHeader; }
    // The job the plug-in streams now (null before the first).
    std::shared_ptr<DriverJobState> Job() const { return m_pJob; }
    // The queue was told "busy" at the job's end and asks again for it: the
    // answer is owed until it asks (a queue that never asks again is owed
    // nothing once the time of an answer has passed).
    bool EndAnswerOwed() const;

private:
    static constexpr int64_t kNoBusyAnswer = -1;
    int64_t m_nBusyAnsweredAtMs = kNoBusyAnswer;  // real ms (RealNowMs); UI thread
    static int64_t RealNowMs();
    int64_t OpenJob(uint64_t length);
    void NextBlock(uint64_t length);
    void CancelJob();
    int64_t EndJob();
    int64_t StartJob();
    // The job still takes data (not refused, cancelled or ended).
    bool Taking() const;
    // A job is taken or printed, or a print of the window runs.
    bool Busy() const;
    // The print of this job, when it runs and the intake may feed it.
    std::shared_ptr<DriverStreamJob> JobOf(const std::shared_ptr<DriverJobState>& state);
    static void Drop(DriverJobState& job, const DriverJobReason& text);
    // A started job that cannot be fed: its print thread ends it.
    void CancelStarted(const DriverJobReason& text);
    // Tells the operator why the job did not print whole (once a job); the
    // print queue hears the same reason in its own words.
    void Report(const DriverJobReason& reason);
    // Why the print start refused the job: what its last box told the
    // operator, else the machine's state.
    DriverJobReason StartRefusal(const std::vector<std::string>& boxTexts) const;
    // Waits for the operator's answer; false when the job was cancelled first.
    bool WaitForOperator();
    void AddTaskWithChoices(bool confirmed);
    // The first block into the job's print: the rest of it after the header
    // when the print start had the header, else all of it.
    bool FeedFirstBlock();
    // The first block's header into the job the print start built, for the
    // job's refusals before anything moves; empty when it is in, else why not.
    DriverJobReason FeedHeader(DriverStreamJob& job);
    void Refuse(const DriverJobReason& text);

    DriverJobHost& m_host;
    Options m_options;
    RipFileHeader m_driverJobHeader;  // the frame's own copy
    std::shared_ptr<DriverJobState> m_pJob;
    bool m_bJobReported = false;
    // Bytes of the first block the print start's job had already.
    uint64_t m_nFirstBlockFed = 0;
    // What the print queue is told of the job that did not print whole.
    std::string m_strReason;
};
