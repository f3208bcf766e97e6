#pragma once

// The print members of the board object that the job set-up frames read,
// as the print engine wrote them before the job.

#include <cstdint>

struct PrintSetupMembers {
    int printDirection = 0;  // 1 one-way, 0 two-way
    uint8_t printSpeed = 0;
    uint8_t printSpeedY = 0;
    uint8_t printSpeedS = 0;
    int printResX = 0;
};
