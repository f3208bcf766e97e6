#include "config/StoreLock.h"

namespace {

// One store per process: one lock for it.
std::shared_mutex& Mutex() {
    static std::shared_mutex mutex;
    return mutex;
}

}  // namespace

std::shared_lock<std::shared_mutex> StoreLock::Read() { return std::shared_lock(Mutex()); }

std::unique_lock<std::shared_mutex> StoreLock::Write() { return std::unique_lock(Mutex()); }
