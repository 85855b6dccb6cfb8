// FormatFixed: the displays of Parts 2 to 4 and the corners of the rounding rules.
#include "numeric.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <limits>
#include <ostream>
#include <string>

namespace {

// One call of FormatFixed and the text it must give. The name becomes the suffix of the test name,
// so GoogleTest needs it to be alphanumeric and unique within one instantiation; "ExponentForm"
// may recur in another.
struct FormatCase {
    const char *name;
    double value;
    // Significant digits kept. Values outside 2 to 18 are expected to act as the nearer bound: 1
    // gives 3.14159 as 3.1, and 30 gives eighteen digits.
    int precision;
    // Decimals written in the fixed form, with 18 as the upper bound. In the exponent form it sets
    // the least width of the exponent instead, up to 4; above that the exponent is not padded.
    int digits;
    // A whole code point, which may take several bytes in the expected text.
    char32_t separator;
    const char *expected;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// FormatCase. Without it a failure would dump the raw bytes of the struct.
void PrintTo(const FormatCase &c, std::ostream *os)
{
    *os << c.name << " (" << c.value << ", " << c.precision << ", " << c.digits << ")";
}

class FormatFixedTest : public testing::TestWithParam<FormatCase> {};

TEST_P(FormatFixedTest, GivesTheText)
{
    const FormatCase &c = GetParam();
    EXPECT_EQ(tamvel::FormatFixed(c.value, c.precision, c.digits, c.separator), c.expected);
}

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// Precision cuts first and zeros then fill the decimals: 1.41421356 becomes 1.414 and is shown as
// 1.4140. The form is chosen after rounding: 9999.4 gives 9999, four integer digits, and stays
// fixed, while 9999.6 carries to 10000, five digits against a precision of 4, and turns into
// 1E0004. A minus is dropped when the rounded value is zero, as for -0.00004.
INSTANTIATE_TEST_SUITE_P(
    Precision4Digits4, FormatFixedTest,
    testing::Values(
        FormatCase{"Zero", 0.0, 4, 4, U'.', "0.0000"},
        FormatCase{"NegativeZero", -0.0, 4, 4, U'.', "0.0000"},
        FormatCase{"OneAndAQuarter", 1.25, 4, 4, U'.', "1.2500"},
        FormatCase{"GoldenRatioSquared", 2.618034, 4, 4, U'.', "2.6180"},
        FormatCase{"SquareRootOf2", 1.41421356, 4, 4, U'.', "1.4140"},
        FormatCase{"SmallFraction", 0.0123456, 4, 4, U'.', "0.0123"},
        FormatCase{"HalfRoundsUpAtLastDecimal", 0.00005, 4, 4, U'.', "0.0001"},
        FormatCase{"NegativeHalfRoundsAway", -0.00005, 4, 4, U'.', "-0.0001"},
        FormatCase{"NegativeRoundingToZeroHasNoMinus", -0.00004, 4, 4, U'.', "0.0000"},
        FormatCase{"NoSignificantDigitLeftRoundsUp", 0.0000999, 4, 4, U'.', "0.0001"},
        FormatCase{"BelowLastDecimalIsZero", 0.000009, 4, 4, U'.', "0.0000"},
        FormatCase{"NegativeBelowLastDecimalIsZero", -0.000009, 4, 4, U'.', "0.0000"},
        FormatCase{"LeastSubnormal", 4.9e-324, 4, 4, U'.', "0.0000"},
        FormatCase{"CarryIntoAnEarlierDigit", 0.00049, 4, 4, U'.', "0.0005"},
        FormatCase{"CarryOutOfFirstDigit", 0.99996, 4, 4, U'.', "1.0000"},
        FormatCase{"CarryAddsAnIntegerDigit", 9.99996, 4, 4, U'.', "10.0000"},
        FormatCase{"IntegerDigitsBeyondPrecisionAreZeros", 1234.5, 4, 4, U'.', "1235.0000"},
        FormatCase{"FourIntegerDigitsStayFixed", 9999.4, 4, 4, U'.', "9999.0000"},
        FormatCase{"CarryIntoExponentForm", 9999.6, 4, 4, U'.', "1E0004"},
        FormatCase{"ExponentForm", 12345, 4, 4, U'.', "1.235E0004"},
        FormatCase{"ExponentFormSingleDigit", 20000, 4, 4, U'.', "2E0004"},
        FormatCase{"NegativeExponentForm", -123456.7, 4, 4, U'.', "-1.235E0005"},
        FormatCase{"ThreeDigitExponentPadded", 1e308, 4, 4, U'.', "1E0308"},
        FormatCase{"LargestDouble", DBL_MAX, 4, 4, U'.', "1.798E0308"},
        FormatCase{"Comma", 1.25, 4, 4, U',', "1,2500"},
        FormatCase{"CommaInExponentForm", -12345, 4, 4, U',', "-1,235E0004"},
        FormatCase{"NonAsciiSeparator", 1.25, 4, 4, U'\u066B', "1\u066B2500"},
        FormatCase{"FourByteSeparator", 12345, 4, 4, U'\U0001F600', "1\U0001F600235E0004"},
        FormatCase{"NaN", kNaN, 4, 4, U'.', "NAN"},
        FormatCase{"PlusInfinity", kInf, 4, 4, U'.', "INF"},
        FormatCase{"MinusInfinity", -kInf, 4, 4, U'.', "-INF"}),
    [](const testing::TestParamInfo<FormatCase> &info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(
    Precision6Digits2, FormatFixedTest,
    testing::Values(
        FormatCase{"RoundsAtSecondDecimal", 1234.5678, 6, 2, U'.', "1234.57"},
        FormatCase{"PrecisionFillsWithZeros", 12345.678, 6, 2, U'.', "12345.70"},
        FormatCase{"SixIntegerDigits", 123456.78, 6, 2, U'.', "123457.00"},
        FormatCase{"ExponentForm", 1234567.8, 6, 2, U'.', "1.23457E06"},
        FormatCase{"ExponentFormSingleDigit", 2000000, 6, 2, U'.', "2E06"},
        // 2.675 is stored as 2.67499999999999982...: 17 digits would round it up.
        FormatCase{"EighteenDigitsDecide", 2.675, 6, 2, U'.', "2.67"}),
    [](const testing::TestParamInfo<FormatCase> &info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(
    Precision5Digits2, FormatFixedTest,
    testing::Values(
        FormatCase{"PrecisionLimitsDecimals", 12345.678, 5, 2, U'.', "12346.00"},
        FormatCase{"HalfOfLastDecimal", 0.005, 5, 2, U'.', "0.01"},
        FormatCase{"NegativeRoundingToZero", -0.004, 5, 2, U'.', "0.00"},
        FormatCase{"CarryIntoExponentForm", 99999.5, 5, 2, U'.', "1E05"},
        FormatCase{"ExponentForm", 123456, 5, 2, U'.', "1.2346E05"},
        FormatCase{"ExactHalfRoundsAway", 0.125, 5, 2, U'.', "0.13"},
        FormatCase{"NegativeExactHalfRoundsAway", -0.125, 5, 2, U'.', "-0.13"},
        FormatCase{"StoredBelowHalf", 1.005, 5, 2, U'.', "1.00"}),
    [](const testing::TestParamInfo<FormatCase> &info) { return std::string(info.param.name); });

// Covers clamped arguments, the eighteen-digit limit and the width of the exponent. For 12345 at
// precision 2, digits 0 and 1 both give E4 and digits 3 gives E004. With digits 0 the separator
// goes too, so 2.5 becomes 3. 1e18 has nineteen integer digits, one more than the largest
// precision, and so leaves the fixed form.
INSTANTIATE_TEST_SUITE_P(
    OtherArguments, FormatFixedTest,
    testing::Values(
        FormatCase{"PrecisionClampedUpTo2", 3.14159, 1, 4, U'.', "3.1000"},
        FormatCase{"PrecisionClampedDownTo18", 1.0 / 3, 30, 20, U'.', "0.333333333333333315"},
        FormatCase{"DigitsClampedTo18", 0.1, 18, 25, U'.', "0.100000000000000006"},
        FormatCase{"AllEighteenDigits", 1e300, 18, 18, U'.', "1.00000000000000005E300"},
        FormatCase{"EighteenIntegerDigitsStayFixed", 123456789012345678.0, 18, 2, U'.',
                   "123456789012345680.00"},
        FormatCase{"NineteenIntegerDigits", 1e18, 18, 2, U'.', "1E18"},
        FormatCase{"TinyWithEighteenDigits", 1e-18, 18, 18, U'.', "0.000000000000000001"},
        FormatCase{"TinyBelowEighteenDigits", 1e-20, 18, 18, U'.', "0.000000000000000000"},
        FormatCase{"NoDecimalsNoSeparator", 2.5, 4, 0, U'.', "3"},
        FormatCase{"NoDecimalsRoundingToZero", -0.4, 4, 0, U'.', "0"},
        FormatCase{"ExponentWithNoDecimals", 12345, 2, 0, U'.', "1.2E4"},
        FormatCase{"ExponentPaddedToOnePlace", 12345, 2, 1, U'.', "1.2E4"},
        FormatCase{"ExponentPaddedToThreePlaces", 12345, 2, 3, U'.', "1.2E004"},
        FormatCase{"ExponentNotPaddedAboveFourDecimals", 12345, 4, 5, U'.', "1.235E4"},
        FormatCase{"ExponentNotPaddedWithEighteenDecimals", 1e300, 4, 18, U'.', "1E300"}),
    [](const testing::TestParamInfo<FormatCase> &info) { return std::string(info.param.name); });

} // namespace
