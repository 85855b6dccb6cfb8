// Exact real roots with a square root over a square root: x = ±√(2 − √2),
// as a biquadratic or a substitution gives them when t is irrational.
#pragma once

#include "expr.h"
#include "number.h"
#include "poly.h"

#include <compare>
#include <optional>
#include <utility>
#include <variant>

namespace tamvel::algebra {

// A real number (p + q√R)/s whose radicand R = A + B√m (integers A, B ≠ 0,
// m ≥ 2 square-free) is positive and has no square root in Q(√m), so the
// number itself lies in no field Q(√k): it is never a Surd, and a root of
// the chapter that is a Surd is always kept as one.
//
// Kept simplified as Surd is: s > 0, q ≠ 0, gcd(p, q, s) = 1, the square
// factors of gcd(A, B) taken out in front of the root, so equal values have
// equal members (as far as TakeOutSquares finds the squares).
//
// The form is the one a root comes in: shift ± scale·√R is the pair a
// biquadratic (±√t) or a quadratic with an irrational coefficient
// ((−b ± √D)/(2a)) gives. How it is written is a separate matter: √R may
// still denest into two different square roots (√(2 + √3) = (√6 + √2)/2),
// which the writing does and the value does not need.
//
// Arithmetic is exact in Q(√m, √R): since √R ∉ Q(√m), every polynomial
// value at x is U + V√R with unique U, V ∈ Q(√m), zero exactly when both
// are (see IsRootOf).
class NestedRoot {
public:
    // shift + scale·√radicand for a radicand > 0: a Surd when the value is
    // one (a rational radicand, or √(3 + 2√2) = 1 + √2), else a NestedRoot.
    // Throws std::domain_error for a radicand ≤ 0.
    static std::variant<Surd, NestedRoot> Make(const Rational &shift, const Rational &scale, const Surd &radicand);

    const Integer &p() const { return p_; }
    const Integer &q() const { return q_; }
    const Integer &s() const { return s_; }
    const Surd &radicand() const { return radicand_; } // A + B√m, with s = 1

    int Sign() const; // −1 or 1: the number is never 0
    NestedRoot operator-() const;
    // (p − q√R)/s: the partner a ± before the outer root stands for.
    NestedRoot Mirror() const;
    double ToDouble() const;

    friend bool operator==(const NestedRoot &, const NestedRoot &) = default;

private:
    NestedRoot() = default;

    Integer p_;
    Integer q_;
    Integer s_;
    Surd radicand_;
};

// Exact order. Numbers (p + q√m)/s with different roots compare too; two
// NestedRoots compare when their radicands share the root √m, which the
// roots of one equation always do (its t's, or its D's, are conjugates);
// otherwise std::domain_error.
std::strong_ordering CompareExactly(const Surd &x, const Surd &y);
std::strong_ordering CompareExactly(const NestedRoot &x, const Surd &y);
std::strong_ordering CompareExactly(const Surd &x, const NestedRoot &y);
std::strong_ordering CompareExactly(const NestedRoot &x, const NestedRoot &y);

// Whether p(x) = 0, exactly.
bool IsRootOf(const Poly &p, const NestedRoot &x);

// As for Surd: two decimals, or two significant digits below 0,1.
Approximation Approximate(const NestedRoot &value);

// √value = first + second for value = (A + B√m)/s > 0 with B ≠ 0 when
// A² − B²m is the square of a rational d: first = √((A + d)/2) and
// second = ±√((A − d)/2), the sign of B, each a rational or c√r; the
// first is the larger. Nothing when the root does not denest into square
// roots of rationals (it may still with fourth roots, which school does
// not write: √(3 + 2√3) = ⁴√3·(√6 + √2)/2).
std::optional<std::pair<Surd, Surd>> Denest(const Surd &value);

// √value, the radicand written with its positive term first as a pupil
// writes it under a root: √(√2 − 1) for −1 + √2, √(2 − √2) as it stands.
Expr SqrtOf(const Surd &value);

// How the working and the answer write these numbers, each with its root
// denested where it can be: (1 − √(7 − 2√5))/2, −(√6 + √2)/2, √10/2 ± …
Expr Num(const NestedRoot &value);
// The pair value, value.Mirror() written once, for value.q() > 0:
// ±√(2 − √2), (1 ± √(7 − 2√5))/2, ±(√6 − √2)/2, (2 ± (√6 + √2))/2.
Expr PlusMinusPair(const NestedRoot &upper);
// shift ± scale·(first + second) for a root denested by Denest, scale > 0:
// ±(√2 − 1), ±(2 − √2)/2, (1 ± (√5 − 1))/2.
Expr PlusMinusDenested(const Rational &shift, const Rational &scale, const std::pair<Surd, Surd> &root);

} // namespace tamvel::algebra
