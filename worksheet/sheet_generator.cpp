// Equations are built from chosen roots, a(x − r1)(x − r2) with rational roots
// cleared of denominators, so that their answers are known by construction;
// the exact core then proves each one before it goes on the sheet.
#include "sheet_generator.h"

#include "sheet_proof.h"
#include "text_kinds.h"

#include <algorithm>
#include <numeric>
#include <set>
#include <tuple>

namespace worksheet {
namespace {

constexpr int kTriesPerEquation = 400;
constexpr int kWidestSlots = 2;

struct SignedSpan {
    bool present = false;
    std::int64_t from = 0; // magnitudes
    std::int64_t to = 0;
};

// The magnitudes the roots range allows for positive and for negative roots.
SignedSpan spanOf(int sign, IntRange roots)
{
    if (sign > 0 && roots.max >= 1)
        return {true, std::max<std::int64_t>(1, roots.min), roots.max};
    if (sign < 0 && roots.min <= -1)
        return {true, std::max<std::int64_t>(1, -roots.max), -roots.min};
    return {};
}

int pickSign(SplitMix64 &rng, IntRange roots)
{
    const bool pos = spanOf(1, roots).present;
    const bool neg = spanOf(-1, roots).present;
    if (pos && neg)
        return rng.coin() ? 1 : -1;
    return pos ? 1 : -1;
}

// A slot for one root: at level 0 a band of about half the magnitudes of one
// sign, at level 1 all of them, at level 2 any sign.
Slot pickSlot(SplitMix64 &rng, IntRange roots, int level)
{
    if (level >= kWidestSlots) {
        const auto pos = spanOf(1, roots), neg = spanOf(-1, roots);
        std::int64_t from = INT64_MAX, to = 0;
        for (const auto &s : {pos, neg})
            if (s.present) {
                from = std::min(from, s.from);
                to = std::max(to, s.to);
            }
        return {0, from, to};
    }
    const int sign = pickSign(rng, roots);
    const SignedSpan span = spanOf(sign, roots);
    if (level == 1)
        return {sign, span.from, span.to};
    const std::int64_t count = span.to - span.from + 1;
    const std::int64_t width = std::max<std::int64_t>(std::min<std::int64_t>(3, count), (count + 1) / 2);
    const std::int64_t start = rng.between(span.from, span.to - width + 1);
    return {sign, start, start + width - 1};
}

// The least magnitude a root of this sign may have: the range's own end when
// the range stops short of zero. Slots count magnitudes in whole steps, so a
// root p/q just below that end would round up into the slot.
std::int64_t floorOf(int sign, IntRange roots)
{
    if (sign > 0 && roots.min >= 1)
        return roots.min;
    if (sign < 0 && roots.max <= -1)
        return -roots.max;
    return 0;
}

// Where the roots a task draws must lie. The root of ax² + c = 0 that counts
// is the one of the range's sign, drawn as a positive magnitude: the other
// one, −r, is forced by the shape.
IntRange drawnRange(Kind kind, IntRange roots)
{
    if (kindRow(kind).forced != ForcedRoot::Mirror)
        return roots;
    if (roots.max >= 1)
        return {std::max<std::int64_t>(roots.min, 0), roots.max};
    return {-roots.max, -roots.min};
}

// A numerator p for a root p/q in the slot and in the range, with
// gcd(p, q) = 1; 0 when the draw lands on a common factor (the caller draws
// again).
std::int64_t drawNumerator(SplitMix64 &rng, const Slot &slot, IntRange roots, std::int64_t q)
{
    int sign = slot.sign;
    std::int64_t from = slot.from, to = slot.to;
    if (sign == 0) {
        sign = pickSign(rng, roots);
        const SignedSpan span = spanOf(sign, roots);
        from = std::max(from, span.from);
        to = std::min(to, span.to);
        if (from > to)
            return 0;
    }
    // ceil(|p| / q) in [from, to], and |p| / q no less than the range allows
    const std::int64_t p = rng.between(std::max(q * (from - 1) + 1, q * floorOf(sign, roots)), q * to);
    if (std::gcd(p, q) != 1)
        return 0;
    return sign * p;
}

std::int64_t gcd3(const Equation &e) { return std::gcd(std::gcd(e.a, e.b), e.c); }

Equation timesSign(Equation e, std::int64_t a)
{
    if (a < 0)
        return {-e.a, -e.b, -e.c};
    return e;
}

// (q1·x − p1)(q2·x − p2)
Equation fromRoots(std::int64_t p1, std::int64_t q1, std::int64_t p2, std::int64_t q2)
{
    return {q1 * q2, -(q1 * p2 + q2 * p1), p1 * p2};
}

bool isSquare(std::int64_t n)
{
    if (n < 0)
        return false;
    std::int64_t r = 0;
    while ((r + 1) * (r + 1) <= n) // n stays small: coefficients of school size
        ++r;
    return r * r == n;
}

std::int64_t uniformFrom(SplitMix64 &rng, const std::vector<std::int64_t> &values)
{
    return values[static_cast<std::size_t>(rng.between(0, static_cast<std::int64_t>(values.size()) - 1))];
}

std::int64_t magnitudeOf(const TaskShape &shape) { return shape.a < 0 ? -shape.a : shape.a; }

// Denominators q1, q2 of the two roots with q1·q2 in the range of |a| and
// meeting the kind's own condition.
template <typename Condition>
std::int64_t pickDenominatorPair(TaskShape &shape, IntRange L, SplitMix64 &rng, Condition fits)
{
    std::vector<std::pair<std::int64_t, std::int64_t>> pairs;
    for (std::int64_t q1 = 1; q1 <= L.max; ++q1)
        for (std::int64_t q2 = q1; q1 * q2 <= L.max; ++q2)
            if (q1 * q2 >= L.min && fits(q1, q2))
                pairs.emplace_back(q1, q2);
    const auto pick = pairs[static_cast<std::size_t>(rng.between(0, static_cast<std::int64_t>(pairs.size()) - 1))];
    // Which root gets which denominator is part of the shape too.
    std::tie(shape.q1, shape.q2) = rng.coin() ? pick : std::pair{pick.second, pick.first};
    return shape.q1 * shape.q2;
}

TaskShape pickShape(Kind kind, const Settings &s, SplitMix64 &rng, int level)
{
    const KindRow &row = kindRow(kind);
    TaskShape shape;
    shape.kind = kind;
    shape.widened = level;
    const std::int64_t sign = (s.negativeLeading && !row.monic && rng.coin()) ? -1 : 1;
    shape.a = sign * row.pickShape(shape, s.leading, rng);
    const IntRange roots = drawnRange(kind, s.roots);
    shape.slots[0] = pickSlot(rng, roots, level);
    shape.slots[1] = pickSlot(rng, roots, level);
    shape.anyLeading = level >= kWidestSlots && !row.monic;
    return shape;
}

// The refusal of a task the ranges cannot fill with different equations. An
// equation with whole roots is, in lowest terms, x² + px + q = 0 whatever its
// leading coefficient, so for those only more roots help.
std::string tooFew(std::size_t variants, Kind kind, std::size_t task)
{
    const bool rootsAlone = kindRow(kind).wholeRoots || kindRow(kind).text;
    const auto n = static_cast<std::int64_t>(variants);
    const TaskLine line = kindRow(kind).text ? kindRow(kind).text->line : TaskLine::Equation;
    const std::string_view what =
        line == TaskLine::Inequality ? russianPlural(n, "различное неравенство", "различных неравенства", "различных неравенств")
        : line == TaskLine::Expression ? russianPlural(n, "различное выражение", "различных выражения", "различных выражений")
                                       : russianPlural(n, "различное уравнение", "различных уравнения", "различных уравнений");
    return "Не удалось составить " + std::to_string(n) + " " + std::string(what) +
           " вида «" + std::string(kindTitle(kind)) + "» для задания " + std::to_string(task + 1) +
           (rootsAlone ? ": расширьте диапазон корней." : ": расширьте диапазон корней или старшего коэффициента.");
}

// ---- kinds drawn as text ------------------------------------------------------

// Equations already on the sheet, by identity (see identityOf).
using Identities = std::set<std::string>;

// The group of forms task k takes: tasks of one kind take turns between the
// groups, starting where the seed says (or at group 0), so that a sheet with
// two biquadratic tasks has both situations.
int groupOf(const Settings &s, std::size_t k)
{
    const Kind kind = s.tasks[k];
    const TextKind &text = *kindRow(kind).text;
    const auto before = static_cast<int>(std::count(s.tasks.begin(), s.tasks.begin() + static_cast<std::ptrdiff_t>(k), kind));
    // A part no task index reaches, so the start does not depend on any task's own draws.
    SplitMix64 start(deriveSeed(s.seed, 0x10000 + static_cast<std::uint64_t>(kind)));
    const int first = text.groupZeroFirst ? 0 : static_cast<int>(start.between(0, text.groups - 1));
    return (first + before) % text.groups;
}

void shuffle(std::vector<std::size_t> &items, std::size_t from, SplitMix64 &rng)
{
    for (std::size_t i = items.size(); i > from + 1; --i)
        std::swap(items[i - 1], items[from + static_cast<std::size_t>(rng.between(0, static_cast<std::int64_t>(i - from) - 1))]);
}

// The forms task k may take, in the order they are tried: those of its group
// that fit the range, the ones no earlier task of the kind took first, each
// part in an order the seed draws; then, when the ranges hold too few such
// equations, those of the other groups. A kind whose group 0 comes first
// falls back to group 0 alone, so its rule (an extraneous root in at least
// half of the tasks) holds whatever the ranges.
std::vector<std::size_t> formsToTry(const Sheet &sheet, std::size_t k, SplitMix64 &rng)
{
    const Settings &s = sheet.settings;
    const TextKind &text = *kindRow(s.tasks[k]).text;
    const int group = groupOf(s, k);
    const auto fits = [&](std::size_t i) { return !text.forms[i].fits || text.forms[i].fits(s.roots); };
    const auto taken = [&](std::size_t i) {
        for (std::size_t j = 0; j < k; ++j)
            if (s.tasks[j] == s.tasks[k] && sheet.shapes[j].form == static_cast<int>(i))
                return true;
        return false;
    };
    std::vector<std::size_t> forms;
    const auto add = [&](auto &&wanted) {
        const std::size_t from = forms.size();
        for (std::size_t i = 0; i < text.forms.size(); ++i)
            if (fits(i) && wanted(i))
                forms.push_back(i);
        shuffle(forms, from, rng);
    };
    add([&](std::size_t i) { return text.forms[i].group == group && !taken(i); });
    add([&](std::size_t i) { return text.forms[i].group == group && taken(i); });
    add([&](std::size_t i) {
        return text.forms[i].group != group && (!text.groupZeroFirst || text.forms[i].group == 0);
    });
    return forms;
}

std::vector<tamvel::algebra::Rational> answerOf(std::vector<tamvel::algebra::Rational> roots)
{
    std::sort(roots.begin(), roots.end());
    return roots;
}

// Every variant of task k in the shape's form, or nothing when the pool
// holds too few different equations. Each candidate is proven on the text
// the card prints; a text tried once is not read again.
std::optional<std::vector<Task>> drawTextVariants(const TaskShape &shape, const RootPool &pool, const Settings &s,
                                                  SplitMix64 &rng, const Identities &used, Identities &mine)
{
    const TextKind &text = *kindRow(shape.kind).text;
    const TextForm &form = text.forms[static_cast<std::size_t>(shape.form)];
    std::vector<Task> found;
    std::vector<tamvel::algebra::Rational> neighbour;
    std::set<std::string> tried;
    for (int v = 0; v < s.variants; ++v) {
        bool got = false;
        for (int attempt = 0; attempt < kTriesPerEquation && !got; ++attempt) {
            const auto drawn = form.draw(shape.fixed, pool, rng);
            if (!drawn || tried.count(drawn->text))
                continue;
            // The neighbour's answer is avoided while other answers are still likely to come.
            const auto answer = answerOf(drawn->roots);
            if (v > 0 && answer == neighbour && attempt < kTriesPerEquation / 2)
                continue;
            tried.insert(drawn->text);
            const auto read = readDrawn(drawn->text, text.line);
            if (!read || used.count(read->identity) || mine.count(read->identity) ||
                !provenText(read->printed, *drawn, text, s.roots))
                continue;
            mine.insert(read->identity);
            found.push_back(Task{shape.kind, {}, read->printed});
            neighbour = answer;
            got = true;
        }
        if (!got)
            return std::nullopt;
    }
    return found;
}

// Task k of a kind drawn as text: its forms in turn, each first with roots
// near zero, then with the whole range.
void generateTextTask(Sheet &sheet, std::size_t k, Identities &used)
{
    const Settings &s = sheet.settings;
    const Kind kind = s.tasks[k];
    const TextKind &text = *kindRow(kind).text;
    SplitMix64 rng(deriveSeed(s.seed, k));
    for (std::size_t form : formsToTry(sheet, k, rng)) {
        TaskShape shape;
        shape.kind = kind;
        shape.form = static_cast<int>(form);
        shape.fixed = text.forms[form].fix ? text.forms[form].fix(rng) : 1;
        for (int level = 0; level < 2; ++level) {
            const RootPool pool(s.roots, level == 0 ? text.poolSize : 0);
            if (level > 0 && pool.span() == RootPool(s.roots, text.poolSize).span())
                break;
            shape.widened = level;
            Identities mine;
            const auto found = drawTextVariants(shape, pool, s, rng, used, mine);
            if (!found)
                continue;
            sheet.shapes[k] = shape;
            used.insert(mine.begin(), mine.end());
            for (std::size_t v = 0; v < found->size(); ++v)
                sheet.variants[v].tasks[k] = (*found)[v];
            return;
        }
    }
    throw SheetError(tooFew(static_cast<std::size_t>(s.variants), kind, k));
}

} // namespace

std::optional<Equation> drawEquation(const TaskShape &shape, const Settings &s, SplitMix64 &rng)
{
    const KindRow &row = kindRow(shape.kind);
    if (shape.anyLeading) {
        if (row.drawAnyLeading)
            return row.drawAnyLeading(shape, s, rng);
        TaskShape one = pickShape(shape.kind, s, rng, kWidestSlots);
        one.anyLeading = false;
        return drawEquation(one, s, rng);
    }
    const std::optional<Equation> e = row.drawEquation(shape, s, rng);
    if (!e || (!row.keepsFactor && gcd3(*e) != 1))
        return std::nullopt;
    return timesSign(*e, shape.a);
}

namespace kinds {

// ax² + c = 0 and D = 0 take a square for a, the square of the roots' denominator.
std::int64_t pickSquare(TaskShape &shape, IntRange L, SplitMix64 &rng)
{
    std::vector<std::int64_t> qs;
    for (std::int64_t q = 1; q * q <= L.max; ++q)
        if (q * q >= L.min)
            qs.push_back(q);
    shape.q1 = shape.q2 = uniformFrom(rng, qs);
    return shape.q1 * shape.q1;
}

std::int64_t pickOne(TaskShape &, IntRange, SplitMix64 &) { return 1; }

std::int64_t pickFactor(TaskShape &, IntRange L, SplitMix64 &rng)
{
    // A common factor is what this kind is about when the range allows it.
    return rng.between(L.max >= 2 ? std::max<std::int64_t>(2, L.min) : L.min, L.max);
}

std::int64_t pickAny(TaskShape &shape, IntRange L, SplitMix64 &rng)
{
    shape.q1 = rng.between(L.min, L.max);
    return shape.q1;
}

std::int64_t pickDenominators(TaskShape &shape, IntRange L, SplitMix64 &rng)
{
    return pickDenominatorPair(shape, L, rng, [](std::int64_t, std::int64_t q2) { return q2 >= 2; });
}

std::int64_t pickEvenDenominators(TaskShape &shape, IntRange L, SplitMix64 &rng)
{
    // b = −(q1·p2 + q2·p1) with each p prime to its q is even only when q1
    // and q2 are both odd or both even.
    return pickDenominatorPair(shape, L, rng, [](std::int64_t q1, std::int64_t q2) { return q1 % 2 == q2 % 2; });
}

std::optional<Equation> drawNoLinear(const TaskShape &shape, const Settings &s, SplitMix64 &rng)
{
    const std::int64_t q = shape.q1;
    const std::int64_t p = drawNumerator(rng, shape.slots[0], drawnRange(Kind::NoLinear, s.roots), q);
    if (p == 0)
        return std::nullopt;
    return Equation{q * q, 0, -p * p};
}

// ax² + c = 0 with any leading coefficient of the range: the roots ±√(−c/a)
// may then be irrational, which is what lets a narrow range of roots still
// give many different equations.
std::optional<Equation> drawAnyNoLinear(const TaskShape &shape, const Settings &s, SplitMix64 &rng)
{
    const Slot &slot = shape.slots[0];
    const std::int64_t a = rng.between(s.leading.min, s.leading.max);
    const std::int64_t least = floorOf(1, drawnRange(Kind::NoLinear, s.roots));
    // √(k/a) in the slot's magnitudes and no less than the range allows
    const std::int64_t k = rng.between(std::max(a * (slot.from - 1) * (slot.from - 1) + 1, a * least * least),
                                       a * slot.to * slot.to);
    if (std::gcd(a, k) != 1)
        return std::nullopt;
    return timesSign({a, 0, -k}, s.negativeLeading && rng.coin() ? -1 : 1);
}

std::optional<Equation> drawNoConstant(const TaskShape &shape, const Settings &s, SplitMix64 &rng)
{
    const std::int64_t m = magnitudeOf(shape);
    const std::int64_t p = drawNumerator(rng, shape.slots[0], s.roots, m);
    if (p == 0)
        return std::nullopt;
    return Equation{m, -p, 0};
}

std::optional<Equation> drawTwoRoots(const TaskShape &shape, const Settings &s, SplitMix64 &rng)
{
    const std::int64_t p1 = drawNumerator(rng, shape.slots[0], s.roots, shape.q1);
    const std::int64_t p2 = drawNumerator(rng, shape.slots[1], s.roots, shape.q2);
    if (p1 == 0 || p2 == 0 || p1 * shape.q2 == p2 * shape.q1)
        return std::nullopt;
    const Equation e = fromRoots(p1, shape.q1, p2, shape.q2);
    if (e.b == 0)
        return std::nullopt;
    return e;
}

std::optional<Equation> drawTimesLeading(const TaskShape &shape, const Settings &s, SplitMix64 &rng)
{
    const std::int64_t m = magnitudeOf(shape);
    const auto e = drawTwoRoots(shape, s, rng);
    if (!e)
        return std::nullopt;
    return Equation{e->a * m, e->b * m, e->c * m};
}

std::optional<Equation> drawEvenB(const TaskShape &shape, const Settings &s, SplitMix64 &rng)
{
    const auto e = drawTwoRoots(shape, s, rng);
    if (!e || e->b % 2 != 0)
        return std::nullopt;
    return e;
}

std::optional<Equation> drawDoubleRoot(const TaskShape &shape, const Settings &s, SplitMix64 &rng)
{
    const std::int64_t q = shape.q1;
    const std::int64_t p = drawNumerator(rng, shape.slots[0], s.roots, q);
    if (p == 0)
        return std::nullopt;
    return Equation{q * q, -2 * p * q, p * p};
}

std::optional<Equation> drawNoRealRoots(const TaskShape &shape, const Settings &s, SplitMix64 &rng)
{
    // There are no roots to size it by, so b itself comes from the slot,
    // which keeps these as small as a textbook's; c lifts the parabola
    // clear of the axis.
    const std::int64_t m = magnitudeOf(shape);
    const std::int64_t p = drawNumerator(rng, shape.slots[0], s.roots, 1);
    if (p == 0)
        return std::nullopt;
    const std::int64_t least = p * p / (4 * m) + 1;
    return Equation{m, -p, rng.between(least, least + std::max<std::int64_t>(3, 2 * m))};
}

std::optional<Equation> drawIrrational(const TaskShape &shape, const Settings &s, SplitMix64 &rng)
{
    // Near a(x − r1)(x − r2), moved off the whole roots by small changes of b and c.
    const std::int64_t m = magnitudeOf(shape);
    const std::int64_t r1 = drawNumerator(rng, shape.slots[0], s.roots, 1);
    const std::int64_t r2 = drawNumerator(rng, shape.slots[1], s.roots, 1);
    if (r1 == 0 || r2 == 0 || r1 == r2)
        return std::nullopt;
    const std::int64_t nudge = std::max<std::int64_t>(2, m);
    const std::int64_t db = rng.between(-(m - 1), m - 1);
    const std::int64_t dc = rng.between(-nudge, nudge);
    const Equation e{m, -(m * (r1 + r2) + db), m * r1 * r2 + dc};
    const std::int64_t d = e.b * e.b - 4 * e.a * e.c;
    if (e.b == 0 || e.c == 0 || d <= 0 || isSquare(d))
        return std::nullopt;
    return e;
}

} // namespace kinds

Sheet generateSheet(const Settings &settings)
{
    if (auto error = validate(settings))
        throw SheetError(*error);
    Sheet sheet;
    sheet.settings = settings;
    const auto variants = static_cast<std::size_t>(settings.variants);
    const auto taskCount = settings.tasks.size();
    sheet.variants.assign(variants, Variant{std::vector<Task>(taskCount)});
    sheet.shapes.resize(taskCount);
    Identities used;

    for (std::size_t k = 0; k < taskCount; ++k) {
        const Kind kind = settings.tasks[k];
        if (kindRow(kind).text) {
            generateTextTask(sheet, k, used);
            continue;
        }
        SplitMix64 rng(deriveSeed(settings.seed, k));
        bool done = false;
        for (int level = 0; level <= kWidestSlots && !done; ++level) {
            const TaskShape shape = pickShape(kind, settings, rng, level);
            std::vector<Equation> found;
            Identities mine;
            for (std::size_t v = 0; v < variants; ++v) {
                bool got = false;
                for (int attempt = 0; attempt < kTriesPerEquation && !got; ++attempt) {
                    const auto e = drawEquation(shape, settings, rng);
                    if (!e)
                        continue;
                    const std::string id = identityOf(*e);
                    if (used.count(id) || mine.count(id) || !provenOfKind(*e, kind, settings.roots))
                        continue;
                    mine.insert(id);
                    found.push_back(*e);
                    got = true;
                }
                if (!got)
                    break;
            }
            if (found.size() != variants)
                continue;
            sheet.shapes[k] = shape;
            used.insert(mine.begin(), mine.end());
            for (std::size_t v = 0; v < variants; ++v)
                sheet.variants[v].tasks[k] = Task{kind, found[v], {}};
            done = true;
        }
        if (!done)
            throw SheetError(tooFew(variants, kind, k));
    }
    return sheet;
}

} // namespace worksheet
