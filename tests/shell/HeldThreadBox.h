#pragma once

// Holds the first box a worker thread (not the window's) shows that the test
// picks, on that thread, until released: the test reads the window and the
// board while the box is up, however fast or slow the test runs. Other boxes
// are answered as before.

#include <atomic>
#include <functional>
#include <string>
#include <utility>

#include "platform/Event.h"
#include "platform/MessageBox.h"
#include "platform/WaitPumping.h"

namespace print_road_test {

class HeldThreadBox {
public:
    // `picks` is asked of each box's text shown off the window's thread
    // until one is held; none: the first such box.
    explicit HeldThreadBox(std::function<bool(const std::string&)> picks = {}) : picks_(std::move(picks)) {
        previous_ = platform::SetMessageBoxHandler(
            [this](const std::string& text, const std::string& caption, unsigned flags) {
                if (!platform::IsUiThread() && (!picks_ || picks_(text)) && !taken_.exchange(true)) {
                    held_.Set();
                    release_.Wait();
                }
                return previous_(text, caption, flags);
            });
    }
    ~HeldThreadBox() {
        release_.Set();
        platform::SetMessageBoxHandler(previous_);
    }
    HeldThreadBox(const HeldThreadBox&) = delete;
    HeldThreadBox& operator=(const HeldThreadBox&) = delete;
    bool Held() { return held_.Wait(0); }
    void Release() { release_.Set(); }

private:
    platform::MessageBoxHandler previous_;
    const std::function<bool(const std::string&)> picks_;
    std::atomic<bool> taken_{false};
    platform::Event held_{true, false};
    platform::Event release_{true, false};
};

}  // namespace print_road_test
