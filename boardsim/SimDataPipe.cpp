/*
 * Holds bytes in a ring and lets them out to a sink at a set rate, working out the amount from the
 * time between calls. Callers supply that time; SetRate and a rate-limited Write first drain up to
 * it. At rate 0 data goes straight to the sink.
 */
#include "boardsim/SimDataPipe.h"

#include <algorithm>

namespace boardsim {

void SimDataPipe::Configure(std::size_t capacity, uint64_t bytesPerSecond) {
    m_ring = SimByteRing(std::max<std::size_t>(capacity, 4096));
    m_rate = bytesPerSecond;
    Reset();
}

void SimDataPipe::SetRate(uint64_t bytesPerSecond, Clock::time_point now, const Sink& sink) {
    Drain(now, sink);
    m_rate = bytesPerSecond;
    // Without a rate a write passes straight through: what is still held
    // leaves before it, so that the bytes keep their order.
    if (m_rate == 0) m_ring.Pop(m_ring.Size(), sink);
    m_lastDrain = now;
}

void SimDataPipe::Reset() {
    m_ring.Clear();
    m_credit = 0;
}

std::size_t SimDataPipe::Write(const uint8_t* data, std::size_t size, std::size_t unit,
                               Clock::time_point now, const Sink& sink) {
    unit = std::max<std::size_t>(unit, 1);
    if (m_rate == 0) {
        // Without a rate limit the data passes straight through.
        if (sink && size > 0) sink(data, size);
        m_ring.PassThrough(size);
        m_totalTaken += size;
        return size;
    }
    Drain(now, sink);
    if (m_ring.Size() == 0) m_lastDrain = now;
    // Rounds down to whole units: 1000 bytes offered with 700 free and a unit of 256 gives 512.
    const std::size_t take = std::min(size, m_ring.Room()) / unit * unit;
    m_ring.Push(data, take);
    m_totalTaken += take;
    return take;
}

void SimDataPipe::Drain(Clock::time_point now, const Sink& sink) {
    if (m_rate == 0 || m_ring.Size() == 0) {
        m_lastDrain = now;
        m_credit = 0;
        return;
    }
    const double seconds = std::chrono::duration<double>(now - m_lastDrain).count();
    m_lastDrain = now;
    if (seconds <= 0) return;
    // Fractions carry over while data remains: at 1000 bytes per second, 1.5 ms adds 1.5, so one
    // byte leaves and 0.5 stays.
    m_credit += seconds * static_cast<double>(m_rate);
    const auto count =
        static_cast<std::size_t>(std::min(m_credit, static_cast<double>(m_ring.Size())));
    m_credit -= static_cast<double>(count);
    m_ring.Pop(count, sink);
    if (m_ring.Size() == 0) m_credit = 0;
}

}  // namespace boardsim
