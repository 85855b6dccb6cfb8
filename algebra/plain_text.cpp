// Plain-text back end of the layout: fractions on one line, Unicode
// superscripts and subscripts, one step per line.
#include "plain_text.h"

#include "layout.h"
#include "typography.h"

namespace tamvel::algebra {

namespace {

// Flattens a laid-out tree of boxes into one line of UTF-8 by recursive descent, appending
// everything to a single output string. Write adds the round brackets a box asks for and
// WriteInner writes the content by kind, calling Write again for the children, so brackets are
// decided afresh at each level. Expressions and steps go through LayOut first and then take the
// same path.
void Write(const Box &box, std::string &out);

void WriteInner(const Box &box, std::string &out)
{
    switch (box.kind) {
    case BoxKind::Text:
        if (box.spaced) {
            out += ' ';
            out += box.text;
            out += ' ';
        } else {
            out += box.text;
        }
        break;
    case BoxKind::Row:
        for (const Box &child : box.children)
            Write(child, out);
        break;
    case BoxKind::Fenced:
        out += box.bracket == Bracket::Square ? '[' : '(';
        Write(box.children.front(), out);
        out += box.bracket == Bracket::Square ? ']' : ')';
        break;
    case BoxKind::Fraction:
        // The slash groups nothing by itself: a sum above or below it stays unambiguous only if
        // that child carries inlineBrackets.
        Write(box.children[0], out);
        out += '/';
        Write(box.children[1], out);
        break;
    case BoxKind::Superscript: {
        Write(box.children[0], out);
        // An empty string means there are no raised characters to use; the brackets after ^ then
        // show where the exponent ends.
        const std::string raised = SuperscriptCharacters(box.children[1]);
        if (!raised.empty()) {
            out += raised;
        } else {
            out += "^(";
            Write(box.children[1], out);
            out += ')';
        }
        break;
    }
    case BoxKind::Subscript: {
        Write(box.children[0], out);
        const std::string lowered = SubscriptCharacters(box.children[1]);
        if (lowered.empty())
            Write(box.children[1], out);
        else
            out += lowered;
        break;
    }
    case BoxKind::Radical:
        // No bar can be drawn over the radicand, so its extent too depends on the child's
        // inlineBrackets.
        out += kRoot;
        Write(box.children.front(), out);
        break;
    }
}

void Write(const Box &box, std::string &out)
{
    if (box.inlineBrackets)
        out += '(';
    WriteInner(box, out);
    if (box.inlineBrackets)
        out += ')';
}

} // namespace

std::string PlainText(const Box &box)
{
    std::string out;
    Write(box, out);
    return out;
}

std::string PlainText(const Line &line)
{
    std::string out;
    for (const LinePiece &piece : line.pieces) {
        if (piece.formula)
            Write(piece.box, out);
        else
            out += piece.words;
    }
    return out;
}

std::string PlainText(const Expr &e) { return PlainText(LayOut(e)); }

std::string PlainText(const Step &step) { return PlainText(LayOut(step)); }

std::string PlainText(const Working &working)
{
    std::string out;
    for (const Step &step : working.steps) {
        out += PlainText(step);
        out += '\n';
    }
    return out;
}

} // namespace tamvel::algebra
