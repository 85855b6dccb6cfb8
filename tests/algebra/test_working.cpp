// The working of single equations: whole texts of classic textbook examples,
// the method chosen for each kind of equation, and the answer line.
#include "plain_text.h"
#include "reader.h"
#include "working.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using namespace tamvel::algebra;

// Takes coefficients as the user would type them, so "-0,6" and "3/4" pass through ReadNumber
// before Solve sees them. The second argument gives ReadNumber the coefficient's letter.
Working SolveText(const std::string &a, const std::string &b, const std::string &c)
{
    return Solve(ReadNumber(a, "a"), ReadNumber(b, "b"), ReadNumber(c, "c"));
}

// One equation ax² + bx + c = 0 with the complete text expected for it, including the newline
// after the answer line.
struct TextCase {
    const char *name;
    const char *a, *b, *c;
    const char *text;
};

TEST(WorkingTest, WholeTexts)
{
    // Each row follows a different route through the solver, and the comparison covers all of the
    // wording, so changing one phrase in a step can break several rows. In the row −0,6; 1,2; 1,8
    // the coefficients are −3/5, 6/5 and 9/5: times 5 gives −3, 6, 9, divided by 3 gives −1, 2, 3,
    // and times −1 gives 1, −2, −3. The parabola below that working still uses the typed
    // coefficients, hence the vertex height 2,4 and branches pointing down.
    const TextCase cases[] = {
        {"DiscriminantWithRationalRoots", "2", "-7", "3",
         "2x² − 7x + 3 = 0\n"
         "a = 2, b = −7, c = 3.\n"
         "D = b² − 4ac = (−7)² − 4·2·3 = 49 − 24 = 25;\n"
         "D > 0, значит, уравнение имеет два корня:\n"
         "x₁,₂ = (−b ± √D)/(2a) = (7 ± √25)/(2·2) = (7 ± 5)/4;\n"
         "x₁ = (7 − 5)/4 = 1/2, x₂ = (7 + 5)/4 = 3.\n"
         "Проверка по теореме Виета: x₁ + x₂ = 1/2 + 3 = 7/2, −b/a = 7/2;\n"
         "x₁·x₂ = (1/2)·3 = 3/2, c/a = 3/2 — верно.\n"
         "Графиком функции y = 2x² − 7x + 3 является парабола; её ветви направлены вверх, так как a > 0.\n"
         "Вершина параболы: x₀ = −b/(2a) = 7/4, y₀ = 2·(7/4)² − 7·(7/4) + 3 = −25/8.\n"
         "Ось симметрии параболы — прямая x = 7/4.\n"
         "Парабола пересекает ось Oy в точке (0; 3), ось Ox — в точках (1/2; 0) и (3; 0).\n"
         "Ответ: 1/2; 3.\n"},
        {"AllThreeNormalizationsThenVieta", "-0,6", "1,2", "1,8",
         "−0,6x² + 1,2x + 1,8 = 0\n"
         "Умножим обе части уравнения на 5 — наименьший общий знаменатель коэффициентов, чтобы коэффициенты стали "
         "целыми: −3x² + 6x + 9 = 0.\n"
         "Разделим обе части уравнения на 3 — общий множитель всех коэффициентов: −x² + 2x + 3 = 0.\n"
         "Умножим обе части уравнения на −1, чтобы старший коэффициент стал положительным: x² − 2x − 3 = 0.\n"
         "Уравнение приведённое (a = 1). По теореме, обратной теореме Виета, его корни x₁ и x₂ удовлетворяют "
         "условиям x₁ + x₂ = 2 и x₁·x₂ = −3.\n"
         "Подбором находим: x₁ = −1, x₂ = 3.\n"
         "Проверка: −1 + 3 = 2, −1·3 = −3 — верно.\n"
         "Графиком функции y = −0,6x² + 1,2x + 1,8 является парабола; её ветви направлены вниз, так как a < 0.\n"
         "Вершина параболы: x₀ = −b/(2a) = 1, y₀ = −0,6·1² + 1,2·1 + 1,8 = 2,4.\n"
         "Ось симметрии параболы — прямая x = 1.\n"
         "Парабола пересекает ось Oy в точке (0; 1,8), ось Ox — в точках (−1; 0) и (3; 0).\n"
         "Ответ: −1; 3.\n"},
        {"EvenCoefficientWithSurds", "1", "-8", "13",
         "x² − 8x + 13 = 0\n"
         "a = 1, b = −8, c = 13.\n"
         "Коэффициент b чётный, поэтому воспользуемся формулой корней через k = b/2 = −8/2 = −4:\n"
         "D₁ = k² − ac = (−4)² − 1·13 = 16 − 13 = 3;\n"
         "D₁ > 0, значит, уравнение имеет два корня:\n"
         "x₁,₂ = (−k ± √D₁)/a = 4 ± √3;\n"
         "x₁ = 4 − √3, x₂ = 4 + √3.\n"
         "x₁ ≈ 2,27, x₂ ≈ 5,73.\n"
         "Проверка по теореме Виета: x₁ + x₂ = (4 − √3) + (4 + √3) = 8, −b/a = 8;\n"
         "x₁·x₂ = (4 − √3)·(4 + √3) = 16 − 3 = 13, c/a = 13 — верно.\n"
         "Графиком функции y = x² − 8x + 13 является парабола; её ветви направлены вверх, так как a > 0.\n"
         "Вершина параболы: x₀ = −b/(2a) = 4, y₀ = 4² − 8·4 + 13 = −3.\n"
         "Ось симметрии параболы — прямая x = 4.\n"
         "Парабола пересекает ось Oy в точке (0; 13), ось Ox — в точках (4 − √3; 0) и (4 + √3; 0).\n"
         "Ответ: 4 ± √3.\n"},
        {"IncompleteWithoutLinearTerm", "9", "0", "-12",
         "9x² − 12 = 0\n"
         "Разделим обе части уравнения на 3 — общий множитель всех коэффициентов: 3x² − 4 = 0.\n"
         "Это неполное квадратное уравнение вида ax² + c = 0. Перенесём свободный член в правую часть:\n"
         "3x² = 4;\n"
         "x² = 4/3;\n"
         "x₁,₂ = ±√(4/3) = ±2√3/3;\n"
         "x₁ = −2√3/3, x₂ = 2√3/3.\n"
         "x₁ ≈ −1,15, x₂ ≈ 1,15.\n"
         "Проверка по теореме Виета: x₁ + x₂ = −2√3/3 + 2√3/3 = 0, −b/a = 0;\n"
         "x₁·x₂ = (−2√3/3)·(2√3/3) = −4/3, c/a = −4/3 — верно.\n"
         "Графиком функции y = 9x² − 12 является парабола; её ветви направлены вверх, так как a > 0.\n"
         "Вершина параболы: x₀ = −b/(2a) = 0, y₀ = 9·0² − 12 = −12.\n"
         "Ось симметрии параболы — прямая x = 0.\n"
         "Парабола пересекает ось Oy в точке (0; −12), ось Ox — в точках (−2√3/3; 0) и (2√3/3; 0).\n"
         "Ответ: ±2√3/3.\n"},
        {"IncompleteWithoutConstantTerm", "5", "-3", "0",
         "5x² − 3x = 0\n"
         "Это неполное квадратное уравнение вида ax² + bx = 0. Вынесем x за скобки:\n"
         "x(5x − 3) = 0;\n"
         "произведение равно нулю, если хотя бы один из множителей равен нулю: x = 0 или 5x − 3 = 0;\n"
         "из второго уравнения x = 3/5.\n"
         "x₁ = 0, x₂ = 3/5.\n"
         "Проверка по теореме Виета: x₁ + x₂ = 0 + 3/5 = 3/5, −b/a = 3/5;\n"
         "x₁·x₂ = 0·(3/5) = 0, c/a = 0 — верно.\n"
         "Графиком функции y = 5x² − 3x является парабола; её ветви направлены вверх, так как a > 0.\n"
         "Вершина параболы: x₀ = −b/(2a) = 3/10, y₀ = 5·(3/10)² − 3·(3/10) = −9/20.\n"
         "Ось симметрии параболы — прямая x = 3/10.\n"
         "Парабола пересекает ось Oy в точке (0; 0), ось Ox — в точках (0; 0) и (3/5; 0).\n"
         "Ответ: 0; 3/5.\n"},
        {"LinearWithFractions", "0", "3/4", "-1/2",
         "(3/4)x − 1/2 = 0\n"
         "Коэффициент при x² равен нулю, поэтому уравнение не квадратное, а линейное.\n"
         "Умножим обе части уравнения на 4 — наименьший общий знаменатель коэффициентов, чтобы коэффициенты стали "
         "целыми: 3x − 2 = 0.\n"
         "Перенесём свободный член в правую часть: 3x = 2.\n"
         "x = 2/3.\n"
         "Уравнение имеет один корень.\n"
         "Ответ: 2/3.\n"},
        {"NoUnknownAndFalse", "0", "0", "5",
         "5 = 0\n"
         "Коэффициенты при x² и при x равны нулю, а 5 ≠ 0: равенство неверно при любом x, поэтому корней нет.\n"
         "Ответ: корней нет.\n"},
        {"NoUnknownAndTrue", "0", "0", "0",
         "0 = 0\n"
         "Все коэффициенты равны нулю: равенство 0 = 0 верно при любом x.\n"
         "Ответ: x — любое число.\n"},
    };
    // PlainText joins all steps of the working into one string. EXPECT lets the other rows run
    // after a mismatch, and the name tells which row failed.
    for (const TextCase &c : cases)
        EXPECT_EQ(PlainText(SolveText(c.a, c.b, c.c)), c.text) << c.name;
}

// Each kind of equation gets its own method, and not the others'.
TEST(WorkingTest, ChoosesTheTextbookMethod)
{
    using K = StepKind;
    // Tests which kinds of step occur, not their wording, so a rephrased sentence leaves this
    // table alone while a change in the choice of method shows up here.
    struct Case {
        const char *name;
        const char *a, *b, *c;
        // Kinds that must occur at least once. For 3, −8, −3 both HalfB and Discriminant are
        // listed: halving b adds a step and does not replace the discriminant, here D₁ = (−4)² −
        // 3·(−3) = 25.
        std::vector<K> present;
        // Kinds that must not occur. For x² + x − 1 the discriminant is 5, not a square, so there
        // are no integer roots to find by Vieta and VietaSystem must be missing. An empty list
        // checks nothing.
        std::vector<K> absent;
    } const cases[] = {
        {"ReducedWithIntegerRootsByVieta", "1", "-5", "6", {K::VietaSystem}, {K::Discriminant, K::Coefficients}},
        {"ReducedWithDoubleRootByVieta", "1", "-6", "9", {K::VietaSystem}, {K::Discriminant}},
        {"ReducedWithoutIntegerRootsByFormula", "1", "1", "-1", {K::Discriminant}, {K::VietaSystem}},
        {"EvenBHalved", "3", "-8", "-3", {K::HalfB, K::Discriminant}, {K::VietaSystem}},
        {"OddBFullDiscriminant", "2", "1", "-4", {K::Discriminant}, {K::HalfB}},
        {"NegativeDiscriminant", "2", "3", "5", {K::Discriminant, K::RootCount}, {K::Roots, K::Check}},
        {"OnlySquare", "5", "0", "0", {K::Incomplete}, {K::Discriminant, K::Check}},
        {"SquareEqualsNegative", "4", "0", "9", {K::Incomplete, K::RootCount}, {K::Discriminant, K::Roots}},
        {"FactorOutX", "1", "5", "0", {K::Incomplete, K::Check}, {K::Discriminant}},
        {"Linear", "0", "2", "-3", {K::NotQuadratic, K::Linear}, {K::Discriminant, K::ParabolaShape}},
        {"FractionsCleared", "1/2", "-1/3", "-1", {K::ClearDenominators}, {K::DivideCommonFactor}},
        {"CommonFactorDivided", "3", "9", "3", {K::DivideCommonFactor}, {K::ClearDenominators, K::MultiplyMinusOne}},
        {"NegativeLeadingMadePositive", "-1", "5", "-6", {K::MultiplyMinusOne}, {K::DivideCommonFactor}},
        {"IrrationalRootsApproximated", "2", "-7", "2", {K::Approximations}, {}},
        {"RationalRootsNotApproximated", "2", "-7", "3", {}, {K::Approximations}},
    };
    for (const Case &c : cases) {
        // Normalization can change which method applies: 3, 9, 3 is divided by 3 and becomes 1, 3,
        // 1, whereas 1/2, −1/3, −1 times 6 becomes 3, −2, −6, which has no common factor left to
        // divide out.
        const Working working = SolveText(c.a, c.b, c.c);
        // Looks for a kind anywhere in the steps; neither its position nor its number of
        // occurrences is checked.
        const auto has = [&](K kind) {
            return std::any_of(working.steps.begin(), working.steps.end(),
                               [kind](const Step &step) { return step.kind == kind; });
        };
        // The kind is cast to int for the failure message, so a failure shows the enumerator's
        // number, to be looked up in StepKind.
        for (K kind : c.present)
            EXPECT_TRUE(has(kind)) << c.name << " lacks step kind " << static_cast<int>(kind);
        // The approximations are a good example of why absence is tested: 2, −7, 2 has D = 33 and
        // needs decimals, while 2, −7, 3 has D = 25 and rational roots, where decimals would add
        // nothing.
        for (K kind : c.absent)
            EXPECT_FALSE(has(kind)) << c.name << " has step kind " << static_cast<int>(kind);
        // Whatever the route, the working starts from the equation itself, even when x does not
        // occur in it.
        EXPECT_EQ(working.steps.front().kind, K::Equation) << c.name;
        // The answer closes the working also when there are no roots or when any number is a root.
        EXPECT_EQ(working.steps.back().kind, K::Answer) << c.name;
    }
}

TEST(WorkingTest, AnswerLines)
{
    // Covers how roots are written: a pair of surds is joined by ±, rational roots are listed in
    // increasing order, a double root appears once. For 25, 10, −11 half of b gives D₁ = 25 + 275
    // = 300 and √300 = 10√3, so (−5 ± 10√3)/25 is cancelled by 5 to (−1 ± 2√3)/5.
    struct Case {
        const char *name;
        // Kept as text so that coefficients too large for a machine integer can be tested. With b
        // = −2·10²⁰ the reduced discriminant is 10⁴⁰ − 1, forty nines, and taking out the square 9
        // leaves 3 times the root of forty ones.
        const char *a, *b, *c;
        // Has no newline at the end, unlike the whole texts, because a single line is compared.
        const char *answer;
    } const cases[] = {
        {"TwoRationalRoots", "2", "-7", "3", "Ответ: 1/2; 3."},
        {"NegativeIntegers", "1", "14", "48", "Ответ: −8; −6."},
        {"NegativeFraction", "0", "3", "7", "Ответ: −7/3."},
        {"SurdsOverDenominator", "2", "-7", "2", "Ответ: (7 ± √33)/4."},
        {"SurdsWithoutDenominator", "1", "-6", "7", "Ответ: 3 ± √2."},
        {"PlusMinusRoot", "1", "0", "-5", "Ответ: ±√5."},
        {"SquareTakenOut", "25", "10", "-11", "Ответ: (−1 ± 2√3)/5."},
        {"PlusMinusOverDenominator", "3", "0", "-4", "Ответ: ±2√3/3."},
        {"CommonFactorCancelled", "1", "-4", "1", "Ответ: 2 ± √3."},
        {"SquareTakenOutWithoutDenominator", "1", "-8", "4", "Ответ: 4 ± 2√3."},
        {"DoubleRootOnce", "4", "-4", "1", "Ответ: 1/2."},
        {"ZeroAndRoot", "1", "5", "0", "Ответ: −5; 0."},
        {"NoRealRoots", "1", "1", "1", "Ответ: корней нет."},
        {"NoUnknownNoRoots", "0", "0", "-1/2", "Ответ: корней нет."},
        {"EveryNumber", "0", "0", "0", "Ответ: x — любое число."},
        {"HugeCoefficients", "1", "-200000000000000000000", "1",
         "Ответ: 100000000000000000000 ± 3√1111111111111111111111111111111111111111."},
    };
    for (const auto &c : cases) {
        // Solved once per row, so both checks below look at the same result.
        const Working working = SolveText(c.a, c.b, c.c);
        // The answer is produced here from the roots alone, without the steps. For x² + 5x = 0 it
        // gives −5 before 0, although factoring out x yields 0 first.
        EXPECT_EQ(AnswerText(working.roots), c.answer) << c.name;
        // The working's last line is the same answer.
        EXPECT_EQ(PlainText(working.steps.back()), c.answer) << c.name;
    }
}

TEST(WorkingTest, ParabolaOfTheTypedEquation)
{
    // −x² + 5x − 6: the working multiplies by −1, the parabola keeps its sign.
    const Working working = SolveText("-1", "5", "-6");
    // Stops the test before the optional is dereferenced if no parabola was made.
    ASSERT_TRUE(working.parabola.has_value());
    // Taking the normalized equation x² − 5x + 6 = 0 instead would give 1 and turn the branches
    // upwards.
    EXPECT_EQ(working.parabola->a, -1);
    // −b/(2a) = −5/(2·(−1)) = 5/2. Multiplying the equation by −1 does not move x0, so this line
    // alone could not tell which equation was used.
    EXPECT_EQ(working.parabola->x0, Rational(5, 2));
    // −25/4 + 25/2 − 6 = 1/4; the normalized equation would give −1/4.
    EXPECT_EQ(working.parabola->y0, Rational(1, 4));
    // With a = 0 the graph is a straight line, so the optional stays empty.
    EXPECT_FALSE(SolveText("0", "1", "1").parabola.has_value());
}

} // namespace
