// The state the checker carries from line to line, shared by the files that
// judge each kind of line: the equations on the way (the task, a factor
// being solved, the equation in t), with the pupil's own values in each.
#pragma once

#include "checker.h"
#include "pupil_line.h"
#include "pupil_value.h"
#include "root_sets.h"

#include <optional>
#include <string>
#include <vector>

namespace tamvel::algebra {

bool IsEquality(Link link);
// A letter's name as print writes it: "x1,2" → "x₁,₂", "D1" → "D₁".
std::string Shown(const std::string &name);

// Equations of the chapter stay far below these; past them a line is not
// judged, so that comparing roots stays quick whatever is typed.
constexpr int kMaxJudgedDegree = 8;
constexpr std::size_t kMaxJudgedBits = 512;

// A value of x or t looked at on its own (x = 2 не входит в ОДЗ, t = 4 > 0),
// exactly where it can be, else as written (a root under the root).
struct CheckedValue {
    char letter = 'x';
    std::optional<Surd> value;
    std::string shown;

    bool Same(const CheckedValue &other) const
    {
        return letter == other.letter && (value && other.value ? *value == *other.value : shown == other.shown);
    }
};
CheckedValue Looked(char letter, const SchoolExpr &side);

// An equation on the way to the answer, as the pupil has it now.
struct Goal {
    char letter = 'x'; // 'x', or 't' for the equation after a substitution
    // An equation written with roots in its coefficients (x² − 3x + √2 = 0):
    // nothing about it is judged until the pupil is back on known ground.
    bool opaque = false;
    bool every = false; // every number in the restrictions is a root
    Poly set = Poly(1); // square-free; its real roots are the goal's roots
    std::optional<Values> roots; // exact, increasing, when known
    // The equation as last written: its sides and, when both are
    // polynomials, left minus right (what a, b and c are read from).
    std::optional<SchoolExpr> left, right;
    std::optional<Poly> difference;
    std::vector<Poly> branches;      // the sets of the factors or of the parts joined by «или»
    std::optional<Poly> substitution; // Q of t = Q(x), on the goal in x
    Values tValues;                  // the pupil's t's, each giving Q(x) = t
    NameValues names;                // the pupil's a, b, c, k, D, D1, x1, x2 …
    std::optional<Coefficients> chosen; // the a, b, c the pupil goes by
    struct Discriminant {
        Rational value;
        bool half = false; // D₁
    };
    std::optional<Discriminant> disc;
    Values claimed; // roots the pupil has named for this equation
};

// A side expanded in `letter`, or nothing when it has roots, ± or letters of
// the formulas, or passes the reader's limits.
std::optional<RationalFunction> Expand(const SchoolExpr &side, char letter);

// L = R as a set of roots: the numerator of L − R over a common denominator,
// and the product of every denominator written (its zeros are excluded).
struct EquationValue {
    Poly numerator;
    Poly excluded = Poly(1);
    std::optional<Poly> difference; // L − R when both are polynomials
};
std::optional<EquationValue> EquationOf(const SchoolExpr &left, const SchoolExpr &right, char letter);

// The integer coefficients a textbook goes on with: common denominator
// cleared, common factor divided out, a > 0.
Coefficients Normalized(const Poly &quadratic);

// The textbook's links of a chain, stage by stage, on the given numbers:
// the letters, the numbers put in, the terms worked out, the value.
enum Stage { kLetters, kNumbers, kTerms, kValue };
struct ChainLinks {
    std::string head; // "D", "x₁,₂"
    std::vector<std::optional<std::string>> stages; // kLetters … kValue
};
ChainLinks DiscriminantLinks(const Coefficients &k, bool half);
ChainLinks HalfLinks(const Coefficients &k);
ChainLinks RootLinks(const Coefficients &k, const Rational &disc, bool half);
Stage StageOf(const SchoolExpr &link);
// "D = 9 + 40 = 49": the links from `from` on.
std::string ChainText(const ChainLinks &links, Stage from);
// A link of the textbook read back as a tree, for comparing with the pupil's.
std::optional<SchoolExpr> ReadLink(const std::string &text);

} // namespace tamvel::algebra
