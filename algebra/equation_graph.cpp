// Zeros are found approximately first, then made exact where a rational
// number or a quadratic factor explains them, so a label names x = 2, not
// x ≈ 2,00.
#include "equation_graph.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace tamvel::algebra {

namespace {

// Turns an equation into what its graph needs: one reduced fraction for the difference of the
// sides, the excluded points and the turning points. GraphOf does the algebra exactly on Poly and
// calls RealZeros for points that deserve an exact value. RealZeros takes approximate zeros from
// ApproximateRealZeros, guesses rational numbers near them and accepts a guess only if exact
// division or substitution confirms it. No state is kept between calls.
Poly Derivative(const Poly &p)
{
    std::vector<Rational> coefficients;
    for (std::size_t i = 1; i < p.Coefficients().size(); ++i)
        coefficients.push_back(p.Coefficients()[i] * Rational(static_cast<long>(i)));
    return Poly(std::move(coefficients));
}

Poly Quotient(const Poly &a, const Poly &b) { return DivMod(a, b).first; }

// The same zeros, each once: p over its common factor with p′, monic.
Poly SquareFree(const Poly &p)
{
    if (p.Degree() <= 1)
        return p.Monic();
    // The common factor holds each repeated zero one time fewer than p does. For (x − 1)²(x + 2)
    // it is x − 1, and the quotient is (x − 1)(x + 2).
    return Quotient(p, Gcd(p, Derivative(p))).Monic();
}

double Evaluate(const std::vector<double> &c, double x)
{
    double value = 0;
    for (auto k = c.rbegin(); k != c.rend(); ++k)
        value = value * x + *k;
    return value;
}

std::vector<double> Doubles(const Poly &p)
{
    std::vector<double> c;
    for (const Rational &k : p.Coefficients())
        c.push_back(k.get_d());
    return c;
}

int SignOf(double value) { return value > 0 ? 1 : value < 0 ? -1 : 0; }

// The zeros of c (highest coefficient not zero) where it changes sign or
// vanishes exactly: the zeros of its derivative cut the line into pieces
// on which c is monotonic, each with at most one zero, found by halving.
std::vector<double> Zeros(const std::vector<double> &c)
{
    const std::size_t degree = c.size() - 1;
    if (degree == 0)
        return {};
    if (degree == 1)
        return {-c[0] / c[1]};
    // All real zeros lie within 1 + the largest |c[i]/c[degree]|. For x² − 5x + 6 that is 7; the
    // derivative's zero 2,5 then cuts −7…7 into two pieces, with one of the zeros 2 and 3 in each.
    double bound = 0;
    for (std::size_t i = 0; i < degree; ++i)
        bound = std::max(bound, std::abs(c[i] / c[degree]));
    bound += 1;
    std::vector<double> derivative;
    for (std::size_t i = 1; i <= degree; ++i)
        derivative.push_back(c[i] * double(i));
    std::vector<double> cuts{-bound};
    for (double t : Zeros(derivative))
        if (t > -bound && t < bound)
            cuts.push_back(t);
    cuts.push_back(bound);

    std::vector<double> zeros;
    for (std::size_t i = 0; i + 1 < cuts.size(); ++i) {
        double low = cuts[i], high = cuts[i + 1];
        const int atLow = SignOf(Evaluate(c, low)), atHigh = SignOf(Evaluate(c, high));
        if (atLow == 0) {
            zeros.push_back(low);
            continue;
        }
        // A zero at the upper end is left to the next piece, where it is the lower end, or to the
        // check after the loop, so it is not recorded twice. Equal signs mean a monotonic piece
        // has no zero.
        if (atHigh == 0 || atLow == atHigh)
            continue;
        // A double has at most about 2 100 halvings between ±10³⁰⁸.
        for (int step = 0; step < 2200; ++step) {
            // Stops when no double lies between the ends. The lower end keeps the sign atLow
            // throughout, so the crossing stays between them, and the end with the smaller value
            // is taken.
            const double middle = low + (high - low) / 2;
            if (middle <= low || middle >= high)
                break;
            if (SignOf(Evaluate(c, middle)) == atLow)
                low = middle;
            else
                high = middle;
        }
        zeros.push_back(std::abs(Evaluate(c, low)) <= std::abs(Evaluate(c, high)) ? low : high);
    }
    if (SignOf(Evaluate(c, cuts.back())) == 0)
        zeros.push_back(cuts.back());
    std::sort(zeros.begin(), zeros.end());
    zeros.erase(std::unique(zeros.begin(), zeros.end()), zeros.end());
    return zeros;
}

// The rationals a double computed for x may stand for: the convergents of
// its continued fraction that agree with it to nine digits.
std::vector<Rational> RationalsNear(double x)
{
    std::vector<Rational> near;
    const double tolerance = 1e-9 * std::max(1.0, std::abs(x));
    Rational rest(x);
    Integer h0 = 1, h1 = 0, k0 = 0, k1 = 1; // convergents h/k, the newest first
    for (int term = 0; term < 64; ++term) {
        Integer whole;
        mpz_fdiv_q(whole.get_mpz_t(), rest.get_num_mpz_t(), rest.get_den_mpz_t());
        // Each convergent comes from the two before it. A product computed just below −2 has the
        // floor −3, giving −3/1; the next term is 1 and gives (−3 + 1)/1 = −2. Taking the floor,
        // not truncating, keeps the later terms positive.
        Integer h = whole * h0 + h1, k = whole * k0 + k1;
        h1 = std::exchange(h0, h);
        k1 = std::exchange(k0, k);
        Rational candidate(h, k);
        candidate.canonicalize();
        if (std::abs(candidate.get_d() - x) <= tolerance)
            near.push_back(candidate);
        rest -= whole;
        // Ends when the fraction is exact or three candidates are found, simplest first. They are
        // only guesses, and the callers test them by exact arithmetic.
        if (rest == 0 || near.size() == 3)
            break;
        rest = 1 / rest;
    }
    return near;
}

// x² − sum·x + product, its zeros real and irrational, in increasing order.
std::vector<RealZero> QuadraticZeros(const Rational &sum, const Rational &product)
{
    const Rational half = sum / 2;
    // The zeros are half ∓ √(half² − product): a sum of 2 and a product of −1 give 1 ∓ √2. The
    // caller must pass a pair with real zeros, or the root is of a negative number.
    const Surd root = Surd::SquareRoot(half * half - product);
    std::vector<RealZero> zeros;
    for (const Surd &zero : {Surd(half) - root, Surd(half) + root})
        zeros.push_back({zero, zero.ToDouble()});
    return zeros;
}

bool Before(const RealZero &a, const RealZero &b)
{
    // Exact values are compared exactly, so two zeros that round to the same double still come in
    // the right order.
    if (a.exact && b.exact)
        return CompareExactly(*a.exact, *b.exact) < 0;
    return a.x < b.x;
}

bool Fits(const Poly &p)
{
    return p.Degree() <= kMostGraphDegree && p.Bits() <= kMostGraphBits;
}

} // namespace

std::vector<double> ApproximateRealZeros(const Poly &p)
{
    if (p.Degree() < 1)
        return {};
    // Repeated zeros are reduced to single ones first, because the curve only touches the axis at
    // a double zero and rounding could hide it from a search for sign changes.
    const std::vector<double> c = Doubles(SquareFree(p));
    // A coefficient too large for a double gives an empty list, so an empty result does not prove
    // that p has no real zeros.
    if (c.back() == 0 || !std::all_of(c.begin(), c.end(), [](double k) { return std::isfinite(k); }))
        return {};
    return Zeros(c);
}

std::vector<RealZero> RealZeros(const Poly &p)
{
    if (p.Degree() < 1)
        return {};
    Poly rest = SquareFree(p);
    std::vector<RealZero> zeros;
    std::vector<double> inexact;
    // The approximate zeros are computed once, before the loop, so dividing rest inside it does
    // not disturb them. Each confirmed zero is divided out, which leaves a smaller polynomial for
    // the later tests.
    for (double x : ApproximateRealZeros(rest)) {
        bool found = false;
        for (const Rational &r : RationalsNear(x)) {
            if (rest.Value(r) == 0) {
                zeros.push_back({Surd(r), r.get_d()});
                rest = Quotient(rest, Poly({-r, 1}));
                found = true;
                break;
            }
        }
        if (!found)
            inexact.push_back(x);
    }
    // Two zeros whose sum and product are rational: a quadratic factor.
    std::vector<bool> paired(inexact.size());
    for (std::size_t i = 0; i < inexact.size(); ++i)
        for (std::size_t j = i + 1; j < inexact.size() && !paired[i]; ++j) {
            if (paired[j])
                continue;
            for (const Rational &sum : RationalsNear(inexact[i] + inexact[j]))
                for (const Rational &product : RationalsNear(inexact[i] * inexact[j])) {
                    const Poly factor({product, -sum, 1});
                    // Only a factor that divides with no remainder is accepted. From (x − 1)(x² −
                    // 2) the pair −√2, √2 is left, with sum 0 and product −2, and x² − 2 divides
                    // exactly. Testing paired[i] stops further guesses once the pair is settled.
                    if (paired[i] || !DivMod(rest, factor).second.IsZero())
                        continue;
                    for (RealZero &zero : QuadraticZeros(sum, product))
                        zeros.push_back(std::move(zero));
                    rest = Quotient(rest, factor);
                    paired[i] = paired[j] = true;
                }
        }
    // What neither test explains keeps just its approximate value, such as the real zero of x³ −
    // 2.
    for (std::size_t i = 0; i < inexact.size(); ++i)
        if (!paired[i])
            zeros.push_back({std::nullopt, inexact[i]});
    std::sort(zeros.begin(), zeros.end(), Before);
    return zeros;
}

std::optional<EquationGraph> GraphOf(const ReadEquationSides &equation)
{
    const RationalFunction &left = equation.left;
    const RationalFunction &right = equation.right;
    for (const Poly *p : {&left.numerator, &left.denominator, &right.numerator, &right.denominator})
        if (!Fits(*p))
            return std::nullopt;
    Poly numerator = left.numerator * right.denominator - right.numerator * left.denominator;
    Poly denominator = left.denominator * right.denominator;
    // Checked again after multiplying, since sides within the limits can give products beyond
    // them.
    if (!Fits(numerator) || !Fits(denominator))
        return std::nullopt;
    const Poly common = Gcd(numerator, denominator);
    if (common.Degree() >= 1) {
        numerator = Quotient(numerator, common);
        denominator = Quotient(denominator, common);
    }
    // Dividing both parts by the leading coefficient makes the denominator monic and leaves the
    // fraction's value as it was.
    const Poly scale(1 / denominator.Leading());
    EquationGraph graph{numerator * scale, denominator * scale, {}, {}};

    // Every written denominator's zeros, once each: those of the reduced
    // denominator are poles, the others holes.
    Poly written(1);
    for (const RationalFunction *side : {&left, &right})
        for (const Denominator &d : side->denominators) {
            if (d.zero.Degree() < 1)
                continue;
            written = written * d.zero.Monic();
            if (!Fits(written))
                return std::nullopt;
            // Denominators that share a zero would raise its power with each product; reducing at
            // every step keeps each zero single and the degree low.
            written = SquareFree(written);
        }
    const Poly poles = Gcd(written, graph.denominator);
    const Poly holes = poles.Degree() >= 1 ? Quotient(written, poles) : written;
    for (const RealZero &zero : RealZeros(poles))
        graph.excluded.push_back({zero, true, 0});
    for (const RealZero &zero : RealZeros(holes)) {
        // A hole gets the height of the reduced fraction there. For (x² − 4)/(x − 2) = 1 the
        // reduced numerator is x + 1 over 1, so the hole at 2 lies at height 3. The reduced
        // denominator does not vanish at a hole.
        double top = 0, bottom = 0;
        if (zero.exact) {
            top = graph.numerator.Value(*zero.exact).ToDouble();
            bottom = graph.denominator.Value(*zero.exact).ToDouble();
        } else {
            top = Evaluate(Doubles(graph.numerator), zero.x);
            bottom = Evaluate(Doubles(graph.denominator), zero.x);
        }
        graph.excluded.push_back({zero, false, top / bottom});
    }
    std::sort(graph.excluded.begin(), graph.excluded.end(),
              [](const ExcludedPoint &a, const ExcludedPoint &b) { return Before(a.at, b.at); });

    // y′ = (n′d − nd′)/d²; where d vanishes too is no turning point.
    const Poly slope = Derivative(graph.numerator) * graph.denominator - graph.numerator * Derivative(graph.denominator);
    // A zero slope means the graph is constant, and no turning points are listed. Otherwise common
    // zeros with the denominator are divided out: for 1/x² the slope −2x shares x with x², which
    // leaves −2 and no turning point.
    if (!slope.IsZero()) {
        const Poly shared = Gcd(slope, graph.denominator);
        graph.turningPoints = ApproximateRealZeros(shared.Degree() >= 1 ? Quotient(slope, shared) : slope);
    }
    return graph;
}

} // namespace tamvel::algebra
