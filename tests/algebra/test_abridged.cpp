// Huge numbers cut for the screen: where the cut falls, the count in
// Russian, and that only the copy is cut.
#include "abridged.h"
#include "plain_text.h"
#include "working.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>

namespace {

using namespace tamvel::algebra;

// "1234567890" over and over, `n` digits long.
std::string Cycle(std::size_t n)
{
    std::string digits;
    for (std::size_t i = 0; i < n; ++i)
        digits += char('0' + (i + 1) % 10);
    return digits;
}

Integer Big(const std::string &digits) { return Integer(digits, 10); }

const std::string kTen = "1234567890";

// The note of a cut, "…[99 980 цифр]…", whose blanks are no-break spaces.
std::string Cut(const std::string &count)
{
    std::string note = "…[";
    for (char c : count)
        note += c == ' ' ? std::string("\u00A0") : std::string(1, c);
    return note + "]…";
}

TEST(AbridgedTest, Table)
{
    struct Case {
        const char *name;
        Expr expr;
        std::string shown;
    } const cases[] = {
        {"ShortNumberUntouched", Digits("49"), "49"},
        {"FortyDigitsStillWhole", Digits(Cycle(40)), Cycle(40)},
        {"FortyOneDigitsCut", Digits(Cycle(41)), kTen + Cut("21 цифра") + "2345678901"},
        {"HundredThousandDigits", Digits(Cycle(100000)), kTen + Cut("99 980 цифр") + kTen},
        {"NegativeKeepsItsMinus", Num(Integer(-Big(Cycle(50)))), "−" + kTen + Cut("30 цифр") + kTen},
        {"FractionCutAboveAndBelow", Num(Rational(Big("7" + Cycle(60)), Big("3" + std::string(44, '0')))),
         "7123456789" + Cut("41 цифра") + "1234567890/3000000000" + Cut("25 цифр") + "0000000000"},
        {"SurdCutInEachPart", Num(Surd::Make(Big("1" + std::string(49, '0') + "1"), Big("1" + std::string(50, '0')), 2, 7)),
         "(1000000000" + Cut("31 цифра") + "0000000001 + 1000000000" + Cut("31 цифра") + "0000000000√2)/7"},
        {"RadicandCut", Sqrt(Digits(Cycle(60))), "√" + kTen + Cut("40 цифр") + kTen},
        {"DecimalCutOnEachSideOfTheComma", Digits(Cycle(50) + "," + Cycle(42)),
         kTen + Cut("30 цифр") + kTen + "," + kTen + Cut("22 цифры") + "3456789012"},
        {"DecimalWithAShortWholePart", Digits("3," + Cycle(60)), "3," + kTen + Cut("40 цифр") + kTen},
        {"ShortDecimalUntouched", Digits("0,25"), "0,25"},
        {"FormulaAroundKept", Eq(Sym("D"), Sub(Square(Num(Big(Cycle(45)))), Digits("4"))),
         "D = " + kTen + Cut("25 цифр") + "6789012345² − 4"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(PlainText(Abridged(c.expr)), c.shown) << c.name;
}

// n copies of `e`.
std::vector<Expr> Copies(std::size_t n, const Expr &e) { return std::vector<Expr>(n, e); }

// "x + x + … + x" written out: `n` terms joined by `sign`.
std::string Joined(std::size_t n, const std::string &term, const std::string &sign)
{
    std::string text = term;
    for (std::size_t i = 1; i < n; ++i)
        text += sign + term;
    return text;
}

// A line of 100 000 characters typed as x + x + … + x = 0 would take the
// screen seconds to lay out: its first and last terms stand for it.
TEST(AbridgedTest, LongSumsAndProducts)
{
    const struct {
        const char *name;
        Expr expr;
        std::string shown;
    } cases[] = {
        {"FortyTermsWhole", Add(Copies(40, Sym("x"))), Joined(40, "x", " + ")},
        {"FortyOneTermsCut", Add(Copies(41, Sym("x"))),
         Joined(20, "x", " + ") + " + " + Cut("11 слагаемых") + " + " + Joined(10, "x", " + ")},
        {"SubtractedTermsKeepTheirSigns", Add(Copies(60, Neg(Sym("x")))),
         "−" + Joined(20, "x", " − ") + " + " + Cut("30 слагаемых") + " − " + Joined(10, "x", " − ")},
        {"TwentyOneTermsLeftOut", Add(Copies(51, Digits("2"))),
         Joined(20, "2", " + ") + " + " + Cut("21 слагаемое") + " + " + Joined(10, "2", " + ")},
        {"ProductOfNumbers", Times(Copies(50000, Digits("2"))),
         Joined(20, "2", "·") + "·" + Cut("49 970 множителей") + "·" + Joined(10, "2", "·")},
        {"CutInsideAnEquation", Eq(Add(Copies(100, Sym("x"))), Digits("0")),
         Joined(20, "x", " + ") + " + " + Cut("70 слагаемых") + " + " + Joined(10, "x", " + ") + " = 0"},
        // A pupil's square brackets stay square on the screen.
        {"SquareBracketsKept", Paren(Add(Sym("x"), Digits("1")), Bracket::Square), "[x + 1]"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(PlainText(Abridged(c.expr)), c.shown) << c.name;
}

TEST(AbridgedTest, CountsInRussian)
{
    const struct {
        std::size_t count;
        const char *text;
    } cases[] = {
        {21, "21 цифра"},   {22, "22 цифры"},         {24, "24 цифры"},          {25, "25 цифр"},
        {111, "111 цифр"},  {112, "112 цифр"},        {114, "114 цифр"},         {121, "121 цифра"},
        {1001, "1001 цифра"}, {10000, "10 000 цифр"}, {99980, "99 980 цифр"}, {1000002, "1 000 002 цифры"},
    };
    for (const auto &c : cases)
        EXPECT_EQ("…[" + DigitCount(c.count) + "]…", Cut(c.text)) << c.count;
}

TEST(AbridgedTest, StepKeepsItsWordsAndKind)
{
    const Step step{StepKind::ClearDenominators,
                    {std::string("Умножим обе части уравнения на "), Num(Big(Cycle(41))), std::string(".")}};
    const Step shown = Abridged(step);
    EXPECT_EQ(shown.kind, StepKind::ClearDenominators);
    EXPECT_EQ(PlainText(shown), "Умножим обе части уравнения на " + kTen + Cut("21 цифра") + "2345678901.");
}

// Every step of a working with a coefficient of 3000 digits: the screen's
// copy has no run longer than the limit, the working keeps every digit.
TEST(AbridgedTest, OnlyTheCopyOfAWorkingIsCut)
{
    const std::string huge = Cycle(3000);
    const Working working = Solve(Coefficient{Big(huge), NumberForm::Integer},
                                  Coefficient{Rational(-7, 2), NumberForm::Fraction},
                                  Coefficient{Rational(1, 2), NumberForm::Decimal});
    const std::regex tooLong("[0-9]{41}");
    for (const Step &step : working.steps) {
        const std::string shown = PlainText(Abridged(step));
        EXPECT_FALSE(std::regex_search(shown, tooLong)) << shown;
    }
    EXPECT_NE(PlainText(working).find(huge), std::string::npos);
    EXPECT_NE(PlainText(Abridged(working.steps.front())).find(Cut("2980 цифр")), std::string::npos);
}

} // namespace
