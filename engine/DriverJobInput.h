#pragma once

// A driver job's data intake: moves the blocks that the printer-driver
// plug-in places in the shared memory "mySharedMemory" into the job's ring
// buffer. Runs on the user-interface thread inside the handling of the
// plug-in's message; the plug-in waits for that message to return, so the
// block stays in the view meanwhile.
//
// Blocks go in pieces of 2 MiB (the ring buffer's capacity); every write
// waits, pumping the UI, until the reader on the print thread has made room.
// A length beyond the mapping is cut to the mapping: nothing is read past it.

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/DriverJobReason.h"
#include "engine/DriverStreamSink.h"

class DriverJobState;

namespace platform {
class SharedMemory;
}

class DriverJobInput {
public:
    static constexpr int kPieceBytes = 0x200000;

    // abortFlag: the driver job's own cancel flag (DriverJobState).
    explicit DriverJobInput(const std::atomic<int>* abortFlag);
    ~DriverJobInput();
    DriverJobInput(const DriverJobInput&) = delete;
    DriverJobInput& operator=(const DriverJobInput&) = delete;

    // Empties the sink for the job's data and maps the shared memory
    // read-only. False (with the errno value in *error) when it cannot be
    // opened; no block can be passed on then.
    bool OpenSharedMemory(DriverStreamSink* sink, int* error = nullptr);
    bool IsOpen() const { return m_pSharedView != nullptr; }
    // The mapping's size in bytes (0 while closed).
    uint64_t ViewBytes() const;

    // Copies the first n bytes of the view into the job's sink, those from
    // `from` on when the bytes before went already. False at once when the
    // job was cancelled, there is no job or its memory is not open; true
    // when the bytes (at most the mapping's size) are in.
    static bool SendSharedMemoryData(DriverJobInput* job, uint64_t n, uint64_t from = 0);

    // The bytes the last call passed on (after the cut to the mapping).
    uint64_t LastSentBytes() const { return m_nLastSent; }

private:
    const std::atomic<int>* m_pAbort;
    std::unique_ptr<platform::SharedMemory> m_pSharedView;
    DriverStreamSink* m_pRingBuffer = nullptr;
    std::vector<uint8_t> m_pCopyBuffer;
    int m_nPieceBytes = kPieceBytes;
    uint64_t m_nLastSent = 0;
};

// A running driver print job as the driver-job intake reaches it: its data
// intake and the ring buffer its line reader empties.
class DriverStreamJob {
public:
    virtual ~DriverStreamJob() = default;
    virtual DriverJobInput& Input() = 0;
    virtual DriverStreamSink& Sink() = 0;
    // The state of the plug-in's job this print reads (shared with it).
    virtual std::shared_ptr<DriverJobState> State() const = 0;
    // The job has stopped reading: data that still comes is dropped rather
    // than waited for.
    virtual void CloseStream() {}
    // Every row of the job's raster arrived; and how many whole rows did.
    virtual bool StreamComplete() const { return true; }
    virtual int RowsArrived() const { return 0; }
    // What the job's history line recorded as printed ("the board printed
    // 2 of 9 passes (22.2 %)"); empty while no line was written.
    virtual DriverJobReason PrintedShare() const { return {}; }
    // Why the job refused to print; empty when it did not.
    virtual DriverJobReason RefusalReason() const { return {}; }
};

// Hands a driver job built by the print start the first of the plug-in's
// data (at least its header), so that the job can be asked for its refusals
// before anything moves for it; empty when it did, else why not.
using DriverFirstData = std::function<DriverJobReason(DriverStreamJob&)>;
