#include "device/LampModeCode.h"

namespace {

struct LampModeRow {
    int mode;
    int code;
};

// Half open, fully open, closed, half open (front), fully open for one-way
// printing; the every-other-pass mode (5) adds the pass interval.
constexpr LampModeRow kLampModes[] = {
    {0, 1}, {1, 2}, {2, 0}, {3, 3}, {4, 4},
};

constexpr int kIntervalMode = 5;
constexpr int kDefaultCode = 1;

}  // namespace

int LampModeToDeviceCode(int mode, int intervalPass) {
    for (const LampModeRow& row : kLampModes)
        if (row.mode == mode) return row.code;
    if (mode == kIntervalMode && intervalPass >= 1 && intervalPass <= 10) return 4 + intervalPass;
    return kDefaultCode;
}
