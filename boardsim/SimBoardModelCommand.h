#pragma once

// What the parts of the board model (SimBoardModel*.cpp) share: the units
// and registers they answer for, the way a command frame reads, and the
// limits of what the model keeps. Not for use outside the board model.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "boardsim/SimBoardModel.h"

namespace boardsim {
namespace model_detail {

using std::chrono::milliseconds;

inline constexpr uint8_t kUnitMain = 0x20;
inline constexpr uint8_t kUnitHead = 0x30;
inline constexpr uint8_t kUnitInk = 0x40;
inline constexpr uint8_t kUnitAccessory = 0x70;
inline constexpr uint8_t kUnitFire = 0x11;
inline constexpr uint32_t kRegPipeReset = 0x08;
inline constexpr uint32_t kRegHeadType = 0x40;
inline constexpr uint32_t kResetPipe = 0x18;
inline constexpr uint32_t kRegOutputWordMode = 0xA0;
inline constexpr uint32_t kWordMode64 = 3;
inline constexpr uint32_t kMultiBitFlag = 1u << 4;
inline constexpr int kAxes = 5;
inline constexpr int kWaveRows = 36;
inline constexpr int kWaveFileRows = 28;
inline constexpr int kRowNumber = 272;
inline constexpr int kAckMarker = 0x16;
inline constexpr int kValueMarker = 0x13;
// Accessory sub-codes and the values the tension accessories start with.
inline constexpr int kSubTorqueRead = 18;
inline constexpr int kSubTorqueSet = 284;
inline constexpr int kSubGearRatio = 344;
inline constexpr int kSubFanSwitch = 8192;
inline constexpr int kSubFanSpeedSet = 8193;
inline constexpr int kSubFanState = 8449;
inline constexpr int kSubFanSpeedRead = 8450;
inline constexpr int kFanOn = 2;
inline constexpr int kFanOff = 1;
inline constexpr int kFanStateOn = 3;
inline constexpr int kFanStateOff = 1;
inline constexpr int kDefaultTorque = 50;
inline constexpr int kDefaultGearValue = 4800;
inline constexpr int kMinGearValue = 4500;  // a gear ratio of 500
inline constexpr int kMaxGearValue = 5000;  // a gear ratio of 0
inline constexpr int kMaxPercent = 100;
inline constexpr int kStatusOutOfRange = 5;
inline constexpr int kRoomTemperature = 25;
// What the stand-in keeps of printed data before it lets the oldest go: it
// may run for days. (Data waiting for its pass has its own bound.)
inline constexpr uint64_t kKeptDataBudget = 1ull << 30;
inline constexpr std::size_t kKeptPasses = 1u << 20;


inline int Number(const SimFrame& f) { return (f[2] | f[3] << 8) & 0xFFF; }
inline int Count(const SimFrame& f) { return f[3] >> 4; }

inline void Put32(std::vector<uint8_t>& v, int32_t value) {
    const auto u = static_cast<uint32_t>(value);
    for (int i = 0; i < 4; ++i) v.push_back(static_cast<uint8_t>(u >> (8 * i)));
}


}  // namespace model_detail

// One command frame as the handlers see it.
struct SimBoardModel::Command {
    int card;
    uint8_t unit;
    int number;
    int count;
    const SimFrame& f;
    std::vector<Outgoing>& out;

    int B(int n) const { return f[static_cast<std::size_t>(n)]; }
    int W16(int n) const { return B(n) | B(n + 1) << 8; }
    int32_t W32(int n) const {
        return static_cast<int32_t>(static_cast<uint32_t>(W16(n)) |
                                    static_cast<uint32_t>(W16(n + 2)) << 16);
    }
};

}  // namespace boardsim
