// Polynomial arithmetic over the rationals, by the schoolbook rules.
#include "poly.h"

#include <algorithm>
#include <stdexcept>

namespace tamvel::algebra {

// Keeps a polynomial as its rational coefficients, constant term first, with a nonzero last entry;
// zero is the empty list. Degree, comparison and division rely on this, so results whose top terms
// may cancel are trimmed, while a product needs no trimming. DivMod carries the higher operations:
// Gcd repeats it as Euclid's algorithm, and InPowersOf uses it to read off digits in base q.
Poly::Poly(const Rational &constant)
{
    if (constant != 0)
        coefficients_.push_back(constant);
}

Poly::Poly(std::vector<Rational> lowestFirst) : coefficients_(std::move(lowestFirst)) { Trim(); }

Poly Poly::X() { return Monomial(1, 1); }

Poly Poly::Monomial(const Rational &k, std::size_t power)
{
    Poly p;
    if (k != 0) {
        // The new entries are zeros, so Monomial(3, 2) gives 0, 0, 3. A zero k must skip this, or
        // the list would end in a zero.
        p.coefficients_.resize(power + 1);
        p.coefficients_[power] = k;
    }
    return p;
}

void Poly::Trim()
{
    while (!coefficients_.empty() && coefficients_.back() == 0)
        coefficients_.pop_back();
}

Rational Poly::At(std::size_t power) const
{
    return power < coefficients_.size() ? coefficients_[power] : Rational(0);
}

Rational Poly::Leading() const { return IsZero() ? Rational(0) : coefficients_.back(); }

Poly Poly::Monic() const
{
    // Also keeps back() from being called on the empty list of the zero polynomial.
    if (IsZero() || coefficients_.back() == 1)
        return *this;
    Poly p = *this;
    const Rational leading = coefficients_.back();
    for (Rational &k : p.coefficients_)
        k /= leading;
    return p;
}

Poly Poly::Pow(unsigned exponent) const
{
    // Exponent 0 gives 1, even for the zero polynomial.
    Poly result(1);
    for (unsigned i = 0; i < exponent; ++i)
        result = result * *this;
    return result;
}

Rational Poly::Value(const Rational &x) const
{
    Rational value = 0;
    // Horner's rule from the top coefficient down: 2x² + 3x + 1 at x = 2 runs through 2, 7, 15.
    for (auto k = coefficients_.rbegin(); k != coefficients_.rend(); ++k)
        value = value * x + *k;
    return value;
}

Surd Poly::Value(const Surd &x) const
{
    Surd value;
    // A rational Surd combines with any root, so the running value only ever meets the root of x.
    for (auto k = coefficients_.rbegin(); k != coefficients_.rend(); ++k)
        value = value * x + Surd(*k);
    return value;
}

std::size_t Poly::Bits() const
{
    std::size_t bits = 0;
    for (const Rational &k : coefficients_)
        bits = std::max(bits, mpz_sizeinbase(k.get_num_mpz_t(), 2) + mpz_sizeinbase(k.get_den_mpz_t(), 2));
    return bits;
}

Poly Poly::operator-() const
{
    Poly p = *this;
    for (Rational &k : p.coefficients_)
        k = -k;
    return p;
}

Poly operator+(const Poly &a, const Poly &b)
{
    const Poly &longer = a.coefficients_.size() >= b.coefficients_.size() ? a : b;
    // Compares addresses, not values, to pick the operand that was not chosen above.
    const Poly &shorter = &longer == &a ? b : a;
    Poly sum = longer;
    for (std::size_t i = 0; i < shorter.coefficients_.size(); ++i)
        sum.coefficients_[i] += shorter.coefficients_[i];
    // Top terms can cancel when the degrees are equal: (x² + 1) + (−x² + x) must shrink to x + 1.
    sum.Trim();
    return sum;
}

Poly operator-(const Poly &a, const Poly &b) { return a + -b; }

Poly operator*(const Poly &a, const Poly &b)
{
    Poly product;
    if (a.IsZero() || b.IsZero())
        return product;
    product.coefficients_.resize(a.coefficients_.size() + b.coefficients_.size() - 1);
    Rational term;
    for (std::size_t i = 0; i < a.coefficients_.size(); ++i) {
        if (a.coefficients_[i] == 0)
            continue;
        for (std::size_t j = 0; j < b.coefficients_.size(); ++j) {
            term = a.coefficients_[i] * b.coefficients_[j];
            product.coefficients_[i + j] += term;
        }
    }
    return product; // leading coefficients multiply to a nonzero one
}

std::pair<Poly, Poly> DivMod(const Poly &a, const Poly &b)
{
    if (b.IsZero())
        throw std::domain_error("DivMod: division by the zero polynomial");
    std::vector<Rational> rest = a.Coefficients();
    const std::vector<Rational> &divisor = b.Coefficients();
    const std::size_t n = divisor.size();
    if (rest.size() < n)
        return {Poly(), a};
    std::vector<Rational> quotient(rest.size() - n + 1);
    // Long division from the top power down; each pass clears rest[k + n − 1]. For (x² − 1) : (x −
    // 1), k = 1 gives q = 1 and leaves x − 1, then k = 0 gives q = 1 and leaves 0, so the quotient
    // is x + 1.
    for (std::size_t k = quotient.size(); k-- > 0;) {
        const Rational q = rest[k + n - 1] / divisor.back();
        quotient[k] = q;
        if (q == 0)
            continue;
        for (std::size_t i = 0; i < n; ++i)
            rest[k + i] -= q * divisor[i];
    }
    // Everything from index n − 1 up is exactly zero by now; the constructor trims any further
    // zeros.
    rest.resize(n - 1);
    return {Poly(std::move(quotient)), Poly(std::move(rest))};
}

Poly Gcd(Poly a, Poly b)
{
    while (!b.IsZero()) {
        Poly r = DivMod(a, b).second;
        a = std::move(b);
        // Scaling the remainder does not change the divisors, and it curbs the growth of the
        // fractions. The degree of b falls each round, so the loop ends.
        b = r.Monic();
    }
    return a.Monic();
}

Expr ToExpr(const Poly &p, const std::string &letter)
{
    std::vector<Expr> terms;
    for (std::size_t power = p.Coefficients().size(); power-- > 0;) {
        const Rational &k = p.Coefficients()[power];
        if (k == 0)
            continue;
        // The sign goes outside through Neg, so the test for an unwritten 1 covers −1 as well.
        const Rational size = abs(k);
        Expr term;
        if (power == 0) {
            term = Num(size);
        } else {
            Expr monomial = power == 1 ? Sym(letter) : Pow(Sym(letter), Digits(std::to_string(power)));
            term = size == 1 ? std::move(monomial) : Juxt(Num(size), std::move(monomial));
        }
        terms.push_back(sgn(k) < 0 ? Neg(std::move(term)) : std::move(term));
    }
    if (terms.empty())
        return Digits("0");
    return Add(std::move(terms));
}

std::optional<Poly> InPowersOf(Poly p, const Poly &q)
{
    // Dividing by a nonzero number never lowers the degree, so the loop below would not end.
    if (q.Degree() < 1)
        return std::nullopt;
    std::vector<Rational> digits;
    while (!p.IsZero()) {
        auto [quotient, remainder] = DivMod(p, q);
        if (!remainder.IsConstant())
            return std::nullopt;
        // The remainders are the coefficients of t, lowest first: x⁴ − 5x² + 4 with q = x² yields
        // 4, −5, 1, that is t² − 5t + 4.
        digits.push_back(remainder.At(0));
        p = std::move(quotient);
    }
    return Poly(std::move(digits));
}

} // namespace tamvel::algebra
