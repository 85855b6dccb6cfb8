// Inequalities, trinomials and fractions: whole workings of textbook
// examples, the answer line, what a sketch is drawn from, refusals, and
// random lines whose answers are put back into the line as typed at exact
// points inside, at the ends of and just outside every interval.
#include "factorisation.h"
#include "inequality.h"
#include "plain_text.h"
#include "problem_kinds.h"
#include "random_inequalities.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using namespace tamvel::algebra;
using tamvel::algebra::testing::KindLine;
using tamvel::algebra::testing::SplitMix64;

// One row of a table of whole workings: the line as typed, the id of the kind that must take it,
// and the full plain text of the working.
struct WholeCase {
    const char *name;
    const char *text;
    const char *kind;
    const char *working;
};

// Both the kind and the text are compared in full, so a change to the wording or order of a single
// step fails the row. The trace names the row, since they all share these two checks.
void ExpectWholeWorkings(const std::vector<WholeCase> &cases)
{
    for (const WholeCase &c : cases) {
        SCOPED_TRACE(c.name);
        const SolvedEquation solved = SolveLine(c.text);
        EXPECT_EQ(solved.kind->id, c.kind);
        EXPECT_EQ(PlainText(solved.working), c.working);
    }
}

TEST(InequalitiesTest, WholeWorkings)
{
    // The table is pasted by the preprocessor between these braces, so it may hold nothing but
    // initialisers for WholeCase, separated by commas and in the order of its fields.
    ExpectWholeWorkings({
#include "inequalities_table.inc"
    });
}

TEST(FactorisationTest, WholeWorkings)
{
    ExpectWholeWorkings({
#include "factorisation_table.inc"
    });
}

// ---- the answer line -----------------------------------------------------------------

IntervalEnd Open(const Surd &x) { return {x, false}; }
// The flag says whether the end itself belongs to the interval, which decides between a square and
// a round bracket in the answer.
IntervalEnd Closed(const Surd &x) { return {x, true}; }
// An end without a value is infinite. The same constant serves for both infinities: as the first
// end of an interval it prints as −∞, as the second as +∞.
const IntervalEnd kInfinite{};

// The sets are built by hand and go straight to SetAnswerText, so a failure here lies in the
// printing and not in the solving.
TEST(InequalitiesTest, AnswerLineShapes)
{
    const Surd half(Rational(1, 2));
    // The arguments of Make follow (p + q√m)/s: 7, −1, 33, 4 is (7 − √33)/4, and the next line
    // differs just in the sign before the root.
    const Surd low = Surd::Make(7, -1, 33, 4);
    const Surd high = Surd::Make(7, 1, 33, 4);
    // A single point prints as a bare number when it is the whole answer, but in braces when it
    // stands in a union. An end given as −14/4 must come out as −7/2.
    const struct {
        const char *name;
        SolutionSet set;
        const char *text;
    } cases[] = {
        {"Nothing", {}, "Ответ: решений нет."},
        {"Everything", {{{kInfinite, kInfinite}}}, "Ответ: x — любое число."},
        {"PointAloneIsTheNumber", {{{Closed(2), Closed(2)}}}, "Ответ: 2."},
        {"PointInsideAUnionInBraces", {{{kInfinite, Closed(-2)}, {Closed(1), Closed(1)}}}, "Ответ: (−∞; −2] ∪ {1}."},
        {"RaysWithRoundBrackets", {{{kInfinite, Open(half)}, {Open(3), kInfinite}}}, "Ответ: (−∞; 1/2) ∪ (3; +∞)."},
        {"EverythingButAPoint", {{{kInfinite, Open(3)}, {Open(3), kInfinite}}}, "Ответ: (−∞; 3) ∪ (3; +∞)."},
        {"LowestTerms", {{{Closed(Surd(Rational(-14, 4))), Open(0)}}}, "Ответ: [−7/2; 0)."},
        {"IrrationalEnds", {{{Open(low), Closed(high)}}}, "Ответ: ((7 − √33)/4; (7 + √33)/4]."},
        {"ThreePieces", {{{kInfinite, Closed(-2)}, {Closed(0), Closed(1)}, {Closed(3), kInfinite}}},
         "Ответ: (−∞; −2] ∪ [0; 1] ∪ [3; +∞)."},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(SetAnswerText(c.set), c.text);
    }
}

// The sign chart read off for each relation: the strict ones leave the
// zeros out, an excluded point stays out even for ≥ and ≤.
TEST(InequalitiesTest, ReadingTheSignChart)
{
    // One sign for each stretch between neighbouring points, from left to right: plus before −3,
    // minus from −3 to 2, plus after 2. There is always one more sign than there are points.
    const std::vector<int> signs{1, -1, 1};
    // The zero at −3 is filled unless the relation is strict, while the excluded 2 is never
    // filled. The fields are the point, filled, excluded and the multiplicity.
    const auto points = [](bool strict) {
        return std::vector<MarkedPoint>{{Surd(-3), !strict, false, 1}, {Surd(2), false, true, 1}};
    };
    EXPECT_EQ(SetAnswerText(ReadOff(points(false), signs, Relation::GreaterEqual)), "Ответ: (−∞; −3] ∪ (2; +∞).");
    EXPECT_EQ(SetAnswerText(ReadOff(points(true), signs, Relation::Greater)), "Ответ: (−∞; −3) ∪ (2; +∞).");
    EXPECT_EQ(SetAnswerText(ReadOff(points(false), signs, Relation::LessEqual)), "Ответ: [−3; 2).");
    EXPECT_EQ(SetAnswerText(ReadOff(points(true), signs, Relation::Less)), "Ответ: (−3; 2).");
}

// A fraction squared: its divisor, written once, is squared in the common
// denominator, and keeps its sign there.
TEST(InequalitiesTest, APowerOfAFractionIsClearedByThePowerOfItsDivisor)
{
    // The first line clears to x² < 4(x + 1)², that is 3x² + 8x + 4 > 0, with zeros −2 and −2/3.
    // The excluded −1 lies between them, outside the answer. The second is x² < 1/4 without 0, so
    // there the excluded point splits the interval.
    const struct {
        const char *inequality;
        const char *answer;
    } cases[] = {
        {"(x/(x+1))^2 < 4", "Ответ: (−∞; −2) ∪ (−2/3; +∞)."},
        {"1/x · 1/x > 4", "Ответ: (−1/2; 0) ∪ (0; 1/2)."},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.inequality);
        EXPECT_EQ(PlainText(SolveInequality(c.inequality).working.steps.back()), c.answer);
    }
}

// ---- what the sketch is drawn from -------------------------------------------------

TEST(InequalitiesTest, SketchOfTheMethodOfIntervals)
{
    // The working is kept in a variable because the sketch below is a reference into it. Where a
    // sketch is taken from a temporary working further down, it is copied instead.
    const Working working = SolveLine("(x + 3)/(x - 2) >= 0").working;
    ASSERT_TRUE(working.inequality);
    const InequalitySketch &sketch = *working.inequality;
    EXPECT_EQ(sketch.method, SketchMethod::Intervals);
    EXPECT_EQ(sketch.relation, Relation::GreaterEqual);
    const std::vector<MarkedPoint> points{{Surd(-3), true, false, 1}, {Surd(2), false, true, 1}};
    EXPECT_EQ(sketch.points, points);
    EXPECT_EQ(sketch.signs, (std::vector<int>{1, -1, 1}));
    EXPECT_FALSE(working.parabola);

    // A point of even multiplicity keeps the sign on both of its sides.
    const InequalitySketch even = *SolveLine("(x - 1)^2(x + 2) <= 0").working.inequality;
    // The points are −2 and 1, and the next check reads the second, so a wrong count must stop the
    // test here. The square is positive on both sides of 1, so the sign changes at −2 alone: −, +,
    // +.
    ASSERT_EQ(even.points.size(), 2u);
    EXPECT_EQ(even.points[1].multiplicity, 2);
    EXPECT_EQ(even.signs, (std::vector<int>{-1, 1, 1}));
}

TEST(InequalitiesTest, SketchOfTheParabola)
{
    // D = 49 − 24 = 25 gives the zeros 1/2 and 3. With the branches down the signs are −, +, −,
    // and the vertex is at −7/(2·(−2)) = 7/4.
    const Working down = SolveLine("-2x^2 + 7x - 3 > 0").working;
    ASSERT_TRUE(down.inequality && down.parabola);
    EXPECT_EQ(down.inequality->method, SketchMethod::Parabola);
    EXPECT_EQ(down.inequality->branches, -1);
    EXPECT_EQ(down.inequality->signs, (std::vector<int>{-1, 1, -1}));
    EXPECT_EQ(down.parabola->a, -2);
    EXPECT_EQ(down.parabola->x0, Rational(7, 4));
    // The relation is strict, so neither zero is filled, and without a denominator no point is
    // excluded.
    for (const MarkedPoint &point : down.inequality->points)
        EXPECT_FALSE(point.filled || point.excluded);

    // D = 0: one point where the parabola touches the axis, a double zero.
    const InequalitySketch touching = *SolveLine("x^2 - 6x + 9 <= 0").working.inequality;
    const std::vector<MarkedPoint> point{{Surd(3), true, false, 2}};
    EXPECT_EQ(touching.points, point);
    EXPECT_EQ(touching.signs, (std::vector<int>{1, 1}));

    // D = 1 − 4 = −3, so there are no points and one sign covers the whole axis. That sign is
    // plus, so nothing satisfies < 0.
    const InequalitySketch none = *SolveLine("x^2 + x + 1 < 0").working.inequality;
    EXPECT_TRUE(none.points.empty());
    EXPECT_EQ(none.signs, std::vector<int>{1});
    EXPECT_TRUE(none.answer.IsEmpty());
}

TEST(InequalitiesTest, SketchOfALinearOneAndOfANumber)
{
    // The line falls, so the sign is plus to the left of 2 and minus to the right of it. The
    // relation is not strict, hence the filled point.
    const InequalitySketch line = *SolveLine("-3x + 6 >= 0").working.inequality;
    EXPECT_EQ(line.method, SketchMethod::Line);
    EXPECT_EQ(line.points, (std::vector<MarkedPoint>{{Surd(2), true, false, 1}}));
    EXPECT_EQ(line.signs, (std::vector<int>{1, -1}));

    // The x² cancels and 3 > 0 is left: a single sign with no points, true for every x.
    const InequalitySketch number = *SolveLine("x^2 + 1 > x^2 - 2").working.inequality;
    EXPECT_EQ(number.method, SketchMethod::Number);
    EXPECT_EQ(number.signs, std::vector<int>{1});
    EXPECT_TRUE(number.answer.IsEverything());
}

// ---- refusals ----------------------------------------------------------------------------

TEST(InequalitiesTest, LinesOutsideTheChapterAreRefusedWithAReason)
{
    // A message here may be just a part of the refusal's text, since it is looked for inside
    // what() and not compared with the whole.
    const struct {
        const char *text;
        const char *message;
    } cases[] = {
        {"x^3 + x + 1 > 0", "многочлен степени 3 не раскладывается на множители"},
        {"1/(x^3 + x + 1) < 0", "многочлен степени 3 не раскладывается на множители"},
        {"2 < 3", "В неравенстве нет неизвестного x — решать нечего."},
        {"√x > 2", "Неравенства с x под знаком корня или модуля в этой главе не решаются."},
        {"5", "В выражении нет неизвестного x"},
        {"x + 1", "а это многочлен степени 1."},
        {"x^3 - 1", "а это многочлен степени 3."},
        {"1/x + 1/(x + 1)", "сложение и вычитание дробей в этой главе не разбираются."},
        {"(x^3 - 1)/(x - 1)", "не выше второй степени, а здесь степень 3."},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        try {
            // Reaching the line after this call means that nothing was thrown, which is the
            // failure. An exception of another type is not caught here and fails the test as well.
            SolveLine(c.text);
            ADD_FAILURE() << "solved";
        } catch (const OutsideChapter &error) {
            EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << error.what();
        }
    }
    // The reader's own refusals: two signs, and a sign where only an expression is asked for.
    EXPECT_THROW(SolveLine("x < 1 < 2"), SchoolInputError);
    EXPECT_THROW(SolveExpression("x^2 < 1"), SchoolInputError);
}

// Where only an inequality will do, an equation or an expression is refused.
TEST(InequalitiesTest, AnInequalityIsAskedFor)
{
    // A line that is an inequality must give the same working through either entry point; the rows
    // below are those SolveInequality must turn away.
    EXPECT_EQ(PlainText(SolveInequality("x^2 < 5x - 6").working), PlainText(SolveLine("x^2 < 5x - 6").working));
    const struct {
        const char *text;
        const char *message;
    } cases[] = {
        {"x^2 - 1", "В записи нет знака неравенства («<», «>», «≤», «≥») — это выражение, а не неравенство."},
        {"x^2 = 1", "Это уравнение, а не неравенство: в записи знак «=»."},
        {"1 < 2", "В неравенстве нет неизвестного x — решать нечего."},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        try {
            SolveInequality(c.text);
            ADD_FAILURE() << "solved";
        } catch (const OutsideChapter &error) {
            // Unlike in the test above, the whole message must match.
            EXPECT_EQ(std::string(error.what()), c.message);
        }
    }
}

// Lines of the equations' kinds are solved exactly as before.
TEST(InequalitiesTest, EquationsAreSolvedAsBefore)
{
    for (const char *text : {"2x^2 - 7x + 3 = 0", "(x - 1)(x + 3) = 0", "(x^2 - 4)/(x - 2) = 0", "x^3 - 4x = 0"}) {
        SCOPED_TRACE(text);
        const SolvedEquation line = SolveLine(text);
        const SolvedEquation equation = SolveEquation(text);
        EXPECT_EQ(line.kind, equation.kind);
        EXPECT_EQ(PlainText(line.working), PlainText(equation.working));
    }
}

// ---- random lines ------------------------------------------------------------------------

// A rational number next to a double, exactly.
Surd Near(double value) { return Surd(Rational(value)); }

// A strict order by exact comparison, as std::sort needs. Comparing doubles could take two
// different but very close roots for equal.
bool Before(const Surd &x, const Surd &y) { return CompareExactly(x, y) < 0; }

// Points to try: every end and marked point, a little to each side of it
// (never past its neighbour), one between each two, far out on both sides,
// and a few random rationals.
std::vector<Surd> Samples(const InequalitySketch &sketch, SplitMix64 &random)
{
    // Points are gathered both from the chart and from the answer, so an end that is missing from
    // the chart is still tried. Infinite ends have no value and are passed over.
    std::vector<Surd> critical;
    for (const MarkedPoint &point : sketch.points)
        critical.push_back(point.x);
    for (const Interval &interval : sketch.answer.intervals)
        for (const IntervalEnd *end : {&interval.from, &interval.to})
            if (end->value)
                critical.push_back(*end->value);
    // Sorting comes first because std::unique drops only adjacent equals. Repeats are usual, as an
    // end of the answer is mostly a marked point too. A repeat left in would be its own neighbour,
    // and no step could then fit between the two.
    std::sort(critical.begin(), critical.end(), Before);
    critical.erase(std::unique(critical.begin(), critical.end()), critical.end());

    std::vector<Surd> samples = critical;
    for (std::size_t i = 0; i < critical.size(); ++i) {
        Rational step(1, 64);
        // The step is halved until both side points lie strictly between the neighbours. Beside 0
        // and 1/100 the first step, 1/64, is too long and 1/128 fits. If 60 tries are not enough,
        // the point goes without side samples.
        for (int tries = 0; tries < 60; ++tries, step /= 2) {
            const Surd left = critical[i] - Surd(step);
            const Surd right = critical[i] + Surd(step);
            if ((i == 0 || Before(critical[i - 1], left)) && (i + 1 == critical.size() || Before(right, critical[i + 1]))) {
                samples.push_back(left);
                samples.push_back(right);
                break;
            }
        }
        if (i + 1 < critical.size()) {
            // The middle is worked out in doubles and so is approximate, which does no harm: any
            // point strictly between the two will do. The exact comparison below drops it if
            // rounding has put it on an end or beyond.
            const Surd middle = Near((critical[i].ToDouble() + critical[i + 1].ToDouble()) / 2);
            if (Before(critical[i], middle) && Before(middle, critical[i + 1]))
                samples.push_back(middle);
        }
    }
    // Without critical points front() and back() may not be called; the random fractions below are
    // then the only samples.
    if (!critical.empty()) {
        samples.push_back(critical.front() - Surd(10));
        samples.push_back(critical.back() + Surd(10));
    }
    for (int i = 0; i < 8; ++i) {
        const long top = static_cast<long>(random.Below(401)) - 200;
        // The added 1 keeps the denominator from being zero.
        const long bottom = 1 + static_cast<long>(random.Below(10));
        samples.push_back(Surd(Rational(top, bottom)));
    }
    return samples;
}

TEST(InequalitiesTest, RandomAnswersHoldExactlyWhereTheyClaim)
{
    // Fixed seeds make a failing line come up again on the next run. The sample points draw from a
    // generator of their own, so changing their number leaves the sequence of lines as it is.
    tamvel::algebra::testing::InequalityMaker maker(20261222);
    SplitMix64 random(7);
    for (int i = 0; i < 1600; ++i) {
        const KindLine line = maker.Next();
        SCOPED_TRACE(line.text);
        SolvedEquation solved;
        try {
            solved = SolveLine(line.text);
        } catch (const OutsideChapter &error) {
            // Every line from the maker is meant to be solvable, so a refusal counts as a failure.
            // The loop then moves on, as there is no solution to check.
            ADD_FAILURE() << error.what();
            continue;
        }
        EXPECT_EQ(solved.kind->id, line.kind);
        ASSERT_TRUE(solved.working.inequality);
        const InequalitySketch &sketch = *solved.working.inequality;
        EXPECT_EQ(sketch.signs.size(), sketch.points.size() + 1);
        // Ties the printed answer to the set in the sketch, so that the checks of the set below
        // hold for the text as well.
        EXPECT_EQ(PlainText(solved.working.steps.back()), SetAnswerText(sketch.answer));
        // The line is read afresh from its text, not taken from the working, so a mistake made
        // while transforming the inequality cannot hide in both sides of the comparison.
        const ReadEquationSides sides(ReadSchoolLine(line.text));
        // The two must agree in both directions: a point in the answer satisfies the line, and a
        // point outside it does not. An excluded point must be refused by both.
        for (const Surd &x : Samples(sketch, random))
            EXPECT_EQ(sketch.answer.Contains(x), Satisfies(sides, x)) << "x = " << PlainText(Num(x));
    }
}

// (x − r₁)(x − r₂)… times the number in front, in exact arithmetic.
std::vector<Surd> Expanded(const Factorisation &f)
{
    std::vector<Surd> product{Surd(f.constant)}; // lowest power first
    for (const LinearFactor &l : f.factors) {
        // Multiplies by scale·(x − root): each coefficient goes up one power times the scale, and
        // is taken from its own power times scale and root. From 1, the factor with scale 2 and
        // root 1/2 gives −1, 2; then scale 1 and root 3 give 3, −7, 2, which is 2x² − 7x + 3. A
        // separate vector is needed because the old coefficients are still being read.
        std::vector<Surd> next(product.size() + 1);
        for (std::size_t i = 0; i < product.size(); ++i) {
            next[i + 1] = next[i + 1] + product[i] * Surd(l.scale);
            next[i] = next[i] - product[i] * Surd(l.scale) * l.root;
        }
        product = std::move(next);
    }
    if (f.irreducible) {
        // The irreducible part is a quadratic, so the product grows by two powers and each
        // coefficient is spread over three.
        std::vector<Surd> next(product.size() + 2);
        for (std::size_t i = 0; i < product.size(); ++i)
            for (std::size_t j = 0; j < 3; ++j)
                next[i + j] = next[i + j] + product[i] * Surd(f.irreducible->At(j));
        product = std::move(next);
    }
    return product;
}

// The random trinomials or fractions among the first 1 200 expressions,
// each solved, with the kind that should solve it checked.
std::vector<std::pair<KindLine, SolvedEquation>> Solved(const std::string &kind, std::uint64_t seed)
{
    tamvel::algebra::testing::ExpressionMaker maker(seed);
    std::vector<std::pair<KindLine, SolvedEquation>> lines;
    for (int i = 0; i < 1200; ++i) {
        KindLine line = maker.Next();
        if (line.kind != kind)
            continue;
        // A refusal is not caught, so it ends the calling test as a failure.
        SolvedEquation solved = SolveLine(line.text);
        EXPECT_EQ(solved.kind->id, kind) << line.text;
        lines.emplace_back(std::move(line), std::move(solved));
    }
    // Guards against an empty pass: the callers loop over this list, and with few or no lines
    // their checks would succeed without testing anything.
    EXPECT_GT(lines.size(), 500u);
    return lines;
}

TEST(FactorisationTest, RandomFactorisationsExpandBackToTheTrinomial)
{
    for (const auto &[line, solved] : Solved("factor", 20261222)) {
        SCOPED_TRACE(line.text);
        const SchoolLine read = ReadSchoolLine(line.text);
        const Poly p = *ToPoly(read.left);
        // Factorise is called directly on the typed polynomial. Its result is first checked by
        // expanding it, and then serves to build the answer line expected from the solver.
        const Factorisation f = Factorise(p);
        const std::vector<Surd> expanded = Expanded(f);
        // Three coefficients mean two linear factors or one irreducible quadratic. The loop below
        // indexes all three, so another size must stop the test.
        ASSERT_EQ(expanded.size(), 3u);
        for (std::size_t k = 0; k < 3; ++k)
            EXPECT_EQ(expanded[k], Surd(p.At(k))) << "x^" << k;
        const std::string answer = PlainText(solved.working.steps.back());
        // A bare ax² has to be taken out first, because its answer has a form of its own and would
        // fail the general comparison in the last branch.
        if (p.At(1) == 0 && p.At(0) == 0)
            EXPECT_TRUE(answer.ends_with("x·x.")) << answer; // a monomial is a product already
        else if (f.irreducible)
            EXPECT_EQ(answer, "Ответ: " + PlainText(Typeset(read.left)) + " не раскладывается на линейные множители.");
        else
            EXPECT_EQ(answer, "Ответ: " + PlainText(Eq(Typeset(read.left), FactorisedExpr(f))) + ".");
    }
}

TEST(FactorisationTest, RandomFractionsReduceToAnEqualOne)
{
    for (const auto &[line, solved] : Solved("reduce-fraction", 20261223)) {
        SCOPED_TRACE(line.text);
        const SchoolLine read = ReadSchoolLine(line.text);
        const SchoolExpr &quotient = read.left;
        // The numerator and denominator are read from the children below, which makes sense only
        // for a quotient.
        ASSERT_EQ(quotient.kind, SchoolKind::Quotient);
        const Poly top = *ToPoly(quotient.children[0]);
        const Poly bottom = *ToPoly(quotient.children[1]);
        const ReducedFraction reduced = Reduce(top, bottom);
        // Cross-multiplied they are equal, and nothing is left to cancel.
        EXPECT_EQ(top * reduced.denominator, reduced.numerator * bottom);
        // A zero numerator is left out: its gcd with the denominator is the denominator itself up
        // to a constant, which need not be 1.
        if (!reduced.numerator.IsZero()) {
            EXPECT_EQ(Gcd(reduced.numerator, reduced.denominator), Poly(1));
        }
        // The excluded numbers are exactly the zeros of the typed
        // denominator where the reduced one is not zero.
        std::vector<Surd> zeros;
        const Factorisation denominator = Factorise(bottom);
        // For (x − 2)(x + 1)/((x − 2)(x + 3)) the reduced denominator is x + 3, so 2 is collected
        // and −3 is not. A repeated root is compared with the last one kept, which relies on equal
        // roots standing next to each other among the factors.
        for (const LinearFactor &l : denominator.factors)
            if (!reduced.denominator.Value(l.root).IsZero() && (zeros.empty() || !(zeros.back() == l.root)))
                zeros.push_back(l.root);
        // The order counts too: the excluded numbers must come in the order of the denominator's
        // factors.
        EXPECT_EQ(reduced.excluded, zeros);
        const std::string answer = PlainText(solved.working.steps.back());
        for (const Surd &x : zeros)
            EXPECT_NE(answer.find("x ≠ " + PlainText(Num(x))), std::string::npos) << answer;
    }
}

} // namespace
