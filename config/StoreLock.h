#pragma once

// The one store is changed on the user-interface thread (a reload when the
// operator switches the printer model or a dialog closes, a toolbar choice)
// while the board's status, device and print threads read it. Those threads
// take what they need as one copy under Read(); whoever changes those fields
// in place while they run holds Write(), so that a copy is always the whole of
// one state, never half of a reload.

#include <mutex>
#include <shared_mutex>

class StoreLock {
public:
    // Held while a copy of the store's fields is taken. Short, and never
    // around a call that waits on another thread.
    [[nodiscard]] static std::shared_lock<std::shared_mutex> Read();
    // Held while the fields are changed in place.
    [[nodiscard]] static std::unique_lock<std::shared_mutex> Write();
};
