/*
 * Records a job's cancel and its end, shared between threads through atomics and one mutex.
 */
#include "engine/DriverJobState.h"

void DriverJobState::Cancel() {
    m_bCancelled = 1;
    m_bDataEnded = true;
}

void DriverJobState::Finish(Outcome outcome, const DriverJobReason& reason) {
    if (outcome == Outcome::Pending) return;
    {
        std::lock_guard lock(m_mutex);
        if (m_outcome != Outcome::Pending) return;
        m_outcome = outcome;
        m_reason = reason;
    }
    // Set after outcome and reason are stored, so whoever this wakes reads both.
    m_finished.Set();
}

DriverJobState::Outcome DriverJobState::Result() const {
    std::lock_guard lock(m_mutex);
    return m_outcome;
}

DriverJobReason DriverJobState::Reason() const {
    std::lock_guard lock(m_mutex);
    return m_reason;
}
