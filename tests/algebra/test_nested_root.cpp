// Roots with a root under the root: which values stay Surds, exact order
// where floats cannot tell, exact roots of polynomials, the rounding of the
// working's decimals, denesting and the writing, and the answer line that
// merges them with the Surds.
#include "nested_root.h"
#include "plain_text.h"
#include "random_equations.h"
#include "working.h"

#include <gtest/gtest.h>

#include <string>
#include <variant>

namespace {

using namespace tamvel::algebra;

// Argument order is that of (p + q√m)/s, so S(3, -2, 2, 2) is (3 − 2√2)/2; s may be left out for
// whole coefficients.
Surd S(long p, long q, long m, long s = 1) { return Surd::Make(p, q, m, s); }

// Builds shift + scale·√radicand for tests that need a true nested root. If Make hands back a Surd
// instead, the expectation records the radicand and std::get then throws, so the test stops rather
// than going on with a wrong value.
NestedRoot Nested(const Rational &shift, const Rational &scale, const Surd &radicand)
{
    const auto made = NestedRoot::Make(shift, scale, radicand);
    EXPECT_TRUE(std::holds_alternative<NestedRoot>(made)) << PlainText(Num(radicand));
    return std::get<NestedRoot>(made);
}

// GMP fills the number in place through its C handle, so powers such as 10⁴⁰, far beyond 64 bits,
// stay exact.
Integer PowerOfTen(unsigned long n)
{
    Integer ten;
    mpz_ui_pow_ui(ten.get_mpz_t(), 10, n);
    return ten;
}

// Make returns a variant, and it must choose the Surd alternative whenever the radicand is a
// square within its own field.
TEST(NestedRootTest, ARootThatIsASurdStaysOne)
{
    // Over a denominator: (3 − 2√2)/2 = (√2 − 1)²/2, whose root is (√2 − 1)/√2 = (2 − √2)/2.
    // Shifted and scaled: √(6 + 2√5) = 1 + √5, so −1/2 + (1 + √5)/2 leaves only √5/2.
    const struct {
        const char *name;
        Rational shift, scale;
        Surd radicand;
        Surd expected;
    } cases[] = {
        {"rational radicand", 0, 1, Surd(Rational(9, 4)), Surd(Rational(3, 2))},
        {"simple root", 1, 2, Surd(2), S(1, 2, 2)},
        {"(1 + √2)²", 0, 1, S(3, 2, 2), S(1, 1, 2)},
        {"(√2 − 1)²", 0, 1, S(3, -2, 2), S(-1, 1, 2)},
        {"over a denominator", 0, 1, S(3, -2, 2, 2), S(2, -1, 2, 2)},
        {"shifted and scaled", Rational(-1, 2), Rational(1, 2), S(6, 2, 5), S(0, 1, 5, 2)},
    };
    for (const auto &c : cases) {
        const auto made = NestedRoot::Make(c.shift, c.scale, c.radicand);
        // Has to be an ASSERT, since std::get on the next line would throw if the variant held a
        // NestedRoot.
        ASSERT_TRUE(std::holds_alternative<Surd>(made)) << c.name;
        EXPECT_EQ(std::get<Surd>(made), c.expected) << c.name;
    }
    // A radicand must be strictly positive: 1 − √2 is below zero, and zero itself is refused too.
    EXPECT_THROW(NestedRoot::Make(0, 1, S(1, -1, 2)), std::domain_error);
    EXPECT_THROW(NestedRoot::Make(0, 1, Surd()), std::domain_error);
}

// (p + q√R)/s with R = A + B√m, the squares of gcd(A, B) in front and the
// denominator out of the root.
TEST(NestedRootTest, KeptSimplified)
{
    // For (5 + √5)/2 the fraction is widened to (10 + 2√5)/4, so 2 leaves the root as the
    // denominator; gcd(10, 2) = 2 holds no square, so nothing more comes out. In the last row √(8
    // + 4√2) = 2√(2 + √2), giving −1/2 + 2√(2 + √2)/2; the 2 in front cannot cancel against s
    // because p is −1.
    const struct {
        const char *name;
        Rational shift, scale;
        Surd radicand;
        long p, q, s;
        Surd r;
    } cases[] = {
        {"as it comes", 0, 1, S(2, -1, 2), 0, 1, 1, S(2, -1, 2)},
        {"a square taken out", 0, 1, S(8, 4, 2), 0, 2, 1, S(2, 1, 2)},
        {"the denominator out", 0, 1, S(5, 1, 5, 2), 0, 1, 2, S(10, 2, 5)},
        {"shift and scale over one denominator", Rational(1, 2), Rational(-1, 2), S(7, 2, 5), 1, -1, 2, S(7, 2, 5)},
        {"common factor cancelled", Rational(-2, 4), Rational(2, 4), S(8, 4, 2), -1, 2, 2, S(2, 1, 2)},
    };
    for (const auto &c : cases) {
        const NestedRoot x = Nested(c.shift, c.scale, c.radicand);
        EXPECT_EQ(x.p(), c.p) << c.name;
        EXPECT_EQ(x.q(), c.q) << c.name;
        EXPECT_EQ(x.s(), c.s) << c.name;
        EXPECT_EQ(x.radicand(), c.r) << c.name;
    }
}

// Rationals 10⁻³⁰ apart around a nested root, from a float of 400 bits:
// doubles could not order them, the exact comparison must.
TEST(NestedRootTest, OrderIsExactWhereFloatsCannotTell)
{
    const NestedRoot x = Nested(0, 1, S(2, 1, 2)); // √(2 + √2) = 1,84775…
    // 400 bits are about 120 decimal digits, ample for a correct floor after scaling by 10³⁰. Each
    // mpf_sqrt works at the precision of its destination, so the variable's own precision carries
    // the whole calculation.
    mpf_class root(2, 400);
    mpf_sqrt(root.get_mpf_t(), root.get_mpf_t());
    root += 2;
    mpf_sqrt(root.get_mpf_t(), root.get_mpf_t());
    const Integer scale = PowerOfTen(30);
    mpf_class scaled = root * mpf_class(scale, 400);
    mpf_floor(scaled.get_mpf_t(), scaled.get_mpf_t());
    // With n the floor of x·10³⁰, x lies strictly between n/10³⁰ and (n + 1)/10³⁰, because x is
    // irrational and can equal neither end.
    const Rational below(Integer(scaled), scale);
    const Rational above(Integer(scaled) + 1, scale);
    EXPECT_TRUE(CompareExactly(x, Surd(below)) > 0);
    EXPECT_TRUE(CompareExactly(x, Surd(above)) < 0);
    EXPECT_TRUE(CompareExactly(Surd(below), x) < 0);
    // With another root beside the rational: 10⁻⁴⁰·√3 moves neither past x.
    const Surd tiny = Surd(Rational(Integer(1), PowerOfTen(40))) * Surd::SquareRoot(3);
    // A Surd may bring its own root, here √3, next to the √2 inside x. Two nested roots, by
    // contrast, must share the same √m, as the last check of this test shows.
    EXPECT_TRUE(CompareExactly(x, Surd(below) + tiny) > 0);
    EXPECT_TRUE(CompareExactly(x, Surd(above) - tiny) < 0);
    // Against another nested root of the same √2: r + √(2 − √2) just below and above.
    const Surd other = S(2, -1, 2);
    mpf_class otherRoot(2, 400);
    mpf_sqrt(otherRoot.get_mpf_t(), otherRoot.get_mpf_t());
    otherRoot = 2 - otherRoot;
    mpf_sqrt(otherRoot.get_mpf_t(), otherRoot.get_mpf_t());
    // The gap x − √(2 − √2) is about 1,08. Its floor at 30 decimals, used as a shift, puts the
    // other nested root less than 10⁻³⁰ below x, and one unit more puts it just above.
    mpf_class gap = (root - otherRoot) * mpf_class(scale, 400);
    mpf_floor(gap.get_mpf_t(), gap.get_mpf_t());
    const NestedRoot justBelow = Nested(Rational(Integer(gap), scale), 1, other);
    const NestedRoot justAbove = Nested(Rational(Integer(gap) + 1, scale), 1, other);
    EXPECT_TRUE(CompareExactly(justBelow, x) < 0);
    EXPECT_TRUE(CompareExactly(x, justBelow) > 0);
    EXPECT_TRUE(CompareExactly(justAbove, x) > 0);
    EXPECT_TRUE(CompareExactly(x, x) == 0);
    // Mirror turns the sign of the root part and keeps the shift; with shift 0, as here, it equals
    // −x.
    EXPECT_TRUE(CompareExactly(x.Mirror(), x) < 0);
    EXPECT_TRUE(CompareExactly(-x, Nested(0, -1, S(2, -1, 2))) < 0); // −1,85 < −0,77
    // Roots of one equation share √m; others are not compared.
    EXPECT_THROW(CompareExactly(x, Nested(0, 1, S(2, 1, 3))), std::domain_error);
}

TEST(NestedRootTest, SignEvenWhenTheTermsNearlyCancel)
{
    // −1 + √(1 + 10⁻¹⁰·√2) is about 7·10⁻¹¹, and its mirror about −2.
    const Surd radicand = Surd(1) + Surd(Rational(Integer(1), PowerOfTen(10))) * Surd::SquareRoot(2);
    // For small e, √(1 + e) − 1 is close to e/2, here 1,414·10⁻¹⁰ / 2. The shift −1 and the root
    // cancel in almost all their leading digits, so the sign cannot be read off either term alone.
    const NestedRoot x = Nested(-1, 1, radicand);
    EXPECT_EQ(x.Sign(), 1);
    EXPECT_EQ(x.Mirror().Sign(), -1);
    EXPECT_EQ((-x).Sign(), -1);
    // The tolerance is tighter than the spacing of doubles near 1, about 2·10⁻¹⁶, so subtracting
    // two rounded doubles would not reliably pass.
    EXPECT_NEAR(x.ToDouble(), 7.0710678e-11, 1e-17);
}

TEST(NestedRootTest, RootsOfPolynomialsExactly)
{
    const NestedRoot x = Nested(0, 1, S(2, -1, 2)); // √(2 − √2)
    // Coefficients run from the constant term upwards. From x² = 2 − √2 follows (x² − 2)² = 2,
    // which expands to this quartic; it has only even powers, so −x is a root as well.
    const Poly quartic({2, 0, -4, 0, 1});         // x⁴ − 4x² + 2
    EXPECT_TRUE(IsRootOf(quartic, x));
    EXPECT_TRUE(IsRootOf(quartic, -x));
    // Moving the constant by 10⁻³⁰ makes the value at x exactly 10⁻³⁰, which a test for being
    // nearly zero would let through.
    EXPECT_FALSE(IsRootOf(quartic + Poly(Rational(Integer(1), PowerOfTen(30))), x));
    EXPECT_FALSE(IsRootOf(Poly({-2, 0, 1}), x)); // x² − 2: √2 is the nearest Surd, not this
    // (1 ± √(7 − 2√5))/2 solve (x² − x)² − 3(x² − x) + 1 = 0.
    const Poly e({0, -1, 1});
    // With R = 7 − 2√5, both x = (1 ± √R)/2 give x² − x = (R − 1)/4 = (3 − √5)/2, a root of y² −
    // 3y + 1. That is why the mirror, which keeps the shift 1/2, is a root too, while the negated
    // value, with shift −1/2, is not.
    const Poly equation = e * e - Poly(3) * e + Poly(1);
    const NestedRoot upper = Nested(Rational(1, 2), Rational(1, 2), S(7, -2, 5));
    EXPECT_TRUE(IsRootOf(equation, upper));
    EXPECT_TRUE(IsRootOf(equation, upper.Mirror()));
    EXPECT_FALSE(IsRootOf(equation, -upper));
}

TEST(NestedRootTest, DecimalsAreRoundedExactly)
{
    // √(1/64 ± 10⁻³⁰·√2) = 1/8 ± a hair: 0,125 in any float, yet one rounds
    // up and the other down.
    const Surd hair = Surd(Rational(Integer(1), PowerOfTen(30))) * Surd::SquareRoot(2);
    // The root moves by about four times the change under it, so it lands some 6·10⁻³⁰ above the
    // tie at 0,125, and the next value as far below it.
    const NestedRoot up = Nested(0, 1, Surd(Rational(1, 64)) + hair);
    const NestedRoot down = Nested(0, 1, Surd(Rational(1, 64)) - hair);
    EXPECT_EQ(Approximate(up).mantissa, "0,13");
    EXPECT_EQ(Approximate(down).mantissa, "0,12");
    // Rounding goes by magnitude and the sign is put back as U+2212, not as an ASCII hyphen.
    EXPECT_EQ(Approximate(-up).mantissa, "\u22120,13");
    const Approximation tiny = Approximate(
        Nested(-1, 1, Surd(1) + Surd(Rational(Integer(1), PowerOfTen(10))) * Surd::SquareRoot(2)));
    // Far below a millionth, the result is two significant digits with a separate power of ten:
    // 7,07·10⁻¹¹ becomes 7,1 and −11.
    EXPECT_EQ(tiny.mantissa, "7,1");
    EXPECT_EQ(tiny.exponent, -11);
    EXPECT_EQ(Approximate(Nested(0, 1, S(2, -1, 2))).mantissa, "0,77");
    // The value is about −0,29496, close to the step at 0,295, so an error in the third decimal
    // would already show.
    EXPECT_EQ(Approximate(Nested(Rational(1, 2), Rational(-1, 2), S(7, -2, 5))).mantissa, "\u22120,29");
}

// Random roots against a float of 600 bits, away from the halves where only
// the exact rounding can decide.
TEST(NestedRootTest, DecimalsAgreeWithALongFloat)
{
    // A fixed seed repeats the same 400 draws on every run, so a failure can be reproduced.
    tamvel::algebra::testing::SplitMix64 random(7);
    // Draws a whole number from −size to size, both ends included: 2·size + 1 possible values,
    // moved down by size.
    const auto small = [&random](long size) { return static_cast<long>(random.Below(2 * size + 1)) - size; };
    int checked = 0;
    for (int i = 0; i < 400; ++i) {
        const long m = 2 + static_cast<long>(random.Below(6));
        const Surd radicand = S(small(30), small(9), m, 1 + static_cast<long>(random.Below(4)));
        // Make throws on radicands that are not positive, and rational ones give plain Surds. The
        // latter do turn up, when the drawn q is 0 or when m is 4.
        if (radicand.Sign() <= 0 || radicand.IsRational())
            continue;
        Rational shift(small(20), 1 + static_cast<long>(random.Below(5)));
        // The numerator is ±1 to ±5 and so never zero, which keeps the root part in the value.
        Rational scale((random.Below(2) ? 1 : -1) * (1 + static_cast<long>(random.Below(5))),
                       1 + static_cast<long>(random.Below(3)));
        // A fraction built from two numbers is not reduced by itself, and GMP arithmetic expects
        // lowest terms: 4/2 has to become 2/1 first.
        shift.canonicalize();
        scale.canonicalize();
        const auto made = NestedRoot::Make(shift, scale, radicand);
        if (!std::holds_alternative<NestedRoot>(made))
            continue;
        const NestedRoot x = std::get<NestedRoot>(made);
        mpf_class value(ToFloat(radicand, 600), 600);
        mpf_sqrt(value.get_mpf_t(), value.get_mpf_t());
        value = mpf_class(shift, 600) + mpf_class(scale, 600) * value;
        const mpf_class size = abs(value);
        // Small values are written with two significant digits instead of two decimals, a rule the
        // reference text below does not follow.
        if (size < 0.1)
            continue;
        // Adding a half and taking the floor rounds the magnitude to hundredths: 3,187 gives 318,7
        // + 0,5 = 319,2, hence 319 and the text 3,19.
        mpf_class hundredths = size * 100 + 0.5;
        mpf_class floor(0, 600);
        mpf_floor(floor.get_mpf_t(), hundredths.get_mpf_t());
        // A remainder this small means size·100 is at a half or barely past it.
        if (hundredths - floor < 1e-9)
            continue;
        std::string digits = Integer(floor).get_str();
        // Pads to three digits so that one stands before the comma: 29 becomes 029 and then 0,29.
        digits.insert(0, 3 - std::min<std::size_t>(3, digits.size()), '0');
        digits.insert(digits.size() - 2, ",");
        EXPECT_EQ(Approximate(x).mantissa, (sgn(value) < 0 ? "\u2212" : "") + digits) << PlainText(Num(x));
        ++checked;
    }
    // The filters above skip many draws; this keeps the test from passing with hardly anything
    // compared.
    EXPECT_GT(checked, 100);
}

TEST(NestedRootTest, DenestsIntoSquareRootsOfRationalsOnly)
{
    // With c = √(p² − q²m) rational, √(p + q√m) = √((p + c)/2) ± √((p − c)/2), the sign being that
    // of q. For 5 − 2√6, c = √(25 − 24) = 1 gives √3 − √2; for 2 + √2, c = √2 is irrational, so
    // there is no split. The larger term comes first and the second carries the sign.
    const struct {
        const char *name;
        Surd value;
        std::optional<std::pair<Surd, Surd>> root;
    } cases[] = {
        {"two roots", S(2, 1, 3), std::pair{Surd::SquareRoot(Rational(3, 2)), Surd::SquareRoot(Rational(1, 2))}},
        {"two roots, minus", S(5, -2, 6), std::pair{Surd::SquareRoot(3), -Surd::SquareRoot(2)}},
        {"a Surd", S(3, -2, 2), std::pair{Surd::SquareRoot(2), Surd(-1)}},
        {"no square under the root", S(2, 1, 2), std::nullopt},
        {"only with fourth roots", S(3, 2, 3), std::nullopt},
        {"negative conjugate", S(1, 1, 2), std::nullopt},
        {"negative", S(-3, 1, 2), std::nullopt},
        {"rational", Surd(4), std::nullopt},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const auto root = Denest(c.value);
        ASSERT_EQ(root.has_value(), c.root.has_value());
        if (!root)
            continue;
        EXPECT_EQ(root->first, c.root->first);
        EXPECT_EQ(root->second, c.root->second);
        // Surds with different roots cannot be added, so √3 − √2 has no sum to square. Only a pair
        // with a rational term, such as √2 and −1, can be multiplied back to the radicand.
        if (root->first.IsRational() || root->second.IsRational()) {
            EXPECT_EQ((root->first + root->second) * (root->first + root->second), c.value);
        }
    }
}

TEST(NestedRootTest, Writing)
{
    // A minus before a denested sum needs brackets, −(√3 − √2), but a shift draws the terms into
    // one numerator, where each takes its own sign: (2 − √6 − √2)/2. After ± the brackets come
    // back, since the sign covers the whole sum.
    const struct {
        const char *name;
        NestedRoot value;
        const char *single, *negative, *pair;
    } cases[] = {
        {"nested", Nested(0, 1, S(2, -1, 2)), "√(2 − √2)", "−√(2 − √2)", "±√(2 − √2)"},
        {"a positive root first under the root", Nested(0, 1, S(-1, 1, 2)), "√(√2 − 1)", "−√(√2 − 1)",
         "±√(√2 − 1)"},
        {"a square in front", Nested(0, 1, S(8, 4, 2)), "2√(2 + √2)", "−2√(2 + √2)", "±2√(2 + √2)"},
        {"over a denominator", Nested(0, 1, S(5, 1, 5, 2)), "√(10 + 2√5)/2", "−√(10 + 2√5)/2",
         "±√(10 + 2√5)/2"},
        {"shifted", Nested(Rational(1, 2), Rational(1, 2), S(7, -2, 5)), "(1 + √(7 − 2√5))/2",
         "(−1 − √(7 − 2√5))/2", "(1 ± √(7 − 2√5))/2"},
        {"denested over 2", Nested(0, 1, S(2, 1, 3)), "(√6 + √2)/2", "−(√6 + √2)/2", "±(√6 + √2)/2"},
        {"denested", Nested(0, 1, S(5, -2, 6)), "√3 − √2", "−(√3 − √2)", "±(√3 − √2)"},
        {"denested and shifted", Nested(-1, 1, S(2, 1, 3)), "(−2 + √6 + √2)/2", "(2 − √6 − √2)/2",
         "(−2 ± (√6 + √2))/2"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PlainText(Num(c.value)), c.single);
        EXPECT_EQ(PlainText(Num(-c.value)), c.negative);
        // One root is enough to write both: the other member of the pair is its mirror about the
        // shift.
        EXPECT_EQ(PlainText(PlusMinusPair(c.value)), c.pair);
    }
    // √(3 − 2√2) collapses to a Surd, so no NestedRoot can carry it; shift, scale and the two
    // denested terms are passed separately to keep the ± form.
    EXPECT_EQ(PlainText(PlusMinusDenested(0, 1, *Denest(S(3, -2, 2)))), "±(√2 − 1)");
    EXPECT_EQ(PlainText(PlusMinusDenested(Rational(1, 2), Rational(1, 2), *Denest(S(6, -2, 5)))), "(1 ± (√5 − 1))/2");
}

TEST(NestedRootTest, AnswerMergesBothListsInOrder)
{
    const NestedRoot low = Nested(0, 1, S(2, -1, 2));  // √(2 − √2) = 0,77
    const NestedRoot high = Nested(0, 1, S(2, 1, 2));  // √(2 + √2) = 1,85
    // Both lists are given in ascending order. A ± pair stands where its larger member belongs: in
    // the first row −√(2 + √2) is the smallest value, yet ±√(2 − √2) leads because 0,77 < 1,85.
    // Values without their mirror, as in the third row, are placed one by one.
    const struct {
        const char *name;
        std::vector<Surd> values;
        std::vector<NestedRoot> nested;
        const char *answer;
    } cases[] = {
        {"pairs", {}, {-high, -low, low, high}, "Ответ: ±√(2 − √2); ±√(2 + √2)."},
        {"a pair between Surds", {Surd(-1), Surd::SquareRoot(2)}, {-low, low}, "Ответ: −1; ±√(2 − √2); √2."},
        {"singles between Surds", {-Surd::SquareRoot(2), Surd(1)}, {-high, low},
         "Ответ: −√(2 + √2); −√2; √(2 − √2); 1."},
        {"a Surd pair around nested ones", {S(1, -1, 2), S(1, 1, 2)}, {-low, low},
         "Ответ: ±√(2 − √2); 1 ± √2."},
    };
    for (const auto &c : cases) {
        Roots roots;
        roots.kind = Roots::Kind::Listed;
        roots.values = c.values;
        roots.nested = c.nested;
        EXPECT_EQ(AnswerText(roots), c.answer) << c.name;
    }
    // A medium with a bar finds the root under the root as nodes.
    Roots pair;
    pair.kind = Roots::Kind::Listed;
    pair.nested = {-low, low};
    const Step answer = AnswerStep(pair);
    // The form must be the second run and an expression; std::get throws if that run holds
    // something else.
    const Expr &form = std::get<Expr>(answer.runs[1]);
    ASSERT_EQ(form.kind, ExprKind::PlusMinus);
    ASSERT_EQ(form.children[0].kind, ExprKind::Root);
    // The path goes from ± to the outer root, to its radicand 2 − √2, to the second term of that,
    // and ends at the inner √2. The ASSERTs above stop the test before a tree of another shape is
    // walked.
    EXPECT_EQ(form.children[0].children[0].children[1].children[0].kind, ExprKind::Root);
}

} // namespace
