#include "config/StoreLock.h"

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

}  // namespace

StoreLock::WriteScope::WriteScope() : m_lock(Mutex()) {
    if (Watcher()) Watcher()(true);
}

StoreLock::WriteScope::~WriteScope() {
    if (Watcher()) Watcher()(false);
}

std::shared_lock<std::shared_mutex> StoreLock::Read() { return std::shared_lock(Mutex()); }

StoreLock::WriteScope StoreLock::Write() { return WriteScope(); }

void StoreLock::Watch(std::function<void(bool begins)> watcher) {
    const std::unique_lock lock(Mutex());
    Watcher() = std::move(watcher);
}
