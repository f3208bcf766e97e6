#include "jobs/JobRingBuffer.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "platform/Event.h"

JobRingBuffer::JobRingBuffer(int capacity, const std::atomic<int>* abortFlag)
    : m_pAbort(abortFlag),
      m_space(false, abortFlag),
      m_data(true, abortFlag),
      m_storage(new uint8_t[static_cast<size_t>(std::max(capacity, 1))]),
      m_nCapacity(std::max(capacity, 1)) {
    Reset();
}

JobRingBuffer::~JobRingBuffer() = default;

void JobRingBuffer::Reset() {
    m_nCount.store(0, std::memory_order_release);
    m_nReadPos = 0;
    m_nWritePos = 0;
}

void JobRingBuffer::Close() {
    m_bClosed = true;
    m_space.Set();  // a writer waiting for room drops its rest
}

int JobRingBuffer::Write(const uint8_t* data, int n) {
    while (n > 0) {
        if (m_bClosed.load()) break;
        const int free = m_nCapacity - Count();
        if (free > 0) {
            const int k = std::min(free, n);
            Put(data, k);
            data += k;
            n -= k;
            continue;
        }
        m_space.Reset();
        // The reader may have made room between the look and the reset: its
        // signal is gone, so look again before waiting for the next one.
        if (m_nCapacity - Count() > 0) continue;
        m_data.Set();
        if (!m_space.Wait(platform::kInfinite, false)) break;  // cancelled: the rest is dropped
    }
    m_data.Set();
    return 1;
}

void JobRingBuffer::Put(const uint8_t* data, int k) {
    if (m_bClosed.load()) return;
    const int first = std::min(k, m_nCapacity - m_nWritePos);
    std::memcpy(m_storage.get() + m_nWritePos, data, static_cast<size_t>(first));
    std::memcpy(m_storage.get(), data + first, static_cast<size_t>(k - first));
    m_nWritePos = (m_nWritePos + k) % m_nCapacity;
    m_nCount.fetch_add(k, std::memory_order_acq_rel);
}

void JobRingBuffer::Take(uint8_t* dest, int k) {
    const int first = std::min(k, m_nCapacity - m_nReadPos);
    std::memcpy(dest, m_storage.get() + m_nReadPos, static_cast<size_t>(first));
    std::memcpy(dest + first, m_storage.get(), static_cast<size_t>(k - first));
    m_nReadPos = (m_nReadPos + k) % m_nCapacity;
    m_nCount.fetch_sub(k, std::memory_order_acq_rel);
}

int JobRingBuffer::Read(uint8_t* dest, int n) {
    int got = 0;
    while (n > 0) {
        const int count = Count();
        if (count != 0) {
            const int k = std::min(count, n);
            Take(dest + got, k);
            got += k;
            n -= k;
            continue;
        }
        m_data.Reset();
        m_space.Set();
        if (IsEmpty()) return got;
        // Bytes came between the two looks: take them at once. (A wait for
        // the writer's data signal here could miss it, set before our reset
        // by a writer whose block was its last, and never end.)
        if (Aborted()) break;
    }
    if (Count() < kRefillMark) m_space.Set();
    return got;
}

int64_t JobRingBuffer::Read(void* dest, int64_t n) {
    const int piece = static_cast<int>(std::min<int64_t>(n, std::numeric_limits<int>::max()));
    return piece <= 0 ? 0 : Read(static_cast<uint8_t*>(dest), piece);
}
