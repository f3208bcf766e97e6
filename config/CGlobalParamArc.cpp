// Curved-glass step tables and the UV lamp switch-off check.
#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "config/CGlobalParam.h"
#include "platform/Units.h"

namespace {

constexpr int kArcSteps = 100;  // steps on each side of the centre
constexpr int kArcCentre = 100;

// The arc drive turns the glass through a lever linkage. Its geometry, in
// millimetres: the drive crank's radius squared, the frame offsets of the
// crank's pivot, the lever (38.25) and the coupler (142).
constexpr double kCrankRadiusSquared = 62824.0;
constexpr double kPivotOffsetX = 225.0;
constexpr double kPivotOffsetY = 122.5;
constexpr double kLever = 38.25;
constexpr double kLeverSquared = 1463.0625;
constexpr double kTwoLeverSquared = 5852.25;  // (2 x lever) squared
constexpr double kCouplerSquared = 20164.0;
constexpr double kRestSlope = 0.072;  // tan of the drive angle at the centre step
// Degrees of the drive per degree of the lever, and the single-precision pi
// the pulse counts were calibrated with.
constexpr double kGearRatio = 18.9;
constexpr double kPulsePi = 3.1415927410125732;

// UV check: room beyond the travel of the heads and both accelerations.
constexpr double kUvTravelMargin = 50.0;

struct ArcStep {
    double length;  // L, millimetres along the glass
    double angle;   // theta, radians
};

// Lever angle of the linkage for a drive angle; not a number where the
// linkage cannot reach.
double LeverAngle(double driveAngle) {
    const double rho = std::sqrt(kCrankRadiusSquared);
    const double x = rho * std::cos(driveAngle) - kPivotOffsetX;
    const double y = rho * std::sin(driveAngle) + kPivotOffsetY;
    const double d2 = x * x + y * y;
    const double q = d2 + kLeverSquared - kCouplerSquared;
    return std::asin((q * y - std::sqrt(kTwoLeverSquared * d2 - q * q) * x) / (2 * d2) / kLever);
}

// L and theta of one pass step; not finite when the settings give no arc.
ArcStep ComputeArcStep(const CGlobalParam& p, int stepsPerSpan) {
    const std::vector<int>& lines = p.Feather.FeatherLinesList;
    const int mode = p.Feather.FeatherMode;
    const double feather =
        mode >= 0 && static_cast<std::size_t>(mode) < lines.size() ? lines[mode] : 0.0;
    const double rows = static_cast<double>(p.HeadHoleNo) * p.GroupNo - feather;
    const double length = rows / p.RealPrinterResolution * kMmPerInch / stepsPerSpan;
    const double angle = 2 * std::asin(length / (2 * p.ArcRadius));
    return {length, angle};
}

bool HasArcGeometry(const CGlobalParam& p, int stepsPerSpan) {
    return stepsPerSpan > 0 && p.ArcRadius > 0.0 && p.RealPrinterResolution > 0.0;
}

template <typename T>
void Clear(std::span<T, CGlobalParam::kArcTableSize> table) {
    std::fill(table.begin(), table.end(), T{});
}

}  // namespace

bool CGlobalParam::CalcArcTables(std::span<double, kArcTableSize> xTable,
                                 std::span<double, kArcTableSize> yTable,
                                 std::span<int, kArcTableSize> pulseTable, int stepsPerSpan,
                                 int& startStep, double& startRemainder) {
    // Half a table would move the glass by one rule and the drive by none:
    // either all three tables hold, or none does.
    int step = startStep;
    double remainder = startRemainder;
    if (BuildArcTables(xTable, yTable, stepsPerSpan, step, remainder) &&
        BuildArcStepPulses(pulseTable, stepsPerSpan)) {
        startStep = step;
        startRemainder = remainder;
        return true;
    }
    Clear(xTable);
    Clear(yTable);
    Clear(pulseTable);
    return false;
}

bool CGlobalParam::BuildArcTables(std::span<double, kArcTableSize> xTable,
                                  std::span<double, kArcTableSize> yTable, int stepsPerSpan,
                                  int& startStep, double& startRemainder) {
    Clear(xTable);
    Clear(yTable);
    if (!HasArcGeometry(*this, stepsPerSpan)) return false;
    const ArcStep step = ComputeArcStep(*this, stepsPerSpan);
    const double radius = ArcRadius;
    const double drop = radius - std::sqrt(radius * radius - step.length * step.length);
    const double rise = radius * std::sin((ArcLength - 2 * ArcStartPosY) / (2 * radius));
    const double lead = (stepsPerSpan * 0.5 - 1.0) * step.length;
    if (!std::isfinite(step.angle) || !std::isfinite(drop) || !std::isfinite(rise)) return false;

    const double c = std::cos(step.angle);
    const double s = std::sin(step.angle);
    double x = 0.0;
    double y = ArcBedToGlassK;
    bool started = false;
    for (int k = 1; k <= kArcSteps; ++k) {
        const int i = k - 1;
        const double nx = c * x + s * y;
        const double ny = c * y - s * x - drop;
        xTable[kArcCentre - 1 - i] = xTable[kArcCentre + i] = nx - x;
        yTable[kArcCentre + i] = ny - y;
        yTable[kArcCentre - 1 - i] = -(ny - y);
        const double next = nx + step.length;
        const double reach =
            ArcBedToGlassK * std::sin(k * step.angle) + rise * std::cos(k * step.angle) + lead;
        if (!started && next >= reach) {
            started = true;
            startStep = k;
            startRemainder = next - reach;
        }
        x = next;
        y = ny;
    }
    return true;
}

bool CGlobalParam::BuildArcStepPulses(std::span<int, kArcTableSize> pulseTable, int stepsPerSpan) {
    Clear(pulseTable);
    if (!HasArcGeometry(*this, stepsPerSpan) || !(ArcAnglePerPulse > 0.0)) return false;
    const ArcStep step = ComputeArcStep(*this, stepsPerSpan);
    if (!std::isfinite(step.angle)) return false;
    const double rest = std::atan(kRestSlope);
    auto pulses = [&](double from, double to) {
        const double turn = std::fabs(LeverAngle(to) - LeverAngle(from));
        return turn / kPulsePi * 180.0 * kGearRatio / ArcAnglePerPulse + 0.5;
    };
    std::array<double, 2 * kArcSteps> counts{};
    for (int i = 1; i <= kArcSteps; ++i) {
        counts[kArcCentre - i] = pulses(rest + (i - 1) * step.angle, rest + i * step.angle);
    }
    for (int j = 1; j <= kArcSteps; ++j) {
        counts[kArcCentre - 1 + j] = pulses(rest - (j - 1) * step.angle, rest - j * step.angle);
    }
    // Beyond the linkage's reach the table would drive the glass anywhere.
    const bool reachable = std::all_of(counts.begin(), counts.end(), [](double v) {
        return std::isfinite(v) && v < static_cast<double>(std::numeric_limits<int>::max());
    });
    if (!reachable) return false;
    std::transform(counts.begin(), counts.end(), pulseTable.begin(),
                   [](double v) { return static_cast<int>(v); });
    return true;
}

int CGlobalParam::CheckUvLampOffPosition() {
    if (UVIfShowWarning == 0 || UVLampCtrl != 1) return 1;
    const double travel = GetMaxHeadHoriPos() + 2.0 * MaxAccDist + kUvTravelMargin;
    const double base = 2 * UVlampWidth + UVPlateWidth;
    double left = base + UVMarginLeft + UVLampExtendDis;
    double right = base + UVMarginRight + UVLampExtendDis;
    if (IfUseOldLightPara == 0) {
        // The left margin closes with the right front shutter, the right
        // margin with the left rear one.
        left += RightFrontCloseDelay;
        right += LeftRearCloseDelay;
    }
    return left > travel || right > travel ? 0 : 1;
}
