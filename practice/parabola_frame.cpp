// The view is chosen in the curve's own coordinates, around its vertex or
// root, so neither huge nor tiny coefficients lose the points that matter;
// other curves' views are chosen around their roots, excluded and turning points.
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

// Turning points farther than this many times the span of the roots and
// excluded points from them are left out of view.
constexpr double kTurningReach = 1;
// The height of a quotient's view is taken from the curve between the
// points that matter, and grows for the arms beyond them by at most this
// part of that height: the arms may leave the view, so that a quartic's
// bends are not flattened.
constexpr double kArmsRise = 0.5;
// Near a vertical asymptote, the curve's height is not looked at within this
// part of the view's width.
constexpr double kAsymptoteRoom = 0.05;
// How far beyond the frame, in its heights, a piece goes near an asymptote.
constexpr double kAsymptoteBeyond = 8;

bool Finite(double value) { return std::isfinite(value); }

bool AllFinite(const std::vector<double> &values) { return std::all_of(values.begin(), values.end(), Finite); }

double Horner(const std::vector<double> &c, double u)
{
    double value = 0;
    for (auto k = c.rbegin(); k != c.rend(); ++k)
        value = value * u + *k;
    return value;
}

// Steps and the checks every frame ends with.
std::optional<Frame> Finished(Frame frame)
{
    frame.stepU = NiceStep(frame.Width(), kGridAcross);
    frame.stepY = NiceStep(frame.Height(), kGridUp);
    for (double value : {frame.left, frame.right, frame.bottom, frame.top, frame.Width(), frame.Height()}) {
        if (!Finite(value))
            return std::nullopt;
    }
    // Normal widths keep every later division by them exact enough to draw.
    if (!std::isnormal(frame.Width()) || !std::isnormal(frame.Height()))
        return std::nullopt;
    return frame;
}

std::optional<Frame> QuotientFrame(const Curve &curve)
{
    if (!Finite(curve.centre) || !AllFinite(curve.numerator) || !AllFinite(curve.denominator) ||
        !AllFinite(curve.rootOffsets) || !AllFinite(curve.turningOffsets))
        return std::nullopt;
    std::vector<double> must = curve.rootOffsets;
    for (const Gap &gap : curve.gaps) {
        if (!Finite(gap.u) || (!gap.pole && !Finite(gap.limit)))
            return std::nullopt;
        must.push_back(gap.u);
    }
    // Across: the roots and excluded points, with the turning points near
    // them; only the turning points when there are none.
    std::vector<double> across = must;
    if (!must.empty()) {
        const auto [lowest, highest] = std::minmax_element(must.begin(), must.end());
        const double reach = kTurningReach * (*highest > *lowest ? *highest - *lowest : std::max(1.0, std::abs(*lowest)));
        for (double t : curve.turningOffsets)
            if (t >= *lowest - reach && t <= *highest + reach)
                across.push_back(t);
    } else {
        across = curve.turningOffsets;
    }
    double low = 0, high = 0;
    if (!across.empty()) {
        low = *std::min_element(across.begin(), across.end());
        high = *std::max_element(across.begin(), across.end());
    }
    // Points that doubles cannot tell apart cannot be drawn apart either.
    if (high > low && high - low <= 1e-12 * std::max(std::abs(low), std::abs(high)))
        return std::nullopt;
    double left = low, right = high;
    if (high > low) {
        left -= kArms * (high - low);
        right += kArms * (high - low);
    } else {
        const double half = low != 0 ? std::abs(low) / 2 : 1;
        left -= half;
        right += half;
    }
    const double originU = -curve.centre;
    const double width = right - left;
    if (originU < left && left - originU <= kOriginReach * width)
        left = originU;
    else if (originU > right && originU - right <= kOriginReach * width)
        right = originU;
    const double margin = kMarginAcross * (right - left);
    left -= margin;
    right += margin;

    // Up: the x axis, the holes, the turning points in view, and the curve
    // between the points that matter, away from its asymptotes; then the
    // arms, within bounds.
    const auto nearPole = [&](double u) {
        return std::any_of(curve.gaps.begin(), curve.gaps.end(), [&](const Gap &gap) {
            return gap.pole && std::abs(u - gap.u) < kAsymptoteRoom * (right - left);
        });
    };
    const auto heights = [&](double from, double to, std::vector<double> &up) {
        constexpr int kSamples = 400;
        for (int i = 0; i <= kSamples; ++i) {
            const double u = from + (to - from) * i / kSamples;
            const double y = curve.Value(u);
            if (!nearPole(u) && Finite(y))
                up.push_back(y);
        }
    };
    std::vector<double> up = {0};
    for (const Gap &gap : curve.gaps)
        if (!gap.pole)
            up.push_back(gap.limit);
    for (double t : curve.turningOffsets)
        if (t >= left && t <= right && !nearPole(t))
            up.push_back(curve.Value(t));
    if (high > low)
        heights(low, high, up);
    double bottom = *std::min_element(up.begin(), up.end());
    double top = *std::max_element(up.begin(), up.end());
    std::vector<double> arms;
    heights(left, right, arms);
    if (!arms.empty()) {
        const double rise = kArmsRise * std::max(top - bottom, high > low ? 0.0 : std::abs(top) + std::abs(bottom));
        const double lowest = *std::min_element(arms.begin(), arms.end());
        const double highest = *std::max_element(arms.begin(), arms.end());
        bottom = std::min(bottom, rise > 0 ? std::max(lowest, bottom - rise) : lowest);
        top = std::max(top, rise > 0 ? std::min(highest, top + rise) : highest);
    }
    if (!(top > bottom)) {
        bottom -= 1;
        top += 1;
    }
    const double room = kMarginUp * (top - bottom);

    Frame frame;
    frame.left = left;
    frame.right = right;
    frame.bottom = bottom - room;
    frame.top = top + room;
    if (originU >= left && originU <= right)
        frame.originU = originU;
    return Finished(frame);
}

} // namespace

double Curve::Value(double u) const
{
    if (IsQuotient())
        return Horner(numerator, u) / (denominator.empty() ? 1 : Horner(denominator, u));
    return (a * u + slope) * u + level;
}

std::vector<std::vector<CurvePoint>> CurvePieces(const Curve &curve, const Frame &frame, int samples)
{
    samples = std::max(samples, 2);
    std::vector<double> cuts{frame.left};
    for (const Gap &gap : curve.gaps)
        if (gap.u > frame.left && gap.u < frame.right)
            cuts.push_back(gap.u);
    cuts.push_back(frame.right);
    const auto pole = [&curve](double u) {
        return std::any_of(curve.gaps.begin(), curve.gaps.end(), [u](const Gap &g) { return g.u == u && g.pole; });
    };
    const double beyond = kAsymptoteBeyond * frame.Height();
    const auto far = [&](double y) { return !Finite(y) || y > frame.top + beyond || y < frame.bottom - beyond; };

    std::vector<std::vector<CurvePoint>> pieces;
    for (std::size_t i = 0; i + 1 < cuts.size(); ++i) {
        const double from = cuts[i], to = cuts[i + 1];
        std::vector<double> us;
        for (int k = 0; k <= samples; ++k) {
            const double u = frame.left + frame.Width() * k / samples;
            if (u > from && u < to)
                us.push_back(u);
        }
        // Each end that is a gap is approached ever closer: a hole up to a
        // hair's breadth, an asymptote until the curve is far off the frame.
        for (const bool start : {true, false}) {
            const double end = start ? from : to;
            const double inward = start ? 1 : -1;
            if (start ? i == 0 : i + 2 == cuts.size()) {
                us.push_back(end);
                continue;
            }
            if (!pole(end)) {
                us.push_back(end + inward * 1e-9 * frame.Width());
                continue;
            }
            for (int halving = 4; halving < 60; ++halving) {
                const double u = end + inward * std::ldexp(frame.Width(), -halving);
                if (u == end)
                    break;
                us.push_back(u);
                if (far(curve.Value(u)))
                    break;
            }
        }
        std::sort(us.begin(), us.end());
        std::vector<CurvePoint> piece;
        for (double u : us) {
            const double y = curve.Value(u);
            if (Finite(y))
                piece.push_back({u, y});
        }
        if (piece.size() >= 2)
            pieces.push_back(std::move(piece));
    }
    return pieces;
}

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
    if (curve.IsQuotient())
        return QuotientFrame(curve);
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
    return Finished(frame);
}

} // namespace tamvel::practice
