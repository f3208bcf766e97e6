#pragma once

// The wait of one query for the board's answer to it. A query names the
// message code(s) that answer it and registers before it sends; the board
// status thread posts the code of every answer it reads, and a wait wakes
// only for an answer of its own codes that came after it registered. An
// answer that comes late (past its own query's time-out) therefore passes
// for no other query: the ordinary reply event, which every answer sets,
// would wake whichever query waits next and let it read a foreign value
// from the reply block.
//
//     ReplyWait reply{MSG_X_POSITION};
//     device.SendCommand(CMD_GET_X_POSITION);
//     if (!reply.Wait(timeoutMs)) ...        // its own time-out message
//
// A waiter on the user-interface thread waits on Event() through the
// pumping wait. Two waits for the same code both wake on its answer; what
// the answer carries stays in the board's reply block (g_deviceReply).

#include <cstddef>
#include <initializer_list>

#include "platform/Event.h"

class ReplyWait {
public:
    static constexpr std::size_t kMaxCodes = 4;

    explicit ReplyWait(std::initializer_list<int> codes);
    explicit ReplyWait(int code) : ReplyWait({code}) {}
    ~ReplyWait();
    ReplyWait(const ReplyWait&) = delete;
    ReplyWait& operator=(const ReplyWait&) = delete;

    // True when one of the codes arrived since registration (or since the
    // last wait that took one) within the time-out.
    bool Wait(int timeoutMs);
    // Signalled (auto-reset) by each answer of the codes: for the pumping
    // wait and the helpers that take an event.
    platform::Event& Event() { return m_event; }

    bool Answers(int code) const;

    // Called by the status threads for each answer they read: wakes every
    // registered wait of the code. Safe from any thread.
    static void Post(int code);
    // How many waits are registered for the code now: lets a test deliver
    // an answer only once the query it answers is waiting for it.
    static int Waiting(int code);

private:
    int m_codes[kMaxCodes] = {};
    std::size_t m_count = 0;
    platform::Event m_event;
};
