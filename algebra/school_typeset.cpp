// Showing what was read as a formula: the pupil's own signs, brackets and
// numbers, typeset as in print.
#include "school.h"

#include <string>
#include <utility>

namespace tamvel::algebra {

namespace {

// A dividend or divisor: brackets that only said what is divided are left
// out, and the layout puts back those a one-line fraction needs. Brackets
// around a negative stay, or x − (−x)/2 would be written x − −x/2.
Expr Divided(const SchoolExpr &e)
{
    const SchoolExpr *inner = &e;
    while (inner->kind == SchoolKind::Brackets && inner->children.front().kind != SchoolKind::Negate)
        inner = &inner->children.front();
    return Typeset(*inner);
}

std::vector<Expr> TypesetAll(const std::vector<SchoolExpr> &children)
{
    std::vector<Expr> out;
    out.reserve(children.size());
    for (const SchoolExpr &child : children)
        out.push_back(Typeset(child));
    return out;
}

} // namespace

RelationSign SignOf(Relation relation)
{
    switch (relation) {
    case Relation::Equal: return RelationSign::Equal;
    case Relation::Less: return RelationSign::Less;
    case Relation::Greater: return RelationSign::Greater;
    case Relation::LessEqual: return RelationSign::LessEqual;
    case Relation::GreaterEqual: return RelationSign::GreaterEqual;
    }
    return RelationSign::Equal;
}

Expr Typeset(const SchoolExpr &e)
{
    switch (e.kind) {
    case SchoolKind::Number:
        if (e.form == NumberForm::Fraction)
            return Frac(Digits(e.digits), Digits(e.denominator));
        return Digits(e.digits);
    case SchoolKind::Unknown:
        return Sym("x");
    case SchoolKind::Sum:
        return Add(TypesetAll(e.children));
    case SchoolKind::Negate:
        return Neg(Typeset(e.children.front()));
    case SchoolKind::Product:
        return e.implicit ? Juxt(TypesetAll(e.children)) : Times(TypesetAll(e.children));
    case SchoolKind::Quotient:
        return Frac(Divided(e.children[0]), Divided(e.children[1]));
    case SchoolKind::Power:
        return Pow(Typeset(e.children.front()), Digits(std::to_string(e.exponent)));
    case SchoolKind::Brackets:
        return Paren(Typeset(e.children.front()), e.bracket);
    }
    return {};
}

Expr Typeset(const SchoolLine &line)
{
    if (!line.relation)
        return Typeset(line.left);
    return Rel(Typeset(line.left), SignOf(*line.relation), Typeset(line.right));
}

} // namespace tamvel::algebra
