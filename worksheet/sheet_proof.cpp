// Proof of a generated equation in exact arithmetic: the roots come from the
// exact core, are substituted back, and their number and nature must be those
// of the kind.
#include "sheet_proof.h"

#include "layout.h"
#include "number.h"
#include "plain_text.h"
#include "problem_kinds.h"

#include <algorithm>
#include <numeric>
#include <vector>

namespace worksheet {
namespace {

using tamvel::algebra::Integer;
using tamvel::algebra::Poly;
using tamvel::algebra::Rational;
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

bool isWhole(const Surd &x) { return x.IsRational() && x.s() == 1; }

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

bool inRange(const std::vector<Surd> &roots, ForcedRoot forced, IntRange range)
{
    const int favoured = range.max >= 1 ? 1 : -1;
    for (const Surd &x : roots) {
        if ((forced == ForcedRoot::Zero && x.IsZero()) || (forced == ForcedRoot::Mirror && x.Sign() != favoured))
            continue;
        if (compare(x, range.min) < 0 || compare(x, range.max) > 0)
            return false;
    }
    return true;
}

// The coefficients, lowest first, of p times the number that makes them
// whole without a common factor and the leading one positive.
std::string primitive(const Poly &p)
{
    if (p.IsZero())
        return "0";
    Integer common = 0, scale = 1;
    for (const Rational &k : p.Coefficients()) {
        mpz_lcm(scale.get_mpz_t(), scale.get_mpz_t(), k.get_den_mpz_t());
        mpz_gcd(common.get_mpz_t(), common.get_mpz_t(), k.get_num_mpz_t());
    }
    if (sgn(p.Leading()) < 0)
        common = -common;
    std::string text;
    for (const Rational &k : p.Coefficients()) {
        const Rational whole = k * scale / common;
        text += whole.get_str() + ',';
    }
    return text;
}

std::string identity(const Poly &difference, const Poly &denominator)
{
    return primitive(difference) + "|" + primitive(denominator);
}

// In increasing order, for comparing sets of roots.
std::vector<Surd> sorted(const std::vector<Rational> &values)
{
    std::vector<Surd> out(values.begin(), values.end());
    std::sort(out.begin(), out.end());
    return out;
}

} // namespace

std::string identityOf(const Equation &e)
{
    return identity(Poly({Rational(static_cast<long>(e.c)), Rational(static_cast<long>(e.b)), Rational(static_cast<long>(e.a))}), Poly(1));
}

tamvel::algebra::SchoolLine readTaskLine(std::string_view text, TaskLine line)
{
    using namespace tamvel::algebra;
    switch (line) {
    case TaskLine::Equation: return ReadEquation(text);
    case TaskLine::Inequality: return ReadSchoolLine(text, Expect::Any);
    case TaskLine::Expression: return ReadSchoolLine(text, Expect::Expression);
    }
    return ReadEquation(text);
}

tamvel::algebra::SolvedEquation solveTaskLine(std::string_view text, TaskLine line)
{
    using namespace tamvel::algebra;
    switch (line) {
    case TaskLine::Equation: return SolveEquation(text);
    case TaskLine::Inequality: return SolveInequality(text);
    case TaskLine::Expression: return SolveExpression(text);
    }
    return SolveEquation(text);
}

std::optional<ReadText> readDrawn(std::string_view text, TaskLine line)
{
    using namespace tamvel::algebra;
    try {
        const ReadEquationSides sides(readTaskLine(text, line));
        // L − R over the least common denominator, nothing cancelled:
        // x²/(x − 3) = (x + 6)/(x − 3) is (x² − x − 6)/(x − 3) = 0 again.
        const RationalFunction &l = sides.left, &r = sides.right;
        const Poly common = DivMod(l.denominator * r.denominator, Gcd(l.denominator, r.denominator)).first;
        const Poly difference = l.numerator * DivMod(common, l.denominator).first -
                                r.numerator * DivMod(common, r.denominator).first;
        return ReadText{PlainText(LayOut(Typeset(sides.line))), identity(difference, common)};
    } catch (const InputError &) {
        return std::nullopt;
    }
}

bool provenText(std::string_view printed, const TextDraw &drawn, std::string_view solvedBy, IntRange range)
{
    using namespace tamvel::algebra;
    SolvedEquation solved;
    try {
        solved = SolveEquation(printed);
    } catch (const InputError &) {
        return false;
    }
    const Working &working = solved.working;
    if (solved.kind->id != solvedBy || working.roots.kind == Roots::Kind::Every)
        return false;
    if (working.roots.values != sorted(drawn.roots) || working.rejected != sorted(drawn.rejected))
        return false;
    for (const Rational &x : drawn.roots) {
        const bool forced = std::find(drawn.forced.begin(), drawn.forced.end(), x) != drawn.forced.end();
        if (!forced && (x < range.min || x > range.max))
            return false;
    }
    return true;
}

namespace {

// "x ≠ −3" as the answer line writes the numbers a reduced fraction excludes.
std::string excludedText(const std::vector<Rational> &excluded)
{
    using namespace tamvel::algebra;
    std::string text;
    for (const Rational &x : excluded)
        text += ", " + PlainText(LayOut(Rel(Sym("x"), RelationSign::NotEqual, Num(Surd(x)))));
    return text;
}

} // namespace

bool provenText(std::string_view printed, const TextDraw &drawn, const TextKind &kind, IntRange range)
{
    using namespace tamvel::algebra;
    if (kind.line == TaskLine::Equation)
        return provenText(printed, drawn, kind.solvedBy, range);
    SolvedEquation solved;
    try {
        solved = solveTaskLine(printed, kind.line);
    } catch (const InputError &) {
        return false;
    }
    if (solved.kind->id != kind.solvedBy)
        return false;
    const Working &working = solved.working;
    if (kind.line == TaskLine::Inequality) {
        if (!working.inequality || !drawn.set || working.inequality->answer != *drawn.set)
            return false;
    } else {
        try {
            const std::string equal = PlainText(LayOut(Typeset(ReadEquation(drawn.text + "=" + drawn.result))));
            if (PlainText(LayOut(working.steps.back())) != "Ответ: " + equal + excludedText(drawn.rejected) + ".")
                return false;
        } catch (const InputError &) {
            return false;
        }
    }
    for (const Rational &x : drawn.roots)
        if (x < range.min || x > range.max)
            return false;
    return true;
}

// What every kind's test is made of: the equation, its exact roots in
// ascending order and the facts most kinds ask about.
struct RootFacts {
    const Equation &e;
    const std::vector<Surd> &roots;
    bool complete = false;
    bool twoRational = false;
    bool twoInteger = false;
};

bool provenOfKind(const Equation &e, Kind kind, IntRange range)
{
    const KindRow &row = kindRow(kind);
    // A kind drawn as text is proven on its text (provenText).
    if (e.a == 0 || !row.proven)
        return false;
    const auto roots = exactRoots(e);
    for (const Surd &x : roots)
        if (!satisfies(e, x))
            return false;
    if (!inRange(roots, row.forced, range))
        return false;
    const std::int64_t common = std::gcd(std::gcd(e.a, e.b), e.c);
    if (common != (row.keepsFactor ? (e.a < 0 ? -e.a : e.a) : 1))
        return false;
    const bool twoRational = roots.size() == 2 && roots[0].IsRational() && roots[1].IsRational();
    const RootFacts facts{e, roots, e.b != 0 && e.c != 0, twoRational,
                          twoRational && isWhole(roots[0]) && isWhole(roots[1])};
    return row.proven(facts);
}

namespace kinds {

bool isNoLinear(const RootFacts &f)
{
    return f.e.b == 0 && f.e.c != 0 && f.roots.size() == 2 && f.roots[0] == -f.roots[1];
}

bool isNoConstant(const RootFacts &f)
{
    return f.e.b != 0 && f.e.c == 0 && f.twoRational && (f.roots[0].IsZero() || f.roots[1].IsZero());
}

bool isReduced(const RootFacts &f) { return f.e.a == 1 && f.complete && f.twoInteger; }
bool isInteger(const RootFacts &f) { return f.complete && f.twoInteger; }
bool isRational(const RootFacts &f) { return f.complete && f.twoRational && !f.twoInteger; }
bool isEvenB(const RootFacts &f) { return f.complete && f.e.b % 2 == 0 && f.twoRational; }
bool isDoubleRoot(const RootFacts &f) { return f.e.b != 0 && f.roots.size() == 1; }
bool isNoRealRoots(const RootFacts &f) { return f.complete && f.roots.empty(); }
bool isIrrational(const RootFacts &f) { return f.complete && f.roots.size() == 2 && !f.roots[0].IsRational(); }

} // namespace kinds

} // namespace worksheet
