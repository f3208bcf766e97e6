#pragma once

// Millimetres of the carriage lift in lift steps: trunc(mm / mm-per-step +
// 0.5). Nothing without a scale, or when the count does not fit a command's
// 32-bit value.

#include <optional>

namespace lift_steps {

std::optional<int> Steps(double mm, double mmPerStep);

}  // namespace lift_steps
