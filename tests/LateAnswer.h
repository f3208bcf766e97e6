#pragma once

// A board that answers a query late: an answer to another query (one that
// came past its own wait) arrives first, and the query's own answer only
// after it, while the query still waits for it. A query that took the first
// for its own would read what the reply block held before its answer came.
//
// Each answer is delivered as the status thread delivers a reply row:
// `deliver` posts its code (and sets the ordinary reply event).
//
// The own answer comes from a thread of its own and must come within the
// query's time-out. A sped-up clock makes that time-out a few real
// milliseconds, which a loaded machine's scheduler can outlast, so the
// clock runs at real time while answers are given: the query's time-out is
// then the program's own.

#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "device/DeviceGlobals.h"
#include "device/ReplyWait.h"
#include "platform/Clock.h"
#include "platform/WaitUntil.h"

namespace stelmar_test {

class LateAnswers {
public:
    using Deliver = std::function<void(int code)>;

    explicit LateAnswers(Deliver deliver = Plain) : m_deliver(std::move(deliver)) {}
    ~LateAnswers() { Join(); }
    LateAnswers(const LateAnswers&) = delete;
    LateAnswers& operator=(const LateAnswers&) = delete;

    // Called where the board takes the query: the foreign answer at once;
    // the own one, with what `fill` writes into the reply block, once a
    // query waits for it (never, when none does).
    void Answer(int foreign, int own, std::function<void()> fill) {
        m_deliver(foreign);
        // A query registers before it sends: when it already waits, its
        // answer goes at once, with no look every few milliseconds between.
        const bool waiting = ReplyWait::Waiting(own) > 0;
        std::lock_guard lock(m_mutex);
        m_threads.emplace_back([this, own, waiting, fill = std::move(fill)] {
            if (!waiting && !WaitUntil([own] { return ReplyWait::Waiting(own) > 0; })) return;
            fill();
            m_deliver(own);
        });
    }

    void Join() {
        std::vector<std::thread> threads;
        {
            std::lock_guard lock(m_mutex);
            threads.swap(m_threads);
        }
        for (std::thread& t : threads) t.join();
    }

    // What the status thread does with a reply row's code (the ordinary
    // event too, so that a query that still waited on it would be caught).
    static void Plain(int code) {
        ReplyWait::Post(code, g_deviceReply);
        g_evtCmdReply.Set();
    }

private:
    platform::ScopedClockScale m_realTime{1};
    Deliver m_deliver;
    std::mutex m_mutex;
    std::vector<std::thread> m_threads;
};

}  // namespace stelmar_test
