#pragma once

// The one store is changed on the user-interface thread (a reload when the
// operator switches the printer model, a dialog's OK, a toolbar choice) and
// on the print and test-print threads (the calibration tables of a job's dot
// size, the white style a test pattern prints without) while the board's
// status, device and print threads read it. Those threads take what they
// need as one copy under Read(); whoever changes the store's fields in place
// holds Write(), so that a copy is always the whole of one state, never half
// of a change. The store's saves (SaveParam, SaveSystemParam,
// SaveBoardParam, SaveOriginParams) hold Write() themselves: a save brings
// some fields into line with the rest as it writes them. A save that only
// copies fields out to a file of its own (a calibration set) reads under
// Read().
//
// A writer holds Write() over its field writes only: never across a send to
// the board (the send reads the store, and its answer comes through the
// status thread, which waits for the lock), a box or any other wait.
//
// A scope begun on a thread that already holds the lock takes nothing more:
// a save called inside a write scope, a copy taken inside a read scope. A
// write scope begun inside a read scope of the same thread would wait on
// itself; the program stops there with a message, as that is a fault of the
// code, not of what the operator did.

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
        bool m_outer = false;
    };

    // The read lock, held for the scope's life.
    class [[nodiscard]] ReadScope {
    public:
        ReadScope();
        ~ReadScope();
        ReadScope(const ReadScope&) = delete;
        ReadScope& operator=(const ReadScope&) = delete;

    private:
        std::shared_lock<std::shared_mutex> m_lock;
    };

    // Held while a copy of the store's fields is taken or the store is
    // saved. Short, and never around a call that waits on another thread.
    static ReadScope Read();
    // Held while the fields are changed in place.
    static WriteScope Write();

    // Told, on the writing thread and with the lock held, as each outermost
    // write scope begins (true) and ends (false); so that a check can see
    // that the store changes only inside one. Set and cleared under the
    // lock; an empty function tells no one.
    static void Watch(std::function<void(bool begins)> watcher);
};
