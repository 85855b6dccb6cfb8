// Real roots of rational polynomials: square-free parts, Sturm sequences, and
// the roots themselves when they are rational or quadratic irrationals.
#include "root_sets.h"

#include "nested_root.h"

#include <algorithm>
#include <utility>

namespace tamvel::algebra {

namespace {

// Divisors are searched only below this, so a huge coefficient cannot make
// the search slow; beyond it the roots are reported as unknown.
constexpr unsigned long kMaxDivisorSearch = 100000;

// Far enough out the leading term decides the sign, and an odd degree flips it on the negative
// side: x³ − 5 is positive at +∞ and negative at −∞.
int SignAtInfinity(const Poly &p, bool negative)
{
    const int sign = sgn(p.Leading());
    return negative && p.Degree() % 2 == 1 ? -sign : sign;
}

int SignChanges(const std::vector<Poly> &sequence, bool negative)
{
    int changes = 0;
    int last = 0;
    for (const Poly &p : sequence) {
        const int sign = SignAtInfinity(p, negative);
        if (sign == 0)
            continue;
        if (last != 0 && sign != last)
            ++changes;
        last = sign;
    }
    return changes;
}

// Divisors are collected in pairs d and n/d up to √n, a square's root once, so they come
// unordered: 12 gives 1, 12, 2, 6, 3, 4. Zero gives an empty list.
std::vector<unsigned long> Divisors(unsigned long n)
{
    std::vector<unsigned long> divisors;
    for (unsigned long d = 1; d * d <= n; ++d)
        if (n % d == 0) {
            divisors.push_back(d);
            if (d * d != n)
                divisors.push_back(n / d);
        }
    return divisors;
}

// The roots of a polynomial of degree 1 or 2 with rational coefficients.
std::vector<Surd> LowDegreeRoots(const Poly &p)
{
    if (p.Degree() == 1)
        return {Surd(Rational(-p.At(0) / p.At(1)))};
    const Rational a = p.At(2), b = p.At(1), c = p.At(0);
    // For 2x² − 7x + 3, d = 49 − 24 = 25 and the roots are (7 ∓ 5)/4, that is 1/2 and 3. When d is
    // 0 both formulas give the same number, so one is dropped.
    const Rational d = b * b - 4 * a * c;
    if (sgn(d) < 0)
        return {};
    const Surd root = Surd::SquareRoot(d);
    const Surd scale(Rational(1 / (2 * a)));
    std::vector<Surd> roots{(Surd(Rational(-b)) - root) * scale, (Surd(Rational(-b)) + root) * scale};
    if (d == 0)
        roots.pop_back();
    return roots;
}

} // namespace

bool LessExactly(const Surd &x, const Surd &y) { return CompareExactly(x, y) < 0; }

void SortRoots(std::vector<Surd> &roots)
{
    // std::unique removes only neighbouring equals, so the sort must come first.
    std::sort(roots.begin(), roots.end(), LessExactly);
    roots.erase(std::unique(roots.begin(), roots.end()), roots.end());
}

Poly Derivative(const Poly &p)
{
    std::vector<Rational> k;
    for (int i = 1; i <= p.Degree(); ++i)
        k.push_back(p.At(static_cast<std::size_t>(i)) * i);
    return Poly(std::move(k));
}

Poly SquareFree(const Poly &p)
{
    if (p.Degree() <= 1)
        return p.Monic();
    // A root of multiplicity m in p has multiplicity m − 1 in the derivative, so dividing by their
    // gcd leaves it once: (x − 1)²(x + 2) has gcd x − 1 and becomes (x − 1)(x + 2).
    return DivMod(p, Gcd(p, Derivative(p))).first.Monic();
}

int CountRealRoots(const Poly &p)
{
    const Poly f = SquareFree(p);
    if (f.Degree() <= 0)
        return 0;
    // Sturm's sequence: each new member is the negated remainder of the two before it, and the
    // negation is essential to the count. For x² − 2 it is x² − 2, 2x, 2, with signs +, −, + at −∞
    // (two changes) and +, +, + at +∞ (none), so two real roots.
    std::vector<Poly> sequence{f, Derivative(f)};
    while (!sequence.back().IsConstant()) {
        Poly r = DivMod(sequence[sequence.size() - 2], sequence.back()).second;
        if (r.IsZero())
            break;
        sequence.push_back(-r);
    }
    return SignChanges(sequence, true) - SignChanges(sequence, false);
}

Poly WithoutRootsOf(Poly p, const Poly &q)
{
    // One division removes a shared root only as often as the gcd holds it, so the gcd is taken
    // again: (x − 1)³ against x − 1 needs three passes. Each pass lowers the degree, which ends
    // the loop.
    for (Poly g = Gcd(p, q); g.Degree() >= 1; g = Gcd(p, q))
        p = DivMod(p, g).first;
    return p;
}

Poly WithRoots(std::span<const Surd> roots)
{
    Poly product(1);
    std::vector<Surd> done;
    for (const Surd &r : roots) {
        if (std::find(done.begin(), done.end(), r) != done.end())
            continue;
        done.push_back(r);
        if (r.IsRational()) {
            product = product * Poly({-r.ToRational(), 1});
            continue;
        }
        // An irrational root brings its conjugate into the factor whether or not it was listed. If
        // it was, it is marked done so that the factor is not multiplied in twice: 1 + √2 and 1 −
        // √2 together give x² − 2x − 1.
        const Surd conjugate = r.Conjugate();
        if (std::find(roots.begin(), roots.end(), conjugate) != roots.end())
            done.push_back(conjugate);
        // (x − r)(x − r̄) = x² − (r + r̄)x + r·r̄, both rational.
        product = product * Poly({(r * conjugate).ToRational(), -(r + conjugate).ToRational(), 1});
    }
    return product;
}

bool SameRealRoots(const Poly &p, const Poly &q)
{
    // Non-real leftovers do not count: x − 1 and (x − 1)(x² + 1) have the same real roots.
    return CountRealRoots(WithoutRootsOf(p, q)) == 0 && CountRealRoots(WithoutRootsOf(q, p)) == 0;
}

std::optional<std::vector<Surd>> RealRoots(const Poly &p)
{
    Poly rest = SquareFree(p);
    std::vector<Surd> roots;
    // Rational roots n/d: n divides the constant, d the leading coefficient
    // of the integer multiple.
    while (rest.Degree() > 2) {
        // Zero is taken out separately because the search below builds candidates from divisors of
        // the constant, and a zero constant has none.
        if (rest.At(0) == 0) {
            roots.push_back(Surd());
            rest = DivMod(rest, Poly::X()).first;
            continue;
        }
        // Multiplying by the common denominator makes the coefficients integers and keeps the
        // roots. For x³ − x²/2 − 2x + 1 the scale is 2, so constant and leading are both 2; the
        // candidates 1 and −1 fail, 1/2 fits, and x² − 2 remains.
        Integer scale = 1;
        for (const Rational &k : rest.Coefficients())
            mpz_lcm(scale.get_mpz_t(), scale.get_mpz_t(), k.get_den_mpz_t());
        const Integer constant = abs(Integer(rest.At(0) * scale));
        const Integer leading = abs(Integer(rest.Leading() * scale));
        // Giving up discards the roots found so far too, since a partial list would look complete.
        // The limit also guarantees that get_ui() below loses nothing.
        if (constant > kMaxDivisorSearch || leading > kMaxDivisorSearch)
            return std::nullopt;
        const auto rationalRoot = [&]() -> std::optional<Rational> {
            const std::vector<unsigned long> bottoms = Divisors(leading.get_ui());
            for (unsigned long n : Divisors(constant.get_ui()))
                for (unsigned long d : bottoms)
                    for (long sign : {1L, -1L}) {
                        Rational x(static_cast<long>(n) * sign, static_cast<long>(d));
                        x.canonicalize();
                        if (rest.Value(x) == 0)
                            return x;
                    }
            return std::nullopt;
        };
        const std::optional<Rational> x = rationalRoot();
        const bool found = x.has_value();
        if (found) {
            roots.push_back(Surd(*x));
            // Dividing the root out lowers the degree, so the loop ends, and the next pass
            // searches with the new, smaller polynomial.
            rest = DivMod(rest, Poly({-*x, 1})).first;
        }
        if (!found)
            break;
    }
    if (rest.Degree() > 2) {
        // A remainder without rational roots matters only if it has real ones: x⁴ + 1 adds nothing
        // and the list is complete, while x³ − 2 has a real root that cannot be listed.
        if (CountRealRoots(rest) != 0)
            return std::nullopt;
    } else if (rest.Degree() >= 1) {
        for (Surd &r : LowDegreeRoots(rest))
            roots.push_back(std::move(r));
    }
    SortRoots(roots);
    return roots;
}

} // namespace tamvel::algebra
