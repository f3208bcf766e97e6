#pragma once

// The program's side of the printer-driver plug-in's protocol: the handler
// of the registered message "VORNMESSAGE" (lParam the step, wParam a block's
// length). Every step runs on the user-interface thread inside the plug-in's
// synchronous send, so the plug-in writes its next block only after the step
// returned:
//   0 first block: the job's header is copied (and checked) out of the
//     shared memory;
//   5 start: the job settings window, the task, the driver print start and
//     block 1 into the job's ring buffer;
//   1 every further block into the ring buffer (waiting, with the UI alive,
//     while the buffer is full);
//   2 cancel, 3 pause, 4 continue, 6 end of the data.
// A job whose header is refused, that the print start refuses or that is
// cancelled drops its further blocks; its steps answer 0 where the plug-in
// can tell the print queue.

#include <cstdint>

#include "engine/load/RipFileHeader.h"

class DriverJobHost;

class DriverJobIntake {
public:
    // How long block 1 waits for the driver print job once its thread was
    // started (program ms).
    static constexpr int kJobWaitMs = 20000;

    explicit DriverJobIntake(DriverJobHost& host) : m_host(host) {}

    // 1 done; 0 when a first block's memory or header cannot be taken, or a
    // start found no print to feed.
    int64_t OnDriverMessage(uint64_t wParam, int64_t lParam);

    const RipFileHeader& Header() const { return m_driverJobHeader; }

private:
    int64_t OpenJob(uint64_t length);
    void NextBlock(uint64_t length);
    int64_t StartJob();
    // Waits for the operator's answer; false when the job was cancelled first.
    bool WaitForOperator();
    void AddTaskWithChoices(bool confirmed);
    bool FeedFirstBlock();
    void Refuse(const std::string& text);

    DriverJobHost& m_host;
    RipFileHeader m_driverJobHeader;  // the frame's own copy
};
