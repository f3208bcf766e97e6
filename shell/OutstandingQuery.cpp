/*
 * Lets a query out once the last is answered or overdue.
 */
#include "shell/OutstandingQuery.h"

bool OutstandingQuery::TryAsk(int64_t nowMs) {
    if (!m_answered.load() && nowMs - m_askedAtMs < m_unansweredMs) return false;
    m_answered.store(false);
    m_askedAtMs = nowMs;
    return true;
}
