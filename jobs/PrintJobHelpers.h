#pragma once

// Helpers the file print (CRipPrint) and the Spectro print (CSpectroPrint)
// share.

#include <chrono>
#include <cmath>

#include "engine/PrintTaskView.h"

// The task the view is printing, or nullptr without a view.
inline TaskItem* RunningTaskOf(PrintTaskView* view) {
    return view != nullptr ? view->RunningTask() : nullptr;
}

inline int CeilToInt(double v) { return static_cast<int>(std::ceil(v)); }

// From this many bytes on a band counts as large.
inline constexpr int kBigBandBytes = 0x100000;

inline double SecondsSince(std::chrono::steady_clock::time_point t) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t).count();
}
