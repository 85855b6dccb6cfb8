// The kinds of equation the companion solves, each found through one
// registry: a kind recognises an equation, solves it exactly and writes the
// working a textbook of grades 8–9 writes.
#pragma once

#include "reader.h"
#include "school.h"
#include "school_value.h"
#include "working.h"

#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace tamvel::algebra {

// An equation read, with both sides expanded once for every kind to look at.
// The denominators point into `line`, so it is neither copied nor moved.
struct ReadEquationSides {
    explicit ReadEquationSides(SchoolLine read);
    ReadEquationSides(const ReadEquationSides &) = delete;
    ReadEquationSides &operator=(const ReadEquationSides &) = delete;

    SchoolLine line;
    RationalFunction left;
    RationalFunction right;
    // P of P ∨ 0 when both sides are polynomials and x is written (P itself
    // for an expression alone, whose right side is zero).
    std::optional<Poly> difference;
};

struct ProblemKind {
    std::string_view id;   // English, for scripts and tests
    std::string_view name; // Russian, as a window lists it
    // The working, or nothing when the equation is not of this kind.
    std::optional<Working> (*solve)(const ReadEquationSides &equation);
};

// In the order they are tried: the first kind that recognises an equation
// solves it.
std::span<const ProblemKind> ProblemKinds();

// An equation that was read but is not one this chapter solves; what() is
// the Russian message.
class OutsideChapter : public InputError {
public:
    using InputError::InputError;
};

struct SolvedEquation {
    const ProblemKind *kind = nullptr;
    Working working;
    // The equation as read, for whoever draws its sides.
    std::shared_ptr<const ReadEquationSides> sides;
};

// Reads and solves one equation. Throws SchoolInputError for a text that
// cannot be read and OutsideChapter for one no kind recognises; every root
// of the answer has been put back into the equation as typed.
SolvedEquation SolveEquation(std::string_view text);
// The same for any line: an equation, an inequality (each end of the answer
// put back into it as typed), or an expression alone, which is factorised
// (a trinomial) or reduced (a fraction).
SolvedEquation SolveLine(std::string_view text);
// An expression alone, as `factor` takes it; a relation sign is refused.
SolvedEquation SolveExpression(std::string_view text);
// An inequality only, as a task that asks for one takes it: an equation or
// an expression is refused with OutsideChapter.
SolvedEquation SolveInequality(std::string_view text);

// Whether x satisfies the line as typed: every denominator is not zero
// there and the sides are in the line's relation (equal for an equation, and
// for an expression alone: zero), in exact arithmetic. A nested root is only
// ever a root of an equation. CompareExactly, which orders the roots, is in
// nested_root.h.
bool Satisfies(const ReadEquationSides &equation, const Surd &x);
bool Satisfies(const ReadEquationSides &equation, const NestedRoot &x);
// Whether some denominator written in the equation is zero at x.
bool MakesDenominatorZero(const ReadEquationSides &equation, const Surd &x);
bool MakesDenominatorZero(const ReadEquationSides &equation, const NestedRoot &x);

} // namespace tamvel::algebra
