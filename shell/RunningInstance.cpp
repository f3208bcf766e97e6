/*
 * Polls the window registry for the main window of a running copy and waits while that copy
 * closes. A window without the closing mark is returned at once. After a closing window has gone,
 * its remembered process id is polled until the process ends or the time is up.
 */
#include "shell/RunningInstance.h"

#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <thread>

#include "device/DeviceGlobals.h"

namespace running_instance {
namespace {

using Clock = std::chrono::steady_clock;
constexpr std::chrono::milliseconds kPollStep{50};

bool ProcessAlive(uint32_t pid) {
    // Pid 0 means no closing window was seen yet, so with no copy running the wait ends at once.
    if (pid == 0 || pid == static_cast<uint32_t>(::getpid())) return false;
    // Signal 0 delivers nothing and just tests for the process; EPERM means it exists under
    // another user.
    return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
}

bool IsClosing(const platform::WindowInfo& window) {
    return window.Prop(kClosingProp).value_or(0) != 0;
}

}  // namespace

std::optional<platform::WindowInfo> WaitForRunningInstance(std::chrono::milliseconds closeWait) {
    const Clock::time_point until = Clock::now() + closeWait;
    uint32_t closingPid = 0;
    for (;;) {
        auto window = platform::FindWindowByProperty(g_strInstanceProp, 1);
        if (window && !IsClosing(*window)) return window;
        if (window) {
            closingPid = window->pid;
        } else if (!ProcessAlive(closingPid)) {
            // Its window went first; the store and the board are free once
            // the process itself has ended.
            return std::nullopt;
        }
        if (Clock::now() >= until) return window;
        std::this_thread::sleep_for(kPollStep);
    }
}

}  // namespace running_instance
