#pragma once

// The ring buffer between the driver-job intake and the driver job's line
// reader. The user-interface thread writes every block of the job into it
// (inside the handler of the plug-in's message); the print thread reads the
// same bytes out while the job prints. One writer, one reader, no lock: the
// byte count is the only field both change, atomically; each position
// belongs to one side.
//
// A writer that finds the buffer full waits (pumping the UI) until the
// reader has drained it below half (1 MiB of 2 MiB) or emptied it, so it
// refills a large piece at a time. A cancel of the driver job ends that wait
// and drops the rest of the block. There is no end mark: the reader knows
// from the job's header how many bytes belong to it.

#include <atomic>
#include <cstdint>
#include <memory>

#include "engine/DriverStreamSink.h"
#include "engine/load/RipByteStream.h"
#include "jobs/CDotnet_ManualResetEvent.h"

class JobRingBuffer : public DriverStreamSink, public RipByteStream {
public:
    static constexpr int kDriverJobCapacity = 0x200000;
    // A read that leaves less than this wakes a waiting writer.
    static constexpr int kRefillMark = 0x100000;

    // abortFlag: the driver job's own cancel flag (DriverJobState).
    explicit JobRingBuffer(int capacity = kDriverJobCapacity,
                           const std::atomic<int>* abortFlag = nullptr);
    ~JobRingBuffer() override;
    JobRingBuffer(const JobRingBuffer&) = delete;
    JobRingBuffer& operator=(const JobRingBuffer&) = delete;

    // Empties the buffer (the signals stay as they are).
    void Reset() override;
    bool IsEmpty() const override { return m_nCount.load(std::memory_order_acquire) == 0; }
    int Write(const uint8_t* data, int n) override;
    // Takes up to n bytes that have arrived; 0 when the buffer is empty.
    int Read(uint8_t* dest, int n);

    // RipByteStream: the line reader's view of the buffer.
    int64_t Read(void* dest, int64_t n) override;
    bool Aborted() const override { return m_pAbort != nullptr && m_pAbort->load() != 0; }

    int Capacity() const { return m_nCapacity; }
    int Count() const { return m_nCount.load(std::memory_order_acquire); }

    // While set, writes are accepted and discarded.
    std::atomic<bool> m_bClosed{false};
    // Sets it, also for a writer that waits for room right now.
    void Close();

    // The two signals, for tests that watch the hand-over.
    CDotnet_ManualResetEvent& SpaceEvent() { return m_space; }
    CDotnet_ManualResetEvent& DataEvent() { return m_data; }

private:
    void Put(const uint8_t* data, int k);
    void Take(uint8_t* dest, int k);

    const std::atomic<int>* m_pAbort;
    CDotnet_ManualResetEvent m_space;
    CDotnet_ManualResetEvent m_data;
    int m_nReadPos = 0;   // reader's
    int m_nWritePos = 0;  // writer's
    std::atomic<int32_t> m_nCount{0};
    std::unique_ptr<uint8_t[]> m_storage;
    int m_nCapacity;
};
