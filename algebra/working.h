// The working of one equation ax² + bx + c = 0, step by step, as a Russian
// school textbook writes it, with exact numbers throughout.
#pragma once

#include "expr.h"
#include "nested_root.h"
#include "number.h"
#include "reader.h"
#include "solution_set.h"

#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace tamvel::algebra {

// A piece of a line: Russian words (upright) or a formula.
using Run = std::variant<std::string, Expr>;

// What a step does, so a renderer can set some apart (the answer, the
// sections) without reading its words.
enum class StepKind {
    Equation,           // the equation as typed, in standard form
    ClearDenominators,  // both sides times the least common denominator
    DivideCommonFactor, // both sides divided by the common factor
    MultiplyMinusOne,   // both sides times −1, for a positive leading coefficient
    NotQuadratic,       // a = 0: the equation is linear (or has no x at all)
    Linear,             // the steps of bx + c = 0
    Incomplete,         // naming one of the incomplete forms
    Transform,          // an equivalent equation on the way to the roots
    Restrictions,       // ОДЗ: the denominators not zero, and the x they exclude
    Substitution,       // a new variable brought in: t = x², t ≥ 0, and the equation in t
    Coefficients,       // a = 2, b = −7, c = 3
    VietaSystem,        // x₁ + x₂ = −p, x₁·x₂ = q for the reduced form
    HalfB,              // k = b/2
    Discriminant,       // D = b² − 4ac = … or D₁ = k² − ac = …
    RootCount,          // the conclusion drawn from the discriminant's sign
    RootFormula,        // x₁,₂ = (−b ± √D)/(2a) = …
    Roots,              // x₁ = …, x₂ = … (exact)
    Approximations,     // x₁ ≈ 3,19, x₂ ≈ 0,31
    Check,              // the check of the roots (Vieta's theorem)
    ParabolaShape,      // which way the branches point
    Vertex,             // x₀ = −b/(2a), y₀
    Axis,               // the axis of symmetry
    Intercepts,         // where the parabola meets the axes
    Answer,             // the answer line, always last
    Sketch,             // an inequality: the points marked on the line, the parabola or the signs between them
    Reading,            // an inequality: where the sketch shows it true
    Factorised,         // ax² + bx + c = a(x − x₁)(x − x₂), and the same without fractions
    Cancelled,          // a fraction reduced by a common factor, and where that is allowed
};

struct Step {
    StepKind kind;
    std::vector<Run> runs;
};

// The real roots, in two lists that together hold every root: `values` the
// roots of the form (p + q√m)/s, `nested` those with a root under the root
// (±√(2 − √2), from a biquadratic or a substitution with an irrational t).
// Each list is distinct and in increasing order; the answer merges them.
// Listed means at least one root in either list, so a reader counts both
// (Count) and never takes an empty `values` for "no roots". The working of
// ax² + bx + c = 0 has at most one root pair with a root, the two
// conjugates, and never a nested root.
struct Roots {
    enum class Kind { None, Every, Listed };
    Kind kind = Kind::None;
    std::vector<Surd> values;
    std::vector<NestedRoot> nested;

    std::size_t Count() const { return values.size() + nested.size(); }
};

// y = ax² + bx + c for a ≠ 0 (the typed coefficients): vertex (x0, y0),
// axis x = x0; it meets Oy at (0, c) and Ox at the roots.
struct Parabola {
    Rational a;
    Rational b;
    Rational c;
    Rational x0;
    Rational y0;
};

struct Working {
    Coefficient a, b, c;     // as typed
    std::vector<Step> steps; // the last one is the answer
    Roots roots;
    std::optional<Parabola> parabola; // when a ≠ 0
    // Roots of an equation on the way that the restrictions exclude
    // (a fractional equation's extraneous roots), in increasing order.
    std::vector<Surd> rejected;
    // The same with a root under the root (from a biquadratic).
    std::vector<NestedRoot> rejectedNested;
    // An inequality: its answer and what the sketch of its solving shows.
    std::optional<InequalitySketch> inequality;
};

Working Solve(const Coefficient &a, const Coefficient &b, const Coefficient &c);
Working Solve(const Rational &a, const Rational &b, const Rational &c);

// The answer as a step (formulas kept, for typesetting) and as the fixed
// line that scripts read: "Ответ: корней нет.", "Ответ: x — любое число.",
// or "Ответ: " with the roots in increasing order separated by "; " and a
// full stop, two irrational roots that differ only in the sign before the
// root written once as (p ± q√m)/s, where the larger of them falls. For a
// nested root the sign is the one before the outer root: ±√(2 − √2),
// (1 ± √(7 − 2√5))/2, ±(√6 + √2)/2 with the inner root denested.
Step AnswerStep(const Roots &roots);
std::string AnswerText(const Roots &roots);

} // namespace tamvel::algebra
