// Checks and readers of the sheet's settings.
#include "sheet_settings.h"

#include <algorithm>
#include <charconv>

namespace worksheet {

std::string signedText(std::int64_t value)
{
    if (value >= 0)
        return std::to_string(value);
    // -INT64_MIN overflows; ranges never get near it, but keep the text right.
    std::string digits = std::to_string(value);
    return "−" + digits.substr(1);
}

std::string_view russianPlural(std::int64_t n, std::string_view one, std::string_view few, std::string_view many)
{
    const std::int64_t tens = (n < 0 ? -n : n) % 100, units = tens % 10;
    if (tens >= 11 && tens <= 14)
        return many;
    if (units == 1)
        return one;
    return units >= 2 && units <= 4 ? few : many;
}

namespace {

std::string rangeText(IntRange r) { return signedText(r.min) + ".." + signedText(r.max); }

bool hasSquareIn(IntRange r)
{
    for (std::int64_t q = 1; q * q <= r.max; ++q)
        if (q * q >= r.min)
            return true;
    return false;
}

std::int64_t nonZeroCount(IntRange r)
{
    std::int64_t count = r.max - r.min + 1;
    if (r.min <= 0 && r.max >= 0)
        --count;
    return count;
}

// Accepts the ASCII hyphen and U+2212 as a minus, since a teacher may paste
// a range from the sheet itself.
std::string_view stripMinus(std::string_view text, bool &negative)
{
    negative = false;
    if (text.starts_with('-')) {
        negative = true;
        text.remove_prefix(1);
    } else if (text.starts_with("−")) {
        negative = true;
        text.remove_prefix(std::string_view("−").size());
    }
    return text;
}

} // namespace

std::optional<std::int64_t> parseInteger(std::string_view text)
{
    bool negative = false;
    text = stripMinus(text, negative);
    // from_chars takes a minus of its own, which would let "--1" through.
    if (text.empty() || text.size() > 18 || text.front() == '-')
        return std::nullopt;
    std::int64_t value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return negative ? -value : value;
}

std::optional<std::uint64_t> parseSeed(std::string_view text)
{
    std::uint64_t value = 0;
    if (text.empty())
        return std::nullopt;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

std::string seedRefusal(std::string_view text)
{
    return "Зерно: «" + std::string(text) + "» — не целое число от 0 до 18446744073709551615.";
}

RangeOrError parseRange(std::string_view text, std::string_view what)
{
    const auto dots = text.find("..");
    const auto bad = [&] {
        return RangeOrError{std::nullopt, std::string(what) + ": «" + std::string(text) +
                                              "» — не диапазон вида MIN..MAX из целых чисел."};
    };
    if (dots == std::string_view::npos)
        return bad();
    const auto lo = parseInteger(text.substr(0, dots));
    const auto hi = parseInteger(text.substr(dots + 2));
    if (!lo || !hi)
        return bad();
    return RangeOrError{IntRange{*lo, *hi}, {}};
}

KindsOrError parseKinds(std::string_view text)
{
    KindsOrError result;
    while (true) {
        const auto comma = text.find(',');
        const auto name = text.substr(0, comma);
        const auto kind = kindFromName(name);
        if (!kind) {
            result.kinds.clear();
            result.error = "Неизвестный вид задания «" + std::string(name) +
                           "». Виды перечислены в tamvel-practice --help.";
            return result;
        }
        result.kinds.push_back(*kind);
        if (comma == std::string_view::npos)
            return result;
        text.remove_prefix(comma + 1);
    }
}

namespace {

bool continuesCharacter(char byte) { return (static_cast<unsigned char>(byte) & 0xC0) == 0x80; }

} // namespace

std::size_t titleLength(std::string_view title)
{
    return static_cast<std::size_t>(std::count_if(title.begin(), title.end(), [](char byte) { return !continuesCharacter(byte); }));
}

std::string cutTitle(std::string_view title)
{
    std::size_t characters = 0;
    for (std::size_t i = 0; i < title.size(); ++i) {
        if (!continuesCharacter(title[i]) && characters++ == kMaxTitleLength)
            return std::string(title.substr(0, i));
    }
    return std::string(title);
}

std::optional<std::string> validate(const Settings &s)
{
    using std::to_string;
    if (s.variants < 1 || s.variants > kMaxVariants)
        return "Вариантов может быть от 1 до " + to_string(kMaxVariants) + ", а задано " +
               signedText(s.variants) + ".";
    const auto taskCount = static_cast<std::int64_t>(s.tasks.size());
    if (taskCount < 1 || taskCount > kMaxTasks)
        return "Заданий в варианте может быть от 1 до " + to_string(kMaxTasks) + ", а задано " +
               to_string(taskCount) + ".";
    if (s.roots.min > s.roots.max)
        return "Диапазон корней " + rangeText(s.roots) + ": начало больше конца.";
    if (s.roots.min < -kRootLimit || s.roots.max > kRootLimit)
        return "Корни должны лежать в пределах от −" + to_string(kRootLimit) + " до " +
               to_string(kRootLimit) + ", а задан диапазон " + rangeText(s.roots) + ".";
    if (nonZeroCount(s.roots) < 3)
        return "В диапазоне корней " + rangeText(s.roots) +
               " слишком мало чисел: нужно хотя бы три целых числа, не считая нуля.";
    if (s.leading.min > s.leading.max)
        return "Диапазон старшего коэффициента " + rangeText(s.leading) + ": начало больше конца.";
    if (s.leading.min < 1 || s.leading.max > kLeadingLimit)
        return "Старший коэффициент по модулю должен быть от 1 до " + to_string(kLeadingLimit) +
               ", а задан диапазон " + rangeText(s.leading) + ".";
    for (Kind kind : s.tasks) {
        const bool needsSquare = kind == Kind::NoLinear || kind == Kind::DoubleRoot;
        if (needsSquare && !hasSquareIn(s.leading))
            return "Для вида «" + std::string(kindTitle(kind)) +
                   "» старший коэффициент должен быть точным квадратом (1, 4, 9, …), а в диапазоне " +
                   rangeText(s.leading) + " такого нет.";
        if (kind == Kind::Rational && s.leading.max < 2)
            return "Для вида «" + std::string(kindTitle(kind)) +
                   "» старший коэффициент должен допускать значения от 2, а задан диапазон " +
                   rangeText(s.leading) + ".";
    }
    if (const std::size_t length = titleLength(s.title); length > kMaxTitleLength)
        return "В заголовке может быть до " + to_string(kMaxTitleLength) + " символов, а задано " + to_string(length) +
               ".";
    return std::nullopt;
}

} // namespace worksheet
