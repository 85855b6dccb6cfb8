// Which part of the plane the picture of y = ax² + bx + c, or of any other
// equation's y = L − R, shows, so that its roots, vertex, axis of symmetry
// and excluded points are all in view and apart, whatever the size of the
// coefficients; and where the curve is drawn. No Qt: pure functions of doubles.
#pragma once

#include <optional>
#include <vector>

namespace tamvel::practice {

// A point the curve leaves out, where a denominator is zero: a hole at
// height `limit`, or a vertical asymptote (`pole`).
struct Gap {
    double u = 0;
    bool pole = false;
    double limit = 0;
};

// The curve in coordinates centred on its most telling point: u = x − centre,
// y = a·u² + slope·u + level. For a parabola the centre is the vertex (slope
// 0, level y₀); for a line the root (level 0); for a constant 0. The caller
// computes the offsets exactly and converts them to doubles only then, so
// roots 10¹⁶ and 10¹⁶ + 1 stay apart although x itself cannot tell them.
//
// Any other function is a quotient y = numerator(u) / denominator(u) (the
// coefficients lowest first; a polynomial over 1), and then a, slope and
// level are not used.
struct Curve {
    double centre = 0;
    double a = 0;
    double slope = 0;
    double level = 0;
    std::vector<double> rootOffsets; // u of each real root, increasing

    std::vector<double> numerator;
    std::vector<double> denominator;
    std::vector<Gap> gaps;              // increasing u; quotients only
    std::vector<double> turningOffsets; // u where y′ = 0, increasing; quotients only

    double Value(double u) const;
    bool IsQuotient() const { return !numerator.empty(); }
    bool IsParabola() const { return a != 0 && !IsQuotient(); }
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

// Points along the curve across `frame`, in pieces that never cross a gap:
// each piece ends next to a hole, and near a vertical asymptote goes on far
// beyond the frame's top or bottom, so the curve is seen to leave it.
// About `samples` points across the frame, more near the asymptotes.
struct CurvePoint {
    double u = 0;
    double y = 0;
};
std::vector<std::vector<CurvePoint>> CurvePieces(const Curve &curve, const Frame &frame, int samples);

// The least 1, 2 or 5 × 10ⁿ not below span / wanted: about `wanted` grid
// lines across `span`.
double NiceStep(double span, int wanted);

} // namespace tamvel::practice
