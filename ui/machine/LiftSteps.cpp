/*
 * Converts millimetres to whole steps, using negated comparisons so that a NaN scale or result is
 * refused too.
 */
#include "ui/machine/LiftSteps.h"

#include <cmath>
#include <cstdint>

namespace lift_steps {

std::optional<int> Steps(double mm, double mmPerStep) {
    if (!(mmPerStep > 0)) return std::nullopt;
    const double steps = std::trunc(mm / mmPerStep + 0.5);
    if (!(steps >= INT32_MIN && steps <= INT32_MAX)) return std::nullopt;
    return static_cast<int>(steps);
}

}  // namespace lift_steps
