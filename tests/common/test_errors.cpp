// The error box's full-stop rule and the text-file error messages.
#include "errors.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

// The message before and after the rule; equal strings mean that nothing is appended.
struct FullStopCase {
    const char *name;
    std::string message;
    std::string expected;
};

// Makes a failing parameter show up by its name instead of as a dump of the object's bytes.
void PrintTo(const FullStopCase &c, std::ostream *os) { *os << c.name; }

class WithFullStopByCodeOrderTest : public testing::TestWithParam<FullStopCase> {};

// The last character is compared with the point by code. The slash is 47, just above the point's
// 46, and gets a stop; the minus at 45, comma, parenthesis, blank and exclamation mark lie below
// and do not.
TEST_P(WithFullStopByCodeOrderTest, AddsTheStopOnlyAfterACharacterAbovePoint)
{
    EXPECT_EQ(tamvel::WithFullStopByCodeOrder(GetParam().message), GetParam().expected);
}

// An empty message has no last character and stays empty. The Cyrillic case ends in a UTF-8 byte
// above 127, which is negative where char is signed, so a plain signed comparison would wrongly
// place it below the point.
INSTANTIATE_TEST_SUITE_P(
    Messages, WithFullStopByCodeOrderTest,
    testing::Values(FullStopCase{"Empty", "", ""},
                    FullStopCase{"EndsWithPoint", "Done.", "Done."},
                    FullStopCase{"EndsWithExclamation", "Stop!", "Stop!"},
                    FullStopCase{"EndsWithBlank", "Value ", "Value "},
                    FullStopCase{"EndsWithParenthesis", "(x)", "(x)"},
                    FullStopCase{"EndsWithComma", "a,", "a,"},
                    FullStopCase{"EndsWithMinus", "a-", "a-"},
                    FullStopCase{"EndsWithSlash", "a/", "a/."},
                    FullStopCase{"EndsWithLetter", "Floating point overflow", "Floating point overflow."},
                    FullStopCase{"EndsWithDigit", "I/O error 103", "I/O error 103."},
                    FullStopCase{"EndsWithQuote", "'-5-' is", "'-5-' is."},
                    FullStopCase{"EndsWithCyrillicLetter", "\u041E\u0448\u0438\u0431\u043A\u0430",
                                 "\u041E\u0448\u0438\u0431\u043A\u0430."}),
    [](const testing::TestParamInfo<FullStopCase> &info) { return std::string(info.param.name); });

struct InOutCase {
    const char *name;
    // Passed both to the free function and to the exception's constructor, which must agree on the
    // text.
    int code;
    std::string expected;
};

void PrintTo(const InOutCase &c, std::ostream *os) { *os << c.name; }

class InOutErrorTest : public testing::TestWithParam<InOutCase> {};

TEST_P(InOutErrorTest, MessageFollowsTheCode)
{
    const InOutCase &c = GetParam();
    EXPECT_EQ(tamvel::InOutErrorMessage(c.code), c.expected);
    // Built from the code alone; the exception works out its message itself and keeps the number
    // for callers that need to tell errors apart.
    const tamvel::EInOutError error(c.code);
    EXPECT_EQ(error.code(), c.code);
    EXPECT_EQ(std::string(error.what()), c.expected);
}

// Codes 2 to 5 have texts of their own; others fall back to the number. Zero takes the fallback as
// well and is not treated as success.
INSTANTIATE_TEST_SUITE_P(
    Codes, InOutErrorTest,
    testing::Values(InOutCase{"FileNotFound", 2, "File not found"},
                    InOutCase{"InvalidFilename", 3, "Invalid filename"},
                    InOutCase{"TooManyOpenFiles", 4, "Too many open files"},
                    InOutCase{"AccessDenied", 5, "File access denied"},
                    InOutCase{"OtherCode", 103, "I/O error 103"},
                    InOutCase{"CodeZero", 0, "I/O error 0"}),
    [](const testing::TestParamInfo<InOutCase> &info) { return std::string(info.param.name); });

} // namespace
