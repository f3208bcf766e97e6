#pragma once

// A value the board told, kept past the query that asked for it: from a
// start's check to the move that uses it, or from a print's start to its
// end. It is either answered, with its value, or not answered; no value of
// T stands for "not answered" (a carriage at 0 is at home, a travel of 0 is
// what the board said). Whoever asks again forgets the last answer first,
// so that what an earlier query left never passes for this one's.
//
// Shared between the thread that asks and the one that uses the answer.

#include <mutex>
#include <optional>

template <typename T>
class KeptAnswer {
public:
    void Set(const T& value) {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_value = value;
    }
    // Keeps the query's outcome: its value, or nothing when it went
    // unanswered.
    void Keep(const std::optional<T>& answer) {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_value = answer;
    }
    void Forget() { Keep(std::nullopt); }
    std::optional<T> Get() const {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_value;
    }
    // The answer, which is then forgotten: for a value that belongs to the
    // one request it came with.
    std::optional<T> Take() {
        std::lock_guard<std::mutex> lock(m_mutex);
        std::optional<T> value = m_value;
        m_value.reset();
        return value;
    }

private:
    mutable std::mutex m_mutex;
    std::optional<T> m_value;
};
