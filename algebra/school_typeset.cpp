// Showing what was read as a formula: the pupil's own signs, brackets and
// numbers, typeset as in print.
#include "school.h"

#include <algorithm>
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

// Terms of a sum, split at each ± after the first term: −b ± √D, 7 ± 5.
Expr WithPlusMinus(const std::vector<SchoolExpr> &terms)
{
    std::vector<std::vector<Expr>> groups(1);
    for (std::size_t i = 0; i < terms.size(); ++i) {
        const bool split = i > 0 && terms[i].kind == SchoolKind::PlusMinus;
        if (split)
            groups.emplace_back();
        groups.back().push_back(Typeset(split ? terms[i].children.front() : terms[i]));
    }
    const auto part = [](std::vector<Expr> &some) { return some.size() == 1 ? std::move(some.front()) : Add(std::move(some)); };
    Expr result = part(groups.back());
    for (std::size_t i = groups.size() - 1; i-- > 0;)
        result = PlusMinus(part(groups[i]), std::move(result));
    return result;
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
        return WithPlusMinus(e.children);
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
    case SchoolKind::Root:
        return Sqrt(Divided(e.children.front()));
    case SchoolKind::PlusMinus:
        return PlusMinus(Typeset(e.children.front()));
    case SchoolKind::Name: {
        const std::size_t subscript = e.name.find_first_of("0123456789");
        if (subscript == std::string::npos)
            return Sym(e.name);
        return Sym(e.name.substr(0, subscript), e.name.substr(subscript));
    }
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
