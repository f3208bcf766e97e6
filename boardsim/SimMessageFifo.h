#pragma once

// The message FIFO of one card: the board's 16-byte messages, each held as
// four 32-bit words (byte 4i in bits 24-31 of word i), read one word per
// register read. A message may be held back until a given time, which is
// how a late board is played.

#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <deque>

namespace boardsim {

class SimMessageFifo {
public:
    using Clock = std::chrono::steady_clock;
    using Message = std::array<uint8_t, 16>;

    void Push(const Message& message, Clock::time_point visibleAt);
    // Words the program can read now (the depth register).
    uint32_t Depth(Clock::time_point now) const;
    // The next word, or 0 when none is readable.
    uint32_t PopWord(Clock::time_point now);
    void Clear() { m_words.clear(); }
    // Leaves only the first words of the last message queued, as a board
    // that hangs half-way through a message would.
    void TruncateLast(std::size_t keepWords);

private:
    struct Word {
        uint32_t value;
        Clock::time_point visibleAt;
    };
    std::deque<Word> m_words;
};

}  // namespace boardsim
