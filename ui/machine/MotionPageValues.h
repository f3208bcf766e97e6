#pragma once

// The values of the motion control page between the store and its controls:
// the compensations (whole millimetres), the axis speed tables, the manual
// speeds and the machine options of the selected printer model.

#include <array>
#include <vector>

class CGlobalParam;

struct MotionPageValues {
    static constexpr int kXSpeeds = 16;
    static constexpr int kYSpeeds = 4;
    static constexpr int kDefaultSpeed = 25;  // the store's default entry

    // X left/right, Y front/behind, beam up/down, carriage up/down.
    std::array<std::array<int, 2>, 4> compensation{};
    std::vector<int> xSpeeds = std::vector<int>(kXSpeeds, kDefaultSpeed);
    std::vector<int> ySpeeds = std::vector<int>(kYSpeeds, kDefaultSpeed);
    int handSpeedY = 0;
    int handSpeedX = 0;
    int fastSpeedX = 0;
    int carriageDirection = 0;  // selection; a stored value outside 0-2 shows item 0
    int inkTestIfUse = 0;
    int inkTestBlankPass = 0;
    int inkTestStepLength = 0;
    int bitsPerPixel = 0;
    int stayPosition = 0;  // selection, -1 none
    int multiOrigin = 0;
    int ledType = 0;  // selection, -1 none
    int ricohInternalShift = 0;
    int alarmFeedingMedia = 0;
    int alarmWasteTank = 0;
    int alarmDoor = 0;
    int alarmXGrating = 0;
    int fullCpuMode = 0;
    int lackInkStopPrint = 0;

    // Compensations truncated toward zero; speed entries a short list does
    // not have read as the store's default.
    void Load(const CGlobalParam& store, int stayItems, int ledItems);
    // Compensations as whole millimetres, the speed lists with exactly 16 and
    // 4 entries; a list without a selection leaves its key as it is.
    void Store(CGlobalParam& store) const;
};
