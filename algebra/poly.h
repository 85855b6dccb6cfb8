// Polynomials in one unknown with exact rational coefficients.
#pragma once

#include "expr.h"
#include "number.h"

#include <cstddef>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace tamvel::algebra {

// a₀ + a₁x + … + aₙxⁿ with aₙ ≠ 0, or the zero polynomial. Equal polynomials
// have equal coefficient lists, so == compares them.
class Poly {
public:
    Poly() = default; // zero
    Poly(const Rational &constant);
    Poly(long constant) : Poly(Rational(constant)) {}
    // From a₀, a₁, …; trailing zeros are dropped.
    explicit Poly(std::vector<Rational> lowestFirst);
    static Poly X();
    static Poly Monomial(const Rational &k, std::size_t power);

    int Degree() const { return static_cast<int>(coefficients_.size()) - 1; } // −1 for zero
    bool IsZero() const { return coefficients_.empty(); }
    bool IsConstant() const { return coefficients_.size() <= 1; }
    // The coefficient of x^power; 0 above the degree.
    Rational At(std::size_t power) const;
    const std::vector<Rational> &Coefficients() const { return coefficients_; } // a₀ first
    Rational Leading() const;                                                  // 0 for zero

    // The same polynomial divided by its leading coefficient (zero stays zero).
    Poly Monic() const;
    Poly Pow(unsigned exponent) const;
    Rational Value(const Rational &x) const;
    // Throws std::domain_error when a coefficient is irrational and shares
    // no root with x (never, for rational coefficients).
    Surd Value(const Surd &x) const;

    // The largest size, in bits, of a coefficient's numerator and denominator
    // together: what the limits on expanding look at.
    std::size_t Bits() const;

    Poly operator-() const;
    friend Poly operator+(const Poly &a, const Poly &b);
    friend Poly operator-(const Poly &a, const Poly &b);
    friend Poly operator*(const Poly &a, const Poly &b);
    friend bool operator==(const Poly &a, const Poly &b) = default;

private:
    void Trim();

    std::vector<Rational> coefficients_;
};

// a = q·b + r with deg r < deg b. Throws std::domain_error for b = 0.
std::pair<Poly, Poly> DivMod(const Poly &a, const Poly &b);
// The monic greatest common divisor; zero when both are zero.
Poly Gcd(Poly a, Poly b);

// p = c₀ + c₁q + c₂q² + … with numbers c, as the polynomial c₀ + c₁t + c₂t² + …
// in a new unknown t; nothing when p is not one in powers of q, or q is a
// number.
std::optional<Poly> InPowersOf(Poly p, const Poly &q);

// The polynomial as a pupil writes it: powers falling, zero terms left out,
// 1 and −1 not written, fractions as fractions: "x⁴ − 5x² + 4", "(1/2)x − 3".
Expr ToExpr(const Poly &p, const std::string &letter = "x");

} // namespace tamvel::algebra
