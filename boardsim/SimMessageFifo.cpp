/*
 * Queues a message as four words sharing one release time and hands them out singly once that time
 * has come. Push keeps release times from falling along the queue, which lets Depth stop at the
 * first word still held back.
 */
#include "boardsim/SimMessageFifo.h"

namespace boardsim {

void SimMessageFifo::Push(const Message& message, Clock::time_point visibleAt) {
    // A message never overtakes an earlier one: the FIFO keeps its order.
    if (!m_words.empty() && m_words.back().visibleAt > visibleAt)
        visibleAt = m_words.back().visibleAt;
    for (std::size_t i = 0; i < 4; ++i) {
        const uint32_t word = uint32_t{message[4 * i]} << 24 | uint32_t{message[4 * i + 1]} << 16 |
                              uint32_t{message[4 * i + 2]} << 8 | uint32_t{message[4 * i + 3]};
        m_words.push_back({word, visibleAt});
    }
}

uint32_t SimMessageFifo::Depth(Clock::time_point now) const {
    uint32_t depth = 0;
    for (const Word& w : m_words) {
        if (w.visibleAt > now) break;
        ++depth;
    }
    return depth;
}

uint32_t SimMessageFifo::PopWord(Clock::time_point now) {
    if (m_words.empty() || m_words.front().visibleAt > now) return 0;
    const uint32_t value = m_words.front().value;
    m_words.pop_front();
    return value;
}

// Counts back from the end of the queue, so the last message must still be whole: keepWords 1
// drops three words.
void SimMessageFifo::TruncateLast(std::size_t keepWords) {
    if (m_words.size() < 4 || keepWords >= 4) return;
    m_words.resize(m_words.size() - (4 - keepWords));
}

}  // namespace boardsim
