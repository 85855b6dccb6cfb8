// The graph of an equation L = R: y = L − R as a function of x, with the
// points its restrictions exclude, exact where the numbers allow.
#pragma once

#include "number.h"
#include "poly.h"
#include "problem_kinds.h"

#include <optional>
#include <vector>

namespace tamvel::algebra {

// A real zero of a polynomial: exact when it is rational or (p + q√m)/s,
// otherwise known only as the nearest double.
struct RealZero {
    std::optional<Surd> exact;
    double x = 0;
};

// A point where a denominator written in the equation is zero.
struct ExcludedPoint {
    RealZero at;
    // y goes off to infinity there: a vertical asymptote.
    bool pole = false;
    // Otherwise the value y tends to there: a hole in the curve.
    double limit = 0;
};

struct EquationGraph {
    // y = numerator / denominator in lowest terms, the denominator monic
    // (1 when x is in no divisor).
    Poly numerator;
    Poly denominator;
    std::vector<ExcludedPoint> excluded; // increasing
    std::vector<double> turningPoints;   // where y′ = 0, increasing, approximately
};

// Beyond these a graph is not worked out: doubles could not draw it, and
// the exact greatest common divisors would take long.
constexpr int kMostGraphDegree = 24;
constexpr std::size_t kMostGraphBits = 2000;

// The graph, or nothing when its numbers or degrees are beyond the bounds above.
std::optional<EquationGraph> GraphOf(const ReadEquationSides &equation);

// The real zeros of p, increasing, each once; empty for p = 0 or a constant.
// Rational zeros and the zeros of a quadratic factor left over are exact.
std::vector<RealZero> RealZeros(const Poly &p);

// The real zeros of p approximately, increasing, each once; empty when p is
// constant or its coefficients do not fit in doubles.
std::vector<double> ApproximateRealZeros(const Poly &p);

} // namespace tamvel::algebra
