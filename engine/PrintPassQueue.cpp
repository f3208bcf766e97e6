/*
 * Stores passes behind one mutex locked inside each method, so two calls in a row are not one
 * atomic step.
 */
#include "engine/PrintPassQueue.h"

void PrintPassQueue::Append(const PrintPassRecord& pass) {
    std::lock_guard lock(m_mutex);
    m_passes.push_back(pass);
}

bool PrintPassQueue::Get(std::size_t index, PrintPassRecord& pass) const {
    std::lock_guard lock(m_mutex);
    // An index equal to the size, such as 0 when empty, leaves pass untouched.
    if (index >= m_passes.size()) return false;
    pass = m_passes[index];
    return true;
}

std::size_t PrintPassQueue::Size() const {
    std::lock_guard lock(m_mutex);
    return m_passes.size();
}

void PrintPassQueue::Clear() {
    std::lock_guard lock(m_mutex);
    m_passes.clear();
}
