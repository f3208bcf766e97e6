#include "shell/AskedStep.h"

AskedStep::AskedStep(Kind kind, int64_t answerMs, int64_t retryMs)
    : m_kind(kind), m_answerMs(answerMs), m_retryMs(retryMs) {}

void AskedStep::Asked(int64_t now) {
    std::lock_guard lock(m_mutex);
    m_asks = Asks{now, now, 1};
    m_lateAnswers = 0;
}

bool AskedStep::Unanswered(int64_t now) const {
    std::lock_guard lock(m_mutex);
    return m_asks && now - m_asks->firstMs >= m_answerMs;
}

bool AskedStep::FollowUp(int messageCode, bool boardHeard, uint8_t state, int64_t now) {
    std::lock_guard lock(m_mutex);
    if (!m_asks) return false;
    // Its answer, or anything else that ended the wait: the step is over.
    // Answers to the earlier asks may still come.
    if (messageCode == m_kind.answer || !m_kind.awaitedIn(state)) {
        if (messageCode == m_kind.answer) m_lateAnswers = m_asks->count - 1;
        m_asks.reset();
        return false;
    }
    const int64_t waited = now - m_asks->lastMs;
    if (waited < m_answerMs || (!boardHeard && waited < m_retryMs)) return false;
    m_asks->lastMs = now;
    ++m_asks->count;
    return true;
}

bool AskedStep::TakeLateAnswer(int messageCode) {
    if (messageCode != m_kind.answer) return false;
    std::lock_guard lock(m_mutex);
    // While the step waits, its answer is its own; with none waiting it is
    // the late answer to an earlier ask.
    if (m_lateAnswers == 0 || m_asks) return false;
    --m_lateAnswers;
    return true;
}
