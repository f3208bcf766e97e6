#pragma once

// The wait of one query for the board's answer to it. A query names the
// message code(s) that answer it and registers before it sends; the board
// status thread posts the code of every answer it reads, and a wait wakes
// only for an answer of its own codes that came after it registered. An
// answer that comes late (past its own query's time-out) therefore passes
// for no other query: the ordinary reply event, which every answer sets,
// would wake whichever query waits next and let it read a foreign value.
//
//     ReplyWait reply{MSG_X_POSITION};
//     device.SendCommand(CMD_GET_X_POSITION);
//     if (!reply.Wait(timeoutMs)) ...        // its own time-out message
//     const DeviceReplyBlock& answer = reply.Answer();
//     position = answer.axisPos0;
//
// The answer's values come with its wake: the post hands every wait of the
// code a copy of the reply block as the status thread decoded it for that
// answer, and the query reads that copy, never the status thread's own
// block, which the next answer overwrites while the query still reads.
//
// A waiter on the user-interface thread waits on Event() through the
// pumping wait. Two waits for the same code both wake on its answer.

#include <cstddef>
#include <initializer_list>
#include <memory>

#include "device/DeviceReplyBlock.h"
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

    // The reply block as it stood when the latest answer of the codes was
    // posted to this wait; all zero before any came. Each call takes the
    // latest one: read the values of one answer through one reference. The
    // reference holds until the next call or the wait's end, whatever the
    // status thread posts meanwhile.
    const DeviceReplyBlock& Answer();

    bool Answers(int code) const;

    // Called by the status threads for each answer they read, once the
    // answer's values are decoded into `answer`: wakes every registered wait
    // of the code and hands it a copy of `answer`. Safe from any thread; the
    // caller alone may write `answer` meanwhile.
    static void Post(int code, const DeviceReplyBlock& answer);
    // How many waits are registered for the code now: lets a test deliver
    // an answer only once the query it answers is waiting for it.
    static int Waiting(int code);

private:
    int m_codes[kMaxCodes] = {};
    std::size_t m_count = 0;
    platform::Event m_event;
    // Set by Post under the registry's lock; taken by Answer under it.
    std::shared_ptr<const DeviceReplyBlock> m_posted;
    // The waiter's own: read without a lock.
    std::shared_ptr<const DeviceReplyBlock> m_taken;
};
