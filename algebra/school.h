// Reading one line of school notation («2x² − 7x + 3 = 0», «3/(x−1) + 1/(x+1) = 2»)
// into a tree that keeps what the pupil typed, and showing that tree back as a formula.
#pragma once

#include "expr.h"
#include "number.h"
#include "reader.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tamvel::algebra {

// Limits that keep any text safe to read: longer or deeper texts are refused
// with a message, never read slowly or with a deep stack.
constexpr std::size_t kMaxSchoolText = 100000; // characters, not bytes
constexpr int kMaxBrackets = 200;               // brackets inside one another
constexpr int kMaxExponent = 8;
// Nodes inside one another: 200 brackets with the most a bracket can hold
// (a sign, a product, a quotient, a power) stay well below it; only a long
// chain of divisions (a/b/c/…, each one inside the next) comes near.
constexpr int kMaxNesting = 1500;

enum class SchoolKind {
    Number,   // `value` as typed: `form`, `digits`, `denominator`
    Unknown,  // x (Latin or Cyrillic)
    Sum,      // children as terms; a Negate after the first is subtracted
    Negate,   // −children[0]: a leading minus, or a subtracted term in a Sum
    Product,  // children as factors, side by side (`implicit`: 2x, x(x + 1)) or with ·, *, ×
    Quotient, // children[0] divided by children[1], written with / or : (`colon`)
    Power,    // children[0] to the power `exponent`, 1 … kMaxExponent
    Brackets, // children[0] in brackets of shape `bracket`
    // Only in the notation of a working (Notation::Working):
    Root,      // √children[0], typed √ or sqrt
    PlusMinus, // ±children[0]: a leading ±, or a term after ± in a Sum; typed ± or +-
    Name,      // a letter of the formulas, `name`: a, b, c, k, p, q, D, D1, t, t1 … t4, x0 … x4, x1,2, x3,4, t1,2
};

// One node of what was read. Positions count characters of the text from 1,
// so a message or a cursor can point at the node.
struct SchoolExpr {
    // Moves must not throw, or growing a vector of nodes would copy whole
    // subtrees (GMP's rational may allocate when moved from); reading would
    // then take quadratic time.
    SchoolExpr() = default;
    SchoolExpr(const SchoolExpr &) = default;
    SchoolExpr(SchoolExpr &&) noexcept = default;
    SchoolExpr &operator=(const SchoolExpr &) = default;
    SchoolExpr &operator=(SchoolExpr &&) noexcept = default;

    SchoolKind kind = SchoolKind::Number;
    Rational value;                         // Number
    NumberForm form = NumberForm::Integer;  // Number
    std::string digits;                     // Number: as typed, with a decimal comma ("0,5"); a fraction's numerator
    std::string denominator;                // Number in Fraction form: "4" in 3/4
    bool implicit = false;                  // Product
    bool colon = false;                     // Quotient, and a Fraction number: written with ':'
    Bracket bracket = Bracket::Round;       // Brackets
    int exponent = 0;                       // Power
    std::string name;                       // Name, in ASCII with its subscript: "D1", "x1,2"
    std::vector<SchoolExpr> children;
    std::size_t begin = 0; // first character
    std::size_t end = 0;   // one past the last character

    friend bool operator==(const SchoolExpr &, const SchoolExpr &) = default;
};

// Every relation the reader knows; a new sign is added here and in the
// reader's table of signs.
enum class Relation { Equal, Less, Greater, LessEqual, GreaterEqual };

// A line read: an expression, or two sides with a relation between them.
struct SchoolLine {
    SchoolExpr left;
    std::optional<Relation> relation;
    SchoolExpr right;             // with a relation only
    std::size_t relationAt = 0;   // the sign's position
};

// What the caller asks for: an expression (a trinomial to factorise), an
// equation, or either with any relation sign.
enum class Expect { Expression, Equation, Any };

// A text the reader refuses. what() is the Russian message, which names the
// position as «Позиция N: …» (except for an empty or too long text);
// position() is that character, 1-based, or one past the end.
class SchoolInputError : public InputError {
public:
    SchoolInputError(std::size_t position, const std::string &message) : InputError(message), position_(position) {}
    std::size_t position() const { return position_; }

private:
    std::size_t position_;
};

// What is read besides an equation of the chapter. A line of a pupil's
// working also has the letters of the formulas (D = b² − 4ac), roots and ±
// (x₁,₂ = (−b ± √D)/(2a)), in Unicode or ASCII (x1,2, D1, sqrt, +-); there a
// divisor followed by letters is the whole product (−b/2a is −b/(2a)). An
// equation read in either notation gives the same tree.
enum class Notation { Equation, Working };

// Reads UTF-8 text in linear time. Throws SchoolInputError.
SchoolLine ReadSchoolLine(std::string_view text, Expect expect = Expect::Any, Notation notation = Notation::Equation);
SchoolLine ReadEquation(std::string_view text);
SchoolExpr ReadExpression(std::string_view text);

// The message for a refusal at a position: «Позиция 7: » and the problem.
std::string AtPosition(std::size_t position, std::string_view problem);

// The tree as the pupil wrote it, for every medium of the layout: U+2212 for
// minus, superscript powers, fractions with a bar where the medium has one
// (brackets that only said what is divided are left to the medium), the
// pupil's brackets and numbers as typed (a decimal point shown as a comma).
Expr Typeset(const SchoolExpr &e);
Expr Typeset(const SchoolLine &line);
RelationSign SignOf(Relation relation);

} // namespace tamvel::algebra
