// What a screen shows of a huge number: its first and last digits with the
// count of those left out between them; of a huge sum or product, its first
// and last terms. Only a copy made for the screen is
// cut; the working itself, and the copy, print and files made from it, keep
// every digit.
#pragma once

#include "expr.h"
#include "working.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace tamvel::algebra {

// A run of digits up to this long is shown whole: it fits on a line of the
// working, and its cut form would be hardly shorter.
inline constexpr std::size_t kLongestShownDigits = 40;
// The digits kept at each end of a longer run.
inline constexpr std::size_t kDigitsKeptAtEachEnd = 10;

// The text of a Number node ("…" digits, perhaps with a decimal comma) with
// each run of digits on either side of the comma cut when it is too long:
// "1234567890…[99 980 цифр]…1234567890". The blanks are no-break spaces,
// so the note is never split between two lines.
std::string AbridgedNumber(std::string_view text);

// "21 цифра", "22 цифры", "99 980 цифр": the count, its groups of three
// digits apart from 10 000 on, and the noun agreeing with it.
std::string DigitCount(std::size_t count);

// A sum or a product of more terms or factors than this shows its first
// and last ones with the count of those left out between them, as a number
// does its digits: "x + x + …[49 970 слагаемых]… + x".
inline constexpr std::size_t kMostShownTerms = 40;
inline constexpr std::size_t kTermsKeptAtStart = 20;
inline constexpr std::size_t kTermsKeptAtEnd = 10;

// Copies with every number, sum and product cut as above and everything
// else as it was.
Expr Abridged(const Expr &e);
Step Abridged(const Step &step);

} // namespace tamvel::algebra
