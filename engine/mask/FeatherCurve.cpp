/*
 * Turns control points into whole-number samples along a closed smooth curve. SmoothClosedCurve
 * first takes the midpoint of each side, then derives two controls per point from them, and last
 * evaluates one cubic per side. The passes can't be merged as they stand, since a segment reads
 * the control before its next point.
 */
#include "engine/mask/FeatherCurve.h"

#include <cmath>

namespace {

double Bezier(double t, double p0, double c1, double c2, double p3) {
    const double s = 1 - t;
    return t * t * t * p0 + 3 * t * t * s * c1 + 3 * t * s * s * c2 + s * s * s * p3;
}

CurvePoint Mid(const CurvePoint& a, const CurvePoint& b) {
    return {(a.x + b.x) / 2, (a.y + b.y) / 2};
}

// p + trunc(0.6 (d + m - p)), per coordinate.
CurvePoint Pull(const CurvePoint& p, const CurvePoint& d, const CurvePoint& m) {
    return {p.x + std::trunc(0.6 * (d.x + m.x - p.x)), p.y + std::trunc(0.6 * (d.y + m.y - p.y))};
}

}  // namespace

double EvaluateBezierX(double t, const BezierSegment& s) {
    return Bezier(t, s[0].x, s[1].x, s[2].x, s[3].x);
}

double EvaluateBezierY(double t, const BezierSegment& s) {
    return Bezier(t, s[0].y, s[1].y, s[2].y, s[3].y);
}

void SmoothClosedCurve(const std::vector<CurvePoint>& points, int n, std::vector<CurvePoint>& curve,
                       double dt) {
    if (n <= 0 || n > static_cast<int>(points.size()) || !(dt > 0)) return;
    // Wraps both ways: % keeps the sign in C++, so -1 stays -1 until adding n makes it n - 1.
    const auto at = [n](int i) { return static_cast<size_t>(((i % n) + n) % n); };
    std::vector<CurvePoint> mid(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) mid[at(i)] = Mid(points[at(i)], points[at(i + 1)]);

    std::vector<CurvePoint> before(static_cast<size_t>(n));
    std::vector<CurvePoint> after(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        const CurvePoint& p = points[at(i)];
        const CurvePoint& previous = mid[at(i - 1)];
        CurvePoint c;
        if (i == 0) {
            c = Mid(p, mid[at(i)]);
        } else if (i == n - 1) {
            c = Mid(p, previous);
        } else {
            c = Mid(mid[at(i)], previous);
        }
        // Shifting both midpoints by d puts an inner point about halfway between them, so its two
        // controls lie on opposite sides and the curve passes without a kink.
        const CurvePoint d{std::trunc(p.x - c.x), std::trunc(p.y - c.y)};
        before[at(i)] = Pull(p, d, previous);
        after[at(i)] = Pull(p, d, mid[at(i)]);
    }

    for (int i = 0; i < n; ++i) {
        const BezierSegment segment{points[at(i)], after[at(i)], before[at(i + 1)],
                                    points[at(i + 1)]};
        for (long k = 0;; ++k) {
            // Computed from k, so rounding errors don't add up. A dt of 0.25 gives five samples,
            // and a joint appears twice: as one segment's end and the next one's start.
            const double t = 1.0 - static_cast<double>(k) * dt;
            if (t < 0) break;
            curve.push_back(
                {std::trunc(EvaluateBezierX(t, segment)), std::trunc(EvaluateBezierY(t, segment))});
        }
    }
}
