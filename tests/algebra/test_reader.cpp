// The coefficient reader: what it accepts, with which value and form, what it
// refuses and with which message; and numbers written back.
#include "reader.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using tamvel::algebra::Coefficient;
using tamvel::algebra::FormatNumber;
using tamvel::algebra::InputError;
using tamvel::algebra::kMaxNumberText;
using tamvel::algebra::NumberForm;
using tamvel::algebra::Rational;
using tamvel::algebra::ReadNumber;

// The quotients in these tables are written in lowest terms, so a value read from 6/4 has to
// arrive reduced to equal 3/2.
Rational Q(const char *text) { return Rational(text, 10); }

TEST(ReadNumberTest, Accepts)
{
    // The form records how a number was typed, whatever its value: "5." is Decimal though it is
    // whole, and 0/5 stays a Fraction though it is zero. The longest rows fill the limit exactly:
    // "1," is two characters, so kMaxNumberText − 2 zeros follow. The 5000 nines are beyond the
    // built-in integer types, so the value must be kept exactly.
    struct Case {
        const char *name;
        std::string text;
        Rational value;
        NumberForm form;
    } const cases[] = {
        {"Integer", "3", Q("3"), NumberForm::Integer},
        {"HyphenMinus", "-2", Q("-2"), NumberForm::Integer},
        {"UnicodeMinus", "\u22122", Q("-2"), NumberForm::Integer},
        {"LeadingPlus", "+5", Q("5"), NumberForm::Integer},
        {"LeadingZeros", "007", Q("7"), NumberForm::Integer},
        {"MinusZero", "-0", Q("0"), NumberForm::Integer},
        {"BlanksAround", " \t12 \n", Q("12"), NumberForm::Integer},
        {"DecimalComma", "0,25", Q("1/4"), NumberForm::Decimal},
        {"DecimalPoint", "-1.5", Q("-3/2"), NumberForm::Decimal},
        {"DecimalWithoutWholePart", ",5", Q("1/2"), NumberForm::Decimal},
        {"DecimalWithoutFraction", "5.", Q("5"), NumberForm::Decimal},
        {"DecimalTrailingZeros", "2,50", Q("5/2"), NumberForm::Decimal},
        {"Fraction", "3/4", Q("3/4"), NumberForm::Fraction},
        {"NegativeFraction", "\u22127/2", Q("-7/2"), NumberForm::Fraction},
        {"FractionReduced", "6/4", Q("3/2"), NumberForm::Fraction},
        {"FractionZeroNumerator", "0/5", Q("0"), NumberForm::Fraction},
        {"HugeInteger", std::string(5000, '9'), Rational(std::string(5000, '9'), 10), NumberForm::Integer},
        {"LongestText", "1," + std::string(kMaxNumberText - 2, '0'), Q("1"), NumberForm::Decimal},
        // Characters are counted, not bytes: U+2212 takes three.
        {"LongestTextWithUnicodeMinus", "\u22121," + std::string(kMaxNumberText - 3, '0'), Q("-1"), NumberForm::Decimal},
    };
    for (const auto &c : cases) {
        // Declared outside the macro because ASSERT_NO_THROW encloses its statement in a block of
        // its own. If the reader throws, the test stops here and does not go on to compare a
        // number that was not read.
        Coefficient read;
        ASSERT_NO_THROW(read = ReadNumber(c.text, "Коэффициент a")) << c.name;
        EXPECT_EQ(read.value, c.value) << c.name;
        EXPECT_EQ(read.form, c.form) << c.name;
    }
}

TEST(ReadNumberTest, Refuses)
{
    // Begins with a blank because it is joined straight onto the full stop of the specific
    // message.
    const std::string hint = " Введите целое число, десятичную дробь (0,25) или обычную дробь (3/4).";
    // The text is a std::string so that it can hold a zero byte: the length 3 keeps what follows
    // it, and the split literal stops \0 and 2 from being read as one octal escape. Unprintable
    // input is quoted as U+FFFD, one for each of the two bytes C2 85, and fifty letters are quoted
    // as forty and an ellipsis. The rows that are too long exceed the limit by one character, once
    // with a digit and once with the minus sign.
    struct Case {
        const char *name;
        std::string text;
        std::string message;
    } const cases[] = {
        {"Letters", "abc", "Коэффициент b: «abc» — не число." + hint},
        {"Empty", "", "Коэффициент b: поле пустое." + hint},
        {"OnlyBlanks", "   ", "Коэффициент b: поле пустое." + hint},
        {"Exponent", "1e999999999", "Коэффициент b: «1e999999999» — не число." + hint},
        {"TwoSigns", "--2", "Коэффициент b: «--2» — не число." + hint},
        {"SignAlone", "-", "Коэффициент b: «-» — не число." + hint},
        {"SeparatorAlone", ",", "Коэффициент b: «,» — не число." + hint},
        {"TwoSeparators", "1,2,3", "Коэффициент b: «1,2,3» — не число." + hint},
        {"BlankInside", "1 000", "Коэффициент b: «1 000» — не число." + hint},
        {"SignAfterSlash", "3/-4", "Коэффициент b: «3/-4» — не число." + hint},
        {"DecimalFraction", "1,5/2", "Коэффициент b: «1,5/2» — не число." + hint},
        {"NoDenominator", "3/", "Коэффициент b: «3/» — не число." + hint},
        {"NoNumerator", "/4", "Коэффициент b: «/4» — не число." + hint},
        {"ZeroDenominator", "3/0", "Коэффициент b: «3/0» — знаменатель дроби не может быть равен нулю." + hint},
        {"Infinity", "inf", "Коэффициент b: «inf» — не число." + hint},
        {"ControlCharacterShownSafely", std::string("1\0" "2", 3), "Коэффициент b: «1\uFFFD2» — не число." + hint},
        {"BrokenUtf8ShownSafely", "\xD0", "Коэффициент b: «\uFFFD» — не число." + hint},
        {"C1ControlShownAsTwoBytes", "\xC2\x85", "Коэффициент b: «\uFFFD\uFFFD» — не число." + hint},
        {"LongTextCutInMessage", std::string(50, 'x'), "Коэффициент b: «" + std::string(40, 'x') + "…» — не число." + hint},
        {"TooLong", std::string(kMaxNumberText + 1, '1'), "Коэффициент b: слишком длинная запись (больше 100 000 знаков)." + hint},
        {"TooLongInCharacters", "\u2212" + std::string(kMaxNumberText, '1'),
         "Коэффициент b: слишком длинная запись (больше 100 000 знаков)." + hint},
    };
    for (const auto &c : cases) {
        try {
            // The name passed here must open the message, so that a user with several fields knows
            // which one to correct.
            ReadNumber(c.text, "Коэффициент b");
            // Marks an input that was accepted; the loop still goes on to the remaining rows.
            ADD_FAILURE() << c.name << ": accepted";
        } catch (const InputError &error) {
            // The expected message is a std::string, so EXPECT_EQ compares the text here and not
            // the pointers.
            EXPECT_EQ(error.what(), c.message) << c.name;
        }
    }
}

TEST(FormatNumberTest, WritesWhatReadsBack)
{
    // The form is a wish that the value may overrule: 1/400 can be written as 0,0025, but 1/3 has
    // no finite decimal and stays a fraction, and a whole 5 gets no comma.
    struct Case {
        const char *name;
        Coefficient number;
        const char *text;
    } const cases[] = {
        {"Integer", {Q("-12"), NumberForm::Integer}, "\u221212"},
        {"Fraction", {Q("-7/2"), NumberForm::Fraction}, "\u22127/2"},
        {"Decimal", {Q("-3/2"), NumberForm::Decimal}, "\u22121,5"},
        {"DecimalBelowOne", {Q("1/400"), NumberForm::Decimal}, "0,0025"},
        {"DecimalThatIsWhole", {Q("5"), NumberForm::Decimal}, "5"},
        {"DecimalWithoutFiniteForm", {Q("1/3"), NumberForm::Decimal}, "1/3"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(FormatNumber(c.number), c.text) << c.name;
        // The value alone must survive the round trip, since the form may change: 5 marked Decimal
        // is written as "5", which reads back as an Integer. The negative rows also show that the
        // U+2212 written here is accepted by the reader.
        EXPECT_EQ(ReadNumber(FormatNumber(c.number), "x").value, c.number.value) << c.name;
    }
}

} // namespace
