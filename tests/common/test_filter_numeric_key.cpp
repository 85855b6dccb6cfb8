// FilterNumericKey: what a numeric field does with each typed character.
#include "numeric.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

using tamvel::FilterNumericKey;
using tamvel::KeyAction;

// One key press: the character, the field's text before it and the separator in force, then the
// decision and the value the key holds afterwards.
struct KeyCase {
    const char *name;
    char32_t key;
    std::string fieldText;
    char32_t separator;
    KeyAction action;
    // Differs from key where a point or comma was replaced, and is checked for refused keys too: a
    // comma typed into "1.5" is cancelled but has already become a point.
    char32_t keyAfter;
};

void PrintTo(const KeyCase &c, std::ostream *os) { *os << c.name; }

class FilterNumericKeyTest : public testing::TestWithParam<KeyCase> {};

TEST_P(FilterNumericKeyTest, DecidesAndReplaces)
{
    const KeyCase &c = GetParam();
    // FilterNumericKey may change its first argument, and the test parameter is const, so it works
    // on a copy.
    char32_t key = c.key;
    EXPECT_EQ(FilterNumericKey(key, c.fieldText, c.separator), c.action);
    // Compared as numbers so that control characters and letters outside ASCII are readable in a
    // failure message.
    EXPECT_EQ(static_cast<unsigned>(key), static_cast<unsigned>(c.keyAfter));
}

// A separator that takes two bytes in UTF-8, so looking for it in the field's text cannot be a
// search for a single char.
constexpr char32_t kArabicSeparator = U'\u066B';

// Point and comma are both turned into the current separator, which is then refused if the field
// already contains it. With a comma as separator, "1.5" therefore still accepts one. Typing the
// Arabic separator itself is cancelled, since the replacement starts from a point or comma only. A
// minus passes at any position, so the filter alone does not guarantee a valid number; Enter keeps
// its code and asks for a change of focus.
INSTANTIATE_TEST_SUITE_P(
    Keys, FilterNumericKeyTest,
    testing::Values(
        KeyCase{"BackspacePasses", 8, "1.5", U'.', KeyAction::Pass, 8},
        KeyCase{"Digit0Passes", U'0', "", U'.', KeyAction::Pass, U'0'},
        KeyCase{"Digit5Passes", U'5', "12", U'.', KeyAction::Pass, U'5'},
        KeyCase{"Digit9Passes", U'9', "1.5", U'.', KeyAction::Pass, U'9'},
        KeyCase{"EnterMovesFocusAndIsKept", 13, "12", U'.', KeyAction::MoveFocus, 13},
        KeyCase{"MinusPasses", U'-', "", U'.', KeyAction::Pass, U'-'},
        KeyCase{"MinusPassesAgainAnywhere", U'-', "-5", U'.', KeyAction::Pass, U'-'},
        KeyCase{"PointIntoEmptyField", U'.', "", U'.', KeyAction::Pass, U'.'},
        KeyCase{"PointAfterDigits", U'.', "15", U'.', KeyAction::Pass, U'.'},
        KeyCase{"CommaBecomesPoint", U',', "15", U'.', KeyAction::Pass, U'.'},
        KeyCase{"SecondPointRefused", U'.', "1.5", U'.', KeyAction::Cancel, U'.'},
        KeyCase{"CommaRefusedWhenPointPresent", U',', "1.5", U'.', KeyAction::Cancel, U'.'},
        // The whole text counts, the selected part included.
        KeyCase{"SeparatorAtStartCounts", U'.', ".5", U'.', KeyAction::Cancel, U'.'},
        KeyCase{"SeparatorAtEndCounts", U'.', "5.", U'.', KeyAction::Cancel, U'.'},
        KeyCase{"PointBecomesComma", U'.', "15", U',', KeyAction::Pass, U','},
        KeyCase{"CommaWithCommaSeparator", U',', "15", U',', KeyAction::Pass, U','},
        KeyCase{"SecondCommaRefused", U'.', "1,5", U',', KeyAction::Cancel, U','},
        // A pasted point is not the separator when the separator is a comma.
        KeyCase{"PastedPointIsNoSeparator", U'.', "1.5", U',', KeyAction::Pass, U','},
        KeyCase{"PointBecomesNonAsciiSeparator", U'.', "15", kArabicSeparator, KeyAction::Pass,
                kArabicSeparator},
        KeyCase{"NonAsciiSeparatorPresent", U',', "1\u066B5", kArabicSeparator, KeyAction::Cancel,
                kArabicSeparator},
        KeyCase{"NonAsciiSeparatorTypedDirectly", kArabicSeparator, "15", kArabicSeparator,
                KeyAction::Cancel, kArabicSeparator},
        KeyCase{"LatinLetterCancelled", U'a', "1", U'.', KeyAction::Cancel, U'a'},
        KeyCase{"LowerECancelled", U'e', "1", U'.', KeyAction::Cancel, U'e'},
        KeyCase{"UpperECancelled", U'E', "1", U'.', KeyAction::Cancel, U'E'},
        KeyCase{"CyrillicLetterCancelled", U'\u042F', "1", U'.', KeyAction::Cancel, U'\u042F'},
        KeyCase{"BlankCancelled", U' ', "1", U'.', KeyAction::Cancel, U' '},
        KeyCase{"PlusCancelled", U'+', "1", U'.', KeyAction::Cancel, U'+'},
        KeyCase{"SlashCancelled", U'/', "1", U'.', KeyAction::Cancel, U'/'},
        KeyCase{"EscCancelled", 27, "1", U'.', KeyAction::Cancel, 27},
        KeyCase{"TabCancelled", 9, "1", U'.', KeyAction::Cancel, 9},
        KeyCase{"LineFeedCancelled", 10, "1", U'.', KeyAction::Cancel, 10},
        KeyCase{"NulCancelled", 0, "1", U'.', KeyAction::Cancel, 0},
        KeyCase{"ArabicIndicDigitCancelled", U'\u0661', "1", U'.', KeyAction::Cancel, U'\u0661'},
        KeyCase{"FullwidthDigitCancelled", U'\uFF11', "1", U'.', KeyAction::Cancel, U'\uFF11'}),
    [](const testing::TestParamInfo<KeyCase> &info) { return std::string(info.param.name); });

// The characters cover each UTF-8 length: one byte for the point and comma, two for U+00B7 and
// U+066B, three for U+2396 and four for U+1F600, which lies above U+FFFF.
TEST(SeparatorTextTest, EncodesAsUtf8)
{
    EXPECT_EQ(tamvel::SeparatorText(U'.'), ".");
    EXPECT_EQ(tamvel::SeparatorText(U','), ",");
    EXPECT_EQ(tamvel::SeparatorText(U'\u00B7'), "\xC2\xB7");
    EXPECT_EQ(tamvel::SeparatorText(U'\u066B'), "\xD9\xAB");
    EXPECT_EQ(tamvel::SeparatorText(U'\u2396'), "\xE2\x8E\x96");
    EXPECT_EQ(tamvel::SeparatorText(U'\U0001F600'), "\xF0\x9F\x98\x80");
}

TEST(DecimalSeparatorTest, StartsAsPointAndFollowsTheSetting)
{
    // Holds only if no test run earlier in the same process has left another separator set.
    EXPECT_EQ(tamvel::DecimalSeparator(), U'.');
    tamvel::SetDecimalSeparator(U',');
    EXPECT_EQ(tamvel::DecimalSeparator(), U',');
    // The separator is handed over explicitly, so this checks the stored value together with the
    // parser.
    EXPECT_EQ(tamvel::ParseNumber("1,5", tamvel::DecimalSeparator()), 1.5);
    // The last argument decides the character between the integer part and the four decimals.
    EXPECT_EQ(tamvel::FormatFixed(1.5, 4, 4, tamvel::DecimalSeparator()), "1,5000");
    // The setting outlives this test, so the point is put back for those that follow.
    tamvel::SetDecimalSeparator(U'.');
}

} // namespace
