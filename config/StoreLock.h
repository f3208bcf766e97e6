#pragma once

// The one store is changed on the user-interface thread (a reload when the
// operator switches the printer model, a dialog's OK, a toolbar choice)
// while the board's status, device and print threads read it. Those threads
// take what they need as one copy under Read(); whoever changes the store's
// fields in place holds Write(), so that a copy is always the whole of one
// state, never half of a change.
//
// A writer holds Write() over its field writes only: never across a send to
// the board (the send reads the store, and its answer comes through the
// status thread, which waits for the lock), a box or any other wait.

#include <functional>
#include <mutex>
#include <shared_mutex>

class StoreLock {
public:
    // The write lock, held for the scope's life.
    class [[nodiscard]] WriteScope {
    public:
        WriteScope();
        ~WriteScope();
        WriteScope(const WriteScope&) = delete;
        WriteScope& operator=(const WriteScope&) = delete;

    private:
        std::unique_lock<std::shared_mutex> m_lock;
    };

    // Held while a copy of the store's fields is taken. Short, and never
    // around a call that waits on another thread.
    [[nodiscard]] static std::shared_lock<std::shared_mutex> Read();
    // Held while the fields are changed in place.
    static WriteScope Write();

    // Told, on the writing thread and with the lock held, as each write
    // scope begins (true) and ends (false); so that a check can see that
    // the store changes only inside one. Set and cleared under the lock;
    // an empty function tells no one.
    static void Watch(std::function<void(bool begins)> watcher);
};
