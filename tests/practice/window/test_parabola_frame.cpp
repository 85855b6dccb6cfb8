// The picture's view: every root, the vertex and the axis of symmetry in
// view and apart, for ordinary, huge and tiny coefficients.
#include "parabola_frame.h"
#include "parabola_widget.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>
#include <string>

namespace tamvel::practice {
namespace {

struct FrameCase {
    std::string name;
    Curve curve;
    bool yAxisInView;
};

Curve Parabola(double x0, double a, double y0, std::vector<double> rootOffsets)
{
    Curve curve;
    curve.centre = x0;
    curve.a = a;
    curve.level = y0;
    curve.rootOffsets = std::move(rootOffsets);
    return curve;
}

Curve Line(double root, double slope)
{
    Curve curve;
    curve.centre = root;
    curve.slope = slope;
    curve.rootOffsets = {0};
    return curve;
}

const FrameCase kFrames[] = {
    // 2x² − 7x + 3: roots 1/2 and 3, vertex (7/4; −25/8).
    {"textbook", Parabola(1.75, 2, -3.125, {-1.25, 1.25}), true},
    // x² − 5x + 6: the y axis (at x = 0, y = 6) would flatten the vertex
    // 0,25 below the axis to a few pixels.
    {"yAxisWouldSqueezeTheVertex", Parabola(2.5, 1, -0.25, {-0.5, 0.5}), false},
    {"opensDown", Parabola(1, -1, 4, {-2, 2}), true},
    {"doubleRoot", Parabola(3, 1, 0, {0}), false},
    {"noRoots", Parabola(0, 1, 1, {}), true},
    {"noRootsOpeningDown", Parabola(-4, -0.5, -2, {}), true},
    // 10⁻¹²x² + x = 0: roots −10¹² and 0.
    {"hugeRootsTinyLeading", Parabola(-5e11, 1e-12, -2.5e11, {-5e11, 5e11}), true},
    // Roots 10¹⁶ and 10¹⁶ + 1: x cannot tell them apart, the offsets can.
    {"closeRootsFarOut", Parabola(1e16 + 0.5, 1, -0.25, {-0.5, 0.5}), false},
    // x² − 5x + 6 shrunk a billion times: the same picture.
    {"tinyRoots", Parabola(2.5e-9, 1, -2.5e-19, {-0.5e-9, 0.5e-9}), false},
    {"hugeLeading", Parabola(0, 1e200, -1e200, {-1, 1}), true},
    {"tinyLeading", Parabola(0, 1e-200, -1e-200, {-1, 1}), true},
    {"line", Line(3.5, 2), true},
    {"lineThroughOrigin", Line(0, -3), true},
    {"lineFarOut", Line(-1e30, 1e-30), true},
};

void PrintTo(const FrameCase &c, std::ostream *out) { *out << c.name; }

class FrameTest : public ::testing::TestWithParam<FrameCase> {};

// `value` lies inside [low, high] and at least `part` of the span from both ends.
void ExpectWellInside(double value, double low, double high, double part, const char *what)
{
    const double room = part * (high - low);
    EXPECT_GE(value, low + room) << what;
    EXPECT_LE(value, high - room) << what;
}

TEST_P(FrameTest, ShowsEveryMarkApart)
{
    const Curve &curve = GetParam().curve;
    const std::optional<Frame> frame = FrameFor(curve);
    ASSERT_TRUE(frame);
    // The labels need room at the edges: 3 % across, 5 % up.
    for (double root : curve.rootOffsets) {
        ExpectWellInside(root, frame->left, frame->right, 0.03, "root across");
        ExpectWellInside(curve.Value(root), frame->bottom, frame->top, 0.05, "root up");
    }
    ExpectWellInside(0, frame->bottom, frame->top, 0.05, "x axis");
    if (curve.IsParabola()) {
        ExpectWellInside(0, frame->left, frame->right, 0.03, "vertex and axis of symmetry across");
        ExpectWellInside(curve.level, frame->bottom, frame->top, 0.05, "vertex up");
        if (curve.level != 0) {
            EXPECT_GE(std::abs(curve.level) / frame->Height(), 0.1) << "vertex too close to the x axis";
        }
    }
    // Two roots at least a tenth of the width apart: their labels fit.
    if (curve.rootOffsets.size() == 2) {
        EXPECT_GE((curve.rootOffsets[1] - curve.rootOffsets[0]) / frame->Width(), 0.1);
    }
    EXPECT_EQ(frame->originU.has_value(), GetParam().yAxisInView);
    if (frame->originU) {
        EXPECT_DOUBLE_EQ(*frame->originU, -curve.centre);
        ExpectWellInside(*frame->originU, frame->left, frame->right, 0.0, "y axis");
    }
    // About ten grid lines each way, never a dense smear.
    EXPECT_GT(frame->stepU, 0);
    EXPECT_GT(frame->stepY, 0);
    EXPECT_LE(frame->Width() / frame->stepU, 12);
    EXPECT_LE(frame->Height() / frame->stepY, 12);
}

INSTANTIATE_TEST_SUITE_P(Curves, FrameTest, ::testing::ValuesIn(kFrames),
                         [](const auto &info) { return info.param.name; });

TEST(Frame, NothingWhenTheNumbersDoNotFitInDoubles)
{
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const struct {
        const char *name;
        Curve curve;
    } cases[] = {
        {"infinite centre", Parabola(inf, 1, -1, {-1, 1})},
        {"NaN leading coefficient", Parabola(0, nan, -1, {-1, 1})},
        {"infinite root offset", Parabola(0, 1, -1, {-inf, inf})},
        // The arms at the edges overflow.
        {"arms beyond double", Parabola(0, 1e300, -1e300, {-1e10, 1e10})},
        // The view is narrower than the smallest normal double.
        {"view below double", Parabola(0, 1, -1e-320, {-1e-160, 1e-160})},
    };
    for (const auto &c : cases)
        EXPECT_FALSE(FrameFor(c.curve)) << c.name;
}

TEST(Frame, ConstantsAndTheZeroEquation)
{
    Curve constant;
    constant.level = 5;
    const std::optional<Frame> frame = FrameFor(constant);
    ASSERT_TRUE(frame);
    ExpectWellInside(5, frame->bottom, frame->top, 0.05, "the line y = 5");
    ExpectWellInside(0, frame->bottom, frame->top, 0.05, "the x axis");

    const std::optional<Frame> zero = FrameFor(Curve{});
    ASSERT_TRUE(zero);
    EXPECT_GT(zero->Height(), 0);
    EXPECT_GT(zero->Width(), 0);
}

// y = numerator/denominator with its roots, gaps and turning points, as the
// view of an equation gives them.
Curve Quotient(std::vector<double> numerator, std::vector<double> denominator, std::vector<double> roots,
               std::vector<Gap> gaps = {}, std::vector<double> turning = {})
{
    Curve curve;
    curve.numerator = std::move(numerator);
    curve.denominator = std::move(denominator);
    curve.rootOffsets = std::move(roots);
    curve.gaps = std::move(gaps);
    curve.turningOffsets = std::move(turning);
    return curve;
}

struct QuotientCase {
    std::string name;
    Curve curve;
};

const QuotientCase kQuotients[] = {
    // x⁴ − 5x² + 4: the bends at 0 (y = 4) and ±√2,5 (y = −2,25) matter more than the arms.
    {"biquadratic", Quotient({4, 0, -5, 0, 1}, {1}, {-2, -1, 1, 2}, {}, {-std::sqrt(2.5), 0, std::sqrt(2.5)})},
    // 3/(x − 1) + 1/(x + 1) − 2 = (−2x² + 4x + 4)/(x² − 1).
    {"twoAsymptotes",
     Quotient({4, 4, -2}, {-1, 0, 1}, {1 - std::sqrt(3), 1 + std::sqrt(3)}, {{-1, true, 0}, {1, true, 0}})},
    // (x² − 4)/(x − 2) = x + 2 with a hole at (2; 4).
    {"hole", Quotient({2, 1}, {1}, {-2}, {{2, false, 4}})},
    // 1/(x − 2): no root, one asymptote.
    {"loneAsymptote", Quotient({1}, {-2, 1}, {}, {{2, true, 0}})},
    // x⁴ + 1: no root, one turning point.
    {"noRoots", Quotient({1, 0, 0, 0, 1}, {1}, {}, {}, {0})},
    // x³ − 4x shrunk a million times across.
    {"tiny", Quotient({0, -4e-12, 0, 1}, {1}, {-2e-6, 0, 2e-6}, {}, {-1.1547e-6, 1.1547e-6})},
};

void PrintTo(const QuotientCase &c, std::ostream *out) { *out << c.name; }

class QuotientFrameTest : public ::testing::TestWithParam<QuotientCase> {};

TEST_P(QuotientFrameTest, ShowsRootsGapsAndBends)
{
    const Curve &curve = GetParam().curve;
    const std::optional<Frame> frame = FrameFor(curve);
    ASSERT_TRUE(frame);
    for (double root : curve.rootOffsets)
        ExpectWellInside(root, frame->left, frame->right, 0.03, "root across");
    for (const Gap &gap : curve.gaps) {
        ExpectWellInside(gap.u, frame->left, frame->right, 0.03, "excluded point across");
        ExpectWellInside(gap.pole ? 0 : gap.limit, frame->bottom, frame->top, 0.05, "excluded point up");
    }
    ExpectWellInside(0, frame->bottom, frame->top, 0.05, "x axis");
    // The bends are in view and take a good part of its height.
    for (double t : curve.turningOffsets) {
        ExpectWellInside(t, frame->left, frame->right, 0.03, "turning point across");
        ExpectWellInside(curve.Value(t), frame->bottom, frame->top, 0.05, "turning point up");
        if (curve.Value(t) != 0) {
            EXPECT_GE(std::abs(curve.Value(t)) / frame->Height(), 0.1) << "a bend flattened";
        }
    }
    EXPECT_LE(frame->Width() / frame->stepU, 12);
    EXPECT_LE(frame->Height() / frame->stepY, 12);

    // The curve never crosses a gap: each piece lies between two of them,
    // reaches next to a hole, and near an asymptote leaves the frame.
    const auto pieces = CurvePieces(curve, *frame, 400);
    ASSERT_EQ(pieces.size(), curve.gaps.size() + 1);
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        const std::vector<CurvePoint> &piece = pieces[i];
        const double from = i == 0 ? frame->left : curve.gaps[i - 1].u;
        const double to = i == curve.gaps.size() ? frame->right : curve.gaps[i].u;
        EXPECT_DOUBLE_EQ(piece.front().u, i == 0 ? frame->left : piece.front().u);
        EXPECT_DOUBLE_EQ(piece.back().u, i == curve.gaps.size() ? frame->right : piece.back().u);
        for (const CurvePoint &point : piece) {
            EXPECT_GE(point.u, from);
            EXPECT_LE(point.u, to);
            EXPECT_TRUE(std::isfinite(point.y));
        }
        for (int end = 0; end < 2; ++end) {
            const bool atStart = end == 0;
            if (atStart ? i == 0 : i == curve.gaps.size())
                continue;
            const Gap &gap = curve.gaps[atStart ? i - 1 : i];
            const CurvePoint &last = atStart ? piece.front() : piece.back();
            if (gap.pole) {
                EXPECT_TRUE(last.y > frame->top + frame->Height() || last.y < frame->bottom - frame->Height())
                    << "the curve stops short of the asymptote at " << last.u << ", y = " << last.y;
            } else {
                EXPECT_NEAR(last.u, gap.u, 1e-6 * frame->Width());
                EXPECT_NEAR(last.y, gap.limit, 1e-6 * frame->Height());
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Quotients, QuotientFrameTest, ::testing::ValuesIn(kQuotients),
                         [](const auto &info) { return info.param.name; });

TEST(Frame, QuotientsWhoseNumbersCannotBeDrawn)
{
    const double inf = std::numeric_limits<double>::infinity();
    const struct {
        const char *name;
        Curve curve;
    } cases[] = {
        {"infinite coefficient", Quotient({1, inf}, {1}, {0})},
        {"infinite root", Quotient({0, 1}, {1}, {inf})},
        // Roots 10¹⁶ and 10¹⁶ + 1 in x itself: doubles cannot draw them apart.
        {"roots doubles cannot part", Quotient({1, 1}, {1}, {1e16, 1e16 + 2}, {{1e16 + 1, true, 0}})},
    };
    for (const auto &c : cases)
        EXPECT_FALSE(FrameFor(c.curve)) << c.name;
}

TEST(Frame, NiceSteps)
{
    const struct {
        double span;
        int wanted;
        double step;
    } cases[] = {
        {10, 10, 1}, {9, 10, 1}, {11, 10, 2}, {35, 10, 5}, {0.7, 10, 0.1}, {2.5e-9, 10, 5e-10},
        {3e12, 8, 5e11}, {0, 10, 0}, {-1, 10, 0},
    };
    for (const auto &c : cases)
        EXPECT_DOUBLE_EQ(NiceStep(c.span, c.wanted), c.step) << c.span << " / " << c.wanted;
}

} // namespace
} // namespace tamvel::practice

namespace tamvel::practice {
namespace {

TEST(Frame, TickLabels)
{
    const struct {
        double value, step;
        const char *label;
    } cases[] = {
        {1, 0.5, "1"},
        {1.5, 0.5, "1,5"},
        {-2, 1, "−2"},
        {0.1 + 0.2, 0.1, "0,3"},
        {2.6000000000000001, 0.2, "2,6"},
        {1e-17, 0.5, "0"},
        {-250000, 50000, "−250000"},
        // Too long to be read at a glance: no label.
        {3e-7, 1e-7, ""},
        {2e7, 1e7, ""},
        {-1234567.5, 0.5, ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(TickLabel(c.value, c.step, u','), QString::fromUtf8(c.label)) << c.value;
}

} // namespace
} // namespace tamvel::practice
