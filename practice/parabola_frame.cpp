// The view is chosen in the curve's own coordinates, around its vertex or
// root, so neither huge nor tiny coefficients lose the points that matter.
#include "parabola_frame.h"

#include <algorithm>
#include <cmath>
#include <tuple>
#include <utility>

namespace tamvel::practice {

namespace {

// Beyond the outermost root the arms go on for a quarter of the roots'
// distance, so the curve is seen to cross the axis rather than end on it.
constexpr double kArms = 0.25;
// Around a lone vertex the arms rise to this many times its height over the axis.
constexpr double kLoneVertexWidth = 1.5;
// Room left around everything, as a part of the view, for the labels.
constexpr double kMarginAcross = 0.08;
constexpr double kMarginUp = 0.14;
constexpr double kOriginReach = 1.5;
constexpr double kOriginRise = 2;
constexpr int kGridAcross = 10;
constexpr int kGridUp = 8;

bool Finite(double value) { return std::isfinite(value); }

} // namespace

double NiceStep(double span, int wanted)
{
    if (!(span > 0) || !Finite(span) || wanted < 1)
        return 0;
    const double raw = span / wanted;
    const double power = std::pow(10.0, std::floor(std::log10(raw)));
    for (double multiple : {1.0, 2.0, 5.0, 10.0}) {
        if (multiple * power >= raw)
            return multiple * power;
    }
    return 10 * power;
}

std::optional<Frame> FrameFor(const Curve &curve)
{
    if (!Finite(curve.centre) || !Finite(curve.a) || !Finite(curve.slope) || !Finite(curve.level))
        return std::nullopt;
    for (double root : curve.rootOffsets) {
        if (!Finite(root))
            return std::nullopt;
    }

    // Across: the roots and the vertex, or a sensible width around a lone point.
    std::vector<double> across = curve.rootOffsets;
    if (curve.IsParabola())
        across.push_back(0);
    double left = -1, right = 1;
    if (!across.empty()) {
        left = *std::min_element(across.begin(), across.end());
        right = *std::max_element(across.begin(), across.end());
    }
    if (right > left) {
        const double arms = kArms * (right - left);
        left -= arms;
        right += arms;
    } else {
        double half = 1;
        if (curve.IsParabola() && curve.level != 0)
            half = kLoneVertexWidth * std::sqrt(std::abs(curve.level / curve.a));
        else if (curve.centre != 0)
            half = std::abs(curve.centre) / 2;
        left -= half;
        right += half;
    }

    // Up: the x axis, the vertex, the arms at both edges and, when in view,
    // where the curve meets the y axis.
    const auto heightOver = [&curve](double from, double to, std::optional<double> origin) {
        std::vector<double> up = {0, curve.Value(from), curve.Value(to)};
        if (curve.IsParabola())
            up.push_back(curve.level);
        if (origin)
            up.push_back(curve.Value(*origin));
        return std::pair(*std::min_element(up.begin(), up.end()), *std::max_element(up.begin(), up.end()));
    };

    // The y axis joins the view when that makes it at most kOriginReach + 1
    // times as wide and kOriginRise times as high: beyond that it would
    // squeeze the roots or the vertex together.
    const double originU = -curve.centre;
    const double width = right - left;
    auto [bottom, top] = heightOver(left, right, std::nullopt);
    double wideLeft = left, wideRight = right;
    if (originU < left && left - originU <= kOriginReach * width)
        wideLeft = originU;
    else if (originU > right && originU - right <= kOriginReach * width)
        wideRight = originU;
    const double margin = kMarginAcross * (wideRight - wideLeft);
    const auto [wideBottom, wideTop] = heightOver(wideLeft - margin, wideRight + margin, originU);
    std::optional<double> origin;
    const bool reached = originU >= wideLeft && originU <= wideRight;
    const bool inside = originU >= left && originU <= right;
    if (inside || (reached && wideTop - wideBottom <= kOriginRise * (top - bottom))) {
        left = wideLeft - margin;
        right = wideRight + margin;
        bottom = wideBottom;
        top = wideTop;
        origin = originU;
    } else {
        const double narrowMargin = kMarginAcross * (right - left);
        left -= narrowMargin;
        right += narrowMargin;
        std::tie(bottom, top) = heightOver(left, right, std::nullopt);
    }
    if (!(top > bottom)) {
        bottom -= 1;
        top += 1;
    }
    const double room = kMarginUp * (top - bottom);
    bottom -= room;
    top += room;

    Frame frame;
    frame.left = left;
    frame.right = right;
    frame.bottom = bottom;
    frame.top = top;
    frame.originU = origin;
    frame.stepU = NiceStep(frame.Width(), kGridAcross);
    frame.stepY = NiceStep(frame.Height(), kGridUp);
    for (double value : {left, right, bottom, top, frame.Width(), frame.Height()}) {
        if (!Finite(value))
            return std::nullopt;
    }
    // Normal widths keep every later division by them exact enough to draw.
    if (!std::isnormal(frame.Width()) || !std::isnormal(frame.Height()))
        return std::nullopt;
    return frame;
}

} // namespace tamvel::practice
