#include "ui/machine/MachineWait.h"

#include "platform/WaitPumping.h"

namespace machine_wait {

bool Wait(platform::Event& event, int timeoutMs) { return platform::WaitPumping(event, timeoutMs); }

bool SendAndWait(platform::Event& event, int timeoutMs, const std::function<void()>& send) {
    event.Reset();
    send();
    return Wait(event, timeoutMs);
}

void Pause(int timeMs) {
    if (timeMs <= 0) return;
    platform::Event never;
    platform::WaitPumping(never, timeMs);
}

}  // namespace machine_wait
