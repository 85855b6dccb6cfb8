// Many random equations: every root in the answer, put back into the typed
// equation in exact arithmetic, gives zero; Vieta's theorem holds; the roots
// are as many as the discriminant says; and the text keeps print typography.
#include "plain_text.h"
#include "random_equations.h"
#include "reader.h"
#include "working.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

using namespace tamvel::algebra;
using tamvel::algebra::testing::RandomCoefficient;
using tamvel::algebra::testing::SplitMix64;

// Print typography: no "+ −3", no "1x", no "+ 0x", no "/1", no hyphen for minus.
void ExpectPrintTypography(const std::string &text, const std::string &equation)
{
    // U+2212 takes three bytes in UTF-8, none of them equal to the hyphen's byte. A typographic
    // minus therefore passes the hyphen search below, while a hyphen anywhere in the working fails
    // it, in words as well as in formulas.
    EXPECT_EQ(text.find("+ \u2212"), std::string::npos) << equation << "\n" << text;
    EXPECT_EQ(text.find("\u2212 \u2212"), std::string::npos) << equation << "\n" << text;
    EXPECT_EQ(text.find('-'), std::string::npos) << equation << "\n" << text;
    // Nothing is written over 1.
    for (std::size_t at = text.find("/1"); at != std::string::npos; at = text.find("/1", at + 1)) {
        // A longer denominator may begin with 1: "3/16" passes because a digit follows, while
        // "3/1" at the end of the text or before a blank fails.
        const bool moreDigits = at + 2 < text.size() && text[at + 2] >= '0' && text[at + 2] <= '9';
        EXPECT_TRUE(moreDigits) << equation << "\n" << text;
    }
    // The byte before an x decides whether a bare 1 or 0 stands as its coefficient. An x that
    // opens the text has no such byte and is skipped.
    for (std::size_t at = text.find('x'); at != std::string::npos; at = text.find('x', at + 1)) {
        if (at == 0)
            continue;
        const char before = text[at - 1];
        // A 1 or 0 may end a longer number: "21x" has a digit two bytes back and "0,1x" a comma,
        // so both pass. In "−1x" that byte is the last one of U+2212, so the coefficient counts as
        // a bare 1 and fails.
        const bool numberBefore = at >= 2 && ((text[at - 2] >= '0' && text[at - 2] <= '9') || text[at - 2] == ',');
        EXPECT_FALSE((before == '1' || before == '0') && !numberBefore) << equation << "\n" << text;
    }
}

// Takes the coefficients as typed text, so reading, solving and typesetting are tested together.
// The expected results are derived here from a, b and c, independently of the steps of the
// working.
void CheckOne(const std::string &ta, const std::string &tb, const std::string &tc)
{
    const std::string equation = ta + " " + tb + " " + tc;
    const Coefficient a = ReadNumber(ta, "a");
    const Coefficient b = ReadNumber(tb, "b");
    const Coefficient c = ReadNumber(tc, "c");
    const Working working = Solve(a, b, c);
    const std::vector<Surd> &roots = working.roots.values;

    // Each root satisfies the equation as typed.
    for (const Surd &x : roots)
        EXPECT_TRUE((Surd(a.value) * x * x + Surd(b.value) * x + Surd(c.value)).IsZero()) << equation;
    // Strict order also means that a double root is listed once.
    for (std::size_t i = 1; i < roots.size(); ++i)
        EXPECT_LT(roots[i - 1], roots[i]) << equation;

    // As many roots as the discriminant says.
    if (a.value != 0) {
        // For 2, −7, 3 this is 49 − 24 = 25, so two roots are expected; zero gives one and a
        // negative value none. The arithmetic is exact, so a zero discriminant is recognised
        // without a tolerance.
        const Rational d = b.value * b.value - 4 * a.value * c.value;
        const std::size_t expected = sgn(d) > 0 ? 2 : sgn(d) == 0 ? 1 : 0;
        // A wrong count would make front, back and the indexing further down invalid, hence
        // ASSERT. It leaves this function, and the calling loop goes on to the next equation.
        ASSERT_EQ(roots.size(), expected) << equation;
        ASSERT_EQ(working.roots.kind, expected ? Roots::Kind::Listed : Roots::Kind::None) << equation;
        if (expected > 0) {
            // With a double root, front and back are the same element, and Vieta still holds: x² −
            // 6x + 9 gives 3 + 3 = 6 and 3 · 3 = 9.
            const Surd &x1 = roots.front();
            const Surd &x2 = roots.back();
            EXPECT_EQ(x1 + x2, Surd(Rational(-b.value / a.value))) << equation;
            EXPECT_EQ(x1 * x2, Surd(Rational(c.value / a.value))) << equation;
        }
        // The parabola is expected whenever a is not zero, even without real roots. Its vertex is
        // at −b/(2a), which is 7/4 for 2, −7, 3.
        ASSERT_TRUE(working.parabola.has_value());
        EXPECT_EQ(working.parabola->x0, Rational(-b.value / (2 * a.value))) << equation;
    } else if (b.value != 0) {
        // The loop above has already put the root into bx + c, so the count is what remains to
        // check.
        EXPECT_EQ(roots.size(), 1u) << equation;
    } else {
        // With a and b both zero the equation reads c = 0, which holds for every x or for none.
        EXPECT_EQ(working.roots.kind, c.value == 0 ? Roots::Kind::Every : Roots::Kind::None) << equation;
    }

    const std::string text = PlainText(working);
    ExpectPrintTypography(text, equation);
    // The text ends in a newline, so the search starts one character before it and finds the
    // newline in front of the last line. If there is none, npos + 1 wraps to 0 and the whole text
    // is compared.
    const std::size_t lastLine = text.rfind('\n', text.size() - 2);
    EXPECT_EQ(text.substr(lastLine + 1), AnswerText(working.roots) + "\n") << equation;

    // The approximations shown are within half a unit of their last digit.
    for (const Step &step : working.steps) {
        if (step.kind != StepKind::Approximations)
            continue;
        // Both roots are read without a further check, so this relies on the step appearing where
        // two roots are listed.
        for (std::size_t i = 0; i < 2; ++i) {
            const Approximation shown = Approximate(roots[i]);
            std::string mantissa = shown.mantissa;
            // The sign is taken off first, as std::stod does not accept U+2212; the 3 below is its
            // length in bytes.
            const bool negative = mantissa.starts_with("\u2212");
            if (negative)
                mantissa = mantissa.substr(3);
            const std::size_t comma = mantissa.find(',');
            // One unit of the last digit shown: "4,7" with exponent −8 has one digit after the
            // comma, so the unit is 10⁻⁹. The mantissa must contain a comma for this count and for
            // the replacement below.
            const double step10 = std::pow(10.0, -static_cast<double>(mantissa.size() - comma - 1) + shown.exponent);
            mantissa[comma] = '.';
            const double value = (negative ? -1 : 1) * std::stod(mantissa) * std::pow(10.0, shown.exponent);
            const double exact = roots[i].ToDouble();
            // Larger or infinite values are skipped, because a double is too coarse there to judge
            // the digits.
            if (std::isfinite(exact) && std::abs(exact) < 1e15) {
                // 0,38 shown for 0.38197 is off by about 0.002, within half of 0.01. The small
                // surplus over one half and the term relative to the root allow for rounding in
                // the double arithmetic of this check itself.
                EXPECT_LE(std::abs(value - exact), step10 * 0.5000001 + std::abs(exact) * 1e-15) << equation;
            }
        }
    }
}

TEST(PropertyTest, RandomEquations)
{
    // The seed is fixed, so a failure can be repeated.
    SplitMix64 random(20261216);
    for (int i = 0; i < 3000; ++i) {
        const int digits = i % 3 == 0 ? 2 : 6;
        CheckOne(RandomCoefficient(random, digits), RandomCoefficient(random, digits),
                 RandomCoefficient(random, digits));
    }
}

// Equations built from chosen rational roots reach the branches that
// random coefficients rarely do: integer roots, double roots, Vieta.
TEST(PropertyTest, EquationsFromRoots)
{
    // The roots are chosen first and the coefficients follow from them, so the discriminant is a
    // rational square and the roots come out rational.
    SplitMix64 random(7);
    for (int i = 0; i < 2000; ++i) {
        // Odd rounds give a whole r1, even rounds a denominator of up to 6. Adding 1 keeps the
        // denominator from being zero.
        const Rational r1(static_cast<long>(random.Below(41)) - 20, static_cast<long>(random.Below(i % 2 ? 1 : 6) + 1));
        // Reusing r1 about one time in five produces double roots, which independent draws would
        // seldom give.
        const Rational r2 = random.Below(5) == 0 ? r1 : Rational(static_cast<long>(random.Below(41)) - 20, 1 + static_cast<long>(random.Below(3)));
        const long size = static_cast<long>(random.Below(7)) + 1;
        // The size starts at 1, so k is not zero and the equation stays quadratic, with either
        // sign in front of x².
        const Rational k(random.Below(2) ? size : -size);
        // These are the coefficients of k(x − r1)(x − r2). With k = 2, r1 = 3 and r2 = 1/2 they
        // are 2, −7 and 3.
        Rational a = k, b = -k * (r1 + r2), c = k * r1 * r2;
        a.canonicalize();
        b.canonicalize();
        c.canonicalize();
        CheckOne(FormatNumber(a), FormatNumber(b), FormatNumber(c));
    }
}

} // namespace
