// The pieces every judging file needs: sides expanded into polynomials, the
// textbook's coefficients, and the textbook's chains of links on the pupil's
// own numbers (the «Верно:» lines and what a wrong link is compared with).
#include "judge.h"

#include "expr.h"
#include "plain_text.h"
#include "utf8.h"

#include <utility>

namespace tamvel::algebra {

namespace {

// The tree with the letter t read as the unknown, for an equation in t.
SchoolExpr TAsUnknown(const SchoolExpr &e)
{
    // Works on a copy, so the caller's tree keeps its names. The stack holds pointers into child
    // vectors; they stay valid because the walk changes nodes in place and adds or removes no
    // children.
    SchoolExpr copy = e;
    std::vector<SchoolExpr *> pending{&copy};
    while (!pending.empty()) {
        SchoolExpr *node = pending.back();
        pending.pop_back();
        if (node->kind == SchoolKind::Name && node->name == "t") {
            node->kind = SchoolKind::Unknown;
            node->name.clear();
        }
        for (SchoolExpr &child : node->children)
            pending.push_back(&child);
    }
    return copy;
}

// Tells whether the side can be expanded as a function of this one letter. Roots, ± and other
// names fail. For 't' an x fails as well, and for 'x' the name t does; a plain number passes for
// both.
bool OnlyLetter(const SchoolExpr &e, char letter)
{
    if (e.kind == SchoolKind::Root || e.kind == SchoolKind::PlusMinus)
        return false;
    if (e.kind == SchoolKind::Name && !(letter == 't' && e.name == "t"))
        return false;
    if (e.kind == SchoolKind::Unknown && letter != 'x')
        return false;
    for (const SchoolExpr &child : e.children)
        if (!OnlyLetter(child, letter))
            return false;
    return true;
}

Expr Two() { return Digits("2"); }

std::string Text(const Expr &e) { return PlainText(e); }

} // namespace

bool IsEquality(Link link) { return link == Link::Equal || link == Link::Approx; }

// Turns ASCII digits into subscripts for messages: D1 becomes D₁ and x1,2 becomes x₁,₂. U+2080 is
// the subscript zero and the other nine follow it in order.
std::string Shown(const std::string &name)
{
    std::string shown;
    for (const char c : name) {
        if (c >= '0' && c <= '9')
            AppendUtf8(shown, static_cast<char32_t>(0x2080 + (c - '0')));
        else
            shown += c;
    }
    return shown;
}

// An empty result means the side cannot be judged as a polynomial fraction: it has a root or a
// foreign letter, the conversion refused it, or its degree or coefficient size passes the limits.
std::optional<RationalFunction> Expand(const SchoolExpr &side, char letter)
{
    if (!OnlyLetter(side, letter))
        return std::nullopt;
    try {
        // The denominators' pointers are not kept: only their polynomials are.
        RationalFunction f = letter == 't' ? ToRationalFunction(TAsUnknown(side)) : ToRationalFunction(side);
        if (f.numerator.Degree() > kMaxJudgedDegree || f.denominator.Degree() > kMaxJudgedDegree ||
            f.numerator.Bits() > kMaxJudgedBits || f.denominator.Bits() > kMaxJudgedBits)
            return std::nullopt;
        return f;
    } catch (const SchoolInputError &) {
        return std::nullopt;
    }
}

// Brings both sides over a common denominator without dividing. With x/2 and 3/x held as written,
// the numerator is x·x − 3·2 = x² − 6, and the zero of x goes into the excluded product. One side
// that cannot be expanded leaves the whole equation without a value.
std::optional<EquationValue> EquationOf(const SchoolExpr &left, const SchoolExpr &right, char letter)
{
    const auto l = Expand(left, letter);
    const auto r = Expand(right, letter);
    if (!l || !r)
        return std::nullopt;
    EquationValue value;
    value.numerator = l->numerator * r->denominator - r->numerator * l->denominator;
    for (const auto *side : {&*l, &*r})
        for (const Denominator &d : side->denominators)
            value.excluded = value.excluded * d.zero;
    // Cross-multiplying scales the equation, so with constant denominators the plain left minus
    // right is kept too: x/2 = 3 gives the numerator x − 6 but the difference x/2 − 3.
    if (l->denominator.IsConstant() && r->denominator.IsConstant())
        value.difference = l->numerator * Poly(1 / l->denominator.Leading()) -
                           r->numerator * Poly(1 / r->denominator.Leading());
    return value;
}

// Clears fractions, then divides by the common factor: −½x² + x + 3/2 becomes −1, 2, 3 and then 1,
// −2, −3. The polynomial must not be zero, as the common factor would then be 0.
Coefficients Normalized(const Poly &quadratic)
{
    Integer lcd = 1;
    for (const Rational &k : quadratic.Coefficients())
        mpz_lcm(lcd.get_mpz_t(), lcd.get_mpz_t(), k.get_den_mpz_t());
    Integer a = Integer(quadratic.At(2) * lcd), b = Integer(quadratic.At(1) * lcd), c = Integer(quadratic.At(0) * lcd);
    Integer g;
    mpz_gcd(g.get_mpz_t(), a.get_mpz_t(), b.get_mpz_t());
    mpz_gcd(g.get_mpz_t(), g.get_mpz_t(), c.get_mpz_t());
    // mpz_gcd gives a result that is not negative, so flipping it here is what makes the leading
    // coefficient positive.
    if (sgn(a) < 0)
        g = -g;
    return {Rational(a / g), Rational(b / g), Rational(c / g)};
}

// The pushes must follow the order of the stages, because ChainText and the judges index by stage.
// For 1, −5, 6 they are b² − 4ac, (−5)² − 4·1·6, 25 − 24 and 1. With half, k = b/2 is used and the
// value is a quarter of D.
ChainLinks DiscriminantLinks(const Coefficients &k, bool half)
{
    ChainLinks links{half ? "D₁" : "D", {}};
    if (half) {
        const Rational h = k.b / 2;
        links.stages.push_back(Text(Sub(Square(Sym("k")), Juxt(Sym("a"), Sym("c")))));
        links.stages.push_back(Text(Sub(Square(Num(h)), Times(Num(k.a), Factor(Num(k.c))))));
        links.stages.push_back(Text(Sub(Num(Rational(h * h)), Num(Rational(k.a * k.c)))));
        links.stages.push_back(Text(Num(Rational(h * h - k.a * k.c))));
    } else {
        links.stages.push_back(Text(Sub(Square(Sym("b")), Juxt(Digits("4"), Sym("a"), Sym("c")))));
        links.stages.push_back(Text(Sub(Square(Num(k.b)), Times(Digits("4"), Num(k.a), Factor(Num(k.c))))));
        links.stages.push_back(Text(Sub(Num(Rational(k.b * k.b)), Num(Rational(4 * k.a * k.c)))));
        links.stages.push_back(Text(Num(Rational(k.b * k.b - 4 * k.a * k.c))));
    }
    return links;
}

// The third slot is left empty, not dropped, so that the value keeps its own index.
ChainLinks HalfLinks(const Coefficients &k)
{
    return {"k", {Text(Frac(Sym("b"), Two())), Text(Frac(Num(k.b), Two())), std::nullopt, Text(Num(Rational(k.b / 2)))}};
}

// The discriminant must be of the kind that half names: D goes with −b and 2a, D₁ with −b/2 and a.
// For 1, −5, 6 and D = 1 the links are (5 ± √1)/(2·1), (5 ± 1)/2 and x₁ = 2, x₂ = 3.
ChainLinks RootLinks(const Coefficients &k, const Rational &disc, bool half)
{
    const Rational minusB = half ? Rational(-k.b / 2) : Rational(-k.b);
    const Rational den = half ? k.a : Rational(2 * k.a);
    const Expr letters = half ? Frac(PlusMinus(Neg(Sym("k")), Sqrt(Sym("D", "1"))), Sym("a"))
                              : Frac(PlusMinus(Neg(Sym("b")), Sqrt(Sym("D"))), Juxt(Two(), Sym("a")));
    const Expr denominator = half ? Num(k.a) : Times(Two(), Num(k.a));
    ChainLinks links{"x₁,₂", {Text(letters), std::nullopt, std::nullopt, std::nullopt}};
    // With a negative discriminant just the formula in letters remains.
    if (sgn(disc) < 0)
        return links;
    links.stages[kNumbers] = Text(Frac(PlusMinus(Num(minusB), Sqrt(Num(disc))), denominator));
    const Surd root = Surd::SquareRoot(disc);
    // This stage needs the root taken out as a rational number; otherwise the slot stays empty and
    // ChainText passes over it.
    if (root.IsRational())
        links.stages[kTerms] = Text(Frac(PlusMinus(Num(minusB), Num(root.ToRational())), Num(den)));
    const Surd scale(Rational(1 / den));
    const Surd low = (Surd(minusB) - root) * scale, high = (Surd(minusB) + root) * scale;
    // A double root is written without the prefix «x₁ = », so ChainText joins it to the chain like
    // an ordinary value.
    links.stages[kValue] = disc == 0 ? Text(Num(low)) : "x₁ = " + Text(Num(low)) + ", x₂ = " + Text(Num(high));
    return links;
}

// Finds how far the pupil's link has got, so that the correction can start from the same stage.
// Letters are tested first, then finished values, and the shape of the rest is looked at last.
Stage StageOf(const SchoolExpr &link)
{
    if (Contains(link, SchoolKind::Name))
        return kLetters;
    if (IsSimplified(link) || TypedDecimals(link))
        return kValue;
    const auto plain = [](const SchoolExpr &e) {
        const SchoolExpr &t = WithoutBrackets(e);
        const SchoolExpr &n = t.kind == SchoolKind::Negate || t.kind == SchoolKind::PlusMinus ? t.children.front() : t;
        return n.kind == SchoolKind::Number;
    };
    const auto terms = [&](const SchoolExpr &e) {
        const SchoolExpr &t = WithoutBrackets(e);
        if (t.kind != SchoolKind::Sum)
            return plain(t);
        for (const SchoolExpr &child : t.children)
            if (!plain(child))
                return false;
        return true;
    };
    const SchoolExpr &top = WithoutBrackets(link);
    // 25 − 24 and (5 ± 1)/2 are made of plain terms. A product or a root still inside, as in 25 −
    // 4·1·6, leaves the link at the numbers stage.
    if (terms(top) || (top.kind == SchoolKind::Quotient && terms(top.children[0]) && plain(top.children[1])))
        return kTerms;
    return kNumbers;
}

// Joins the filled stages from the given one on: the D chain taken from the terms reads D = 25 −
// 24 = 1.
std::string ChainText(const ChainLinks &links, Stage from)
{
    std::string text;
    std::string chain = links.head;
    for (std::size_t stage = from; stage < links.stages.size(); ++stage) {
        const auto &link = links.stages[stage];
        if (!link)
            continue;
        // This prefix must match the text RootLinks writes. Such a pair cannot follow an equals
        // sign, so it comes after a comma, or stands alone when no link was added before it.
        if (stage == kValue && link->starts_with("x₁ = ")) {
            // Two roots are written after the formula, each on its own.
            text = chain == links.head ? *link : chain + ", " + *link;
            return text;
        }
        chain += " = " + *link;
    }
    return chain;
}

// Reads a textbook link back into a tree, so that JudgeQuantity can compare its letters with the
// pupil's numbers.
std::optional<SchoolExpr> ReadLink(const std::string &text)
{
    try {
        return ReadSchoolLine(text, Expect::Expression, Notation::Working).left;
    } catch (const SchoolInputError &) {
        return std::nullopt;
    }
}

} // namespace tamvel::algebra
