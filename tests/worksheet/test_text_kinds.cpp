// The kinds drawn as text, over many seeds and ranges: the card prints what
// the reader reads back, the exact core solves it as the kind intended, the
// key's roots satisfy it and no root is lost, the variants of a task are
// parallel, no equation repeats, roots stay in the teacher's range, and at
// least half of the fractional tasks have an extraneous root the key names.
// Inequalities, trinomials and fractions the same way, their answers checked
// at points of the number line and by multiplying back.
#include "sheet_generator.h"
#include "sheet_key.h"
#include "sheet_proof.h"
#include "sheet_text.h"

#include "inequality.h"
#include "layout.h"
#include "plain_text.h"
#include "problem_kinds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <regex>
#include <set>

namespace worksheet {
namespace {

using namespace tamvel::algebra;

// The problem kind of the exact core that must solve each kind's equations.
const std::map<Kind, std::string_view> kSolvedBy = {
    {Kind::StandardForm, "linear-or-quadratic"}, {Kind::Product, "product"},
    {Kind::CommonFactor, "factoring"},           {Kind::Grouping, "factoring"},
    {Kind::Biquadratic, "biquadratic"},          {Kind::Substitution, "substitution"},
    {Kind::Fractional, "fractional"},
    {Kind::Inequality, "inequality"},            {Kind::Intervals, "intervals"},
    {Kind::Factor, "factor"},                    {Kind::ReduceFraction, "reduce-fraction"},
};

// The kinds drawn as text whose task is an equation.
std::vector<Kind> everyTextKind()
{
    std::vector<Kind> kinds;
    for (const KindRow &row : kKindTable)
        if (row.text && row.text->line == TaskLine::Equation)
            kinds.push_back(row.kind);
    return kinds;
}

// Those whose task is an inequality or an expression.
std::vector<Kind> everyLineKind()
{
    std::vector<Kind> kinds;
    for (const KindRow &row : kKindTable)
        if (row.text && row.text->line != TaskLine::Equation)
            kinds.push_back(row.kind);
    return kinds;
}

Settings textSheet(int variants, IntRange roots, std::vector<Kind> tasks = everyTextKind())
{
    Settings s;
    s.variants = variants;
    s.tasks = std::move(tasks);
    s.roots = roots;
    return s;
}

// L − R over its least common denominator, nothing cancelled: P/D.
struct Written {
    Poly p;
    Poly d;
};

Written writtenOf(const ReadEquationSides &sides)
{
    const RationalFunction &l = sides.left, &r = sides.right;
    const Poly d = DivMod(l.denominator * r.denominator, Gcd(l.denominator, r.denominator)).first;
    return {l.numerator * DivMod(d, l.denominator).first - r.numerator * DivMod(d, r.denominator).first, d};
}

// The rational roots of a polynomial of degree at most 2.
std::vector<Rational> rationalRoots(const Poly &p)
{
    if (p.Degree() == 1)
        return {-p.At(0) / p.At(1)};
    if (p.Degree() != 2)
        return {};
    const Rational d = p.At(1) * p.At(1) - 4 * p.At(2) * p.At(0);
    if (sgn(d) < 0 || !Surd::SquareRoot(d).IsRational())
        return {};
    const Rational root = Surd::SquareRoot(d).ToRational();
    return {(-p.At(1) - root) / (2 * p.At(2)), (-p.At(1) + root) / (2 * p.At(2))};
}

// No real root is lost: P with every root of the answer, every rejected
// root and every zero of a denominator divided out has no real roots left.
// The equations of the sheet have rational roots, so what is left is a
// number or a quadratic with D < 0.
std::string lostRoot(const ReadEquationSides &sides, const Working &working)
{
    std::vector<Surd> known = working.roots.values;
    known.insert(known.end(), working.rejected.begin(), working.rejected.end());
    for (const auto *side : {&sides.left, &sides.right})
        for (const Denominator &d : side->denominators)
            for (const Rational &zero : rationalRoots(d.zero))
                known.push_back(Surd(zero));
    Poly rest = writtenOf(sides).p;
    for (const Surd &x : known) {
        if (!x.IsRational())
            return "an irrational root";
        const Poly factor({-x.ToRational(), 1});
        while (rest.Degree() >= 1) {
            auto [q, r] = DivMod(rest, factor);
            if (!r.IsZero())
                break;
            rest = q;
        }
    }
    if (rest.Degree() <= 0)
        return "";
    if (rest.Degree() == 2 && sgn(rest.At(1) * rest.At(1) - 4 * rest.At(2) * rest.At(0)) < 0)
        return "";
    return "left: " + PlainText(ToExpr(rest));
}

// The text with its numbers and signs left out: the shape every variant of
// a task shares ("x(x ± 4) = ±12" and "x(x − 3) = 10" both give "x(x)=").
std::string skeleton(const std::string &text)
{
    static const std::regex numbersAndSigns("[0-9]+|−|\\+| ");
    return std::regex_replace(text, numbersAndSigns, "");
}

// Whether x lies outside the range only where --help says a root may: 0 of
// the common-factor equations, and one of a pair ±m of common-factor,
// grouping and biquadratic equations whose other member is in the range.
bool outsideAllowed(Kind kind, const Surd &x, const std::vector<Surd> &roots, IntRange range)
{
    if (kind == Kind::CommonFactor && x.IsZero())
        return true;
    const bool pairs = kind == Kind::CommonFactor || kind == Kind::Grouping || kind == Kind::Biquadratic;
    const Surd mirror = -x;
    return pairs && std::find(roots.begin(), roots.end(), mirror) != roots.end() &&
           mirror >= Surd(static_cast<long>(range.min)) && mirror <= Surd(static_cast<long>(range.max));
}

// `neighboursAlike` counts the variants whose answer is their neighbour's.
void expectTextSheet(const Settings &settings, int &neighboursAlike)
{
    const Sheet sheet = generateSheet(settings);
    const Key key = buildKey(sheet);
    ASSERT_EQ(sheet.variants.size(), static_cast<std::size_t>(settings.variants));
    std::set<std::pair<std::string, std::string>> seen;
    for (std::size_t k = 0; k < settings.tasks.size(); ++k) {
        const Kind kind = settings.tasks[k];
        std::set<std::string> shapes;
        std::set<std::pair<std::size_t, std::size_t>> counts;
        for (std::size_t v = 0; v < sheet.variants.size(); ++v) {
            const Task &task = sheet.variants[v].tasks[k];
            SCOPED_TRACE(taskLabel(v, k) + taskText(task));
            ASSERT_EQ(task.kind, kind);
            // Neither the same nor a multiple of another equation on the
            // sheet, whichever way either was drawn.
            const ReadEquationSides sides(ReadEquation(taskText(task)));
            const Written written = writtenOf(sides);
            EXPECT_TRUE(seen.insert({PlainText(ToExpr(written.p.Monic())), PlainText(ToExpr(written.d.Monic()))}).second)
                << "repeated, perhaps times a number";
            if (!kindRow(kind).text)
                continue; // the other kinds' tests judge the rest
            ASSERT_FALSE(task.text.empty());
            // The card prints what the reader reads back as the same formula.
            EXPECT_EQ(PlainText(LayOut(Typeset(sides.line))), task.text);
            EXPECT_EQ(taskText(task), task.text);
            EXPECT_EQ(task.text.find('-'), std::string::npos) << "the minus sign is U+2212";

            const SolvedEquation solved = SolveEquation(task.text);
            EXPECT_EQ(solved.kind->id, kSolvedBy.at(kind));
            const Working &working = solved.working;
            const KeyEntry &entry = key.variants[v][k];
            EXPECT_EQ("Ответ: " + entry.roots, AnswerText(working.roots));
            for (const Surd &x : working.roots.values) {
                EXPECT_TRUE(Satisfies(sides, x)) << x.ToDouble();
                EXPECT_TRUE(x.IsRational()) << "nice numbers";
            }
            for (const Surd &x : working.rejected)
                EXPECT_TRUE(MakesDenominatorZero(sides, x)) << x.ToDouble();
            EXPECT_EQ(lostRoot(sides, working), "");
            EXPECT_EQ(entry.rejected.empty(), working.rejected.empty());

            for (const Surd &x : working.roots.values) {
                const bool inRange = x >= Surd(static_cast<long>(settings.roots.min)) &&
                                     x <= Surd(static_cast<long>(settings.roots.max));
                EXPECT_TRUE(inRange || outsideAllowed(kind, x, working.roots.values, settings.roots))
                    << "root " << x.ToDouble() << " out of range";
            }
            if (kind == Kind::CommonFactor) {
                EXPECT_TRUE(std::find(working.roots.values.begin(), working.roots.values.end(), Surd()) !=
                            working.roots.values.end());
            }
            if (kind == Kind::Grouping) {
                EXPECT_EQ(written.p.Degree(), 3);
                EXPECT_NE(written.p.At(0), 0);
            }

            shapes.insert(skeleton(task.text));
            counts.insert({working.roots.values.size(), working.rejected.size()});
            if (v > 0 && entry.roots == key.variants[v - 1][k].roots)
                ++neighboursAlike;
        }
        if (!kindRow(kind).text)
            continue;
        // Parallel: one way of writing, the same count of roots and of
        // extraneous roots in every variant.
        EXPECT_EQ(shapes.size(), 1u) << "task " << k + 1 << ": " << *shapes.begin() << " and " << *shapes.rbegin();
        EXPECT_EQ(counts.size(), 1u) << "task " << k + 1;
    }

    int fractional = 0, extraneous = 0;
    for (std::size_t k = 0; k < settings.tasks.size(); ++k) {
        if (settings.tasks[k] != Kind::Fractional)
            continue;
        ++fractional;
        extraneous += key.variants[0][k].rejected.empty() ? 0 : 1;
    }
    EXPECT_GE(2 * extraneous, fractional) << "fractional tasks with an extraneous root";
}

struct Profile {
    const char *name;
    Settings settings;
    std::uint64_t seeds = 10;
};

const Profile kProfiles[] = {
    {"default ranges", textSheet(4, {-10, 10})},
    {"a class of thirty", textSheet(30, {-10, 10}), 2},
    {"only positive roots", textSheet(5, {2, 12})},
    {"only negative roots", textSheet(6, {-9, -1})},
    {"roots close to zero", textSheet(3, {-3, 3})},
    {"mostly negative roots", textSheet(5, {-12, 2})},
    {"roots far from zero", textSheet(4, {40, 60})},
    {"wide range", textSheet(8, {-100, 100})},
    {"two of each kind",
     textSheet(6, {-10, 10},
               {Kind::Fractional, Kind::Biquadratic, Kind::Substitution, Kind::Fractional, Kind::Biquadratic,
                Kind::Substitution, Kind::CommonFactor, Kind::CommonFactor, Kind::Product, Kind::Product}),
     5},
    {"text kinds beside ax² + bx + c = 0",
     textSheet(6, {-10, 10},
               {Kind::Reduced, Kind::StandardForm, Kind::Integer, Kind::StandardForm, Kind::NoConstant,
                Kind::CommonFactor}),
     5},
};

TEST(TextKinds, EverySheetIsProvenParallelWithoutRepeatsAndInRange)
{
    int neighboursAlike = 0, tasks = 0;
    for (const Profile &profile : kProfiles) {
        for (std::uint64_t seed = 1; seed <= profile.seeds; ++seed) {
            SCOPED_TRACE(std::string(profile.name) + ", seed " + std::to_string(seed));
            Settings settings = profile.settings;
            settings.seed = seed;
            expectTextSheet(settings, neighboursAlike);
            tasks += settings.variants * static_cast<int>(settings.tasks.size());
        }
    }
    // A pupil who looks at the neighbour's card finds another answer,
    // wherever the ranges allow it.
    EXPECT_EQ(neighboursAlike, 0) << "of " << tasks << " tasks";
}

// Tasks of one kind on a sheet take turns: a sheet with two biquadratic
// tasks has one with four roots and one whose negative t is rejected, and
// so on; the fractional's first task has an extraneous root.
TEST(TextKinds, TasksOfOneKindTakeTurns)
{
    for (std::uint64_t seed = 1; seed <= 20; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        Settings s = textSheet(3, {-10, 10},
                               {Kind::Biquadratic, Kind::Substitution, Kind::Fractional, Kind::Biquadratic,
                                Kind::Substitution, Kind::Fractional, Kind::Fractional});
        s.seed = seed;
        s.working = true;
        const Sheet sheet = generateSheet(s);
        const Key key = buildKey(sheet);
        const auto rootCount = [&](std::size_t k) {
            return SolveEquation(sheet.variants[0].tasks[k].text).working.roots.values.size();
        };
        EXPECT_EQ(std::set<std::size_t>({rootCount(0), rootCount(3)}), (std::set<std::size_t>{2, 4}));
        EXPECT_EQ(std::set<std::size_t>({rootCount(1), rootCount(4)}), (std::set<std::size_t>{2, 4}));
        EXPECT_FALSE(key.variants[0][2].rejected.empty());
        EXPECT_TRUE(key.variants[0][5].rejected.empty());
        EXPECT_FALSE(key.variants[0][6].rejected.empty());
        // The biquadratic task with two roots says why the other t gives none.
        for (std::size_t k : {0u, 3u}) {
            if (rootCount(k) != 2)
                continue;
            std::string working;
            for (const std::string &line : key.variants[0][k].working)
                working += line + '\n';
            EXPECT_NE(working.find("не подходит"), std::string::npos) << working;
        }
    }
}

// The key of an equation drawn as text: the answer, the extraneous roots
// named beside it, and the short working from the exact core's own,
// without the equation (printed beside it) and the checks.
TEST(TextKinds, KeyNamesTheExtraneousRootsAndShowsTheWorking)
{
    const struct {
        const char *text;
        const char *roots;
        const char *rejected;
        const char *firstStep;
    } cases[] = {
        {"(x² − 4)/(x − 2) = 0", "−2.", "x = 2 не входит в ОДЗ",
         "ОДЗ: знаменатели не равны нулю: x − 2 ≠ 0, то есть x ≠ 2."},
        {"(x³ − 2x² − x + 2)/(x² − 3x + 2) = 0", "−1.", "x = 1, x = 2 не входят в ОДЗ",
         "ОДЗ: знаменатели не равны нулю: x² − 3x + 2 ≠ 0, то есть x ≠ 1, x ≠ 2."},
        {"x/(x − 3) − 1/(x + 3) = (x + 15)/(x² − 9)", "−4.", "x = 3 не входит в ОДЗ",
         "ОДЗ: знаменатели не равны нулю: x − 3 ≠ 0, x + 3 ≠ 0, x² − 9 ≠ 0, то есть x ≠ −3, x ≠ 3."},
        {"3/(x − 1) + 1/(x + 1) = 2", "1 ± √3.", "",
         "ОДЗ: знаменатели не равны нулю: x − 1 ≠ 0, x + 1 ≠ 0, то есть x ≠ −1, x ≠ 1."},
        {"x⁴ − 5x² + 4 = 0", "−2; −1; 1; 2.", "",
         "Это биквадратное уравнение. Введём новую переменную: t = x², где t ≥ 0. Получим квадратное уравнение "
         "t² − 5t + 4 = 0."},
        {"x(x + 4) = 12", "−6; 2.", "", "Раскроем скобки: x² + 4x = 12."},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        const KeyEntry entry = keyEntry(Task{Kind::Fractional, {}, c.text}, true);
        EXPECT_EQ(entry.roots, c.roots);
        EXPECT_EQ(entry.rejected, c.rejected);
        EXPECT_EQ(PlainText(entry.rejectedLine), c.rejected);
        EXPECT_EQ(entry.discriminant, "");
        ASSERT_FALSE(entry.working.empty());
        EXPECT_EQ(entry.working.front(), c.firstStep);
        EXPECT_EQ(entry.working.size(), entry.workingLines.size());
        for (const std::string &line : entry.working) {
            EXPECT_EQ(line.find("Проверка"), std::string::npos) << line;
            EXPECT_EQ(line.find("Ответ"), std::string::npos) << line;
            EXPECT_EQ(line.find("парабол"), std::string::npos) << line;
        }
        EXPECT_TRUE(keyEntry(Task{Kind::Fractional, {}, c.text}, false).working.empty());
    }
    // The equations on the way stay in the working: the quadratic in t.
    const KeyEntry biquadratic = keyEntry(Task{Kind::Biquadratic, {}, "x⁴ − 5x² + 4 = 0"}, true);
    EXPECT_NE(std::find_if(biquadratic.working.begin(), biquadratic.working.end(),
                           [](const std::string &line) { return line.find("t² − 5t + 4 = 0") != std::string::npos; }),
              biquadratic.working.end());
}

TEST(TextKinds, RangesTooNarrowForTheClassAreRefused)
{
    for (Kind kind : everyTextKind()) {
        SCOPED_TRACE(std::string(kindName(kind)));
        const Settings s = textSheet(40, {1, 3}, {kind});
        try {
            generateSheet(s);
            ADD_FAILURE() << "generated";
        } catch (const SheetError &error) {
            EXPECT_EQ(error.what(), "Не удалось составить 40 различных уравнений вида «" + std::string(kindTitle(kind)) +
                                        "» для задания 1: расширьте диапазон корней.");
        }
    }
}

TEST(TextKinds, SameSeedSameSheetAndOneTaskChangedLeavesTheOthers)
{
    Settings s = textSheet(5, {-10, 10});
    s.seed = 20260301;
    const Sheet first = generateSheet(s);
    const Sheet again = generateSheet(s);
    EXPECT_EQ(sheetText(first, buildKey(first)), sheetText(again, buildKey(again)));
    s.tasks[4] = Kind::Reduced;
    const Sheet changed = generateSheet(s);
    for (std::size_t v = 0; v < first.variants.size(); ++v)
        for (std::size_t k = 0; k < 4; ++k)
            EXPECT_EQ(first.variants[v].tasks[k].text, changed.variants[v].tasks[k].text);
}

// ---- inequalities, trinomials and fractions ------------------------------------------

// The answer's shape, which every variant of a task shares: which ends are
// infinite, which are in it, whether an interval is a point.
std::string shapeOf(const SolutionSet &set)
{
    std::string shape;
    for (const Interval &i : set.intervals)
        shape += std::string(i.from.value ? (i.from.included ? "[" : "(") : "(−∞") + (i.IsPoint() ? "•" : ";") +
                 (i.to.value ? (i.to.included ? "]" : ")") : "+∞)");
    return shape.empty() ? "∅" : shape;
}

// The four answers of a quadratic inequality the sheet spreads over its tasks.
std::string quadraticShape(const SolutionSet &set)
{
    if (set.IsEmpty() || set.IsEverything())
        return "D < 0";
    if (set.intervals.size() == 1 && set.intervals[0].IsPoint())
        return "D = 0";
    if (set.intervals.size() == 2 && *set.intervals[0].to.value == *set.intervals[1].from.value)
        return "D = 0";
    return set.intervals.size() == 1 ? "between the roots" : "two rays";
}

// Every point that tells a set apart: each end, a point between two ends,
// and points beyond the first and the last.
std::vector<Surd> probes(const SolutionSet &set, const std::vector<Surd> &more)
{
    std::vector<Surd> ends = more;
    for (const Interval &i : set.intervals)
        for (const IntervalEnd *end : {&i.from, &i.to})
            if (end->value)
                ends.push_back(*end->value);
    std::sort(ends.begin(), ends.end());
    ends.erase(std::unique(ends.begin(), ends.end()), ends.end());
    if (ends.empty())
        return {Surd(-1000L), Surd(0L), Surd(1000L)};
    std::vector<Surd> points{ends.front() - Surd(Rational(1, 7)), ends.back() + Surd(Rational(1, 7))};
    for (std::size_t i = 0; i < ends.size(); ++i) {
        points.push_back(ends[i]);
        if (i + 1 < ends.size())
            points.push_back((ends[i] + ends[i + 1]) * Surd(Rational(1, 2)));
    }
    return points;
}

// The key line "A = B." (or "A = B, x ≠ r.") read back as the equation A = B.
std::string equalityOf(const std::string &key)
{
    const std::size_t comma = key.find(", x ≠");
    std::string equality = key.substr(0, comma == std::string::npos ? key.size() - 1 : comma);
    return equality;
}

bool inRange(const Surd &x, IntRange range)
{
    return x >= Surd(static_cast<long>(range.min)) && x <= Surd(static_cast<long>(range.max));
}

void expectLineSheet(const Settings &settings)
{
    const Sheet sheet = generateSheet(settings);
    const Key key = buildKey(sheet);
    std::set<std::pair<std::string, std::string>> seen;
    for (std::size_t k = 0; k < settings.tasks.size(); ++k) {
        const Kind kind = settings.tasks[k];
        if (!kindRow(kind).text || kindRow(kind).text->line == TaskLine::Equation)
            continue; // the equations' own tests judge them
        const TaskLine line = kindRow(kind).text->line;
        std::set<std::string> writings, answers;
        for (std::size_t v = 0; v < sheet.variants.size(); ++v) {
            const Task &task = sheet.variants[v].tasks[k];
            const KeyEntry &entry = key.variants[v][k];
            SCOPED_TRACE(taskLabel(v, k) + task.text + "  →  " + entry.roots);
            ASSERT_EQ(task.kind, kind);
            const ReadEquationSides sides(readTaskLine(task.text, line));
            EXPECT_EQ(PlainText(LayOut(Typeset(sides.line))), task.text);
            EXPECT_EQ(task.text.find('-'), std::string::npos) << "the minus sign is U+2212";
            const Written written = writtenOf(sides);
            EXPECT_TRUE(seen.insert({PlainText(ToExpr(written.p.Monic())), PlainText(ToExpr(written.d.Monic()))}).second)
                << "repeated, perhaps times a number";

            const SolvedEquation solved = solveTaskLine(task.text, line);
            EXPECT_EQ(solved.kind->id, kSolvedBy.at(kind));
            const Working &working = solved.working;
            EXPECT_EQ("Ответ: " + entry.roots, PlainText(LayOut(working.steps.back())));
            writings.insert(skeleton(task.text));

            if (line == TaskLine::Inequality) {
                ASSERT_TRUE(working.inequality);
                const SolutionSet &set = working.inequality->answer;
                EXPECT_EQ("Ответ: " + entry.roots, SetAnswerText(set));
                // Exactly the numbers that satisfy the inequality as printed.
                std::vector<Surd> zeros;
                for (const Denominator &d : sides.left.denominators)
                    for (const Rational &zero : rationalRoots(d.zero))
                        zeros.push_back(Surd(zero));
                for (const Surd &x : probes(set, zeros))
                    EXPECT_EQ(Satisfies(sides, x), set.Contains(x)) << "at " << x.ToDouble();
                for (const Interval &i : set.intervals)
                    for (const IntervalEnd *end : {&i.from, &i.to})
                        if (end->value) {
                            EXPECT_TRUE(end->value->IsRational());
                            EXPECT_TRUE(inRange(*end->value, settings.roots)) << end->value->ToDouble();
                        }
                answers.insert(shapeOf(set));
            } else {
                // The answer multiplied back is the expression again.
                const ReadEquationSides back(ReadEquation(equalityOf(entry.roots)));
                EXPECT_TRUE(writtenOf(back).p.IsZero()) << equalityOf(entry.roots);
                for (const Surd &x : working.roots.values)
                    EXPECT_TRUE(inRange(x, settings.roots)) << x.ToDouble();
                answers.insert(skeleton(entry.roots));
                if (kind == Kind::ReduceFraction) {
                    // The excluded number is where the fraction as printed has no value.
                    const std::size_t at = entry.roots.find("x ≠ ");
                    ASSERT_NE(at, std::string::npos);
                    std::string number = entry.roots.substr(at + std::string("x ≠ ").size());
                    number.pop_back();
                    if (number.starts_with("−"))
                        number.replace(0, std::string("−").size(), "-");
                    const Surd excluded(std::stol(number));
                    EXPECT_TRUE(MakesDenominatorZero(sides, excluded));
                    for (const Denominator &d : back.right.denominators)
                        EXPECT_FALSE(d.zero.Value(excluded).IsZero()) << "the reduced fraction has a value there";
                    for (const Rational &zero : rationalRoots(written.d))
                        EXPECT_TRUE(inRange(Surd(zero), settings.roots));
                }
            }
        }
        // Parallel: one way of writing and one shape of answer in every variant.
        EXPECT_EQ(writings.size(), 1u) << "task " << k + 1 << ": " << *writings.begin() << " and " << *writings.rbegin();
        EXPECT_EQ(answers.size(), 1u) << "task " << k + 1 << ": " << *answers.begin() << " and " << *answers.rbegin();
    }
}

TEST(LineKinds, EverySheetIsProvenParallelWithoutRepeatsAndInRange)
{
    const Profile profiles[] = {
        {"default ranges", textSheet(4, {-10, 10}, everyLineKind())},
        {"a class of thirty", textSheet(30, {-10, 10}, everyLineKind()), 2},
        {"only positive roots", textSheet(5, {2, 12}, everyLineKind())},
        {"only negative roots", textSheet(6, {-9, -1}, everyLineKind())},
        {"roots close to zero", textSheet(3, {-3, 3}, everyLineKind())},
        {"roots far from zero", textSheet(4, {40, 60}, everyLineKind())},
        {"wide range", textSheet(8, {-100, 100}, everyLineKind())},
        {"two of each beside equations",
         textSheet(5, {-10, 10},
                   {Kind::Inequality, Kind::Intervals, Kind::Factor, Kind::ReduceFraction, Kind::Inequality,
                    Kind::Intervals, Kind::Factor, Kind::ReduceFraction, Kind::Reduced, Kind::Fractional}),
         5},
    };
    for (const Profile &profile : profiles) {
        for (std::uint64_t seed = 1; seed <= profile.seeds; ++seed) {
            SCOPED_TRACE(std::string(profile.name) + ", seed " + std::to_string(seed));
            Settings settings = profile.settings;
            settings.seed = seed;
            expectLineSheet(settings);
        }
    }
}

// Four inequality tasks give the four answers of a quadratic inequality:
// two rays, the interval between the roots, D = 0 and D < 0; two tasks by
// intervals give a product and a quotient.
TEST(LineKinds, TasksOfOneKindTakeTurnsBetweenTheShapesOfTheAnswer)
{
    for (std::uint64_t seed = 1; seed <= 20; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        Settings s = textSheet(3, {-10, 10},
                               {Kind::Inequality, Kind::Intervals, Kind::Inequality, Kind::Inequality,
                                Kind::Intervals, Kind::Inequality});
        s.seed = seed;
        const Sheet sheet = generateSheet(s);
        std::set<std::string> shapes;
        for (std::size_t k : {0u, 2u, 3u, 5u})
            shapes.insert(quadraticShape(SolveInequality(sheet.variants[0].tasks[k].text).working.inequality->answer));
        EXPECT_EQ(shapes, (std::set<std::string>{"D < 0", "D = 0", "between the roots", "two rays"}));
        const auto quotient = [&](std::size_t k) { return sheet.variants[0].tasks[k].text.find('/') != std::string::npos; };
        EXPECT_NE(quotient(1), quotient(4));
    }
}

TEST(LineKinds, KeyAndTextSayWhatTheCardAsks)
{
    const struct {
        Kind kind;
        const char *text;
        const char *instruction;
        const char *answer;
    } cases[] = {
        {Kind::Inequality, "x² − 5x + 6 > 0", "Решите неравенство", "(−∞; 2) ∪ (3; +∞)."},
        {Kind::Inequality, "4x² − 4x + 1 ≤ 0", "Решите неравенство", "1/2."},
        {Kind::Inequality, "x² − 2x + 5 < 0", "Решите неравенство", "решений нет."},
        {Kind::Intervals, "(x + 3)/(x − 2) ≥ 0", "Решите неравенство", "(−∞; −3] ∪ (2; +∞)."},
        {Kind::Factor, "2x² − 7x + 3", "Разложите на множители", "2x² − 7x + 3 = (2x − 1)(x − 3)."},
        {Kind::ReduceFraction, "(x² − 9)/(x² + x − 6)", "Сократите дробь",
         "(x² − 9)/(x² + x − 6) = (x − 3)/(x − 2), x ≠ −3."},
        {Kind::Fractional, "x + 6/x = 5", "", "2; 3."},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        const Task task{c.kind, {}, c.text};
        EXPECT_EQ(taskInstruction(task), c.instruction);
        EXPECT_EQ(taskText(task), c.text);
        EXPECT_EQ(PlainText(taskBox(task)), c.text);
        const KeyEntry entry = keyEntry(task, true);
        EXPECT_EQ(entry.roots, c.answer);
        EXPECT_EQ(PlainText(entry.rootsLine), c.answer);
        for (const std::string &step : entry.working)
            EXPECT_EQ(step.find("Ответ"), std::string::npos) << step;
    }
    Sheet sheet;
    sheet.settings.tasks = {Kind::Inequality, Kind::Factor};
    EXPECT_FALSE(asksForEquations(sheet));
    sheet.settings.tasks = {Kind::Inequality, Kind::Product};
    EXPECT_TRUE(asksForEquations(sheet));
    sheet.settings.tasks = {Kind::Reduced};
    EXPECT_TRUE(asksForEquations(sheet));
}

TEST(LineKinds, RangesTooNarrowForTheClassAreRefusedInTheirOwnWords)
{
    const struct {
        Kind kind;
        const char *many;
    } cases[] = {
        {Kind::Inequality, "различных неравенств"},
        {Kind::Intervals, "различных неравенств"},
        {Kind::Factor, "различных выражений"},
        {Kind::ReduceFraction, "различных выражений"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(kindName(c.kind)));
        try {
            generateSheet(textSheet(40, {1, 3}, {c.kind}));
            ADD_FAILURE() << "generated";
        } catch (const SheetError &error) {
            EXPECT_EQ(error.what(), "Не удалось составить 40 " + std::string(c.many) + " вида «" +
                                        std::string(kindTitle(c.kind)) + "» для задания 1: расширьте диапазон корней.");
        }
    }
    try {
        generateSheet(textSheet(2, {1, 3}, {Kind::Inequality, Kind::Inequality, Kind::Inequality,
                                            Kind::Inequality, Kind::Inequality, Kind::Inequality,
                                            Kind::Inequality, Kind::Inequality, Kind::Inequality}));
    } catch (const SheetError &error) {
        EXPECT_NE(std::string(error.what()).find("2 различных неравенства"), std::string::npos) << error.what();
    }
}

} // namespace
} // namespace worksheet
