// Polynomials with rational coefficients, and the sides of what was read
// expanded into them: values, denominators as written, and the bounds.
#include "plain_text.h"
#include "poly.h"
#include "school.h"
#include "school_value.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace {

using namespace tamvel::algebra;

// Keeps expected values exact: text such as "-3/4" becomes a fraction without passing through a
// double, which could not hold 1/3.
Rational Q(const char *text) { return Rational(text, 10); }

// Coefficients run from the constant term upwards, so P({"1", "-4", "1"}) is x² − 4x + 1, the
// reverse of how it is written on paper.
Poly P(std::initializer_list<const char *> lowestFirst)
{
    std::vector<Rational> k;
    for (const char *c : lowestFirst)
        k.push_back(Q(c));
    return Poly(std::move(k));
}

// Goes through ToExpr and PlainText, so a comparison made with it also depends on the typesetting:
// a true minus sign, superscript powers, and brackets round a fractional coefficient but not round
// a fractional constant.
std::string Text(const Poly &p) { return PlainText(ToExpr(p)); }

TEST(PolyTest, Arithmetic)
{
    const Poly x = Poly::X();
    EXPECT_EQ(Text((x - Poly(1)) * (x + Poly(1))), "x² − 1");
    EXPECT_EQ(Text((x + Poly(1)).Pow(3)), "x³ + 3x² + 3x + 1");
    EXPECT_EQ(Text(Poly(Q("1/2")) * x - Poly(3)), "(1/2)x − 3");
    EXPECT_EQ(Text(-x + Poly(Q("1/2"))), "−x + 1/2");
    EXPECT_EQ(Text(Poly::Monomial(Q("-3/4"), 2)), "−(3/4)x²");
    EXPECT_EQ(Text(P({"4", "0", "-5", "0", "1"})), "x⁴ − 5x² + 4");
    EXPECT_EQ(Text(Poly()), "0");

    // Cancelling leading terms lowers the degree; zero has degree −1.
    const Poly difference = (x * x + x) - x * x;
    // The x² terms cancel and leave x, so the degree must be recomputed after a subtraction, not
    // taken from the larger operand.
    EXPECT_EQ(difference.Degree(), 1);
    EXPECT_EQ(difference, x);
    EXPECT_EQ((x - x).Degree(), -1);
    EXPECT_TRUE((x - x).IsZero());
    // High zeros handed to the constructor are dropped: 1 + 2x + 0x² + 0x³ has degree 1. Equality
    // and Leading rely on this trimming.
    EXPECT_EQ(P({"1", "2", "0", "0"}).Degree(), 1);
    // Asking for a coefficient above the degree gives 0 instead of failing.
    EXPECT_EQ(P({"1", "2"}).At(5), 0);
    EXPECT_EQ(P({"0", "0", "3"}).Leading(), 3);
    // Dividing 4x + 2 by its leading 4 gives x + 1/2.
    EXPECT_EQ(P({"2", "4"}).Monic(), P({"1/2", "1"}));
    EXPECT_EQ(x.Pow(0), Poly(1));
}

TEST(PolyTest, Values)
{
    const Poly p = P({"1", "-4", "1"}); // x² − 4x + 1, roots 2 ± √3
    // 1/4 − 4·(1/2) + 1 = −3/4.
    EXPECT_EQ(p.Value(Q("1/2")), Q("-3/4"));
    EXPECT_EQ(p.Value(Q("0")), 1);
    // The arguments 2, 1, 3, 1 stand for (2 + 1·√3)/1. Its square is 7 + 4√3, and 7 + 4√3 − 8 −
    // 4√3 + 1 is exactly zero, which rounded arithmetic could miss.
    EXPECT_TRUE(p.Value(Surd::Make(2, 1, 3, 1)).IsZero());
    EXPECT_TRUE(p.Value(Surd::Make(2, -1, 3, 1)).IsZero());
    // √2·√2 has to collapse to the rational 2 for the result to equal Surd(0).
    EXPECT_EQ(P({"-2", "0", "1"}).Value(Surd::SquareRoot(2)), Surd(0));
    EXPECT_EQ(P({"0", "1"}).Value(Surd::SquareRoot(2)), Surd::SquareRoot(2));
}

TEST(PolyTest, DivisionAndCommonDivisor)
{
    // x³ − 1 = (x − 1)(x² + x + 1), so nothing remains.
    const auto [q, r] = DivMod(P({"-1", "0", "0", "1"}), P({"-1", "1"}));
    EXPECT_EQ(q, P({"1", "1", "1"}));
    EXPECT_TRUE(r.IsZero());
    // The divisor 2x is not monic, so the quotient needs a fraction: x² + 1 = 2x·(x/2) + 1.
    const auto [q2, r2] = DivMod(P({"1", "0", "1"}), P({"0", "2"}));
    EXPECT_EQ(q2, P({"0", "1/2"}));
    EXPECT_EQ(r2, Poly(1));
    // A dividend of lower degree than the divisor comes back whole as the remainder.
    const auto [q3, r3] = DivMod(Poly(3), P({"0", "1"}));
    EXPECT_TRUE(q3.IsZero());
    EXPECT_EQ(r3, Poly(3));
    EXPECT_THROW(DivMod(Poly::X(), Poly()), std::domain_error);

    // (x − 1)(x + 1) and (x − 1)² share x − 1. A nonzero result is made monic, which gives one
    // answer where any constant multiple would also divide both.
    EXPECT_EQ(Gcd(P({"-1", "0", "1"}), P({"1", "-2", "1"})), P({"-1", "1"}));
    // With one operand zero, the other is returned in monic form: 2x + 2 becomes x + 1.
    EXPECT_EQ(Gcd(P({"2", "2"}), Poly()), P({"1", "1"}));
    EXPECT_EQ(Gcd(Poly(), P({"0", "3"})), Poly::X());
    EXPECT_EQ(Gcd(P({"1", "1"}), P({"-1", "1"})), Poly(1));
    // Two zeros have no monic divisor, so zero itself is the result.
    EXPECT_TRUE(Gcd(Poly(), Poly()).IsZero());
}

TEST(SchoolValueTest, DenominatorsAsWritten)
{
    struct Case {
        const char *name;
        const char *text;
        // Positions count from 1 and an opening bracket belongs to the divisor: in "3/(x-1) +
        // 1/(x+1)" the brackets are characters 3 and 13. The order matters too: for 1/(1 + 1/x)
        // the outer divisor comes first, with x + 1 as the numerator of (x + 1)/x.
        std::vector<std::pair<std::size_t, std::string>> denominators; // where, and what must not be zero
    } const cases[] = {
        {"TwoFractions", "3/(x-1) + 1/(x+1)", {{3, "x − 1"}, {13, "x + 1"}}},
        {"NumbersAreNoRestriction", "x/2 + 3:4 - x/(1,5)", {}},
        {"BeforeCancelling", "(x^2-4)/(x-2)", {{9, "x − 2"}}},
        {"NotMadeMonic", "1/(2x - 4)", {{3, "2x − 4"}}},
        {"RepeatedOnesEachListed", "1/x + 1/x", {{3, "x"}, {9, "x"}}},
        {"DivisorOfADivisor", "1/(1 + 1/x)", {{3, "x + 1"}, {10, "x"}}},
        {"PowerOfADivisor", "1/x^2", {{3, "x²"}}},
        {"SquareBrackets", "2/[x+3]", {{3, "x + 3"}}},
    };
    for (const Case &c : cases) {
        const SchoolExpr side = ReadExpression(c.text);
        const RationalFunction f = ToRationalFunction(side);
        // The loop below indexes both lists together, so a length mismatch has to stop the test
        // here.
        ASSERT_EQ(f.denominators.size(), c.denominators.size()) << c.name;
        for (std::size_t i = 0; i < c.denominators.size(); ++i) {
            EXPECT_EQ(f.denominators[i].written->begin, c.denominators[i].first) << c.name;
            EXPECT_EQ(Text(f.denominators[i].zero), c.denominators[i].second) << c.name;
        }
    }
}

TEST(SchoolValueTest, PolynomialOnlyWithoutXInADivisor)
{
    // The colon divides like the slash: (x + 1)²/4 = x²/4 + x/2 + 1/4, and the other x/2 makes the
    // middle term x.
    EXPECT_EQ(Text(*ToPoly(ReadExpression("x/2 + (x+1)^2 : 4"))), "(1/4)x² + x + 1/4");
    // The divisor is judged after expansion: x − x + 2 is the constant 2.
    EXPECT_EQ(Text(*ToPoly(ReadExpression("1/(x - x + 2)"))), "1/2");
    // The quotient would be x + 2, but the divisor excludes x = 2, so no polynomial is returned
    // even though the division is exact.
    EXPECT_FALSE(ToPoly(ReadExpression("(x^2-4)/(x-2)")));
    EXPECT_FALSE(ToPoly(ReadExpression("1/x")));
    EXPECT_EQ(Text(*ToPoly(ReadExpression("0·x^8"))), "0");
}

// Plain concatenation with no separator added; zero times gives an empty string.
std::string Repeat(const std::string &text, int times)
{
    std::string out;
    for (int i = 0; i < times; ++i)
        out += text;
    return out;
}

TEST(SchoolValueTest, Refuses)
{
    // 10^(8⁶) has about 870 000 bits, under the bound; its square or its
    // eighth power is over it.
    const std::string big = "(((((10^8)^8)^8)^8)^8)^8";
    struct Case {
        const char *name;
        // Owns its text because several inputs are built at run time. Positions in the messages
        // count characters, not bytes: eight groups of "x^8·" take 32 characters, which puts the
        // last x at 33.
        std::string text;
        std::string message;
    } const cases[] = {
        {"DivisorZero", "x/(1-1)", "Позиция 3: делитель равен нулю — на нуль делить нельзя."},
        {"DivisorZeroInBrackets", "3/(0)", "Позиция 3: делитель равен нулю — на нуль делить нельзя."},
        {"DivisorZeroForEveryX", "1 + 1/(x - x)", "Позиция 7: делитель равен нулю — на нуль делить нельзя."},
        {"DegreeOfAPower", "((x^8)^8)^2", "Позиция 1: после раскрытия скобок степень многочлена больше 64."},
        {"DegreeOfAProduct", "x^8·x^8·x^8·x^8·x^8·x^8·x^8·x^8·x",
         "Позиция 33: после раскрытия скобок степень многочлена больше 64."},
        {"DegreeOfImplicitProducts", std::string(65, 'x'),
         "Позиция 65: после раскрытия скобок степень многочлена больше 64."},
        {"DegreeOfACommonDenominator", [] {
             // The divisors x, x + 1, …, x + 64 are 65 different linear factors. The first 64 give
             // a common denominator of degree 64, still allowed, so the refusal points at the last
             // fraction.
             std::string text = "1/x";
             for (int i = 1; i <= 64; ++i)
                 text += " + 1/(x+" + std::to_string(i) + ")";
             return text;
         }(),
         "Позиция 691: после раскрытия скобок степень многочлена больше 64."},
        {"NumbersOfAPower", "(" + big + ")^2", "Позиция 1: при раскрытии скобок числа становятся слишком большими."},
        {"NumbersOfAProduct", big + "·" + big, "Позиция 26: при раскрытии скобок числа становятся слишком большими."},
        {"NumbersOfAPolynomialProduct", "(x + " + big + ")(x + " + big + ")",
         "Позиция 31: при раскрытии скобок числа становятся слишком большими."},
    };
    for (const Case &c : cases) {
        // Read outside the try block, so an error from the reader fails the test instead of
        // passing for a refusal to expand.
        const SchoolExpr side = ReadExpression(c.text);
        try {
            ToRationalFunction(side);
            // Reached when nothing was thrown; the loop still goes on to the remaining cases.
            ADD_FAILURE() << c.name << ": expanded";
        } catch (const SchoolInputError &error) {
            EXPECT_EQ(error.what(), c.message) << c.name;
        }
    }
    // The bound is inclusive: eight factors x^8 make degree 64, which is accepted.
    EXPECT_EQ(Text(*ToPoly(ReadExpression(Repeat("x^8·", 7) + "x^8"))), "x⁶⁴");
}

} // namespace
