// What a pupil's expression is worth: exact values (two for a ±), the letters
// of the formulas replaced by the pupil's own values, and the questions the
// checker asks of a written value — is it rounded, is it in its simplest form,
// where does it first differ from a right one.
#pragma once

#include "number.h"
#include "school.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace tamvel::algebra {

// A value as a list: one number, or two for a ± (the one with minus first).
using Values = std::vector<Surd>;

// The letters known so far: "a", "D1", "x1,2" (two values) …
using NameValues = std::map<std::string, Values, std::less<>>;

enum class Failure {
    None,
    HasUnknown,     // x is written: an equation, not a value
    UnknownName,    // a letter with no value yet
    NegativeRoot,   // √ of a negative number: `radicand`
    NotExact,       // outside (p + q√m)/s, or too large to work with
    DivisionByZero,
};

struct Evaluation {
    Values values; // empty on failure
    Failure failure = Failure::None;
    const SchoolExpr *at = nullptr; // where it failed
    Rational radicand;              // NegativeRoot
};

Evaluation Evaluate(const SchoolExpr &e, const NameValues &names);

// The values as floats of `bits` binary digits, for what exact arithmetic
// cannot hold (a root under a root, or written denested: √6 + √2); nothing
// for x, a letter without a value, a root of a negative number, a division
// by zero or a number too large.
std::optional<std::vector<mpf_class>> EvaluateFloat(const SchoolExpr &e, const NameValues &names, mp_bitcnt_t bits);
// Whether two such floats are one number: they agree but for the last 64 bits.
bool Close(const mpf_class &x, const mpf_class &y, mp_bitcnt_t bits);

// Whether the expression contains a node of this kind / a letter.
bool Contains(const SchoolExpr &e, SchoolKind kind);
bool ContainsName(const SchoolExpr &e, std::string_view name);
const SchoolExpr &WithoutBrackets(const SchoolExpr &e);

// A number typed alone (perhaps with a sign or ±): how many digits it has
// after the decimal comma; nothing for any other expression.
std::optional<int> TypedDecimals(const SchoolExpr &e);

// Whether `written` (a rounded decimal with `decimals` digits, or exact when
// nothing) stands for `exact`: equal, or within half a unit of its last digit.
bool Stands(const Surd &exact, const Surd &written, std::optional<int> decimals);
// Each value of `written` stands for a value of `exact` and the other way
// round (the same set, in any order).
bool SameSet(const Values &exact, const Values &written, std::optional<int> decimals);
// Each value of `written` stands for some value of `exact`.
bool Within(const Values &exact, const Values &written, std::optional<int> decimals);

// Whether a value is written as simply as it goes: 3/2 not 6/4, 5 not √25,
// 2√2 not √8, (3 ± √5)/2 not (6 ± 2√5)/4, a number not a sum of numbers.
// Decimals count as simple.
bool IsSimplified(const SchoolExpr &e);

// Where two expressions of the same value first part: the smallest pair of
// corresponding parts that differ in value, the right one first; nothing when
// the values agree.
struct Difference {
    const SchoolExpr *right = nullptr;
    const SchoolExpr *wrong = nullptr;
    Values rightValues;
    Values wrongValues;
};
std::optional<Difference> FirstDifference(const SchoolExpr &right, const SchoolExpr &wrong, const NameValues &names);

// The expression and the values as the messages write them.
std::string ShowExpr(const SchoolExpr &e);
std::string ShowValues(const Values &values); // "3", "−1/2 и 3"
std::string ShowValue(const Surd &value);
// The value rounded to `decimals` digits with a decimal comma: "0,38".
std::string ShowRounded(const Surd &value, int decimals);

} // namespace tamvel::algebra
