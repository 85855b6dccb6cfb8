// Lines of working that several problem kinds write alike: the typed line
// brought to P ∨ 0, a factor's zeros, the restrictions and the common
// denominator of a fractional line.
#pragma once

#include "nested_root.h"
#include "problem_kinds.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace tamvel::algebra::steps {

using Runs = std::vector<Run>;
using Steps = std::vector<Step>;

inline Expr X() { return Sym("x"); }
inline Expr Zero() { return Digits("0"); }
inline std::string Words(const char *text) { return std::string(text); }

template <class... R> void Say(Steps &steps, StepKind kind, R &&...runs)
{
    Runs list;
    list.reserve(sizeof...(runs));
    (list.emplace_back(std::forward<R>(runs)), ...);
    steps.push_back({kind, std::move(list)});
}

// ---- the line as typed

bool Contains(const SchoolExpr &e, SchoolKind kind);
bool HasUnknown(const SchoolLine &line);
const SchoolExpr &WithoutBrackets(const SchoolExpr &e);

// a·x² + b·x + c exactly as `solve A B C` takes it: the coefficients with
// their typed forms, when the side is written so.
std::optional<std::array<Coefficient, 3>> TypedCoefficients(const SchoolExpr &side);

// ---- from L ∨ R to P ∨ 0

// The terms of a sum as written, each with its sign.
std::vector<Expr> Terms(Expr e);
Expr Negated(Expr term);
Expr SumOf(std::vector<Expr> terms);

// The textbook's lines from the typed sides to P ∨ 0: brackets expanded,
// every term carried to the left with its sign changed. Returns the last
// formula written, so the next line does not repeat it.
Expr BringToLeft(const Expr &typedLeft, const Expr &typedRight, const Poly &left, const Poly &right, bool brackets,
                 Steps &steps, RelationSign sign = RelationSign::Equal);
// Says "collect like terms" unless the last line already is P ∨ 0.
void Collect(const Expr &last, const Poly &p, Steps &steps, RelationSign sign = RelationSign::Equal);

// ---- zeros

// Which lines of the working of ax² + bx + c = 0 a kind keeps: the graph and
// the answer belong to the whole problem and are always left out.
struct RootLines {
    std::string letter = "x";
    bool equationLine = true; // the equation itself, first
    bool checks = true;       // the check of the roots (kept anyway where Vieta's pairs were guessed)
};

// The steps of the working, its roots.
std::vector<Surd> RootSteps(Working working, Steps &steps, const RootLines &lines = {});
// The steps of a·y² + b·y + c = 0 in the letter y; its roots.
std::vector<Surd> SolveQuadratic(const Poly &p, Steps &steps, const std::string &letter = "x",
                                 bool equationLine = true);

// bx + c = 0 on one line, as a factor's equation is written: x + 3 = 0, x = −3.
// With `equation` false, `written` is the whole equation already shown.
std::vector<Surd> SolveLinear(const Expr &written, const Poly &value, Steps &steps, bool equation = true);

// In increasing order, each value once; for Surd and NestedRoot alike.
template <class Root> void SortUnique(std::vector<Root> &roots)
{
    std::sort(roots.begin(), roots.end(), [](const Root &x, const Root &y) { return CompareExactly(x, y) < 0; });
    roots.erase(std::unique(roots.begin(), roots.end()), roots.end());
}

// ---- factors

// The greatest common divisor of the numerators over the least common
// multiple of the denominators, zeros left out: positive (0 when all are zero).
Rational Content(const std::vector<Rational> &values);

// ax³ + bx² + cx + d with ad = bc and b, c, d ≠ 0 as (ax + b)(x² + r) by
// grouping, x²(ax + b) + r(ax + b), the common factor of the first group
// taken out first; nothing when it does not group so.
std::optional<std::pair<Poly, Poly>> Grouped(const Poly &p);

// ---- denominators

// "ОДЗ: знаменатели не равны нулю: …" from every denominator as written;
// returns each denominator's zero polynomial, monic, once.
std::vector<Poly> Restrictions(const ReadEquationSides &line, Steps &steps);

// Monic factors over the rationals: linear ones for every rational root
// found, the rest as one factor.
std::vector<Poly> RationalRootFactors(Poly p, Poly &rest);

// The least common denominator, factorised: (x − 2)(x + 2)x.
struct Lcd {
    Poly value = Poly(1);
    Expr written;
    std::vector<std::pair<Poly, int>> factors; // monic, each with its power
};
// Each factor as often as a denominator written or a side's own denominator
// holds it: 1/x · 1/x and (x/(x + 1))² write one divisor, yet need x² and (x + 1)².
Lcd LeastCommonDenominator(const std::vector<Poly> &zeros, const ReadEquationSides &line);
// A side times the common denominator: a polynomial, or nothing when the
// common denominator does not clear it (a factor found only as part of a
// larger one that no rational root splits).
std::optional<Poly> Cleared(const RationalFunction &side, const Lcd &lcd);

} // namespace tamvel::algebra::steps
