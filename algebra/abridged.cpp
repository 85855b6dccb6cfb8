// Cutting huge numbers, sums and products for the screen, as a copy of the formula tree.
#include "abridged.h"

#include <utility>

namespace tamvel::algebra {

namespace {

// Shortens a formula tree for display by building a second tree beside it. Abridged walks down the
// children: number text goes through AbridgedNumber, which cuts each side of the comma with
// AbridgedRun, and a long sum or product gets one counting note in place of its middle children.
// The Step overload sends its formulas down the same path. Everything is built from const input,
// so the source tree stays as it was.
constexpr std::string_view kNoBreakSpace = "\u00A0";

std::string AbridgedRun(std::string_view digits)
{
    if (digits.size() <= kLongestShownDigits)
        return std::string(digits);
    std::string out(digits.substr(0, kDigitsKeptAtEachEnd));
    out += "…[";
    // The limit of 40 is more than twice the 10 digits kept at each end, so the subtraction cannot
    // wrap and the ends cannot overlap. The shortest run that is cut, 41 digits, reports 21.
    out += DigitCount(digits.size() - 2 * kDigitsKeptAtEachEnd);
    out += "]…";
    out += digits.substr(digits.size() - kDigitsKeptAtEachEnd);
    return out;
}

// The count with its groups of three digits apart from 10 000 on, as
// Russian print writes it, and the noun in the form for one, for two to
// four, or for five and more.
std::string Counted(std::size_t count, std::string_view one, std::string_view few, std::string_view many)
{
    const std::string digits = std::to_string(count);
    std::string number;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // Counts from the right: in 99980 three digits remain at i = 2, so the blank goes before
        // 980. Without i > 0 a number such as 100000 would start with a blank.
        if (digits.size() > 4 && i > 0 && (digits.size() - i) % 3 == 0)
            number += kNoBreakSpace;
        number += digits[i];
    }
    const std::size_t ones = count % 10;
    const std::size_t tens = count % 100;
    std::string_view noun = many;
    // 11 to 14 take the form for many whatever their last digit: 111 gives tens = 11 and keeps it,
    // while 121 gives 21 and takes the form for one.
    if (tens < 11 || tens > 14) {
        if (ones == 1)
            noun = one;
        else if (ones >= 2 && ones <= 4)
            noun = few;
    }
    number += kNoBreakSpace;
    number += noun;
    return number;
}

} // namespace

std::string DigitCount(std::size_t count) { return Counted(count, "цифра", "цифры", "цифр"); }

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
    copy.bracket = e.bracket;
    const bool sum = e.kind == ExprKind::Sum;
    const bool product = e.kind == ExprKind::Product || e.kind == ExprKind::Juxtapose;
    if ((sum || product) && e.children.size() > kMostShownTerms) {
        // 41 children leave 41 − 20 − 10 = 11 out. The limit must stay at or above the 30 kept, or
        // this would wrap and the two loops would repeat children.
        const std::size_t left = e.children.size() - kTermsKeptAtStart - kTermsKeptAtEnd;
        for (std::size_t i = 0; i < kTermsKeptAtStart; ++i)
            copy.children.push_back(Abridged(e.children[i]));
        copy.children.push_back(Digits("…[" + (sum ? Counted(left, "слагаемое", "слагаемых", "слагаемых")
                                                   : Counted(left, "множитель", "множителя", "множителей")) +
                                       "]…"));
        for (std::size_t i = e.children.size() - kTermsKeptAtEnd; i < e.children.size(); ++i)
            copy.children.push_back(Abridged(e.children[i]));
        return copy;
    }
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
