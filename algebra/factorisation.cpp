// Factorising ax² + bx + c by its roots the textbook way, and reducing a
// fraction by the factors its numerator and denominator share.
#include "factorisation.h"

#include "kind_steps.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace tamvel::algebra {

namespace {

using namespace steps;

// scale·(x − root) written out: 2x − 1, x + 3, x, x − 1 + √2, x − (7 − √33)/4.
Expr LinearExpr(const LinearFactor &f)
{
    const Surd &root = f.root;
    // The coefficients go in with the constant first: root 1/2 with scale 2 gives −1 and 2, that
    // is 2x − 1. The scale is used in this branch alone, since Factorise gives irrational roots
    // the scale 1.
    if (root.IsRational())
        return ToExpr(Poly({-f.scale * root.ToRational(), f.scale}));
    // With no denominator the minus is spread over both parts of the root: 1 − √2 gives the terms
    // x, −1 and +√2.
    if (root.s() == 1) {
        std::vector<Expr> terms{X()};
        if (root.p() != 0)
            terms.push_back(Num(Surd(Integer(-root.p()))));
        terms.push_back(Num(Surd::Make(0, -root.q(), root.m(), 1)));
        return Add(std::move(terms));
    }
    // Negating a negative root turns x − (−r) into x + r, so no double sign is written.
    if (root.Sign() < 0)
        return Add(X(), Num(-root));
    return Sub(X(), Num(root));
}

// x − root as the formula a(x − x₁)(x − x₂) gives it before it is simplified.
Expr Substituted(const Surd &root)
{
    // Differs from LinearExpr just for irrational roots without a denominator: 1 + √2 stays whole
    // as x − (1 + √2) instead of being spread out. FactorisationSteps compares the two forms to
    // see whether a simplifying link is needed.
    if (root.IsRational() || root.s() != 1)
        return LinearExpr({1, root});
    return Sub(X(), Num(root));
}

// number·f₁·f₂… with a bare x first and equal factors as a power; the
// number left out when it is 1, a minus alone when it is −1.
Expr ProductExpr(Expr size, bool negative, bool unit, std::vector<std::pair<Expr, int>> factors)
{
    // The partition is stable, so the other factors keep their increasing order of roots while x
    // moves ahead: (x + 5)x becomes x(x + 5).
    std::stable_partition(factors.begin(), factors.end(), [](const auto &f) { return f.first == X(); });
    std::vector<Expr> list;
    // With no factors the number is written even when it is 1, otherwise the product would be
    // empty.
    if (!unit || factors.empty())
        list.push_back(std::move(size));
    // One factor to the first power with no number before it needs no brackets: x + 3, but 2(x +
    // 3).
    const bool alone = list.empty() && factors.size() == 1 && factors.front().second == 1;
    for (auto &[e, power] : factors) {
        Expr base = alone || e == X() ? std::move(e) : Paren(std::move(e));
        list.push_back(power == 1 ? std::move(base) : Pow(std::move(base), Digits(std::to_string(power))));
    }
    // Juxt would wrap a single item in a Juxtapose node, so a lone factor is taken out of the list
    // here.
    Expr product = list.size() == 1 ? std::move(list.front()) : Juxt(std::move(list));
    return negative ? Neg(std::move(product)) : product;
}

// Turns the factors into pairs of a written formula and its power. `written` chooses the form,
// either LinearExpr or SubstitutedFactor.
std::vector<std::pair<Expr, int>> Powers(const Factorisation &f, Expr (*written)(const LinearFactor &))
{
    std::vector<std::pair<Expr, int>> factors;
    for (std::size_t i = 0; i < f.factors.size(); ++i) {
        // Just neighbours are compared, which is enough because Factorise sorts the two roots. A
        // double root 1 therefore gives one entry with power 2.
        if (i > 0 && f.factors[i].root == f.factors[i - 1].root)
            ++factors.back().second;
        else
            factors.emplace_back(written(f.factors[i]), 1);
    }
    if (f.irreducible)
        factors.emplace_back(ToExpr(*f.irreducible), 1);
    return factors;
}

// The constant is a parameter rather than f.constant so that a typed form such as 0,5 can be kept.
// Its sign and size are passed separately because ProductExpr writes the minus in front of the
// whole product.
Expr WrittenAs(const Factorisation &f, const Coefficient &constant, Expr (*written)(const LinearFactor &))
{
    const Coefficient size{abs(constant.value), constant.form};
    return ProductExpr(Num(size), sgn(constant.value) < 0, size.value == 1, Powers(f, written));
}

// Gives Substituted the signature Powers expects. The scale is ignored, as the formula a(x − x₁)(x
// − x₂) has none.
Expr SubstitutedFactor(const LinearFactor &f) { return Substituted(f.root); }

Coefficient Typed(const Rational &value, NumberForm form = NumberForm::Fraction) { return {value, form}; }

// Factorise sets a scale other than 1 just where a rational root is not whole, so this tells
// whether brackets with a fraction were cleared.
bool HasFraction(const Factorisation &f)
{
    return std::any_of(f.factors.begin(), f.factors.end(), [](const LinearFactor &l) { return l.scale != 1; });
}

// a·x² + b·x + c with a ≠ 0 as the working found it: the typed coefficients
// when the pupil wrote it in standard form.
std::array<Coefficient, 3> CoefficientsOf(const SchoolExpr &written, const Poly &p)
{
    if (const auto typed = TypedCoefficients(WithoutBrackets(written)))
        return *typed;
    // Otherwise the coefficients come from the collected polynomial and are marked as fractions;
    // Num still writes whole ones as integers.
    return {Typed(p.At(2)), Typed(p.At(1)), Typed(p.At(0))};
}

// The lines that factorise p: its roots, a(x − x₁)(x − x₂), the form without
// fractions. Returns the factorisation.
Factorisation FactorisationSteps(const Expr &name, const std::array<Coefficient, 3> &k, const Poly &p, Steps &steps)
{
    const Expr trinomial = Polynomial(k[0], k[1], k[2]);
    Say(steps, StepKind::Transform, Words("Найдём корни квадратного трёхчлена — решим уравнение "),
        Eq(trinomial, Zero()), Words("."));
    // The roots are found twice, by the worked solution and by Factorise, so that the lines shown
    // and the factors returned can be checked against each other.
    const std::vector<Surd> roots = RootSteps(Solve(k[0], k[1], k[2]), steps, {"x", false, false});
    const Factorisation f = Factorise(p);
    // Factorise lists a double root twice and the solution is expected to list it once, so repeats
    // are dropped: {1, 1} becomes {1}. The comparison below also depends on both lists having the
    // same order.
    std::vector<Surd> own;
    for (const LinearFactor &l : f.factors)
        if (own.empty() || !(own.back() == l.root))
            own.push_back(l.root);
    if (own != roots)
        throw std::logic_error("the factorisation disagrees with the working's roots");
    if (roots.empty()) {
        Say(steps, StepKind::Factorised, Words("Квадратный трёхчлен, у которого нет корней, "
                                               "на линейные множители не раскладывается."));
        return f;
    }
    // a(x − x₁)(x − x₂) first, with the leading coefficient as typed.
    Factorisation plain = f;
    // The formula's factors have scale 1 and the full leading coefficient in front. For 2x² − 3x +
    // 1 this shows 2(x − 1/2)(x − 1), while f itself holds (2x − 1)(x − 1).
    for (LinearFactor &l : plain.factors)
        l.scale = 1;
    Expr chain = Eq(name, WrittenAs(plain, k[0], SubstitutedFactor));
    const Expr simplified = WrittenAs(plain, k[0], LinearExpr);
    // The second link is added if it looks different: (x − (1 − √2))(x − (1 + √2)) goes on to (x −
    // 1 + √2)(x − 1 − √2), while whole roots would just repeat the line.
    if (!(chain.children.back() == simplified))
        Then(chain, simplified);
    if (roots.size() == 1)
        Say(steps, StepKind::Factorised, Words("Корень один, поэтому разложим трёхчлен по формуле "),
            Eq(Add(Juxt(Sym("a"), Square(X())), Juxt(Sym("b"), X()), Sym("c")),
               Juxt(Sym("a"), Square(Paren(Sub(X(), Sym("x", "1")))))),
            Words(": "), std::move(chain), Words("."));
    else
        Say(steps, StepKind::Factorised, Words("Разложим трёхчлен на множители по формуле "),
            Eq(Add(Juxt(Sym("a"), Square(X())), Juxt(Sym("b"), X()), Sym("c")),
               Juxt(Sym("a"), Paren(Sub(X(), Sym("x", "1"))), Paren(Sub(X(), Sym("x", "2"))))),
            Words(": "), std::move(chain), Words("."));
    // `simplified` is const, so the chain received a copy of it and it is still intact here after
    // the chain was moved away.
    if (HasFraction(f))
        Say(steps, StepKind::Factorised, Words("Избавимся от дробей в скобках: "),
            Eq(simplified, FactorisedExpr(f)), Words("."));
    return f;
}

} // namespace

// ---- factorising -------------------------------------------------------------------

Factorisation Factorise(const Poly &p)
{
    // The result satisfies p = constant · the product of scale·(x − root), or p = constant ·
    // irreducible when there are no real roots. Both branches below keep this equality exact.
    Factorisation f;
    if (p.Degree() == 1) {
        const Rational root = -p.At(0) / p.At(1);
        // The root's denominator becomes the scale and is divided out of the constant. For 4x − 6
        // the root is 3/2, the scale 2 and the constant 4/2 = 2, giving 2(2x − 3).
        f.factors.push_back({Rational(root.get_den()), Surd(root)});
        f.constant = p.At(1) / root.get_den();
        return f;
    }
    // Constants are refused too, so callers must deal with them first, as PartSteps and FractionOf
    // do.
    if (p.Degree() != 2)
        throw std::logic_error("only a polynomial of degree 1 or 2 is factorised here");
    const Rational a = p.At(2), b = p.At(1), c = p.At(0);
    const Rational d = b * b - 4 * a * c;
    if (sgn(d) < 0) {
        f.constant = Content(p.Coefficients());
        // The constant takes over a negative leading sign, and dividing p by that same constant
        // keeps their product equal to p.
        if (sgn(a) < 0)
            f.constant = -f.constant;
        f.irreducible = p * Poly(1 / f.constant);
        return f;
    }
    const Surd root = Surd::SquareRoot(d);
    const Surd half(Rational(1 / (2 * a)));
    Surd low = (Surd(Rational(-b)) - root) * half;
    Surd high = (Surd(Rational(-b)) + root) * half;
    // Dividing by a negative 2a reverses the order. For −x² + 4 the first value is (0 − 4)·(−1/2)
    // = 2 and the second −2, so they are swapped. Powers and the duplicate checks rely on this
    // order.
    if (CompareExactly(low, high) > 0)
        std::swap(low, high);
    f.constant = a;
    // A zero discriminant makes both values equal, and the root is deliberately stored twice, once
    // for each linear factor.
    for (const Surd &x : {low, high}) {
        const Rational scale = x.IsRational() ? Rational(x.ToRational().get_den()) : Rational(1);
        f.factors.push_back({scale, x});
        // Each scale is paid for by the constant: 6x² − 5x + 1 has roots 1/3 and 1/2, scales 3 and
        // 2, and constant 6/3/2 = 1. The constant can also end up a fraction, as for x² − 1/4,
        // where it is 1/4.
        f.constant /= scale;
    }
    return f;
}

Expr FactorisedExpr(const Factorisation &f, const Coefficient &constant)
{
    // The given constant must fit the scales in f. A typed leading coefficient may replace
    // f.constant just when all scales are 1.
    return WrittenAs(f, constant, LinearExpr);
}

Expr FactorisedExpr(const Factorisation &f) { return FactorisedExpr(f, Typed(f.constant)); }

ReducedFraction Reduce(const Poly &numerator, const Poly &denominator)
{
    if (denominator.IsZero())
        throw std::domain_error("a fraction with a zero denominator");
    const Poly g = Gcd(numerator, denominator);
    ReducedFraction reduced{DivMod(numerator, g).first, DivMod(denominator, g).first, {}};
    // A constant denominator is divided into the numerator and becomes exactly 1, which FractionOf
    // tests for to leave out the fraction bar.
    if (reduced.denominator.IsConstant()) {
        reduced.numerator = reduced.numerator * Poly(1 / reduced.denominator.At(0));
        reduced.denominator = Poly(1);
    } else {
        // The numbers too: 2(x + 2)/(4(x + 3)) = (x + 2)/(2(x + 3)).
        const Rational top = reduced.numerator.IsZero() ? Rational(1) : Content(reduced.numerator.Coefficients());
        const Rational bottom = Content(reduced.denominator.Coefficients());
        const Rational k = top / bottom;
        // Both contents are taken out and their ratio, in lowest terms, is put back: contents 6
        // and 4 give 3/2, so 3 goes to the numerator and 2 to the denominator. The value of the
        // fraction does not change.
        reduced.numerator = reduced.numerator * Poly(Rational(k.get_num()) / top);
        reduced.denominator = reduced.denominator * Poly(Rational(k.get_den()) / bottom);
    }
    // A cancelled root is listed when the reduced denominator is no longer zero there. For (x −
    // 1)/(x − 1)² the result 1/(x − 1) still excludes 1 by itself, so nothing is added. A double
    // root of g is listed once.
    if (g.Degree() >= 1)
        for (const LinearFactor &l : Factorise(g).factors)
            if (!reduced.denominator.Value(l.root).IsZero() &&
                (reduced.excluded.empty() || !(reduced.excluded.back() == l.root)))
                reduced.excluded.push_back(l.root);
    return reduced;
}

// ---- the kinds -----------------------------------------------------------------------

namespace {

// ax²: already a product, as a textbook writes it, a·x·x; its root is 0.
Working Monomial(const Expr &typed, const Coefficient &a, Steps steps)
{
    const Rational size = abs(a.value);
    // The coefficient is left out when its size is 1, and the minus is put before the whole
    // product: −3x² becomes −3·x·x.
    Expr product = size == 1 ? Times(X(), X()) : Times(Num(Coefficient{size, a.form}), X(), X());
    if (sgn(a.value) < 0)
        product = Neg(std::move(product));
    Say(steps, StepKind::Transform, Words("Это одночлен — он и так произведение множителей, раскладывать нечего."));
    Working working;
    working.steps = std::move(steps);
    working.steps.push_back({StepKind::Answer, {Words("Ответ: "), Eq(typed, std::move(product)), Words(".")}});
    working.roots.kind = Roots::Kind::Listed;
    working.roots.values = {Surd()};
    return working;
}

} // namespace

std::optional<Working> FactorTrinomial(const ReadEquationSides &line)
{
    // An empty result means the line is not a polynomial expression on its own; a polynomial of
    // the wrong degree throws instead, with a message for the pupil.
    if (line.line.relation)
        return std::nullopt;
    const std::optional<Poly> p = ToPoly(line.line.left);
    if (!p)
        return std::nullopt;
    if (p->Degree() != 2)
        throw OutsideChapter("На множители здесь раскладывается квадратный трёхчлен ax² + bx + c с a ≠ 0, "
                             "а это многочлен степени " + std::to_string(p->Degree()) + ".");
    Steps steps;
    const Expr typed = Typeset(line.line.left);
    Say(steps, StepKind::Equation, typed);
    const std::array<Coefficient, 3> k = CoefficientsOf(line.line.left, *p);
    // Must come before the general path, which would solve ax² = 0 and apply the root formula to
    // something that is already a product.
    if (p->At(1) == 0 && p->At(0) == 0)
        return Monomial(typed, k[0], std::move(steps));
    const Expr standard = Polynomial(k[0], k[1], k[2]);
    // Trees are compared, not values, so the line appears when the writing differs, for instance
    // in the order of the terms.
    if (!(standard == typed))
        Say(steps, StepKind::Transform, Words("Запишем трёхчлен в стандартном виде: "), standard, Words("."));
    const Factorisation f = FactorisationSteps(standard, k, *p, steps);
    Working working;
    working.steps = std::move(steps);
    Step answer{StepKind::Answer, {Words("Ответ: ")}};
    if (f.irreducible) {
        answer.runs.emplace_back(typed);
        answer.runs.emplace_back(Words(" не раскладывается на линейные множители."));
        working.roots.kind = Roots::Kind::None;
    } else {
        // Once fractions are cleared, the scales have been taken out of the constant, so the typed
        // coefficient would no longer fit. Without them k[0] equals f.constant and keeps its typed
        // look: 0,5x² − 2 gives 0,5(x + 2)(x − 2).
        answer.runs.emplace_back(Eq(typed, HasFraction(f) ? FactorisedExpr(f) : FactorisedExpr(f, k[0])));
        answer.runs.emplace_back(Words("."));
        working.roots.kind = Roots::Kind::Listed;
        for (const LinearFactor &l : f.factors)
            if (working.roots.values.empty() || !(working.roots.values.back() == l.root))
                working.roots.values.push_back(l.root);
    }
    working.steps.push_back(std::move(answer));
    return working;
}

namespace {

// A part of the fraction taken apart, with the lines that do it; a number
// and a linear part need no working of their own.
Factorisation PartSteps(const SchoolExpr &written, const Poly &p, Steps &steps)
{
    // Factorise throws for a constant, so a number becomes a factorisation with a constant and no
    // factors, which PartExpr writes as that number.
    if (p.Degree() <= 0) {
        Factorisation f;
        f.constant = p.At(0);
        return f;
    }
    if (p.Degree() == 1) {
        Factorisation f = Factorise(p);
        const Expr factored = FactorisedExpr(f);
        const Expr typed = Typeset(WithoutBrackets(written));
        // A line is added if taking out a number changed something: 2x + 4 = 2(x + 2), while x + 3
        // passes silently.
        if (!(factored == typed))
            Say(steps, StepKind::Factorised, Eq(typed, factored), Words("."));
        return f;
    }
    const std::array<Coefficient, 3> k = CoefficientsOf(written, p);
    return FactorisationSteps(Polynomial(k[0], k[1], k[2]), k, p, steps);
}

Expr PartExpr(const Factorisation &f)
{
    if (f.factors.empty() && !f.irreducible)
        return Num(f.constant);
    return FactorisedExpr(f);
}

Expr FractionOf(const Poly &numerator, const Poly &denominator)
{
    Factorisation top;
    if (numerator.Degree() >= 1)
        top = Factorise(numerator);
    else
        top.constant = numerator.At(0);
    if (denominator == Poly(1))
        return PartExpr(top);
    // Reduce turns a constant denominator into 1, which was handled above, so the one left here
    // has degree 1 or 2 and Factorise accepts it.
    return Frac(PartExpr(top), PartExpr(Factorise(denominator)));
}

} // namespace

std::optional<Working> ReduceFraction(const ReadEquationSides &line)
{
    const SchoolLine &typed = line.line;
    if (typed.relation || ToPoly(typed.left))
        return std::nullopt;
    const SchoolExpr &quotient = WithoutBrackets(typed.left);
    // The children are read after the kind is checked; anything but a quotient leaves both parts
    // empty and ends in the exception below.
    const std::optional<Poly> numerator =
        quotient.kind == SchoolKind::Quotient ? ToPoly(quotient.children[0]) : std::nullopt;
    const std::optional<Poly> denominator =
        quotient.kind == SchoolKind::Quotient ? ToPoly(quotient.children[1]) : std::nullopt;
    if (!numerator || !denominator)
        throw OutsideChapter("Здесь сокращается одна дробь — многочлен, делённый на многочлен; "
                             "сложение и вычитание дробей в этой главе не разбираются.");
    // Factorise stops at degree 2, and this bound also keeps the common divisor within its reach.
    if (numerator->Degree() > 2 || denominator->Degree() > 2)
        throw OutsideChapter("Сокращается дробь, числитель и знаменатель которой — многочлены не выше второй "
                             "степени, а здесь степень " +
                             std::to_string(std::max(numerator->Degree(), denominator->Degree())) + ".");
    Steps steps;
    const Expr written = Typeset(typed.left);
    Say(steps, StepKind::Equation, written);
    Say(steps, StepKind::Transform, Words("Разложим на множители числитель и знаменатель."));
    // The two calls append their lines to `steps`, so the numerator's working comes before the
    // denominator's.
    const Factorisation top = PartSteps(quotient.children[0], *numerator, steps);
    const Factorisation bottom = PartSteps(quotient.children[1], *denominator, steps);
    const ReducedFraction reduced = Reduce(*numerator, *denominator);

    Step answer{StepKind::Answer, {Words("Ответ: ")}};
    // Equality with the original parts means neither a polynomial factor nor a number was
    // cancelled, since Reduce adjusts the numbers as well.
    if (reduced.numerator == *numerator && reduced.denominator == *denominator) {
        Say(steps, StepKind::Cancelled, Words("У числителя и знаменателя нет общих множителей, поэтому дробь "
                                              "несократима."));
        answer.runs.emplace_back(Words("дробь "));
        answer.runs.emplace_back(written);
        answer.runs.emplace_back(Words(" несократима."));
    } else {
        // The common factor, with the number cancelled besides it: 2(x + 2)
        // in 2(x + 2)/(4(x − 2)(x + 2)).
        Factorisation shared;
        const Poly g = Gcd(*numerator, *denominator);
        if (g.Degree() >= 1)
            shared = Factorise(g);
        // Clearing fractions in Factorise may have left another constant on the common divisor. It
        // is reset so that the number shown comes from the two parts alone.
        shared.constant = 1;
        // A zero numerator would make the ratio 0, and the next line would divide by its
        // numerator.
        if (top.constant != 0) {
            const Rational ratio = top.constant / bottom.constant;
            // Dividing the top constant by the ratio's numerator leaves what was cancelled:
            // constants 6 and 4 give 3/2 and 6/3 = 2. Constants 1/2 and 1/3 give 1/6, which is not
            // whole, so the number stays 1.
            const Rational number = abs(top.constant / Rational(ratio.get_num()));
            if (number.get_den() == 1)
                shared.constant = number;
        }
        Runs runs{Words("Сократим дробь на "), FactorisedExpr(shared), Words(": ")};
        Expr chain = Eq(written, Frac(PartExpr(top), PartExpr(bottom)));
        // If the parts were typed already factorised, the middle link would repeat the left side,
        // so the chain goes straight to the result.
        if (chain.children.back() == written)
            chain = Eq(written, FractionOf(reduced.numerator, reduced.denominator));
        else
            Then(chain, FractionOf(reduced.numerator, reduced.denominator));
        runs.emplace_back(std::move(chain));
        runs.emplace_back(Words("."));
        steps.push_back({StepKind::Cancelled, std::move(runs)});
        std::vector<Expr> excluded;
        for (const Surd &x : reduced.excluded)
            excluded.push_back(Rel(X(), RelationSign::NotEqual, Num(x)));
        Expr result = Eq(written, FractionOf(reduced.numerator, reduced.denominator));
        answer.runs.emplace_back(std::move(result));
        // For (x² − 4)/(x − 2) = x + 2 the list holds 2: the original is undefined there but the
        // result is not, so both the note and the answer add x ≠ 2.
        if (!reduced.excluded.empty()) {
            Runs note{Words("При ")};
            for (std::size_t i = 0; i < reduced.excluded.size(); ++i) {
                if (i > 0)
                    note.emplace_back(Words(i + 1 == reduced.excluded.size() ? " и " : ", "));
                note.emplace_back(Eq(X(), Num(reduced.excluded[i])));
            }
            note.emplace_back(Words(" исходная дробь не имеет смысла, а полученная имеет, поэтому равенство верно "
                                    "при "));
            for (std::size_t i = 0; i < excluded.size(); ++i) {
                if (i > 0)
                    note.emplace_back(Words(", "));
                // The conditions are copied here and moved into the answer further down, so the
                // note has to be written first.
                note.emplace_back(excluded[i]);
            }
            note.emplace_back(Words("."));
            steps.push_back({StepKind::Cancelled, std::move(note)});
            for (Expr &e : excluded) {
                answer.runs.emplace_back(Words(", "));
                answer.runs.emplace_back(std::move(e));
            }
        }
        answer.runs.emplace_back(Words("."));
    }
    Working working;
    working.steps = std::move(steps);
    // The answer was built alongside the cancelling lines but is appended last, so it closes the
    // working. The roots keep their default, as a fraction has none to report.
    working.steps.push_back(std::move(answer));
    return working;
}

} // namespace tamvel::algebra
