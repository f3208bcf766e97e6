#pragma once

// Thread priorities, mapped to nice values of the calling thread. Best effort:
// raising a priority above normal needs a privilege an ordinary user lacks, and
// the call then leaves the priority as it was and gives false.

namespace platform {

enum class ThreadPriority {
    Idle,
    Lowest,
    BelowNormal,
    Normal,
    AboveNormal,
    Highest,
    TimeCritical,
};

// The nice value a priority maps to.
int NiceValue(ThreadPriority priority);

// Sets the priority of the calling thread; true when it took effect.
bool SetCurrentThreadPriority(ThreadPriority priority);

}  // namespace platform
