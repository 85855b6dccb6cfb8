// The table of the sheet's settings, their readers, writers and checks.
#include "setting_table.h"

#include <array>

namespace worksheet {
namespace {

using std::to_string;

// For refusals alone: text that a read function must take back comes from typedRange.
std::string rangeText(IntRange r) { return signedText(r.min) + ".." + signedText(r.max); }
// The command line's form, which a teacher types: ASCII minus.
std::string typedRange(IntRange r) { return to_string(r.min) + ".." + to_string(r.max); }
std::string flagText(bool value) { return value ? "true" : "false"; }

// The reverse of flagText, by exact match: "True", "1" or an empty text give nullopt, which
// readNegative, readKey and readWorking each turn into their own refusal.
std::optional<bool> readFlag(std::string_view text)
{
    if (text == "true")
        return true;
    if (text == "false")
        return false;
    return std::nullopt;
}

// Tries the squares 1, 4, 9, … up to r.max and stops at the first one not below r.min. For 5..8, 1
// and 4 are too small and 9 is past the end, so the result is false. Zero does not count as a
// square here.
bool hasSquareIn(IntRange r)
{
    for (std::int64_t q = 1; q * q <= r.max; ++q)
        if (q * q >= r.min)
            return true;
    return false;
}

// Expects min ≤ max, which checkRoots makes sure of before it calls.
std::int64_t nonZeroCount(IntRange r)
{
    // Both ends belong to the range: −1..2 holds 2 − (−1) + 1 = 4 numbers, and leaving out zero
    // makes it 3.
    std::int64_t count = r.max - r.min + 1;
    if (r.min <= 0 && r.max >= 0)
        --count;
    return count;
}

// The checks stand above kSettings, which itself points to them, so they get at their limits
// through settingByKey, declared in the header.
const SettingRow &row(std::string_view key) { return settingByKey(key); }

std::optional<std::string> readVariants(std::string_view text, Settings &s)
{
    const auto n = parseInteger(text);
    // These bounds are wider than the row's limits and keep the cast to int exact. A 0 or a −5
    // passes here, so that checkVariants can answer it with the limits themselves.
    if (!n || *n < -1000 || *n > 1000)
        return "Число вариантов: «" + std::string(text) + "» — не целое число.";
    s.variants = static_cast<int>(*n);
    return std::nullopt;
}

std::optional<std::string> checkVariants(const Settings &s)
{
    // The limits come from the same row that settingHelp prints, so the help and the check change
    // together.
    const SettingRow &r = row("variants");
    if (s.variants < r.min || s.variants > r.max)
        return "Вариантов может быть от " + to_string(r.min) + " до " + to_string(r.max) + ", а задано " +
               signedText(s.variants) + ".";
    return std::nullopt;
}

std::string writeTasks(const Settings &s)
{
    std::string text;
    for (Kind kind : s.tasks) {
        // The comma goes before every kind but the first, so the list has no stray comma at either
        // end, and an empty list gives an empty text.
        if (!text.empty())
            text += ',';
        text += kindName(kind);
    }
    return text;
}

std::optional<std::string> readTasks(std::string_view text, Settings &s)
{
    KindsOrError kinds = parseKinds(text);
    if (!kinds.error.empty())
        return kinds.error;
    // Replaced only after the whole list has parsed: a refusal leaves the earlier tasks as they
    // were.
    s.tasks = std::move(kinds.kinds);
    return std::nullopt;
}

std::optional<std::string> checkTasks(const Settings &s)
{
    const SettingRow &r = row("tasks");
    // Repeated kinds count separately, and an empty list counts 0, which is below the row's
    // minimum of 1.
    const auto count = static_cast<std::int64_t>(s.tasks.size());
    if (count < r.min || count > r.max)
        return "Заданий в варианте может быть от " + to_string(r.min) + " до " + to_string(r.max) + ", а задано " +
               to_string(count) + ".";
    return std::nullopt;
}

std::optional<std::string> readRoots(std::string_view text, Settings &s)
{
    const RangeOrError r = parseRange(text, "Корни");
    if (!r.range)
        return r.error;
    s.roots = *r.range;
    return std::nullopt;
}

std::optional<std::string> checkRoots(const Settings &s)
{
    // Order comes first, because nonZeroCount below makes sense only for a range whose start is
    // not past its end.
    if (s.roots.min > s.roots.max)
        return "Диапазон корней " + rangeText(s.roots) + ": начало больше конца.";
    if (s.roots.min < -kRootLimit || s.roots.max > kRootLimit)
        return "Корни должны лежать в пределах от −" + to_string(kRootLimit) + " до " + to_string(kRootLimit) +
               ", а задан диапазон " + rangeText(s.roots) + ".";
    // Zero is left out of the count: −1..1 has two numbers and is refused, while −1..2 and 1..3
    // have three and pass.
    if (nonZeroCount(s.roots) < 3)
        return "В диапазоне корней " + rangeText(s.roots) +
               " слишком мало чисел: нужно хотя бы три целых числа, не считая нуля.";
    return std::nullopt;
}

// Negative leading coefficients are asked for with a range around zero,
// −5..5, which is |a| from 1 to 5 of either sign.
std::optional<std::string> readLeading(std::string_view text, Settings &s)
{
    const RangeOrError r = parseRange(text, "Старший коэффициент");
    if (!r.range)
        return r.error;
    const IntRange range = *r.range;
    // Only a range with zero strictly inside has to be symmetric: −5..3 is refused here. −5..−1
    // and 0..5 get through and are stored as they are, for checkLeading to refuse because they
    // start below 1.
    if (range.min < 0 && range.max > 0 && range.min != -range.max)
        return "Старший коэффициент: «" + std::string(text) +
               "» — диапазон с отрицательными значениями задаётся симметрично, например −5..5.";
    // Assigned in both cases, so reading 1..5 also clears a flag set earlier. A negativeLeading
    // value read afterwards has the last word.
    s.negativeLeading = range.min < 0 && range.max > 0;
    // −5..5 is stored as 1..5 with the flag set. Writing the "leading" row then gives 1..5, and
    // the sign is carried by the "negativeLeading" row alone.
    s.leading = s.negativeLeading ? IntRange{1, range.max} : range;
    return std::nullopt;
}

// Besides the limits, a kind may need more of the range than others do.
std::optional<std::string> checkLeading(const Settings &s)
{
    if (s.leading.min > s.leading.max)
        return "Диапазон старшего коэффициента " + rangeText(s.leading) + ": начало больше конца.";
    if (s.leading.min < 1 || s.leading.max > kLeadingLimit)
        return "Старший коэффициент по модулю должен быть от 1 до " + to_string(kLeadingLimit) +
               ", а задан диапазон " + rangeText(s.leading) + ".";
    // The answer depends on the tasks as well as on the range, so a change of either calls for
    // this check again. The generator counts on it: pickSquare and pickDenominatorPair draw from
    // lists that must not be empty.
    for (Kind kind : s.tasks) {
        const LeadingNeed need = kindRow(kind).need;
        // 2..3 is refused for such a kind, 2..4 passes because of 4.
        if (need == LeadingNeed::Square && !hasSquareIn(s.leading))
            return "Для вида «" + std::string(kindTitle(kind)) +
                   "» старший коэффициент должен быть точным квадратом (1, 4, 9, …), а в диапазоне " +
                   rangeText(s.leading) + " такого нет.";
        // The upper end is enough to test, since the range is already known to be in order: 1..1
        // is refused, 1..2 passes.
        if (need == LeadingNeed::AtLeastTwo && s.leading.max < 2)
            return "Для вида «" + std::string(kindTitle(kind)) +
                   "» старший коэффициент должен допускать значения от 2, а задан диапазон " +
                   rangeText(s.leading) + ".";
    }
    return std::nullopt;
}

std::optional<std::string> readNegative(std::string_view text, Settings &s)
{
    const auto flag = readFlag(text);
    if (!flag)
        return "Отрицательный старший коэффициент: «" + std::string(text) + "» — не true и не false.";
    // Changes the sign alone and keeps the magnitudes in s.leading.
    s.negativeLeading = *flag;
    return std::nullopt;
}

std::optional<std::string> readSeed(std::string_view text, Settings &s)
{
    const auto seed = parseSeed(text);
    if (!seed)
        return seedRefusal(text);
    s.seed = *seed;
    return std::nullopt;
}

std::optional<std::string> readTitle(std::string_view text, Settings &s)
{
    // Takes any text, an empty one too; the length is left to checkTitle.
    s.title = std::string(text);
    return std::nullopt;
}

std::optional<std::string> checkTitle(const Settings &s)
{
    // The limit is in characters, as the refusal says. size() would count bytes, and a Cyrillic
    // letter takes two of them in UTF-8.
    if (const std::size_t length = titleLength(s.title); length > kMaxTitleLength)
        return "В заголовке может быть до " + to_string(kMaxTitleLength) + " символов, а задано " +
               to_string(length) + ".";
    return std::nullopt;
}

std::optional<std::string> readKey(std::string_view text, Settings &s)
{
    // The --no-key switch has no value of its own; its row's switchValue, "false", is in the form
    // read here.
    const auto flag = readFlag(text);
    if (!flag)
        return "Ответы: «" + std::string(text) + "» — не true и не false.";
    s.key = *flag;
    return std::nullopt;
}

std::optional<std::string> readWorking(std::string_view text, Settings &s)
{
    const auto flag = readFlag(text);
    if (!flag)
        return "Краткое решение: «" + std::string(text) + "» — не true и не false.";
    s.working = *flag;
    return std::nullopt;
}

// The leading range before the sign of a: reading "leading" sets both, so
// its row comes first.
const std::array kSettings = {
    SettingRow{.key = "variants", .label = "&Вариантов:", .option = "--variants", .placeholder = "N",
               .min = 1, .max = kMaxVariants, .help = "число вариантов, от {min} до {max} (по умолчанию {default})",
               .write = [](const Settings &s) { return to_string(s.variants); },
               .read = readVariants, .check = checkVariants},
    SettingRow{.key = "tasks", .label = "Задания варианта (сколько каждого вида)", .option = "--tasks",
               .placeholder = "ВИД,ВИД,…", .min = 1, .max = kMaxTasks,
               .help = "виды заданий варианта по порядку, от {min} до {max} (по умолчанию\n{default})",
               .write = writeTasks, .read = readTasks, .check = checkTasks},
    SettingRow{.key = "roots", .label = "&Корни от", .option = "--roots", .placeholder = "MIN..MAX",
               .min = -kRootLimit, .max = kRootLimit,
               .help = "диапазон корней (по умолчанию {default}); в нём лежат все\n"
                       "корни, и иррациональные тоже, кроме корня 0 уравнения\n"
                       "ax² + bx = 0 и уравнений common-factor, а у ax² + c = 0 —\n"
                       "положительный корень (отрицательный, если в диапазоне нет\n"
                       "положительных чисел); у common-factor, grouping и\n"
                       "biquadratic из пары корней ±m в нём хотя бы один; у\n"
                       "inequality и intervals в нём концы промежутков ответа,\n"
                       "у factor и reduce-fraction — корни трёхчленов, а у\n"
                       "неравенства без корней (D < 0) — вершина параболы",
               .write = [](const Settings &s) { return typedRange(s.roots); }, .read = readRoots,
               .check = checkRoots},
    SettingRow{.key = "leading", .label = "|&a| от", .option = "--leading", .placeholder = "MIN..MAX",
               .min = 1, .max = kLeadingLimit,
               .help = "старший коэффициент по модулю (по умолчанию {default});\n"
                       "симметричный диапазон, например -5..5, допускает и a < 0;\n"
                       "к видам от standard-form до fractional не относится",
               .write = [](const Settings &s) { return typedRange(s.leading); }, .read = readLeading,
               .check = checkLeading},
    SettingRow{.key = "negativeLeading", .label = "&Допускать a < 0",
               .write = [](const Settings &s) { return flagText(s.negativeLeading); }, .read = readNegative},
    SettingRow{.key = "seed", .label = "З&ерно", .option = "--seed", .placeholder = "S",
               .help = "зерно; одинаковые параметры и зерно дают тот же лист\n"
                       "(без --seed — случайное, оно напечатано на листе)",
               .write = [](const Settings &s) { return to_string(s.seed); }, .read = readSeed},
    SettingRow{.key = "title", .label = "&Заголовок:", .option = "--title", .placeholder = "ТЕКСТ",
               .max = static_cast<std::int64_t>(kMaxTitleLength), .help = "заголовок карточек, до {max} символов",
               .write = [](const Settings &s) { return s.title; }, .read = readTitle, .check = checkTitle},
    SettingRow{.key = "key", .label = "&Ответы на отдельных страницах", .option = "--no-key",
               .switchValue = "false", .help = "без ответов",
               .write = [](const Settings &s) { return flagText(s.key); }, .read = readKey},
    SettingRow{.key = "working", .label = "&Краткое решение в ответах", .option = "--working",
               .switchValue = "true", .help = "краткое решение в ответах (PDF, ODT и DOCX)",
               .write = [](const Settings &s) { return flagText(s.working); }, .read = readWorking},
};

void replaceAll(std::string &text, std::string_view what, const std::string &with)
{
    // The search goes on after the inserted text. settingHelp replaces "\n" with a text that
    // itself starts with "\n", and looking at that again would never end. For the same reason what
    // must not be empty.
    for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
        text.replace(at, what.size(), with);
}

std::string optionText(const SettingRow &r)
{
    return r.placeholder.empty() ? std::string(r.option) : std::string(r.option) + " " + std::string(r.placeholder);
}

} // namespace

// The table has static storage, so the span, and the rows the two lookups below return, stay valid
// while the program runs.
std::span<const SettingRow> settingTable() { return kSettings; }

const SettingRow *settingByOption(std::string_view option)
{
    // Rows without an option are passed over; otherwise an empty argument would match
    // "negativeLeading". An unknown option gives nullptr, which the caller has to test for.
    for (const SettingRow &r : kSettings)
        if (!r.option.empty() && r.option == option)
            return &r;
    return nullptr;
}

const SettingRow &settingByKey(std::string_view key)
{
    for (const SettingRow &r : kSettings)
        if (r.key == key)
            return r;
    // An unknown key gets the first row, "variants", with no sign of failure, so keys must be
    // spelled exactly as in the table.
    return kSettings[0];
}

// Runs the row's own writer on a default-constructed Settings, so the help follows a change of the
// defaults there.
std::string defaultText(const SettingRow &r) { return r.write(Settings{}); }

std::string settingUsage()
{
    std::string text;
    for (const SettingRow &r : kSettings)
        if (!r.option.empty())
            text += (text.empty() ? "[" : " [") + optionText(r) + "]";
    return text;
}

std::string settingHelp()
{
    constexpr std::size_t kColumn = 18;
    // Two spaces before the option plus the option column: continuation lines start at character
    // 20.
    const std::string indent(2 + kColumn, ' ');
    std::string text;
    for (const SettingRow &r : kSettings) {
        if (r.option.empty())
            continue;
        std::string help(r.help);
        replaceAll(help, "{min}", to_string(r.min));
        replaceAll(help, "{max}", to_string(r.max));
        replaceAll(help, "{default}", defaultText(r));
        // Comes after the other replacements, so that a line break inside a substituted default
        // would be indented too.
        replaceAll(help, "\n", "\n" + indent);
        const std::string option = optionText(r);
        const std::size_t width = titleLength(option);
        // "--variants N" is 12 wide and gets 6 spaces, which puts its help at character 20.
        // "--leading MIN..MAX" is 18 wide, leaving no room for a gap, so it gets the minimum of 2
        // and its first line starts further right.
        text += "  " + option + std::string(width + 2 <= kColumn ? kColumn - width : 2, ' ') + help + '\n';
    }
    return text;
}

std::optional<std::string> validate(const Settings &s)
{
    // Goes in table order and returns the first refusal, so the tasks are checked before
    // checkLeading goes through them. Rows with no check, such as "seed", are skipped.
    // generateSheet throws the refusal as a SheetError before drawing anything.
    for (const SettingRow &r : kSettings)
        if (r.check)
            if (auto refusal = r.check(s))
                return refusal;
    return std::nullopt;
}

} // namespace worksheet
