// The working of ax² + bx + c = 0: which method a textbook picks for this very
// equation, and each line it writes on the way.
#include "working.h"

#include "plain_text.h"
#include "typography.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace tamvel::algebra {

namespace {

using Runs = std::vector<Run>;

// n/d in lowest terms.
Rational Ratio(const Integer &n, const Integer &d)
{
    // The mpq_class constructor does not reduce, and GMP's arithmetic and comparisons expect a
    // reduced fraction with a positive denominator. So 2/−4 must become −1/2 before use. d must
    // not be zero.
    Rational r(n, d);
    r.canonicalize();
    return r;
}

Expr X(std::string subscript = {}) { return Sym("x", std::move(subscript)); }
Expr Zero() { return Digits("0"); }
Expr Two() { return Digits("2"); }

// Adds "= next" unless the chain already ends with it (a form that needed
// no simplifying).
void ThenUnlessSame(Expr &chain, Expr next)
{
    // Compares the written form with the last member of the chain, so ±√5 is not repeated while
    // ±√9 is followed by ±3.
    if (!(chain.children.back() == next))
        Then(chain, std::move(next));
}

Expr Equation(const Integer &a, const Integer &b, const Integer &c)
{
    return Eq(Polynomial(Rational(a), Rational(b), Rational(c)), Zero());
}

// "x₁ = …, x₂ = …" for two values.
Runs Pair(Expr first, Expr second, RelationSign sign = RelationSign::Equal)
{
    // The closing full stop is part of the result, so callers add none of their own.
    Runs runs;
    runs.emplace_back(Rel(X("1"), sign, std::move(first)));
    runs.emplace_back(std::string(", "));
    runs.emplace_back(Rel(X("2"), sign, std::move(second)));
    runs.emplace_back(std::string("."));
    return runs;
}

// (p ± q√m)/s for a conjugate pair, given the member with q > 0.
Expr PairExpr(const Surd &upper)
{
    Expr root = Sqrt(Digits(upper.m().get_str()));
    if (upper.q() != 1)
        root = Juxt(Num(upper.q()), std::move(root));
    // Without a rational part the zero is left out and the whole fraction goes under the sign:
    // ±(√3/2), not (0 ± √3)/2.
    if (upper.p() == 0) {
        if (upper.s() != 1)
            root = Frac(std::move(root), Num(upper.s()));
        return PlusMinus(std::move(root));
    }
    Expr numerator = PlusMinus(Num(upper.p()), std::move(root));
    if (upper.s() == 1)
        return numerator;
    return Frac(std::move(numerator), Num(upper.s()));
}

// The integer coefficients the working goes on with, after the steps that
// made them so.
struct Normalized {
    Integer a, b, c;
};

// Builds the whole working in its constructor, step by step in the order of the text. The typed
// coefficients stay in working_ for the first line and the graph; Normalize derives the integers
// a_, b_ and c_ from them, and the solving methods go by those. Each method appends its steps and
// stores the roots with SetRoots, which must happen before Approximations, Check, Graph and the
// answer step read them. Result moves the working out, so it is called once, on a solver that is
// finished with.
class Solver {
public:
    Solver(const Coefficient &a, const Coefficient &b, const Coefficient &c);
    Working Result() &&;

private:
    template <class... R> void Say(StepKind kind, R &&...runs)
    {
        // Each argument becomes one run, and the comma fold appends them from left to right, so
        // the arguments read as the sentence does.
        Runs list;
        list.reserve(sizeof...(runs));
        (list.emplace_back(std::forward<R>(runs)), ...);
        SayRuns(kind, std::move(list));
    }
    void SayRuns(StepKind kind, Runs runs) { working_.steps.push_back({kind, std::move(runs)}); }
    void Normalize(bool positiveLeading);
    void NoUnknown();
    void Linear();
    void Quadratic();
    void OnlySquare();
    void NoLinearTerm();
    void NoConstantTerm();
    void ByVieta(const Integer &discriminant);
    void ByFormula(const Integer &discriminant);
    void Approximations();
    void Check();
    void Graph();
    void SetRoots(std::vector<Surd> values);

    Working working_;
    Integer a_, b_, c_; // the equation being solved now
};

Solver::Solver(const Coefficient &a, const Coefficient &b, const Coefficient &c)
{
    working_.a = a;
    working_.b = b;
    working_.c = c;
    Say(StepKind::Equation, Eq(Polynomial(a, b, c), Zero()));

    // Tested before a = 0 alone, because Linear divides by b.
    if (a.value == 0 && b.value == 0) {
        NoUnknown();
    } else if (a.value == 0) {
        Say(StepKind::NotQuadratic, std::string("Коэффициент при "), Square(X()),
            std::string(" равен нулю, поэтому уравнение не квадратное, а линейное."));
        // The sign is left as typed: −2x + 4 = 0 becomes −x + 2 = 0, and Linear then divides by
        // −1.
        Normalize(false);
        Linear();
    } else {
        // A positive leading coefficient lets Quadratic test a_ == 1 and makes the root with minus
        // the smaller one. Graph comes last because it writes the crossings from the stored roots.
        Normalize(true);
        Quadratic();
        Graph();
    }
    working_.steps.push_back(AnswerStep(working_.roots));
}

Working Solver::Result() && { return std::move(working_); }

void Solver::Normalize(bool positiveLeading)
{
    const Rational &a = working_.a.value;
    const Rational &b = working_.b.value;
    const Rational &c = working_.c.value;
    // The least common multiple of the denominators is positive and divisible by each of them, so
    // the divisions below are exact: 1/2, 1/3 and 1 give 6 and the coefficients 3, 2, 6.
    Integer lcd;
    mpz_lcm(lcd.get_mpz_t(), a.get_den().get_mpz_t(), b.get_den().get_mpz_t());
    mpz_lcm(lcd.get_mpz_t(), lcd.get_mpz_t(), c.get_den().get_mpz_t());
    a_ = a.get_num() * (lcd / a.get_den());
    b_ = b.get_num() * (lcd / b.get_den());
    c_ = c.get_num() * (lcd / c.get_den());
    // Each of the three steps is written only when it changes the equation.
    if (lcd != 1)
        Say(StepKind::ClearDenominators, std::string("Умножим обе части уравнения на "), Num(lcd),
            std::string(" — наименьший общий знаменатель коэффициентов, чтобы коэффициенты стали целыми: "),
            Equation(a_, b_, c_), std::string("."));

    Integer g;
    // A zero coefficient does not affect the divisor: 4, −6, 0 gives 2. Since a or b is not zero
    // here, the result is at least 1.
    mpz_gcd(g.get_mpz_t(), a_.get_mpz_t(), b_.get_mpz_t());
    mpz_gcd(g.get_mpz_t(), g.get_mpz_t(), c_.get_mpz_t());
    if (g > 1) {
        // mpz_divexact is correct only when nothing remains, which holds because g divides all
        // three.
        mpz_divexact(a_.get_mpz_t(), a_.get_mpz_t(), g.get_mpz_t());
        mpz_divexact(b_.get_mpz_t(), b_.get_mpz_t(), g.get_mpz_t());
        mpz_divexact(c_.get_mpz_t(), c_.get_mpz_t(), g.get_mpz_t());
        Say(StepKind::DivideCommonFactor, std::string("Разделим обе части уравнения на "), Num(g),
            std::string(" — общий множитель всех коэффициентов: "), Equation(a_, b_, c_), std::string("."));
    }

    // The common factor is positive and leaves the signs alone, so this is a step of its own: −x²
    // + 5x − 6 = 0 becomes x² − 5x + 6 = 0 with the same roots.
    if (positiveLeading && sgn(a_) < 0) {
        a_ = -a_;
        b_ = -b_;
        c_ = -c_;
        Say(StepKind::MultiplyMinusOne, std::string("Умножим обе части уравнения на "), Neg(Digits("1")),
            std::string(", чтобы старший коэффициент стал положительным: "), Equation(a_, b_, c_), std::string("."));
    }
}

void Solver::NoUnknown()
{
    const Rational &c = working_.c.value;
    if (c == 0) {
        Say(StepKind::NotQuadratic, std::string("Все коэффициенты равны нулю: равенство "), Eq(Zero(), Zero()),
            std::string(" верно при любом "), X(), std::string("."));
        // Set directly, because SetRoots would turn an empty list into Kind::None.
        working_.roots.kind = Roots::Kind::Every;
        return;
    }
    Say(StepKind::NotQuadratic, std::string("Коэффициенты при "), Square(X()), std::string(" и при "), X(),
        std::string(" равны нулю, а "), Rel(Num(working_.c), RelationSign::NotEqual, Zero()),
        std::string(": равенство неверно при любом "), X(), std::string(", поэтому корней нет."));
    working_.roots.kind = Roots::Kind::None;
}

void Solver::Linear()
{
    // bx + c = 0 with integer b ≠ 0, c and gcd(b, c) = 1.
    if (c_ != 0)
        Say(StepKind::Linear, std::string("Перенесём свободный член в правую часть: "),
            Eq(Polynomial(Rational(0), Rational(b_), Rational(0)), Num(Integer(-c_))), std::string("."));
    // b_ may be −1 or another negative number; Ratio moves the sign up, so −x + 2 = 0 gives −2/−1
    // = 2.
    const Rational root = Ratio(-c_, b_);
    if (b_ != 1) // x = −c is already written
        Say(StepKind::Linear, Eq(X(), Num(root)), std::string("."));
    Say(StepKind::RootCount, std::string("Уравнение имеет один корень."));
    SetRoots({Surd(root)});
}

void Solver::Quadratic()
{
    // The case of two zeros comes first, since each of the single tests would also accept it. In
    // the last branch none of the three coefficients is zero.
    if (b_ == 0 && c_ == 0)
        OnlySquare();
    else if (b_ == 0)
        NoLinearTerm();
    else if (c_ == 0)
        NoConstantTerm();
    else {
        const Integer discriminant = b_ * b_ - 4 * a_ * c_;
        // A leading 1 and a square discriminant guarantee integer roots, which can be found by
        // guessing: x² − 5x + 6 has D = 1. 2x² − 7x + 3 has D = 25 but goes to the formula. Zero
        // counts as a perfect square, so x² − 4x + 4 is solved by Vieta too.
        if (a_ == 1 && sgn(discriminant) >= 0 && mpz_perfect_square_p(discriminant.get_mpz_t()))
            ByVieta(discriminant);
        else
            ByFormula(discriminant);
    }
}

void Solver::OnlySquare()
{
    // After the common factor this is x² = 0.
    Say(StepKind::Incomplete, std::string("Это неполное квадратное уравнение вида "),
        Eq(Juxt(Sym("a"), Square(X())), Zero()), std::string(": "), Eq(Square(X()), Zero()),
        std::string(" только при "), Eq(X(), Zero()), std::string("."));
    // One root, not two equal ones, so Graph writes that the parabola touches the axis.
    SetRoots({Surd()});
}

void Solver::NoLinearTerm()
{
    Say(StepKind::Incomplete, std::string("Это неполное квадратное уравнение вида "),
        Eq(Add(Juxt(Sym("a"), Square(X())), Sym("c")), Zero()),
        std::string(". Перенесём свободный член в правую часть:"));
    Say(StepKind::Transform, Eq(Polynomial(Rational(a_), Rational(0), Rational(0)), Num(Integer(-c_))),
        std::string(";"));
    // 4x² − 9 = 0 gives 9/4. The value is not zero, because c_ = 0 was handled by OnlySquare, so a
    // positive one has two different roots.
    const Rational square = Ratio(-c_, a_);
    if (a_ != 1)
        Say(StepKind::Transform, Eq(Square(X()), Num(square)), std::string(";"));
    if (sgn(square) < 0) {
        Say(StepKind::RootCount, std::string("Квадрат числа не может быть отрицательным, поэтому корней нет."));
        // Stored even when empty: this marks the equation as having no roots, and Graph then
        // writes that Ox is not crossed.
        SetRoots({});
        return;
    }
    const Surd root = Surd::SquareRoot(square);
    Expr formula = Eq(X("1,2"), PlusMinus(Sqrt(Num(square))));
    // The chain goes on only if the root simplifies: ±√(9/4) = ±3/2 and ±√8 = ±2√2, but ±√5 stays
    // as it is.
    ThenUnlessSame(formula, root.IsRational() ? PlusMinus(Num(root)) : PairExpr(root));
    Say(StepKind::RootFormula, std::move(formula), std::string(";"));
    // The smaller root goes first; Approximations and Check below read the list stored here.
    SetRoots({-root, root});
    SayRuns(StepKind::Roots, Pair(Num(-root), Num(root)));
    if (!root.IsRational())
        Approximations();
    Check();
}

void Solver::NoConstantTerm()
{
    Say(StepKind::Incomplete, std::string("Это неполное квадратное уравнение вида "),
        Eq(Add(Juxt(Sym("a"), Square(X())), Juxt(Sym("b"), X())), Zero()), std::string(". Вынесем "), X(),
        std::string(" за скобки:"));
    // Taking x out moves each coefficient down one power: 2x² + 3x becomes x(2x + 3).
    const Expr inner = Polynomial(Rational(0), Rational(a_), Rational(b_));
    Say(StepKind::Transform, Eq(Juxt(X(), Paren(inner)), Zero()), std::string(";"));
    Say(StepKind::Transform, std::string("произведение равно нулю, если хотя бы один из множителей равен нулю: "),
        Eq(X(), Zero()), std::string(" или "), Eq(inner, Zero()), std::string(";"));
    const Rational other = Ratio(-b_, a_);
    Say(StepKind::Transform, std::string("из второго уравнения "), Eq(X(), Num(other)), std::string("."));
    std::vector<Surd> roots{Surd(), Surd(other)};
    // Keeps x₁ < x₂: for 2x² + 3x = 0 the other root is −3/2 and goes before 0. It cannot be 0
    // itself, as b_ is not zero here.
    if (sgn(other) < 0)
        std::swap(roots[0], roots[1]);
    // Written before the list is moved into SetRoots on the next line.
    SayRuns(StepKind::Roots, Pair(Num(roots[0]), Num(roots[1])));
    SetRoots(std::move(roots));
    Check();
}

void Solver::ByVieta(const Integer &discriminant)
{
    Say(StepKind::VietaSystem, std::string("Уравнение приведённое ("), Eq(Sym("a"), Digits("1")),
        std::string("). По теореме, обратной теореме Виета, его корни "), X("1"), std::string(" и "), X("2"),
        std::string(" удовлетворяют условиям "), Eq(Add(X("1"), X("2")), Num(Integer(-b_))), std::string(" и "),
        Eq(Times(X("1"), X("2")), Num(c_)), std::string("."));
    Integer root;
    mpz_sqrt(root.get_mpz_t(), discriminant.get_mpz_t());
    // The halves are exact: with a = 1, D = b² − 4c is odd or even together with b, and so is its
    // root. For x² − 5x + 6 this gives (5 − 1)/2 = 2 and (5 + 1)/2 = 3.
    const Integer x1 = (-b_ - root) / 2;
    const Integer x2 = (-b_ + root) / 2;
    // A zero discriminant is written as x₁ = x₂ = 2 rather than as two separate values.
    if (x1 == x2) {
        Expr both = Eq(X("1"), X("2"));
        Then(both, Num(x1));
        Say(StepKind::Roots, std::string("Подбором находим: "), std::move(both), std::string("."));
    } else {
        Runs runs{std::string("Подбором находим: ")};
        for (Run &run : Pair(Num(x1), Num(x2)))
            runs.push_back(std::move(run));
        SayRuns(StepKind::Roots, std::move(runs));
    }
    // The theorem has just been stated with numbers, so this short check stands in place of the
    // longer one in Check.
    Say(StepKind::Check, std::string("Проверка: "), Eq(Add(Num(x1), Num(x2)), Num(Integer(-b_))), std::string(", "),
        Eq(Times(Num(x1), Factor(Num(x2))), Num(c_)), std::string(" — верно."));
    if (x1 == x2)
        SetRoots({Surd(x1)});
    else
        SetRoots({Surd(x1), Surd(x2)});
}

void Solver::ByFormula(const Integer &discriminant)
{
    Say(StepKind::Coefficients, Eq(Sym("a"), Num(a_)), std::string(", "), Eq(Sym("b"), Num(b_)), std::string(", "),
        Eq(Sym("c"), Num(c_)), std::string("."));
    // With an even b the textbook halves it: k = b/2, D₁ = k² − ac, and
    // x = (−k ± √D₁)/a keeps the numbers small.
    const bool half = mpz_even_p(b_.get_mpz_t());
    // From here on minusB, denominator, value and name carry either set of formulas, so the code
    // after the discriminant serves both.
    Integer minusB = -b_; // −b or −k
    Integer denominator;  // 2a or a
    Integer value;        // D or D₁
    Expr name = half ? Sym("D", "1") : Sym("D");
    if (half) {
        const Integer k = b_ / 2;
        minusB = -k;
        denominator = a_;
        // Exact, because an even b makes D = 4(k² − ac). For 3x² + 8x − 3 = 0, D = 100, k = 4 and
        // D₁ = 25. The sign is the same as that of D.
        value = discriminant / 4;
        Expr halfB = Eq(Sym("k"), Frac(Sym("b"), Two()));
        Then(halfB, Frac(Num(b_), Two()));
        Then(halfB, Num(k));
        Say(StepKind::HalfB, std::string("Коэффициент "), Sym("b"),
            std::string(" чётный, поэтому воспользуемся формулой корней через "), std::move(halfB), std::string(":"));
        // The chain shows the formula in letters, then the numbers put in, then the products
        // worked out, then the value. Factor writes c_ as a factor of a product.
        Expr d = Eq(name, Sub(Square(Sym("k")), Juxt(Sym("a"), Sym("c"))));
        Then(d, Sub(Square(Num(k)), Times(Num(a_), Factor(Num(c_)))));
        Then(d, Sub(Num(Integer(k * k)), Num(Integer(a_ * c_))));
        Then(d, Num(value));
        Say(StepKind::Discriminant, std::move(d), std::string(";"));
    } else {
        denominator = 2 * a_;
        value = discriminant;
        Expr d = Eq(name, Sub(Square(Sym("b")), Juxt(Digits("4"), Sym("a"), Sym("c"))));
        Then(d, Sub(Square(Num(b_)), Times(Digits("4"), Num(a_), Factor(Num(c_)))));
        Then(d, Sub(Num(Integer(b_ * b_)), Num(Integer(4 * a_ * c_))));
        Then(d, Num(value));
        Say(StepKind::Discriminant, std::move(d), std::string(";"));
    }

    const int sign = sgn(value);
    if (sign < 0) {
        Say(StepKind::RootCount, Rel(name, RelationSign::Less, Zero()),
            std::string(", значит, действительных корней нет."));
        SetRoots({});
        return;
    }
    const Expr minusLetter = Neg(half ? Sym("k") : Sym("b"));
    const Expr denominatorLetter = half ? Sym("a") : Juxt(Two(), Sym("a"));
    // Shows the denominator with the number put in but not multiplied out, as 2·3. A denominator
    // of 1, possible only with k and a_ = 1, leaves no fraction.
    const auto over = [&](Expr numerator) {
        if (denominator == 1)
            return numerator;
        return Frac(std::move(numerator), half ? Num(a_) : Times(Two(), Num(a_)));
    };
    if (sign == 0) {
        Say(StepKind::RootCount, Rel(name, RelationSign::Equal, Zero()),
            std::string(", значит, уравнение имеет один корень:"));
        // a_ is at least 2 here, since a leading 1 with D = 0 goes to ByVieta. For 4x² + 4x + 1 =
        // 0, k = 2 and the root is −2/4 = −1/2.
        const Rational root = Ratio(minusB, denominator);
        Expr formula = Eq(X(), Frac(minusLetter, denominatorLetter));
        Then(formula, over(Num(minusB)));
        Then(formula, Num(root));
        Say(StepKind::RootFormula, std::move(formula), std::string("."));
        SetRoots({Surd(root)});
        Check();
        return;
    }
    Say(StepKind::RootCount, Rel(name, RelationSign::Greater, Zero()),
        std::string(", значит, уравнение имеет два корня:"));
    // (−b + √D)/(2a), or the same with k. The denominator is positive, so this is the larger root.
    const Surd upper = Surd::Make(minusB, 1, value, denominator);
    Expr formula = Eq(X("1,2"), Frac(PlusMinus(minusLetter, Sqrt(name)), denominatorLetter));
    Then(formula, over(PlusMinus(Num(minusB), Sqrt(Num(value)))));
    if (upper.IsRational()) {
        Integer root;
        // The root is rational only when the discriminant is a perfect square, so the integer
        // square root loses nothing.
        mpz_sqrt(root.get_mpz_t(), value.get_mpz_t());
        if (denominator != 1)
            Then(formula, Frac(PlusMinus(Num(minusB), Num(root)), Num(denominator)));
        Say(StepKind::RootFormula, std::move(formula), std::string(";"));
        // Returns the fraction as first written and its reduced value: (7 − 5)/4 and 1/2. The
        // parameter `value` hides the discriminant of the same name.
        const auto rootExpr = [&](Expr numerator, const Integer &value) {
            return std::pair<Expr, Rational>{Frac(std::move(numerator), Num(denominator)), Ratio(value, denominator)};
        };
        auto [lowFormula, low] = rootExpr(Sub(Num(minusB), Num(root)), minusB - root);
        auto [highFormula, high] = rootExpr(Add(Num(minusB), Num(root)), minusB + root);
        Expr first = Eq(X("1"), std::move(lowFormula));
        Then(first, Num(low));
        Expr second = Eq(X("2"), std::move(highFormula));
        Then(second, Num(high));
        Say(StepKind::Roots, std::move(first), std::string(", "), std::move(second), std::string("."));
        SetRoots({Surd(low), Surd(high)});
    } else {
        // (−b ± k√m)/(2a) first when a square came out of the root, then
        // the common factor cancelled.
        const Integer factor = denominator / upper.s();
        // The number before the root prior to cancelling. For 4x² + 4x − 1 = 0, D₁ = 8 and the
        // reduced root is (−1 + √2)/2; the factor 4/2 = 2 gives back (−2 ± 2√2)/4.
        const Integer outside = upper.q() * factor;
        // With 1 outside, no square has come out of the root and this form would repeat the
        // previous one.
        if (outside != 1) {
            Expr taken = PlusMinus(Num(minusB), Juxt(Num(outside), Sqrt(Num(upper.m()))));
            Then(formula, denominator == 1 ? std::move(taken) : Frac(std::move(taken), Num(denominator)));
        }
        // Adds the cancelled form, here (−1 ± √2)/2; when there was nothing to cancel the chain
        // already ends with it.
        ThenUnlessSame(formula, PairExpr(upper));
        Say(StepKind::RootFormula, std::move(formula), std::string(";"));
        const Surd lower = upper.Conjugate();
        SayRuns(StepKind::Roots, Pair(Num(lower), Num(upper)));
        // Must precede Approximations, which takes the roots from working_.
        SetRoots({lower, upper});
        Approximations();
    }
    Check();
}

void Solver::Approximations()
{
    const std::vector<Surd> &roots = working_.roots.values;
    if (roots.size() == 2)
        SayRuns(StepKind::Approximations,
                Pair(Num(Approximate(roots[0])), Num(Approximate(roots[1])), RelationSign::Approx));
}

void Solver::Check()
{
    // The list must not be empty; callers without roots return earlier. A single root is both
    // front and back and so counts twice, as Vieta's theorem requires: −1/2 − 1/2 = −1 for 4x² +
    // 4x + 1.
    const std::vector<Surd> &roots = working_.roots.values;
    const Surd &x1 = roots.front();
    const Surd &x2 = roots.back();
    const Surd sum = x1 + x2;
    const Surd product = x1 * x2;
    // Taken from the normalized integers; multiplying the equation by a number leaves these ratios
    // unchanged.
    const Rational sumExpected = Ratio(-b_, a_);
    const Rational productExpected = Ratio(c_, a_);
    // An exact comparison, made before any line of the check is written. A mismatch means the
    // solver contradicts itself, so it throws rather than print a false check.
    if (sum != Surd(sumExpected) || product != Surd(productExpected))
        throw std::logic_error("the roots fail Vieta's check");

    // (4 − √3) + (4 + √3): a root written as a sum is bracketed as a term.
    const auto term = [](Expr e) {
        if (e.kind == ExprKind::Sum)
            return Paren(std::move(e));
        return e;
    };
    Expr sumChain = Eq(Add(X("1"), X("2")), Add(term(Num(x1)), term(Num(x2))));
    Then(sumChain, Num(sum));
    Expr sumRule = Eq(Neg(Frac(Sym("b"), Sym("a"))), Num(sumExpected));
    Say(StepKind::Check, std::string("Проверка по теореме Виета: "), std::move(sumChain), std::string(", "),
        std::move(sumRule), std::string(";"));

    Expr productChain = Eq(Times(X("1"), X("2")), Times(Num(x1), Factor(Num(x2))));
    // For conjugate roots the product is shown as a difference of squares, (p² − q²m)/s²: (−1 ±
    // √2)/2 gives (1 − 2)/4 = −1/4. With p = 0 there is no difference to show.
    if (!x1.IsRational() && x1.p() != 0) {
        Expr difference = Sub(Num(Integer(x1.p() * x1.p())), Num(Integer(x1.q() * x1.q() * x1.m())));
        Integer square = x1.s() * x1.s();
        Then(productChain, square == 1 ? std::move(difference) : Frac(std::move(difference), Num(square)));
    }
    Then(productChain, Num(product));
    Say(StepKind::Check, std::move(productChain), std::string(", "), Eq(Frac(Sym("c"), Sym("a")), Num(productExpected)),
        std::string(" — верно."));
}

void Solver::Graph()
{
    // The typed coefficients, not a_, b_ and c_: scaling keeps the roots but changes the curve.
    // −x² + 5x − 6 opens downwards, though it is solved as x² − 5x + 6.
    const Rational &a = working_.a.value;
    const Rational &b = working_.b.value;
    const Rational &c = working_.c.value;
    Parabola parabola{a, b, c, -b / (2 * a), 0};
    // Computed after the initializer because it needs x0: for x² − 4x + 3, x₀ = 2 and y₀ = 4 − 8 +
    // 3 = −1.
    parabola.y0 = a * parabola.x0 * parabola.x0 + b * parabola.x0 + c;
    // With decimal coefficients the vertex is written in decimals too where it can be.
    const bool decimals = working_.a.form == NumberForm::Decimal || working_.b.form == NumberForm::Decimal ||
                          working_.c.form == NumberForm::Decimal;
    const auto value = [decimals](const Rational &v) {
        return Num(Coefficient{v, decimals ? NumberForm::Decimal : NumberForm::Fraction});
    };

    Say(StepKind::ParabolaShape, std::string("Графиком функции "),
        Eq(Sym("y"), Polynomial(working_.a, working_.b, working_.c)),
        std::string(" является парабола; её ветви направлены "),
        std::string(sgn(a) > 0 ? "вверх, так как " : "вниз, так как "),
        Rel(Sym("a"), sgn(a) > 0 ? RelationSign::Greater : RelationSign::Less, Zero()), std::string("."));

    Expr x0 = Eq(X("0"), Neg(Frac(Sym("b"), Juxt(Two(), Sym("a")))));
    Then(x0, value(parabola.x0));
    // y₀ by putting x₀ into the typed polynomial, term by term.
    std::vector<Expr> terms;
    // Writes one term by its absolute value and puts the minus outside, so the sum reads 2² − 4·2
    // + 3. Zero terms are left out, a coefficient of 1 is not written before a power, and the free
    // term has no power. The leading term is not zero, so the sum is not empty.
    const auto term = [&](const Coefficient &k, std::optional<Expr> power) {
        if (k.value == 0)
            return;
        const Coefficient size{abs(k.value), k.form};
        Expr t = !power ? Num(size) : size.value == 1 ? std::move(*power) : Times(Num(size), std::move(*power));
        terms.push_back(sgn(k.value) < 0 ? Neg(std::move(t)) : std::move(t));
    };
    term(working_.a, Square(value(parabola.x0)));
    term(working_.b, Factor(value(parabola.x0)));
    term(working_.c, std::nullopt);
    Expr y0 = Eq(Sym("y", "0"), Add(std::move(terms)));
    ThenUnlessSame(y0, value(parabola.y0));
    Say(StepKind::Vertex, std::string("Вершина параболы: "), std::move(x0), std::string(", "), std::move(y0),
        std::string("."));
    Say(StepKind::Axis, std::string("Ось симметрии параболы — прямая "), Eq(X(), value(parabola.x0)), std::string("."));

    Runs crossing;
    crossing.emplace_back(std::string("Парабола пересекает ось Oy в точке "));
    crossing.emplace_back(Point(Zero(), Num(working_.c)));
    const std::vector<Surd> &roots = working_.roots.values;
    // The number of stored roots decides the wording; a quadratic with a single root has its
    // vertex on Ox.
    if (roots.empty()) {
        crossing.emplace_back(std::string(", а ось Ox не пересекает."));
    } else if (roots.size() == 1) {
        crossing.emplace_back(std::string(" и касается оси Ox в точке "));
        crossing.emplace_back(Point(Num(roots[0]), Zero()));
        crossing.emplace_back(std::string("."));
    } else {
        crossing.emplace_back(std::string(", ось Ox — в точках "));
        crossing.emplace_back(Point(Num(roots[0]), Zero()));
        crossing.emplace_back(std::string(" и "));
        crossing.emplace_back(Point(Num(roots[1]), Zero()));
        crossing.emplace_back(std::string("."));
    }
    SayRuns(StepKind::Intercepts, std::move(crossing));
    // Moved last, since the steps above still read the vertex from the local copy.
    working_.parabola = std::move(parabola);
}

void Solver::SetRoots(std::vector<Surd> values)
{
    working_.roots.kind = values.empty() ? Roots::Kind::None : Roots::Kind::Listed;
    // Equal values are kept once. The order is not changed here: callers pass the smaller root
    // first, which the merge in AnswerStep relies on.
    if (values.size() == 2 && values[0] == values[1])
        values.pop_back();
    working_.roots.values = std::move(values);
}

} // namespace

Working Solve(const Coefficient &a, const Coefficient &b, const Coefficient &c) { return Solver(a, b, c).Result(); }

Working Solve(const Rational &a, const Rational &b, const Rational &c)
{
    const auto typed = [](const Rational &v) {
        // Never Decimal, so the vertex is written in fractions when the coefficients come in as
        // plain rationals.
        return Coefficient{v, v.get_den() == 1 ? NumberForm::Integer : NumberForm::Fraction};
    };
    return Solve(typed(a), typed(b), typed(c));
}

Step AnswerStep(const Roots &roots)
{
    Step step{StepKind::Answer, {std::string("Ответ: ")}};
    switch (roots.kind) {
    case Roots::Kind::None:
        step.runs.emplace_back(std::string("корней нет."));
        return step;
    case Roots::Kind::Every:
        step.runs.emplace_back(X());
        step.runs.emplace_back(std::string(" — любое число."));
        return step;
    case Roots::Kind::Listed:
        break;
    }
    // Finds whether the partner of a root is in the same list, so that only complete pairs are
    // written with ±.
    const auto listed = [](const auto &list, const auto &value) {
        return std::find(list.begin(), list.end(), value) != list.end();
    };
    bool first = true;
    const auto write = [&](Expr root) {
        if (!first)
            step.runs.emplace_back(std::string("; "));
        // Cleared only when something is written, so a skipped first member of a pair leaves no
        // stray semicolon before the answer.
        first = false;
        step.runs.emplace_back(std::move(root));
    };
    // The two lists merged in one increasing order.
    const std::vector<Surd> &values = roots.values;
    const std::vector<NestedRoot> &nested = roots.nested;
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < values.size() || j < nested.size()) {
        // Takes the plain root when the nested list is used up or the plain one is smaller; both
        // lists must already be in increasing order.
        if (j == nested.size() || (i < values.size() && CompareExactly(values[i], nested[j]) < 0)) {
            const Surd &value = values[i++];
            // A rational number is its own conjugate and would find itself, hence the first test.
            // For 2 − √3 and 2 + √3 the smaller is passed over and 2 ± √3 is written at the place
            // of the larger; a root without its partner is written alone.
            const bool paired = !value.IsRational() && listed(values, value.Conjugate());
            if (paired && sgn(value.q()) < 0)
                continue; // written with its larger partner
            write(paired ? PairExpr(value) : Num(value));
        } else {
            const NestedRoot &value = nested[j++];
            // The same pairing for nested roots, with Mirror in the part of Conjugate.
            const bool paired = listed(nested, value.Mirror());
            if (paired && sgn(value.q()) < 0)
                continue;
            write(paired ? PlusMinusPair(value) : Num(value));
        }
    }
    step.runs.emplace_back(std::string("."));
    return step;
}

std::string AnswerText(const Roots &roots) { return PlainText(AnswerStep(roots)); }

} // namespace tamvel::algebra
