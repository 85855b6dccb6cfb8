// The number rules of every numeric field: which keys a field takes, how its
// text becomes a double, and how a double is shown. Text is UTF-8.
#pragma once

#include <string>
#include <string_view>

namespace tamvel {

// The decimal separator all three rules use: the first character of the
// user's decimal symbol, '.' until the platform layer says otherwise.
char32_t DecimalSeparator() noexcept;
void SetDecimalSeparator(char32_t separator) noexcept;

// The separator as UTF-8, for building and searching texts.
std::string SeparatorText(char32_t separator);

// What a numeric field does with one typed character.
enum class KeyAction {
    Pass,      // insert `key` (which the rule may have replaced)
    Cancel,    // drop the character
    MoveFocus, // Enter: move the focus to the field's Enter target
};

// Decides one typed character for a field whose whole current text is
// `fieldText`. May replace `key` (',' and '.' become the separator).
KeyAction FilterNumericKey(char32_t &key, std::string_view fieldText, char32_t separator) noexcept;

// The double a field text denotes. Throws EConvertError
// ("'<text>' is not a valid floating point value") for a text that is not a
// number, and EOverflow for a number beyond the range of a double.
double ParseNumber(std::string_view text, char32_t separator);

// `value` in fixed notation with at most `precision` significant digits
// (clamped to 2..18) and exactly `digits` decimals (at most 18), switching to
// the exponent form when the integer part needs more digits than precision.
std::string FormatFixed(double value, int precision, int digits, char32_t separator);

} // namespace tamvel
