// Lines of working shared by the kinds of equations and inequalities.
#include "kind_steps.h"

#include "root_sets.h"

#include <algorithm>
#include <span>
#include <stdexcept>

namespace tamvel::algebra::steps {

// ---- the line as typed

bool Contains(const SchoolExpr &e, SchoolKind kind)
{
    if (e.kind == kind)
        return true;
    // A leaf has no children, so any_of returns false there and the recursion ends.
    return std::any_of(e.children.begin(), e.children.end(),
                       [kind](const SchoolExpr &child) { return Contains(child, kind); });
}

bool HasUnknown(const SchoolLine &line) { return Contains(line.left, SchoolKind::Unknown) || Contains(line.right, SchoolKind::Unknown); }

// Peels however many nested pairs enclose the expression, so ((x)) gives x. The result is a
// reference into e, so e must outlive it.
const SchoolExpr &WithoutBrackets(const SchoolExpr &e)
{
    const SchoolExpr *inner = &e;
    while (inner->kind == SchoolKind::Brackets)
        inner = &inner->children.front();
    return *inner;
}

// Reads a side as coefficients in the order x², x, constant. For −3x² + 5 it gives −3, the default
// entry and 5. Nothing is returned for a repeated degree or a term of another shape.
std::optional<std::array<Coefficient, 3>> TypedCoefficients(const SchoolExpr &side)
{
    std::array<Coefficient, 3> k{};
    std::array<bool, 3> seen{};
    const auto power = [](const SchoolExpr &e) -> int {
        if (e.kind == SchoolKind::Unknown)
            return 1;
        if (e.kind == SchoolKind::Power && e.exponent == 2 && e.children.front().kind == SchoolKind::Unknown)
            return 2;
        return -1;
    };
    // The span lets a lone term go through the same loop as a sum, without copying it.
    const std::span<const SchoolExpr> terms =
        side.kind == SchoolKind::Sum ? std::span<const SchoolExpr>(side.children) : std::span<const SchoolExpr>(&side, 1);
    for (const SchoolExpr &written : terms) {
        const bool negative = written.kind == SchoolKind::Negate;
        // Just one minus is peeled: a second Negate underneath matches no branch below and ends in
        // nullopt.
        const SchoolExpr &term = negative ? written.children.front() : written;
        int degree = 0;
        // A bare x or x² keeps this coefficient of 1; the branches for numbers and products
        // overwrite it.
        Coefficient value{1, NumberForm::Integer};
        if (term.kind == SchoolKind::Number) {
            value = {term.value, term.form};
        } else if (power(term) > 0) {
            degree = power(term);
        } else if (term.kind == SchoolKind::Product && term.implicit && term.children.size() == 2 &&
                   term.children[0].kind == SchoolKind::Number && power(term.children[1]) > 0) {
            degree = power(term.children[1]);
            value = {term.children[0].value, term.children[0].form};
        } else {
            return std::nullopt;
        }
        // Two terms of one degree, as in x + 2x, mean that like terms are not yet collected, so no
        // single typed coefficient exists.
        if (seen[degree])
            return std::nullopt;
        seen[degree] = true;
        // Degree 2 goes to index 0 and the constant to index 2. The cast gives both arms of the
        // conditional one type, since negating a GMP number yields an expression object.
        k[2 - degree] = {negative ? Rational(-value.value) : value.value, value.form};
    }
    // The loop takes terms in any order. This comparison then admits only a side that typesets
    // exactly as the polynomial built from its coefficients.
    if (!(Typeset(side) == Polynomial(k[0], k[1], k[2])))
        return std::nullopt;
    return k;
}

// ---- from L ∨ R to P ∨ 0

std::vector<Expr> Terms(Expr e)
{
    if (e.kind == ExprKind::Sum)
        return std::move(e.children);
    // Zero becomes an empty list, so that moving it across the relation adds no stray 0 term.
    if (e == Zero())
        return {};
    std::vector<Expr> one;
    // Pushed rather than listed in braces, because an initializer list would copy the expression.
    one.push_back(std::move(e));
    return one;
}

// Strips an existing minus instead of adding a second one: −3 becomes 3, not −(−3).
Expr Negated(Expr term)
{
    if (term.kind == ExprKind::Negate)
        return std::move(term.children.front());
    return Neg(std::move(term));
}

Expr SumOf(std::vector<Expr> terms)
{
    if (terms.empty())
        return Zero();
    if (terms.size() == 1)
        return std::move(terms.front());
    return Add(std::move(terms));
}

// Writes up to two steps and returns the last relation reached, which is what Collect compares
// with its own. For x² + 3 = 5x − 1 the result is x² + 3 − 5x + 1 = 0, with like terms still
// apart.
Expr BringToLeft(const Expr &typedLeft, const Expr &typedRight, const Poly &left, const Poly &right, bool brackets,
                 Steps &steps, RelationSign sign)
{
    Expr l = typedLeft;
    Expr r = typedRight;
    if (brackets) {
        l = ToExpr(left);
        r = ToExpr(right);
        Say(steps, StepKind::Transform, Words("Раскроем скобки: "), Rel(l, sign, r), Words("."));
    }
    // The test is on the polynomial, not on the typed expression. With nothing to move, the
    // relation is returned as it stands and no step is added.
    if (right.IsZero())
        return Rel(std::move(l), sign, std::move(r));
    std::vector<Expr> terms = Terms(std::move(l));
    // Terms only change sides and nothing is multiplied, so an inequality keeps its sign.
    for (Expr &term : Terms(std::move(r)))
        terms.push_back(Negated(std::move(term)));
    Expr moved = Rel(SumOf(std::move(terms)), sign, Zero());
    Say(steps, StepKind::Transform, Words("Перенесём все слагаемые в левую часть, изменив их знаки: "), moved,
        Words("."));
    return moved;
}

// Here p has to be the left side minus the right. The step is left out when the previous line
// already reads the same.
void Collect(const Expr &last, const Poly &p, Steps &steps, RelationSign sign)
{
    Expr collected = Rel(ToExpr(p), sign, Zero());
    if (last == collected)
        return;
    Say(steps, StepKind::Transform, Words("Приведём подобные слагаемые: "), std::move(collected), Words("."));
}

// ---- zeros

namespace {

bool IsGraphOrAnswer(StepKind kind)
{
    return kind == StepKind::ParabolaShape || kind == StepKind::Vertex || kind == StepKind::Axis ||
           kind == StepKind::Intercepts || kind == StepKind::Answer;
}

// Changes just the symbols whose whole text equals from, at any depth of the expression.
void Rename(Expr &e, const std::string &from, const std::string &to)
{
    if (e.kind == ExprKind::Symbol && e.text == from)
        e.text = to;
    for (Expr &child : e.children)
        Rename(child, from, to);
}

} // namespace

// Copies the working of a solved equation into steps, leaving out the lines a larger solution
// doesn't need, and hands back the roots. Working is taken by value so that its steps can be
// moved.
std::vector<Surd> RootSteps(Working working, Steps &steps, const RootLines &lines)
{
    // Roots guessed by Vieta's theorem are not found until they are checked.
    const bool guessed = std::any_of(working.steps.begin(), working.steps.end(),
                                     [](const Step &step) { return step.kind == StepKind::VietaSystem; });
    for (Step &step : working.steps) {
        // Graph and answer steps are always dropped. An equation line stays only on request, and a
        // check stays on request or when the roots were guessed.
        if (IsGraphOrAnswer(step.kind) || (!lines.equationLine && step.kind == StepKind::Equation) ||
            (!lines.checks && !guessed && step.kind == StepKind::Check))
            continue;
        // Only formulas are renamed; an x inside a run of words stays as it is.
        if (lines.letter != "x")
            for (Run &run : step.runs)
                if (auto *formula = std::get_if<Expr>(&run))
                    Rename(*formula, "x", lines.letter);
        steps.push_back(std::move(step));
    }
    // A polynomial that is zero everywhere has no finite list of roots to return, so this counts
    // as a caller's error.
    if (working.roots.kind == Roots::Kind::Every)
        throw std::logic_error("a factor of a polynomial vanishes everywhere");
    return std::move(working.roots.values);
}

std::vector<Surd> SolveQuadratic(const Poly &p, Steps &steps, const std::string &letter, bool equationLine)
{
    return RootSteps(Solve(p.At(2), p.At(1), p.At(0)), steps, {letter, equationLine, true});
}

// Solves bx + c = 0 in one line of linked equations; b must not be zero, since the root is −c/b.
// With equation set, written is a left side that still needs «= 0»; otherwise it is used as the
// whole first relation.
std::vector<Surd> SolveLinear(const Expr &written, const Poly &value, Steps &steps, bool equation)
{
    const Rational b = value.At(1);
    const Rational c = value.At(0);
    Runs runs{equation ? Eq(written, Zero()) : written};
    const auto then = [&runs](Expr e) {
        // A link equal to the previous one is skipped, so x = 3 is not said twice. The last run is
        // an expression at each call, because the comma is added before the expression and the
        // full stop after the final call.
        if (!(std::get<Expr>(runs.back()) == e)) {
            runs.emplace_back(Words(", "));
            runs.emplace_back(std::move(e));
        }
    };
    // −x = −3 is written x = 3: the x term goes where it is positive.
    if (c != 0)
        then(Eq(ToExpr(Poly::Monomial(abs(b), 1)), Num(Rational(sgn(b) < 0 ? c : -c))));
    const Rational root = -c / b;
    then(Eq(X(), Num(root)));
    if (!equation) {
        if (runs.size() == 1)
            return {Surd(root)}; // the line above is x = root already
        // The first relation and the comma after it go, because that relation already stands in
        // the line above.
        runs.erase(runs.begin(), runs.begin() + 2);
    }
    runs.emplace_back(Words("."));
    steps.push_back({StepKind::Roots, std::move(runs)});
    return {Surd(root)};
}

// ---- factors

Rational Content(const std::vector<Rational> &values)
{
    // Zero is the neutral start for a gcd: gcd(0, n) is |n|.
    Integer top = 0;
    Integer bottom = 1;
    for (const Rational &v : values) {
        if (v == 0)
            continue;
        mpz_gcd(top.get_mpz_t(), top.get_mpz_t(), v.get_num_mpz_t());
        mpz_lcm(bottom.get_mpz_t(), bottom.get_mpz_t(), v.get_den_mpz_t());
    }
    Rational content(top, bottom);
    // The constructor from two integers does not reduce the fraction, while GMP's rational
    // arithmetic expects reduced operands.
    content.canonicalize();
    return content;
}

// Factors a cubic as x²(ax + b) + (cx + d). For 2x³ − 6x² + 5x − 15 the pair is x − 3 and 2x² + 5.
std::optional<std::pair<Poly, Poly>> Grouped(const Poly &p)
{
    if (p.Degree() != 3)
        return std::nullopt;
    const Rational a = p.At(3), b = p.At(2), c = p.At(1), d = p.At(0);
    // The two brackets are proportional exactly when ad = bc; in the example both products are
    // −30. A zero among b, c and d leaves fewer than four terms to group.
    if (b == 0 || c == 0 || d == 0 || a * d != b * c)
        return std::nullopt;
    Rational g1 = Content({a, b});
    // Taking the sign of a into g1 makes the common factor start with a positive coefficient.
    if (sgn(a) < 0)
        g1 = -g1;
    // Coefficients are listed from the constant upwards.
    const Poly common({b / g1, a / g1});
    const Rational g2 = c / common.At(1);
    return std::pair{common, Poly({g2, 0, g1})};
}

// ---- denominators

namespace {

// The zeros of a factor with no rational root, where the core writes them:
// (p ± √d)/s of a quadratic, ±√t of x⁴ + bx² + c (√(√2) under the root).
// Nothing is added for a factor with a zero of another form, so the line
// says only what it can say exactly.
void IrrationalZeros(const Poly &rest, std::vector<Surd> &values, std::vector<NestedRoot> &nested)
{
    // With no odd powers, x² = t turns the quartic into a quadratic in t.
    if (rest.Degree() == 4 && rest.At(3) == 0 && rest.At(1) == 0) {
        const auto ts = RealRoots(Poly({rest.At(0), rest.At(2), rest.At(4)}));
        if (!ts)
            return;
        std::vector<Surd> plain;
        std::vector<NestedRoot> under;
        for (const Surd &t : *ts) {
            // A negative t gives no real x. For x⁴ − 2x² − 1 only t = 1 + √2 passes, giving ±√(1 +
            // √2).
            if (t.Sign() <= 0)
                continue;
            const std::variant<Surd, NestedRoot> root = NestedRoot::Make(0, 1, t);
            if (const auto *surd = std::get_if<Surd>(&root)) {
                plain.push_back(-*surd);
                plain.push_back(*surd);
            } else {
                under.push_back(std::get<NestedRoot>(root).Mirror());
                under.push_back(std::get<NestedRoot>(root));
            }
        }
        values.insert(values.end(), plain.begin(), plain.end());
        nested.insert(nested.end(), under.begin(), under.end());
        return;
    }
    if (rest.Degree() >= 2)
        if (const auto roots = RealRoots(rest))
            values.insert(values.end(), roots->begin(), roots->end());
}

} // namespace

// Writes the line of conditions on x and returns the distinct denominators in monic form, in order
// of appearance, left side first.
std::vector<Poly> Restrictions(const ReadEquationSides &line, Steps &steps)
{
    std::vector<Poly> zeros;
    std::vector<Expr> written;
    Runs restrictions{Words("ОДЗ: знаменатели не равны нулю: ")};
    for (const auto *side : {&line.left, &line.right})
        for (const Denominator &d : side->denominators) {
            // Comparing monic forms makes 2x − 4 and x − 2 one condition, written the way it was
            // first met.
            if (std::find(zeros.begin(), zeros.end(), d.zero.Monic()) != zeros.end())
                continue;
            if (!zeros.empty())
                restrictions.emplace_back(Words(", "));
            zeros.push_back(d.zero.Monic());
            written.push_back(Rel(Typeset(WithoutBrackets(*d.written)), RelationSign::NotEqual, Zero()));
            restrictions.emplace_back(written.back());
        }
    std::vector<Surd> forbidden;
    std::vector<NestedRoot> nested;
    for (const Poly &zero : zeros) {
        Poly rest;
        // Each factor is x − r with constant term −r, so negating that term gives the root.
        for (const Poly &f : RationalRootFactors(zero, rest))
            forbidden.push_back(Surd(-f.At(0)));
        IrrationalZeros(rest, forbidden, nested);
    }
    // Both lists must be sorted before the merge below, which walks them once and puts the
    // forbidden values in increasing order.
    SortUnique(forbidden);
    SortUnique(nested);
    std::vector<Expr> solved;
    std::size_t n = 0;
    for (const Surd &value : forbidden) {
        for (; n < nested.size() && CompareExactly(nested[n], value) < 0; ++n)
            solved.push_back(Rel(X(), RelationSign::NotEqual, Num(nested[n])));
        solved.push_back(Rel(X(), RelationSign::NotEqual, Num(value)));
    }
    // Nested roots greater than the last plain value are still waiting here.
    for (; n < nested.size(); ++n)
        solved.push_back(Rel(X(), RelationSign::NotEqual, Num(nested[n])));
    // A bare x under the bar already says x ≠ 0: «x ≠ 0, то есть x ≠ 0» says nothing.
    if (!solved.empty() && solved != written) {
        restrictions.emplace_back(Words(", то есть "));
        for (std::size_t i = 0; i < solved.size(); ++i) {
            if (i > 0)
                restrictions.emplace_back(Words(", "));
            restrictions.emplace_back(std::move(solved[i]));
        }
    }
    restrictions.emplace_back(Words("."));
    steps.push_back({StepKind::Restrictions, std::move(restrictions)});
    return zeros;
}

// Splits monic p into linear factors and a rest, whose product is p again. For x³ − x² − 6x the
// factors are x, x + 2, x − 3 and the rest is 1.
std::vector<Poly> RationalRootFactors(Poly p, Poly &rest)
{
    std::vector<Poly> factors;
    p = p.Monic();
    // A repeated root at zero gives x once for each repetition, which the count of multiplicities
    // relies on.
    while (p.Degree() >= 1 && p.At(0) == 0) {
        factors.push_back(Poly::X());
        p = DivMod(p, Poly::X()).first;
    }
    // Only what has degree 1 or 2 by now is split further; anything higher goes whole into rest.
    if (p.Degree() == 1) {
        factors.push_back(p);
        p = Poly(1);
    } else if (p.Degree() == 2) {
        // The formula has no leading coefficient because p is monic. In the example x² − x − 6
        // gives d = 25, hence the roots −2 and 3. With d = 0 the same factor is added twice.
        const Rational d = p.At(1) * p.At(1) - 4 * p.At(0);
        if (sgn(d) >= 0) {
            const Surd root = Surd::SquareRoot(d);
            if (root.IsRational()) {
                const Rational r = root.ToRational();
                factors.push_back(Poly({-(-p.At(1) - r) / 2, 1}));
                factors.push_back(Poly({-(-p.At(1) + r) / 2, 1}));
                p = Poly(1);
            }
        }
    }
    rest = p;
    return factors;
}

namespace {

// How many times f divides p.
int Multiplicity(Poly p, const Poly &f)
{
    int n = 0;
    while (p.Degree() >= f.Degree()) {
        auto [q, r] = DivMod(p, f);
        if (!r.IsZero())
            break;
        p = std::move(q);
        ++n;
    }
    return n;
}

} // namespace

// Builds the common denominator as factors, as a polynomial and as an expression. Denominators x²
// − 2x and x² − 4x + 4 give x(x − 2)².
Lcd LeastCommonDenominator(const std::vector<Poly> &zeros, const ReadEquationSides &line)
{
    Lcd lcd;
    // Each factor with its largest multiplicity among the denominators.
    std::vector<std::pair<Poly, int>> &factors = lcd.factors;
    for (const Poly &zero : zeros) {
        Poly rest;
        std::vector<Poly> own = RationalRootFactors(zero, rest);
        if (rest.Degree() >= 1)
            own.push_back(rest);
        // Repeats within one denominator add up, while between denominators the larger count wins,
        // so each is counted separately first.
        std::vector<std::pair<Poly, int>> counted;
        for (const Poly &f : own) {
            auto it = std::find_if(counted.begin(), counted.end(), [&f](const auto &c) { return c.first == f; });
            if (it == counted.end())
                counted.push_back({f, 1});
            else
                ++it->second;
        }
        for (const auto &[f, n] : counted) {
            // Clang 14, which builds the fuzzers, cannot capture a structured binding.
            auto it = std::find_if(factors.begin(), factors.end(), [&f = f](const auto &c) { return c.first == f; });
            if (it == factors.end())
                factors.push_back({f, n});
            else
                it->second = std::max(it->second, n);
        }
    }
    // A divisor written once may stand in a side's denominator more often:
    // multiplied by itself, divided by again, raised to a power. Only what
    // the side's numerator does not cancel counts: 1/x · x/x is cleared by x.
    for (const RationalFunction *side : {&line.left, &line.right}) {
        // Dividing by the gcd leaves the denominator of the side in lowest terms.
        const Poly needed = DivMod(side->denominator, Gcd(side->numerator, side->denominator)).first;
        for (auto &[f, n] : factors)
            n = std::max(n, Multiplicity(needed, f));
    }
    std::vector<Expr> written;
    for (const auto &[f, n] : factors) {
        lcd.value = lcd.value * f.Pow(n);
        // A lone factor to the first power needs no brackets; beside another factor or under an
        // exponent it does, unless it is x.
        Expr e = f == Poly::X() ? X() : factors.size() == 1 && n == 1 ? ToExpr(f) : Paren(ToExpr(f));
        written.push_back(n == 1 ? std::move(e) : Pow(std::move(e), Digits(std::to_string(n))));
    }
    // x goes first, as a pupil writes it: x(x − 2).
    std::stable_partition(written.begin(), written.end(), [](const Expr &e) {
        return e == X() || (e.kind == ExprKind::Power && e.children.front() == X());
    });
    lcd.written = written.size() == 1 ? std::move(written.front()) : Juxt(std::move(written));
    return lcd;
}

// Multiplies a side by the common denominator: 3/(x − 2) with x(x − 2) gives 3x. A remainder means
// the denominator does not cancel completely, so no polynomial is returned.
std::optional<Poly> Cleared(const RationalFunction &side, const Lcd &lcd)
{
    auto [q, r] = DivMod(side.numerator * lcd.value, side.denominator);
    if (!r.IsZero())
        return std::nullopt;
    return q;
}

} // namespace tamvel::algebra::steps
