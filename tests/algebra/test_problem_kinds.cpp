// The problem kinds: whole workings of textbook examples, the kind each
// equation is found by, the answer line, refusals, and random equations of
// every kind whose roots are put back into the equation as typed.
#include "plain_text.h"
#include "problem_kinds.h"
#include "random_inequalities.h"
#include "random_kinds.h"
#include "reader.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

using namespace tamvel::algebra;

struct WholeCase {
    const char *name;
    const char *equation;
    const char *kind;
    const char *text;
};

TEST(ProblemKindsTest, WholeWorkings)
{
    const WholeCase cases[] = {
#include "problem_kinds_table.inc"
    };
    for (const WholeCase &c : cases) {
        SCOPED_TRACE(c.name);
        const SolvedEquation solved = SolveEquation(c.equation);
        EXPECT_EQ(solved.kind->id, c.kind);
        EXPECT_EQ(PlainText(solved.working), c.text);
    }
}

// Typed exactly as `solve A B C` takes it, the working is that command's,
// byte for byte.
TEST(ProblemKindsTest, StandardFormIsTheWorkingOfItsCoefficients)
{
    const char *cases[][4] = {
        {"2x² − 7x + 3 = 0", "2", "-7", "3"},     {"x^2 - 8x + 13 = 0", "1", "-8", "13"},
        {"-0,6x² + 1,2x + 1,8 = 0", "-0,6", "1,2", "1,8"}, {"9x² − 12 = 0", "9", "0", "-12"},
        {"x² = 0", "1", "0", "0"},                  {"3x + 6 = 0", "0", "3", "6"},
        {"x² + x + 1 = 0", "1", "1", "1"},          {"5x² − 3x = 0", "5", "-3", "0"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c[0]);
        const SolvedEquation solved = SolveEquation(c[0]);
        EXPECT_EQ(solved.kind->id, std::string("quadratic"));
        EXPECT_EQ(PlainText(solved.working),
                  PlainText(Solve(ReadNumber(c[1], "a"), ReadNumber(c[2], "b"), ReadNumber(c[3], "c"))));
    }
}

// Any other arrangement: the textbook's steps, then the working of the
// collected coefficients, its first line not written twice.
TEST(ProblemKindsTest, OtherArrangementsEndInTheStandardWorking)
{
    const SolvedEquation moved = SolveEquation("2x^2 = 8x");
    const std::string text = PlainText(moved.working);
    const std::string standard = PlainText(Solve(2, -8, 0));
    EXPECT_EQ(text, "2x² = 8x\nПеренесём все слагаемые в левую часть, изменив их знаки: 2x² − 8x = 0.\n" +
                        standard.substr(standard.find('\n') + 1));

    const std::string expanded = PlainText(SolveEquation("(x - 1)(x + 2) = 3x").working);
    EXPECT_TRUE(expanded.starts_with("(x − 1)(x + 2) = 3x\n"
                                     "Раскроем скобки: x² + x − 2 = 3x.\n"
                                     "Перенесём все слагаемые в левую часть, изменив их знаки: x² + x − 2 − 3x = 0.\n"
                                     "Приведём подобные слагаемые:\n"
                                     "x² − 2x − 2 = 0\n"))
        << expanded;
}

struct AnswerCase {
    const char *equation;
    const char *kind;
    const char *answer;
};

TEST(ProblemKindsTest, KindAndAnswerLine)
{
    const AnswerCase cases[] = {
        {"x(x² − 9) = 0", "product", "Ответ: −3; 0; 3."},
        {"(x + 2)²(x − 1) = 0", "product", "Ответ: −2; 1."},
        {"0 = (x - 5)(3x + 1)", "product", "Ответ: −1/3; 5."},
        {"x - x = 0", "linear-or-quadratic", "Ответ: x — любое число."},
        {"x + 1 = x", "linear-or-quadratic", "Ответ: корней нет."},
        {"3(x - 1) = x + 5", "linear-or-quadratic", "Ответ: 4."},
        {"2x⁴ = 8x²", "factoring", "Ответ: −2; 0; 2."},
        {"-x^3 + 4x = 0", "factoring", "Ответ: −2; 0; 2."},
        {"x³ − 3x² − 4x + 12 = 0", "factoring", "Ответ: −2; 2; 3."},
        {"2x³ + 4x² + 3x + 6 = 0", "factoring", "Ответ: −2."},
        {"x^4 + x^3 - x^2 - x = 0", "factoring", "Ответ: −1; 0; 1."},
        {"x^4 - 5x^2 + 4 = 0", "biquadratic", "Ответ: −2; −1; 1; 2."},
        {"x^4 - 5x^2 + 6 = 0", "biquadratic", "Ответ: ±√2; ±√3."},
        {"x^4 - 3x^2 - 4 = 0", "biquadratic", "Ответ: −2; 2."},
        {"x^4 + 3x^2 + 2 = 0", "biquadratic", "Ответ: корней нет."},
        {"x^4 = 16", "biquadratic", "Ответ: −2; 2."},
        // √(3 ± 2√2) = √2 ± 1: each group with ± where its larger member falls.
        {"x^4 - 6x^2 + 1 = 0", "biquadratic", "Ответ: −1 ± √2; 1 ± √2."},
        {"4x^4 - 12x^2 + 1 = 0", "biquadratic", "Ответ: (−2 ± √2)/2; (2 ± √2)/2."},
        {"(x² − 5x)² − 2(x² − 5x) − 24 = 0", "substitution", "Ответ: −1; 1; 4; 6."},
        {"(x² − 5x)² = 2(x² − 5x) + 24", "substitution", "Ответ: −1; 1; 4; 6."},
        {"(x + 1)⁴ − 5(x + 1)² + 4 = 0", "substitution", "Ответ: −3; −2; 0; 1."},
        // A root under the root: ± before the outer root, each pair where its
        // larger member falls, the inner root denested where it can be.
        {"x^4 = 2", "biquadratic", "Ответ: ±√(√2)."},
        {"x^4 + 2x^2 - 1 = 0", "biquadratic", "Ответ: ±√(√2 − 1)."},
        {"4x^4 - 20x^2 + 5 = 0", "biquadratic", "Ответ: ±√(10 − 4√5)/2; ±√(10 + 4√5)/2."},
        {"2x^4 + 2x^2 - 1 = 0", "biquadratic", "Ответ: ±√(2√3 − 2)/2."},
        {"(x + 1)⁴ − 4(x + 1)² + 2 = 0", "substitution", "Ответ: −1 ± √(2 − √2); −1 ± √(2 + √2)."},
        {"(x + 1)⁴ − 4(x + 1)² + 1 = 0", "substitution", "Ответ: (−2 ± (√6 − √2))/2; (−2 ± (√6 + √2))/2."},
        {"(x² + x)² − 2(x² + x) − 1 = 0", "substitution", "Ответ: (−1 ± √(5 + 4√2))/2."},
        {"(x² + x)² + 4(x² + x) + 2 = 0", "substitution", "Ответ: корней нет."},
        // √(13 ∓ 4√3) = 2√3 ∓ 1: the roots come out as Surds.
        {"(x² + 3x)² − 2(x² + 3x) − 2 = 0", "substitution", "Ответ: −2 ± √3; −1 ± √3."},
        {"3/(x-1) + 1/(x+1) = 2", "fractional", "Ответ: 1 ± √3."},
        {"x/(x-2) = 4/(x-2)", "fractional", "Ответ: 4."},
        {"x/(x-2) = 2/(x-2)", "fractional", "Ответ: корней нет."},
        {"1/x + 1/(x^2-x) = 0", "fractional", "Ответ: корней нет."},
        {"(x^2 - 9)/(x + 3) = 0", "fractional", "Ответ: 3."},
        {"1/(x - 2) + 1 = 4/(x^2 - 4)", "fractional", "Ответ: −3."},
        // Cleared, a biquadratic: t < 0 left out, roots under the root, and
        // the check of every root against the restrictions.
        {"x^2 - 3/x^2 = 2", "fractional", "Ответ: ±√3."},
        {"x² = 2/x²", "fractional", "Ответ: ±√(√2)."},
        {"1/(x^2 - 2) = x^2", "fractional", "Ответ: ±√(1 + √2)."},
        {"(x^4 - 5x^2 + 4)/(x - 1) = 0", "fractional", "Ответ: −2; −1; 2."},
        {"x^4/(x^4 - 2) = 2/(x^4 - 2)", "fractional", "Ответ: корней нет."},
        // Cleared, a cubic taken apart by grouping.
        {"x + 2 = (x + 2)/x^2", "fractional", "Ответ: −2; −1; 1."},
        // A divisor written once that a side's denominator holds more often:
        // a product, a quotient by it again, a power of a fraction.
        {"1/x · 1/x = 4", "fractional", "Ответ: −1/2; 1/2."},
        {"(1/x)/x = 1", "fractional", "Ответ: −1; 1."},
        {"(x/(x+1))^2 = 4", "fractional", "Ответ: −2; −2/3."},
        {"(1/(x-1))^2 = 1", "fractional", "Ответ: 0; 2."},
    };
    for (const AnswerCase &c : cases) {
        SCOPED_TRACE(c.equation);
        const SolvedEquation solved = SolveEquation(c.equation);
        EXPECT_EQ(solved.kind->id, c.kind);
        EXPECT_EQ(PlainText(solved.working.steps.back()), c.answer);
    }
}

TEST(ProblemKindsTest, ExtraneousRootIsRejectedWithItsReason)
{
    const SolvedEquation solved = SolveEquation("(x^2-4)/(x-2) = 0");
    ASSERT_EQ(solved.working.rejected.size(), 1u);
    EXPECT_EQ(solved.working.rejected[0], Surd(2));
    EXPECT_NE(PlainText(solved.working).find("x = 2 не входит в ОДЗ"), std::string::npos);
    EXPECT_NE(PlainText(solved.working).find("ОДЗ: знаменатели не равны нулю: x − 2 ≠ 0, то есть x ≠ 2."),
              std::string::npos);

    // Roots under the root that make a denominator zero are rejected too.
    const SolvedEquation nested = SolveEquation("x^4/(x^4 - 2) = 2/(x^4 - 2)");
    EXPECT_TRUE(nested.working.roots.nested.empty());
    ASSERT_EQ(nested.working.rejectedNested.size(), 2u);
    EXPECT_NE(PlainText(nested.working).find("x = √(√2) не входит в ОДЗ"), std::string::npos);

    // The ОДЗ names the x it excludes when they are roots the working writes:
    // surds and roots under the root; a factor with other zeros stays as written.
    const struct {
        const char *equation;
        const char *restrictions;
    } excluded[] = {
        {"x^4/(x^4 - 2) = 2/(x^4 - 2)", "ОДЗ: знаменатели не равны нулю: x⁴ − 2 ≠ 0, то есть x ≠ −√(√2), x ≠ √(√2)."},
        {"1/(x^2 - 2) = x^2", "ОДЗ: знаменатели не равны нулю: x² − 2 ≠ 0, то есть x ≠ −√2, x ≠ √2."},
        {"1/((x - 1)(x^2 - 3)) = 1/(x - 1)",
         "ОДЗ: знаменатели не равны нулю: (x − 1)(x² − 3) ≠ 0, x − 1 ≠ 0, то есть x ≠ −√3, x ≠ 1, x ≠ √3."},
        {"1/(x^2 + 1) = 1/2", "ОДЗ: знаменатели не равны нулю: x² + 1 ≠ 0."},
    };
    for (const auto &c : excluded) {
        SCOPED_TRACE(c.equation);
        EXPECT_EQ(PlainText(SolveEquation(c.equation).working.steps[1]), c.restrictions);
    }
}

TEST(ProblemKindsTest, OutsideTheChapterIsSaidSo)
{
    const char *outside[] = {"x^3 + x + 1 = 0", "2 = 3", "√x = 2", "|x| = 1", "x/x = 1", "x^5 - x^4 + 1 = 0",
                             // Fractions in fractions, cubed: cleared, a polynomial of degree 13.
                             "12=[-7,5x ^ 3 /[х /x^ 2+93]]³ (991 [3,8− x³xx]^ 1)"};
    for (const char *text : outside) {
        SCOPED_TRACE(text);
        EXPECT_THROW(SolveEquation(text), OutsideChapter);
    }
    EXPECT_THROW(SolveEquation("2x + = 3"), SchoolInputError);
}

TEST(ProblemKindsTest, ExactOrderAcrossDifferentRoots)
{
    const Surd root2 = Surd::SquareRoot(2), root3 = Surd::SquareRoot(3);
    EXPECT_TRUE(CompareExactly(root2, root3) < 0);
    EXPECT_TRUE(CompareExactly(Surd(1) + root3, Surd(2) + root2) < 0); // 2,73 < 3,41
    EXPECT_TRUE(CompareExactly(Surd(2) - root3, root2 - Surd(1)) < 0); // 0,268 < 0,414
    EXPECT_TRUE(CompareExactly(-root2, Surd(1) - root3) < 0);          // −1,414 < −0,732
    // Close values: √2 + √3 = 3,1463 against √10 = 3,1623 and (√6 + √2)/2 … by squares.
    EXPECT_TRUE(CompareExactly(Surd::SquareRoot(10), root3 + Surd(1)) > 0);
    EXPECT_TRUE(CompareExactly(Surd::SquareRoot(Rational(1, 10000)) + root2, root3 - Surd(0)) < 0);
}

// Every root of the answer, put into the equation as typed, gives zero
// exactly, nested roots too; the roots of both lists come in one strictly
// increasing order; and every rejected root makes a denominator zero.
void ExpectExactRoots(const std::string &text, const SolvedEquation &solved)
{
    const ReadEquationSides sides(ReadEquation(text));
    const RationalFunction &l = sides.left;
    const RationalFunction &r = sides.right;
    const Poly difference = l.numerator * r.denominator - r.numerator * l.denominator;
    const Roots &roots = solved.working.roots;
    for (const Surd &root : roots.values) {
        for (const auto *side : {&l, &r})
            for (const Denominator &d : side->denominators)
                EXPECT_FALSE(d.zero.Value(root).IsZero());
        EXPECT_TRUE(difference.Value(root).IsZero());
    }
    for (const NestedRoot &root : roots.nested) {
        for (const auto *side : {&l, &r})
            for (const Denominator &d : side->denominators)
                EXPECT_FALSE(IsRootOf(d.zero, root));
        EXPECT_TRUE(IsRootOf(difference, root));
        // A nested root is no root of a polynomial it does not make zero.
        EXPECT_FALSE(IsRootOf(difference + Poly(1), root));
    }
    EXPECT_EQ(roots.kind == Roots::Kind::Listed, roots.Count() > 0);
    for (std::size_t k = 1; k < roots.nested.size(); ++k)
        EXPECT_TRUE(CompareExactly(roots.nested[k - 1], roots.nested[k]) < 0);
    for (const Surd &value : roots.values)
        for (const NestedRoot &root : roots.nested)
            EXPECT_TRUE(CompareExactly(value, root) != 0);
    for (const Surd &root : solved.working.rejected)
        EXPECT_TRUE(MakesDenominatorZero(sides, root));
    for (const NestedRoot &root : solved.working.rejectedNested)
        EXPECT_TRUE(MakesDenominatorZero(sides, root));
    const std::string answer = PlainText(solved.working.steps.back());
    EXPECT_TRUE(answer.starts_with("Ответ: ") && answer.ends_with("."));
}

// The roots of random equations of every kind are exact (above), and every
// kind of the registry is met.
TEST(ProblemKindsTest, RandomEquationsOfEveryKind)
{
    tamvel::algebra::testing::KindEquationMaker maker(20261216);
    std::set<std::string> kinds;
    std::set<std::string> nestedKinds; // kinds met with a root under the root
    for (int i = 0; i < 4000; ++i) {
        const tamvel::algebra::testing::KindEquation equation = maker.Next();
        SCOPED_TRACE(equation.text);
        const SolvedEquation solved = SolveEquation(equation.text);
        kinds.insert(std::string(solved.kind->id));
        ExpectExactRoots(equation.text, solved);
        if (!solved.working.roots.nested.empty())
            nestedKinds.insert(std::string(solved.kind->id));
    }
    EXPECT_EQ(nestedKinds, (std::set<std::string>{"biquadratic", "substitution"}));
    // The kinds of inequalities and expressions see lines of their own.
    tamvel::algebra::testing::InequalityMaker inequalities(20261216);
    tamvel::algebra::testing::ExpressionMaker expressions(20261216);
    for (int i = 0; i < 16; ++i) {
        kinds.insert(std::string(SolveLine(inequalities.Next().text).kind->id));
        kinds.insert(std::string(SolveLine(expressions.Next().text).kind->id));
    }
    for (const ProblemKind &kind : ProblemKinds())
        EXPECT_TRUE(kinds.count(std::string(kind.id))) << kind.id;
}

// Fractional equations that clear to a biquadratic are solved by the
// fractional kind, and among them are roots under the root and roots the
// restrictions exclude.
TEST(ProblemKindsTest, RandomFractionalEquationsThatClearToABiquadratic)
{
    tamvel::algebra::testing::KindEquationMaker maker(20261216);
    bool nested = false, rejected = false;
    for (int i = 0; i < 600; ++i) {
        const std::string text = maker.ClearsToBiquadratic().text;
        SCOPED_TRACE(text);
        const SolvedEquation solved = SolveEquation(text);
        EXPECT_EQ(solved.kind->id, std::string("fractional"));
        ExpectExactRoots(text, solved);
        nested = nested || !solved.working.roots.nested.empty();
        rejected = rejected || !solved.working.rejected.empty();
    }
    EXPECT_TRUE(nested);
    EXPECT_TRUE(rejected);
}

} // namespace
