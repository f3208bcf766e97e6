#pragma once

// The writer thread of a double-sided build. The build thread lays rows out
// into buffers taken from a small circulating set and hands each to the
// writer with the file and offset it belongs at; the writer writes them in
// order and gives the buffer back. Reading, copying and writing overlap while
// memory stays bounded by the set. Each build has its own writer, so two
// builds may run at once.

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class DuplexWriter {
public:
    static constexpr int kBuffers = 4;

    DuplexWriter();
    ~DuplexWriter();
    DuplexWriter(const DuplexWriter&) = delete;
    DuplexWriter& operator=(const DuplexWriter&) = delete;

    // A buffer of size bytes (contents unspecified); waits while all of the
    // set are queued or being written.
    std::vector<uint8_t> TakeBuffer(size_t size);
    // Queues data for writing at offset of the open file fd.
    void Write(int fd, int64_t offset, std::vector<uint8_t> data);
    // Writes what is queued and ends the thread. False when a write failed.
    bool Finish();

    bool Failed() const;
    // The system's error number of the write that failed (errno).
    int ErrorNumber() const;

private:
    struct Piece {
        int fd;
        int64_t offset;
        std::vector<uint8_t> data;
    };

    void Run();
    bool WriteAll(const Piece& piece);

    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<Piece> m_queue;
    std::vector<std::vector<uint8_t>> m_free;
    int m_out = 0;  // buffers taken and not yet given back
    bool m_stop = false;
    bool m_failed = false;
    int m_errorNumber = 0;
    std::thread m_thread;
};
