// Cutting huge numbers for the screen, as a copy of the formula tree.
#include "abridged.h"

#include <utility>

namespace tamvel::algebra {

namespace {

constexpr std::string_view kNoBreakSpace = "\u00A0";

std::string AbridgedRun(std::string_view digits)
{
    if (digits.size() <= kLongestShownDigits)
        return std::string(digits);
    std::string out(digits.substr(0, kDigitsKeptAtEachEnd));
    out += "…[";
    out += DigitCount(digits.size() - 2 * kDigitsKeptAtEachEnd);
    out += "]…";
    out += digits.substr(digits.size() - kDigitsKeptAtEachEnd);
    return out;
}

} // namespace

std::string DigitCount(std::size_t count)
{
    const std::string digits = std::to_string(count);
    std::string number;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // Russian print groups the digits of numbers from 10 000 on.
        if (digits.size() > 4 && i > 0 && (digits.size() - i) % 3 == 0)
            number += kNoBreakSpace;
        number += digits[i];
    }
    const std::size_t ones = count % 10;
    const std::size_t tens = count % 100;
    std::string_view noun = "цифр";
    if (tens < 11 || tens > 14) {
        if (ones == 1)
            noun = "цифра";
        else if (ones >= 2 && ones <= 4)
            noun = "цифры";
    }
    number += kNoBreakSpace;
    number += noun;
    return number;
}

std::string AbridgedNumber(std::string_view text)
{
    const std::size_t comma = text.find(',');
    if (comma == std::string_view::npos)
        return AbridgedRun(text);
    return AbridgedRun(text.substr(0, comma)) + ',' + AbridgedRun(text.substr(comma + 1));
}

Expr Abridged(const Expr &e)
{
    Expr copy;
    copy.kind = e.kind;
    copy.text = e.kind == ExprKind::Number ? AbridgedNumber(e.text) : e.text;
    copy.subscript = e.subscript;
    copy.relations = e.relations;
    copy.children.reserve(e.children.size());
    for (const Expr &child : e.children)
        copy.children.push_back(Abridged(child));
    return copy;
}

Step Abridged(const Step &step)
{
    Step copy{step.kind, {}};
    copy.runs.reserve(step.runs.size());
    for (const Run &run : step.runs) {
        if (const auto *words = std::get_if<std::string>(&run))
            copy.runs.emplace_back(*words);
        else
            copy.runs.emplace_back(Abridged(std::get<Expr>(run)));
    }
    return copy;
}

} // namespace tamvel::algebra
