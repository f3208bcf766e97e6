/*
 * Hands records over first in, first out under one mutex; Pop tests and takes within a single lock
 * and leaves the caller's record untouched when empty.
 */
#include "device/PassQueue.h"

void PassQueue::Push(const PassRecord& pass) {
    std::lock_guard lock(m_mutex);
    m_passes.push_back(pass);
}

bool PassQueue::Pop(PassRecord& pass) {
    std::lock_guard lock(m_mutex);
    if (m_passes.empty()) return false;
    pass = m_passes.front();
    m_passes.pop_front();
    return true;
}

void PassQueue::Clear() {
    std::lock_guard lock(m_mutex);
    m_passes.clear();
}

std::size_t PassQueue::Size() const {
    std::lock_guard lock(m_mutex);
    return m_passes.size();
}
