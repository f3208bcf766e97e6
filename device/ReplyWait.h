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
// pumping wait.
//
// Queries whose answers share a code are kept apart. Where the answer names
// what it answers (the axis of an axis-value answer), a wait names it too
// and takes only the answers of its own: the X travel's wait never wakes
// for a lift travel. Where the answer does not tell the queries apart (the
// same code for two rollers, a head's voltage and all voltages, two version
// targets), two queries never wait at once: a wait that shares a code with
// a wait of another query registers only once that one has ended. Waits of
// one query (made at the same place in the code) wait together and both
// wake on its answer.

#include <cstddef>
#include <initializer_list>
#include <memory>
#include <source_location>
#include <thread>

#include "device/DeviceReplyBlock.h"
#include "platform/Event.h"

class ReplyWait {
public:
    static constexpr std::size_t kMaxCodes = 4;
    // The longest a wait stands behind another query's wait of the same
    // code (program ms) before it registers anyway, as a wait whose answer
    // may then be the other's: no query waits on the board longer than
    // this, and one that holds its wait longer (a box in its scope) does
    // not hold every later query with it.
    static constexpr int kMaxQueueMs = 35 * 1000;

    // The axis an axis-value answer (code 3610) names: the X travel, the
    // lift's travel.
    struct Axis {
        int index;
    };

    explicit ReplyWait(std::initializer_list<int> codes,
                       std::source_location query = std::source_location::current());
    explicit ReplyWait(int code, std::source_location query = std::source_location::current())
        : ReplyWait({code}, query) {}
    ReplyWait(int code, Axis axis, std::source_location query = std::source_location::current());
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
    // Whether the answer posted with the code is one for this wait.
    bool Takes(int code, const DeviceReplyBlock& answer) const;

    // Called by the status threads for each answer they read, once the
    // answer's values are decoded into `answer`: wakes every registered wait
    // of the code and hands it a copy of `answer`. Safe from any thread; the
    // caller alone may write `answer` meanwhile.
    static void Post(int code, const DeviceReplyBlock& answer);
    // How many waits are registered for the code now: lets a test deliver
    // an answer only once the query it answers is waiting for it.
    static int Waiting(int code);
    // How many waits of the code stand behind another query's wait now.
    static int Queued(int code);

private:
    // Registers once no wait of another query shares an answer with it.
    void Register();
    bool SharesAnswersWith(const ReplyWait& other) const;
    bool SameQueryAs(const ReplyWait& other) const;

    int m_codes[kMaxCodes] = {};
    std::size_t m_count = 0;
    int m_axis = -1;  // the axis of the answers it takes; -1 every answer
    std::source_location m_query;
    std::thread::id m_thread = std::this_thread::get_id();
    platform::Event m_event;
    // Set by Post under the registry's lock; taken by Answer under it.
    std::shared_ptr<const DeviceReplyBlock> m_posted;
    // The waiter's own: read without a lock.
    std::shared_ptr<const DeviceReplyBlock> m_taken;
};
