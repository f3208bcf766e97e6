#pragma once

// The passes the sender has put on the board, in pass order, for pass
// control. The sender appends; pass control reads them by index while the
// sender goes on appending, and never removes one. Every access takes the
// queue's lock, and a read hands out a copy, so a reader never sees an
// element that an append is moving.

#include <cstddef>
#include <deque>
#include <mutex>

#include "engine/PrintPassRecord.h"

class PrintPassQueue {
public:
    void Append(const PrintPassRecord& pass);
    // Copies record index into pass; false when there is no such record.
    bool Get(std::size_t index, PrintPassRecord& pass) const;
    std::size_t Size() const;
    void Clear();

private:
    mutable std::mutex m_mutex;
    std::deque<PrintPassRecord> m_passes;
};
