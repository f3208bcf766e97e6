#pragma once

// The final lamp query of a print goes unanswered and its box holds the
// print thread until released: the print's final steps last while the
// machine already shows ready, however fast or slow the test runs. Given
// which box is the final one, a lamp box before it (a loaded machine's
// stand-in answered the print's first lamp query too late) is answered as
// any other box.

#include <functional>
#include <string>
#include <utility>

#include "HeldThreadBox.h"
#include "platform/StringTable.h"

namespace print_road_test {

constexpr int kBoardLampStatus = 1426;
constexpr int kStrLampStatusBox = 11;  // 获取UV灯状态失败

class HeldLampBox : public HeldThreadBox {
public:
    explicit HeldLampBox(std::function<bool()> theOne = {})
        : HeldThreadBox([theOne = std::move(theOne)](const std::string& text) {
              return text == platform::LoadStringRes(kStrLampStatusBox) && (!theOne || theOne());
          }) {}
};

}  // namespace print_road_test
