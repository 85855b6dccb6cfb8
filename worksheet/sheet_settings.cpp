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
    // std::to_string writes −5 as an ASCII "-5"; substr(1) drops that one-byte hyphen before
    // U+2212 goes in front.
    return "−" + digits.substr(1);
}

std::string_view russianPlural(std::int64_t n, std::string_view one, std::string_view few, std::string_view many)
{
    // The last two digits are tested before the last one, because 11–14 break the pattern: 111
    // gives tens 11 and so `many`, though units is 1, while 21 passes that test and gives `one`.
    const std::int64_t tens = (n < 0 ? -n : n) % 100, units = tens % 10;
    if (tens >= 11 && tens <= 14)
        return many;
    if (units == 1)
        return one;
    return units >= 2 && units <= 4 ? few : many;
}

namespace {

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
        // U+2212 takes three bytes in UTF-8, so the length comes from the literal; removing one
        // byte would leave half a character before the digits.
        text.remove_prefix(std::string_view("−").size());
    }
    return text;
}

} // namespace

// The cap of 18 bytes, counted after the minus is stripped, keeps the magnitude below 10^18, so
// negating it cannot overflow. Longer text is refused even when it is only leading zeros.
std::optional<std::int64_t> parseInteger(std::string_view text)
{
    bool negative = false;
    text = stripMinus(text, negative);
    // from_chars takes a minus of its own, which would let "--1" through.
    if (text.empty() || text.size() > 18 || text.front() == '-')
        return std::nullopt;
    std::int64_t value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops quietly at the first non-digit, so "12a" reads as 12; comparing `end` with
    // the end of the text refuses it.
    if (ec != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return negative ? -value : value;
}

std::optional<std::uint64_t> parseSeed(std::string_view text)
{
    std::uint64_t value = 0;
    if (text.empty())
        return std::nullopt;
    // For an unsigned type from_chars accepts no minus, so "-1" fails here, and a number above the
    // 64-bit limit comes back as an error in `ec`.
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

std::string seedRefusal(std::string_view text)
{
    return "Зерно: «" + std::string(text) + "» — не целое число от 0 до 18446744073709551615.";
}

// Splits at the first "..", so "1...5" leaves ".5" as the upper end and is refused. The order of
// the ends is not checked here: "7..3" gives min 7, max 3.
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

// Names keep their order and repeats, so one kind may fill several tasks. An empty text or a
// trailing comma yields an empty name, which matches no row and is refused.
KindsOrError parseKinds(std::string_view text)
{
    KindsOrError result;
    while (true) {
        const auto comma = text.find(',');
        const auto name = text.substr(0, comma);
        const auto kind = kindFromName(name);
        if (!kind) {
            // Names read before the bad one are dropped, so a result holds either kinds or an
            // error.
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
        // Only a byte that starts a character is counted. The start that finds 200 already counted
        // is the 201st, and the cut falls just before it, never inside a character.
        if (!continuesCharacter(title[i]) && characters++ == kMaxTitleLength)
            return std::string(title.substr(0, i));
    }
    return std::string(title);
}

} // namespace worksheet
