/*
 * Maps a priority to a nice value and applies it to the calling thread, reporting whether the
 * kernel accepted it.
 */
#include "platform/ThreadPriority.h"

#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace platform {

int NiceValue(ThreadPriority priority) {
    // A lower nice value gets more processor time; the two extreme priorities use the ends of the
    // scale, 19 and -20.
    switch (priority) {
        case ThreadPriority::Idle:
            return 19;
        case ThreadPriority::Lowest:
            return 10;
        case ThreadPriority::BelowNormal:
            return 5;
        case ThreadPriority::Normal:
            return 0;
        case ThreadPriority::AboveNormal:
            return -5;
        case ThreadPriority::Highest:
            return -10;
        case ThreadPriority::TimeCritical:
            return -20;
    }
    return 0;
}

bool SetCurrentThreadPriority(ThreadPriority priority) {
    // On Linux the nice value of a thread id applies to that thread alone.
    const auto tid = static_cast<id_t>(::syscall(SYS_gettid));
    return ::setpriority(PRIO_PROCESS, tid, NiceValue(priority)) == 0;
}

}  // namespace platform
