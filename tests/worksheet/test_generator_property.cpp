// Properties every generated sheet must have, over many seeds and settings:
// exact answers, the kind asked for, parallel variants, no repeats, roots in
// the teacher's range.
#include "sheet_generator.h"
#include "sheet_key.h"
#include "sheet_text.h"

#include "working.h"

#include <gtest/gtest.h>

#include <numeric>
#include <set>
#include <tuple>

namespace worksheet {
namespace {

using tamvel::algebra::Integer;
using tamvel::algebra::Rational;
using tamvel::algebra::Roots;
using tamvel::algebra::Surd;

// The kinds drawn as ax² + bx + c = 0; those drawn as text have tests of
// their own (test_text_kinds.cpp).
const std::vector<Kind> kEveryKind = [] {
    std::vector<Kind> kinds;
    for (const KindRow &row : kKindTable)
        if (!row.text)
            kinds.push_back(row.kind);
    return kinds;
}();

struct Profile {
    const char *name;
    Settings settings;
    std::uint64_t seeds = 40;
};

Settings with(int variants, IntRange roots, IntRange leading, bool negative)
{
    Settings s;
    s.variants = variants;
    s.tasks = kEveryKind;
    s.roots = roots;
    s.leading = leading;
    s.negativeLeading = negative;
    return s;
}

const Profile kProfiles[] = {
    {"default ranges, every kind", with(4, {-10, 10}, {1, 5}, false)},
    {"negative leading coefficients", with(6, {-10, 10}, {1, 5}, true)},
    {"only positive roots", with(5, {2, 12}, {1, 4}, false)},
    {"only negative roots", with(3, {-9, -1}, {1, 9}, false)},
    {"wide ranges", with(8, {-40, 40}, {1, 12}, true)},
    {"roots far from zero, any leading coefficient", with(6, {5, 10}, {1, 100}, false)},
    {"negative roots far from zero, a of either sign", with(4, {-8, -3}, {1, 30}, true)},
    {"roots close to zero", with(3, {-3, 3}, {1, 6}, true)},
    {"roots of both signs, more of them negative", with(5, {-12, 2}, {1, 9}, false)},
    // Crowded ranges, where slots have to widen; fewer seeds, as each sheet is large.
    {"a class of thirty in a narrow range", with(30, {-10, 10}, {1, 5}, false), 8},
};

Roots rootsOf(const Equation &e)
{
    return tamvel::algebra::Solve(Rational(Integer(static_cast<long>(e.a))), Rational(Integer(static_cast<long>(e.b))),
                                  Rational(Integer(static_cast<long>(e.c))))
        .roots;
}

Surd valueAt(const Equation &e, const Surd &x)
{
    return Surd(static_cast<long>(e.a)) * x * x + Surd(static_cast<long>(e.b)) * x + Surd(static_cast<long>(e.c));
}

bool isWhole(const Surd &x) { return x.IsRational() && x.s() == 1; }

// What the kind promises a teacher, judged from the coefficients and the
// roots the exact core finds.
std::string brokenPromise(Kind kind, const Equation &e, const Roots &r)
{
    const auto &x = r.values;
    const bool two = r.kind == Roots::Kind::Listed && x.size() == 2;
    const bool twoRational = two && x[0].IsRational() && x[1].IsRational();
    const bool complete = e.b != 0 && e.c != 0;
    switch (kind) {
    case Kind::NoLinear:
        return e.b == 0 && e.c != 0 && two && x[0] == -x[1] ? "" : "not ax² + c = 0 with roots ±r";
    case Kind::NoConstant:
        return e.c == 0 && e.b != 0 && two && (x[0].IsZero() || x[1].IsZero()) ? "" : "not ax² + bx = 0";
    case Kind::Reduced:
        return e.a == 1 && complete && two && isWhole(x[0]) && isWhole(x[1]) ? "" : "not reduced with whole roots";
    case Kind::Integer:
        return complete && two && isWhole(x[0]) && isWhole(x[1]) ? "" : "not complete with whole roots";
    case Kind::Rational:
        return complete && twoRational && !(isWhole(x[0]) && isWhole(x[1])) ? "" : "no fractional root";
    case Kind::EvenB:
        return complete && e.b % 2 == 0 && twoRational ? "" : "b odd or roots not rational";
    case Kind::DoubleRoot:
        return e.b * e.b == 4 * e.a * e.c && x.size() == 1 ? "" : "not one double root";
    case Kind::NoRealRoots:
        return complete && e.b * e.b < 4 * e.a * e.c && x.empty() ? "" : "has real roots";
    case Kind::Irrational:
        return complete && two && !x[0].IsRational() && !x[1].IsRational() ? "" : "roots not irrational";
    default:
        return "drawn as text";
    }
}

// ceil(|x|) for a rational root, the measure slots are made of.
std::int64_t ceilMagnitude(const Surd &x)
{
    Integer n = abs(x.p()), d = x.s();
    Integer q = (n + d - 1) / d;
    return q.get_si();
}

bool inSlot(const Slot &slot, const Surd &x)
{
    if (slot.sign != 0 && x.Sign() != slot.sign)
        return false;
    const std::int64_t m = ceilMagnitude(x);
    return m >= slot.from && m <= slot.to;
}

// The slots of the shape hold the roots in some order. Kinds with one free
// root use the first slot: the nonzero root of ax² + bx = 0, the double root,
// and the magnitude of ±r.
bool rootsInSlots(const TaskShape &shape, const Roots &r)
{
    const auto &x = r.values;
    switch (shape.kind) {
    case Kind::NoLinear: {
        Slot either = shape.slots[0];
        either.sign = 0;
        return x.size() == 2 && inSlot(either, x[1]);
    }
    case Kind::NoConstant:
        return x.size() == 2 && inSlot(shape.slots[0], x[0].IsZero() ? x[1] : x[0]);
    case Kind::DoubleRoot:
        return x.size() == 1 && inSlot(shape.slots[0], x[0]);
    default:
        return x.size() == 2 && ((inSlot(shape.slots[0], x[0]) && inSlot(shape.slots[1], x[1])) ||
                                 (inSlot(shape.slots[0], x[1]) && inSlot(shape.slots[1], x[0])));
    }
}

// The equation divided by the greatest common factor of its coefficients,
// with a > 0: equations proportional to each other have the same.
std::tuple<std::int64_t, std::int64_t, std::int64_t> lowestTerms(const Equation &e)
{
    const std::int64_t g = std::gcd(std::gcd(e.a, e.b), e.c) * (e.a < 0 ? -1 : 1);
    return {e.a / g, e.b / g, e.c / g};
}

bool inRange(const Surd &x, IntRange range)
{
    return x >= Surd(static_cast<long>(range.min)) && x <= Surd(static_cast<long>(range.max));
}

// The roots the range must hold. The shape of two kinds forces a root of
// its own: 0 for ax² + bx = 0, and −r beside r for ax² + c = 0, whose root
// of the range's sign is the one that counts.
std::vector<Surd> rootsTheRangeHolds(Kind kind, IntRange range, const Roots &r)
{
    std::vector<Surd> held;
    for (const Surd &x : r.values) {
        if (kind == Kind::NoConstant && x.IsZero())
            continue;
        if (kind == Kind::NoLinear && x.Sign() != (range.max >= 1 ? 1 : -1))
            continue;
        held.push_back(x);
    }
    return held;
}

void expectSheetProperties(const Settings &settings)
{
    const Sheet sheet = generateSheet(settings);
    const Key key = buildKey(sheet);
    ASSERT_EQ(sheet.variants.size(), static_cast<std::size_t>(settings.variants));
    ASSERT_EQ(sheet.shapes.size(), settings.tasks.size());
    std::set<std::tuple<std::int64_t, std::int64_t, std::int64_t>> seen;
    for (std::size_t v = 0; v < sheet.variants.size(); ++v) {
        const auto &tasks = sheet.variants[v].tasks;
        ASSERT_EQ(tasks.size(), settings.tasks.size());
        for (std::size_t k = 0; k < tasks.size(); ++k) {
            const Task &task = tasks[k];
            const Equation &e = task.equation;
            const TaskShape &shape = sheet.shapes[k];
            SCOPED_TRACE(taskLabel(v, k) + equationText(e));
            EXPECT_EQ(task.kind, settings.tasks[k]);
            const Roots roots = rootsOf(e);
            for (const Surd &x : roots.values)
                EXPECT_TRUE(valueAt(e, x).IsZero());
            EXPECT_EQ(brokenPromise(task.kind, e, roots), "");
            EXPECT_EQ("Ответ: " + key.variants[v][k].roots, tamvel::algebra::AnswerText(roots));

            const std::int64_t common = std::gcd(std::gcd(e.a, e.b), e.c);
            EXPECT_EQ(common, task.kind == Kind::Integer ? std::abs(e.a) : 1) << "lowest terms";
            if (!settings.negativeLeading) {
                EXPECT_GT(e.a, 0);
            }
            const std::int64_t a = std::abs(e.a);
            if (task.kind != Kind::Reduced) {
                EXPECT_TRUE(a >= settings.leading.min && a <= settings.leading.max) << a;
            }

            // Parallel: the same kind and leading coefficient in every
            // variant, the roots in the slots they all share.
            EXPECT_EQ(shape.kind, task.kind);
            if (!shape.anyLeading) {
                EXPECT_EQ(e.a, sheet.variants[0].tasks[k].equation.a);
                if (task.kind != Kind::Irrational && task.kind != Kind::NoRealRoots) {
                    EXPECT_TRUE(rootsInSlots(shape, roots));
                }
            }
            EXPECT_TRUE(seen.insert(lowestTerms(e)).second) << "repeated, perhaps times a number";
            for (const Surd &x : rootsTheRangeHolds(task.kind, settings.roots, roots))
                EXPECT_TRUE(inRange(x, settings.roots)) << "root " << x.ToDouble() << " out of range";

            // A pupil who looks at the neighbour's card finds another answer.
            if (v > 0 && task.kind != Kind::NoRealRoots) {
                EXPECT_NE(key.variants[v][k].roots, key.variants[v - 1][k].roots) << "as the neighbour's";
            }
        }
    }
}

TEST(GeneratorProperty, EverySheetIsExactParallelWithoutRepeatsAndInRange)
{
    for (const Profile &profile : kProfiles) {
        for (std::uint64_t seed = 1; seed <= profile.seeds; ++seed) {
            SCOPED_TRACE(std::string(profile.name) + ", seed " + std::to_string(seed));
            Settings settings = profile.settings;
            settings.seed = seed;
            expectSheetProperties(settings);
        }
    }
}

Settings sheetOf(std::uint64_t seed, int variants, std::vector<Kind> tasks, IntRange roots = {-10, 10},
                 IntRange leading = {1, 5})
{
    Settings s;
    s.seed = seed;
    s.variants = variants;
    s.tasks = std::move(tasks);
    s.roots = roots;
    s.leading = leading;
    return s;
}

TEST(GeneratorProperty, SheetsThatOnceBrokeTheRules)
{
    const struct {
        const char *name;
        Settings settings;
    } rows[] = {
        {"x² − 5x + 6 and 3x² − 15x + 18 on one card",
         sheetOf(113, 1, {Kind::Reduced, Kind::Integer, Kind::Integer})},
        {"4x² − 62x + 217 with a root above 10", sheetOf(4, 40, {Kind::Irrational, Kind::Irrational})},
        {"14/3 below a range from 5", sheetOf(4, 40, {Kind::Rational, Kind::DoubleRoot}, {5, 10}, {1, 100})},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        expectSheetProperties(row.settings);
    }
}

TEST(GeneratorProperty, NarrowSlotsSufficeForAnOrdinaryClass)
{
    // Widening is the way out for crowded ranges, not the rule: a sheet of
    // four variants in the default ranges keeps every task to its band.
    Settings settings;
    settings.tasks = kEveryKind;
    int widened = 0;
    for (std::uint64_t seed = 1; seed <= 40; ++seed) {
        settings.seed = seed;
        for (const TaskShape &shape : generateSheet(settings).shapes)
            widened += shape.anyLeading ? 1 : 0;
    }
    EXPECT_LT(widened, 40) << "of 360 tasks";
}

TEST(GeneratorProperty, SameSettingsAndSeedGiveTheSameSheet)
{
    Settings settings;
    settings.tasks = kEveryKind;
    settings.variants = 7;
    settings.seed = 20261216;
    const Sheet first = generateSheet(settings);
    const Sheet second = generateSheet(settings);
    EXPECT_EQ(sheetText(first, buildKey(first)), sheetText(second, buildKey(second)));
    settings.seed += 1;
    const Sheet other = generateSheet(settings);
    EXPECT_NE(sheetText(first, buildKey(first)), sheetText(other, buildKey(other)));
}

TEST(GeneratorProperty, ChangingOneTaskLeavesTheOthersAlone)
{
    Settings settings;
    const Sheet before = generateSheet(settings);
    settings.tasks[3] = Kind::DoubleRoot;
    const Sheet after = generateSheet(settings);
    for (std::size_t v = 0; v < before.variants.size(); ++v)
        for (std::size_t k = 0; k < 3; ++k)
            EXPECT_EQ(before.variants[v].tasks[k].equation, after.variants[v].tasks[k].equation);
}

} // namespace
} // namespace worksheet
