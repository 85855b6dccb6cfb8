// Reading a coefficient as a pupil types it, and writing a number back as text.
#pragma once

#include "number.h"

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>

namespace tamvel::algebra {

// How a number was written; the equation is shown the way it was typed.
enum class NumberForm {
    Integer,  // "3", "−2"
    Decimal,  // "0,25", "-1.5"
    Fraction, // "3/4", "−7/2"
};

struct Coefficient {
    Rational value;
    NumberForm form = NumberForm::Integer;
};

// A text that is not a number. what() is the whole Russian message, naming
// the field and quoting the text.
class InputError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Texts of more characters (not bytes) are refused before any arithmetic, so
// no input can make the number library allocate without bound.
constexpr std::size_t kMaxNumberText = 100000;

// Reads an integer, a decimal with ',' or '.', or a fraction n/d, with an
// optional sign ('+', '-' or U+2212) and blanks around; no exponents. `field`
// names the field in the message («Коэффициент b»). Throws InputError.
Coefficient ReadNumber(std::string_view text, std::string_view field);

// The message ReadNumber gives for a text that is not a number.
std::string NotANumberMessage(std::string_view text, std::string_view field);

// A number written so that ReadNumber reads it back: "3", "−7/2" (lowest
// terms) or, for Decimal when the value has a finite decimal form, "−1,5".
// Minus is U+2212.
std::string FormatNumber(const Coefficient &number);
std::string FormatNumber(const Rational &value);

// The number written as a decimal with a comma when its denominator has no
// prime factors but 2 and 5; otherwise empty.
std::string FormatFiniteDecimal(const Rational &value);

} // namespace tamvel::algebra
