// Formulas of the working as trees, so each medium can typeset them its own
// way: a bar for fractions, italic letters, superscripts.
#pragma once

#include "number.h"
#include "reader.h"

#include <string>
#include <utility>
#include <vector>

namespace tamvel::algebra {

enum class ExprKind {
    Number,    // `text`: digits, perhaps with a decimal comma ("49", "0,25"); never signed
    Symbol,    // `text`: a letter ("x", "D", "k"), `subscript` ("1", "0", "1,2"); italic in print
    Negate,    // −child
    Sum,       // terms; a Negate term after the first is written " − term"
    PlusMinus, // one child: ±child; two: first ± second
    Product,   // factors joined by "·"
    Juxtapose, // factors side by side: 2x, x(x + 5), 2√3
    Power,     // children[0] raised to children[1]
    Fraction,  // children[0] over children[1]
    Root,      // √child
    Parens,    // (child), where every medium writes the brackets
    Point,     // (children[0]; children[1])
    Relation,  // children joined by `relations` (one fewer): a = b ≈ c
    // A set of numbers. Two children, the ends, and two `relations`, the signs
    // of a ∨ x ∨ b: Less writes a round bracket, LessEqual a square one; an
    // end that is Infinity() is written −∞ on the left and +∞ on the right.
    // One child: the set {a} of that number alone.
    Interval,
    Union, // sets joined by " ∪ "
};

enum class RelationSign { Equal, Approx, Less, Greater, NotEqual, LessEqual, GreaterEqual };

// The brackets a pupil typed: a Parens node keeps their shape.
enum class Bracket { Round, Square };

// One node. Plain data: renderers walk it, builders below make it.
//
// Brackets a textbook prints in every medium ((−7)², 4·2·(−3), (7/4)²) are
// Parens nodes; a renderer that writes fractions on one line adds the
// brackets that only it needs ((7 ± √33)/4, 7/(2·2), (3/4)x).
struct Expr {
    ExprKind kind = ExprKind::Number;
    std::string text;
    std::string subscript;
    std::vector<RelationSign> relations;
    Bracket bracket = Bracket::Round; // Parens
    std::vector<Expr> children;

    friend bool operator==(const Expr &, const Expr &) = default;
};

// Builders.
Expr Digits(std::string digits);    // an unsigned number as written: "25", "0,5"
Expr Num(const Integer &value);     // −3 is Negate(3)
Expr Num(const Rational &value);    // −7/2 is Negate(Fraction(7, 2))
Expr Num(const Coefficient &value); // a typed coefficient in its typed form
Expr Num(const Surd &value);        // (7 − √33)/4, −√5, 3 + 2√2, −2√3/3
Expr Sym(std::string letter, std::string subscript = {});
Expr Neg(Expr e);
Expr Add(std::vector<Expr> terms);
template <class... E>
requires(sizeof...(E) >= 2) Expr Add(E &&...terms);
Expr Sub(Expr left, Expr right); // left − right
Expr PlusMinus(Expr e);          // ±e
Expr PlusMinus(Expr left, Expr right);
Expr Times(std::vector<Expr> factors);
Expr Juxt(std::vector<Expr> factors);
template <class... E>
requires(sizeof...(E) >= 2) Expr Times(E &&...factors);
template <class... E>
requires(sizeof...(E) >= 2) Expr Juxt(E &&...factors);
Expr Square(Expr base);
Expr Pow(Expr base, Expr exponent);
Expr Frac(Expr numerator, Expr denominator);
Expr Sqrt(Expr radicand);
Expr Paren(Expr e, Bracket bracket = Bracket::Round);
Expr Point(Expr x, Expr y);
Expr Infinity(); // ∞, as an end of an interval
Expr Between(Expr from, bool fromIncluded, Expr to, bool toIncluded);
Expr SetOf(Expr value); // {value}
Expr Union(std::vector<Expr> sets);

// a = b (= c …); a chain grows with Then.
Expr Rel(Expr left, RelationSign sign, Expr right);
Expr Eq(Expr left, Expr right);
Expr &Then(Expr &chain, RelationSign sign, Expr next);
Expr &Then(Expr &chain, Expr next); // with "="

// A value as a factor of a product: bracketed when negative or a sum.
Expr Factor(Expr e);

// ax² + bx + c with the typed forms, zero terms left out, 1 and −1 not
// written ("x² − x"), "0" when all three are zero. `letter` is the variable.
Expr Polynomial(const Coefficient &a, const Coefficient &b, const Coefficient &c, const std::string &letter = "x");
Expr Polynomial(const Rational &a, const Rational &b, const Rational &c, const std::string &letter = "x");

// Trees are moved into place, never copied: a braced list would copy them.
template <class... E> std::vector<Expr> ExprList(E &&...items)
{
    std::vector<Expr> list;
    list.reserve(sizeof...(items));
    (list.emplace_back(std::forward<E>(items)), ...);
    return list;
}
template <class... E>
requires(sizeof...(E) >= 2) Expr Add(E &&...terms) { return Add(ExprList(std::forward<E>(terms)...)); }
template <class... E>
requires(sizeof...(E) >= 2) Expr Times(E &&...factors) { return Times(ExprList(std::forward<E>(factors)...)); }
template <class... E>
requires(sizeof...(E) >= 2) Expr Juxt(E &&...factors) { return Juxt(ExprList(std::forward<E>(factors)...)); }

// An approximation as a number: "3,19", "−0,047" or "4,7·10⁻⁸".
Expr Num(const Approximation &value);

// One bracketing rule for every medium the working is written in, so text and
// print never disagree about where brackets go. An atom needs none as a
// factor; a binary expression needs them as an operand.
bool IsAtom(const Expr &e);
bool IsBinary(const Expr &e);

} // namespace tamvel::algebra
