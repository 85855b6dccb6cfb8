// The graph of an equation: y = L − R in lowest terms, the excluded points
// as poles or holes, and real zeros exact wherever the numbers allow.
#include "equation_graph.h"
#include "plain_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace tamvel::algebra {
namespace {

std::string Text(const RealZero &zero)
{
    return zero.exact ? PlainText(Num(*zero.exact)) : "≈" + std::to_string(zero.x);
}

struct Excluded {
    std::string x;
    bool pole;
    double limit;
};

struct GraphCase {
    const char *equation;
    const char *function; // numerator / denominator, as plain text
    std::vector<Excluded> excluded;
    std::vector<double> turning;
};

const GraphCase kGraphs[] = {
    // The extraneous root 2 is where the curve has a hole, at y = 4.
    {"(x^2-4)/(x-2) = 0", "x + 2 / 1", {{"2", false, 4}}, {}},
    {"3/(x-1) + 1/(x+1) = 2", "−2x² + 4x + 4 / x² − 1", {{"−1", true, 0}, {"1", true, 0}}, {}},
    // A hole and a pole from one denominator: x/(x² − x) = 1/(x − 1).
    {"x/(x^2-x) = 1", "−x + 2 / x − 1", {{"0", false, -2}, {"1", true, 0}}, {}},
    {"1/(x^2-2) = 1", "−x² + 3 / x² − 2", {{"−√2", true, 0}, {"√2", true, 0}}, {0}},
    // ∛2 is no number of the form (p + q√m)/s.
    // y′ = −3x²/(x³ − 2)² is zero at 0 without changing sign.
    {"1/(x^3-2) = 0", "1 / x³ − 2", {{"≈" + std::to_string(std::cbrt(2.0)), true, 0}}, {0}},
    {"x^4 - 5x^2 + 4 = 0", "x⁴ − 5x² + 4 / 1", {}, {-std::sqrt(2.5), 0, std::sqrt(2.5)}},
    {"x(x+4) = 12", "x² + 4x − 12 / 1", {}, {-2}},
};

TEST(EquationGraph, FunctionExcludedPointsAndTurningPoints)
{
    for (const GraphCase &c : kGraphs) {
        SCOPED_TRACE(c.equation);
        const ReadEquationSides sides(ReadEquation(c.equation));
        const std::optional<EquationGraph> graph = GraphOf(sides);
        ASSERT_TRUE(graph);
        EXPECT_EQ(PlainText(ToExpr(graph->numerator)) + " / " + PlainText(ToExpr(graph->denominator)), c.function);
        ASSERT_EQ(graph->excluded.size(), c.excluded.size());
        for (std::size_t i = 0; i < c.excluded.size(); ++i) {
            EXPECT_EQ(Text(graph->excluded[i].at), c.excluded[i].x);
            EXPECT_EQ(graph->excluded[i].pole, c.excluded[i].pole);
            EXPECT_DOUBLE_EQ(graph->excluded[i].limit, c.excluded[i].limit);
        }
        ASSERT_EQ(graph->turningPoints.size(), c.turning.size());
        for (std::size_t i = 0; i < c.turning.size(); ++i)
            EXPECT_NEAR(graph->turningPoints[i], c.turning[i], 1e-12);
    }
}

TEST(EquationGraph, NumbersTooLargeToDrawGiveNoGraph)
{
    const std::string huge(700, '9');
    const ReadEquationSides sides(ReadEquation("1/(x - " + huge + ") = 1"));
    EXPECT_FALSE(GraphOf(sides));
}

Poly FromRoots(const std::vector<Rational> &roots)
{
    Poly p(1);
    for (const Rational &r : roots)
        p = p * Poly({-r, 1});
    return p;
}

TEST(EquationGraph, RealZerosAreExactWhereTheyCanBe)
{
    const Poly two({-2, 0, 1});   // x² − 2
    const Poly cube({-2, 0, 0, 1}); // x³ − 2
    const struct {
        const char *name;
        Poly p;
        std::vector<std::string> zeros;
    } cases[] = {
        {"rational", FromRoots({Rational(1, 3), -5, Rational(7, 2)}), {"−5", "1/3", "7/2"}},
        {"repeated once", FromRoots({1, 1, 1, -2}), {"−2", "1"}},
        {"quadratic factor beside a rational zero", two * FromRoots({Rational(1, 3)}), {"−√2", "1/3", "√2"}},
        {"two quadratic factors and a cube root", two * Poly({-3, 0, 1}) * cube,
         {"−√3", "−√2", "≈" + std::to_string(std::cbrt(2.0)), "√2", "√3"}},
        {"golden ratio", Poly({-1, -1, 1}), {"(1 − √5)/2", "(1 + √5)/2"}},
        {"no real zeros", Poly({1, 0, 1}), {}},
        {"constant", Poly(5), {}},
        // Zeros 10¹² apart, the small one a millionth.
        {"far apart", FromRoots({Rational(1, 1000000), Rational(1000000000000)}), {"1/1000000", "1000000000000"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> zeros;
        for (const RealZero &zero : RealZeros(c.p)) {
            zeros.push_back(Text(zero));
            if (zero.exact) {
                EXPECT_TRUE(c.p.Value(*zero.exact).IsZero());
            }
        }
        EXPECT_EQ(zeros, c.zeros);
    }
}

} // namespace
} // namespace tamvel::algebra
