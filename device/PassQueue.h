#pragma once

// The queue of pass records between the print engine's sender thread, which
// queues each pass after its data went out, and pass control, which takes
// them in order.

#include <cstddef>
#include <deque>
#include <mutex>

#include "device/PassRecord.h"

class PassQueue {
public:
    void Push(const PassRecord& pass);
    // Takes the oldest pass; false when the queue is empty.
    bool Pop(PassRecord& pass);
    void Clear();
    std::size_t Size() const;
    bool IsEmpty() const { return Size() == 0; }

private:
    mutable std::mutex m_mutex;
    std::deque<PassRecord> m_passes;
};
