#pragma once

// Where the blocks of a driver job go on their way to the job's line reader:
// the job ring buffer. The driver-job input (DriverJobInput) writes every
// block into it on the user-interface thread; the reader takes the bytes out
// on the print thread.

#include <cstdint>

class DriverStreamSink {
public:
    virtual ~DriverStreamSink() = default;
    // Empties the sink for a new job's data.
    virtual void Reset() = 0;
    virtual bool IsEmpty() const = 0;
    // Puts n bytes in, waiting (and pumping the UI) while the sink is full.
    // Bytes that arrive after a cancel are dropped. Always 1.
    virtual int Write(const uint8_t* data, int n) = 0;
};
