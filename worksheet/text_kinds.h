// Task kinds drawn as an equation in school notation: each kind a list of
// forms (ways the textbook writes such an equation), each form drawing an
// equation together with the answer it must have; the exact core's problem
// kinds then solve the very text the card prints and must agree.
#pragma once

#include "number.h"
#include "sheet_settings.h"
#include "solution_set.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace worksheet {

class SplitMix64;

// One equation drawn as text, with what solving it must give.
struct TextDraw {
    std::string text;                                // as the reader takes it: "x(x+4)=12"
    std::vector<tamvel::algebra::Rational> roots;    // the answer, in any order
    std::vector<tamvel::algebra::Rational> rejected; // the extraneous roots the restrictions exclude
    // Roots the form forces whatever the draw (0 beside x·(…) = 0, −m
    // beside m), which the teacher's range need not hold.
    std::vector<tamvel::algebra::Rational> forced;
    // An inequality: its answer, built from the roots drawn.
    std::optional<tamvel::algebra::SolutionSet> set = std::nullopt;
    // An expression: what it equals once factorised or reduced, typed as the
    // reader takes it ("(2x-1)(x-3)"); a reduced fraction's excluded numbers
    // are in `rejected`.
    std::string result = {};
};

// The whole numbers roots are drawn from: the teacher's range, or only its
// part nearest zero, so that coefficients stay the size of a textbook's.
class RootPool {
public:
    // `size` 0: the whole range; otherwise the numbers at most `size`
    // farther from zero than the range's number nearest to it.
    RootPool(IntRange roots, std::int64_t size);

    IntRange span() const { return span_; }
    bool holds(std::int64_t value) const { return value != 0 && value >= span_.min && value <= span_.max; }

    // A number of the pool other than zero.
    std::int64_t any(SplitMix64 &rng) const;
    // p of a root p/q in the pool's span, or 0 when the draw shares a
    // factor with q (the caller draws again).
    std::int64_t numerator(SplitMix64 &rng, std::int64_t q) const;
    // The same for a pair of roots ±p/q of which at least one is in the
    // span: p > 0, or 0.
    std::int64_t magnitude(SplitMix64 &rng, std::int64_t q = 1) const;
    // Those of ±p/q that lie outside the span: the roots such a pair forces.
    std::vector<tamvel::algebra::Rational> outside(std::int64_t p, std::int64_t q = 1) const;

private:
    IntRange span_;
};

// One way of writing the equations of a kind. Every variant of a task is
// drawn by the same form with the same `fixed` number, so the variants have
// the same kind of factors, the same count of roots and the same
// extraneous-root situation.
struct TextForm {
    int group = 0;
    // Whether the form can keep its roots within these roots' range at all;
    // nothing: any range.
    bool (*fits)(IntRange roots) = nullptr;
    // The number all variants share, such as the denominator of a root
    // p/q; nothing: 1.
    std::int64_t (*fix)(SplitMix64 &rng) = nullptr;
    // One candidate, or nothing when the draw fails a condition of the form.
    std::optional<TextDraw> (*draw)(std::int64_t fixed, const RootPool &pool, SplitMix64 &rng) = nullptr;
};

// What a card asks of the line: to solve an equation (the card's heading
// says so for all of them), to solve an inequality, or to transform an
// expression.
enum class TaskLine { Equation, Inequality, Expression };

struct TextKind {
    std::string_view solvedBy; // the id of the problem kind that must solve the equation
    std::span<const TextForm> forms;
    // The tasks of one kind on a sheet take turns between the groups of its
    // forms (four roots, or a negative t rejected), starting with one the
    // seed picks, or with group 0 when `groupZeroFirst` (the fractional's
    // extraneous roots, which at least half of its tasks must have).
    int groups = 1;
    bool groupZeroFirst = false;
    std::int64_t poolSize = 9; // see RootPool: the part of the range tried first
    TaskLine line = TaskLine::Equation;
    // Printed before the task's line on the card, for a task the card's
    // heading («Решите уравнения:») does not ask for.
    std::string_view instruction = {};
};

} // namespace worksheet
