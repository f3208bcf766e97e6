#pragma once

// The smoothed closed curve through a row of control points that shapes the
// random-curve feather seam, and the cubic Bezier evaluators it samples.

#include <array>
#include <vector>

struct CurvePoint {
    double x = 0;
    double y = 0;
    bool operator==(const CurvePoint&) const = default;
};

// Start point P0, first control C1, second control C2, end point P3.
using BezierSegment = std::array<CurvePoint, 4>;

// t^3 P0 + 3t^2(1-t) C1 + 3t(1-t)^2 C2 + (1-t)^3 P3: t = 1 gives the start,
// t = 0 the end.
double EvaluateBezierX(double t, const BezierSegment& segment);
double EvaluateBezierY(double t, const BezierSegment& segment);

// Appends to `curve` the samples of the closed curve through the n points:
// one cubic segment from each point to the next (the last back to the
// first), its controls pulled from the midpoints of the neighbouring sides,
// sampled at t = 1, 1 - dt, 1 - 2dt, ... while t >= 0, every sample cut to
// whole numbers. Nothing for no points or a step that is not above 0.
void SmoothClosedCurve(const std::vector<CurvePoint>& points, int n, std::vector<CurvePoint>& curve,
                       double dt);
