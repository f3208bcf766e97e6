#pragma once

// One driver job's own state: whether its data has ended, whether it was
// cancelled, and how its print ended. The driver-job intake (user-interface
// thread) makes one for every job the plug-in opens; the driver print thread
// and the job it builds share it (the job's ring buffer, data intake and
// reader poll its cancel flag), so each holds it as long as it may look at
// it. A job that ends, or is cancelled, never touches another job's state.

#include <atomic>
#include <mutex>
#include <string>

#include "engine/DriverJobReason.h"
#include "platform/Event.h"

class DriverJobState {
public:
    enum class Outcome {
        Pending,       // not ended yet
        PrintedWhole,  // every row of the job printed
        CutShort,      // printed, but its data ended before its last row
        Cancelled,     // cancelled by the print queue or the operator
        Failed,        // refused, or its print stopped or failed
    };

    DriverJobState() = default;
    DriverJobState(const DriverJobState&) = delete;
    DriverJobState& operator=(const DriverJobState&) = delete;

    // The flag the job's ring buffer, data intake and reader poll: set, their
    // waits end and the job's further data is dropped.
    const std::atomic<int>* CancelFlag() const { return &m_bCancelled; }
    void Cancel();
    bool Cancelled() const { return m_bCancelled.load() != 0; }

    // The plug-in has sent the job's last block (or the job was cancelled):
    // once its ring is empty no byte will come.
    void EndData() { m_bDataEnded = true; }
    bool DataEnded() const { return m_bDataEnded.load() || Cancelled(); }

    // A print thread was started for the job; it finishes the job's state.
    void MarkStarted() { m_bStarted = true; }
    bool Started() const { return m_bStarted.load(); }

    // The job's end; the first call counts. reason: what the operator and
    // the print queue are told when the job did not print whole.
    void Finish(Outcome outcome, const DriverJobReason& reason = {});
    bool Finished() const { return Result() != Outcome::Pending; }
    Outcome Result() const;
    DriverJobReason Reason() const;
    // Set once the job has finished.
    platform::Event& FinishedEvent() { return m_finished; }

private:
    std::atomic<int> m_bCancelled{0};
    std::atomic<bool> m_bDataEnded{false};
    std::atomic<bool> m_bStarted{false};
    mutable std::mutex m_mutex;
    Outcome m_outcome = Outcome::Pending;
    DriverJobReason m_reason;
    platform::Event m_finished{true, false};
};
