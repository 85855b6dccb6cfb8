// Which part of the plane the picture of y = ax² + bx + c shows, so that its
// roots, vertex and axis of symmetry are all in view and apart, whatever the
// size of the coefficients. No Qt: a pure function of doubles.
#pragma once

#include <optional>
#include <vector>

namespace tamvel::practice {

// The curve in coordinates centred on its most telling point: u = x − centre,
// y = a·u² + slope·u + level. For a parabola the centre is the vertex (slope
// 0, level y₀); for a line the root (level 0); for a constant 0. The caller
// computes the offsets exactly and converts them to doubles only then, so
// roots 10¹⁶ and 10¹⁶ + 1 stay apart although x itself cannot tell them.
struct Curve {
    double centre = 0;
    double a = 0;
    double slope = 0;
    double level = 0;
    std::vector<double> rootOffsets; // u of each real root, increasing

    double Value(double u) const { return (a * u + slope) * u + level; }
    bool IsParabola() const { return a != 0; }
};

// A window onto the plane in the curve's coordinates (u across, y up), with
// grid steps that are 1, 2 or 5 times a power of ten.
struct Frame {
    double left = 0, right = 0;  // u
    double bottom = 0, top = 0;  // y
    double stepU = 0, stepY = 0;
    // Where the y axis (x = 0) is, when it is in view close enough to matter.
    std::optional<double> originU;

    double Width() const { return right - left; }
    double Height() const { return top - bottom; }
};

// The frame for `curve`; nothing when its numbers do not fit in doubles (an
// infinite or NaN input, or a view too wide or too narrow to draw).
std::optional<Frame> FrameFor(const Curve &curve);

// The least 1, 2 or 5 × 10ⁿ not below span / wanted: about `wanted` grid
// lines across `span`.
double NiceStep(double span, int wanted);

} // namespace tamvel::practice
