// The number rules of the numeric fields: key filter, text-to-double and fixed formatting.
#include "numeric.h"

#include "errors.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <system_error>

namespace tamvel {

namespace {

char32_t g_separator = U'.';

// Writes `c` as UTF-8 into `out` (room for 4 bytes) and returns the length.
// A value beyond Unicode becomes U+FFFD so the text stays well formed.
int EncodeUtf8(char32_t c, char *out) noexcept
{
    if (c < 0x80) {
        out[0] = static_cast<char>(c);
        return 1;
    }
    if (c < 0x800) {
        out[0] = static_cast<char>(0xC0 | (c >> 6));
        out[1] = static_cast<char>(0x80 | (c & 0x3F));
        return 2;
    }
    if (c > 0x10FFFF)
        c = 0xFFFD;
    if (c < 0x10000) {
        out[0] = static_cast<char>(0xE0 | (c >> 12));
        out[1] = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out[2] = static_cast<char>(0x80 | (c & 0x3F));
        return 3;
    }
    out[0] = static_cast<char>(0xF0 | (c >> 18));
    out[1] = static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out[2] = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out[3] = static_cast<char>(0x80 | (c & 0x3F));
    return 4;
}

bool IsDigit(char c) noexcept { return c >= '0' && c <= '9'; }

[[noreturn]] void ThrowInvalid(std::string_view text)
{
    std::string message;
    message.reserve(text.size() + 40);
    message += '\'';
    message += text;
    message += "' is not a valid floating point value";
    throw EConvertError(message);
}

// The significant digits of a mantissa, from the first non-zero digit to the
// last one, as at most two runs because the separator may split them.
struct Digits {
    const char *begin1, *end1;
    const char *begin2, *end2;

    std::size_t size() const noexcept { return (end1 - begin1) + (end2 - begin2); }
};

// Copies the digits into `out`; beyond `limit` digits, one '1' stands for the
// rest. The rest is never all zeros (the last digit is not zero), and `limit`
// exceeds the number of digits that a halfway point between two neighbouring
// values of the target format can have, so the rounding comes out the same as
// with every digit. Returns the number of characters written.
std::size_t CopyDigits(const Digits &d, char *out, std::size_t limit) noexcept
{
    const std::size_t len1 = d.end1 - d.begin1;
    const std::size_t len2 = d.end2 - d.begin2;
    if (len1 + len2 <= limit) {
        std::memcpy(out, d.begin1, len1);
        std::memcpy(out + len1, d.begin2, len2);
        return len1 + len2;
    }
    const std::size_t take1 = std::min(len1, limit);
    std::memcpy(out, d.begin1, take1);
    std::memcpy(out + take1, d.begin2, limit - take1);
    out[limit] = '1';
    return limit + 1;
}

// Appends "e<exponent>" and returns the new end.
char *AppendExponent(char *p, char *end, std::int64_t exponent) noexcept
{
    *p++ = 'e';
    return std::to_chars(p, end, exponent).ptr;
}

// A halfway point of doubles has at most 767 significant digits.
constexpr std::size_t kDoubleDigitLimit = 800;
// Near the extended limit the halfway points are integers of 4933 digits.
constexpr std::size_t kExtendedDigitLimit = 6000;

} // namespace

char32_t DecimalSeparator() noexcept { return g_separator; }

void SetDecimalSeparator(char32_t separator) noexcept { g_separator = separator; }

std::string SeparatorText(char32_t separator)
{
    char buf[4];
    return std::string(buf, EncodeUtf8(separator, buf));
}

KeyAction FilterNumericKey(char32_t &key, std::string_view fieldText, char32_t separator) noexcept
{
    if (key == 8 || (key >= U'0' && key <= U'9') || key == U'-')
        return KeyAction::Pass;
    if (key == 13)
        return KeyAction::MoveFocus;
    if (key == U',' || key == U'.') {
        key = separator;
        char buf[4];
        const std::string_view sep(buf, EncodeUtf8(separator, buf));
        return fieldText.find(sep) == std::string_view::npos ? KeyAction::Pass : KeyAction::Cancel;
    }
    return KeyAction::Cancel;
}

namespace {

// A text that has the form of a number: where its parts lie, before any value
// is formed.
struct NumberText {
    bool negative = false;
    const char *intBegin = nullptr, *intEnd = nullptr;
    const char *fracBegin = nullptr, *fracEnd = nullptr;
    int exponent = 0;
};

// Blanks, a sign, digits with at most one separator, an exponent whose reading
// stops at 500, blanks, and nothing else; false for any other text.
bool ScanNumber(std::string_view text, std::string_view sep, NumberText &n) noexcept
{
    const char *p = text.data();
    const char *const end = p + text.size();
    while (p != end && *p == ' ')
        ++p;
    if (p != end && (*p == '+' || *p == '-')) {
        n.negative = *p == '-';
        ++p;
    }
    n.intBegin = p;
    while (p != end && IsDigit(*p))
        ++p;
    n.intEnd = p;
    n.fracBegin = p;
    n.fracEnd = p;
    bool hasSeparator = false;
    if (static_cast<std::size_t>(end - p) >= sep.size() && std::memcmp(p, sep.data(), sep.size()) == 0) {
        hasSeparator = true;
        p += sep.size();
        n.fracBegin = p;
        while (p != end && IsDigit(*p))
            ++p;
        n.fracEnd = p;
    }
    if (n.intBegin == n.intEnd && !hasSeparator)
        return false;
    if (p != end && (*p == 'E' || *p == 'e')) {
        ++p;
        bool negativeExponent = false;
        if (p != end && (*p == '+' || *p == '-')) {
            negativeExponent = *p == '-';
            ++p;
        }
        // Reading stops at 500 or more; a digit left over then fails the
        // end-of-text test below.
        while (p != end && IsDigit(*p) && n.exponent < 500) {
            n.exponent = n.exponent * 10 + (*p - '0');
            ++p;
        }
        if (negativeExponent)
            n.exponent = -n.exponent;
    }
    while (p != end && *p == ' ')
        ++p;
    return p == end;
}

// Normalises to 0.d1d2... x 10^decExp with d1 not zero; false for a zero.
bool SignificantDigits(const NumberText &n, Digits &digits, std::int64_t &decExp) noexcept
{
    const char *first = n.intBegin;
    while (first != n.intEnd && *first == '0')
        ++first;
    const char *lastFrac = n.fracEnd;
    while (lastFrac != n.fracBegin && lastFrac[-1] == '0')
        --lastFrac;
    if (first != n.intEnd) {
        decExp = n.intEnd - first;
        if (lastFrac != n.fracBegin) {
            digits = {first, n.intEnd, n.fracBegin, lastFrac};
        } else {
            const char *lastInt = n.intEnd;
            while (lastInt[-1] == '0')
                --lastInt;
            digits = {first, lastInt, lastInt, lastInt};
        }
    } else {
        first = n.fracBegin;
        while (first != lastFrac && *first == '0')
            ++first;
        if (first == lastFrac)
            return false;
        decExp = -(first - n.fracBegin);
        digits = {first, lastFrac, lastFrac, lastFrac};
    }
    decExp += n.exponent;
    return true;
}

// The magnitude of a value within the double's decades, rounded to nearest.
double RoundToDouble(const Digits &digits, std::int64_t decExp) noexcept
{
    char buf[kDoubleDigitLimit + 32];
    const std::size_t n = CopyDigits(digits, buf, kDoubleDigitLimit);
    char *bufEnd = AppendExponent(buf + n, buf + sizeof buf, decExp - static_cast<std::int64_t>(n));
    double value = 0;
    const auto result = std::from_chars(buf, bufEnd, value);
    if (result.ec == std::errc::result_out_of_range)
        return 0; // only an underflow can get here
    return value;
}

// The magnitude of a value in the decades of the largest double and the
// largest extended: rounded to extended first, then to double, as the value
// would be computed; the double step can then overflow on a value that only
// the extended rounding lifted to the halfway point above the largest double.
// Throws EConvertError beyond the extended range, EOverflow beyond a double.
double RoundThroughExtended(const Digits &digits, std::int64_t decExp, std::string_view text)
{
    std::string buf(std::min(digits.size(), kExtendedDigitLimit + 1) + 32, '\0');
    const std::size_t n = CopyDigits(digits, buf.data(), kExtendedDigitLimit);
    char *bufEnd = AppendExponent(buf.data() + n, buf.data() + buf.size() - 1,
                                  decExp - static_cast<std::int64_t>(n));
    *bufEnd = '\0';
    // No decimal point in the buffer, so the locale cannot change the result.
    errno = 0;
    const long double ext = std::strtold(buf.c_str(), nullptr);
    if (errno == ERANGE && std::isinf(ext))
        ThrowInvalid(text);
    const double value = static_cast<double>(ext);
    if (std::isinf(value))
        throw EOverflow();
    return value;
}

} // namespace

double ParseNumber(std::string_view text, char32_t separator)
{
    char sepBuf[4];
    const std::string_view sep(sepBuf, EncodeUtf8(separator, sepBuf));
    NumberText number;
    if (!ScanNumber(text, sep, number))
        ThrowInvalid(text);

    const double zero = number.negative ? -0.0 : 0.0;
    Digits digits{};
    std::int64_t decExp = 0;
    if (!SignificantDigits(number, digits, decExp))
        return zero;

    // The value lies in [10^(decExp-1), 10^decExp). Only the decades that hold
    // the largest double or the largest extended need a real conversion to
    // decide; the others are settled by the exponent alone.
    if (decExp > 4933)
        ThrowInvalid(text);
    if (decExp <= -400)
        return zero; // even its extended value is far below the least double
    if (decExp >= 310 && decExp <= 4932)
        throw EOverflow();
    const double magnitude = decExp <= 308 ? RoundToDouble(digits, decExp) : RoundThroughExtended(digits, decExp, text);
    return number.negative ? -magnitude : magnitude;
}

namespace {

// A value as 0.d1 d2 … dlen × 10^E with d1 not zero; no digits for zero.
struct DigitString {
    char d[20];
    int len = 0;
    int E = 0;
    bool negative = false;
};

// The magnitude rounded to 18 significant digits, to nearest.
void EighteenDigits(double value, DigitString &s) noexcept
{
    // d.ddddddddddddddddde-xxx
    char sci[32];
    const char *sciEnd = std::to_chars(sci, sci + sizeof sci, std::fabs(value), std::chars_format::scientific, 17).ptr;
    s.d[0] = sci[0];
    std::memcpy(s.d + 1, sci + 2, 17);
    s.len = 18;
    int exp10 = 0;
    std::from_chars(sci + 21, sciEnd, exp10); // after the 'e' and its sign
    s.E = (sci[20] == '-' ? -exp10 : exp10) + 1;
}

// Keeps the digits up to the last decimal shown, at most `precision` of them,
// rounding half away from zero, then drops trailing zeros.
void RoundToShown(DigitString &s, int precision, int digits) noexcept
{
    int n = s.E + digits;
    if (n < 0) {
        s.len = 0;
    } else {
        n = std::min(n, precision);
        if (n < 18) {
            const bool up = s.d[n] >= '5';
            s.len = n;
            if (up) {
                int i = n - 1;
                while (i >= 0 && s.d[i] == '9')
                    --i;
                if (i < 0) {
                    s.d[0] = '1';
                    s.len = 1;
                    ++s.E;
                } else {
                    ++s.d[i];
                    s.len = i + 1; // the nines after it became trailing zeros
                }
            }
        }
    }
    while (s.len > 0 && s.d[s.len - 1] == '0')
        --s.len;
}

// d1[sep d2…]E<E−1>, the exponent padded to `digits` places when digits ≤ 4.
char *WriteExponentForm(const DigitString &s, int digits, std::string_view sep, char *p) noexcept
{
    *p++ = s.d[0];
    if (s.len > 1) {
        std::memcpy(p, sep.data(), sep.size());
        p += sep.size();
        std::memcpy(p, s.d + 1, s.len - 1);
        p += s.len - 1;
    }
    *p++ = 'E';
    char expBuf[8];
    char *expEnd = std::to_chars(expBuf, expBuf + sizeof expBuf, s.E - 1).ptr;
    const int expLen = static_cast<int>(expEnd - expBuf);
    for (int pad = digits <= 4 ? digits - expLen : 0; pad > 0; --pad)
        *p++ = '0';
    std::memcpy(p, expBuf, expLen);
    return p + expLen;
}

// The integer part (0 when there is none), then exactly `digits` decimals.
char *WriteFixedForm(const DigitString &s, int digits, std::string_view sep, char *p) noexcept
{
    int used = 0;
    if (s.E > 0) {
        used = std::min(s.E, s.len);
        std::memcpy(p, s.d, used);
        p += used;
        for (int i = used; i < s.E; ++i)
            *p++ = '0';
    } else {
        *p++ = '0';
    }
    if (digits > 0) {
        std::memcpy(p, sep.data(), sep.size());
        p += sep.size();
        int written = 0;
        if (s.E < 0) {
            const int zeros = std::min(-s.E, digits);
            std::memset(p, '0', zeros);
            p += zeros;
            written = zeros;
        }
        const int rest = std::min(s.len - used, digits - written);
        if (rest > 0) {
            std::memcpy(p, s.d + used, rest);
            p += rest;
            written += rest;
        }
        std::memset(p, '0', digits - written);
        p += digits - written;
    }
    return p;
}

} // namespace

std::string FormatFixed(double value, int precision, int digits, char32_t separator)
{
    if (std::isnan(value))
        return "NAN";
    if (std::isinf(value))
        return value > 0 ? "INF" : "-INF";
    precision = std::clamp(precision, 2, 18);
    // Below -400 every value rounds to zero anyway; the bound keeps E + digits
    // from overflowing.
    digits = std::clamp(digits, -400, 18);

    DigitString s;
    s.negative = std::signbit(value);
    if (value != 0) {
        EighteenDigits(value, s);
        RoundToShown(s, precision, digits);
    }
    if (s.len == 0) {
        s.negative = false;
        s.E = 0;
    }

    char sepBuf[4];
    const std::string_view sep(sepBuf, EncodeUtf8(separator, sepBuf));
    char out[64];
    char *p = out;
    if (s.negative)
        *p++ = '-';
    p = s.E > precision ? WriteExponentForm(s, digits, sep, p) : WriteFixedForm(s, digits, sep, p);
    return std::string(out, p);
}

} // namespace tamvel
