// Exact numbers: square factors, the simplified form of (p + q√m)/s, its
// arithmetic, order and decimal approximations.
#include "number.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

using tamvel::algebra::Approximate;
using tamvel::algebra::Integer;
using tamvel::algebra::Rational;
using tamvel::algebra::Surd;
using tamvel::algebra::TakeOutSquares;

// Takes decimal digits as text, because many of the values here do not fit a built-in integer
// literal.
Integer Big(const char *digits) { return Integer(digits, 10); }

// Computes the power exactly in place, whatever its size; 3²⁰⁰¹ below has more than 900 digits.
Integer Pow(unsigned long base, unsigned long exponent)
{
    Integer power;
    mpz_ui_pow_ui(power.get_mpz_t(), base, exponent);
    return power;
}

// Expected split n = outside²·inside.
struct SplitCase {
    const char *name;
    Integer n;
    Integer outside;
    Integer inside;
};

TEST(TakeOutSquaresTest, Table)
{
    const Integer p6 = 999983;  // the largest prime below 10^6
    const Integer q6 = 1000003; // the smallest prime above 10^6
    // Zero is split as 0²·1, so inside is never 0 in these rows. An odd power leaves one factor
    // behind: 2⁶¹ = (2³⁰)²·2, and 3²⁰⁰¹·7⁴⁰·11 = (3¹⁰⁰⁰·7²⁰)²·33, where the spare 3 joins the 11.
    const SplitCase cases[] = {
        {"Zero", 0, 0, 1},
        {"One", 1, 1, 1},
        {"SquareFree", 33, 1, 33},
        {"Twelve", 12, 2, 3},
        {"PowerOfTwo", Integer(1) << 61, Integer(1) << 30, 2},
        {"PerfectSquare", 15500031 * 16129L, 127, 15500031},
        {"CubeOfPrime", 343, 7, 7},
        {"SquareOfPrimeAboveTable", q6 * q6, q6, 1},
        {"SquareOfLargestTablePrimeTimesPrimeAbove", p6 * p6 * q6, p6, q6},
        {"TwoPrimesAboveTable", q6 * 1000033, 1, q6 * 1000033},
        {"SquareOfPrimeAboveTableTimesSmall", q6 * q6 * 6, q6, 6},
        {"PrimeJustBelow10To18", Big("999999999999999989"), 1, Big("999999999999999989")},
        {"Beyond64BitsSmallSquares", Big("340282366920938463463374607431768211456") * 9 * 5, Big("18446744073709551616") * 3, 5},
        {"Beyond64BitsSquareOfBigPrime",
         Big("1000000000000000003") * Big("1000000000000000003") * 7, Big("1000000000000000003"), 7},
        {"HighPowersOfSmallPrimes", Pow(3, 2001) * Pow(7, 40) * 11, Pow(3, 1000) * Pow(7, 20), 33},
    };
    for (const SplitCase &c : cases) {
        const auto split = TakeOutSquares(c.n);
        EXPECT_EQ(split.outside, c.outside) << c.name;
        EXPECT_EQ(split.inside, c.inside) << c.name;
    }
}

// Below 10^4 every answer is checked against plain counting.
TEST(TakeOutSquaresTest, SmallNumbersAreFullySimplified)
{
    for (long n = 1; n < 10000; ++n) {
        const auto split = TakeOutSquares(n);
        // The product alone proves little, since outside 1 and inside n would satisfy it; the loop
        // below adds that no square from 4 up divides inside.
        ASSERT_EQ(split.outside * split.outside * split.inside, n) << n;
        for (long d = 2; d * d <= split.inside; ++d)
            ASSERT_NE(split.inside.get_si() % (d * d), 0) << n;
    }
}

TEST(TakeOutSquaresTest, LargeNumbersStayExact)
{
    // Beyond 10^18 a square factor may stay inside, but the product holds.
    const Integer n = Big("1000000000000000003") * Big("1000000000000000009") * Big("1000000000000000009") * 3;
    // Both outside 1 and outside 1000000000000000009 would be accepted here.
    const auto split = TakeOutSquares(n);
    EXPECT_EQ(split.outside * split.outside * split.inside, n);
}

TEST(SurdTest, KeepsTheSimplifiedForm)
{
    // p, q, m and s are what (p + q√m)/s must hold once squares are out, the common factor is
    // cancelled and s is positive. (6 − 3√8)/(−9) becomes (6 − 6√2)/(−9), then (−6 + 6√2)/9, then
    // (−2 + 2√2)/3. Rational values are kept with q = 0 and m = 1, whatever root they came from.
    struct Case {
        const char *name;
        Surd value;
        long p, q, m, s;
    } const cases[] = {
        {"RootOfSquareIsRational", Surd::Make(7, 1, 25, 4), 3, 0, 1, 1},
        {"SquareTakenOutAndCancelled", Surd::Make(4, 1, 12, 2), 2, 1, 3, 1},
        {"NegativeDenominatorMovesSign", Surd::Make(6, -3, 8, -9), -2, 2, 2, 3},
        {"CommonFactorOfAllThree", Surd::Make(-2, 1, 40, 4), -1, 1, 10, 2},
        {"NoCommonFactor", Surd::Make(-1, 2, 3, 5), -1, 2, 3, 5},
        {"ZeroRootPart", Surd::Make(5, 0, 7, 10), 1, 0, 1, 2},
        {"RootOfZero", Surd::Make(5, 3, 0, 10), 1, 0, 1, 2},
        {"RootOfFraction", Surd::SquareRoot(Rational(5, 3)), 0, 1, 15, 3},
        {"RootOfSquareFraction", Surd::SquareRoot(Rational(9, 4)), 3, 0, 1, 2},
        {"FromRational", Surd(Rational(-6, 4)), -3, 0, 1, 2},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(c.value.p(), c.p) << c.name;
        EXPECT_EQ(c.value.q(), c.q) << c.name;
        EXPECT_EQ(c.value.m(), c.m) << c.name;
        EXPECT_EQ(c.value.s(), c.s) << c.name;
    }
}

TEST(SurdTest, Arithmetic)
{
    // x and its conjugate are (7 ± √33)/4: the sum is 14/4 = 7/2 and the product (49 − 33)/16 = 1,
    // so the roots must cancel completely and leave rational Surds.
    const Surd x = Surd::Make(7, 1, 33, 4);
    const Surd y = x.Conjugate();
    EXPECT_EQ(x + y, Surd(Rational(7, 2)));
    EXPECT_EQ(x * y, Surd(1));
    EXPECT_EQ(x - x, Surd());
    // (1 + √2)² = 3 + 2√2
    const Surd r = Surd::Make(1, 1, 2, 1);
    EXPECT_EQ(r * r, Surd::Make(3, 2, 2, 1));
    EXPECT_EQ(r * Surd(Rational(1, 2)), Surd::Make(1, 1, 2, 2));
    // √2 and √3 do not fit into one p + q√m, so the sum is refused rather than approximated.
    EXPECT_THROW(r + Surd::Make(0, 1, 3, 1), std::domain_error);
}

TEST(SurdTest, SignAndOrder)
{
    // The small root of x² − 10⁶x + 1: the sign comes from comparing
    // squares, not from floating point.
    const Surd tiny = Surd::Make(1000000, -1, 999999999996, 2);
    // Up to the positive denominator the value is 10⁶ − √(10¹² − 4). The squares 10¹² and 10¹² − 4
    // differ by only 4, yet that settles the sign as positive.
    EXPECT_EQ(tiny.Sign(), 1);
    EXPECT_EQ((-tiny).Sign(), -1);
    // When p and q have opposite signs the larger square wins: 2 > 1 makes −1 + √2 positive, and 3
    // < 4 makes −2 + √3 negative.
    EXPECT_EQ(Surd::Make(-1, 1, 2, 1).Sign(), 1);
    EXPECT_EQ(Surd::Make(-2, 1, 3, 1).Sign(), -1);
    EXPECT_LT(Surd::Make(4, -1, 3, 1), Surd::Make(4, 1, 3, 1));
    EXPECT_LT(Surd(Rational(-1, 3)), Surd::Make(0, 1, 2, 10));
    // The root is about 10⁻⁶·(1 + 10⁻¹²). Dividing by it makes the tolerance relative; subtracting
    // doubles near 10⁶, which lie about 10⁻¹⁰ apart, would lose most of the digits.
    EXPECT_NEAR(tiny.ToDouble() / 1.000000000001e-6, 1.0, 1e-12);
}

TEST(ApproximateTest, Table)
{
    // Two decimals are the normal form, but small values keep two significant digits: √2/300 =
    // 0,00471… gives 0,0047. Rounding may carry, and two digits still remain: 0,0009996 gives
    // 0,0010. A value just above 10⁻⁶ is written plainly, while one near 10⁻⁷ moves its power into
    // exponent, which is 0 otherwise.
    struct Case {
        const char *name;
        Surd value;
        const char *mantissa;
        long exponent;
    } const cases[] = {
        {"TwoDecimals", Surd::Make(7, 1, 33, 4), "3,19", 0},
        {"NegativeUsesMinusSign", Surd::Make(-1, -1, 33, 4), "\u22121,69", 0},
        {"RoundsHalfUpFromBelow", Surd::Make(0, 1, 2, 1), "1,41", 0},
        {"KeepsTrailingZero", Surd(Rational(1, 10)), "0,10", 0},
        {"SmallGetsTwoSignificantDigits", Surd::Make(0, 1, 2, 300), "0,0047", 0},
        {"RoundingUpKeepsTwoDigits", Surd(Rational(9996, 10000000)), "0,0010", 0},
        {"JustAboveMillionthIsPlain", Surd::Make(1000000, -1, 999999999996, 2), "0,0000010", 0},
        {"TinyUsesExponent", Surd::Make(10000000, -1, 99999999999996, 2), "1,0", -7},
        {"TinyNegative", Surd::Make(-10000000, 1, 99999999999996, 2), "\u22121,0", -7},
        {"LargeKeepsAllDigits", Surd::Make(10000000000L, 1, 2, 1), "10000000001,41", 0},
    };
    for (const Case &c : cases) {
        // The text and the power of ten are checked separately, because the mantissa 1,0 alone
        // would not tell 10⁻⁷ from 1.
        const auto a = Approximate(c.value);
        EXPECT_EQ(a.mantissa, c.mantissa) << c.name;
        EXPECT_EQ(a.exponent, c.exponent) << c.name;
    }
}

} // namespace
