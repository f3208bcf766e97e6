/*
 * Writes queued pieces on a thread of its own, in the order they came, using a limited set of
 * recycled buffers. A buffer goes from TakeBuffer through Write to Run, which returns it to
 * m_free. One mutex guards this state, and one condition serves both waiting sides.
 */
#include "jobs/DuplexWriter.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

DuplexWriter::DuplexWriter() : m_thread([this] { Run(); }) {}

DuplexWriter::~DuplexWriter() { Finish(); }

std::vector<uint8_t> DuplexWriter::TakeBuffer(size_t size) {
    std::unique_lock lock(m_mutex);
    // Only Run lowers m_out, so each buffer taken must be passed to Write, or the callers end up
    // waiting here.
    m_changed.wait(lock, [this] { return m_out < kBuffers; });
    ++m_out;
    std::vector<uint8_t> buffer;
    if (!m_free.empty()) {
        buffer = std::move(m_free.back());
        m_free.pop_back();
    }
    // A recycled buffer can still hold old bytes, so the caller has to fill all of it.
    buffer.resize(size);
    return buffer;
}

void DuplexWriter::Write(int fd, int64_t offset, std::vector<uint8_t> data) {
    {
        std::lock_guard lock(m_mutex);
        m_queue.push_back(Piece{fd, offset, std::move(data)});
    }
    m_changed.notify_all();
}

// Run leaves only when the queue is empty, so the descriptors must stay open until this returns. A
// second call finds nothing to join.
bool DuplexWriter::Finish() {
    {
        std::lock_guard lock(m_mutex);
        m_stop = true;
    }
    m_changed.notify_all();
    if (m_thread.joinable()) m_thread.join();
    return !Failed();
}

bool DuplexWriter::Failed() const {
    std::lock_guard lock(m_mutex);
    return m_failed;
}

int DuplexWriter::ErrorNumber() const {
    std::lock_guard lock(m_mutex);
    return m_errorNumber;
}

void DuplexWriter::Run() {
    for (;;) {
        Piece piece;
        {
            std::unique_lock lock(m_mutex);
            m_changed.wait(lock, [this] { return m_stop || !m_queue.empty(); });
            if (m_queue.empty()) return;
            piece = std::move(m_queue.front());
            m_queue.pop_front();
        }
        // After a failure the rest is dropped; the buffers still go back so
        // the build thread never waits for good.
        const bool skip = Failed();
        const bool ok = skip || WriteAll(piece);
        // Read at once, before the lock or other calls can change errno.
        const int errorNumber = errno;
        {
            std::lock_guard lock(m_mutex);
            if (!ok && !m_failed) {
                m_failed = true;
                m_errorNumber = errorNumber;
            }
            m_free.push_back(std::move(piece.data));
            --m_out;
        }
        m_changed.notify_all();
    }
}

bool DuplexWriter::WriteAll(const Piece& piece) {
    size_t done = 0;
    while (done < piece.data.size()) {
        // A short write continues where it ended: after 4096 of 10000 bytes, the next call starts
        // 4096 further on.
        const ssize_t n = ::pwrite(piece.fd, piece.data.data() + done, piece.data.size() - done,
                                   piece.offset + static_cast<int64_t>(done));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            if (n == 0) errno = EIO;
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}
