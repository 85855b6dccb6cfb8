// The catalogue of typical errors: each rule has a fixed id, and explains a
// wrong value only when that value is exactly what the error would give,
// with a Russian message on the pupil's own numbers.
#pragma once

#include "number.h"
#include "pupil_value.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace tamvel::algebra {

enum class Rule {
    SignCoefficient,   // a, b or c read with the wrong sign
    SignMinusB,        // −b written with b's own sign
    Sign4ac,           // b² − |4ac| when ac < 0, or b² + 4ac
    MinusBSquared,     // (−b)² taken as −b²
    No2a,              // divided by a, by 2 or not at all instead of 2a
    D1With2a,          // with D₁ or k divided by 2a; or D with a
    PartialDivision,   // only √D, or only −b, divided by the denominator
    MissingRoot,       // a root lost: a forgotten ±, x² = 9 ⇒ x = 3
    LostZeroRoot,      // both sides divided by x
    NotStandardForm,   // a product equal to a non-zero number, each factor solved
    VietaSumSign,      // x₁ + x₂ = b/a
    VietaForgotA,      // x₁ + x₂ = −b, x₁x₂ = c with a ≠ 1
    RootsWithNegativeD, // roots when D < 0
    SqrtOfNegative,    // x² = −4 ⇒ x = ±2
    SquareOfSum,       // (a ± b)² = a² ± b²
    MoveWithoutSign,   // a term moved across "=" keeping its sign
    ExtraneousRoot,    // a root outside the restrictions kept
    Arithmetic,        // a slip no rule explains
    NotSimplified,     // a note: a right value not simplified
};

struct RuleInfo {
    Rule rule;
    std::string_view id;      // for scripts and result files: "sign-4ac"
    std::string_view title;   // Russian, for the help and the totals
    std::string_view wrong;   // an example line with this error
    std::string_view right;   // the same line written right
};

// Every rule, in the order the help lists them.
std::span<const RuleInfo> TypicalErrors();
const RuleInfo &InfoOf(Rule rule);

// A wrong value explained.
struct Explanation {
    Rule rule = Rule::Arithmetic;
    std::string message;
};

// The coefficients a working goes by (the pupil's own, once written).
struct Coefficients {
    Rational a, b, c;
};

// D = b² − 4ac (or D₁ = k² − ac with `half`) that came out as `wrong`;
// `square` is the first term as written (−49 in −49 − 24), when there is one.
std::optional<Explanation> ExplainDiscriminant(const Coefficients &k, bool half, const Surd &wrong,
                                               std::optional<Surd> square = std::nullopt);

// The roots from a discriminant `disc` (D, or D₁ with `half`) that came out
// as `wrong`; `whole` when the line claims every root (x₁,₂ = …, x = …), not
// one of them.
std::optional<Explanation> ExplainRoots(const Coefficients &k, const Rational &disc, bool half, const Values &wrong,
                                        bool whole, std::optional<int> decimals);

// x₁ + x₂ (`sum`) or x₁·x₂ that came out as `wrong`.
std::optional<Explanation> ExplainVieta(const Coefficients &k, bool sum, const Surd &wrong);

// The roots of a whole equation claimed as `wrong` where `right` are its
// roots: a root lost, or none when there are none.
std::optional<Explanation> ExplainRootSet(const Values &right, const Values &wrong, std::optional<int> decimals);

// Numbers as messages write them: "−7", "(−7)" as a factor, "1/2".
std::string Show(const Rational &value);
std::string ShowFactor(const Rational &value);

} // namespace tamvel::algebra
