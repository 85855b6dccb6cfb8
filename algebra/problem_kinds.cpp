// Each kind of equation of the chapter, solved the way the textbook solves
// it, with the working of ax² + bx + c = 0 doing the quadratic part.
#include "problem_kinds.h"

#include "factorisation.h"
#include "inequality.h"
#include "kind_steps.h"

#include <algorithm>
#include <array>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <variant>

namespace tamvel::algebra {

namespace {

using namespace steps;

// A side such as (x² − 1)/2 counts as a polynomial too: its denominator is the constant 2, not 1.
// Callers that need the polynomial itself must still multiply the numerator by the inverse of that
// constant.
bool IsPolynomial(const RationalFunction &f) { return f.denominator.IsConstant(); }

// Roots found on the way, of either form.
struct Found {
    // Roots wait here in the order they are found, possibly repeated. Finish sorts each list and
    // drops repeats, so code that adds roots need not care about either.
    std::vector<Surd> values;
    std::vector<NestedRoot> nested;

    // The variant holds exactly one of the two forms, so when it is not a Surd the std::get for a
    // NestedRoot cannot throw.
    void Add(const std::variant<Surd, NestedRoot> &root)
    {
        if (const auto *value = std::get_if<Surd>(&root))
            values.push_back(*value);
        else
            nested.push_back(std::get<NestedRoot>(root));
    }
};

// Turns the collected roots into the finished Working: both lists are sorted and freed of repeats,
// the rejected ones too, and the answer line is written from the result. Steps and roots are taken
// by value, so callers hand them over with std::move.
Working Finish(Steps steps, Found roots, Found rejected = {})
{
    Working working;
    SortUnique(roots.values);
    SortUnique(roots.nested);
    SortUnique(rejected.values);
    SortUnique(rejected.nested);
    // Decided before the lists are moved out below, as a moved-from vector says nothing reliable
    // about whether there were roots. A root of either form is enough for Listed.
    const bool none = roots.values.empty() && roots.nested.empty();
    working.roots.kind = none ? Roots::Kind::None : Roots::Kind::Listed;
    working.roots.values = std::move(roots.values);
    working.roots.nested = std::move(roots.nested);
    working.rejected = std::move(rejected.values);
    working.rejectedNested = std::move(rejected.nested);
    working.steps = std::move(steps);
    // AnswerStep reads working.roots, so the kind and both lists have to be in place by now. The
    // answer is the last step, after the ones moved in just above.
    working.steps.push_back(AnswerStep(working.roots));
    return working;
}

Working Finish(Steps steps, std::vector<Surd> roots)
{
    return Finish(std::move(steps), Found{std::move(roots), {}});
}

// ---- a product equal to zero ---------------------------------------------------

struct Factor {
    Expr written; // as the equation «factor = 0» shows it
    Poly value;
};

// Solves factor = 0 for a factor of degree 1 or 2; xᵏ = 0 only at x = 0.
std::vector<Surd> SolveFactor(const Factor &factor, Steps &steps)
{
    // Expects a factor that is not constant. A degree above 2 is handled just for a bare power
    // such as x³, which the monomial test catches before the linear and quadratic branches.
    const int degree = factor.value.Degree();
    if (factor.value == Poly::Monomial(factor.value.Leading(), degree)) {
        // For a factor written as plain x the equation «x = 0» already stands in the line of
        // EachFactorZero, so nothing more is said. For 2x or x² the conclusion x = 0 is new and
        // gets its own step.
        if (degree > 1 || !(factor.written == X()))
            Say(steps, StepKind::Roots, Eq(factor.written, Zero()), Words(" только при "), Eq(X(), Zero()),
                Words("."));
        return {Surd()};
    }
    if (degree == 1)
        return SolveLinear(factor.written, factor.value, steps);
    return SolveQuadratic(factor.value, steps);
}

// f₁·f₂·… = 0: each factor equal to zero, each equation solved in turn.
std::vector<Surd> EachFactorZero(const std::vector<Factor> &factors, Steps &steps)
{
    // One sentence lists all the equations first, joined by «или»; the solving steps follow it in
    // the same order. Two factors may share a root, as in x·(x² − x) = 0, where 0 comes back
    // twice; Finish removes the repeat.
    Runs runs{Words("Произведение равно нулю, если хотя бы один из множителей равен нулю: ")};
    for (std::size_t i = 0; i < factors.size(); ++i) {
        if (i > 0)
            runs.emplace_back(Words(" или "));
        runs.emplace_back(Eq(factors[i].written, Zero()));
    }
    runs.emplace_back(Words("."));
    steps.push_back({StepKind::Transform, std::move(runs)});
    std::vector<Surd> roots;
    for (const Factor &factor : factors) {
        for (const Surd &root : SolveFactor(factor, steps))
            roots.push_back(root);
    }
    return roots;
}

// ---- factoring a cubic or quartic -----------------------------------------------

// k·e, with k = 1 and −1 left unwritten.
Expr Scaled(const Rational &k, Expr e)
{
    // The size is written first and the minus put around the whole product: k = −3 gives −3e, and
    // k = −1 gives −e with no digit.
    Expr size = abs(k) == 1 ? std::move(e) : Juxt(Num(Rational(abs(k))), std::move(e));
    return sgn(k) < 0 ? Neg(std::move(size)) : size;
}

Expr PowerOfX(int power) { return power == 1 ? X() : Pow(X(), Digits(std::to_string(power))); }

std::optional<std::pair<Poly, Poly>> Group(const Poly &p, Steps &steps)
{
    // Splits p into common·other and writes the two lines that show it. Nothing is written to
    // steps when p does not group.
    const auto groups = Grouped(p);
    if (!groups)
        return std::nullopt;
    const auto &[common, other] = *groups;
    // The written line uses just the x² and constant coefficients of `other`, so it equals p as
    // long as `other` has no x term. With common x − 2 and other x² + 3 it reads x²(x − 2) + 3(x −
    // 2) = 0, and then (x − 2)(x² + 3) = 0.
    const Rational g1 = other.At(2);
    const Rational g2 = other.At(0);
    Expr grouped = Add(Scaled(g1, Juxt(PowerOfX(2), Paren(ToExpr(common)))),
                       Scaled(g2, Paren(ToExpr(common))));
    Expr taken = Juxt(Paren(ToExpr(common)), Paren(ToExpr(other)));
    Say(steps, StepKind::Transform, Words("Сгруппируем слагаемые и вынесем общий множитель каждой группы: "),
        Eq(std::move(grouped), Zero()), Words("; вынесем за скобки общий множитель "), Paren(ToExpr(common)),
        Words(": "), Eq(std::move(taken), Zero()), Words("."));
    return std::pair{common, other};
}

// Whether Factorise takes P apart, without writing a line.
bool Factorable(const Poly &p)
{
    // The zero polynomial has no non-zero coefficient at which the search below could stop.
    if (p.IsZero())
        return false;
    int lowest = 0;
    while (p.At(lowest) == 0)
        ++lowest;
    // With a non-zero constant term no power of x can be taken out, so grouping is the one way
    // left.
    if (lowest == 0)
        return Grouped(p).has_value();
    // After xᵏ is taken out, a rest of degree 2 or less can be solved directly, while a cubic rest
    // must group. So x⁴ − 2x³ + 3x² − 6x leaves x³ − 2x² + 3x − 6 = (x − 2)(x² + 3) and passes.
    const int rest = p.Degree() - lowest;
    return rest <= 2 || (rest == 3 && Grouped(DivMod(p, Poly::Monomial(1, lowest)).first));
}

// A cubic or quartic P = 0 taken apart into factors of degree at most 2,
// by a common factor xᵏ and by grouping; nothing when it does not factor so.
std::optional<std::vector<Surd>> Factorise(const Poly &p, Steps &steps)
{
    // p must not be zero, or this search finds no coefficient to stop at. Both callers see to
    // that: one asks Factorable first, the other turns away degrees of 0 and below.
    int lowest = 0;
    while (p.At(lowest) == 0)
        ++lowest;
    std::vector<Factor> factors;
    if (lowest > 0) {
        // The number taken out gets the sign of the leading coefficient, so the bracket starts
        // with a positive term: −2x³ + 4x², with content 2, becomes −2x²(x − 2).
        Rational k = Content(p.Coefficients());
        if (sgn(p.Leading()) < 0)
            k = -k;
        Poly rest = DivMod(p, Poly::Monomial(k, lowest)).first;
        // Tested before the first Say, so a polynomial that cannot be taken apart leaves `steps`
        // as it was.
        if (rest.Degree() > 3 || (rest.Degree() == 3 && !Grouped(rest)))
            return std::nullopt;
        // Writes k·xᵏ alone or followed by the bracket, so the factor named in the text and the
        // one in the equation look the same. The minus goes around the finished product, and a
        // size of 1 is not written.
        const auto outside = [&](std::optional<Expr> bracket) {
            std::vector<Expr> factors;
            if (abs(k) != 1)
                factors.push_back(Num(Rational(abs(k))));
            factors.push_back(PowerOfX(lowest));
            if (bracket)
                factors.push_back(std::move(*bracket));
            Expr product = factors.size() == 1 ? std::move(factors.front()) : Juxt(std::move(factors));
            return sgn(k) < 0 ? Neg(std::move(product)) : product;
        };
        Say(steps, StepKind::Transform, Words("Вынесем за скобки общий множитель "), outside(std::nullopt),
            Words(": "), Eq(outside(Paren(ToExpr(rest))), Zero()),
            Words(". Делить обе части на "), PowerOfX(lowest), Words(" нельзя: при "), Eq(X(), Zero()),
            Words(" это выражение равно нулю, и корень "), Eq(X(), Zero()), Words(" был бы потерян."));
        // The number k is dropped here: a non-zero constant factor is never zero and adds no root.
        factors.push_back({PowerOfX(lowest), Poly::Monomial(1, lowest)});
        // Group returns a value here, because a cubic rest that does not group has already been
        // turned away above.
        if (rest.Degree() == 3) {
            auto [first, second] = *Group(rest, steps);
            factors.push_back({ToExpr(first), first});
            factors.push_back({ToExpr(second), second});
        } else if (rest.Degree() >= 1) {
            // A constant rest, as in 5x³ = 0, is not added: xᵏ is then the sole factor and x = 0
            // the sole root.
            factors.push_back({ToExpr(rest), rest});
        }
    } else {
        // The same test that Group makes, done first so that the result of Group can be taken
        // apart without asking again.
        if (!Grouped(p))
            return std::nullopt;
        auto [first, second] = *Group(p, steps);
        factors.push_back({ToExpr(first), first});
        factors.push_back({ToExpr(second), second});
    }
    return EachFactorZero(factors, steps);
}

// ---- the kinds ------------------------------------------------------------------

// a·x² + b·x + c = 0 typed exactly as `solve A B C` takes it.
std::optional<Working> StandardQuadratic(const ReadEquationSides &equation)
{
    // The right side must be typeset as a plain zero and the left must give its three coefficients
    // as typed. A line such as x² = 4 is left to AnyQuadratic, which first brings everything to
    // the left.
    const SchoolLine &line = equation.line;
    if (line.relation != Relation::Equal || !(Typeset(line.right) == Zero()) || !HasUnknown(line))
        return std::nullopt;
    const auto k = TypedCoefficients(line.left);
    if (!k)
        return std::nullopt;
    return Solve((*k)[0], (*k)[1], (*k)[2]);
}

// The typed equation, then its polynomial brought to P = 0 on the left.
struct Prepared {
    // The first step is the equation as typed. Substitution relies on this when it keeps that one
    // step and drops the rest.
    Steps steps;
    Poly p;
    // The expression the steps ended with, kept so that the code that goes on can tell whether its
    // own first line would repeat it.
    Expr last;
};

std::optional<Prepared> PolynomialEquation(const ReadEquationSides &equation)
{
    // Gives a value for an equation whose two sides are polynomials. `difference` is also set for
    // inequalities, so the relation needs its own test.
    if (!equation.difference || equation.line.relation != Relation::Equal)
        return std::nullopt;
    Prepared prepared;
    Say(prepared.steps, StepKind::Equation, Typeset(equation.line));
    // The denominators are constants here but need not be 1: (x² − 1)/2 is held as x² − 1 over 2
    // and becomes ½x² − ½. Without this step p would differ from equation.difference, which is
    // scaled in the same way.
    const Poly left = equation.left.numerator * Poly(1 / equation.left.denominator.Leading());
    const Poly right = equation.right.numerator * Poly(1 / equation.right.denominator.Leading());
    const bool brackets = Contains(equation.line.left, SchoolKind::Brackets) ||
                          Contains(equation.line.right, SchoolKind::Brackets) ||
                          Contains(equation.line.left, SchoolKind::Quotient) ||
                          Contains(equation.line.right, SchoolKind::Quotient);
    prepared.last = BringToLeft(Typeset(equation.line.left), Typeset(equation.line.right), left, right, brackets,
                                prepared.steps);
    prepared.p = left - right;
    return prepared;
}

std::optional<Working> AnyQuadratic(const ReadEquationSides &equation)
{
    // Degrees below 2 are taken as well, even when x cancels: 2x = 2x + 1 has the difference −1
    // and goes on as Solve(0, 0, −1).
    if (!equation.difference || equation.difference->Degree() > 2)
        return std::nullopt;
    // Used without a test: `difference` is set, and lines with another relation are answered or
    // refused by the inequality kinds that stand earlier in kKinds.
    auto prepared = PolynomialEquation(equation);
    const Poly &p = prepared->p;
    // Solve makes a complete Working, answer line included, so its steps are spliced after the
    // prepared ones and Finish is not called here.
    Working working = Solve(p.At(2), p.At(1), p.At(0));
    // The line before the working may already be its first line.
    const bool repeated = prepared->last == std::get<Expr>(working.steps.front().runs.front());
    if (!repeated)
        Say(prepared->steps, StepKind::Transform, Words("Приведём подобные слагаемые:"));
    Steps steps = std::move(prepared->steps);
    // When the prepared steps already end with the first line of the working, copying starts from
    // the second one and the equation does not appear twice.
    for (std::size_t i = repeated ? 1 : 0; i < working.steps.size(); ++i)
        steps.push_back(std::move(working.steps[i]));
    working.steps = std::move(steps);
    return working;
}

// f₁·f₂·… = 0 as typed: a product of factors with x, and a zero.
std::optional<Working> ProductZero(const ReadEquationSides &equation)
{
    const SchoolLine &line = equation.line;
    if (line.relation != Relation::Equal)
        return std::nullopt;
    // The zero may stand on either side; 0 = x(x − 3) is read with the right side as the product.
    const bool zeroRight = line.right.kind == SchoolKind::Number && line.right.value == 0;
    const bool zeroLeft = line.left.kind == SchoolKind::Number && line.left.value == 0;
    const SchoolExpr &product = zeroRight ? line.left : line.right;
    // A product with x in a denominator is not taken here: its roots need the check against the
    // restrictions that Fractional makes.
    if (!(zeroRight || zeroLeft) || product.kind != SchoolKind::Product || !IsPolynomial(equation.left) ||
        !IsPolynomial(equation.right))
        return std::nullopt;
    std::vector<Factor> factors;
    for (const SchoolExpr &written : product.children) {
        // A power is zero exactly where its base is, so (x − 1)²(x + 2) = 0 gives the factors x −
        // 1 and x + 2, and the exponent plays no further part.
        const SchoolExpr *factor = &WithoutBrackets(written);
        if (factor->kind == SchoolKind::Power)
            factor = &WithoutBrackets(factor->children.front());
        // A number among the factors, such as the 3 in 3(x − 1)(x + 2) = 0, cannot be zero unless
        // it is 0 itself, so it gives no equation of its own.
        if (!Contains(*factor, SchoolKind::Unknown))
            continue;
        const auto value = ToPoly(*factor);
        // Degree 0 or less means that x cancels inside the factor, as in (x − x + 1). One factor
        // that cannot be solved gives up the whole line, since leaving it out could lose roots.
        if (!value || value->Degree() < 1 || value->Degree() > 2)
            return std::nullopt;
        factors.push_back({Typeset(*factor), *value});
    }
    // With one factor in x, as in 3(x − 1) = 0, there is no product to reason about, and the line
    // goes on to the next kinds.
    if (factors.size() < 2)
        return std::nullopt;
    Steps steps;
    Say(steps, StepKind::Equation, Typeset(line));
    std::vector<Surd> roots = EachFactorZero(factors, steps);
    return Finish(std::move(steps), std::move(roots));
}

std::optional<Working> CommonFactorOrGrouping(const ReadEquationSides &equation)
{
    // Without a `difference` the degree counts as 0, so the next test turns the line away before
    // `difference` is dereferenced.
    const int degree = equation.difference ? equation.difference->Degree() : 0;
    if (degree < 3 || degree > 4 || !Factorable(*equation.difference))
        return std::nullopt;
    auto prepared = PolynomialEquation(equation);
    Collect(prepared->last, prepared->p, prepared->steps);
    // The result is dereferenced below on the strength of Factorable, which was asked about the
    // same polynomial. A change to what one of the two accepts has to be made in the other as
    // well.
    auto roots = Factorise(prepared->p, prepared->steps);
    return Finish(std::move(prepared->steps), std::move(*roots));
}

// A quadratic in t solved, then each t turned back into x by `back`.
template <class Back>
std::optional<Working> ThroughT(Prepared prepared, const Poly &inT, Runs introduce, Back back)
{
    // `back` receives one value of t with the steps and the roots so far, and adds to both. If it
    // returns false the whole attempt is dropped, steps included, because `prepared` is this
    // function's own copy.
    Steps &steps = prepared.steps;
    steps.push_back({StepKind::Substitution, std::move(introduce)});
    // The line that brings in t has written its equation already.
    const std::vector<Surd> ts = SolveQuadratic(inT, steps, "t", false);
    Found roots;
    for (const Surd &t : ts) {
        if (!back(t, steps, roots))
            return std::nullopt;
    }
    return Finish(std::move(steps), std::move(roots));
}

// Why (p + q√m)/s with q ≠ 0 is positive or negative, exactly: the signs of
// p and q√m when they agree, else the larger of |p| = √(p²) and |q|√m =
// √(q²m) ("2 = √4 > √2"). Nothing for p = 0, where q's sign is plain.
Runs SignReason(const Surd &value)
{
    // The denominator s is not looked at, so the reason holds for a positive s.
    const Integer &p = value.p();
    const Integer &q = value.q();
    if (p == 0)
        return {};
    // For 1 + √2 this gives «1 > 0 и √2 > 0». Surd::Make(0, q, m, 1) is the term q√m alone, with
    // its sign.
    if (sgn(p) == sgn(q)) {
        const RelationSign sign = sgn(p) > 0 ? RelationSign::Greater : RelationSign::Less;
        return {Words(", так как "), Rel(Num(p), sign, Zero()), Words(" и "),
                Rel(Num(Surd::Make(0, q, value.m(), 1)), sign, Zero())};
    }
    // Comparing squares keeps the test in whole numbers. For 3 − 2√2 they are 9 and 4·2 = 8, and
    // the chain reads 3 = √9 > √8 = 2√2. They cannot be equal, as that would make the value zero
    // and so rational.
    const Integer pSquare = p * p;
    const Integer qSquare = q * q * value.m();
    Expr chain = Eq(Num(Integer(abs(p))), Sqrt(Num(pSquare)));
    Then(chain, pSquare > qSquare ? RelationSign::Greater : RelationSign::Less, Sqrt(Num(qSquare)));
    // With q = ±1 the chain already ends in √m, and a further term would repeat it.
    if (abs(q) != 1)
        Then(chain, Juxt(Num(Integer(abs(q))), Sqrt(Num(value.m()))));
    return {Words(", так как "), std::move(chain)};
}

// "name = value > 0, так как …" for an irrational value.
Runs SignLine(const Expr &name, const Surd &value)
{
    // Zero has no case of its own: the value is irrational, so its sign is strictly positive or
    // negative. For t = 1 − √2 the line is t = 1 − √2 < 0, так как 1 = √1 < √2.
    Expr chain = Eq(name, Num(value));
    Then(chain, value.Sign() > 0 ? RelationSign::Greater : RelationSign::Less, Zero());
    Runs runs{std::move(chain)};
    for (Run &run : SignReason(value))
        runs.push_back(std::move(run));
    return runs;
}

// x² = t for t > 0: x = ±√t, with the root simplified or denested where it
// can be and approximated when it stays nested.
void SquareRootsOf(const Surd &value, Runs &runs, Found &roots)
{
    Expr formula = Eq(X(), PlusMinus(SqrtOf(value)));
    // Make(0, 1, value) stands for 0 + 1·√value. It comes back as a Surd when the outer root can
    // be removed, otherwise as a NestedRoot, and the two branches follow that.
    const std::variant<Surd, NestedRoot> root = NestedRoot::Make(0, 1, value);
    if (const auto *surd = std::get_if<Surd>(&root)) {
        Expr both;
        if (value.IsRational()) {
            Expr simple = Num(*surd);
            both = PlusMinus(simple.kind == ExprKind::Sum ? Paren(std::move(simple)) : std::move(simple));
        } else {
            // √(3 − 2√2) = √2 − 1, the larger root first, as it comes out.
            both = PlusMinusDenested(0, 1, *Denest(value));
        }
        // For t = 2 the simplified form is again ±√2, so nothing is added; for t = 4 the chain
        // goes on from ±√4 to ±2.
        if (!(formula.children.back() == both))
            Then(formula, std::move(both));
        roots.values.push_back(-*surd);
        roots.values.push_back(*surd);
    } else {
        const NestedRoot &upper = std::get<NestedRoot>(root);
        Expr both = PlusMinusPair(upper);
        if (!(formula.children.back() == both))
            Then(formula, std::move(both));
        Then(formula, RelationSign::Approx, PlusMinus(Num(Approximate(upper))));
        // Mirror gives the other root of the ± pair, so both signs are recorded though just one
        // NestedRoot was made.
        roots.nested.push_back(upper.Mirror());
        roots.nested.push_back(upper);
    }
    runs.emplace_back(std::move(formula));
}

// The x² term may be missing: x⁴ − 16 counts as well. A zero constant term does not, because x²
// can then be taken out as a common factor.
bool IsBiquadratic(const Poly &p) { return p.Degree() == 4 && p.At(3) == 0 && p.At(1) == 0 && p.At(0) != 0; }

// x² = t for one root t of the equation in t: nothing for t < 0, said with
// its reason.
void BackFromSquare(const Expr &t, const Surd &value, Steps &steps, Found &roots)
{
    // An irrational t's sign is not plain to see, so it is said with its reason.
    const bool irrational = !value.IsRational();
    // A rational value shows its own sign, so the plain «t = −3» is enough there.
    Runs sign = irrational ? SignLine(t, value) : Runs{Eq(t, Num(value))};
    // A negative t ends here with no root added; the other value of t may still give some.
    if (value.Sign() < 0) {
        sign.emplace_back(Words(irrational ? "; это значение не подходит: " : " не подходит: "));
        sign.emplace_back(Rel(t, RelationSign::GreaterEqual, Zero()));
        sign.emplace_back(Words(", так как "));
        sign.emplace_back(Square(X()));
        sign.emplace_back(Words(" не может быть отрицательным."));
        steps.push_back({StepKind::Transform, std::move(sign)});
        return;
    }
    // The reasoned sign becomes a step of its own. For a rational t that is not negative `sign` is
    // left unused, because the line below states the value again.
    if (irrational) {
        sign.emplace_back(Words("."));
        steps.push_back({StepKind::Transform, std::move(sign)});
    }
    Runs runs{Words("Если "), Eq(t, Num(value)), Words(", то "), Eq(Square(X()), Num(value)),
              Words(", ")};
    // Zero has one square root, so x = 0 is written and recorded once instead of as ±0.
    if (value.IsZero()) {
        runs.emplace_back(Eq(X(), Zero()));
        roots.values.push_back(Surd());
    } else {
        SquareRootsOf(value, runs, roots);
    }
    runs.emplace_back(Words("."));
    steps.push_back({StepKind::Roots, std::move(runs)});
}

// ax⁴ + bx² + c = 0 with c ≠ 0, written already: t = x², t ≥ 0.
Found SolveBiquadratic(const Poly &p, Steps &steps)
{
    // The coefficients go from the constant term up, so x⁴ − 5x² + 4 becomes t² − 5t + 4. Its
    // roots 1 and 4 then lead to x = ±1 and x = ±2.
    const Poly inT({p.At(0), p.At(2), p.At(4)});
    const Expr t = Sym("t");
    Say(steps, StepKind::Substitution, Words("Это биквадратное уравнение. Введём новую переменную: "), Eq(t, Square(X())),
        Words(", где "), Rel(t, RelationSign::GreaterEqual, Zero()), Words(". Получим квадратное уравнение "),
        Eq(Polynomial(inT.At(2), inT.At(1), inT.At(0), "t"), Zero()), Words("."));
    // The line that brings in t has written its equation already.
    Found roots;
    for (const Surd &value : SolveQuadratic(inT, steps, "t", false))
        BackFromSquare(t, value, steps, roots);
    return roots;
}

std::optional<Working> Biquadratic(const ReadEquationSides &equation)
{
    if (!equation.difference || !IsBiquadratic(*equation.difference))
        return std::nullopt;
    // Has a value for the same reason as in AnyQuadratic: `difference` is set, and inequalities
    // never get this far down the table.
    auto prepared = PolynomialEquation(equation);
    Collect(prepared->last, prepared->p, prepared->steps);
    Found roots = SolveBiquadratic(prepared->p, prepared->steps);
    return Finish(std::move(prepared->steps), std::move(roots));
}

// A number as the term it is in a sum: −(3 − √5)/2 rather than (−3 + √5)/2.
Expr SignedNum(const Surd &value)
{
    if (sgn(value.p()) < 0)
        return Neg(Num(-value));
    return Num(value);
}

// ax² + bx + c = 0 with rational a ≠ 0, b and an irrational c, the way the
// working of a quadratic goes: the discriminant, its sign said exactly, and
// the roots, which may have a root under the root.
void SolveWithIrrationalTerm(const Rational &a, const Rational &b, const Surd &c, Steps &steps, Found &roots)
{
    // The irrational c is added as a separate term after the rational part, in the form of
    // SignedNum, so that its minus stands between the terms.
    std::vector<Expr> terms = Terms(Polynomial(a, b, 0));
    terms.push_back(SignedNum(c));
    Say(steps, StepKind::Transform, Eq(SumOf(std::move(terms)), Zero()), Words(";"));
    Say(steps, StepKind::Coefficients, Eq(Sym("a"), Num(a)), Words(", "), Eq(Sym("b"), Num(b)), Words(", "),
        Eq(Sym("c"), SignedNum(c)), Words("."));
    // Irrational whenever c is, since a ≠ 0, so it cannot be zero and a double root does not
    // occur. For x² + x − 1 − √2 = 0 it is 1 + 4(1 + √2) = 5 + 4√2.
    const Surd discriminant = Surd(Rational(b * b)) - Surd(Rational(4 * a)) * c;
    const Expr d = Sym("D");
    Expr chain = Eq(d, Sub(Square(Sym("b")), Juxt(Digits("4"), Sym("a"), Sym("c"))));
    // The name is qualified because inside this unnamed namespace a plain Factor would mean the
    // struct above, not the function.
    Then(chain, Sub(Square(Num(b)), Times(Digits("4"), Num(a), tamvel::algebra::Factor(SignedNum(c)))));
    Then(chain, Num(discriminant));
    Say(steps, StepKind::Discriminant, std::move(chain), Words(";"));
    Runs count{Rel(d, discriminant.Sign() > 0 ? RelationSign::Greater : RelationSign::Less, Zero())};
    for (Run &run : SignReason(discriminant))
        count.push_back(std::move(run));
    // For x² + x − 1 + √2 = 0, D = 5 − 4√2, and 5 = √25 < √32 = 4√2 shows that it is negative. The
    // steps then end here without adding a root.
    if (discriminant.Sign() < 0) {
        count.emplace_back(Words(", значит, действительных корней нет."));
        steps.push_back({StepKind::RootCount, std::move(count)});
        return;
    }
    count.emplace_back(Words(", значит, уравнение имеет два корня:"));
    steps.push_back({StepKind::RootCount, std::move(count)});

    // The roots are shift ± scale·√D. The absolute value keeps scale positive for a negative a
    // too, so shift + scale·√D is the larger root and can be named x₂.
    const Rational shift = -b / (2 * a);
    const Rational scale = abs(Rational(1 / (2 * a)));
    Expr formula = Eq(Sym("x", "1,2"), Frac(PlusMinus(Neg(Sym("b")), Sqrt(d)), Juxt(Digits("2"), Sym("a"))));
    // With b = 0 the numerator is written ±√D, without a zero in front.
    Expr plusMinus = b == 0 ? PlusMinus(SqrtOf(discriminant)) : PlusMinus(Num(Rational(-b)), SqrtOf(discriminant));
    Then(formula, Frac(std::move(plusMinus), Times(Digits("2"), Num(a))));
    const std::variant<Surd, NestedRoot> root = NestedRoot::Make(shift, scale, discriminant);
    Expr lower;
    Expr upper;
    std::optional<NestedRoot> nested;
    if (const auto *surd = std::get_if<Surd>(&root)) {
        Then(formula, PlusMinusDenested(shift, scale, *Denest(discriminant)));
        // The two roots add up to 2·shift = −b/a, so the smaller one follows from the larger
        // without a second denesting.
        const Surd mirror = Surd(Rational(2 * shift)) - *surd;
        roots.values.push_back(mirror);
        roots.values.push_back(*surd);
        lower = Num(mirror);
        upper = Num(*surd);
    } else {
        nested = std::get<NestedRoot>(root);
        Then(formula, PlusMinusPair(*nested));
        roots.nested.push_back(nested->Mirror());
        roots.nested.push_back(*nested);
        lower = Num(nested->Mirror());
        upper = Num(*nested);
    }
    Say(steps, StepKind::RootFormula, std::move(formula), Words(";"));
    Say(steps, StepKind::Roots, Eq(Sym("x", "1"), std::move(lower)), Words(", "), Eq(Sym("x", "2"), std::move(upper)),
        Words("."));
    // Decimal values are given when a root stays under a root; in the other branch `nested` is
    // empty and the step is left out.
    if (nested)
        Say(steps, StepKind::Approximations,
            Rel(Sym("x", "1"), RelationSign::Approx, Num(Approximate(nested->Mirror()))), Words(", "),
            Rel(Sym("x", "2"), RelationSign::Approx, Num(Approximate(*nested))), Words("."));
}

// Expressions written as the base of a power: the candidates for t.
void PowerBases(const SchoolExpr &e, std::vector<const SchoolExpr *> &bases)
{
    // Plain x is passed over, as t = x would change nothing. The search goes on inside a power as
    // well, so nested powers are found too. The pointers lead into the typed equation and must not
    // outlive it.
    if (e.kind == SchoolKind::Power) {
        const SchoolExpr &base = WithoutBrackets(e.children.front());
        if (base.kind != SchoolKind::Unknown)
            bases.push_back(&base);
    }
    for (const SchoolExpr &child : e.children)
        PowerBases(child, bases);
}

std::optional<Working> Substitution(const ReadEquationSides &equation)
{
    if (!equation.difference || equation.difference->Degree() <= 2)
        return std::nullopt;
    std::vector<const SchoolExpr *> bases;
    PowerBases(equation.line.left, bases);
    PowerBases(equation.line.right, bases);
    // Bases are tried in the order they were found, left side first, and the first one that gives
    // a quadratic in t is used. The same base may be listed twice.
    for (const SchoolExpr *base : bases) {
        const auto q = ToPoly(*base);
        if (!q || q->Degree() < 1)
            continue;
        // Both t = q and t = q² are tried, as long as t has degree 2 or less in x. For (x − 1)⁴ −
        // 5(x − 1)² + 4 = 0 the base x − 1 gives degree 4 in t at k = 1, and at k = 2 gives t² −
        // 5t + 4.
        for (int k : {1, 2}) {
            const Poly e = q->Pow(k);
            if (e.Degree() > 2)
                continue;
            // Both conditions matter: the difference must be expressible in powers of e with
            // constant coefficients, and the result must be exactly quadratic in t.
            const auto inT = InPowersOf(*equation.difference, e);
            if (!inT || inT->Degree() != 2)
                continue;
            auto prepared = PolynomialEquation(equation);
            const Expr written = k == 1 ? Typeset(*base) : Square(Paren(Typeset(*base)));
            const Expr t = Sym("t");
            Runs introduce{Words("Уравнение квадратное относительно "), written, Words(". Введём новую переменную: "),
                           Eq(t, written), Words(". Получим "), Eq(Polynomial(inT->At(2), inT->At(1), inT->At(0), "t"), Zero()),
                           Words(".")};
            // The equation is not expanded: the repeated expression stays whole.
            Prepared copy{Steps(prepared->steps.begin(), prepared->steps.begin() + 1), prepared->p, prepared->last};
            auto solved = ThroughT(std::move(copy), *inT, std::move(introduce),
                                   [&](const Surd &found, Steps &steps, Found &roots) {
                                       Say(steps, StepKind::Transform, Words("Если "), Eq(t, Num(found)),
                                           Words(", то "), Eq(written, Num(found)), Words(":"));
                                       // With t = x² + x and the value 1 + √2 the equation is x² +
                                       // x − 1 − √2 = 0. Its constant term is irrational, so it
                                       // cannot be held in a Poly, and it takes a separate solver
                                       // that can also give nested roots.
                                       if (!found.IsRational()) {
                                           // E has degree 2: a degree-1 E leaves an equation of degree 2.
                                           SolveWithIrrationalTerm(e.At(2), e.At(1), Surd(e.At(0)) - found, steps,
                                                                   roots);
                                           return true;
                                       }
                                       // For a rational value the equation e − t = 0 is an
                                       // ordinary quadratic: (x − 1)² = 4 becomes x² − 2x − 3 = 0
                                       // with the roots −1 and 3.
                                       const Poly back = e - Poly(found.ToRational());
                                       for (const Surd &root : SolveQuadratic(back, steps))
                                           roots.values.push_back(root);
                                       return true;
                                   });
            if (solved)
                return solved;
        }
    }
    return std::nullopt;
}

// P = 0 from a fractional equation, solved by the kinds for polynomials.
std::optional<Found> SolvePolynomial(const Poly &p, Steps &steps)
{
    // Nothing means that the methods here do not apply; a Found with empty lists means that the
    // equation was solved and has no real roots. Fractional treats the two differently.
    if (p.Degree() <= 0)
        return std::nullopt;
    if (p.Degree() <= 2)
        return Found{SolveQuadratic(p, steps, "x", false), {}};
    if (IsBiquadratic(p))
        return SolveBiquadratic(p, steps);
    if (auto roots = Factorise(p, steps))
        return Found{std::move(*roots), {}};
    return std::nullopt;
}

// "x = … входит в ОДЗ" or the extraneous root said so, for one root found.
template <class Root> void CheckRestrictions(const ReadEquationSides &equation, const Root &root, Steps &steps,
                                             std::vector<Root> &roots, std::vector<Root> &rejected)
{
    // The root is tested against the denominators as typed, since the polynomial being solved no
    // longer contains them. Either way one step is written and the root goes into exactly one of
    // the two lists.
    if (MakesDenominatorZero(equation, root)) {
        Say(steps, StepKind::Check, Eq(X(), Num(root)), Words(" не входит в ОДЗ: знаменатель обращается в нуль, "
                                                              "это посторонний корень."));
        rejected.push_back(root);
    } else {
        Say(steps, StepKind::Check, Eq(X(), Num(root)), Words(" входит в ОДЗ."));
        roots.push_back(root);
    }
}

std::optional<Working> Fractional(const ReadEquationSides &equation)
{
    const SchoolLine &line = equation.line;
    // A line with no recorded denominator on either side is not fractional and is refused before a
    // step is written.
    if (line.relation != Relation::Equal || (equation.left.denominators.empty() && equation.right.denominators.empty()))
        return std::nullopt;
    Steps steps;
    Say(steps, StepKind::Equation, Typeset(line));

    // Found and written before the equation is multiplied through, because that step can bring in
    // roots at which a denominator is zero.
    const std::vector<Poly> zeros = Restrictions(equation, steps);

    const Lcd lcd = LeastCommonDenominator(zeros, equation);
    // For x²/(x − 1) = 1/(x − 1) clearing gives x² = 1 with the roots −1 and 1. The check at the
    // end keeps −1 and rejects 1, where x − 1 is zero.
    const std::optional<Poly> clearedLeft = Cleared(equation.left, lcd);
    const std::optional<Poly> clearedRight = Cleared(equation.right, lcd);
    if (!clearedLeft || !clearedRight)
        return std::nullopt;
    const Poly &left = *clearedLeft;
    const Poly &right = *clearedRight;
    Say(steps, StepKind::ClearDenominators, Words("Умножим обе части уравнения на общий знаменатель "), lcd.written,
        Words(": "), Eq(ToExpr(left), ToExpr(right)), Words("."));
    const Poly p = left - right;
    // Fractional is the last kind in the table, so SolveRead then reports the line as outside the
    // chapter.
    if (p.IsZero())
        return std::nullopt; // every x of the restrictions: no answer line says that
    // Stays empty if no method applies, and the kind is then given up. An equation without roots
    // sets it to an empty Found instead.
    std::optional<Found> found;
    if (p.Degree() == 1) {
        // bx = −c straight from the line above, then x.
        found = Found{SolveLinear(Eq(ToExpr(left), ToExpr(right)), p, steps, false), {}};
    } else if (p.IsConstant()) {
        // A constant that is not zero: x has cancelled and a false equality is left, such as 3 =
        // 0.
        Collect(BringToLeft(ToExpr(left), ToExpr(right), left, right, false, steps), p, steps);
        Say(steps, StepKind::RootCount, Words("Равенство неверно ни при каком "), X(), Words(", корней нет."));
        found.emplace();
    } else {
        Collect(BringToLeft(ToExpr(left), ToExpr(right), left, right, false, steps), p, steps);
        found = SolvePolynomial(p, steps);
    }
    if (!found)
        return std::nullopt;
    // The loop below merges the two lists and needs each of them sorted and without repeats, so
    // this cannot be left to Finish.
    SortUnique(found->values);
    SortUnique(found->nested);

    // Each root checked once, all in increasing order, whichever form it has.
    Found roots;
    Found rejected;
    std::size_t n = 0;
    for (const Surd &root : found->values) {
        // Writes the nested roots that are smaller than the next Surd before that Surd. With the
        // values 1 and 3 and nested roots near 0.5 and 2 the checks come as 0.5, 1, 2, 3.
        for (; n < found->nested.size() && CompareExactly(found->nested[n], root) < 0; ++n)
            CheckRestrictions(equation, found->nested[n], steps, roots.nested, rejected.nested);
        CheckRestrictions(equation, root, steps, roots.values, rejected.values);
    }
    // Nested roots larger than the last Surd, or all of them when there is no Surd.
    for (; n < found->nested.size(); ++n)
        CheckRestrictions(equation, found->nested[n], steps, roots.nested, rejected.nested);
    return Finish(std::move(steps), std::move(roots), std::move(rejected));
}

// The kinds of inequalities and of expressions come first and answer for
// every line of theirs (or refuse it), so the kinds of equations only ever
// see an equation.
constexpr ProblemKind kKinds[] = {
    {"intervals", "Метод интервалов", IntervalsInequality},
    {"inequality", "Квадратное или линейное неравенство", QuadraticInequality},
    {"factor", "Разложение квадратного трёхчлена на множители", FactorTrinomial},
    {"reduce-fraction", "Сокращение дроби", ReduceFraction},
    {"quadratic", "Квадратное уравнение ax² + bx + c = 0", StandardQuadratic},
    {"product", "Произведение равно нулю", ProductZero},
    {"linear-or-quadratic", "Линейное или квадратное уравнение", AnyQuadratic},
    {"factoring", "Вынесение общего множителя и группировка", CommonFactorOrGrouping},
    {"biquadratic", "Биквадратное уравнение", Biquadratic},
    {"substitution", "Замена переменной", Substitution},
    {"fractional", "Дробное рациональное уравнение", Fractional},
};

} // namespace

// Both sides are computed from the member `line`, as `read` has been moved from; `line` therefore
// has to be declared before `left` and `right`.
ReadEquationSides::ReadEquationSides(SchoolLine read)
    : line(std::move(read)), left(ToRationalFunction(line.left)), right(ToRationalFunction(line.right))
{
    // `difference` is set when both sides are polynomials and x occurs in the line. The relation
    // is not looked at, so each kind that uses it must make sure it has an equation.
    if (IsPolynomial(left) && IsPolynomial(right) && HasUnknown(line))
        difference = left.numerator * Poly(1 / left.denominator.Leading()) -
                     right.numerator * Poly(1 / right.denominator.Leading());
}

// The span refers to the constant table, which lasts as long as the program. Its order is the
// order in which SolveRead tries the kinds.
std::span<const ProblemKind> ProblemKinds() { return kKinds; }

namespace {

// Two overloads under one name let the templates below serve both forms of root.
bool Vanishes(const Poly &p, const Surd &x) { return p.Value(x).IsZero(); }
bool Vanishes(const Poly &p, const NestedRoot &x) { return IsRootOf(p, x); }

// Each denominator recorded for a side is tested by itself, on both sides of the line.
template <class Root> bool DenominatorZero(const ReadEquationSides &equation, const Root &x)
{
    for (const auto *side : {&equation.left, &equation.right})
        for (const Denominator &d : side->denominators)
            if (Vanishes(d.zero, x))
                return true;
    return false;
}

template <class Root> bool Satisfied(const ReadEquationSides &equation, const Root &x)
{
    // Has to come first: multiplied out, x²/(x − 1) = 1/(x − 1) becomes (x² − 1)(x − 1) = 0, which
    // x = 1 fulfils although neither side is defined there.
    if (DenominatorZero(equation, x))
        return false;
    const RationalFunction &l = equation.left;
    const RationalFunction &r = equation.right;
    return Vanishes(l.numerator * r.denominator - r.numerator * l.denominator, x);
}

} // namespace

bool MakesDenominatorZero(const ReadEquationSides &equation, const Surd &x) { return DenominatorZero(equation, x); }
bool MakesDenominatorZero(const ReadEquationSides &equation, const NestedRoot &x)
{
    return DenominatorZero(equation, x);
}

bool Satisfies(const ReadEquationSides &equation, const Surd &x)
{
    const std::optional<Relation> relation = equation.line.relation;
    // A line without a relation, that is an expression, is tested in the same way as an equation.
    if (!relation || *relation == Relation::Equal)
        return Satisfied(equation, x);
    if (DenominatorZero(equation, x))
        return false;
    const RationalFunction &l = equation.left;
    const RationalFunction &r = equation.right;
    // L − R = (ln·rd − rn·ld)/(ld·rd), whose sign is the sign of the product.
    const int sign = (l.numerator * r.denominator - r.numerator * l.denominator).Value(x).Sign() *
                     (l.denominator * r.denominator).Value(x).Sign();
    switch (*relation) {
    case Relation::Less: return sign < 0;
    case Relation::Greater: return sign > 0;
    case Relation::LessEqual: return sign <= 0;
    case Relation::GreaterEqual: return sign >= 0;
    case Relation::Equal: break;
    }
    return false;
}

// Tests equality whatever the relation of the line is, unlike the overload for Surd.
bool Satisfies(const ReadEquationSides &equation, const NestedRoot &x) { return Satisfied(equation, x); }

namespace {

// The first kind that recognises the line solves it; the answer is put back
// into the line as typed before it is shown.
SolvedEquation SolveRead(std::shared_ptr<const ReadEquationSides> read)
{
    // The reference stays good after `read` is moved into the result, since the object it names is
    // owned by the shared pointer and does not move.
    const ReadEquationSides &line = *read;
    for (const ProblemKind &kind : kKinds) {
        std::optional<Working> working = kind.solve(line);
        if (!working)
            continue;
        // Each root is put into the line as read, not into the polynomial derived from it, so a
        // slip in any transformation on the way shows up here. It is a logic_error because the
        // fault would lie in the program and not in the input.
        const auto check = [&line](const auto &roots) {
            for (const auto &root : roots)
                if (!Satisfies(line, root))
                    throw std::logic_error("a root of the answer does not satisfy the equation");
        };
        check(working->roots.values);
        check(working->roots.nested);
        // The opposite test for the rejected roots: each must make a denominator zero, otherwise a
        // real root would have been thrown away.
        const auto rejected = [&line](const auto &roots) {
            for (const auto &root : roots)
                if (!MakesDenominatorZero(line, root))
                    throw std::logic_error("a rejected root is within the restrictions");
        };
        rejected(working->rejected);
        rejected(working->rejectedNested);
        // An end of an interval must be included exactly when it satisfies the inequality: for x²
        // < 4 the end 2 gives 4 < 4, which is false, so it must be open. Ends without a value are
        // skipped.
        if (working->inequality)
            for (const Interval &interval : working->inequality->answer.intervals)
                for (const IntervalEnd *end : {&interval.from, &interval.to})
                    if (end->value && Satisfies(line, *end->value) != end->included)
                        throw std::logic_error("an end of the answer is wrongly included or left out");
        return {&kind, std::move(*working), std::move(read)};
    }
    // An equation that no kind takes is a limit of the chapter and is told to the user. Other
    // lines should have been answered by the first kinds of the table, so reaching the end with
    // one is a program error.
    if (line.line.relation == Relation::Equal)
        throw OutsideChapter("Это уравнение не сводится к линейному или квадратному способами этой главы "
                             "(разложение на множители, замена переменной, биквадратное или дробное уравнение).");
    throw std::logic_error("no kind answers for an inequality or an expression");
}

// x under a root or a modulus is refused before reading, with the message
// for what the line is.
void RefuseRootsAndModuli(std::string_view text, std::string_view what)
{
    // Searches the raw text, so the sign itself is enough, wherever it stands. The root sign is
    // several bytes long in UTF-8 and is looked for as a string, the bar as a single character.
    // `what` opens the message and is expected to be a plural noun.
    if (text.find("√") != std::string_view::npos || text.find('|') != std::string_view::npos ||
        text.find("sqrt") != std::string_view::npos)
        throw OutsideChapter(std::string(what) + " с x под знаком корня или модуля в этой главе не решаются.");
}

void RequireUnknown(const ReadEquationSides &line)
{
    if (HasUnknown(line.line))
        return;
    // The missing relation is handled before it is dereferenced below.
    if (!line.line.relation)
        throw OutsideChapter("В выражении нет неизвестного x — раскладывать на множители нечего.");
    if (*line.line.relation == Relation::Equal)
        throw OutsideChapter("В уравнении нет неизвестного x — решать нечего.");
    throw OutsideChapter("В неравенстве нет неизвестного x — решать нечего.");
}

} // namespace

// The order matters: roots and moduli are refused before the reader sees them, and a line without
// x is refused before the kinds are tried, so each case gets its own message.
SolvedEquation SolveEquation(std::string_view text)
{
    RefuseRootsAndModuli(text, "Уравнения");
    auto read = std::make_shared<const ReadEquationSides>(ReadEquation(text));
    RequireUnknown(*read);
    return SolveRead(std::move(read));
}

SolvedEquation SolveLine(std::string_view text)
{
    // Used just to choose the word in the refusal; the real relation comes from the reader. «≤»
    // and «≥» are several bytes long, so each needs its own find, as find_first_of would match
    // their single bytes.
    const bool inequality = text.find_first_of("<>") != std::string_view::npos ||
                            text.find("≤") != std::string_view::npos || text.find("≥") != std::string_view::npos;
    const bool equation = text.find('=') != std::string_view::npos;
    // The inequality is asked about first because «<=» also contains «=».
    RefuseRootsAndModuli(text, inequality ? "Неравенства" : equation ? "Уравнения" : "Выражения");
    auto read = std::make_shared<const ReadEquationSides>(ReadSchoolLine(text, Expect::Any));
    RequireUnknown(*read);
    return SolveRead(std::move(read));
}

SolvedEquation SolveInequality(std::string_view text)
{
    RefuseRootsAndModuli(text, "Неравенства");
    // Reads any kind of line, so that an expression or an equation gets the message written for it
    // below and not a general reading error.
    auto read = std::make_shared<const ReadEquationSides>(ReadSchoolLine(text, Expect::Any));
    if (!read->line.relation)
        throw OutsideChapter("В записи нет знака неравенства («<», «>», «≤», «≥») — это выражение, а не неравенство.");
    if (*read->line.relation == Relation::Equal)
        throw OutsideChapter("Это уравнение, а не неравенство: в записи знак «=».");
    RequireUnknown(*read);
    return SolveRead(std::move(read));
}

SolvedEquation SolveExpression(std::string_view text)
{
    RefuseRootsAndModuli(text, "Выражения");
    // The reader is told to expect an expression, so unlike SolveInequality there is no relation
    // to test afterwards.
    auto read = std::make_shared<const ReadEquationSides>(ReadSchoolLine(text, Expect::Expression));
    RequireUnknown(*read);
    return SolveRead(std::move(read));
}

} // namespace tamvel::algebra
