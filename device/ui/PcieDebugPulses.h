#pragma once

// The pulse timing of the PCIe board: each value is one byte held as two
// 4-bit halves in a pair of registers of BAR 3, the high half in the first.
// The debug dialog edits them in this order.

#include <cstdint>

struct PulseRegisterPair {
    int editId;  // the dialog's edit
    const char* caption;
    uint32_t high;
    uint32_t low;
};

inline constexpr PulseRegisterPair kPulseRegisterPairs[] = {
    {1820, "PULSE2_1_WIDTH", 0x60, 0x64}, {1335, "PULSE2_1_TO_PULSE1_1", 0x68, 0x6C},
    {838, "PULSE1_1_WIDTH", 0x70, 0x74},  {1905, "PULSE1_1_DELAY", 0x78, 0x7C},
    {1906, "PULSE2_2_WIDTH", 0x80, 0x84}, {1907, "PULSE2_2_TO_PLUSE1_2", 0x88, 0x8C},
    {1908, "PULSE1_2_WIDTH", 0x90, 0x94}, {1592, "PULSE1_2_DELAY", 0x98, 0x9C},
};
