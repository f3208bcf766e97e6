#pragma once

// A step the program asked of the board whose answer the machine waits for
// in a working state: the move to the flash position, the return from it.
// The step is kept from its ask until its answer, or until the machine left
// the state it waits in by another road (a reset, the board gone, a jog).
// An ask gone unanswered past the board's usual answer time is asked again
// once the board speaks: the board then reads the ask, and the answer to the
// lost one will not come after it. A board that says nothing at all is asked
// again now and then: that is how it is heard. The answers to earlier asks
// that come after the step was answered move nothing. Any thread.

#include <cstdint>
#include <mutex>
#include <optional>

class AskedStep {
public:
    struct Kind {
        int command;  // what is asked of the board (CMD_...)
        int answer;   // the board's answer that ends the step (MSG_...)
        // The states the machine waits in for the answer.
        bool (*awaitedIn)(uint8_t state);
        // What the status bar says while the step goes unanswered (a
        // string id).
        int unansweredText;
    };
    // answerMs: the board's usual answer time; retryMs: how often a board
    // that says nothing at all is asked again.
    AskedStep(Kind kind, int64_t answerMs, int64_t retryMs);
    AskedStep(const AskedStep&) = delete;
    AskedStep& operator=(const AskedStep&) = delete;

    int Command() const { return m_kind.command; }
    int UnansweredText() const { return m_kind.unansweredText; }
    // The first ask goes out now: from now on the step waits for its answer.
    void Asked(int64_t now);
    // The step has waited past the board's usual answer time.
    bool Unanswered(int64_t now) const;
    // The same, while the machine still waits for it in `state`: a machine
    // that left its state by another road (the board dropped, a reset) no
    // longer waits, even before the next message read ends the step.
    bool UnansweredIn(uint8_t state, int64_t now) const {
        return m_kind.awaitedIn(state) && Unanswered(now);
    }
    // After each message read (MSG_NONE when nothing came in time), in the
    // state the message left: true when the step is to be asked again now
    // (the caller sends it).
    bool FollowUp(int messageCode, bool boardHeard, uint8_t state, int64_t now);
    // An answer to an earlier ask that came after the step was answered:
    // taken once, it moves nothing.
    bool TakeLateAnswer(int messageCode);

private:
    struct Asks {
        int64_t firstMs = 0;
        int64_t lastMs = 0;
        int count = 0;
    };
    const Kind m_kind;
    const int64_t m_answerMs;
    const int64_t m_retryMs;
    mutable std::mutex m_mutex;
    std::optional<Asks> m_asks;
    int m_lateAnswers = 0;  // answers still to come for a step answered
};
