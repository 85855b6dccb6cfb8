// What a side read from school notation equals: a polynomial in x, or a
// quotient of two, with the denominators as the pupil wrote them.
#pragma once

#include "poly.h"
#include "school.h"

#include <cstddef>
#include <optional>
#include <vector>

namespace tamvel::algebra {

// Bounds on expanding, so that powers of powers inside 200 brackets can
// never run away: (x⁸)⁸ still fits, a third power of eight does not.
constexpr int kMaxDegree = 64;
constexpr std::size_t kMaxCoefficientBits = std::size_t(1) << 20; // about 315 000 decimal digits

// A divisor in which x is written: the values of x where `zero` vanishes
// are excluded (the restrictions of a fractional equation), read before any
// cancelling. For a divisor that is itself a fraction, `zero` is its
// numerator, and its own denominators are listed as well.
struct Denominator {
    const SchoolExpr *written = nullptr; // the divisor's node in the tree that was read
    Poly zero;
};

// numerator / denominator with a monic denominator (1 for a polynomial).
// Fractions are added over a common denominator when one denominator divides
// the other, otherwise over their product; nothing is cancelled.
struct RationalFunction {
    Poly numerator;
    Poly denominator;
    std::vector<Denominator> denominators; // in the order of the text
};

// Both throw SchoolInputError, naming the position, for a divisor that is
// zero, a degree above kMaxDegree, or numbers beyond kMaxCoefficientBits.
// The Denominator pointers point into `side`.
RationalFunction ToRationalFunction(const SchoolExpr &side);
// The side as a polynomial, or nothing when x is in a divisor that does not
// reduce to a number.
std::optional<Poly> ToPoly(const SchoolExpr &side);

} // namespace tamvel::algebra
