// Plain-text typesetting of formulas and steps.
#include "plain_text.h"

#include "typography.h"

namespace tamvel::algebra {

namespace {

void Write(const Expr &e, std::string &out);

// Unicode sub- and superscripts for the digits (and the minus above).
void Script(std::string_view text, bool super, std::string &out)
{
    static const char *const subscripts[] = {"₀", "₁", "₂", "₃", "₄", "₅", "₆", "₇", "₈", "₉"};
    static const char *const superscripts[] = {"⁰", "¹", "²", "³", "⁴", "⁵", "⁶", "⁷", "⁸", "⁹"};
    for (char c : text) {
        if (c >= '0' && c <= '9')
            out += (super ? superscripts : subscripts)[c - '0'];
        else
            out += c;
    }
}

void WriteBracketed(const Expr &e, bool bracket, std::string &out)
{
    if (bracket)
        out += '(';
    Write(e, out);
    if (bracket)
        out += ')';
}

// A superscript that Unicode can show: digits with perhaps a minus.
bool WritesAsSuperscript(const Expr &e)
{
    const Expr *digits = &e;
    if (e.kind == ExprKind::Negate)
        digits = &e.children.front();
    return digits->kind == ExprKind::Number && digits->text.find(',') == std::string::npos;
}

void Write(const Expr &e, std::string &out)
{
    switch (e.kind) {
    case ExprKind::Number:
        out += e.text;
        break;
    case ExprKind::Symbol:
        out += e.text;
        Script(e.subscript, false, out);
        break;
    case ExprKind::Negate:
        out += kMinus;
        WriteBracketed(e.children.front(), IsBinary(e.children.front()), out);
        break;
    case ExprKind::Sum:
        for (std::size_t i = 0; i < e.children.size(); ++i) {
            const Expr &term = e.children[i];
            if (i > 0 && term.kind == ExprKind::Negate) {
                out += ' ';
                out += kMinus;
                out += ' ';
                WriteBracketed(term.children.front(), IsBinary(term.children.front()), out);
                continue;
            }
            if (i > 0)
                out += " + ";
            WriteBracketed(term, term.kind == ExprKind::Relation, out);
        }
        break;
    case ExprKind::PlusMinus:
        if (e.children.size() == 1) {
            out += kPlusMinus;
            WriteBracketed(e.children.front(), IsBinary(e.children.front()), out);
        } else {
            Write(e.children[0], out);
            out += ' ';
            out += kPlusMinus;
            out += ' ';
            WriteBracketed(e.children[1], IsBinary(e.children[1]), out);
        }
        break;
    case ExprKind::Product:
    case ExprKind::Juxtapose:
        for (std::size_t i = 0; i < e.children.size(); ++i) {
            const Expr &factor = e.children[i];
            if (i > 0 && e.kind == ExprKind::Product)
                out += kTimes;
            // −2·3 needs no brackets, but −1/3·3 reads better as (−1/3)·3.
            const bool leadingMinus = i == 0 && factor.kind == ExprKind::Negate && IsAtom(factor.children.front());
            WriteBracketed(factor,
                           !IsAtom(factor) && !leadingMinus && factor.kind != ExprKind::Power &&
                               !(e.kind == ExprKind::Product && factor.kind == ExprKind::Juxtapose),
                           out);
        }
        break;
    case ExprKind::Power:
        WriteBracketed(e.children[0], !IsAtom(e.children[0]), out);
        if (WritesAsSuperscript(e.children[1])) {
            const Expr &exponent = e.children[1];
            if (exponent.kind == ExprKind::Negate) {
                out += "⁻";
                Script(exponent.children.front().text, true, out);
            } else {
                Script(exponent.text, true, out);
            }
        } else {
            out += "^(";
            Write(e.children[1], out);
            out += ')';
        }
        break;
    case ExprKind::Fraction: {
        const Expr &top = e.children[0];
        const Expr &bottom = e.children[1];
        WriteBracketed(top, IsBinary(top) || top.kind == ExprKind::Fraction || top.kind == ExprKind::Product, out);
        out += '/';
        WriteBracketed(bottom,
                       !(bottom.kind == ExprKind::Number || bottom.kind == ExprKind::Symbol ||
                         bottom.kind == ExprKind::Parens || bottom.kind == ExprKind::Power),
                       out);
        break;
    }
    case ExprKind::Root:
        out += kRoot;
        WriteBracketed(e.children.front(),
                       !(e.children.front().kind == ExprKind::Number || e.children.front().kind == ExprKind::Symbol ||
                         e.children.front().kind == ExprKind::Parens),
                       out);
        break;
    case ExprKind::Parens:
        WriteBracketed(e.children.front(), true, out);
        break;
    case ExprKind::Point:
        out += '(';
        Write(e.children[0], out);
        out += "; ";
        Write(e.children[1], out);
        out += ')';
        break;
    case ExprKind::Relation:
        for (std::size_t i = 0; i < e.children.size(); ++i) {
            if (i > 0) {
                static const std::string_view signs[] = {" = ", " ≈ ", " < ", " > ", " ≠ "};
                out += signs[static_cast<int>(e.relations[i - 1])];
            }
            Write(e.children[i], out);
        }
        break;
    }
}

} // namespace

std::string PlainText(const Expr &e)
{
    std::string out;
    Write(e, out);
    return out;
}

std::string PlainText(const Step &step)
{
    std::string out;
    for (const Run &run : step.runs) {
        if (const auto *words = std::get_if<std::string>(&run))
            out += *words;
        else
            Write(std::get<Expr>(run), out);
    }
    return out;
}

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
