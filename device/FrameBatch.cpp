#include "device/FrameBatch.h"

#include <cstdlib>

DeviceCommandFrame NewFrame(uint8_t target, uint16_t opcode) {
    DeviceCommandFrame f{};
    f[0] = kFrameStart;
    f[1] = target;
    f[2] = static_cast<uint8_t>(opcode);
    f[3] = static_cast<uint8_t>(opcode >> 8);
    f[4] = kFrameSource;
    return f;
}

int PutByte(DeviceCommandFrame& f, int at, int value) {
    f[at] = static_cast<uint8_t>(value);
    return at + 1;
}

int PutW16(DeviceCommandFrame& f, int at, int value) {
    f[at] = static_cast<uint8_t>(value);
    f[at + 1] = static_cast<uint8_t>(value >> 8);
    return at + 2;
}

int PutW32(DeviceCommandFrame& f, int at, int value) {
    const auto v = static_cast<uint32_t>(value);
    for (int i = 0; i < 4; ++i) f[at + i] = static_cast<uint8_t>(v >> (8 * i));
    return at + 4;
}

int PutS24(DeviceCommandFrame& f, int at, int value) {
    // The magnitude of INT_MIN does not fit an int; 23 bits keep either way.
    const auto magnitude = static_cast<uint32_t>(std::llabs(static_cast<long long>(value)));
    uint32_t v = magnitude & 0x7FFFFF;
    if (value < 0) v |= 0x800000;
    for (int i = 0; i < 3; ++i) f[at + i] = static_cast<uint8_t>(v >> (8 * i));
    return at + 3;
}

void FrameBatch::Add(const DeviceCommandFrame& frame, int card) {
    // Capacity covers the longest encoder sequence; a frame beyond it would
    // be an encoder fault, and it is not sent rather than overrun the batch.
    if (m_count >= kCapacity) return;
    m_frames[m_count++] = {frame, static_cast<uint8_t>(card)};
}

void FrameBatch::AddBothCards(const DeviceCommandFrame& frame, bool twoCards) {
    Add(frame, 0);
    if (twoCards) Add(frame, 1);
}
