// Proof of a generated equation in exact arithmetic: the roots come from the
// exact core, are substituted back, and their number and nature must be those
// of the kind.
#include "sheet_proof.h"

#include "number.h"

#include <numeric>
#include <vector>

namespace worksheet {
namespace {

using tamvel::algebra::Integer;
using tamvel::algebra::Surd;

std::vector<Surd> exactRoots(const Equation &e)
{
    const Integer a(static_cast<long>(e.a)), b(static_cast<long>(e.b)), c(static_cast<long>(e.c));
    const Integer d = b * b - 4 * a * c;
    if (d < 0)
        return {};
    if (d == 0)
        return {Surd::Make(-b, 0, 1, 2 * a)};
    const Surd x1 = Surd::Make(-b, -1, d, 2 * a), x2 = Surd::Make(-b, 1, d, 2 * a);
    return x1 < x2 ? std::vector{x1, x2} : std::vector{x2, x1};
}

bool small(const Integer &v) { return mpz_sizeinbase(v.get_mpz_t(), 2) < 30; }

// a·x² + b·x + c for x = (p + q√m)/s, times s²: its rational part and its
// part in √m must both vanish. School-sized roots are checked in 128-bit
// integers, which saves the allocations of big numbers; others in GMP.
bool satisfies(const Equation &e, const Surd &x)
{
    if (small(x.p()) && small(x.q()) && small(x.m()) && small(x.s())) {
        using Wide = __int128;
        const Wide p = x.p().get_si(), q = x.q().get_si(), m = x.m().get_si(), s = x.s().get_si();
        const Wide rational = e.a * (p * p + q * q * m) + e.b * s * p + e.c * s * s;
        const Wide irrational = q * (2 * e.a * p + e.b * s);
        return rational == 0 && irrational == 0;
    }
    const Integer a(static_cast<long>(e.a)), b(static_cast<long>(e.b)), c(static_cast<long>(e.c));
    const Integer rational = a * (x.p() * x.p() + x.q() * x.q() * x.m()) + b * x.s() * x.p() + c * x.s() * x.s();
    const Integer irrational = x.q() * (2 * a * x.p() + b * x.s());
    return rational == 0 && irrational == 0;
}

bool isInteger(const Surd &x) { return x.IsRational() && x.s() == 1; }

// The sign of x − n, that is of (p − n·s) + q√m since s > 0. School-sized
// values in 128-bit integers, as in satisfies().
int compare(const Surd &x, std::int64_t n)
{
    if (!(small(x.p()) && small(x.q()) && small(x.m()) && small(x.s())))
        return (x - Surd(static_cast<long>(n))).Sign();
    using Wide = __int128;
    const Wide rational = Wide(x.p().get_si()) - Wide(n) * x.s().get_si(), q = x.q().get_si(), m = x.m().get_si();
    const auto sign = [](Wide v) { return (v > 0) - (v < 0); };
    if (q == 0 || sign(rational) == sign(q))
        return rational != 0 ? sign(rational) : sign(q);
    if (rational == 0)
        return sign(q);
    // Opposite signs: the larger square wins; they are never equal, m not
    // being a square.
    return rational * rational > q * q * m ? sign(rational) : sign(q);
}

bool inRange(const std::vector<Surd> &roots, Kind kind, IntRange range)
{
    const int favoured = range.max >= 1 ? 1 : -1;
    for (const Surd &x : roots) {
        if ((kind == Kind::NoConstant && x.IsZero()) || (kind == Kind::NoLinear && x.Sign() != favoured))
            continue;
        if (compare(x, range.min) < 0 || compare(x, range.max) > 0)
            return false;
    }
    return true;
}

} // namespace

bool provenOfKind(const Equation &e, Kind kind, IntRange range)
{
    if (e.a == 0)
        return false;
    const auto roots = exactRoots(e);
    for (const Surd &x : roots)
        if (!satisfies(e, x))
            return false;
    if (!inRange(roots, kind, range))
        return false;
    const std::int64_t common = std::gcd(std::gcd(e.a, e.b), e.c);
    const bool complete = e.b != 0 && e.c != 0;
    const bool twoRational = roots.size() == 2 && roots[0].IsRational() && roots[1].IsRational();
    const bool twoInteger = twoRational && isInteger(roots[0]) && isInteger(roots[1]);
    if (kind == Kind::Integer) {
        const std::int64_t a = e.a < 0 ? -e.a : e.a;
        return common == a && complete && twoInteger;
    }
    if (common != 1)
        return false;
    switch (kind) {
    case Kind::NoLinear:
        return e.b == 0 && e.c != 0 && roots.size() == 2 && roots[0] == -roots[1];
    case Kind::NoConstant:
        return e.b != 0 && e.c == 0 && twoRational && (roots[0].IsZero() || roots[1].IsZero());
    case Kind::Reduced:
        return e.a == 1 && complete && twoInteger;
    case Kind::Rational:
        return complete && twoRational && !twoInteger;
    case Kind::EvenB:
        return complete && e.b % 2 == 0 && twoRational;
    case Kind::DoubleRoot:
        return e.b != 0 && roots.size() == 1;
    case Kind::NoRealRoots:
        return complete && roots.empty();
    case Kind::Irrational:
        return complete && roots.size() == 2 && !roots[0].IsRational();
    case Kind::Integer:
        break;
    }
    return false;
}

} // namespace worksheet
