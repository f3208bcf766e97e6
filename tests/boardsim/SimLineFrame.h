#pragma once

// A frame of the program's line commands as the main unit takes them (no
// encoder makes these), sealed: the target unit, the command number, its
// parameter bytes.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "boardsim/SimFrame.h"

inline boardsim::SimFrame SealedLineFrame(uint8_t target, int number, const std::vector<uint8_t>& params) {
    boardsim::SimFrame f{};
    f[0] = 0x55;
    f[1] = target;
    const int opcode = static_cast<int>(params.size()) << 12 | number;
    f[2] = static_cast<uint8_t>(opcode);
    f[3] = static_cast<uint8_t>(opcode >> 8);
    f[4] = 0xF0;
    for (std::size_t i = 0; i < params.size(); ++i) f[5 + i] = params[i];
    boardsim::SealFrame(f);
    return f;
}
