#pragma once

// A board query the main thread sends on the status thread's schedule. The
// schedule posts its requests to the main thread; while that thread is busy
// (a file opening, a long check) they pile up and would go out as one burst,
// whose answers the status thread then reads one by one, ahead of every
// other reply: a position asked for right after waits seconds. So a query is
// sent again only once the board answered the last one, or when the board
// has left it unanswered for a while.

#include <atomic>
#include <cstdint>

class OutstandingQuery {
public:
    explicit OutstandingQuery(int64_t unansweredMs) : m_unansweredMs(unansweredMs) {}

    // Whether the query may go out at nowMs; when it may, it counts as sent.
    // The main thread only.
    bool TryAsk(int64_t nowMs);
    // The board's answer came (any thread).
    void Answered() { m_answered.store(true); }

private:
    const int64_t m_unansweredMs;
    std::atomic<bool> m_answered{true};
    int64_t m_askedAtMs = 0;
};
