// ParseNumber: the field texts that are numbers, the ones that are not, and the range limits.
#include "errors.h"
#include "numeric.h"

#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <cstdint>
#include <ostream>
#include <string>

namespace {

using tamvel::ParseNumber;

// The parentheses matter: with braces std::string would take the two arguments as a list of
// characters.
std::string Repeat(char c, std::size_t count) { return std::string(count, c); }

// The extended-precision overflow threshold (the halfway point between the
// largest extended and 2^16384) starts 1.18973149535723176505351158982948866796...
const std::string kBelowExtendedLimit = "1.18973149535723176505351158982948866";
const std::string kAboveExtendedLimit = "1.18973149535723176505351158982948867";

// ---- Texts that are numbers -------------------------------------------------

struct ValueCase {
    const char *name;
    // Owned text, because some rows are built at run time by joining repeated digits.
    std::string text;
    char32_t separator;
    double expected;
};

// Prints the name alone, as some texts are 100000 characters long.
void PrintTo(const ValueCase &c, std::ostream *os) { *os << c.name; }

class ParseNumberValueTest : public testing::TestWithParam<ValueCase> {};

TEST_P(ParseNumberValueTest, GivesTheDouble)
{
    const ValueCase &c = GetParam();
    // The comparison below reports two integers when it fails, so the message adds the doubles
    // themselves.
    const double value = ParseNumber(c.text, c.separator);
    // Bit equality, so that the sign of a zero counts.
    EXPECT_EQ(std::bit_cast<std::uint64_t>(value), std::bit_cast<std::uint64_t>(c.expected))
        << "got " << value << ", expected " << c.expected;
}

// Blanks around the number, a missing digit on one side of the separator and an exponent letter
// without digits are accepted. Results too small for a double become a zero that keeps its sign,
// not an error. The long rows need the exponent before the size can be judged: 4000 zeros and a 1
// after the separator make 10^-4001, and E4000 brings that to 0.1. 1.7976931348623158E308 exceeds
// DBL_MAX but is below the halfway point to the next step, so it rounds down.
INSTANTIATE_TEST_SUITE_P(
    Numbers, ParseNumberValueTest,
    testing::Values(
        ValueCase{"BlankBeforeAndAfter", " 12 ", U'.', 12},
        ValueCase{"ManyBlanksAndSign", "   -1.5    ", U'.', -1.5},
        ValueCase{"PlusSign", "+3", U'.', 3},
        ValueCase{"TrailingSeparator", "5.", U'.', 5},
        ValueCase{"LeadingSeparator", ".5", U'.', 0.5},
        ValueCase{"SeparatorAlone", ".", U'.', 0.0},
        ValueCase{"MinusAndSeparator", "-.", U'.', -0.0},
        ValueCase{"MinusZero", "-0", U'.', -0.0},
        ValueCase{"PlusZero", "+0", U'.', 0.0},
        ValueCase{"LowerE", "1e3", U'.', 1000},
        ValueCase{"UpperE", "1E3", U'.', 1000},
        ValueCase{"PlusExponent", "1E+3", U'.', 1000},
        ValueCase{"MinusExponent", "25E-1", U'.', 2.5},
        ValueCase{"EWithoutDigits", "1E", U'.', 1},
        ValueCase{"EAndSignWithoutDigits", "1e-", U'.', 1},
        ValueCase{"EAndSignThenBlank", "1E+ ", U'.', 1},
        ValueCase{"SeparatorThenExponent", ".5E1", U'.', 5},
        ValueCase{"SeparatorAloneWithExponent", ".E5", U'.', 0.0},
        ValueCase{"LeadingZeros", "0005", U'.', 5},
        ValueCase{"LeadingZerosInFraction", "000.00025", U'.', 0.00025},
        ValueCase{"TrailingZeros", "2.5000", U'.', 2.5},
        ValueCase{"ZerosOnly", "000.000", U'.', 0.0},
        ValueCase{"ExponentLeadingZerosDoNotCount", "1E-00000000001", U'.', 0.1},
        ValueCase{"ExponentReachingExactly500OfZero", "0E0500", U'.', 0.0},
        ValueCase{"TypedByTheUserAfterAClick", "05", U'.', 5},
        ValueCase{"DoubleMax", "1.7976931348623157E308", U'.', DBL_MAX},
        ValueCase{"RoundsDownToDoubleMax", "1.7976931348623158E308", U'.', DBL_MAX},
        ValueCase{"NegativeRoundsDownToDoubleMax", "-1.7976931348623158e308", U'.', -DBL_MAX},
        ValueCase{"LeastNormal", "2.2250738585072014E-308", U'.', DBL_MIN},
        ValueCase{"Subnormal", "1E-310", U'.', 1e-310},
        ValueCase{"LeastSubnormal", "4.9E-324", U'.', 4.9e-324},
        ValueCase{"UnderflowToZero", "1E-400", U'.', 0.0},
        ValueCase{"UnderflowKeepsTheSign", "-2E-330", U'.', -0.0},
        ValueCase{"BelowTheExtendedRange", "1E-4999", U'.', 0.0},
        ValueCase{"Comma", "1,5", U',', 1.5},
        ValueCase{"CommaLeading", "-,25", U',', -0.25},
        ValueCase{"CommaWithExponent", "2,5E2", U',', 250},
        ValueCase{"NonAsciiSeparator", "1\u066B5", U'\u066B', 1.5},
        ValueCase{"LongFraction", "0." + Repeat('3', 100000), U'.', 1.0 / 3},
        ValueCase{"LongLeadingZeros", Repeat('0', 100000) + "1", U'.', 1},
        ValueCase{"LongTrailingZeros", "1." + Repeat('0', 100000), U'.', 1},
        ValueCase{"LongZeroFractionUnderflows", "0." + Repeat('0', 100000) + "1", U'.', 0.0},
        ValueCase{"FractionZerosOffsetByExponent", "0." + Repeat('0', 4000) + "1E4000", U'.', 0.1},
        ValueCase{"LongIntegerScaledDown", "1" + Repeat('0', 4500) + "E-4499", U'.', 10}),
    [](const testing::TestParamInfo<ValueCase> &info) { return std::string(info.param.name); });

// ---- Texts that are not numbers ---------------------------------------------

struct InvalidCase {
    const char *name;
    // May hold control characters or bytes that are not UTF-8; the error message must repeat them
    // unchanged.
    std::string text;
    char32_t separator;
};

// The name stands in for the text here too, since the text may be unprintable.
void PrintTo(const InvalidCase &c, std::ostream *os) { *os << c.name; }

class ParseNumberInvalidTest : public testing::TestWithParam<InvalidCase> {};

TEST_P(ParseNumberInvalidTest, RaisesConvertErrorNamingTheWholeText)
{
    const InvalidCase &c = GetParam();
    // The message has to be inspected, which EXPECT_THROW does not do. An exception of an
    // unrelated type passes the handler and GoogleTest reports it as a failure.
    try {
        ParseNumber(c.text, c.separator);
        // Reached when ParseNumber returns; FAIL ends the test body at once.
        FAIL() << "no error";
    } catch (const tamvel::EConvertError &e) {
        // The quoted text is the input before any trimming: "  5- " must appear with both leading
        // blanks and the trailing one.
        EXPECT_EQ(std::string(e.what()), "'" + c.text + "' is not a valid floating point value");
    }
}

// Besides malformed texts this holds two kinds of well-formed ones. Values above the extended
// threshold are refused, so 1.19E4932 fails where 1.18E4932 would be under the limit. Exponents of
// 5000 and more are refused with either sign: 1E-4999 is a zero in the table above, but 1E-5000 is
// an error. The escape character row splits its literal because a hexadecimal escape would
// otherwise swallow the 5 that follows.
INSTANTIATE_TEST_SUITE_P(
    NotNumbers, ParseNumberInvalidTest,
    testing::Values(
        InvalidCase{"Empty", "", U'.'},
        InvalidCase{"MinusAlone", "-", U'.'},
        InvalidCase{"BlanksAlone", "   ", U'.'},
        InvalidCase{"TrailingMinus", "5-", U'.'},
        InvalidCase{"MinusDigitMinus", "-5-", U'.'},
        InvalidCase{"BlanksKeptInMessage", "  5- ", U'.'},
        InvalidCase{"TwoMinusSigns", "--5", U'.'},
        InvalidCase{"PlusAndMinus", "+-5", U'.'},
        InvalidCase{"InnerBlank", "1 000", U'.'},
        InvalidCase{"CommaWhenSeparatorIsPoint", "1,5", U'.'},
        InvalidCase{"PointWhenSeparatorIsComma", "1.5", U','},
        InvalidCase{"SecondSeparator", "1.5.2", U'.'},
        InvalidCase{"TabBefore", "\t1", U'.'},
        InvalidCase{"TabAfter", "1\t", U'.'},
        InvalidCase{"NoBreakSpaceBefore", "\u00A01", U'.'},
        InvalidCase{"ExponentWithoutMantissa", "E5", U'.'},
        InvalidCase{"SignThenExponent", "-e5", U'.'},
        InvalidCase{"BlankInsideExponent", "1e 5", U'.'},
        InvalidCase{"SecondExponent", "1E5E5", U'.'},
        InvalidCase{"FractionalExponent", "1E2.5", U'.'},
        InvalidCase{"Hexadecimal", "0x10", U'.'},
        InvalidCase{"Infinity", "inf", U'.'},
        InvalidCase{"NotANumber", "NAN", U'.'},
        InvalidCase{"CyrillicLetter", "1\u0415", U'.'},
        InvalidCase{"FullwidthDigit", "\uFF11", U'.'},
        InvalidCase{"ControlCharacter", "1\x01", U'.'},
        InvalidCase{"EscapeCharacter", "\x1B" "5", U'.'},
        InvalidCase{"InvalidUtf8Byte", "5\xFF", U'.'},
        InvalidCase{"NonAsciiSeparatorWhenPoint", "1\u066B5", U'.'},
        InvalidCase{"FirstByteOfSeparatorOnly", "1\xD9", U'\u066B'},
        InvalidCase{"BeyondExtendedRange", "1E4999", U'.'},
        InvalidCase{"JustBeyondExtendedRange", "1.19E4932", U'.'},
        InvalidCase{"AboveExtendedHalfway", "1.189731495357231765054E4932", U'.'},
        InvalidCase{"DigitLeftInExponent", "1E5000", U'.'},
        InvalidCase{"DigitLeftInNegativeExponent", "1E-5000", U'.'},
        InvalidCase{"DigitLeftAfter4999", "1E49999", U'.'},
        InvalidCase{"LongInteger", Repeat('9', 100000), U'.'},
        InvalidCase{"LongAboveExtendedHalfway", kAboveExtendedLimit + Repeat('0', 99990) + "1E4932", U'.'},
        InvalidCase{"LongTextWithGarbageAtTheEnd", Repeat('1', 100000) + "x", U'.'}),
    [](const testing::TestParamInfo<InvalidCase> &info) { return std::string(info.param.name); });

// The message is not compared here, since what() returns a C string and reading it would stop at
// the first NUL.
TEST(ParseNumberTest, RefusesNulInsideTheText)
{
    // The explicit length keeps the NUL in the string. Without it the constructor would stop there
    // and pass "1", a valid number.
    EXPECT_THROW(ParseNumber(std::string("1\0", 2), U'.'), tamvel::EConvertError);
    // One NUL character, which differs from the empty text in the table.
    EXPECT_THROW(ParseNumber(std::string("\0", 1), U'.'), tamvel::EConvertError);
}

// ---- Numbers beyond the double range ------------------------------------------

struct OverflowCase {
    const char *name;
    // No separator is stored with it; the test passes a point for each row.
    std::string text;
};

void PrintTo(const OverflowCase &c, std::ostream *os) { *os << c.name; }

class ParseNumberOverflowTest : public testing::TestWithParam<OverflowCase> {};

// Separates the two failures by size: a number too large for a double but inside the extended
// range raises EOverflow, while one beyond that range is an invalid text and belongs to
// NotNumbers.
TEST_P(ParseNumberOverflowTest, RaisesOverflow)
{
    try {
        ParseNumber(GetParam().text, U'.');
        FAIL() << "no error";
    } catch (const tamvel::EOverflow &e) {
        // Compares the characters; EXPECT_EQ on two char pointers would compare addresses.
        EXPECT_STREQ(e.what(), "Floating point overflow");
    }
}

// The rows lie between two limits, about 1.7976931348623158079E308 and
// 1.18973149535723176505E4932, in magnitude. The ones ending in 053E4932 and 054E4932, here and in
// NotNumbers, meet at the upper limit from its two sides. A 1 with 4932 zeros is the same value as
// 1E4932, reached without an exponent.
INSTANTIATE_TEST_SUITE_P(
    TooLarge, ParseNumberOverflowTest,
    testing::Values(
        OverflowCase{"FitsExtendedOnly", "1E400"},
        OverflowCase{"Negative", "-1E400"},
        OverflowCase{"ExponentReadUpTo500", "1E0500"},
        OverflowCase{"FirstDecadeAboveDoubles", "1E309"},
        OverflowCase{"JustAboveDoubleHalfway", "1.797693134862315808E308"},
        // Extended rounding lifts it onto the halfway point above the largest
        // double, and the tie then goes to infinity.
        OverflowCase{"ExtendedRoundingReachesDoubleHalfway", "1.7976931348623158079E308"},
        OverflowCase{"LargeInsideExtended", "1E4932"},
        OverflowCase{"BelowExtendedHalfway", "1.189731495357231765053E4932"},
        OverflowCase{"LongBelowExtendedHalfway", kBelowExtendedLimit + Repeat('0', 99990) + "1E4932"},
        OverflowCase{"LongIntegerInsideExtended", "1" + Repeat('0', 4932)}),
    [](const testing::TestParamInfo<OverflowCase> &info) { return std::string(info.param.name); });

} // namespace
