// The layout of formulas: every decision about how a formula is written
// (brackets, signs, spacing, implicit products, scripts, fractions, italics,
// where a line may break) is taken here, once, from the expression tree. The
// back ends (plain text, QTextDocument, Office Math, MathML) only draw boxes.
#pragma once

#include "expr.h"
#include "working.h"

#include <string>
#include <vector>

namespace tamvel::algebra {

enum class BoxKind {
    Text,        // `text` in `style`
    Row,         // children side by side
    Fenced,      // (children[0]) or [children[0]] (`bracket`), brackets in every medium
    Fraction,    // children[0] over children[1]
    Superscript, // children[0] with children[1] raised
    Subscript,   // children[0] with children[1] lowered
    Radical,     // √ over children[0]
};

enum class TextStyle {
    Number,      // digits, perhaps with a decimal comma: upright
    Letter,      // a variable or a named quantity (x, D, k): italic
    Operator,    // + − ± · = ≈ < > ≠ ⁻ and the like: upright
    Punctuation, // "; " between coordinates, and the like: upright
    Word,        // Russian words of a step: upright, not part of a formula
};

// One box. A back end that writes fractions on one line (a/b) and roots
// without a bar (√(…)) must put brackets around every box whose
// `inlineBrackets` is set and around nothing else; a back end that stacks
// fractions and draws the bar ignores it.
struct Box {
    BoxKind kind = BoxKind::Row;
    std::string text;       // Text only, UTF-8
    TextStyle style = TextStyle::Number;
    bool spaced = false;    // an Operator with a blank on either side (binary +, −, ±, =, ≈, <, >, ≠)
    bool breakAfter = false; // a long line may be broken after this box (after a relation sign)
    bool inlineBrackets = false;
    Bracket bracket = Bracket::Round; // Fenced
    std::vector<Box> children;

    friend bool operator==(const Box &, const Box &) = default;
};

// One formula laid out: a Row.
Box LayOut(const Expr &formula);

// A step as a line of pieces: Russian words and formulas in the order they
// are read. Office media make each formula an equation object of its own.
struct LinePiece {
    bool formula = false;
    std::string words; // when !formula: the words, blanks included
    Box box;           // when formula
};

struct Line {
    StepKind kind = StepKind::Equation;
    std::vector<LinePiece> pieces;
};

Line LayOut(const Step &step);

// Superscript and subscript forms of the characters Unicode has them for
// ("⁰".."⁹", "⁻"; "₀".."₉"), so every medium that can use them uses the same.
// Empty when some character of `text` has none.
std::string SuperscriptCharacters(std::string_view text);
std::string SubscriptCharacters(std::string_view text);

// The same for a box: an exponent or an index made of text alone (no
// brackets, no structure) in its Unicode forms; empty when it has none, and
// a medium then raises or lowers the box itself.
std::string SuperscriptCharacters(const Box &script);
std::string SubscriptCharacters(const Box &script);

} // namespace tamvel::algebra
