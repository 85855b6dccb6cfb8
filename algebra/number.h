// Exact numbers of school algebra: rationals and (p + q√m)/s with m square-free.
#pragma once

#include <gmpxx.h>

#include <compare>
#include <functional>
#include <string>

namespace tamvel::algebra {

using Integer = mpz_class;
using Rational = mpq_class;

// n = outside² · inside, n ≥ 0. `inside` is square-free for every n below
// 10^18 (and for larger n whose prime factors are small or few); otherwise a
// square factor may stay inside, which keeps every value exact but not
// fully simplified. For n = 0 the result is 0²·1.
struct SquareSplit {
    Integer outside;
    Integer inside;
};
SquareSplit TakeOutSquares(const Integer &n);

// A real number (p + q√m)/s, always kept simplified: s > 0, m ≥ 2 and
// square-free (see TakeOutSquares) when q ≠ 0, m = 1 and q = 0 for a
// rational, and gcd(p, q, s) = 1. Equal values have equal members, so ==
// compares the members.
//
// Sums, differences and products need both operands to share the same root
// (or one of them to be rational); mixing two different roots throws
// std::domain_error, since the result would leave this form.
class Surd {
public:
    Surd() = default; // zero
    Surd(const Rational &value);
    Surd(const Integer &value) : p_(value) {}
    Surd(long value) : p_(value) {}

    // (p + q·√radicand)/s for any integer radicand ≥ 0 and s ≠ 0.
    static Surd Make(const Integer &p, const Integer &q, const Integer &radicand, const Integer &s);
    // √value for a rational value ≥ 0, with the root taken out of the
    // denominator: √(5/3) = √15/3.
    static Surd SquareRoot(const Rational &value);

    const Integer &p() const { return p_; }
    const Integer &q() const { return q_; }
    const Integer &m() const { return m_; }
    const Integer &s() const { return s_; }

    bool IsRational() const { return q_ == 0; }
    Rational ToRational() const; // the rational part p/s; exact when IsRational()
    int Sign() const;            // −1, 0 or 1
    bool IsZero() const { return p_ == 0 && q_ == 0; }

    Surd Conjugate() const; // (p − q√m)/s
    Surd operator-() const;
    friend Surd operator+(const Surd &x, const Surd &y);
    friend Surd operator-(const Surd &x, const Surd &y);
    friend Surd operator*(const Surd &x, const Surd &y);
    friend bool operator==(const Surd &x, const Surd &y) = default;
    // Orders values that share a root (or where one is rational).
    friend std::strong_ordering operator<=>(const Surd &x, const Surd &y);

    // The nearest double (huge values become ±inf, tiny ones 0), computed so
    // that a root close to zero keeps its relative accuracy.
    double ToDouble() const;

private:
    void Normalize();

    Integer p_ = 0;
    Integer q_ = 0;
    Integer m_ = 1;
    Integer s_ = 1;
};

// A decimal approximation for the working: `mantissa` is UTF-8 with a
// comma and the U+2212 minus ("3,19", "−0,0047"), and the value is
// mantissa · 10^exponent (exponent is 0 unless the number is tiny).
struct Approximation {
    std::string mantissa;
    long exponent = 0;
};
// Rounded half away from zero to two decimals, or to two significant digits
// when that would show fewer; a number below 10^-6 becomes "d,d·10^e".
Approximation Approximate(const Surd &value);

// The same rounding for any nonzero real number y, given its sign, |y| as a
// float to 64 bits or more (asked for only when |y| < 0,1), and the exact
// floor(|y|·10^digits + (round ? 1/2 : 0)); the float only guesses where the
// digits start, the exact floors decide.
Approximation Approximate(int sign, const std::function<mpf_class()> &magnitude,
                          const std::function<Integer(unsigned long digits, bool round)> &scaled);

// x to `bits` binary digits, keeping its relative accuracy when p and q√m
// nearly cancel.
mpf_class ToFloat(const Surd &x, mp_bitcnt_t bits);

} // namespace tamvel::algebra
