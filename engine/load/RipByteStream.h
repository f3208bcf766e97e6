#pragma once

// A job that arrives as a byte stream (a driver job): the 48-byte header,
// then the raster, block by block. The stream's owner (the job ring buffer)
// implements it; the file loader reads a stream through it.

#include <cstdint>

class RipByteStream {
public:
    virtual ~RipByteStream() = default;
    // Up to n bytes that have arrived; 0 when none have yet.
    virtual int64_t Read(void* dest, int64_t n) = 0;
    // The job was cancelled: stop waiting for more.
    virtual bool Aborted() const = 0;
};

// What a stream-fed loader keeps of its stream.
struct RipStreamState {
    RipByteStream* source = nullptr;
    int64_t bytesLeft = 0;  // raster bytes still to come
};
