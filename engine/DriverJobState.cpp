#include "engine/DriverJobState.h"

void DriverJobState::Cancel() {
    m_bCancelled = 1;
    m_bDataEnded = true;
}

void DriverJobState::Finish(Outcome outcome, const std::string& message) {
    if (outcome == Outcome::Pending) return;
    {
        std::lock_guard lock(m_mutex);
        if (m_outcome != Outcome::Pending) return;
        m_outcome = outcome;
        m_strMessage = message;
    }
    m_finished.Set();
}

DriverJobState::Outcome DriverJobState::Result() const {
    std::lock_guard lock(m_mutex);
    return m_outcome;
}

std::string DriverJobState::Message() const {
    std::lock_guard lock(m_mutex);
    return m_strMessage;
}
