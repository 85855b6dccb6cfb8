// Settings a sheet cannot be made from are refused with a Russian message
// that names the setting and the value.
#include "sheet_generator.h"
#include "sheet_settings.h"

#include <gtest/gtest.h>

#include <functional>

namespace worksheet {
namespace {

// Appends whole copies, so a multi-byte character is never split: Repeat("Ж", 201) gives 201
// characters in 402 bytes of UTF-8. Zero times gives an empty string.
std::string Repeat(const std::string &text, std::size_t times)
{
    std::string repeated;
    for (std::size_t i = 0; i < times; ++i)
        repeated += text;
    return repeated;
}

// One setting group spoiled and the exact refusal it must bring. The change is applied to freshly
// made default Settings, so whatever a row leaves alone keeps its default.
struct Refusal {
    const char *name;
    std::function<void(Settings &)> change;
    // Compared in full, so punctuation counts too: negative numbers are expected with the sign
    // "−", not the ASCII hyphen.
    const char *message;
};

// A row must break one rule only, or the message of another could come first. The row with leading
// 2..3 sets no tasks, so it relies on the default tasks containing Kind::NoLinear.
const Refusal kRefusals[] = {
    {"no variants", [](Settings &s) { s.variants = 0; }, "Вариантов может быть от 1 до 40, а задано 0."},
    {"too many variants", [](Settings &s) { s.variants = 41; }, "Вариантов может быть от 1 до 40, а задано 41."},
    {"negative variants", [](Settings &s) { s.variants = -3; }, "Вариантов может быть от 1 до 40, а задано −3."},
    {"no tasks", [](Settings &s) { s.tasks.clear(); }, "Заданий в варианте может быть от 1 до 30, а задано 0."},
    {"too many tasks", [](Settings &s) { s.tasks.assign(31, Kind::Reduced); },
     "Заданий в варианте может быть от 1 до 30, а задано 31."},
    {"roots range upside down", [](Settings &s) { s.roots = {5, -5}; },
     "Диапазон корней 5..−5: начало больше конца."},
    {"roots beyond the limit", [](Settings &s) { s.roots = {-1001, 10}; },
     "Корни должны лежать в пределах от −1000 до 1000, а задан диапазон −1001..10."},
    {"too few roots", [](Settings &s) { s.roots = {-1, 1}; },
     "В диапазоне корней −1..1 слишком мало чисел: нужно хотя бы три целых числа, не считая нуля."},
    {"leading range upside down", [](Settings &s) { s.leading = {4, 2}; },
     "Диапазон старшего коэффициента 4..2: начало больше конца."},
    {"leading coefficient zero", [](Settings &s) { s.leading = {0, 3}; },
     "Старший коэффициент по модулю должен быть от 1 до 100, а задан диапазон 0..3."},
    {"leading coefficient too big", [](Settings &s) { s.leading = {1, 101}; },
     "Старший коэффициент по модулю должен быть от 1 до 100, а задан диапазон 1..101."},
    {"incomplete form needs a square leading coefficient", [](Settings &s) { s.leading = {2, 3}; },
     "Для вида «Неполное ax² + c = 0» старший коэффициент должен быть точным квадратом (1, 4, 9, …), а в "
     "диапазоне 2..3 такого нет."},
    {"double root needs a square leading coefficient",
     [](Settings &s) {
         // The kind that needs a square stands second, so looking at the first task alone would
         // not be enough to refuse this row.
         s.tasks = {Kind::Reduced, Kind::DoubleRoot};
         // The neighbouring squares 4 and 9 both lie just outside 5..8.
         s.leading = {5, 8};
     },
     "Для вида «Один корень (D = 0)» старший коэффициент должен быть точным квадратом (1, 4, 9, …), а в "
     "диапазоне 5..8 такого нет."},
    {"rational roots need a leading coefficient above 1",
     [](Settings &s) {
         // With a = 1 and whole b and c, a rational root is always whole, so an equation with a
         // fractional root cannot exist in this range.
         s.tasks = {Kind::Rational};
         s.leading = {1, 1};
     },
     "Для вида «Полное, рациональные корни» старший коэффициент должен допускать значения от 2, а задан "
     "диапазон 1..1."},
    {"title too long", [](Settings &s) { s.title = Repeat("Ж", 201); },
     "В заголовке может быть до 200 символов, а задано 201."},
    {"title of a pasted page", [](Settings &s) { s.title = std::string(100000, 'T'); },
     "В заголовке может быть до 200 символов, а задано 100000."},
};

// Each row goes through both doors: validate returns the message, and generateSheet must throw a
// SheetError carrying the same text.
TEST(Settings, RefusedWithTheirMessages)
{
    for (const Refusal &row : kRefusals) {
        SCOPED_TRACE(row.name);
        Settings settings;
        row.change(settings);
        // validate returns an empty optional when it has no objection; "accepted" then stands in
        // for the message and makes the mismatch readable.
        EXPECT_EQ(validate(settings).value_or("accepted"), row.message);
        try {
            generateSheet(settings);
            // Reached only if nothing was thrown. The failure is not fatal, so the remaining rows
            // still run.
            ADD_FAILURE() << "generated";
        } catch (const SheetError &error) {
            // Both sides are C strings, so EXPECT_STREQ compares their characters where EXPECT_EQ
            // would compare pointers.
            EXPECT_STREQ(error.what(), row.message);
        }
    }
}

TEST(Settings, TheDefaultsAndTheEdgesAreAccepted)
{
    // Values that sit on the limits, paired with the refusals above. Roots 1..3 hold exactly the
    // three nonzero whole numbers required, and a leading range of 100..100 suits the kinds that
    // need a square, since 100 = 10².
    const std::function<void(Settings &)> accepted[] = {
        [](Settings &) {},
        [](Settings &s) { s.variants = 1; },
        [](Settings &s) { s.variants = 40; },
        [](Settings &s) { s.tasks.assign(30, Kind::Irrational); },
        [](Settings &s) { s.roots = {1, 3}; },
        [](Settings &s) { s.roots = {-1000, 1000}; },
        [](Settings &s) { s.leading = {100, 100}; s.tasks = {Kind::NoLinear, Kind::DoubleRoot}; },
        [](Settings &s) { s.title = Repeat("Ж", 200); }, // 400 bytes, 200 characters
        [](Settings &s) { s.title.clear(); },
    };
    for (const auto &change : accepted) {
        Settings settings;
        change(settings);
        EXPECT_EQ(validate(settings), std::nullopt);
    }
}

// A title remembered from before the limit is cut to it, never split inside
// a character.
TEST(Settings, ALongTitleIsCutToTheLimit)
{
    // The limit counts characters, not bytes. In the mixed row, 199 letters and two "Ж" are 201
    // characters in 203 bytes; the cut keeps the first "Ж" whole and leaves 200 characters in 201
    // bytes.
    const struct {
        const char *name;
        // Owns its text, because Repeat returns a temporary that a plain pointer would outlive.
        std::string title;
        std::string cut;
    } cases[] = {
        {"short", "Контрольная работа № 3", "Контрольная работа № 3"},
        {"exactly the limit", Repeat("Ж", 200), Repeat("Ж", 200)},
        {"one over", Repeat("Ж", 201), Repeat("Ж", 200)},
        {"latin", std::string(40000, 'T'), std::string(200, 'T')},
        {"four-byte characters", Repeat("😀", 300), Repeat("😀", 200)},
        {"mixed at the cut", std::string(199, 'a') + "ЖЖ", std::string(199, 'a') + "Ж"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(cutTitle(c.title), c.cut) << c.name;
        // Measures the result with titleLength as well, so cutting and counting must agree on what
        // one character is.
        EXPECT_LE(titleLength(cutTitle(c.title)), kMaxTitleLength) << c.name;
    }
}

// Three roots 1, 2 and 3 make three equations with whole roots, and no more,
// since 3x² − 9x + 6 = 0 is x² − 3x + 2 = 0 again; the count in the message
// agrees with its noun.
TEST(Settings, RangesTooCrowdedForTheClassAreRefusedWhenGenerating)
{
    const auto R = Kind::Reduced;
    const std::string reduced = "вида «Приведённое x² + px + q = 0, целые корни»";
    const std::string roots = ": расширьте диапазон корней.";
    // The number in a message is the count of variants, and the task named is the one that runs
    // short. With two variants of {R, R}, task 1 uses two of the three equations and task 2 needs
    // two but finds one. The counts also cover the Russian noun forms: 1, 21 and 31 take the
    // singular, 2, 4, 22 and 34 the second form, and 5, 11, 14 and 40 the third, although 11 and
    // 14 end in 1 and 4.
    const struct {
        int variants;
        std::vector<Kind> tasks;
        std::string message;
    } rows[] = {
        {1, {R, R, R, R}, "1 различное уравнение " + reduced + " для задания 4" + roots},
        {2, {R, R}, "2 различных уравнения " + reduced + " для задания 2" + roots},
        {4, {R}, "4 различных уравнения " + reduced + " для задания 1" + roots},
        {5, {R}, "5 различных уравнений " + reduced + " для задания 1" + roots},
        {11, {R}, "11 различных уравнений " + reduced + " для задания 1" + roots},
        {14, {R}, "14 различных уравнений " + reduced + " для задания 1" + roots},
        {21, {R}, "21 различное уравнение " + reduced + " для задания 1" + roots},
        {22, {R}, "22 различных уравнения " + reduced + " для задания 1" + roots},
        {31, {R}, "31 различное уравнение " + reduced + " для задания 1" + roots},
        {34, {R}, "34 различных уравнения " + reduced + " для задания 1" + roots},
        {40, {R}, "40 различных уравнений " + reduced + " для задания 1" + roots},
        {2, {R, Kind::Integer}, "2 различных уравнения вида «Полное, целые корни» для задания 2" + roots},
        {10, {Kind::Integer}, "10 различных уравнений вида «Полное, целые корни» для задания 1" + roots},
        // x² − k = 0 for k from 1 to 9: a wider range of a helps as well.
        {10, {Kind::NoLinear},
         "10 различных уравнений вида «Неполное ax² + c = 0» для задания 1: расширьте диапазон корней или "
         "старшего коэффициента."},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.message);
        Settings settings;
        settings.seed = 5;
        settings.variants = row.variants;
        // Root pairs 1 and 2, 1 and 3, 2 and 3 give x² − 3x + 2, x² − 4x + 3 and x² − 5x + 6. The
        // range itself is acceptable to validate, so the refusal has to come from generating.
        settings.roots = {1, 3};
        // With a fixed at 1, Kind::Integer draws on the same three equations as Kind::Reduced,
        // which is why {R, Kind::Integer} fails at task 2.
        settings.leading = {1, 1};
        settings.tasks = row.tasks;
        try {
            generateSheet(settings);
            ADD_FAILURE() << "generated";
        } catch (const SheetError &error) {
            EXPECT_EQ(error.what(), "Не удалось составить " + row.message);
        }
    }
}

TEST(Settings, CommandLineValuesAreRead)
{
    struct Row {
        const char *text;
        // Empty for text that must be refused.
        std::optional<IntRange> range;
    };
    // Both the ASCII hyphen and "−" are read as a minus sign. The twenty-digit number does not fit
    // in 64 bits and must be refused, not wrapped or clamped.
    const Row ranges[] = {
        {"-10..10", IntRange{-10, 10}}, {"−5..−1", IntRange{-5, -1}}, {"1..5", IntRange{1, 5}},
        {"1..", std::nullopt},          {"..5", std::nullopt},        {"1-5", std::nullopt},
        {"a..b", std::nullopt},         {"1.5..3", std::nullopt},     {"--1..3", std::nullopt},
        {"99999999999999999999..1", std::nullopt},
    };
    for (const Row &row : ranges) {
        SCOPED_TRACE(row.text);
        const RangeOrError read = parseRange(row.text, "Корни");
        EXPECT_EQ(read.range, row.range);
        if (!row.range) {
            // The label passed to parseRange opens the message, and the text is quoted back
            // exactly as typed.
            EXPECT_EQ(read.error, std::string("Корни: «") + row.text + "» — не диапазон вида MIN..MAX из целых чисел.");
        }
    }

    const KindsOrError kinds = parseKinds("no-b,irrational,even-b");
    // The kinds keep the order in which they were typed.
    EXPECT_EQ(kinds.kinds, (std::vector<Kind>{Kind::NoLinear, Kind::Irrational, Kind::EvenB}));
    // An empty name between commas is an error, not skipped, even with valid names on both sides.
    EXPECT_EQ(parseKinds("reduced,,double").error,
              "Неизвестный вид задания «». Виды перечислены в tamvel-practice --help.");
    EXPECT_EQ(parseKinds("quadratic").error,
              "Неизвестный вид задания «quadratic». Виды перечислены в tamvel-practice --help.");
    // The round trip also requires distinct names: if two kinds shared one, at least one of them
    // would come back as the other.
    for (Kind kind : kAllKinds)
        EXPECT_EQ(kindFromName(kindName(kind)), kind);

    // The largest 64-bit unsigned value, 2⁶⁴ − 1, is still a seed; one more must be refused, not
    // wrapped round to 0.
    EXPECT_EQ(parseSeed("18446744073709551615"), UINT64_MAX);
    EXPECT_EQ(parseSeed("18446744073709551616"), std::nullopt);
    // A minus sign must not turn into a huge unsigned number, as strtoull would make of it.
    EXPECT_EQ(parseSeed("-1"), std::nullopt);
    EXPECT_EQ(parseSeed(""), std::nullopt);
}

} // namespace
} // namespace worksheet
