// The checker against random equations: «Разбор»'s own lines, and right
// workings in the other accepted styles, draw no error; each typical error
// planted into a right working is found, by its rule, at its line.
#include "checker.h"
#include "plain_text.h"
#include "random_kinds.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using namespace tamvel::algebra;
using tamvel::algebra::testing::KindEquationMaker;
using tamvel::algebra::testing::RandomCoefficient;
using tamvel::algebra::testing::SplitMix64;

std::string Dump(const std::string &task, const std::vector<std::string> &lines, const CheckedWorking &checked)
{
    std::string text = task + "\n";
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const LineVerdict &v = checked.lines[i];
        text += std::to_string(i + 1) + "  " + lines[i] + "  → " +
                (v.verdict == Verdict::Ok ? "ok" : v.verdict == Verdict::Note ? "note" : v.verdict == Verdict::Error ? "error" : "unreadable") +
                (v.rule ? " " + std::string(InfoOf(*v.rule).id) : "") + " " + v.message + "\n";
    }
    return text;
}

// «Разбор»'s lines as a pupil would copy them, without the graph.
std::vector<std::string> TextbookLines(const Working &working)
{
    std::vector<std::string> lines;
    for (const Step &step : working.steps) {
        if (step.kind == StepKind::ParabolaShape || step.kind == StepKind::Vertex || step.kind == StepKind::Axis ||
            step.kind == StepKind::Intercepts || step.kind == StepKind::Equation)
            continue;
        lines.push_back(PlainText(step));
    }
    return lines;
}

void ExpectNoError(const std::string &task, const std::vector<std::string> &lines)
{
    const Task t(task);
    const CheckedWorking checked = CheckWorking(t, lines);
    for (const LineVerdict &v : checked.lines) {
        EXPECT_NE(v.verdict, Verdict::Error) << Dump(task, lines, checked);
        EXPECT_NE(v.verdict, Verdict::Unreadable) << Dump(task, lines, checked);
        if (v.verdict == Verdict::Error || v.verdict == Verdict::Unreadable)
            return;
    }
    EXPECT_EQ(checked.answer.state, AnswerState::Right) << Dump(task, lines, checked) << checked.answer.message;
}

TEST(CheckerPropertyTest, TheTextbooksOwnLinesOfEveryKindAreRight)
{
    KindEquationMaker maker(2024);
    int checked = 0;
    for (int i = 0; i < 800; ++i) {
        const std::string task = maker.Next().text;
        std::optional<SolvedEquation> solved;
        try {
            solved = SolveEquation(task);
        } catch (const InputError &) {
            continue; // outside the chapter: nothing to check
        }
        ExpectNoError(task, TextbookLines(solved->working));
        ++checked;
        if (HasFailure())
            return;
    }
    EXPECT_GT(checked, 600);
}

// A fractional equation that clears to a biquadratic: the restrictions, the
// substitution, the roots under the root and the check of each against them.
TEST(CheckerPropertyTest, TheTextbooksOwnLinesOfAFractionalBiquadraticAreRight)
{
    KindEquationMaker maker(2026);
    for (int i = 0; i < 120; ++i) {
        const std::string task = maker.ClearsToBiquadratic().text;
        ExpectNoError(task, TextbookLines(SolveEquation(task).working));
        if (HasFailure())
            return;
    }
}

TEST(CheckerPropertyTest, TheTextbooksOwnLinesWithTypedCoefficientsAreRight)
{
    SplitMix64 random(77);
    for (int i = 0; i < 600; ++i) {
        const std::string a = RandomCoefficient(random, 3), b = RandomCoefficient(random, 3),
                          c = RandomCoefficient(random, 3);
        if (a == "0")
            continue;
        const Working working = Solve(ReadNumber(a, "a"), ReadNumber(b, "b"), ReadNumber(c, "c"));
        const std::string task = PlainText(std::get<Expr>(working.steps.front().runs.front()));
        ExpectNoError(task, TextbookLines(working));
        if (HasFailure())
            return;
    }
}

// ---- «Подсказка» -------------------------------------------------------------

// The lines the hint goes through: every step after the task, the graph and
// the approximations left out, as Checker::Hint() leaves them out.
std::vector<std::string> HintedLines(const Working &working)
{
    std::vector<std::string> lines;
    for (std::size_t i = 1; i < working.steps.size(); ++i) {
        const StepKind kind = working.steps[i].kind;
        if (kind == StepKind::ParabolaShape || kind == StepKind::Vertex || kind == StepKind::Axis ||
            kind == StepKind::Intercepts || kind == StepKind::Approximations)
            continue;
        lines.push_back(PlainText(working.steps[i]));
    }
    return lines;
}

// A pupil who types each hint as the next line walks «Разбор» line by line:
// no line skipped, none given twice, the answer last.
void ExpectHintsWalkTheWorking(const std::string &task)
{
    std::optional<SolvedEquation> solved;
    try {
        solved = SolveEquation(task);
    } catch (const InputError &) {
        return; // outside the chapter: no hints
    }
    const Task t(task);
    Checker checker(t);
    std::string walked = task + "\n";
    for (const std::string &expected : HintedLines(solved->working)) {
        const std::string hint = checker.Hint();
        ASSERT_EQ(hint, expected) << walked;
        checker.Add(hint);
        walked += hint + "\n";
    }
    EXPECT_EQ(checker.Hint(), "") << walked;
}

TEST(CheckerPropertyTest, TakingEachHintAsTheNextLineWalksTheWholeWorking)
{
    // Fractional equations with a bare x, an extraneous root and two denominators.
    for (const char *task : {"x^2 + 4/x^2 = 5", "(x+3)/(x-2) = 2x/(x-2)", "x^2/(x-2) = (5x-6)/(x-2)",
                             "1/x + 1/(x+1) = 1/2", "x^4 - 5x^2 + 4 = 0", "(x/(x+1))^2 = 4"}) {
        ExpectHintsWalkTheWorking(task);
        if (HasFailure())
            return;
    }
    KindEquationMaker maker(2027);
    for (int i = 0; i < 400; ++i) {
        ExpectHintsWalkTheWorking(maker.Next().text);
        if (HasFailure())
            return;
    }
    for (int i = 0; i < 60; ++i) {
        ExpectHintsWalkTheWorking(maker.ClearsToBiquadratic().text);
        if (HasFailure())
            return;
    }
}

// ---- right workings in the other styles ------------------------------------

std::string Show(const Surd &x) { return PlainText(Num(x)); }
std::string Show(const Rational &x) { return PlainText(Num(x)); }
std::string Factor(const Rational &x) { return PlainText(tamvel::algebra::Factor(Num(x))); }

// The same line typed in ASCII: x1, D1, sqrt, +-, ^2, *, a hyphen for minus.
std::string Ascii(std::string text)
{
    const std::pair<const char *, const char *> swaps[] = {
        {"−", "-"}, {"√", "sqrt"}, {"±", "+-"}, {"²", "^2"}, {"₁", "1"},
        {"₂", "2"}, {"·", "*"},   {"≈", "~"},
    };
    for (const auto &[from, to] : swaps)
        for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at))
            text.replace(at, std::string_view(from).size(), to);
    return text;
}

std::string Trinomial(const Rational &a, const Rational &b, const Rational &c)
{
    return PlainText(Eq(Polynomial(a, b, c), Digits("0")));
}

// A rounded value with a decimal comma, two digits after it.
std::string Rounded(const Surd &x)
{
    const double v = std::round(x.ToDouble() * 100) / 100;
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.2f", std::fabs(v));
    std::string text = buffer;
    text[text.find('.')] = ',';
    return (v < 0 ? "−" : "") + text;
}

struct Quadratic {
    Rational a, b, c;
    Rational d() const { return b * b - 4 * a * c; }
    Values Roots() const
    {
        if (sgn(d()) < 0)
            return {};
        const Surd r = Surd::SquareRoot(d());
        const Surd scale(Rational(1 / (2 * a)));
        Values roots{(Surd(Rational(-b)) - r) * scale, (Surd(Rational(-b)) + r) * scale};
        if (d() == 0)
            roots.pop_back();
        return roots;
    }
    std::string Task() const { return Trinomial(a, b, c); }
};

Quadratic RandomQuadratic(SplitMix64 &random)
{
    const auto small = [&random](long spread) { return static_cast<long>(random.Below(2 * spread + 1)) - spread; };
    long a = 0;
    while (a == 0)
        a = small(5);
    return {a, small(12), small(12)};
}

std::string Answer(const Values &roots)
{
    if (roots.empty())
        return "Ответ: корней нет";
    std::string text = "Ответ: ";
    // The larger root first: any order is right.
    for (std::size_t i = roots.size(); i-- > 0;)
        text += Show(roots[i]) + (i ? "; " : "");
    return text;
}

// Each style a pupil may write the working in, for one equation.
std::vector<std::vector<std::string>> Styles(const Quadratic &q)
{
    std::vector<std::vector<std::string>> styles;
    const Values roots = q.Roots();
    const std::string d = Show(q.d());
    const std::string count = sgn(q.d()) < 0 ? "D < 0, корней нет" : sgn(q.d()) == 0 ? "D = 0, один корень" : "D > 0, два корня";
    // The discriminant formula, x₂ before x₁.
    std::vector<std::string> full{"a = " + Show(q.a) + ", b = " + Show(q.b) + ", c = " + Show(q.c),
                                  "D = b² − 4ac = " + Factor(q.b) + "² − 4·" + Factor(q.a) + "·" + Factor(q.c) + " = " + d,
                                  count};
    if (roots.size() == 2) {
        full.push_back("x₁,₂ = (" + Show(Rational(-q.b)) + " ± √" + d + ")/(2·" + Factor(q.a) + ")");
        full.push_back("x₂ = " + Show(roots[1]) + ", x₁ = " + Show(roots[0]));
    } else if (roots.size() == 1) {
        full.push_back("x = " + Show(Rational(-q.b)) + "/(2·" + Factor(q.a) + ") = " + Show(roots[0]));
    }
    full.push_back(Answer(roots));
    styles.push_back(full);
    // The same in ASCII.
    std::vector<std::string> ascii;
    for (const std::string &line : full)
        ascii.push_back(Ascii(line));
    styles.push_back(ascii);
    // Steps skipped: the discriminant's value and the answer.
    styles.push_back({"D = " + d, Answer(roots)});
    // With k and D₁ when b is even.
    if (q.b.get_den() == 1 && mpz_even_p(q.b.get_num_mpz_t())) {
        const Rational k = q.b / 2, d1 = k * k - q.a * q.c;
        std::vector<std::string> half{"k = " + Show(k), "D₁ = k² − ac = " + Show(Rational(k * k)) + " − " +
                                                             Factor(Rational(q.a * q.c)) + " = " + Show(d1)};
        if (sgn(d1) > 0)
            half.push_back("x₁,₂ = (" + Show(Rational(-k)) + " ± √" + Show(d1) + ")/" + Factor(q.a));
        half.push_back(Answer(roots));
        styles.push_back(half);
    }
    // Vieta's theorem for x² + px + q with rational roots.
    if (q.a == 1 && roots.size() == 2 && roots[0].IsRational())
        styles.push_back({"x₁ + x₂ = " + Show(Rational(-q.b)) + ", x₁x₂ = " + Show(q.c),
                          "x₁ = " + Show(roots[1]) + ", x₂ = " + Show(roots[0]), Answer(roots)});
    // Rounded roots where they are irrational.
    if (roots.size() == 2 && !roots[0].IsRational())
        styles.push_back({"D = " + d, "x₁ ≈ " + Rounded(roots[0]) + ", x₂ ≈ " + Rounded(roots[1]),
                          "Ответ: " + Rounded(roots[1]) + "; " + Rounded(roots[0])});
    // Both sides times −1 first.
    styles.push_back({Trinomial(-q.a, -q.b, -q.c), "D = " + d, Answer(roots)});
    return styles;
}

TEST(CheckerPropertyTest, RightWorkingsInEveryStyleAreRight)
{
    SplitMix64 random(5);
    for (int i = 0; i < 400; ++i) {
        const Quadratic q = RandomQuadratic(random);
        for (const auto &lines : Styles(q)) {
            ExpectNoError(q.Task(), lines);
            if (HasFailure())
                return;
        }
    }
}

// ---- each typical error planted -------------------------------------------------

struct Planted {
    std::string task;
    std::vector<std::string> lines;
    std::size_t line; // from 1
};

bool IsSquare(const Rational &d) { return sgn(d) >= 0 && Surd::SquareRoot(d).IsRational(); }

// A working with the rule's error in it, for a random equation fit for the
// rule, or nothing when this equation does not fit it.
std::optional<Planted> Plant(Rule rule, const Quadratic &q, SplitMix64 &random)
{
    const Rational a = q.a, b = q.b, c = q.c, d = q.d();
    const std::string D = Show(d);
    const std::string task = q.Task();
    // The error in the first line or after a right line or two.
    const std::size_t shift = random.Below(3);
    std::vector<std::string> before;
    if (shift >= 1)
        before.push_back(task);
    if (shift >= 2)
        before.push_back("a = " + Show(a) + ", b = " + Show(b) + ", c = " + Show(c));
    const auto with = [&](std::vector<std::string> lines, std::size_t at) {
        std::vector<std::string> all = before;
        all.insert(all.end(), lines.begin(), lines.end());
        return Planted{task, all, before.size() + at};
    };
    const auto formula = [](const Rational &p, const std::string &root, const Rational &den) {
        return "(" + Show(p) + " ± √" + root + ")/" + Factor(den);
    };
    switch (rule) {
    case Rule::SignCoefficient:
        if (b == 0)
            return std::nullopt;
        return with({"a = " + Show(a) + ", b = " + Show(Rational(-b)) + ", c = " + Show(c)}, 1);
    case Rule::Sign4ac:
        if (a * c == 0)
            return std::nullopt;
        return with({"D = " + Show(Rational(b * b)) + " + " + Factor(Rational(4 * a * c)) + " = " +
                     Show(Rational(b * b + 4 * a * c))},
                    1);
    case Rule::MinusBSquared:
        if (b == 0)
            return std::nullopt;
        return with({"D = " + Show(Rational(-b * b)) + " − " + Factor(Rational(4 * a * c)) + " = " +
                     Show(Rational(-b * b - 4 * a * c))},
                    1);
    case Rule::Arithmetic:
        return with({"D = " + Show(Rational(d + 1))}, 1);
    case Rule::SignMinusB:
        if (b == 0 || sgn(d) <= 0 || IsSquare(d))
            return std::nullopt;
        return with({"D = " + D, "x₁,₂ = " + formula(b, D, Rational(2 * a))}, 2);
    case Rule::No2a:
        if (sgn(d) <= 0 || IsSquare(d))
            return std::nullopt;
        return with({"D = " + D, "x₁,₂ = " + formula(-b, D, a)}, 2);
    case Rule::D1With2a: {
        if (b.get_den() != 1 || mpz_odd_p(b.get_num_mpz_t()))
            return std::nullopt;
        const Rational k = b / 2, d1 = k * k - a * c;
        if (sgn(d1) <= 0 || IsSquare(d1))
            return std::nullopt;
        return with({"D₁ = " + Show(d1), "x₁,₂ = " + formula(-k, Show(d1), Rational(2 * a))}, 2);
    }
    case Rule::PartialDivision:
        // With b = 0 dividing a part is dividing the whole.
        if (sgn(d) <= 0 || IsSquare(d) || b == 0)
            return std::nullopt;
        return with({"D = " + D, "x₁,₂ = " + Show(Rational(-b)) + " ± √" + D + "/" + Factor(Rational(2 * a))}, 2);
    case Rule::MissingRoot:
        if (sgn(d) <= 0 || IsSquare(d))
            return std::nullopt;
        return with({"D = " + D, "x = (" + Show(Rational(-b)) + " + √" + D + ")/" + Factor(Rational(2 * a))}, 2);
    case Rule::VietaSumSign:
        if (a != 1 || b == 0)
            return std::nullopt;
        return with({"x₁ + x₂ = " + Show(b)}, 1);
    case Rule::VietaForgotA:
        // With a = −1, −b is b/a: the sign error, not this one.
        if (a == 1 || a == -1 || b == 0)
            return std::nullopt;
        return with({"x₁ + x₂ = " + Show(Rational(-b))}, 1);
    case Rule::RootsWithNegativeD:
        if (sgn(d) >= 0 || b == 0)
            return std::nullopt;
        return with({"D = " + D, "x₁,₂ = " + formula(-b, Show(Rational(-d)), Rational(2 * a))}, 2);
    case Rule::SqrtOfNegative:
        // ax² + c = 0 with no roots: x² = −c/a, then ±√(c/a).
        if (sgn(c / a) <= 0)
            return std::nullopt;
        return Planted{Trinomial(a, 0, c),
                       {"x² = " + Show(Rational(-c / a)), "x = ±√(" + Show(Rational(c / a)) + ")"},
                       2};
    case Rule::LostZeroRoot:
        // ax² + bx = 0 divided by x.
        if (b == 0)
            return std::nullopt;
        return Planted{Trinomial(a, b, 0), {PlainText(Eq(Polynomial(Rational(0), a, Rational(0)), Num(Rational(-b))))}, 1};
    case Rule::NotStandardForm: {
        // x(x + p) = n, each factor set equal to n.
        if (b == 0 || c == 0)
            return std::nullopt;
        const std::string inner = PlainText(Polynomial(Rational(0), Rational(1), b));
        return Planted{"x(" + inner + ") = " + Show(c), {"x = " + Show(c) + " или " + inner + " = " + Show(c)}, 1};
    }
    case Rule::SquareOfSum: {
        // (x + p)² = bx + c written x² + p² = bx + c.
        if (b == 0 || a == 0)
            return std::nullopt;
        const std::string p = Show(a);
        const std::string right = PlainText(Polynomial(Rational(0), b, c));
        return Planted{"(x + " + Factor(a) + ")² = " + right, {"x² + " + Factor(a) + "² = " + right}, 1};
    }
    case Rule::MoveWithoutSign:
        // ax² + bx = −c, then −c brought over as it is.
        if (c == 0 || b == 0)
            return std::nullopt;
        return Planted{PlainText(Eq(Polynomial(a, b, Rational(0)), Num(Rational(-c)))),
                       {PlainText(Eq(Polynomial(a, b, Rational(-c)), Digits("0")))},
                       1};
    case Rule::ExtraneousRoot:
    case Rule::NotSimplified:
        return std::nullopt; // planted in workings of their own below
    }
    return std::nullopt;
}

TEST(CheckerPropertyTest, EachPlantedErrorIsFoundByItsRuleAtItsLine)
{
    SplitMix64 random(31);
    for (const RuleInfo &info : TypicalErrors()) {
        int planted = 0;
        for (int i = 0; i < 3000 && planted < 40; ++i) {
            const Quadratic q = RandomQuadratic(random);
            const auto p = Plant(info.rule, q, random);
            if (!p)
                continue;
            ++planted;
            const Task task(p->task);
            const CheckedWorking checked = CheckWorking(task, p->lines);
            std::size_t first = 0;
            while (first < checked.lines.size() && checked.lines[first].verdict != Verdict::Error)
                ++first;
            ASSERT_EQ(first + 1, p->line) << info.id << "\n" << Dump(p->task, p->lines, checked);
            ASSERT_EQ(checked.lines[first].rule, info.rule) << info.id << "\n" << Dump(p->task, p->lines, checked);
        }
        if (info.rule != Rule::ExtraneousRoot && info.rule != Rule::NotSimplified) {
            EXPECT_GE(planted, 20) << info.id;
        }
    }
}

// An extraneous root kept in the answer of a fractional equation, and a
// right root left unsimplified.
TEST(CheckerPropertyTest, AKeptExtraneousRootAndAnUnsimplifiedRootAreFound)
{
    SplitMix64 random(8);
    int extraneous = 0;
    for (int i = 0; i < 100 && extraneous < 20; ++i) {
        // x²/(x − p) = ((p + r)x − pr)/(x − p): the cleared equation has the roots p and r.
        const long p = static_cast<long>(random.Below(13)) - 6, r = static_cast<long>(random.Below(13)) - 6;
        const std::string over = "/(x - (" + std::to_string(p) + "))";
        const std::string text = "x^2" + over + " = (" + std::to_string(p + r) + "x - (" + std::to_string(p * r) + "))" + over;
        std::optional<SolvedEquation> solved;
        try {
            solved = SolveEquation(text);
        } catch (const InputError &) {
            continue;
        }
        if (solved->working.rejected.empty())
            continue;
        ++extraneous;
        std::vector<std::string> lines;
        for (const std::string &line : TextbookLines(solved->working))
            if (line.find("не входит в ОДЗ") == std::string::npos && !line.starts_with("Ответ"))
                lines.push_back(line);
        Values kept = solved->working.roots.values;
        kept.push_back(solved->working.rejected.front());
        lines.push_back(Answer(kept));
        const CheckedWorking checked = CheckWorking(Task(text), lines);
        ASSERT_EQ(checked.lines.back().rule, Rule::ExtraneousRoot) << Dump(text, lines, checked);
        for (std::size_t j = 0; j + 1 < lines.size(); ++j)
            ASSERT_NE(checked.lines[j].verdict, Verdict::Error) << Dump(text, lines, checked);
        EXPECT_EQ(checked.answer.state, AnswerState::Wrong);
    }
    EXPECT_GE(extraneous, 20);

    for (int i = 0; i < 200; ++i) {
        const Quadratic q = RandomQuadratic(random);
        const Values roots = q.Roots();
        if (roots.empty() || !roots.front().IsRational())
            continue;
        const Rational r = roots.front().ToRational();
        const long scale = 2 + static_cast<long>(random.Below(4));
        // 3/2 written 6/4: right, but not simplified.
        const std::string unsimplified = (sgn(r) < 0 ? "−" : "") + Integer(abs(r.get_num()) * scale).get_str() + "/" +
                                         Integer(r.get_den() * scale).get_str();
        std::string answer = "Ответ: " + unsimplified;
        for (std::size_t j = 1; j < roots.size(); ++j)
            answer += "; " + Show(roots[j]);
        const std::vector<std::string> lines{"D = " + Show(q.d()), answer};
        const CheckedWorking checked = CheckWorking(Task(q.Task()), lines);
        ASSERT_EQ(checked.lines[1].verdict, Verdict::Note) << Dump(q.Task(), lines, checked);
        ASSERT_EQ(checked.lines[1].rule, Rule::NotSimplified);
        EXPECT_EQ(checked.answer.state, AnswerState::Right);
    }
}

} // namespace
