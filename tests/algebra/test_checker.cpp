// The checker on workings written by hand: every typical error found at its
// line by its rule, right workings in every accepted style left alone,
// errors carried forward, lines it cannot read, the answer, «Подсказка».
#include "checker.h"
#include "pupil_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace tamvel::algebra;

// Lays the whole working out as text for a failure message, a row per line: its number from 1, the
// line as typed, the verdict, the rule's id if there is one, the explanation and the right line.
// It walks `lines` and takes the verdict at the same index, so `checked` must come from a check of
// those same lines. GoogleTest evaluates what is streamed after an assertion only when that
// assertion fails, so passing rows never pay for this.
std::string Dump(const CheckedWorking &checked, const std::vector<std::string> &lines)
{
    std::string text;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const LineVerdict &v = checked.lines[i];
        // The verdict prints as the number of its enumerator, so a failure has to be read against
        // the order of Verdict. A line without a rule just leaves the id out; the test on `v.rule`
        // keeps the dereference away from an empty value.
        text += std::to_string(i + 1) + "  " + lines[i] + "  → " + std::to_string(static_cast<int>(v.verdict)) +
                (v.rule ? " " + std::string(InfoOf(*v.rule).id) : "") + " " + v.message + " | " + v.correct + "\n";
    }
    return text;
}

// Runs a whole working at once against a fresh Task. A task that cannot be read or lies outside
// the chapter throws from the Task constructor, so a slip in a table's `task` ends the test with
// an exception and the rows after it do not run.
CheckedWorking Check(const std::string &task, const std::vector<std::string> &lines)
{
    return CheckWorking(Task(task), lines);
}

// A working with a typical error in it. The lines before the wrong one set the scene, such as a
// right D before a wrong formula, and must not be judged errors themselves.
struct RuleCase {
    const char *name;
    const char *task;
    // Typed in this order; a later line is judged in the light of the earlier ones, so moving a
    // line can change which rule fits.
    std::vector<std::string> lines;
    std::size_t line; // the first wrong line, from 1
    Rule rule;
};

// The first Error in a working must fall on the expected line and carry the expected rule. Lines
// after it are not looked at, and a Note before it does not fail the row.
TEST(CheckerTest, EachTypicalErrorIsFoundAtItsLineByItsRule)
{
    // Rows that look alike differ in what the pupil mixed up. (5 ± 1)/3 for 3x² − 5x + 2 keeps the
    // whole −b = 5 and divides by a, which is No2a. (4 ± 2)/5 for 5x² − 8x + 3 has −k = 4 beside
    // √D = 2, where D1 = 16 − 15 = 1 would give (4 ± 1)/5, so the rule is D1With2a.
    const RuleCase cases[] = {
        {"CoefficientB", "2x^2 - 7x + 3 = 0", {"a = 2, b = 7, c = 3"}, 1, Rule::SignCoefficient},
        {"CoefficientCAfterEquation", "x^2 + 5x - 6 = 0", {"x^2 + 5x - 6 = 0", "a = 1, b = 5, c = 6"}, 2,
         Rule::SignCoefficient},
        {"CoefficientPutIntoD", "3x^2 - 4x - 7 = 0", {"a = 3, b = -4, c = -7", "D = b^2 - 4ac = 16 - 4*3*7"}, 2,
         Rule::SignCoefficient},
        {"CoefficientFromTheRightSide", "x(x + 4) = 12", {"a = 1, b = 4, c = 12"}, 1, Rule::SignCoefficient},

        {"MinusB", "2x^2 - 7x + 3 = 0", {"D = 25", "x1,2 = (-7 ± 5)/4"}, 2, Rule::SignMinusB},
        {"MinusBAfterCoefficients", "x^2 + 3x - 10 = 0", {"a = 1, b = 3, c = -10", "D = 9 + 40 = 49", "x1,2 = (3 ± 7)/2"},
         3, Rule::SignMinusB},
        {"MinusK", "3x^2 + 8x - 3 = 0", {"D1 = 25", "x1,2 = (4 ± 5)/3"}, 2, Rule::SignMinusB},

        {"FourAcWhenCIsNegative", "2x^2 + 3x - 5 = 0", {"D = 9 - 40 = -31"}, 1, Rule::Sign4ac},
        {"FourAcAdded", "x^2 - 5x + 6 = 0", {"a = 1, b = -5, c = 6", "D = 25 + 24 = 49"}, 2, Rule::Sign4ac},
        {"AcInD1", "3x^2 + 8x - 3 = 0", {"k = 4", "D1 = 16 - 9 = 7"}, 2, Rule::Sign4ac},

        {"MinusBSquared", "2x^2 - 7x + 3 = 0", {"D = -49 - 24 = -73"}, 1, Rule::MinusBSquared},
        {"MinusBSquaredAfterSubstitution", "x^2 - 3x - 4 = 0",
         {"a = 1, b = -3, c = -4", "D = (-3)^2 - 4*1*(-4) = -9 + 16 = 7"}, 2, Rule::MinusBSquared},

        {"DividedBy2", "2x^2 + 3x - 5 = 0", {"D = 49", "x1,2 = (-3 ± 7)/2"}, 2, Rule::No2a},
        {"DividedByA", "3x^2 - 5x + 2 = 0", {"D = 25 - 24 = 1", "D > 0", "x1,2 = (5 ± 1)/3"}, 3, Rule::No2a},
        {"NotDivided", "2x^2 - 5x + 2 = 0", {"D = 9", "x1,2 = 5 ± 3"}, 2, Rule::No2a},

        {"D1With2a", "3x^2 + 8x - 3 = 0", {"D1 = 16 + 9 = 25", "x1,2 = (-4 ± 5)/6"}, 2, Rule::D1With2a},
        {"KWith2aWhenAIsOne", "x^2 - 6x + 5 = 0", {"k = -3", "D1 = 9 - 5 = 4", "x1,2 = (3 ± 2)/2"}, 3, Rule::D1With2a},
        {"DWithA", "5x^2 - 8x + 3 = 0", {"D = 64 - 60 = 4", "x1,2 = (4 ± 2)/5"}, 2, Rule::D1With2a},

        {"OnlyRootDivided", "2x^2 - 7x + 3 = 0", {"D = 25", "x1,2 = 7 ± 5/4"}, 2, Rule::PartialDivision},
        {"OnlyMinusBDivided", "2x^2 + 2x - 1 = 0", {"D = 12", "x1,2 = -2/4 ± √12"}, 2, Rule::PartialDivision},

        {"PlusMinusForgotten", "x^2 - 9 = 0", {"x^2 = 9", "x = 3"}, 2, Rule::MissingRoot},
        {"OneRootOfTwo", "2x^2 - 7x + 3 = 0", {"D = 25", "x = (7 + 5)/4 = 3"}, 2, Rule::MissingRoot},
        {"RootLostInTheAnswer", "x^2 - 16 = 0", {"Ответ: 4"}, 1, Rule::MissingRoot},

        {"DividedByX", "x^2 = 5x", {"x = 5"}, 1, Rule::LostZeroRoot},
        {"DividedByXLater", "3x^2 - 2x = 0", {"3x^2 = 2x", "3x = 2"}, 2, Rule::LostZeroRoot},
        {"CubicDividedByX", "x^3 - 4x = 0", {"x^2 - 4 = 0"}, 1, Rule::LostZeroRoot},

        {"FactorsEqualTwelve", "x(x + 4) = 12", {"x = 12 или x + 4 = 12"}, 1, Rule::NotStandardForm},
        {"FactorsEqualFour", "(x - 1)(x + 2) = 4", {"(x − 1)(x + 2) = 4", "x − 1 = 4 или x + 2 = 4"}, 2,
         Rule::NotStandardForm},
        {"OneFactorEqualTen", "x(x - 3) = 10", {"x = 10"}, 1, Rule::NotStandardForm},

        {"VietaSum", "x^2 - 8x + 12 = 0", {"x1 + x2 = -8, x1·x2 = 12"}, 1, Rule::VietaSumSign},
        {"VietaSumLater", "x^2 + 5x + 6 = 0", {"a = 1, b = 5, c = 6", "x1 + x2 = 5"}, 2, Rule::VietaSumSign},
        {"VietaWithoutA", "2x^2 - 7x + 3 = 0", {"x1 + x2 = 7, x1x2 = 3"}, 1, Rule::VietaForgotA},
        {"VietaProductWithoutA", "3x^2 + 5x - 2 = 0", {"x1 + x2 = -5/3", "x1·x2 = -2"}, 2, Rule::VietaForgotA},

        {"RootOfNegativeD", "x^2 + 2x + 5 = 0", {"D = 4 - 20 = -16", "√(-16) = 4"}, 2, Rule::RootsWithNegativeD},
        {"TwoRootsWithNegativeD", "x^2 + x + 1 = 0", {"D = 1 - 4 = -3", "два корня"}, 2, Rule::RootsWithNegativeD},
        {"FormulaWithNegativeD", "2x^2 + x + 1 = 0", {"D = -7", "x1,2 = (-1 ± √7)/4"}, 2, Rule::RootsWithNegativeD},

        {"SquareIsNegative", "x^2 + 4 = 0", {"x^2 = -4", "x = ±2"}, 2, Rule::SqrtOfNegative},
        {"SquareIsNegativeSkipped", "3x^2 + 12 = 0", {"x = ±2"}, 1, Rule::SqrtOfNegative},
        {"NegativeT", "x^4 + 3x^2 - 4 = 0", {"t = x²", "t² + 3t − 4 = 0", "t₁ = −4, t₂ = 1", "x² = −4, x = ±2"}, 4,
         Rule::SqrtOfNegative},

        {"SquareOfSum", "(x + 3)^2 = 2x + 9", {"x^2 + 9 = 2x + 9"}, 1, Rule::SquareOfSum},
        {"SquareOfDifference", "(x - 2)^2 = 3x", {"(x − 2)² = 3x", "x^2 - 4 = 3x"}, 2, Rule::SquareOfSum},

        {"ConstantMoved", "x^2 - 7x = -12", {"x^2 - 7x - 12 = 0"}, 1, Rule::MoveWithoutSign},
        {"OneOfTwoMoved", "2x^2 = 7x - 3", {"2x^2 - 7x - 3 = 0"}, 1, Rule::MoveWithoutSign},
        {"MovedToTheRight", "x^2 + 3x = 10", {"x^2 + 3x - 10 = 0", "x^2 = 3x - 10"}, 2, Rule::MoveWithoutSign},

        {"KeptInTheAnswer", "x/(x-2) = 2/(x-2)", {"ОДЗ: x ≠ 2", "x = 2", "Ответ: 2"}, 3, Rule::ExtraneousRoot},
        {"BothInTheAnswer", "(x^2 - 4)/(x - 2) = 0", {"x^2 - 4 = 0", "x = ±2", "Ответ: -2; 2"}, 3, Rule::ExtraneousRoot},
        {"SaidToBeInside", "(x^2 - 4)/(x - 2) = 0", {"x = ±2", "x = 2 входит в ОДЗ"}, 2, Rule::ExtraneousRoot},

        {"Product", "2x^2 - 7x + 3 = 0", {"D = 49 - 26 = 23"}, 1, Rule::Arithmetic},
        {"Difference", "2x^2 - 7x + 3 = 0", {"D = 49 - 24 = 26"}, 1, Rule::Arithmetic},
        {"Root", "x^2 - 5x + 6 = 0", {"D = 1", "x1,2 = (5 ± 1)/2", "x1 = 2, x2 = 4"}, 3, Rule::Arithmetic},
    };
    for (const RuleCase &c : cases) {
        SCOPED_TRACE(c.name);
        const CheckedWorking checked = Check(c.task, c.lines);
        // Index from 0 of the first Error. If no line is an error it stops at the size, so `first
        // + 1` is one more than the number of lines and cannot equal a `line` that lies within the
        // working.
        std::size_t first = 0;
        while (first < checked.lines.size() && checked.lines[first].verdict != Verdict::Error)
            ++first;
        // Has to be an ASSERT: with no error found `first` is past the end, and the lines below
        // would index out of range. The price is that a failure here ends the test and leaves the
        // remaining rows unrun.
        ASSERT_EQ(first + 1, c.line) << Dump(checked, c.lines);
        // A verdict without a rule does not compare equal to any rule, so an error that was found
        // but not explained fails here too.
        EXPECT_EQ(checked.lines[first].rule, c.rule) << Dump(checked, c.lines);
        // Presence is enough for this table; the exact wording is pinned on a few examples in
        // MessagesNameThePupilsNumbers.
        EXPECT_FALSE(checked.lines[first].message.empty());
        EXPECT_FALSE(checked.lines[first].correct.empty()) << Dump(checked, c.lines);
    }
}

// The messages explain on the pupil's own numbers and give the right line.
TEST(CheckerTest, MessagesNameThePupilsNumbers)
{
    // Texts are compared whole, so they must be written as the checker prints them: the true minus
    // −, ², subscripts as in x₁,₂ and · for products, although the pupil's lines use a hyphen, ^
    // and *.
    struct Case {
        const char *task;
        std::vector<std::string> lines;
        std::size_t line;
        // Names the step that went wrong, not just the result. In 49 − 26 = 23 the subtraction is
        // right and the product 4·2·3 = 24 is not; in 49 − 24 = 26 the product is right, so the
        // message speaks of the difference.
        const char *message;
        // The right version of the pupil's line, which may go further than the line did. For (−3 ±
        // 7)/2 it corrects the divisor to 4 and also gives the roots: (−3 − 7)/4 = −5/2 and (−3 +
        // 7)/4 = 1.
        const char *correct;
    } const cases[] = {
        {"2x^2 - 7x + 3 = 0", {"D = 49 - 26 = 23"}, 1, "4·2·3 = 24, а не 26.", "D = 49 − 24 = 25"},
        {"2x^2 - 7x + 3 = 0", {"D = 49 - 24 = 26"}, 1, "49 − 24 = 25, а не 26.", "D = 25"},
        {"2x^2 + 3x - 5 = 0", {"D = 9 - 40 = -31"}, 1,
         "Когда a и c разных знаков, −4ac — положительное число: −4·2·(−5) = 40.", "D = 9 + 40 = 49"},
        {"2x^2 - 7x + 3 = 0", {"D = -49 - 24 = -73"}, 1, "Квадрат числа не бывает отрицательным: (−7)² = 49, а не −49.",
         "D = 49 − 24 = 25"},
        {"2x^2 - 7x + 3 = 0", {"a = 2, b = 7, c = 3"}, 1, "Коэффициент берут вместе со знаком: b = −7, а не 7.",
         "a = 2, b = −7, c = 3"},
        {"2x^2 + 3x - 5 = 0", {"D = 49", "x1,2 = (-3 ± 7)/2"}, 2, "В формуле корней делят на 2a = 2·2 = 4, а не на 2.",
         "x₁,₂ = (−3 ± 7)/4, x₁ = −5/2, x₂ = 1"},
        {"x^2 - 7x = -12", {"x^2 - 7x - 12 = 0"}, 1,
         "При переносе через знак «=» слагаемое меняет знак на противоположный: −12 → 12.", "x² − 7x + 12 = 0"},
        {"x/(x-2) = 2/(x-2)", {"x = 2", "Ответ: 2"}, 2,
         "x = 2 не входит в ОДЗ: при x = 2 знаменатель x − 2 равен нулю, это посторонний корень.",
         "Ответ: корней нет."},
    };
    for (const Case &c : cases) {
        const CheckedWorking checked = Check(c.task, c.lines);
        // `line` counts from 1, the verdicts from 0. The checks below are all EXPECTs, so one
        // differing text still lets the others in the row, and the rows after it, be reported.
        const LineVerdict &v = checked.lines[c.line - 1];
        EXPECT_EQ(v.verdict, Verdict::Error) << Dump(checked, c.lines);
        EXPECT_EQ(v.message, c.message) << Dump(checked, c.lines);
        EXPECT_EQ(v.correct, c.correct) << Dump(checked, c.lines);
    }
}

// A right line written otherwise than «Разбор» writes it is right.
TEST(CheckerTest, RightWorkingsInEveryStyleDrawNoError)
{
    // Right workings that differ in notation or route. Dividing 2x² − 7x + 3 by 2 gives b = −3,5
    // and c = 1,5, so D = 12,25 − 6 = 6,25 is right though the usual D is 25: the roots (3,5 ±
    // 2,5)/2 are still 0,5 and 3. Rounded roots pass as well, (3 − √5)/2 ≈ 0,38. In «Ответ: 1,2»
    // for x² − 3x + 2 = 0 the comma separates the roots 1 and 2 and is not a decimal comma.
    struct Case {
        const char *name;
        const char *task;
        // Must end in an answer line, since the loop below also requires the answer to be judged
        // Right.
        std::vector<std::string> lines;
    } const cases[] = {
        {"Textbook", "2x^2 - 7x + 3 = 0",
         {"a = 2, b = -7, c = 3", "D = b^2 - 4ac = (-7)^2 - 4*2*3 = 49 - 24 = 25", "D > 0, два корня",
          "x1,2 = (7 +- sqrt(25))/(2*2) = (7 +- 5)/4", "x1 = 1/2, x2 = 3", "Ответ: 1/2; 3"}},
        {"UnicodeSwappedDecimal", "2x² − 7x + 3 = 0", {"D = 49 − 24 = 25", "x₁ = 3, x₂ = 0,5", "Ответ: 3; 0,5"}},
        {"DecimalPointAndWords", "2x^2 - 7x + 3 = 0",
         {"Решение", "Найдём дискриминант:", "D = 49 - 24 = 25 > 0", "x1 = (7 - 5)/(2*2) = 0.5", "x2 = (7 + 5)/4 = 3",
          "Ответ: x1 = 0,5, x2 = 3"}},
        {"DInsteadOfD1", "3x^2 + 8x - 3 = 0", {"D = 64 + 36 = 100", "x1,2 = (-8 ± 10)/6", "Ответ: -3; 1/3"}},
        {"D1", "3x^2 + 8x - 3 = 0",
         {"k = 4", "D1 = k^2 - ac = 16 + 9 = 25", "x1,2 = (-4 ± 5)/3", "x1 = -3, x2 = 1/3", "Ответ: -3; 1/3"}},
        {"Vieta", "x^2 - 8x + 12 = 0", {"x1 + x2 = 8, x1*x2 = 12", "x1 = 2, x2 = 6", "Ответ: 2; 6"}},
        {"VietaAfterMultiplyingByMinusOne", "-x^2 + 5x - 6 = 0",
         {"x^2 - 5x + 6 = 0", "x1 + x2 = 5, x1 x2 = 6", "x1 = 2, x2 = 3", "Ответ: 2; 3"}},
        {"NegativeLeadingCoefficient", "-x^2 + 5x - 6 = 0",
         {"a = -1, b = 5, c = -6", "D = 25 - 24 = 1", "x1,2 = (-5 ± 1)/(-2)", "x1 = 3, x2 = 2", "Ответ: 2; 3"}},
        {"IrrationalAndRounded", "x^2 - 3x + 1 = 0",
         {"D = 9 - 4 = 5", "x1,2 = (3 ± √5)/2", "x1 ≈ 0,38, x2 ≈ 2,62", "Ответ: (3 - √5)/2; (3 + √5)/2"}},
        {"RoundedAnswer", "x^2 - 3x + 1 = 0", {"D = 5", "x = (3 +- sqrt5)/2", "Ответ: 0,38; 2,62"}},
        {"OnlyTheAnswer", "x^2 - 3x + 1 = 0", {"Ответ: (3 ± √5)/2"}},
        {"DecimalCoefficients", "0,5x^2 - x - 1,5 = 0", {"x^2 - 2x - 3 = 0", "D1 = 1 + 3 = 4", "x = 1 ± 2", "Ответ: -1; 3"}},
        {"CyrillicLetters", "2x^2 - 7x + 3 = 0", {"Д = 49 − 24 = 25", "х₁ = 3, х₂ = 1/2", "Ответ: 1/2, 3"}},
        {"OneRoot", "x^2 - 6x + 9 = 0", {"D = 36 - 36 = 0", "один корень", "x = 6/2 = 3", "Ответ: 3"}},
        {"NoRoots", "x^2 + 4 = 0", {"x^2 = -4", "корней нет", "Ответ: ∅"}},
        {"PlusMinus", "x^2 - 9 = 0", {"x^2 = 9 ⇒ x = ±3", "Ответ: −3; 3"}},
        {"ProductWithBrackets", "x(x+4) = 12", {"x^2 + 4x - 12 = 0", "D = 16 + 48 = 64", "x1 = -6, x2 = 2", "Ответ: -6; 2"}},
        {"CommonFactor", "x^2 = 5x", {"x^2 - 5x = 0", "x(x - 5) = 0", "x = 0 или x - 5 = 0", "x = 5", "Ответ: 0; 5"}},
        {"SquareOfSumExpanded", "(x + 3)^2 = 2x + 9",
         {"x^2 + 6x + 9 = 2x + 9", "x^2 + 4x = 0", "x(x + 4) = 0", "x1 = 0, x2 = -4", "Ответ: -4; 0"}},
        {"FactorByFactor", "(2x - 1)(x + 3) = 0", {"2x - 1 = 0 или x + 3 = 0", "2x = 1, x = 1/2", "x = -3", "Ответ: -3; 1/2"}},
        {"Biquadratic", "x^4 - 5x^2 + 4 = 0",
         {"t = x^2, t ≥ 0", "t^2 - 5t + 4 = 0", "t1 = 1, t2 = 4", "x^2 = 1", "x = ±1", "x^2 = 4", "x = ±2",
          "Ответ: -2; -1; 1; 2"}},
        {"BiquadraticNegativeT", "x^4 + 3x^2 - 4 = 0",
         {"t = x², t ≥ 0", "t² + 3t − 4 = 0", "t₁ = −4, t₂ = 1", "t = −4 не подходит", "Если t = 1, то x² = 1, x = ±1",
          "Ответ: ±1"}},
        {"Fractional", "x/(x-2) = 2/(x-2)", {"ОДЗ: x ≠ 2", "x = 2", "x = 2 не входит в ОДЗ", "Ответ: корней нет"}},
        {"FractionalOneRootLeft", "(x^2 - 4)/(x - 2) = 0",
         {"ОДЗ: x ≠ 2", "x^2 - 4 = 0", "x = ±2", "x = 2 не входит в ОДЗ", "Ответ: -2"}},
        {"DoubleRootNamedTwice", "x^2 - 6x + 9 = 0", {"x₁ = x₂ = 3", "Ответ: 3"}},
        {"FourRootsNamed", "x^4 - 5x^2 + 4 = 0",
         {"t = x^2", "t^2 - 5t + 4 = 0", "t1 = 1, t2 = 4", "x1,2 = ±1, x₃,₄ = ±2", "Ответ: ±1; ±2"}},
        {"CoefficientsDividedByA", "2x^2 - 7x + 3 = 0", {"a = 1, b = -3,5, c = 1,5", "D = 12,25 - 6 = 6,25", "Ответ: 0,5; 3"}},
        {"CoefficientsTimesTen", "0,5x^2 - x - 1,5 = 0",
         {"a = 5, b = -10, c = -15", "D = 100 + 300 = 400", "x = (10 ± 20)/10", "Ответ: -1; 3"}},
        {"ListWithComma", "x^2 - 3x + 2 = 0", {"Ответ: 1,2"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const CheckedWorking checked = Check(c.task, c.lines);
        for (const LineVerdict &v : checked.lines) {
            // Error and Unreadable are ruled out one by one, not by asking for Ok, because a right
            // line may still draw a Note, for instance for a value left unsimplified.
            EXPECT_NE(v.verdict, Verdict::Error) << Dump(checked, c.lines);
            EXPECT_NE(v.verdict, Verdict::Unreadable) << Dump(checked, c.lines);
        }
        // Checked apart from the lines: a working whose lines all pass would still fail here if
        // its answer were missing or lacked a root.
        EXPECT_EQ(checked.answer.state, AnswerState::Right) << Dump(checked, c.lines) << checked.answer.message;
    }
}

// After a wrong line the pupil's own values are the truth: a wrong D then
// used rightly is one error, and the answer is wrong because of it.
TEST(CheckerTest, AnErrorIsCarriedForward)
{
    // A working with a single wrong line, followed by lines that reason correctly from it. In
    // WrongDThenTheFormula the pupil has D = 23, so (7 ± √23)/4 follows rightly, although the true
    // D = 25 gives (7 ± 5)/4.
    struct Case {
        const char *name;
        const char *task;
        std::vector<std::string> lines;
        // Counts from 1, like the numbers in `rightAnyway` and the line number in the answer's
        // message.
        std::size_t line;
        Rule rule;
        // Lines after the error that the truth takes as well: not marked as
        // judged by the pupil's own values.
        std::vector<std::size_t> rightAnyway = {};
    } const cases[] = {
        {"WrongDUsedRightly", "2x^2 + 3x - 5 = 0",
         {"D = 9 - 40 = -31", "D < 0, корней нет", "Ответ: корней нет"}, 1, Rule::Sign4ac},
        {"WrongDThenTheFormula", "2x^2 - 7x + 3 = 0",
         {"D = 49 - 26 = 23", "x1,2 = (7 ± √23)/4", "Ответ: (7 ± √23)/4"}, 1, Rule::Arithmetic},
        {"WrongCoefficientUsedRightly", "2x^2 - 7x + 3 = 0",
         {"a = 2, b = 7, c = 3", "D = 49 - 24 = 25", "x1,2 = (-7 ± 5)/4", "x1 = -3, x2 = -1/2", "Ответ: -3; -1/2"}, 1,
         Rule::SignCoefficient, {2}},
        {"WrongEquationSolvedRightly", "x(x+4) = 12",
         {"x = 12 или x + 4 = 12", "x = 12 или x = 8", "Ответ: 8; 12"}, 1, Rule::NotStandardForm},
        {"WrongRootsChecked", "x^2 - 5x + 6 = 0",
         {"x1 = 2, x2 = 4", "Проверка: x1 + x2 = 2 + 4 = 6", "Ответ: 2; 4"}, 1, Rule::Arithmetic},
        {"WrongMoveSolvedRightly", "x^2 - 7x = -12",
         {"x^2 - 7x - 12 = 0", "D = 49 + 48 = 97", "x1,2 = (7 ± √97)/2", "Ответ: (7 ± √97)/2"}, 1,
         Rule::MoveWithoutSign},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const CheckedWorking checked = Check(c.task, c.lines);
        for (std::size_t i = 0; i < checked.lines.size(); ++i) {
            const LineVerdict &v = checked.lines[i];
            // Just one line may be the error. The others must be exactly Ok, stricter than in the
            // test above: a Note would fail here.
            if (i + 1 == c.line) {
                EXPECT_EQ(v.verdict, Verdict::Error) << Dump(checked, c.lines);
                EXPECT_EQ(v.rule, c.rule) << Dump(checked, c.lines);
            } else {
                EXPECT_EQ(v.verdict, Verdict::Ok) << Dump(checked, c.lines);
                // WrongCoefficientUsedRightly shows the case: after b = 7 in place of −7 the
                // square is 49 either way, so D = 49 − 24 = 25 also agrees with the true equation
                // and is not marked as carried. The formula with −7 on the next line is.
                const bool anyway = std::find(c.rightAnyway.begin(), c.rightAnyway.end(), i + 1) != c.rightAnyway.end();
                // `carried` tells a line that is right only by the pupil's own values from one
                // that is right outright. It is expected after the error, except on the lines
                // listed in the row, and never before it.
                EXPECT_EQ(v.carried, i + 1 > c.line && !anyway) << Dump(checked, c.lines);
            }
        }
        // The answer line was Ok as a line above, yet the answer as a whole is Wrong: the line is
        // judged by the pupil's values, the answer by the true roots. It takes the rule of the
        // line where the trouble began, and its message has to name that line.
        EXPECT_EQ(checked.answer.state, AnswerState::Wrong);
        EXPECT_EQ(checked.answer.rule, c.rule);
        EXPECT_NE(checked.answer.message.find("строке " + std::to_string(c.line)), std::string::npos)
            << checked.answer.message;
    }
}

// Positions count characters from 1, not bytes. In "x1,2 = (7 ± 5/4" the missing bracket is at 16,
// one past the 15 characters, though ± takes two bytes in UTF-8.
TEST(CheckerTest, LinesItCannotReadAreNamedWithThePosition)
{
    struct Case {
        std::string line;
        const char *message;
        // May be one past the last character when the line breaks off: "x2 = 3 +" has 8 characters
        // and its position is 9.
        std::size_t position;
    } const cases[] = {
        {"x1 = y", "Позиция 6: буквы «y» в решении нет: пишут x, t и буквы формул a, b, c, k, D.", 6},
        {"x2 = 3 +", "Позиция 9: ожидалось число, x или «(», а запись закончилась.", 9},
        {"D = = 25", "Позиция 5: перед знаком «=» ничего нет.", 5},
        {"x1,2 = (7 ± 5/4", "Позиция 16: ожидалась «)»: скобка «(» в позиции 8 не закрыта.", 16},
        {std::string("D = 2\xFF", 6), "Позиция 6: текст не в кодировке UTF-8.", 6},
    };
    const Task task("2x^2 - 7x + 3 = 0");
    for (const Case &c : cases) {
        // A new Checker for each line, so that no verdict depends on the unreadable line before
        // it; the Task is shared.
        Checker checker(task);
        const LineVerdict &v = checker.Add(c.line);
        EXPECT_EQ(v.verdict, Verdict::Unreadable) << c.line;
        EXPECT_EQ(v.message, c.message) << c.line;
        EXPECT_EQ(v.position, c.position) << c.line;
    }
    Checker checker(task);
    // One character over the limit. The input follows kMaxPupilLine while the expected text spells
    // out 1000, so a change of the constant has to be matched here.
    EXPECT_EQ(checker.Add(std::string(kMaxPupilLine + 1, '1')).message, "Строка длиннее 1000 знаков.");
}

// What counts as the answer, and how it is judged apart from the verdicts on lines. The roots of
// the shared task are (7 − 5)/4 = 1/2 and (7 + 5)/4 = 3.
TEST(CheckerTest, TheAnswer)
{
    const Task task("2x^2 - 7x + 3 = 0");
    // Checks a whole working and hands back just the verdict on its answer.
    const auto answer = [&task](std::vector<std::string> lines) { return CheckWorking(task, lines).answer; };
    const AnswerVerdict missing = answer({"D = 25"});
    EXPECT_EQ(missing.state, AnswerState::Missing);
    // Answer lines are numbered from 1, so 0 means that there is none.
    EXPECT_EQ(missing.line, 0u);
    EXPECT_EQ(missing.message, "Нет строки «Ответ: …». Верно: Ответ: 1/2; 3.");

    const AnswerVerdict any = answer({"D = 25", "Ответ: 3; 1/2"});
    // The order of the roots is free: 3; 1/2 is as right as 1/2; 3.
    EXPECT_EQ(any.state, AnswerState::Right);
    EXPECT_EQ(any.line, 2u);

    // The last answer counts; «Ответ:» alone is not one.
    EXPECT_EQ(answer({"Ответ: 3", "Ответ: 0,5; 3"}).state, AnswerState::Right);
    EXPECT_EQ(answer({"Ответ: 0,5; 3", "Ответ:"}).state, AnswerState::Right);
    // The last answer counts against the pupil as well: a complete answer followed by one that
    // drops a root is Wrong.
    EXPECT_EQ(answer({"Ответ: 0,5; 3", "Ответ: 3"}).state, AnswerState::Wrong);

    const AnswerVerdict wrong = answer({"Ответ: 1; 3"});
    EXPECT_EQ(wrong.state, AnswerState::Wrong);
    // 1 is no root, since 2 − 7 + 3 = −2, and no line before the answer went wrong, so the error
    // is put down to arithmetic.
    EXPECT_EQ(wrong.rule, Rule::Arithmetic);

    // A right answer left as 6/4 is a note, not an error.
    const CheckedWorking note = CheckWorking(task, std::vector<std::string>{"Ответ: 2/4; 3"});
    EXPECT_EQ(note.lines[0].verdict, Verdict::Note);
    EXPECT_EQ(note.lines[0].rule, Rule::NotSimplified);
    // The note concerns the form: 2/4 has the value 1/2, so the set of roots is complete.
    EXPECT_EQ(note.answer.state, AnswerState::Right);

    // Every number is a root of 0·x = 0.
    EXPECT_EQ(CheckWorking(Task("0x^2 + 0x + 0 = 0"), std::vector<std::string>{"Ответ: x — любое число"}).answer.state, AnswerState::Right);
}

// A value left unsimplified gets a note, taken back when a later line
// simplifies it.
TEST(CheckerTest, NotSimplifiedIsANoteUntilALaterLineSimplifies)
{
    const Task task("2x^2 - 7x + 3 = 0");
    Checker checker(task);
    // √625 is 25, the true D, so the value is right and just its form is remarked on.
    EXPECT_EQ(checker.Add("D = √625").verdict, Verdict::Note);
    EXPECT_EQ(checker.Add("x1,2 = (7 ± 5)/4").verdict, Verdict::Note);
    // The formula uses 5, the root of D, but does not write D = 25 itself, so the first note
    // stands.
    EXPECT_EQ(checker.Verdicts()[0].verdict, Verdict::Note);
    EXPECT_EQ(checker.Add("x1 = 1/2, x2 = 3").verdict, Verdict::Ok);
    // Read again through Verdicts(): what Add returned for the second line was its verdict at that
    // moment, and a later line can change it. Here x1 = 1/2 and x2 = 3 finish (7 ± 5)/4, which
    // takes the note back.
    EXPECT_EQ(checker.Verdicts()[1].verdict, Verdict::Ok);
    // The roots simplify the formula, not D, so the note on √625 outlasts them.
    EXPECT_EQ(checker.Verdicts()[0].verdict, Verdict::Note);
}

// Hint depends on what has been added so far, so the order of the Add calls is part of the test. A
// short line moves it on as well as a full one, a line that gives later results skips the steps
// before them, and after a right answer it is empty.
TEST(CheckerTest, HintIsTheNextLineOfRazbor)
{
    const Task task("2x^2 - 7x + 3 = 0");
    Checker checker(task);
    EXPECT_EQ(checker.Hint(), "a = 2, b = −7, c = 3.");
    checker.Add("a = 2, b = -7, c = 3");
    EXPECT_EQ(checker.Hint(), "D = b² − 4ac = (−7)² − 4·2·3 = 49 − 24 = 25;");
    checker.Add("D = 25");
    // The bare value is enough: "D = 25" passes the whole step that the hint before it wrote out
    // with the substitution.
    EXPECT_EQ(checker.Hint(), "D > 0, значит, уравнение имеет два корня:");
    checker.Add("x1 = 1/2, x2 = 3");
    // Giving both roots at once also passes the formula with ±. Just the opening words are
    // compared, so the numbers of this step are not pinned here.
    EXPECT_TRUE(checker.Hint().starts_with("Проверка по теореме Виета")) << checker.Hint();
    checker.Add("Ответ: 1/2; 3");
    EXPECT_EQ(checker.Hint(), "");

    // A product: past the equation of the first factor.
    const Task product("(2x - 1)(x + 3) = 0");
    // The product is solved factor by factor. x = 1/2 finishes 2x − 1 = 0, so the hint goes on to
    // the second factor, not to the answer.
    Checker steps(product);
    steps.Add("2x - 1 = 0 или x + 3 = 0");
    steps.Add("x = 1/2");
    EXPECT_EQ(steps.Hint(), "x + 3 = 0, x = −3.");

    // A fractional equation that clears to a biquadratic: past the ОДЗ once
    // it is written, past the cleared equation, and after the standard form
    // the substitution comes next.
    const Task fractional("x^2 + 4/x^2 = 5");
    Checker cleared(fractional);
    // The ОДЗ comes before anything else in a fractional equation, because the next step
    // multiplies by x², which must not be zero.
    EXPECT_EQ(cleared.Hint(), "ОДЗ: знаменатели не равны нулю: x² ≠ 0, то есть x ≠ 0.");
    cleared.Add("ОДЗ: x ≠ 0");
    EXPECT_EQ(cleared.Hint(), "Умножим обе части уравнения на общий знаменатель x²: x⁴ + 4 = 5x².");
    cleared.Add("x^4 + 4 = 5x^2");
    EXPECT_EQ(cleared.Hint(), "Перенесём все слагаемые в левую часть, изменив их знаки: x⁴ + 4 − 5x² = 0.");
    cleared.Add("x^4 + 4 - 5x^2 = 0");
    // Only the order of the terms changes here, but the standard form shows a = 1, b = −5, c = 4,
    // which the equation in t of the next hint takes over.
    cleared.Add("x^4 - 5x^2 + 4 = 0");
    EXPECT_EQ(cleared.Hint(), "Это биквадратное уравнение. Введём новую переменную: t = x², где t ≥ 0. Получим "
                              "квадратное уравнение t² − 5t + 4 = 0.");
    cleared.Add("t = x^2, t ≥ 0");
    cleared.Add("t^2 - 5t + 4 = 0");
    cleared.Add("t1 = 1, t2 = 4");
    // The roots t = 1 and t = 4 are already given, so the next step is their check against t² − 5t
    // + 4: the sum is 5 and the product 4.
    EXPECT_EQ(cleared.Hint(), "Проверка: 1 + 4 = 5, 1·4 = 4 — верно.");
    cleared.Add("Проверка: 1 + 4 = 5, 1·4 = 4");
    // The roots in t are not those in x: each t is taken back in turn.
    EXPECT_EQ(cleared.Hint(), "Если t = 1, то x² = 1, x = ±√1 = ±1.");
    cleared.Add("x = ±1");
    // x = ±1 settles t = 1 alone; t = 4 still has to be taken back to x.
    EXPECT_EQ(cleared.Hint(), "Если t = 4, то x² = 4, x = ±√4 = ±2.");
    cleared.Add("x = ±2");
    // With all four values of x found, the steps turn to comparing them with the ОДЗ x ≠ 0,
    // starting from the least, −2.
    EXPECT_EQ(cleared.Hint(), "x = −2 входит в ОДЗ.");
    cleared.Add("Ответ: -2; -1; 1; 2");
    // The answer ends the hints even though the pupil never wrote the comparisons with the ОДЗ.
    EXPECT_EQ(cleared.Hint(), "");
}

// The values listed are the ones the pupil wrote, kept even when wrong and then flagged, since
// later lines are judged by them.
TEST(CheckerTest, KnownValuesAreThePupils)
{
    Checker checker(Task("2x^2 - 7x + 3 = 0"));
    checker.Add("a = 2, b = -7, c = 3");
    checker.Add("D = 49 + 24 = 73");
    const std::vector<KnownValue> known = checker.Known();
    // ASSERT, because the checks below index up to 3. The entries are a, b, c and then D, in the
    // order the pupil gave them.
    ASSERT_EQ(known.size(), 4u);
    EXPECT_EQ(known[1].name, "b");
    // The value is printed with the true minus −, although the pupil typed a hyphen.
    EXPECT_EQ(known[1].value, "−7");
    EXPECT_FALSE(known[1].wrong);
    EXPECT_EQ(known[3].name, "D");
    // The end of the pupil's chain 49 + 24 = 73, not the true 49 − 24 = 25; the flag below records
    // the difference.
    EXPECT_EQ(known[3].value, "73");
    EXPECT_TRUE(known[3].wrong);
}

// The refusal comes from the Task constructor, before there is a Checker to add lines to. The
// exception type tells the reasons apart: a missing term or a sign other than = is a
// SchoolInputError, while an equation of the fifth degree can be read but is OutsideChapter.
TEST(CheckerTest, TasksItCannotTakeAreRefused)
{
    EXPECT_THROW(Task("2x^2 - = 0"), SchoolInputError);
    EXPECT_THROW(Task("x^5 + x + 1 = 0"), OutsideChapter);
    EXPECT_THROW(Task("x + 1 > 0"), SchoolInputError);
}

} // namespace
