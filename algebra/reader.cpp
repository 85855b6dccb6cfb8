// The coefficient reader: integers, decimals with a comma or a point, fractions.
#include "reader.h"

#include "typography.h"
#include "utf8.h"

#include <algorithm>

namespace tamvel::algebra {

namespace {

constexpr std::string_view kHint = "Введите целое число, десятичную дробь (0,25) или обычную дробь (3/4).";

// Quoted texts in messages stop here, so a pasted page does not become the message.
constexpr std::size_t kQuotedCharacters = 40;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// The text as it can be shown inside «»: control characters and bytes that
// are not UTF-8 become U+FFFD, and a long text is cut with an ellipsis.
std::string Printable(std::string_view text)
{
    std::string out;
    std::size_t characters = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        // The limit is tested before the next character is decoded, so a text of exactly 40
        // characters ends the loop and gets no ellipsis, while one of 41 shows 40 and then "…".
        if (characters == kQuotedCharacters) {
            out += "…";
            break;
        }
        const std::size_t start = i;
        const char32_t c = DecodeUtf8(text, i);
        if (c == kNotUtf8 || c < 0x20 || c == 0x7F || (c >= 0x80 && c < 0xA0)) {
            out += "\uFFFD";
            i = start + 1; // a C1 control shows as two replacement characters, one a byte
        } else {
            out.append(text.substr(start, i - start));
        }
        ++characters;
    }
    return out;
}

// Throws the text "field: problem hint"; since it never returns, the checks in ReadNumber need no
// branch after a call.
[[noreturn]] void Refuse(std::string_view field, std::string_view problem)
{
    std::string message(field);
    message += ": ";
    message += problem;
    message += ' ';
    message += kHint;
    throw InputError(message);
}

// Whether `text` holds more than kMaxNumberText characters: UTF-8 sequences
// are counted, not bytes, so a minus sign U+2212 is one character like '-'.
bool TooLong(std::string_view text)
{
    // No character takes more than four bytes.
    if (text.size() > 4 * kMaxNumberText)
        return true;
    // Each byte that is not a UTF-8 continuation (10xxxxxx) counts as one character: "−5" with
    // U+2212 is four bytes but two starts.
    const auto starts = std::count_if(text.begin(), text.end(),
                                      [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; });
    return static_cast<std::size_t>(starts) > kMaxNumberText;
}

std::string Quoted(std::string_view text) { return "«" + Printable(text) + "»"; }

// An empty run counts as 0, which lets ReadNumber accept ",5" and "5,". Base 10 is given
// explicitly because GMP would otherwise read a leading zero as octal: "010" must be ten. Callers
// pass only runs already checked to be digits.
Integer Digits(std::string_view digits)
{
    if (digits.empty())
        return 0;
    return Integer(std::string(digits), 10);
}

} // namespace

std::string NotANumberMessage(std::string_view text, std::string_view field)
{
    std::string message(field);
    message += ": " + Quoted(text) + " — не число. ";
    message += kHint;
    return message;
}

Coefficient ReadNumber(std::string_view text, std::string_view field)
{
    // This must precede all conversion, and it measures the raw text, surrounding blanks included.
    if (TooLong(text))
        Refuse(field, "слишком длинная запись (больше 100 000 знаков).");
    // Only this view is narrowed; `text` stays whole so that messages quote what was typed.
    std::string_view rest = text;
    while (!rest.empty() && IsBlank(rest.front()))
        rest.remove_prefix(1);
    while (!rest.empty() && IsBlank(rest.back()))
        rest.remove_suffix(1);
    if (rest.empty())
        Refuse(field, "поле пустое.");

    // One sign is taken and blanks after it are not skipped, so "- 5" and "--5" leave a tail that
    // matches no form and are refused. A sign alone leaves both parts empty and is refused too.
    bool negative = false;
    if (rest.front() == '+' || rest.front() == '-') {
        negative = rest.front() == '-';
        rest.remove_prefix(1);
    } else if (rest.starts_with(kMinus)) {
        negative = true;
        rest.remove_prefix(kMinus.size());
    }

    const auto digitsEnd = [](std::string_view s) {
        return static_cast<std::size_t>(std::find_if_not(s.begin(), s.end(), IsDigit) - s.begin());
    };
    const std::size_t wholeLength = digitsEnd(rest);
    const std::string_view whole = rest.substr(0, wholeLength);
    std::string_view tail = rest.substr(wholeLength);

    Coefficient number;
    // The digits before the first other character are `whole`; what follows decides the form. Each
    // branch demands that its tail be used up entirely, so "1,2,3" and "3/4x" reach the last
    // branch.
    if (tail.empty() && !whole.empty()) {
        number.value = Digits(whole);
    } else if (!tail.empty() && (tail.front() == ',' || tail.front() == '.') &&
               digitsEnd(tail.substr(1)) == tail.size() - 1 && (whole.size() + tail.size() > 1)) {
        const std::string_view fraction = tail.substr(1);
        // "2,50" gives scale 100 and (2·100 + 50)/100 = 250/100, reduced to 5/2; with no digits
        // after the comma the scale is 10⁰ = 1. GMP does not reduce a rational built from two
        // integers, and its comparisons rely on lowest terms, hence canonicalize().
        Integer scale;
        mpz_ui_pow_ui(scale.get_mpz_t(), 10, fraction.size());
        number.value = Rational(Digits(whole) * scale + Digits(fraction), scale);
        number.value.canonicalize();
        number.form = NumberForm::Decimal;
    } else if (!tail.empty() && tail.front() == '/' && !whole.empty() && tail.size() > 1 &&
               digitsEnd(tail.substr(1)) == tail.size() - 1) {
        // Zero has to be caught before the rational is built, because canonicalize() on a zero
        // denominator is a division by zero in GMP.
        const Integer denominator = Digits(tail.substr(1));
        if (denominator == 0)
            Refuse(field, Quoted(text) + " — знаменатель дроби не может быть равен нулю.");
        number.value = Rational(Digits(whole), denominator);
        number.value.canonicalize();
        number.form = NumberForm::Fraction;
    } else {
        throw InputError(NotANumberMessage(text, field));
    }
    // The sign is applied last, to the exact value, so "-0" becomes plain 0 and is later written
    // without a minus.
    if (negative)
        number.value = -number.value;
    return number;
}

std::string FormatFiniteDecimal(const Rational &value)
{
    // The denominator is stripped of its twos and then its fives; anything left over means the
    // decimal never ends. The larger of the two powers is the number of digits needed: 40 = 2³·5
    // needs three.
    Integer den = value.get_den();
    const mp_bitcnt_t twos = mpz_scan1(den.get_mpz_t(), 0);
    mpz_tdiv_q_2exp(den.get_mpz_t(), den.get_mpz_t(), twos);
    unsigned long fives = 0;
    while (mpz_divisible_ui_p(den.get_mpz_t(), 5)) {
        mpz_divexact_ui(den.get_mpz_t(), den.get_mpz_t(), 5);
        ++fives;
    }
    if (den != 1)
        return {};
    const unsigned long decimals = std::max<unsigned long>(twos, fives);
    Integer scaled;
    mpz_ui_pow_ui(scaled.get_mpz_t(), 10, decimals);
    // The division leaves no remainder, since 10^decimals is a multiple of the denominator: 3/40
    // becomes 3·1000/40 = 75.
    scaled = abs(value.get_num()) * scaled / value.get_den();
    std::string digits = scaled.get_str();
    if (decimals > 0) {
        // Zeros are added until one digit stands before the comma: "75" with three decimals
        // becomes "0075", then "0,075".
        if (digits.size() <= decimals)
            digits.insert(0, decimals + 1 - digits.size(), '0');
        digits.insert(digits.size() - decimals, ",");
    }
    return (sgn(value) < 0 ? std::string(kMinus) : std::string()) + digits;
}

std::string FormatNumber(const Rational &value)
{
    std::string text = sgn(value) < 0 ? std::string(kMinus) : std::string();
    std::string numerator = value.get_num().get_str();
    // GMP writes a negative numerator with an ASCII '-', which is cut off here because U+2212 has
    // already been put in front.
    text += std::string_view(numerator).substr(sgn(value) < 0 ? 1 : 0);
    if (value.get_den() != 1)
        text += "/" + value.get_den().get_str();
    return text;
}

std::string FormatNumber(const Coefficient &number)
{
    // A value marked Decimal may have no finite decimal form, for instance 1/3; the empty result
    // then falls through to the fraction.
    if (number.form == NumberForm::Decimal) {
        std::string decimal = FormatFiniteDecimal(number.value);
        if (!decimal.empty())
            return decimal;
    }
    return FormatNumber(number.value);
}

} // namespace tamvel::algebra
