// Laying out formula trees: the bracketing, sign and spacing rules of print.
//
// Two kinds of medium are served at once. A medium that stacks fractions and
// draws the root's bar needs only the brackets of Fenced boxes; one that
// writes a fraction as a/b and a root as √(…) needs those too, and also the
// ones marked `inlineBrackets`. Both sets are decided here, side by side, so
// the two can never disagree about a bracket both of them need.
#include "layout.h"

#include "typography.h"

#include <array>
#include <utility>

namespace tamvel::algebra {

namespace {

Box Text(std::string text, TextStyle style)
{
    Box box;
    box.kind = BoxKind::Text;
    box.text = std::move(text);
    box.style = style;
    return box;
}

Box Operator(std::string_view sign, bool spaced)
{
    Box box = Text(std::string(sign), TextStyle::Operator);
    box.spaced = spaced;
    return box;
}

Box Node(BoxKind kind, std::vector<Box> children)
{
    Box box;
    box.kind = kind;
    box.children = std::move(children);
    return box;
}

Box Fenced(Box inner, Bracket bracket = Bracket::Round)
{
    std::vector<Box> children;
    children.push_back(std::move(inner));
    Box box = Node(BoxKind::Fenced, std::move(children));
    box.bracket = bracket;
    return box;
}

Box Lay(const Expr &e);

// `e` in brackets in every medium when `bracket` is set.
Box LayBracketed(const Expr &e, bool bracket)
{
    Box box = Lay(e);
    if (bracket)
        return Fenced(std::move(box));
    return box; // moved; a conditional expression would copy the whole subtree
}

// `e` in brackets only where fractions and roots are written on one line.
Box LayInlineBracketed(const Expr &e, bool bracket)
{
    Box box = Lay(e);
    box.inlineBrackets = bracket;
    return box;
}

void Append(std::vector<Box> &row, Box box) { row.push_back(std::move(box)); }

void LaySum(const Expr &e, std::vector<Box> &row)
{
    for (std::size_t i = 0; i < e.children.size(); ++i) {
        const Expr &term = e.children[i];
        // Subtracting is written " − term", never " + −term".
        if (i > 0 && term.kind == ExprKind::Negate) {
            Append(row, Operator(kMinus, true));
            Append(row, LayBracketed(term.children.front(), IsBinary(term.children.front())));
            continue;
        }
        if (i > 0)
            Append(row, Operator("+", true));
        Append(row, LayBracketed(term, term.kind == ExprKind::Relation));
    }
}

void LayProduct(const Expr &e, std::vector<Box> &row)
{
    const bool product = e.kind == ExprKind::Product;
    for (std::size_t i = 0; i < e.children.size(); ++i) {
        const Expr &factor = e.children[i];
        if (i > 0 && product)
            Append(row, Operator(kTimes, false));
        // A power, and a juxtaposition inside a product (2·3x), bind tighter
        // than the product itself; a leading minus reads as the factor's sign.
        const bool tight = IsAtom(factor) || factor.kind == ExprKind::Power ||
                           (product && factor.kind == ExprKind::Juxtapose);
        const bool leadingMinus = i == 0 && factor.kind == ExprKind::Negate;
        // With a bar, a fraction and −fraction are factors as they stand; on
        // one line, −1/3·3 reads better as (−1/3)·3 and 3/4x is ambiguous.
        const bool stacked = !tight && !leadingMinus && factor.kind != ExprKind::Fraction;
        const bool inlined = !tight && !(leadingMinus && IsAtom(factor.children.front()));
        if (stacked)
            Append(row, LayBracketed(factor, true));
        else
            Append(row, LayInlineBracketed(factor, inlined));
    }
}

void LayRelation(const Expr &e, std::vector<Box> &row)
{
    static constexpr std::array<std::string_view, 7> signs = {"=", kApprox, "<", ">", kNotEqual, kLessEqual, kGreaterEqual};
    for (std::size_t i = 0; i < e.children.size(); ++i) {
        if (i > 0) {
            Box sign = Operator(signs[static_cast<std::size_t>(e.relations[i - 1])], true);
            sign.breakAfter = true;
            Append(row, std::move(sign));
        }
        Append(row, Lay(e.children[i]));
    }
}

// Each kind of node is laid out by a function of its own, never inlined into
// Lay: a pupil's formula may nest a thousand levels deep, and the recursion
// then carries only the frame of the kind on its path, not one frame with the
// temporaries of every kind.
[[gnu::noinline]] Box LaySymbol(const Expr &e)
{
    if (e.subscript.empty())
        return Text(e.text, TextStyle::Letter);
    std::vector<Box> parts;
    parts.push_back(Text(e.text, TextStyle::Letter));
    parts.push_back(Text(e.subscript, TextStyle::Number));
    return Node(BoxKind::Subscript, std::move(parts));
}

[[gnu::noinline]] Box LaySigned(const Expr &e)
{
    std::vector<Box> row;
    if (e.kind == ExprKind::PlusMinus && e.children.size() == 2) {
        Append(row, Lay(e.children[0]));
        Append(row, Operator(kPlusMinus, true));
        Append(row, LayBracketed(e.children[1], IsBinary(e.children[1])));
    } else {
        Append(row, Operator(e.kind == ExprKind::Negate ? kMinus : kPlusMinus, false));
        Append(row, LayBracketed(e.children.front(), IsBinary(e.children.front())));
    }
    return Node(BoxKind::Row, std::move(row));
}

[[gnu::noinline]] Box LayPower(const Expr &e)
{
    std::vector<Box> parts;
    parts.push_back(LayBracketed(e.children[0], !IsAtom(e.children[0])));
    parts.push_back(Lay(e.children[1]));
    return Node(BoxKind::Superscript, std::move(parts));
}

[[gnu::noinline]] Box LayFraction(const Expr &e)
{
    const Expr &top = e.children[0];
    const Expr &bottom = e.children[1];
    std::vector<Box> parts;
    parts.push_back(
        LayInlineBracketed(top, IsBinary(top) || top.kind == ExprKind::Fraction || top.kind == ExprKind::Product));
    parts.push_back(LayInlineBracketed(bottom, !(bottom.kind == ExprKind::Number || bottom.kind == ExprKind::Symbol ||
                                                 bottom.kind == ExprKind::Parens || bottom.kind == ExprKind::Power)));
    return Node(BoxKind::Fraction, std::move(parts));
}

[[gnu::noinline]] Box LayRoot(const Expr &e)
{
    const Expr &radicand = e.children.front();
    std::vector<Box> parts;
    parts.push_back(LayInlineBracketed(radicand, !(radicand.kind == ExprKind::Number ||
                                                   radicand.kind == ExprKind::Symbol ||
                                                   radicand.kind == ExprKind::Parens)));
    return Node(BoxKind::Radical, std::move(parts));
}

[[gnu::noinline]] Box LayPoint(const Expr &e)
{
    std::vector<Box> row;
    Append(row, Lay(e.children[0]));
    Append(row, Text("; ", TextStyle::Punctuation));
    Append(row, Lay(e.children[1]));
    return Fenced(Node(BoxKind::Row, std::move(row)));
}

// The ends of an interval and the braces of {a} are brackets that never
// grow: the two ends may be of different shapes, which a fenced box is not.
[[gnu::noinline]] Box LayInterval(const Expr &e)
{
    std::vector<Box> row;
    if (e.children.size() == 1) {
        Append(row, Text("{", TextStyle::Punctuation));
        Append(row, Lay(e.children.front()));
        Append(row, Text("}", TextStyle::Punctuation));
        return Node(BoxKind::Row, std::move(row));
    }
    const auto end = [&row](const Expr &value, std::string_view sign) {
        if (value == Infinity())
            Append(row, Operator(sign, false));
        Append(row, Lay(value));
    };
    const bool fromIncluded = e.relations.at(0) == RelationSign::LessEqual;
    const bool toIncluded = e.relations.at(1) == RelationSign::LessEqual;
    Append(row, Text(fromIncluded ? "[" : "(", TextStyle::Punctuation));
    end(e.children[0], kMinus);
    Append(row, Text("; ", TextStyle::Punctuation));
    end(e.children[1], "+");
    Append(row, Text(toIncluded ? "]" : ")", TextStyle::Punctuation));
    return Node(BoxKind::Row, std::move(row));
}

void LayUnion(const Expr &e, std::vector<Box> &row)
{
    for (std::size_t i = 0; i < e.children.size(); ++i) {
        if (i > 0) {
            Box sign = Operator(kUnion, true);
            sign.breakAfter = true;
            Append(row, std::move(sign));
        }
        Append(row, Lay(e.children[i]));
    }
}

[[gnu::noinline]] Box LayRow(const Expr &e, void (*lay)(const Expr &, std::vector<Box> &))
{
    std::vector<Box> row;
    lay(e, row);
    return Node(BoxKind::Row, std::move(row));
}

Box Lay(const Expr &e)
{
    switch (e.kind) {
    case ExprKind::Number:
        return Text(e.text, TextStyle::Number);
    case ExprKind::Symbol:
        return LaySymbol(e);
    case ExprKind::Negate:
    case ExprKind::PlusMinus:
        return LaySigned(e);
    case ExprKind::Sum:
        return LayRow(e, LaySum);
    case ExprKind::Product:
    case ExprKind::Juxtapose:
        return LayRow(e, LayProduct);
    case ExprKind::Power:
        return LayPower(e);
    case ExprKind::Fraction:
        return LayFraction(e);
    case ExprKind::Root:
        return LayRoot(e);
    case ExprKind::Parens:
        return Fenced(Lay(e.children.front()), e.bracket);
    case ExprKind::Point:
        return LayPoint(e);
    case ExprKind::Relation:
        return LayRow(e, LayRelation);
    case ExprKind::Interval:
        return LayInterval(e);
    case ExprKind::Union:
        return LayRow(e, LayUnion);
    }
    return Node(BoxKind::Row, {});
}

// Maps each character of `text` through `table` (digits) and `extra`; empty
// when one of them has no form.
std::string MapCharacters(std::string_view text, const std::array<std::string_view, 10> &table,
                          std::initializer_list<std::pair<std::string_view, std::string_view>> extra)
{
    std::string out;
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] >= '0' && text[i] <= '9') {
            out += table[static_cast<std::size_t>(text[i] - '0')];
            ++i;
            continue;
        }
        bool mapped = false;
        for (const auto &[from, to] : extra) {
            if (text.substr(i).starts_with(from)) {
                out += to;
                i += from.size();
                mapped = true;
                break;
            }
        }
        if (!mapped)
            return {};
    }
    return out;
}

// The characters of a box made of text alone, or false when it holds a
// structure (a fraction, a root, a bracket) that has no script form.
bool FlatText(const Box &box, std::string &out)
{
    if (box.kind == BoxKind::Text) {
        out += box.text;
        return true;
    }
    if (box.kind != BoxKind::Row || box.inlineBrackets)
        return false;
    for (const Box &child : box.children) {
        if (!FlatText(child, out))
            return false;
    }
    return true;
}

} // namespace

Box LayOut(const Expr &formula)
{
    Box box = Lay(formula);
    if (box.kind == BoxKind::Row)
        return box;
    std::vector<Box> row;
    row.push_back(std::move(box));
    return Node(BoxKind::Row, std::move(row));
}

Line LayOut(const Step &step)
{
    Line line;
    line.kind = step.kind;
    for (const Run &run : step.runs) {
        LinePiece piece;
        if (const auto *words = std::get_if<std::string>(&run)) {
            piece.words = *words;
        } else {
            piece.formula = true;
            piece.box = LayOut(std::get<Expr>(run));
        }
        line.pieces.push_back(std::move(piece));
    }
    return line;
}

std::string SuperscriptCharacters(std::string_view text)
{
    static constexpr std::array<std::string_view, 10> digits = {"⁰", "¹", "²", "³", "⁴", "⁵", "⁶", "⁷", "⁸", "⁹"};
    if (text.empty())
        return {};
    return MapCharacters(text, digits, {{kMinus, "⁻"}});
}

std::string SubscriptCharacters(std::string_view text)
{
    static constexpr std::array<std::string_view, 10> digits = {"₀", "₁", "₂", "₃", "₄", "₅", "₆", "₇", "₈", "₉"};
    if (text.empty())
        return {};
    // "x₁,₂": the comma between two indices stays on the line.
    return MapCharacters(text, digits, {{",", ","}});
}

std::string SuperscriptCharacters(const Box &script)
{
    std::string flat;
    return FlatText(script, flat) ? SuperscriptCharacters(flat) : std::string();
}

std::string SubscriptCharacters(const Box &script)
{
    std::string flat;
    return FlatText(script, flat) ? SubscriptCharacters(flat) : std::string();
}

} // namespace tamvel::algebra
