/*
 * Pumps until the worker's body signals its end; only Join then joins, so after WaitEnd the thread
 * stays joinable.
 */
#include "platform/WorkerThread.h"

#include "platform/WaitPumping.h"

namespace platform {

bool WorkerThread::WaitEnd(int timeoutMs) {
    if (!m_thread.joinable()) return true;
    if (IsCurrent()) return false;
    return WaitPumping(m_ended, timeoutMs);
}

void WorkerThread::Join() {
    if (!m_thread.joinable() || IsCurrent()) return;
    WaitPumping(m_ended);
    m_thread.join();
}

}  // namespace platform
