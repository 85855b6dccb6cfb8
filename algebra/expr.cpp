// Builders of formula trees.
#include "expr.h"

#include "typography.h"

#include <utility>

namespace tamvel::algebra {

namespace {

// The children are taken by value and moved in, so a caller that moves its list hands over the
// whole subtree without copying. `relations` starts empty here; Between, Rel and Then fill it
// afterwards.
Expr Node(ExprKind kind, std::vector<Expr> children)
{
    Expr e;
    e.kind = kind;
    e.children = std::move(children);
    return e;
}

// A call that passes one vector still reaches the overload above: both match equally well, and a
// non-template wins the tie. That is also why the call below does not recurse.
template <class... E>
requires(sizeof...(E) >= 1) Expr Node(ExprKind kind, E &&...children)
{
    return Node(kind, ExprList(std::forward<E>(children)...));
}

// Puts a minus in front as a Negate node, so the Num builders can write the magnitude first and
// digits never carry a sign.
Expr Signed(bool negative, Expr e)
{
    if (negative)
        return Neg(std::move(e));
    return e;
}

// The digits of |value|, without a temporary number.
std::string AbsDigits(const Integer &value)
{
    // GMP writes a negative number with a leading hyphen. It is cut off because the callers add
    // the sign themselves: −3 gives "3", which Num wraps in Negate.
    std::string digits = value.get_str();
    if (!digits.empty() && digits.front() == '-')
        digits.erase(0, 1);
    return digits;
}

} // namespace

Expr Digits(std::string digits)
{
    Expr e;
    e.kind = ExprKind::Number;
    e.text = std::move(digits);
    return e;
}

Expr Num(const Integer &value) { return Signed(sgn(value) < 0, Digits(AbsDigits(value))); }

Expr Num(const Rational &value)
{
    if (value.get_den() == 1)
        return Num(value.get_num());
    // A canonical rational keeps its sign in the numerator, so the denominator's digits need no
    // trimming. The minus goes before the whole fraction: −7/2 is Negate(Fraction(7, 2)).
    return Signed(sgn(value) < 0, Frac(Digits(AbsDigits(value.get_num())), Digits(value.get_den().get_str())));
}

Expr Num(const Coefficient &value)
{
    // A whole value skips the decimal branch and is written as an integer. If the formatter
    // returns no text, the value falls through and is written as a fraction.
    if (value.form == NumberForm::Decimal && value.value.get_den() != 1) {
        std::string text = FormatFiniteDecimal(abs(value.value));
        if (!text.empty())
            return Signed(sgn(value.value) < 0, Digits(std::move(text)));
    }
    return Num(value.value);
}

Expr Num(const Surd &value)
{
    if (value.IsRational())
        return Num(value.ToRational());
    const Integer q = abs(value.q());
    Expr root = Sqrt(Digits(value.m().get_str()));
    // A factor of 1 before the root is not written: √5, not 1√5.
    if (q != 1)
        root = Juxt(Num(q), std::move(root));
    // With no rational part the sign of q moves in front of everything. For q = −2, m = 3, s = 3
    // the result is Negate(Fraction(2√3, 3)).
    if (value.p() == 0) {
        if (value.s() != 1)
            root = Frac(std::move(root), Num(value.s()));
        return Signed(sgn(value.q()) < 0, std::move(root));
    }
    // Here the minus belongs to the root term alone: p = 7, q = −1, m = 33, s = 4 gives the sum 7
    // − √33 over 4.
    Expr numerator = Add(Num(value.p()), Signed(sgn(value.q()) < 0, std::move(root)));
    if (value.s() == 1)
        return numerator;
    return Frac(std::move(numerator), Num(value.s()));
}

Expr Num(const Approximation &value)
{
    std::string mantissa = value.mantissa;
    const bool negative = mantissa.starts_with(kMinus);
    // The minus is a string that may take several bytes, so its full size is erased, not one
    // character.
    if (negative)
        mantissa.erase(0, kMinus.size());
    Expr number = Digits(std::move(mantissa));
    if (value.exponent != 0)
        number = Times(std::move(number), Pow(Digits("10"), Num(Integer(value.exponent))));
    // The sign wraps the whole product, so −4,7·10⁻⁸ is Negate(Product), while the exponent −8 has
    // a Negate of its own.
    return Signed(negative, std::move(number));
}

Expr Sym(std::string letter, std::string subscript)
{
    Expr e;
    e.kind = ExprKind::Symbol;
    e.text = std::move(letter);
    e.subscript = std::move(subscript);
    return e;
}

Expr Neg(Expr e) { return Node(ExprKind::Negate, std::move(e)); }

Expr Add(std::vector<Expr> terms)
{
    // A lone term is returned as itself, so no Sum has exactly one child. An empty list is not
    // caught and would give a childless Sum, which Polynomial avoids by testing first.
    if (terms.size() == 1)
        return std::move(terms.front());
    return Node(ExprKind::Sum, std::move(terms));
}

Expr Sub(Expr left, Expr right)
{
    // a − (−b) is written a + b, as on paper.
    if (right.kind == ExprKind::Negate)
        return Add(std::move(left), std::move(right.children.front()));
    return Add(std::move(left), Neg(std::move(right)));
}

Expr PlusMinus(Expr e) { return Node(ExprKind::PlusMinus, std::move(e)); }
Expr PlusMinus(Expr left, Expr right) { return Node(ExprKind::PlusMinus, std::move(left), std::move(right)); }
// Unlike Add, Times and Juxt wrap even a single factor, so a caller that may have one must unwrap
// it, as ProductExpr does.
Expr Times(std::vector<Expr> factors) { return Node(ExprKind::Product, std::move(factors)); }
Expr Juxt(std::vector<Expr> factors) { return Node(ExprKind::Juxtapose, std::move(factors)); }
Expr Pow(Expr base, Expr exponent) { return Node(ExprKind::Power, std::move(base), std::move(exponent)); }

Expr Square(Expr base)
{
    // These bases would be misread with a bare exponent: −7 must become (−7)² and 7/4 must become
    // (7/4)². A symbol or a base already in Parens is raised as it is.
    const bool bracket = base.kind == ExprKind::Negate || base.kind == ExprKind::Sum ||
                         base.kind == ExprKind::Fraction || base.kind == ExprKind::PlusMinus ||
                         base.kind == ExprKind::Product || base.kind == ExprKind::Juxtapose;
    return Pow(bracket ? Paren(std::move(base)) : std::move(base), Digits("2"));
}

Expr Frac(Expr numerator, Expr denominator)
{
    return Node(ExprKind::Fraction, std::move(numerator), std::move(denominator));
}

Expr Sqrt(Expr radicand) { return Node(ExprKind::Root, std::move(radicand)); }
Expr Paren(Expr e, Bracket bracket)
{
    Expr parens = Node(ExprKind::Parens, std::move(e));
    parens.bracket = bracket;
    return parens;
}
Expr Point(Expr x, Expr y) { return Node(ExprKind::Point, std::move(x), std::move(y)); }

Expr Infinity() { return Digits(std::string(kInfinity)); }

Expr Between(Expr from, bool fromIncluded, Expr to, bool toIncluded)
{
    Expr e = Node(ExprKind::Interval, std::move(from), std::move(to));
    const auto sign = [](bool included) { return included ? RelationSign::LessEqual : RelationSign::Less; };
    // The signs read a ∨ x ∨ b: from 2 included to 5 excluded gives LessEqual, Less, that is 2 ≤ x
    // < 5.
    e.relations = {sign(fromIncluded), sign(toIncluded)};
    return e;
}

// Here the single child and the lack of relations distinguish {a} from an interval with two ends.
Expr SetOf(Expr value) { return Node(ExprKind::Interval, std::move(value)); }

Expr Union(std::vector<Expr> sets) { return Node(ExprKind::Union, std::move(sets)); }

Expr Rel(Expr left, RelationSign sign, Expr right)
{
    Expr e = Node(ExprKind::Relation, std::move(left), std::move(right));
    e.relations.push_back(sign);
    return e;
}

Expr Eq(Expr left, Expr right) { return Rel(std::move(left), RelationSign::Equal, std::move(right)); }

Expr &Then(Expr &chain, RelationSign sign, Expr next)
{
    // Children and relations grow together, which keeps one relation fewer than children. The
    // chain must already be a Relation, as its kind is not checked.
    chain.children.push_back(std::move(next));
    chain.relations.push_back(sign);
    return chain;
}

Expr &Then(Expr &chain, Expr next) { return Then(chain, RelationSign::Equal, std::move(next)); }

Expr Factor(Expr e)
{
    if (e.kind == ExprKind::Negate || e.kind == ExprKind::Sum || e.kind == ExprKind::PlusMinus)
        return Paren(std::move(e));
    return e;
}

namespace {

// One term k·monomial of a polynomial, or nothing for k = 0.
void AddTerm(std::vector<Expr> &terms, const Coefficient &k, Expr monomial, bool constant)
{
    const int sign = sgn(k.value);
    if (sign == 0)
        return;
    // The typed form travels with the magnitude, so 0,5 stays a decimal after its sign is removed.
    Coefficient size{abs(k.value), k.form};
    Expr term;
    // The constant term is tested first, because a 1 there must be written, while a 1 before x is
    // dropped: x² − 1, but x² − x.
    if (constant)
        term = Num(size);
    else if (size.value == 1)
        term = std::move(monomial);
    else
        term = Juxt(Num(size), std::move(monomial));
    terms.push_back(Signed(sign < 0, std::move(term)));
}

} // namespace

Expr Polynomial(const Coefficient &a, const Coefficient &b, const Coefficient &c, const std::string &letter)
{
    std::vector<Expr> terms;
    AddTerm(terms, a, Square(Sym(letter)), false);
    AddTerm(terms, b, Sym(letter), false);
    AddTerm(terms, c, {}, true);
    if (terms.empty())
        return Digits("0");
    return Add(std::move(terms));
}

Expr Polynomial(const Rational &a, const Rational &b, const Rational &c, const std::string &letter)
{
    // Bare rationals have no typed form, so one is chosen from the denominator; Decimal is never
    // picked, and 1/2 is written as a fraction.
    const auto form = [](const Rational &v) { return v.get_den() == 1 ? NumberForm::Integer : NumberForm::Fraction; };
    return Polynomial(Coefficient{a, form(a)}, Coefficient{b, form(b)}, Coefficient{c, form(c)}, letter);
}

bool IsAtom(const Expr &e)
{
    return e.kind == ExprKind::Number || e.kind == ExprKind::Symbol || e.kind == ExprKind::Root ||
           e.kind == ExprKind::Parens || e.kind == ExprKind::Point;
}

bool IsBinary(const Expr &e)
{
    // A one-child PlusMinus is just a sign in front of its child, so it does not count as binary.
    return e.kind == ExprKind::Sum || e.kind == ExprKind::Relation ||
           (e.kind == ExprKind::PlusMinus && e.children.size() == 2);
}

} // namespace tamvel::algebra
