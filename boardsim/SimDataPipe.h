#pragma once

// The print-data pipe of one card: a bounded buffer that takes data from the
// driver's writes and drains it toward the heads at a set rate. While it
// cannot take a whole write unit more, the card reports itself busy.
//
// Registers it drives: CUR_WM (bytes buffered), CUR_WR_PTR and CUR_RD_PTR
// (byte positions of the write and read side in the buffer, wrapping at its
// capacity). A pipe reset drops everything buffered and zeroes both.

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "boardsim/SimByteRing.h"

namespace boardsim {

class SimDataPipe {
public:
    using Clock = std::chrono::steady_clock;
    // Receives the data as it leaves the pipe (what the heads would print).
    using Sink = std::function<void(const uint8_t* data, std::size_t size)>;

    // bytesPerSecond 0 drains at once: the pipe takes every write whole.
    // Made empty: for a pipe that holds no data yet.
    void Configure(std::size_t capacity, uint64_t bytesPerSecond);
    // A new rate from now on. What the pipe holds stays and leaves first:
    // what the old rate let out by now, then the rest at the new rate (all
    // of it at once when the new rate is 0).
    void SetRate(uint64_t bytesPerSecond, Clock::time_point now, const Sink& sink);
    uint64_t Rate() const { return m_rate; }
    std::size_t Capacity() const { return m_ring.Capacity(); }

    // Takes as much of the data as fits, in whole units; returns the count.
    std::size_t Write(const uint8_t* data, std::size_t size, std::size_t unit,
                      Clock::time_point now, const Sink& sink);
    // Lets time pass: moves what the rate allows out to the sink.
    void Drain(Clock::time_point now, const Sink& sink);
    void Reset();

    bool IsFull(std::size_t unit) const { return m_ring.Room() < std::max<std::size_t>(unit, 1); }
    bool IsEmpty() const { return m_ring.Size() == 0; }
    std::size_t Buffered() const { return m_ring.Size(); }
    uint32_t WaterMark() const { return static_cast<uint32_t>(m_ring.Size()); }
    uint32_t WritePointer() const { return static_cast<uint32_t>(m_ring.WritePosition()); }
    uint32_t ReadPointer() const { return static_cast<uint32_t>(m_ring.ReadPosition()); }
    uint64_t TotalTaken() const { return m_totalTaken; }

private:
    SimByteRing m_ring{64u << 20};
    uint64_t m_rate = 0;
    uint64_t m_totalTaken = 0;
    double m_credit = 0;
    Clock::time_point m_lastDrain{};
};

}  // namespace boardsim
