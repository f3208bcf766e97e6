#pragma once

// The tension and drying accessories as the tension dialog talks to them:
// accessory parameter reads and sets (command 352) and the tension motor.
// Every awaited command resets the reply event before it is sent.

#include <array>
#include <cstdint>
#include <optional>
#include <string>

class CVornDeviceInterface;

class TensionBoard {
public:
    explicit TensionBoard(CVornDeviceInterface* device) : m_device(device) {}

    static constexpr int kItemFront = 1;
    static constexpr int kItemRear = 2;
    static constexpr int kItemFan1 = 32;
    static constexpr int kFans = 4;
    static constexpr int kGearBase = 5000;

    // The torque of item 1 (front) or 2 (rear); nothing without an answer
    // within a second.
    std::optional<int> ReadTorque(int item);
    // The gear ratio, -1 for a board value above 200000; nothing on time-out.
    std::optional<int> ReadGearRatio();
    // Fan n (0-3): "ON"/"OFF" with its speed, or with "ERR" for a speed out
    // of 0-100; nothing on time-out.
    std::optional<std::string> ReadFanText(int fan);

    // The status of the set (0 accepted); nothing on time-out.
    std::optional<int> SetRearTorque(int torque);
    std::optional<int> SetGearRatio(int ratio);
    void SetFanSpeed(int fan, int speed);
    void SwitchFan(int fan, bool on);

    // Tightens or loosens the media by a count of feed pulses.
    void Tension(bool tighten, int pulses);

private:
    std::optional<uint32_t> Read(int item, int sub, int timeoutMs);
    std::optional<int> SetAwaited(int item, int sub, int value, int ackOfItem);
    void SetFan(int fan, int sub, int value);

    CVornDeviceInterface* m_device;
};
