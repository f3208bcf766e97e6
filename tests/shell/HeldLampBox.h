#pragma once

// The final lamp query of a print goes unanswered and its box holds the
// print thread until released: the print's final steps last while the
// machine already shows ready, however fast or slow the test runs. Given
// which box is the final one, a lamp box before it (a loaded machine's
// stand-in answered the print's first lamp query too late) is answered as
// any other box.

#include <atomic>
#include <functional>
#include <string>

#include "platform/Event.h"
#include "platform/MessageBox.h"
#include "platform/StringTable.h"
#include "platform/WaitPumping.h"

namespace print_road_test {

constexpr int kBoardLampStatus = 1426;
constexpr int kStrLampStatusBox = 11;  // 获取UV灯状态失败

class HeldLampBox {
public:
    explicit HeldLampBox(std::function<bool()> theOne = {}) : theOne_(std::move(theOne)) {
        previous_ = platform::SetMessageBoxHandler(
            [this](const std::string& text, const std::string& caption, unsigned flags) {
                if (!platform::IsUiThread() && text == platform::LoadStringRes(kStrLampStatusBox) &&
                    (!theOne_ || theOne_()) && !taken_.exchange(true)) {
                    held_.Set();
                    release_.Wait();
                }
                return previous_(text, caption, flags);
            });
    }
    ~HeldLampBox() {
        release_.Set();
        platform::SetMessageBoxHandler(previous_);
    }
    bool Held() { return held_.Wait(0); }
    void Release() { release_.Set(); }

private:
    platform::MessageBoxHandler previous_;
    const std::function<bool()> theOne_;
    std::atomic<bool> taken_{false};
    platform::Event held_{true, false};
    platform::Event release_{true, false};
};

}  // namespace print_road_test
