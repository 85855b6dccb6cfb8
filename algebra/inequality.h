// Inequalities of the chapter: a quadratic (or linear) one by the sketch of
// the parabola, a product or a quotient by the method of intervals, and the
// fixed answer line of either.
#pragma once

#include "problem_kinds.h"
#include "solution_set.h"
#include "working.h"

#include <optional>
#include <string>

namespace tamvel::algebra {

// The two kinds of the registry. Each gives nothing for a line that is not
// an inequality of its own; the working carries the sketch and the answer
// in `inequality`. Throw OutsideChapter for an inequality of theirs that
// leaves the chapter (a factor of degree three or more that does not factor).
std::optional<Working> QuadraticInequality(const ReadEquationSides &line);
std::optional<Working> IntervalsInequality(const ReadEquationSides &line);

// The answer as a step (formulas kept, for typesetting) and as the fixed line
// that scripts read: "Ответ: (−∞; 1/2) ∪ (3; +∞).", "Ответ: 2." for a
// single number, {a} for a number inside a union, "Ответ: x — любое число.",
// "Ответ: решений нет.".
Step SetAnswerStep(const SolutionSet &set);
std::string SetAnswerText(const SolutionSet &set);
// The set as a formula: (−∞; 1/2) ∪ (3; +∞), {2}.
Expr SetExpr(const SolutionSet &set);

// The set a sign chart gives: where the sign of f(x) ∨ 0 is the one asked
// for, and the filled points; the chart as InequalitySketch holds it.
SolutionSet ReadOff(const std::vector<MarkedPoint> &points, const std::vector<int> &signs, Relation relation);

} // namespace tamvel::algebra
