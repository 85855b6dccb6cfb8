// Fuzzes the number-to-text rule over every double and every precision and
// digits, checking what must hold for all of them: the exact number of
// decimals, no more significant digits than the precision, and that reading
// the text back lands within the rounding the precision allows.
#include "errors.h"
#include "numeric.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

[[noreturn]] void Fail() { std::abort(); }

int SignificantDigits(const std::string &mantissa)
{
    std::string digits;
    for (char ch : mantissa)
        if (ch >= '0' && ch <= '9')
            digits += ch;
    const size_t first = digits.find_first_not_of('0');
    if (first == std::string::npos)
        return 0;
    const size_t last = digits.find_last_not_of('0');
    return int(last - first + 1);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 10)
        return 0;
    double value = 0;
    std::memcpy(&value, data, 8);
    const int precision = int(int8_t(data[8]));
    const int digits = int(int8_t(data[9]));
    const std::string text = tamvel::FormatFixed(value, precision, digits, U'.');

    if (std::isnan(value)) {
        if (text != "NAN")
            Fail();
        return 0;
    }
    if (std::isinf(value)) {
        if (text != (value > 0 ? "INF" : "-INF"))
            Fail();
        return 0;
    }
    const int p = precision < 2 ? 2 : precision > 18 ? 18 : precision;
    // Digits are capped at 18 but not raised: a negative count rounds to tens.
    const int d = digits > 18 ? 18 : digits;

    const size_t e = text.find('E');
    const bool exponentForm = e != std::string::npos;
    const std::string mantissa = exponentForm ? text.substr(0, e) : text;
    if (text.find('+') != std::string::npos || text.empty())
        Fail();
    if (SignificantDigits(mantissa) > p)
        Fail();
    if (!exponentForm) {
        const size_t point = text.find('.');
        const size_t decimals = point == std::string::npos ? 0 : text.size() - point - 1;
        if (int(decimals) != std::max(d, 0) || (d > 0) != (point != std::string::npos))
            Fail();
        if (text == "-0" || text.rfind("-0.", 0) == 0) {
            // A minus sign only with a digit that is not zero.
            if (text.find_first_of("123456789") == std::string::npos)
                Fail();
        }
    }

    double back = 0;
    try {
        back = tamvel::ParseNumber(text, U'.');
    } catch (const tamvel::EOverflow &) {
        // Only a value rounded up past the largest double can read back too big.
        if (std::fabs(value) < 1e308)
            Fail();
        return 0;
    } catch (...) {
        Fail();
    }
    // The last shown place: the precision's last significant digit or the
    // last decimal, whichever is coarser.
    const long double magnitude = std::fabs(static_cast<long double>(value));
    const int exponent = magnitude == 0 ? 0 : int(std::floor(std::log10(magnitude))) + 1;
    const long double unit = std::pow(10.0L, std::max(exponent - p, -d));
    const long double error = std::fabs(static_cast<long double>(back) - static_cast<long double>(value));
    if (error > 0.5L * unit * (1 + 1e-9L) + magnitude * 1e-15L)
        Fail();
    return 0;
}
