// The forms of the kinds drawn as text. Each builds its equation from roots
// drawn first, so the answer is known by construction; the exact core then
// has the last word (sheet_proof.cpp).
#include "text_kinds.h"

#include "sheet_random.h"
#include "task_kinds.h"

#include <algorithm>
#include <cstdlib>
#include <initializer_list>
#include <numeric>
#include <set>

namespace worksheet {

using tamvel::algebra::Integer;
using tamvel::algebra::Rational;

namespace {

Rational whole(std::int64_t v) { return Rational(Integer(static_cast<long>(v))); }

Rational fraction(std::int64_t p, std::int64_t q)
{
    Rational r(Integer(static_cast<long>(p)), Integer(static_cast<long>(q)));
    r.canonicalize();
    return r;
}

} // namespace

RootPool::RootPool(IntRange roots, std::int64_t size) : span_(roots)
{
    if (size <= 0)
        return;
    const std::int64_t nearest = roots.min > 0 ? roots.min : roots.max < 0 ? -roots.max : 1;
    span_.min = std::max(roots.min, -(nearest + size));
    span_.max = std::min(roots.max, nearest + size);
}

std::int64_t RootPool::any(SplitMix64 &rng) const
{
    for (;;) {
        const std::int64_t value = rng.between(span_.min, span_.max);
        if (value != 0)
            return value;
    }
}

std::int64_t RootPool::numerator(SplitMix64 &rng, std::int64_t q) const
{
    const std::int64_t p = rng.between(q * span_.min, q * span_.max);
    return p != 0 && std::gcd(p, q) == 1 ? p : 0;
}

std::int64_t RootPool::magnitude(SplitMix64 &rng, std::int64_t q) const
{
    const std::int64_t p = numerator(rng, q);
    return p < 0 ? -p : p;
}

std::vector<Rational> RootPool::outside(std::int64_t p, std::int64_t q) const
{
    std::vector<Rational> values;
    for (const std::int64_t signed_p : {-p, p})
        if (signed_p < q * span_.min || signed_p > q * span_.max)
            values.push_back(fraction(signed_p, q));
    return values;
}

namespace {

std::vector<Rational> wholes(std::initializer_list<std::int64_t> values)
{
    std::vector<Rational> out;
    for (std::int64_t v : values)
        out.push_back(whole(v));
    return out;
}

bool distinct(std::initializer_list<std::int64_t> values)
{
    return std::set<std::int64_t>(values).size() == values.size();
}

// ---- the text, as a pupil types it -----------------------------------------

// k·body as a term of a sum, its sign included: "+3(x+1)", "-(x+1)", "-7".
std::string term(std::int64_t k, const std::string &body, bool first = false)
{
    const std::string sign = k < 0 ? "-" : first ? "" : "+";
    const std::int64_t size = k < 0 ? -k : k;
    if (body.empty())
        return sign + std::to_string(size);
    return sign + (size == 1 ? "" : std::to_string(size)) + body;
}

// a₀ + a₁x + a₂x² + …, powers falling, zero terms left out: "x^2-5x+6".
std::string poly(std::initializer_list<std::int64_t> lowestFirst)
{
    const std::vector<std::int64_t> k(lowestFirst);
    std::string text;
    for (std::size_t power = k.size(); power-- > 0;) {
        if (k[power] == 0)
            continue;
        const std::string x = power == 0 ? "" : power == 1 ? "x" : "x^" + std::to_string(power);
        text += term(k[power], x, text.empty());
    }
    return text.empty() ? "0" : text;
}

std::string bracket(const std::string &inside) { return "(" + inside + ")"; }

// n/(divisor) as a term of a sum: "+3/(x-2)", "-1/(x+1)"; the divisor x unbracketed.
std::string fractionTerm(std::int64_t n, const std::string &divisor, bool first = false)
{
    const std::string under = divisor == "x" ? divisor : bracket(divisor);
    return (n < 0 ? "-" : first ? "" : "+") + std::to_string(n < 0 ? -n : n) + "/" + under;
}

bool crossesZero(IntRange roots) { return roots.min <= -1 && roots.max >= 1; }

std::int64_t denominatorTwoOrThree(SplitMix64 &rng) { return rng.between(2, 3); }
std::int64_t factorOneToThree(SplitMix64 &rng) { return rng.between(1, 3); }
std::int64_t numberOneOrTwo(SplitMix64 &rng) { return rng.between(1, 2); }
std::int64_t yesOrNo(SplitMix64 &rng) { return rng.between(0, 1); }

// A small shift of a bracket, such as the 3 of (x + 3)², never 0.
std::int64_t shift(SplitMix64 &rng)
{
    const std::int64_t k = rng.between(1, 5);
    return rng.coin() ? k : -k;
}

// ---- standard-form: brackets and terms on both sides -----------------------

// x(x + p) = q
std::optional<TextDraw> xTimesBracket(std::int64_t, const RootPool &pool, SplitMix64 &rng)
{
    const std::int64_t r1 = pool.any(rng), r2 = pool.any(rng);
    if (r1 == r2 || r1 + r2 == 0)
        return std::nullopt;
    return TextDraw{"x" + bracket(poly({-(r1 + r2), 1})) + "=" + poly({-r1 * r2}), wholes({r1, r2}), {}, {}};
}

// (x + m)² = bx + c
std::optional<TextDraw> squareOfBracket(std::int64_t, const RootPool &pool, SplitMix64 &rng)
{
    const std::int64_t r1 = pool.any(rng), r2 = pool.any(rng), m = shift(rng);
    const std::int64_t b = 2 * m + r1 + r2, c = m * m - r1 * r2;
    if (r1 == r2 || b == 0 || c == 0)
        return std::nullopt;
    return TextDraw{bracket(poly({m, 1})) + "^2=" + poly({c, b}), wholes({r1, r2}), {}, {}};
}

// (2x + m)(x + n) = x² + c, m odd
std::optional<TextDraw> twoBracketsAndSquare(std::int64_t, const RootPool &pool, SplitMix64 &rng)
{
    const std::int64_t r1 = pool.any(rng), r2 = pool.any(rng), n = shift(rng);
    const std::int64_t m = -(r1 + r2) - 2 * n, c = m * n - r1 * r2;
    // An even m would leave a factor 2 in the bracket, which a textbook takes out.
    if (r1 == r2 || m % 2 == 0 || c == 0)
        return std::nullopt;
    return TextDraw{bracket(poly({m, 2})) + bracket(poly({n, 1})) + "=" + poly({c, 0, 1}), wholes({r1, r2}), {}, {}};
}

// x(qx + b) = c with roots r and p/q: x(2x − 7) = −3
std::optional<TextDraw> xTimesBracketWithFraction(std::int64_t q, const RootPool &pool, SplitMix64 &rng)
{
    const std::int64_t r = pool.any(rng), p = pool.numerator(rng, q);
    const std::int64_t b = -(q * r + p);
    if (p == 0 || b == 0)
        return std::nullopt;
    return TextDraw{"x" + bracket(poly({b, q})) + "=" + poly({-r * p}), {whole(r), fraction(p, q)}, {}, {}};
}

// ---- product: factors equal to zero ----------------------------------------

// (qx − p)(x − r) = 0
std::optional<TextDraw> fractionTimesBracket(std::int64_t q, const RootPool &pool, SplitMix64 &rng)
{
    const std::int64_t p = pool.numerator(rng, q), r = pool.any(rng);
    if (p == 0)
        return std::nullopt;
    return TextDraw{bracket(poly({-p, q})) + bracket(poly({-r, 1})) + "=0", {fraction(p, q), whole(r)}, {}, {}};
}

// x(x² − m²) = 0, both ±m in the range
std::optional<TextDraw> xTimesSquares(std::int64_t, const RootPool &pool, SplitMix64 &rng)
{
    const std::int64_t m = rng.between(1, std::min(pool.span().max, -pool.span().min));
    return TextDraw{"x" + bracket(poly({-m * m, 0, 1})) + "=0", wholes({-m, 0, m}), {}, {}};
}

// (x − r)(x² + bx + c) = 0
std::optional<TextDraw> bracketTimesTrinomial(std::int64_t, const RootPool &pool, SplitMix64 &rng)
{
    const std::int64_t r = pool.any(rng), s1 = pool.any(rng), s2 = pool.any(rng);
    if (!distinct({r, s1, s2}) || s1 + s2 == 0)
        return std::nullopt;
    return TextDraw{bracket(poly({-r, 1})) + bracket(poly({s1 * s2, -(s1 + s2), 1})) + "=0", wholes({r, s1, s2}), {},
                    {}};
}

// ---- common-factor: xᵏ taken out --------------------------------------------

// kx³ + bx² + cx = 0, that is kx(x − r1)(x − r2) = 0
std::optional<TextDraw> cubicWithoutConstant(std::int64_t k, const RootPool &pool, SplitMix64 &rng)
{
    const std::int64_t r1 = pool.any(rng), r2 = pool.any(rng);
    if (r1 == r2 || r1 + r2 == 0)
        return std::nullopt;
    return TextDraw{poly({0, k * r1 * r2, -k * (r1 + r2), k}) + "=0", wholes({0, r1, r2}), {}, wholes({0})};
}

// kx⁴ = km²x²
std::optional<TextDraw> quarticEqualsSquare(std::int64_t k, const RootPool &pool, SplitMix64 &rng)
{
    const std::int64_t m = pool.magnitude(rng);
    std::vector<Rational> forced = pool.outside(m);
    forced.push_back(whole(0));
    return TextDraw{term(k, "x^4", true) + "=" + term(k * m * m, "x^2", true), wholes({-m, 0, m}), {}, forced};
}

// kx³ − krx² = 0
std::optional<TextDraw> cubicAndSquare(std::int64_t k, const RootPool &pool, SplitMix64 &rng)
{
    const std::int64_t r = pool.any(rng);
    return TextDraw{poly({0, 0, -k * r, k}) + "=0", wholes({0, r}), {}, wholes({0})};
}

// qx³ − px² = 0: roots 0 and p/q
std::optional<TextDraw> cubicAndSquareWithFraction(std::int64_t q, const RootPool &pool, SplitMix64 &rng)
{
    const std::int64_t p = pool.numerator(rng, q);
    if (p == 0)
        return std::nullopt;
    return TextDraw{poly({0, 0, -p, q}) + "=0", {whole(0), fraction(p, q)}, {}, wholes({0})};
}

// x(qx − p)(x − r) expanded: roots 0, p/q and r
std::optional<TextDraw> cubicWithFraction(std::int64_t q, const RootPool &pool, SplitMix64 &rng)
{
    const std::int64_t p = pool.numerator(rng, q), r = pool.any(rng);
    if (p == 0 || p + q * r == 0)
        return std::nullopt;
    return TextDraw{poly({0, p * r, -(p + q * r), q}) + "=0", {whole(0), fraction(p, q), whole(r)}, {}, wholes({0})};
}

// ---- grouping: (ax + b)(x² + c) expanded ------------------------------------

// (x − s)(x² − m²)
std::optional<TextDraw> bracketTimesSquares(std::int64_t, const RootPool &pool, SplitMix64 &rng)
{
    const std::int64_t m = pool.magnitude(rng), s = pool.any(rng);
    if (s == m || s == -m)
        return std::nullopt;
    return TextDraw{poly({s * m * m, -m * m, -s, 1}) + "=0", wholes({s, -m, m}), {}, pool.outside(m)};
}

// (x − s)(x² + m²): one root
std::optional<TextDraw> bracketTimesSumOfSquares(std::int64_t, const RootPool &pool, SplitMix64 &rng)
{
    const std::int64_t m = rng.between(1, 5), s = pool.any(rng);
    return TextDraw{poly({-s * m * m, m * m, -s, 1}) + "=0", wholes({s}), {}, {}};
}

// (qx − p)(x² − m²)
std::optional<TextDraw> fractionTimesSquares(std::int64_t q, const RootPool &pool, SplitMix64 &rng)
{
    const std::int64_t p = pool.numerator(rng, q), m = pool.magnitude(rng);
    if (p == 0 || m == 0)
        return std::nullopt;
    return TextDraw{poly({p * m * m, -q * m * m, -p, q}) + "=0", {fraction(p, q), whole(-m), whole(m)}, {},
                    pool.outside(m)};
}

// ---- biquadratic: t = x² ------------------------------------------------------

std::vector<Rational> joined(std::vector<Rational> a, const std::vector<Rational> &b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// (x² − a²)(x² − b²) expanded: four roots
std::optional<TextDraw> fourRoots(std::int64_t, const RootPool &pool, SplitMix64 &rng)
{
    const std::int64_t a = pool.magnitude(rng), b = pool.magnitude(rng);
    if (a == b)
        return std::nullopt;
    return TextDraw{poly({a * a * b * b, 0, -(a * a + b * b), 0, 1}) + "=0", wholes({-a, a, -b, b}), {},
                    joined(pool.outside(a), pool.outside(b))};
}

// (q²x² − p²)(x² − b²) expanded: four roots, two of them ±p/q
std::optional<TextDraw> fourRootsWithFractions(std::int64_t q, const RootPool &pool, SplitMix64 &rng)
{
    const std::int64_t p = pool.magnitude(rng, q), b = pool.magnitude(rng);
    if (p == 0)
        return std::nullopt;
    return TextDraw{poly({p * p * b * b, 0, -(q * q * b * b + p * p), 0, q * q}) + "=0",
                    {fraction(-p, q), fraction(p, q), whole(-b), whole(b)}, {},
                    joined(pool.outside(p, q), pool.outside(b))};
}

// (x² − a²)(x² + b²) expanded: t = −b² is rejected, two roots
std::optional<TextDraw> negativeTRejected(std::int64_t, const RootPool &pool, SplitMix64 &rng)
{
    const std::int64_t a = pool.magnitude(rng), b = rng.between(1, 5);
    if (a == b)
        return std::nullopt;
    return TextDraw{poly({-a * a * b * b, 0, b * b - a * a, 0, 1}) + "=0", wholes({-a, a}), {}, pool.outside(a)};
}

// ---- substitution: a quadratic in a repeated expression ------------------------

// (x² + px)² + u(x² + px) + v = 0 for the values t1, t2 of x² + px.
std::string inTrinomial(std::int64_t p, std::int64_t t1, std::int64_t t2)
{
    const std::string e = bracket(poly({0, p, 1}));
    return e + "^2" + term(-(t1 + t2), e) + term(t1 * t2, "") + "=0";
}

// Each value of x² + px gives two roots: four roots.
std::optional<TextDraw> trinomialFourRoots(std::int64_t, const RootPool &pool, SplitMix64 &rng)
{
    const std::int64_t r1 = pool.any(rng), r2 = pool.any(rng), r3 = pool.any(rng);
    const std::int64_t r4 = r1 + r2 - r3, t1 = -r1 * r2, t2 = -r3 * r4;
    if (!distinct({r1, r2, r3, r4}) || !pool.holds(r4) || r1 + r2 == 0 || t1 + t2 == 0)
        return std::nullopt;
    return TextDraw{inTrinomial(-(r1 + r2), t1, t2), wholes({r1, r2, r3, r4}), {}, {}};
}

// One value of x² + px gives two roots, the other none (D < 0).
std::optional<TextDraw> trinomialTwoRoots(std::int64_t, const RootPool &pool, SplitMix64 &rng)
{
    const std::int64_t r1 = pool.any(rng), r2 = pool.any(rng), p = -(r1 + r2);
    const std::int64_t t1 = -r1 * r2, t2 = -(p * p / 4) - rng.between(1, 4);
    if (r1 == r2 || p == 0 || t1 + t2 == 0)
        return std::nullopt;
    return TextDraw{inTrinomial(p, t1, t2), wholes({r1, r2}), {}, {}};
}

// (x − c)⁴ − (m² + n²)(x − c)² + m²n² = 0: roots c ± m, c ± n.
std::optional<TextDraw> shiftedBiquadratic(std::int64_t, const RootPool &pool, SplitMix64 &rng)
{
    const std::int64_t r1 = pool.any(rng), r2 = pool.any(rng), r3 = pool.any(rng);
    if ((r1 + r2) % 2 != 0)
        return std::nullopt;
    const std::int64_t c = (r1 + r2) / 2, r4 = 2 * c - r3;
    const std::int64_t m = r1 > c ? r1 - c : c - r1, n = r3 > c ? r3 - c : c - r3;
    if (c == 0 || !distinct({r1, r2, r3, r4}) || !pool.holds(r4))
        return std::nullopt;
    const std::string e = bracket(poly({-c, 1}));
    return TextDraw{e + "^4" + term(-(m * m + n * n), e + "^2") + term(m * m * n * n, "") + "=0",
                    wholes({r1, r2, r3, r4}), {}, {}};
}

// ---- fractional: restrictions, then the common denominator ----------------------

// (x − r)(x − s) expanded, over x − s, equal to zero: s is extraneous.
// With `fixed` 1, r = −s: (x² − 4)/(x − 2) = 0.
std::optional<TextDraw> trinomialOverBracket(std::int64_t squares, const RootPool &pool, SplitMix64 &rng)
{
    const std::int64_t r = pool.any(rng), s = squares == 1 ? -r : pool.any(rng);
    if (r == s || (squares != 1 && r + s == 0))
        return std::nullopt;
    return TextDraw{bracket(poly({r * s, -(r + s), 1})) + "/" + bracket(poly({-s, 1})) + "=0", wholes({r}),
                    wholes({s}), {}};
}

// x²/(x − s) = (px + q)/(x − s) with x² − px − q = (x − r)(x − s).
std::optional<TextDraw> squareOverBracket(std::int64_t, const RootPool &pool, SplitMix64 &rng)
{
    const std::int64_t r = pool.any(rng), s = pool.any(rng);
    if (r == s || r + s == 0)
        return std::nullopt;
    const std::string divisor = "/" + bracket(poly({-s, 1}));
    return TextDraw{"x^2" + divisor + "=" + bracket(poly({-r * s, r + s})) + divisor, wholes({r}), wholes({s}), {}};
}

// x/(x − s1) + k/(x − s2) = (αx + β)/((x − s1)(x − s2)), the denominator on
// the right expanded, as textbooks write it; times it, (x − r)(x − s1) = 0.
// With `fixed` 1, s2 = −s1 and that denominator is x² − s1².
std::optional<TextDraw> fractionsOverCommonDenominator(std::int64_t squares, const RootPool &pool, SplitMix64 &rng)
{
    const std::int64_t r = pool.any(rng), s1 = pool.any(rng), k = shift(rng);
    const std::int64_t s2 = squares == 1 ? -s1 : pool.any(rng);
    const std::int64_t alpha = k - s2 + r + s1, beta = -s1 * (k + r);
    if (!distinct({r, s1, s2}) || (squares != 1 && s1 + s2 == 0) || alpha == 0 || beta == 0)
        return std::nullopt;
    return TextDraw{"x/" + bracket(poly({-s1, 1})) + fractionTerm(k, poly({-s2, 1})) + "=" +
                        bracket(poly({beta, alpha})) + "/" + bracket(poly({s1 * s2, -(s1 + s2), 1})),
                    wholes({r}), wholes({s1}), {}};
}

// A/(x − s1) + B/(x − s2) = C with C(x − r1)(x − r2) = 0 after clearing:
// A = C(r1 − s1)(r2 − s1)/(s2 − s1), B likewise, when they are whole.
std::optional<TextDraw> twoFractionsAndNumber(std::int64_t c, const RootPool &pool, SplitMix64 &rng)
{
    const std::int64_t r1 = pool.any(rng), r2 = pool.any(rng), s1 = pool.any(rng), s2 = pool.any(rng);
    if (!distinct({r1, r2, s1, s2}))
        return std::nullopt;
    const std::int64_t a = c * (r1 - s1) * (r2 - s1), b = c * (r1 - s2) * (r2 - s2);
    // Numerators of a textbook's size: 22/(x − 4) − 52/(x − 6) = 2 is not one.
    constexpr std::int64_t kLargest = 20;
    if (a % (s2 - s1) != 0 || b % (s1 - s2) != 0 || std::abs(a / (s2 - s1)) > kLargest ||
        std::abs(b / (s1 - s2)) > kLargest)
        return std::nullopt;
    return TextDraw{fractionTerm(a / (s2 - s1), poly({-s1, 1}), true) + fractionTerm(b / (s1 - s2), poly({-s2, 1})) +
                        "=" + poly({c}),
                    wholes({r1, r2}), {}, {}};
}

// x + B/x = C with x² − Cx + B = (x − r1)(x − r2).
std::optional<TextDraw> xPlusFraction(std::int64_t, const RootPool &pool, SplitMix64 &rng)
{
    const std::int64_t r1 = pool.any(rng), r2 = pool.any(rng);
    if (r1 == r2 || r1 + r2 == 0)
        return std::nullopt;
    return TextDraw{"x" + fractionTerm(r1 * r2, "x") + "=" + poly({r1 + r2}), wholes({r1, r2}), {}, {}};
}


// ---- inequality: a trinomial and the sketch of its parabola -----------------------

using tamvel::algebra::Interval;
using tamvel::algebra::IntervalEnd;
using tamvel::algebra::SolutionSet;
using tamvel::algebra::Surd;

IntervalEnd end(const Rational &value, bool included) { return IntervalEnd{Surd(value), included}; }

// (−∞; lo) ∪ (hi; +∞), the ends in it unless the sign is strict; lo = hi
// gives everything but a point.
SolutionSet outside(const Rational &lo, const Rational &hi, bool strict)
{
    return SolutionSet{{Interval{IntervalEnd{}, end(lo, !strict)}, Interval{end(hi, !strict), IntervalEnd{}}}};
}

SolutionSet between(const Rational &lo, const Rational &hi, bool strict)
{
    return SolutionSet{{Interval{end(lo, !strict), end(hi, !strict)}}};
}

std::string relation(bool greater, bool strict) { return std::string(greater ? ">" : "<") + (strict ? "" : "="); }

// What all variants of an inequality's task share besides its form: whether
// its sign is strict, and the denominator of a fractional root.
bool strictOf(std::int64_t fixed) { return fixed % 2 == 0; }
std::int64_t denominatorOf(std::int64_t fixed) { return fixed / 2; }
std::int64_t strictness(SplitMix64 &rng) { return rng.between(0, 1); }
std::int64_t strictnessAndDenominator(SplitMix64 &rng) { return 2 * rng.between(2, 3) + rng.between(0, 1); }

// How a trinomial with roots is written: as it is, with a > 0 or a < 0,
// or with x² alone on the left: x² < 5x − 6.
enum class Writing { Positive, Negative, Arranged };

// ax² + bx + c ∨ 0 written as `writing` says, for a > 0 reading `greater`.
std::string trinomialInequality(Writing writing, std::int64_t a, std::int64_t b, std::int64_t c, bool greater,
                                bool strict)
{
    switch (writing) {
    case Writing::Positive: return poly({c, b, a}) + relation(greater, strict) + "0";
    case Writing::Negative: return poly({-c, -b, -a}) + relation(!greater, strict) + "0";
    case Writing::Arranged: return poly({0, 0, a}) + relation(greater, strict) + poly({-c, -b});
    }
    return {};
}

// Two roots: the union of two rays (`union_`) or the interval between them.
template <bool union_, Writing writing>
std::optional<TextDraw> twoRootsInequality(std::int64_t fixed, const RootPool &pool, SplitMix64 &rng)
{
    const std::int64_t q = std::max<std::int64_t>(1, denominatorOf(fixed));
    const std::int64_t p = q == 1 ? pool.any(rng) : pool.numerator(rng, q), r = pool.any(rng);
    // No bx term would make x² − 9 > 0, a task of its own kind beside x² − 5x + 6 > 0.
    if (p == 0 || p == q * r || p + q * r == 0)
        return std::nullopt;
    const bool strict = strictOf(fixed);
    const Rational x1 = std::min(fraction(p, q), whole(r)), x2 = std::max(fraction(p, q), whole(r));
    // (qx − p)(x − r)
    return TextDraw{trinomialInequality(writing, q, -(p + q * r), p * r, union_, strict), {x1, x2}, {}, {},
                    union_ ? outside(x1, x2, strict) : between(x1, x2, strict), {}};
}

// D = 0: (qx − p)² ≤ 0 is that point alone, (qx − p)² > 0 everything but it.
template <Writing writing>
std::optional<TextDraw> doubleRootInequality(std::int64_t fixed, const RootPool &pool, SplitMix64 &rng)
{
    const std::int64_t q = std::max<std::int64_t>(1, denominatorOf(fixed));
    const std::int64_t p = q == 1 ? pool.any(rng) : pool.numerator(rng, q);
    if (p == 0)
        return std::nullopt;
    const bool point = strictOf(fixed);
    const Rational x0 = fraction(p, q);
    const std::string text = trinomialInequality(writing, q * q, -2 * p * q, p * p, !point, !point);
    return TextDraw{text, {x0}, {}, {}, point ? between(x0, x0, false) : outside(x0, x0, true), {}};
}

// D < 0: (x − m)² + k ∨ 0 with k > 0 holds for every x or for none; the
// vertex is drawn from the range, though no end of the answer lies there.
template <Writing writing>
std::optional<TextDraw> noRootsInequality(std::int64_t fixed, const RootPool &pool, SplitMix64 &rng)
{
    const std::int64_t m = pool.any(rng), k = rng.between(1, 9);
    const bool every = fixed % 2 == 0, strict = fixed / 2 == 0;
    const bool positive = writing == Writing::Positive;
    const std::string left = positive ? poly({m * m + k, -2 * m, 1}) : poly({-(m * m + k), 2 * m, -1});
    return TextDraw{left + relation(every == positive, strict) + "0", {}, {}, {},
                    every ? SolutionSet{{Interval{}}} : SolutionSet{}, {}};
}

std::int64_t everyOrNone(SplitMix64 &rng) { return rng.between(0, 3); }

// ---- intervals: products and quotients of linear factors ----------------------------

// The relation all variants share: >, ≥, <, ≤.
bool greaterOf(std::int64_t fixed) { return fixed % 4 < 2; }
bool strictSignOf(std::int64_t fixed) { return fixed % 2 == 0; }
std::int64_t anyRelation(SplitMix64 &rng) { return rng.between(0, 3); }
std::int64_t relationAndDenominator(SplitMix64 &rng) { return 4 * rng.between(2, 3) + rng.between(0, 3); }
// A quotient's variants also share where the hollow zero of the divisor
// lies among the others: (−∞; a] ∪ (b; +∞) is not (−∞; b) ∪ [a; +∞).
std::int64_t relationAndPlace(SplitMix64 &rng) { return rng.between(0, 3) + 4 * rng.between(0, 1); }
std::int64_t relationAndPlaceOfThree(SplitMix64 &rng) { return rng.between(0, 3) + 4 * rng.between(0, 2); }
std::int64_t relationPlaceAndDenominator(SplitMix64 &rng)
{
    return rng.between(0, 3) + 4 * rng.between(0, 1) + 8 * rng.between(2, 3);
}
std::int64_t placeOf(std::int64_t fixed) { return fixed / 4 % 4; }

// How many of the other zeros lie left of the divisor's.
std::int64_t rankOf(const Rational &divisorZero, std::initializer_list<Rational> others)
{
    return std::count_if(others.begin(), others.end(), [&](const Rational &x) { return x < divisorZero; });
}

// The answer of a product or quotient of factors qx − p with q > 0, whose
// zeros are distinct: the sign is + right of them all and changes at each;
// the ends a denominator makes zero are never in it.
SolutionSet signChart(std::vector<std::pair<Rational, bool>> zeros, bool greater, bool strict)
{
    std::sort(zeros.begin(), zeros.end());
    SolutionSet set;
    const std::size_t n = zeros.size();
    for (std::size_t i = 0; i <= n; ++i) {
        const bool positive = (n - i) % 2 == 0;
        if (positive != greater)
            continue;
        Interval interval;
        if (i > 0)
            interval.from = end(zeros[i - 1].first, !strict && !zeros[i - 1].second);
        if (i < n)
            interval.to = end(zeros[i].first, !strict && !zeros[i].second);
        set.intervals.push_back(interval);
    }
    return set;
}

// (x − a)(x − b)(x − c) ∨ 0
std::optional<TextDraw> threeFactors(std::int64_t fixed, const RootPool &pool, SplitMix64 &rng)
{
    const std::int64_t a = pool.any(rng), b = pool.any(rng), c = pool.any(rng);
    if (!distinct({a, b, c}))
        return std::nullopt;
    const bool greater = greaterOf(fixed), strict = strictSignOf(fixed);
    return TextDraw{bracket(poly({-a, 1})) + bracket(poly({-b, 1})) + bracket(poly({-c, 1})) +
                        relation(greater, strict) + "0",
                    wholes({a, b, c}), {}, {},
                    signChart({{whole(a), false}, {whole(b), false}, {whole(c), false}}, greater, strict), {}};
}

// (qx − p)(x − b)(x − c) ∨ 0
std::optional<TextDraw> fractionAndTwoFactors(std::int64_t fixed, const RootPool &pool, SplitMix64 &rng)
{
    const std::int64_t q = fixed / 4, p = pool.numerator(rng, q), b = pool.any(rng), c = pool.any(rng);
    if (p == 0 || b == c)
        return std::nullopt;
    const bool greater = greaterOf(fixed), strict = strictSignOf(fixed);
    return TextDraw{bracket(poly({-p, q})) + bracket(poly({-b, 1})) + bracket(poly({-c, 1})) +
                        relation(greater, strict) + "0",
                    {fraction(p, q), whole(b), whole(c)}, {}, {},
                    signChart({{fraction(p, q), false}, {whole(b), false}, {whole(c), false}}, greater, strict), {}};
}

// (x − a)/(x − b) ∨ 0: b is hollow whatever the sign.
std::optional<TextDraw> linearQuotient(std::int64_t fixed, const RootPool &pool, SplitMix64 &rng)
{
    const std::int64_t a = pool.any(rng), b = pool.any(rng);
    if (a == b || rankOf(whole(b), {whole(a)}) != placeOf(fixed))
        return std::nullopt;
    const bool greater = greaterOf(fixed), strict = strictSignOf(fixed);
    return TextDraw{bracket(poly({-a, 1})) + "/" + bracket(poly({-b, 1})) + relation(greater, strict) + "0",
                    wholes({a, b}), {}, {}, signChart({{whole(a), false}, {whole(b), true}}, greater, strict), {}};
}

// (x − a)(x − b)/(x − c) ∨ 0
std::optional<TextDraw> productOverFactor(std::int64_t fixed, const RootPool &pool, SplitMix64 &rng)
{
    const std::int64_t a = pool.any(rng), b = pool.any(rng), c = pool.any(rng);
    if (!distinct({a, b, c}) || rankOf(whole(c), {whole(a), whole(b)}) != placeOf(fixed))
        return std::nullopt;
    const bool greater = greaterOf(fixed), strict = strictSignOf(fixed);
    return TextDraw{bracket(poly({-a, 1})) + bracket(poly({-b, 1})) + "/" + bracket(poly({-c, 1})) +
                        relation(greater, strict) + "0",
                    wholes({a, b, c}), {}, {},
                    signChart({{whole(a), false}, {whole(b), false}, {whole(c), true}}, greater, strict), {}};
}

// (qx − p)/(x − b) ∨ 0
std::optional<TextDraw> fractionQuotient(std::int64_t fixed, const RootPool &pool, SplitMix64 &rng)
{
    const std::int64_t q = fixed / 8, p = pool.numerator(rng, q), b = pool.any(rng);
    if (p == 0 || rankOf(whole(b), {fraction(p, q)}) != placeOf(fixed) % 2)
        return std::nullopt;
    const bool greater = greaterOf(fixed), strict = strictSignOf(fixed);
    return TextDraw{bracket(poly({-p, q})) + "/" + bracket(poly({-b, 1})) + relation(greater, strict) + "0",
                    {fraction(p, q), whole(b)}, {}, {},
                    signChart({{fraction(p, q), false}, {whole(b), true}}, greater, strict), {}};
}

// ---- factor and reduce-fraction: a trinomial by its roots ----------------------------

// The factors qx − p and x − r in the order of their roots.
std::string factorsInOrder(std::int64_t q, std::int64_t p, std::int64_t r)
{
    const std::string first = bracket(poly({-p, q})), second = bracket(poly({-r, 1}));
    return fraction(p, q) < whole(r) ? first + second : second + first;
}

// k(x − r1)(x − r2) expanded; k 1 is written as nothing.
std::optional<TextDraw> trinomialTimes(std::int64_t k, const RootPool &pool, SplitMix64 &rng)
{
    const std::int64_t r1 = pool.any(rng), r2 = pool.any(rng);
    // x² − 9, the difference of squares, is a task of its own kind.
    if (r1 == r2 || r1 + r2 == 0)
        return std::nullopt;
    return TextDraw{poly({k * r1 * r2, -k * (r1 + r2), k}), wholes({r1, r2}), {}, {}, {},
                    (k == 1 ? "" : std::to_string(k)) + factorsInOrder(1, r1, r2)};
}

// (qx − p)(x − r) expanded: the form without fractions.
std::optional<TextDraw> trinomialWithFraction(std::int64_t q, const RootPool &pool, SplitMix64 &rng)
{
    const std::int64_t p = pool.numerator(rng, q), r = pool.any(rng);
    if (p == 0)
        return std::nullopt;
    return TextDraw{poly({p * r, -(p + q * r), q}), {fraction(p, q), whole(r)}, {}, {}, {}, factorsInOrder(q, p, r)};
}

std::int64_t leadingTwoOrThree(SplitMix64 &rng) { return rng.between(2, 3); }
std::int64_t one(SplitMix64 &) { return 1; }

// A divisor or dividend: a bracket unless it is x alone.
std::string operand(const std::string &text) { return text == "x" ? text : bracket(text); }

// (qx − p)(x − r) over (x − r)(x − t), both expanded: (qx − p)/(x − t), x ≠ r.
std::optional<TextDraw> trinomialsWithCommonRoot(std::int64_t q, const RootPool &pool, SplitMix64 &rng)
{
    const std::int64_t p = q == 1 ? pool.any(rng) : pool.numerator(rng, q), r = pool.any(rng), t = pool.any(rng);
    if (p == 0 || r == t || p == q * r || p == q * t || p + q * r == 0 || r + t == 0)
        return std::nullopt;
    return TextDraw{bracket(poly({p * r, -(p + q * r), q})) + "/" + bracket(poly({r * t, -(r + t), 1})),
                    {fraction(p, q), whole(r), whole(t)}, wholes({r}), {}, {},
                    operand(poly({-p, q})) + "/" + operand(poly({-t, 1}))};
}

// (x − s)(x − r) expanded over x − r: x − s, x ≠ r.
std::optional<TextDraw> trinomialOverFactor(std::int64_t, const RootPool &pool, SplitMix64 &rng)
{
    const std::int64_t s = pool.any(rng), r = pool.any(rng);
    if (r == s || r + s == 0)
        return std::nullopt;
    return TextDraw{bracket(poly({s * r, -(s + r), 1})) + "/" + bracket(poly({-r, 1})), wholes({s, r}), wholes({r}),
                    {}, {}, poly({-s, 1})};
}

constexpr TextForm kStandardForms[] = {
    {.draw = xTimesBracket},
    {.draw = squareOfBracket},
    {.draw = twoBracketsAndSquare},
    {.fix = denominatorTwoOrThree, .draw = xTimesBracketWithFraction},
};

constexpr TextForm kProductForms[] = {
    {.fix = denominatorTwoOrThree, .draw = fractionTimesBracket},
    {.fits = crossesZero, .draw = xTimesSquares},
    {.draw = bracketTimesTrinomial},
};

constexpr TextForm kCommonFactorForms[] = {
    {.fix = factorOneToThree, .draw = cubicWithoutConstant},
    {.fix = factorOneToThree, .draw = quarticEqualsSquare},
    {.fix = factorOneToThree, .draw = cubicAndSquare},
    {.fix = denominatorTwoOrThree, .draw = cubicAndSquareWithFraction},
    {.fix = denominatorTwoOrThree, .draw = cubicWithFraction},
};

constexpr TextForm kGroupingForms[] = {
    {.draw = bracketTimesSquares},
    {.draw = bracketTimesSumOfSquares},
    {.fix = denominatorTwoOrThree, .draw = fractionTimesSquares},
};

constexpr TextForm kBiquadraticForms[] = {
    {.group = 0, .draw = fourRoots},
    {.group = 0, .fix = denominatorTwoOrThree, .draw = fourRootsWithFractions},
    {.group = 1, .draw = negativeTRejected},
};

constexpr TextForm kSubstitutionForms[] = {
    {.group = 0, .draw = trinomialFourRoots},
    {.group = 0, .draw = shiftedBiquadratic},
    {.group = 1, .draw = trinomialTwoRoots},
};

constexpr TextForm kFractionalForms[] = {
    {.group = 0, .fix = yesOrNo, .draw = trinomialOverBracket},
    {.group = 0, .draw = squareOverBracket},
    {.group = 0, .fix = yesOrNo, .draw = fractionsOverCommonDenominator},
    {.group = 1, .fix = numberOneOrTwo, .draw = twoFractionsAndNumber},
    {.group = 1, .draw = xPlusFraction},
};

// Groups: two rays, the interval between the roots, D = 0, D < 0.
constexpr TextForm kInequalityForms[] = {
    {.group = 0, .fix = strictness, .draw = twoRootsInequality<true, Writing::Positive>},
    {.group = 0, .fix = strictness, .draw = twoRootsInequality<true, Writing::Negative>},
    {.group = 0, .fix = strictness, .draw = twoRootsInequality<true, Writing::Arranged>},
    {.group = 0, .fix = strictnessAndDenominator, .draw = twoRootsInequality<true, Writing::Positive>},
    {.group = 1, .fix = strictness, .draw = twoRootsInequality<false, Writing::Positive>},
    {.group = 1, .fix = strictness, .draw = twoRootsInequality<false, Writing::Negative>},
    {.group = 1, .fix = strictness, .draw = twoRootsInequality<false, Writing::Arranged>},
    {.group = 1, .fix = strictnessAndDenominator, .draw = twoRootsInequality<false, Writing::Positive>},
    {.group = 2, .fix = strictness, .draw = doubleRootInequality<Writing::Positive>},
    {.group = 2, .fix = strictness, .draw = doubleRootInequality<Writing::Negative>},
    {.group = 2, .fix = strictnessAndDenominator, .draw = doubleRootInequality<Writing::Positive>},
    {.group = 3, .fix = everyOrNone, .draw = noRootsInequality<Writing::Positive>},
    {.group = 3, .fix = everyOrNone, .draw = noRootsInequality<Writing::Negative>},
};

// Groups: products, quotients.
constexpr TextForm kIntervalsForms[] = {
    {.group = 0, .fix = anyRelation, .draw = threeFactors},
    {.group = 0, .fix = relationAndDenominator, .draw = fractionAndTwoFactors},
    {.group = 1, .fix = relationAndPlace, .draw = linearQuotient},
    {.group = 1, .fix = relationAndPlaceOfThree, .draw = productOverFactor},
    {.group = 1, .fix = relationPlaceAndDenominator, .draw = fractionQuotient},
};

constexpr TextForm kFactorForms[] = {
    {.fix = one, .draw = trinomialTimes},
    {.fix = leadingTwoOrThree, .draw = trinomialTimes},
    {.fix = denominatorTwoOrThree, .draw = trinomialWithFraction},
};

constexpr TextForm kReduceFractionForms[] = {
    {.fix = one, .draw = trinomialsWithCommonRoot},
    {.fix = denominatorTwoOrThree, .draw = trinomialsWithCommonRoot},
    {.draw = trinomialOverFactor},
};

} // namespace

namespace kinds {

const TextKind standardForm{.solvedBy = "linear-or-quadratic", .forms = kStandardForms};
const TextKind product{.solvedBy = "product", .forms = kProductForms};
const TextKind commonFactor{.solvedBy = "factoring", .forms = kCommonFactorForms};
const TextKind grouping{.solvedBy = "factoring", .forms = kGroupingForms, .poolSize = 4};
const TextKind biquadratic{.solvedBy = "biquadratic", .forms = kBiquadraticForms, .groups = 2, .poolSize = 5};
const TextKind substitution{.solvedBy = "substitution", .forms = kSubstitutionForms, .groups = 2, .poolSize = 4};
const TextKind fractional{.solvedBy = "fractional", .forms = kFractionalForms, .groups = 2, .groupZeroFirst = true,
                          .poolSize = 6};
const TextKind inequality{.solvedBy = "inequality", .forms = kInequalityForms, .groups = 4, .poolSize = 6,
                          .line = TaskLine::Inequality, .instruction = "Решите неравенство"};
const TextKind intervals{.solvedBy = "intervals", .forms = kIntervalsForms, .groups = 2, .poolSize = 6,
                         .line = TaskLine::Inequality, .instruction = "Решите неравенство"};
const TextKind factor{.solvedBy = "factor", .forms = kFactorForms, .poolSize = 6, .line = TaskLine::Expression,
                      .instruction = "Разложите на множители"};
const TextKind reduceFraction{.solvedBy = "reduce-fraction", .forms = kReduceFractionForms, .poolSize = 6,
                              .line = TaskLine::Expression, .instruction = "Сократите дробь"};

} // namespace kinds

} // namespace worksheet
