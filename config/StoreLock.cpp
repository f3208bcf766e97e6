#include "config/StoreLock.h"

#include <cstdio>
#include <cstdlib>
#include <utility>

namespace {

// One store per process: one lock for it.
std::shared_mutex& Mutex() {
    static std::shared_mutex mutex;
    return mutex;
}

// Read and changed only under the write lock.
std::function<void(bool)>& Watcher() {
    static std::function<void(bool)> watcher;
    return watcher;
}

// The scopes this thread holds, so that a nested one takes nothing more.
struct Held {
    int reads = 0;
    int writes = 0;
};

Held& ThisThread() {
    thread_local Held held;
    return held;
}

}  // namespace

StoreLock::WriteScope::WriteScope() {
    Held& held = ThisThread();
    if (held.writes == 0) {
        if (held.reads > 0) {
            std::fputs("store lock: a write scope begun inside a read scope of the same thread\n", stderr);
            std::abort();
        }
        m_lock = std::unique_lock(Mutex());
        m_outer = true;
    }
    ++held.writes;
    if (m_outer && Watcher()) Watcher()(true);
}

StoreLock::WriteScope::~WriteScope() {
    if (m_outer && Watcher()) Watcher()(false);
    --ThisThread().writes;
}

StoreLock::ReadScope::ReadScope() {
    Held& held = ThisThread();
    if (held.reads == 0 && held.writes == 0) m_lock = std::shared_lock(Mutex());
    ++held.reads;
}

StoreLock::ReadScope::~ReadScope() { --ThisThread().reads; }

StoreLock::ReadScope StoreLock::Read() { return ReadScope(); }

StoreLock::WriteScope StoreLock::Write() { return WriteScope(); }

void StoreLock::Watch(std::function<void(bool begins)> watcher) {
    const std::unique_lock lock(Mutex());
    Watcher() = std::move(watcher);
}
