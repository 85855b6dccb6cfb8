// The reader of school notation: what it accepts (the tree, the text shown
// back, the value of each side), what it refuses and with which message and
// position, and its limits.
#include "layout.h"
#include "plain_text.h"
#include "school.h"
#include "school_value.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace tamvel::algebra;

// The tree in one line: (+ …) sum, (- …) negation, (* …) product with a
// sign, (. …) side by side, (/ …) or (: …) quotient, (^ base k), (() …) and
// ([] …) brackets; numbers as typed, d: decimal, f: fraction.
std::string Dump(const SchoolExpr &e)
{
    // Leaves return their text at once. The other kinds only put their opening mark in out and
    // fall through to the shared code below, which adds the children and the closing bracket.
    std::string out;
    switch (e.kind) {
    case SchoolKind::Number:
        // The digits are already normalized by the reader: a typed 1.50 arrives here as 1,50, so a
        // dump does not tell a point from a comma.
        if (e.form == NumberForm::Decimal)
            return "d:" + e.digits;
        // A fraction is a single number node with no children, and the prefix keeps it apart from
        // a quotient of two numbers: 3/4x dumps as (. f:3/4 x), but 3/4^2 as (/ 3 (^ 4 2)).
        if (e.form == NumberForm::Fraction)
            return "f:" + e.digits + (e.colon ? ":" : "/") + e.denominator;
        return e.digits;
    case SchoolKind::Unknown:
        return "x";
    case SchoolKind::Sum: out = "(+"; break;
    case SchoolKind::Negate: out = "(-"; break;
    case SchoolKind::Product: out = e.implicit ? "(." : "(*"; break;
    case SchoolKind::Quotient: out = e.colon ? "(:" : "(/"; break;
    case SchoolKind::Power: out = "(^"; break;
    case SchoolKind::Brackets: out = e.bracket == Bracket::Square ? "([]" : "(()"; break;
    case SchoolKind::Root: out = "(√"; break;
    case SchoolKind::PlusMinus: out = "(±"; break;
    case SchoolKind::Name:
        return "n:" + e.name;
    }
    for (const SchoolExpr &child : e.children)
        out += " " + Dump(child);
    // The exponent is a field of the node, not a child, so the loop has not written it. It follows
    // the base, as in (^ x 2).
    if (e.kind == SchoolKind::Power)
        out += " " + std::to_string(e.exponent);
    return out + ")";
}

std::string Dump(const SchoolLine &line)
{
    // Without a relation the line is a bare expression, and the right side holds nothing to print.
    if (!line.relation)
        return Dump(line.left);
    // The relation's numeric value is the index, so the order of these signs has to follow the
    // order of the enumerators in Relation.
    static const char *const signs[] = {"=", "<", ">", "<=", ">="};
    return Dump(line.left) + " " + signs[static_cast<int>(*line.relation)] + " " + Dump(line.right);
}

// A side's value: the polynomial, or (numerator)/(denominator).
std::string ValueText(const SchoolExpr &side)
{
    // An expansion that is refused throws from here. The tests that call this function use texts
    // whose sides can be expanded.
    const RationalFunction f = ToRationalFunction(side);
    // Constant divisors end up in the coefficients, so x/3 has the denominator 1 and prints as
    // (1/3)x. Brackets around numerator and denominator are left to PlainText.
    if (f.denominator == Poly(1))
        return PlainText(ToExpr(f.numerator));
    return PlainText(Frac(ToExpr(f.numerator), ToExpr(f.denominator)));
}

TEST(SchoolReaderTest, AcceptsAndShowsBack)
{
    // Each row gives the typed text, the text shown back and the expanded value of each side. The
    // shown text keeps the typed structure while the values do not: x(x+4)=12 is shown with its
    // bracket, but its left value is x² + 4x. An expression has an empty right value.
    struct Case {
        const char *name;
        std::string text;
        std::string shown;
        std::string left;
        std::string right;
    } const cases[] = {
        {"Trinomial", "2x^2 - 7x + 3 = 0", "2x² − 7x + 3 = 0", "2x² − 7x + 3", "0"},
        {"Typographic", "2x² − 7x + 3 = 0", "2x² − 7x + 3 = 0", "2x² − 7x + 3", "0"},
        {"ProductWithBracket", "x(x+4)=12", "x(x + 4) = 12", "x² + 4x", "12"},
        {"SquareOfSum", "(x+3)^2 = 2x + 9", "(x + 3)² = 2x + 9", "x² + 6x + 9", "2x + 9"},
        {"Biquadratic", "x^4 - 5x^2 + 4 = 0", "x⁴ − 5x² + 4 = 0", "x⁴ − 5x² + 4", "0"},
        {"FractionOfPolynomials", "(x^2-4)/(x-2) = 0", "(x² − 4)/(x − 2) = 0", "(x² − 4)/(x − 2)", "0"},
        {"TwoFractions", "3/(x-1) + 1/(x+1) = 2", "3/(x − 1) + 1/(x + 1) = 2", "(4x + 2)/(x² − 1)", "2"},
        {"DecimalCommaAndDivision", "0,5x² − x/3 = 1", "0,5x² − x/3 = 1", "(1/2)x² − (1/3)x", "1"},
        {"DecimalPointShownWithComma", "0.25x = 1", "0,25x = 1", "(1/4)x", "1"},
        {"CyrillicX", "х(х − 1) = 0", "x(x − 1) = 0", "x² − x", "0"},
        {"TwoBrackets", "(x−1)(x+2)=0", "(x − 1)(x + 2) = 0", "x² + x − 2", "0"},
        {"NumberBracketSquared", "2(x+1)²=8", "2(x + 1)² = 8", "2x² + 4x + 2", "8"},
        {"SquareBrackets", "2[x + (x+1)]^2 = 0", "2[x + (x + 1)]² = 0", "8x² + 8x + 2", "0"},
        {"ExplicitProducts", "2*x · x × 3 = 0", "2·x·x·3 = 0", "6x²", "0"},
        {"ProductThenImplicit", "2·x(x+1)=0", "2·x(x + 1) = 0", "2x² + 2x", "0"},
        {"FractionCoefficient", "3/4x^2 = 3", "(3/4)x² = 3", "(3/4)x²", "3"},
        {"FractionWithColon", "3:4x = 1", "(3/4)x = 1", "(3/4)x", "1"},
        {"FractionAsTypedNotReduced", "6/4 = x", "6/4 = x", "3/2", "x"},
        {"DivisionByColon", "x : 2 = 1", "x/2 = 1", "(1/2)x", "1"},
        {"DivisionsFromTheLeft", "x/3/4 = 1", "(x/3)/4 = 1", "(1/12)x", "1"},
        {"DivisionThenProduct", "x/2·x = 1", "(x/2)·x = 1", "(1/2)x²", "1"},
        {"ProductOverNumber", "2·x/3 = 1", "(2·x)/3 = 1", "(2/3)x", "1"},
        {"ImplicitProductOverNumber", "2x/3 = 1", "2x/3 = 1", "(2/3)x", "1"},
        {"PowerOfDivisor", "3/4^2 = x", "3/4² = x", "3/16", "x"},
        {"DecimalDivisor", "3/0,5 = x", "3/0,5 = x", "6", "x"},
        {"LeadingMinus", "-x^2 + 1 = 0", "−x² + 1 = 0", "−x² + 1", "0"},
        {"LeadingPlusDropped", "+x = -3", "x = −3", "x", "−3"},
        {"SubtractingBracketedNegative", "x - (-3) = 0", "x − (−3) = 0", "x + 3", "0"},
        {"MinusBeforeBracket", "-(x-1)^2=0", "−(x − 1)² = 0", "−x² + 2x − 1", "0"},
        {"NegativeDividendKeepsBrackets", "1 - (-x)/2 = 1", "1 − (−x)/2 = 1", "(1/2)x + 1", "1"},
        {"NegativeDivisor", "x/(-2) = 1", "x/(−2) = 1", "−(1/2)x", "1"},
        {"PowerOfPower", "(x^2)^3 = 1", "(x²)³ = 1", "x⁶", "1"},
        {"ExponentWithLeadingZero", "x^08 = 1", "x⁸ = 1", "x⁸", "1"},
        {"SpacesEverywhere", " 2 x ^ 2 \t-  7 x+3 =\u00A00 ", "2x² − 7x + 3 = 0", "2x² − 7x + 3", "0"},
        {"LeadingZerosKept", "007x = 0", "007x = 0", "7x", "0"},
        {"DivisorInsideDivisor", "1/(1/x) = 2", "1/(1/x) = 2", "x", "2"},
        {"SameDenominators", "1/x + 2/x = 1", "1/x + 2/x = 1", "3/x", "1"},
        {"DenominatorDividesAnother", "1/(x^2-1) + 1/(x-1) = 0", "1/(x² − 1) + 1/(x − 1) = 0", "(x + 2)/(x² − 1)",
         "0"},
        {"ConstantDivisorWithX", "1/(x - x + 2) = 1", "1/(x − x + 2) = 1", "1/2", "1"},
        {"Expression", "2x^2 - 7x + 3", "2x² − 7x + 3", "2x² − 7x + 3", ""},
        {"LessOrEqual", "x^2 <= 4", "x² ≤ 4", "x²", "4"},
        {"GreaterOrEqual", "x ≥ -1", "x ≥ −1", "x", "−1"},
        {"Less", "x < 2", "x < 2", "x", "2"},
        {"Greater", "2 > x", "2 > x", "2", "x"},
        {"LargestDegree", "(x^8)^8 = 0", "(x⁸)⁸ = 0", "x⁶⁴", "0"},
    };
    for (const Case &c : cases) {
        SchoolLine line;
        try {
            line = ReadSchoolLine(c.text);
        } catch (const InputError &error) {
            // A refused row is reported under its name and skipped, so the remaining rows are
            // still checked and a half-read line is not compared.
            ADD_FAILURE() << c.name << ": " << error.what();
            continue;
        }
        // The shown text may gain brackets that were not typed, where they make the grouping
        // visible: x/3/4 comes back as (x/3)/4, and 2·x/3 as (2·x)/3.
        EXPECT_EQ(PlainText(Typeset(line)), c.shown) << c.name;
        // Sums go over a common denominator without needless factors. 3/(x−1) + 1/(x+1) gives
        // 3(x+1) + (x−1) = 4x + 2 over x² − 1, and 1/(x²−1) + 1/(x−1) gives 1 + (x+1) = x + 2 over
        // x² − 1, not over a cubic. Common factors are not cancelled: (x²−4)/(x−2) stays as it is.
        EXPECT_EQ(ValueText(line.left), c.left) << c.name;
        // The right side is expanded only when there is one. Otherwise the row must expect an
        // empty text, which catches a table entry that wrongly promises a value.
        if (line.relation)
            EXPECT_EQ(ValueText(line.right), c.right) << c.name;
        else
            EXPECT_EQ(c.right, "") << c.name;
    }
}

TEST(SchoolReaderTest, Trees)
{
    // These rows pin down the grouping itself. It decides values too: 3/4^2 must be 3/16 and not
    // (3/4)² = 9/16, and x/3/4 must be x/12 and not x divided by 3/4. A minus covers its whole
    // term, so -2x·3 is the negation of one product.
    struct Case {
        const char *name;
        const char *text;
        const char *tree;
    } const cases[] = {
        {"Trinomial", "2x^2-7x+3=0", "(+ (. 2 (^ x 2)) (- (. 7 x)) 3) = 0"},
        {"LeadingMinusTakesTheWholeTerm", "-2x·3 + 1", "(+ (- (* (. 2 x) 3)) 1)"},
        {"DecimalAndQuotient", "0,5x² − x/3 = 1", "(+ (. d:0,5 (^ x 2)) (- (/ x 3))) = 1"},
        {"FractionStartsAUnit", "3/4x", "(. f:3/4 x)"},
        {"FractionAfterAProductSign", "2·3:4", "(* 2 f:3:4)"},
        {"NoFractionAfterADivision", "x/3/4", "(/ (/ x 3) 4)"},
        {"NoFractionBeforeAPower", "3/4^2", "(/ 3 (^ 4 2))"},
        {"NoFractionOfADecimal", "3/4,5", "(/ 3 d:4,5)"},
        {"ProductsAndQuotientsFromTheLeft", "2·x/3·x·x", "(* (/ (* 2 x) 3) x x)"},
        {"ImplicitInsideExplicit", "2·x(x+1)", "(* 2 (. x (() (+ x 1))))"},
        {"Brackets", "[x-(1)]", "([] (+ x (- (() 1))))"},
        {"PowerOfBracket", "(x+1)^3", "(^ (() (+ x 1)) 3)"},
        {"Relation", "x<=1", "x <= 1"},
    };
    // Dump leaves positions out, so a row depends only on structure and number forms. In 2·x/3·x·x
    // the last two factors join one product node instead of nesting.
    for (const Case &c : cases)
        EXPECT_EQ(Dump(ReadSchoolLine(c.text)), c.tree) << c.name;
}

TEST(SchoolReaderTest, NumbersKeepTheirValueAndForm)
{
    const SchoolLine line = ReadSchoolLine("0,25 + 6/8 + 12 + 1.50");
    // The sum is flat, with its four terms side by side. This is a reference into line, which
    // therefore has to stay alive while the terms are checked.
    const std::vector<SchoolExpr> &terms = line.left.children;
    // The checks below index the terms directly, so a wrong count has to stop the test here.
    ASSERT_EQ(terms.size(), 4u);
    EXPECT_EQ(terms[0].value, Rational(1, 4));
    EXPECT_EQ(terms[0].form, NumberForm::Decimal);
    // The value is reduced from 6/8 to 3/4, while digits and denominator keep 6 and 8 as typed.
    // That is how 6/4 can be shown back unreduced.
    EXPECT_EQ(terms[1].value, Rational(3, 4));
    EXPECT_EQ(terms[1].form, NumberForm::Fraction);
    EXPECT_EQ(terms[1].digits + "/" + terms[1].denominator, "6/8");
    EXPECT_EQ(terms[2].value, Rational(12));
    EXPECT_EQ(terms[2].form, NumberForm::Integer);
    EXPECT_EQ(terms[3].value, Rational(3, 2));
    // The typed point has become a comma and the trailing zero is kept, although the value is just
    // 3/2.
    EXPECT_EQ(terms[3].digits, "1,50");
}

// Positions count characters, not bytes, and cover what each node was read from.
TEST(SchoolReaderTest, Positions)
{
    // Counting from 1: х is 1, ² is 2, the minus is 4, the 3 is 6, the slash is 7, the bracket
    // opens at 8 and closes at 12, the equals sign is 14 and the 0 is 16.
    const SchoolLine line = ReadSchoolLine("х² − 3/(х+1) = 0");
    EXPECT_EQ(line.relationAt, 14u);
    const SchoolExpr &sum = line.left;
    EXPECT_EQ(sum.begin, 1u);
    // The end is one past the last character of the node: the closing bracket is character 12, so
    // the sum ends at 13, without the blank before the equals sign.
    EXPECT_EQ(sum.end, 13u);
    const SchoolExpr &power = sum.children[0];
    EXPECT_EQ(power.begin, 1u);
    EXPECT_EQ(power.end, 3u);
    const SchoolExpr &subtracted = sum.children[1];
    // The negation starts at its minus sign, character 4, whereas the quotient inside it starts at
    // the 3, character 6.
    EXPECT_EQ(subtracted.begin, 4u);
    const SchoolExpr &quotient = subtracted.children[0];
    EXPECT_EQ(quotient.begin, 6u);
    EXPECT_EQ(quotient.end, 13u);
    // The divisor is the brackets node, so its range starts at the bracket and not at the х after
    // it.
    EXPECT_EQ(quotient.children[1].begin, 8u);
    EXPECT_EQ(line.right.begin, 16u);
    EXPECT_EQ(line.right.end, 17u);

    try {
        ReadSchoolLine("хх + у = 0");
        // Reached only if the call above did not throw. Without it, an accepted text would pass
        // unnoticed.
        ADD_FAILURE() << "accepted";
    } catch (const SchoolInputError &error) {
        // The letter у is the sixth character but starts at the eighth byte, since each х before
        // it takes two bytes.
        EXPECT_EQ(error.position(), 6u);
    }
}

TEST(SchoolReaderTest, Refuses)
{
    // Every row gives the complete message and the position, counted in characters from 1. A text
    // that ends too early points one past its last character: "x + " has four characters and
    // reports 5. Some messages name no position, yet the error still carries one: an empty text
    // reports 1 and an overlong one the first character over the limit.
    struct Case {
        const char *name;
        std::string text;
        std::string message;
        std::size_t position;
    } const cases[] = {
        {"Empty", "", "Запись пуста.", 1},
        {"OnlyBlanks", " \t ", "Запись пуста.", 1},
        {"OperatorFirst", "*x = 1", "Позиция 1: ожидалось число, x или «(», а не «*».", 1},
        {"OperandMissingAtEnd", "x + ", "Позиция 5: ожидалось число, x или «(», а запись закончилась.", 5},
        {"TwoSigns", "--x = 1", "Позиция 2: ожидалось число, x или «(», а не «-».", 2},
        {"SignAfterProduct", "2·−3 = x", "Позиция 3: ожидалось число, x или «(», а не «−».", 3},
        {"OtherUnknown", "2y + 1 = 0", "Позиция 2: неизвестная — только x, а не «y».", 2},
        {"CapitalX", "X = 1", "Позиция 1: неизвестная — только x, а не «X».", 1},
        {"CyrillicLetter", "x + а = 1", "Позиция 5: неизвестная — только x, а не «а».", 5},
        {"NumberAfterFactor", "x 2 = 1", "Позиция 3: ожидался знак действия или «=», а не «2».", 3},
        {"NumberAfterFactorOnTheRight", "1 = x 2", "Позиция 7: ожидался знак действия, а не «2».", 7},
        {"UnknownCharacter", "x ≠ 1", "Позиция 3: ожидался знак действия или «=», а не «≠».", 3},
        {"ControlCharacterShownSafely", std::string("x\x01", 2),
         "Позиция 2: ожидался знак действия или «=», а не «\uFFFD».", 2},
        {"SecondEquals", "x = 1 = 2", "Позиция 7: второй знак «=» — знак равенства или неравенства может быть только один.",
         7},
        {"EmptyLeftSide", " = 3", "Позиция 2: перед знаком «=» ничего нет.", 2},
        {"EmptyRightSide", "x^2 =", "Позиция 5: после знака «=» ничего нет.", 5},
        {"TwoRelationsInARow", "x <= < 2", "Позиция 3: после знака «≤» ничего нет.", 3},
        {"UnclosedBracket", "(x+1 = 2", "Позиция 6: ожидалась «)»: скобка «(» в позиции 1 не закрыта.", 6},
        {"UnclosedAtEnd", "2[x+1", "Позиция 6: ожидалась «]»: скобка «[» в позиции 2 не закрыта.", 6},
        {"ClosingNeverOpened", "x+1) = 0", "Позиция 4: лишняя скобка «)»: открывающей скобки для неё нет.", 4},
        {"MismatchedBrackets", "(x+1] = 0", "Позиция 5: скобку «(» из позиции 1 закрывает «)», а не «]».", 5},
        {"EmptyBrackets", "2() = 0", "Позиция 3: в скобках ничего нет.", 3},
        {"NumberAfterFactorInBrackets", "(x 2)", "Позиция 4: ожидался знак действия или «)», а не «2».", 4},
        {"ExponentAboveEight", "x^9 = 1", "Позиция 3: показатель степени — натуральное число от 1 до 8, а не «9».", 3},
        {"ExponentZero", "x^0 = 1", "Позиция 3: показатель степени — натуральное число от 1 до 8, а не «0».", 3},
        {"SuperscriptExponentAboveEight", "x¹² = 1",
         "Позиция 2: показатель степени — натуральное число от 1 до 8, а не «¹²».", 2},
        {"HugeExponentCut", "x^" + std::string(50, '9'),
         "Позиция 3: показатель степени — натуральное число от 1 до 8, а не «" + std::string(40, '9') + "…».", 3},
        {"NegativeExponent", "2^-1", "Позиция 3: ожидался показатель степени — натуральное число от 1 до 8, а не «-».",
         3},
        {"SuperscriptMinus", "x⁻¹", "Позиция 2: ожидался показатель степени — натуральное число от 1 до 8, а не «⁻».",
         2},
        {"ExponentMissing", "x^", "Позиция 3: ожидался показатель степени — натуральное число от 1 до 8, а запись закончилась.",
         3},
        {"PowerOfPower", "x^2^3 = 1", "Позиция 4: степень степени записывают со скобками, например (x²)³.", 4},
        {"SuperscriptAfterPower", "x²^2", "Позиция 3: степень степени записывают со скобками, например (x²)³.", 3},
        {"TwoCommas", "1,2,3x = 0", "Позиция 4: в числе уже есть запятая.", 4},
        {"PointAfterPoint", "1.2.3x = 0", "Позиция 4: в числе уже есть точка.", 4},
        {"CommaWithoutDigits", "5, = x", "Позиция 3: после запятой ожидалась цифра, а не пробел.", 3},
        {"PointAtEnd", "x = 5.", "Позиция 7: после точки ожидалась цифра, а запись закончилась.", 7},
        {"DivisionByZero", "x/0 = 1", "Позиция 3: на нуль делить нельзя.", 3},
        {"FractionOverZero", "3/0x = 1", "Позиция 3: на нуль делить нельзя.", 3},
        {"AmbiguousDivisor", "x/2x = 1", "Позиция 4: неясно, входит ли этот множитель в знаменатель, — поставьте скобки.",
         4},
        {"AmbiguousBracketDivisor", "3/(x-1)(x+1) = 1",
         "Позиция 8: неясно, входит ли этот множитель в знаменатель, — поставьте скобки.", 8},
        {"InvalidUtf8", "xx\xD0 = 1", "Позиция 3: текст не в кодировке UTF-8.", 3},
        {"Overlong", "x\xC0\xAF", "Позиция 2: текст не в кодировке UTF-8.", 2},
        {"Surrogate", "x\xED\xA0\x80", "Позиция 2: текст не в кодировке UTF-8.", 2},
        {"PositionsCountCharacters", "ххх² = уу", "Позиция 8: неизвестная — только x, а не «у».", 8},
        {"GroupedPosition", std::string(10000, 'x') + "y",
         "Позиция 10 001: неизвестная — только x, а не «y».", 10001},
        {"TooLong", std::string(kMaxSchoolText + 1, 'x'), "Запись длиннее 100 000 знаков.", kMaxSchoolText + 1},
        {"TooLongInCharacters", [] {
             // The fill constructor repeats a single char, but this letter takes two bytes, so the
             // text is built in a loop. The loop runs to kMaxSchoolText inclusive, which makes it
             // one character too long.
             std::string text;
             for (std::size_t i = 0; i <= kMaxSchoolText; ++i)
                 text += "х";
             return text;
         }(),
         "Запись длиннее 100 000 знаков.", kMaxSchoolText + 1},
        {"TooManyBrackets", std::string(kMaxBrackets + 1, '(') + "x" + std::string(kMaxBrackets + 1, ')'),
         "Позиция 201: больше 200 скобок, вложенных друг в друга.", 201},
    };
    for (const Case &c : cases) {
        try {
            ReadSchoolLine(c.text);
            // Control gets here only when a text was accepted that should have been refused. The
            // loop goes on, so one run reports all such rows.
            ADD_FAILURE() << c.name << ": accepted";
        } catch (const SchoolInputError &error) {
            // The expected message is a std::string, so the contents are compared and not the
            // pointers.
            EXPECT_EQ(error.what(), c.message) << c.name;
            EXPECT_EQ(error.position(), c.position) << c.name;
        }
    }
}

TEST(SchoolReaderTest, CallersAskForAnEquationOrAnExpression)
{
    // What the caller asks for changes the message. The text x = 1 = 2 is refused in any case, but
    // a caller who wants an equation is told about equations only, and one who wants an expression
    // is not offered the equals sign as a possible next character.
    struct Case {
        const char *name;
        const char *text;
        Expect expect;
        const char *message;
    } const cases[] = {
        {"EquationWithoutEquals", "2x^2 - 7x + 3", Expect::Equation,
         "В записи нет знака «=» — это выражение, а не уравнение."},
        {"EquationGivenInequality", "x^2 < 4", Expect::Equation,
         "Позиция 5: здесь нужно уравнение — со знаком «=», а не «<»."},
        {"EquationWithSecondEquals", "x = 1 = 2", Expect::Equation,
         "Позиция 7: второй знак «=» — в уравнении только один знак «=»."},
        {"ExpressionGivenEquation", "x^2 - 1 = 0", Expect::Expression,
         "Позиция 9: здесь нужно выражение, без знака «=»."},
        {"ExpressionNotOfferedEquals", "x 2", Expect::Expression, "Позиция 3: ожидался знак действия, а не «2»."},
    };
    for (const Case &c : cases) {
        try {
            ReadSchoolLine(c.text, c.expect);
            ADD_FAILURE() << c.name << ": accepted";
        } catch (const SchoolInputError &error) {
            // Both sides would otherwise be C strings, which EXPECT_EQ compares by address, so one
            // is wrapped in a std::string.
            EXPECT_EQ(error.what(), std::string(c.message)) << c.name;
        }
    }
    // The relation is optional. Comparing it with a plain enumerator also fails when it is empty,
    // so no separate check is needed.
    EXPECT_EQ(ReadEquation("x = 1").relation, Relation::Equal);
    EXPECT_EQ(Dump(ReadExpression("x + 1")), "(+ x 1)");
}

// The notation of a working adds the letters of the formulas, roots and ±,
// in Unicode and in ASCII; an equation reads the same in both notations.
TEST(SchoolReaderTest, WorkingNotation)
{
    // Tree and shown text can differ in brackets. sqrt(D) keeps its brackets node in the tree but
    // is shown as √D, while √b² has none and is shown as √(b²), making clear that the root covers
    // the power. A product after a slash is taken as the divisor here, so /2a reads as /(2a),
    // whereas the notation of equations refuses x/2x as unclear.
    struct Case {
        const char *name;
        const char *text;
        const char *tree;
        const char *shown;
    } const cases[] = {
        {"Discriminant", "b^2 - 4ac", "(+ (^ n:b 2) (- (. 4 n:a n:c)))", "b² − 4ac"},
        {"RootFormula", "(-b ± √D)/(2a)", "(/ (() (+ (- n:b) (± (√ n:D)))) (() (. 2 n:a)))", "(−b ± √D)/(2a)"},
        {"AsciiRootFormula", "(-b +- sqrt(D))/2a", "(/ (() (+ (- n:b) (± (√ (() n:D))))) (. 2 n:a))", "(−b ± √D)/(2a)"},
        {"DividedByKAndA", "-k/a", "(- (/ n:k n:a))", "−k/a"},
        {"Subscripts", "x1,2 + x₁ + x_2 + D1 + D₁ + t1,2", "(+ n:x1,2 n:x1 n:x2 n:D1 n:D1 n:t1,2)",
         "x₁,₂ + x₁ + x₂ + D₁ + D₁ + t₁,₂"},
        {"DecimalAfterSubscript", "x1,25", "(. n:x1 d:,25)", ""},
        {"RootOfNegative", "√(-16)", "(√ (() (- 16)))", "√(−16)"},
        {"SurdAndPlusMinus", "±2√3", "(± (. 2 (√ 3)))", "±2√3"},
        {"PlusMinusInSum", "7 +- 5", "(+ 7 (± 5))", "7 ± 5"},
        {"RootOfSquare", "√b²", "(√ (^ n:b 2))", "√(b²)"},
        {"EquationUnchanged", "2x^2 - 7x + 3 = 0", "(+ (. 2 (^ x 2)) (- (. 7 x)) 3) = 0", "2x² − 7x + 3 = 0"},
    };
    for (const Case &c : cases) {
        // This row is picked out by its name, so renaming it would send it through the ordinary
        // checks. Its tree and shown text are not compared with anything.
        if (std::string(c.name) == "DecimalAfterSubscript") {
            // x1,25 is x₁ and then a stray ",25": refused, not read as x₁,₂5.
            EXPECT_THROW(ReadSchoolLine(c.text, Expect::Any, Notation::Working), SchoolInputError);
            continue;
        }
        // Expect::Any accepts both the bare formulas and the row that is an equation.
        const SchoolLine line = ReadSchoolLine(c.text, Expect::Any, Notation::Working);
        EXPECT_EQ(Dump(line), c.tree) << c.name;
        EXPECT_EQ(PlainText(Typeset(line)), c.shown) << c.name;
    }
    // The same equation in both notations.
    const std::string equation = "(x + 3)^2 - 2x/3 = 0,5";
    const SchoolLine plain = ReadSchoolLine(equation), working = ReadSchoolLine(equation, Expect::Any, Notation::Working);
    // Both trees come from the same text, so their positions agree and need no clearing before the
    // comparison.
    EXPECT_EQ(plain.left, working.left);
    EXPECT_EQ(plain.right, working.right);
    EXPECT_EQ(plain.relation, working.relation);

    // An equation's notation has none of them.
    for (const char *text : {"√2x = 1", "x1 = 3", "x = 2 +- 1", "D = 25", "sqrt(x) = 2"})
        EXPECT_THROW(ReadSchoolLine(text), SchoolInputError) << text;
    try {
        // In this notation a letter outside the formulas gets a message of its own, which lists
        // the letters that may be used.
        ReadSchoolLine("x1 = y", Expect::Any, Notation::Working);
        ADD_FAILURE() << "y accepted";
    } catch (const SchoolInputError &error) {
        // The macro compares the characters of two C strings, where EXPECT_EQ would compare their
        // addresses.
        EXPECT_STREQ(error.what(), "Позиция 6: буквы «y» в решении нет: пишут x, t и буквы формул a, b, c, k, D.");
    }
    // Roots inside roots are bounded as brackets are.
    std::string deep;
    // 250 nested roots are more than the 200 levels allowed for brackets, and the text contains no
    // bracket at all, so the refusal comes from the roots alone.
    for (int i = 0; i < 250; ++i)
        deep += "√";
    deep += "2";
    EXPECT_THROW(ReadSchoolLine(deep, Expect::Any, Notation::Working), SchoolInputError);
}

// A medium that stacks fractions gets the divisor without the brackets that
// only said what is divided; one that writes a/b puts them back itself.
TEST(SchoolReaderTest, StackedFractionsLoseDivisionBrackets)
{
    const Expr shown = Typeset(ReadExpression("3/(x-1) + [x]"));
    // The divisor x − 1 is expected without a Paren around it, since the fraction itself shows
    // what is divided. The square brackets around x do not mark a divisor, so they stay as a
    // Paren.
    const Expr expected = Add(Frac(Digits("3"), Add(Sym("x"), Neg(Digits("1")))), Paren(Sym("x"), Bracket::Square));
    EXPECT_EQ(shown, expected);
    const Box box = LayOut(shown);
    // The three boxes are the fraction, the plus sign and the bracketed x. The count is asserted
    // first because the checks below index into them.
    ASSERT_EQ(box.children.size(), 3u);
    EXPECT_EQ(box.children[0].kind, BoxKind::Fraction);
    // The divisor's box carries a flag in place of drawn brackets. It tells a writer of a/b to put
    // them back, giving 3/(x − 1).
    EXPECT_TRUE(box.children[0].children[1].inlineBrackets);
    EXPECT_EQ(box.children[2].kind, BoxKind::Fenced);
    EXPECT_EQ(box.children[2].bracket, Bracket::Square);
}

// The limits are reached, not only passed: the largest texts are read.
TEST(SchoolReaderTest, LargestAccepted)
{
    // Exactly kMaxBrackets pairs are accepted; the Refuses test has one pair more and fails at the
    // extra opening bracket. Brackets leave the value alone, so the result is plain x.
    const std::string deepest = std::string(kMaxBrackets, '(') + "x" + std::string(kMaxBrackets, ')');
    EXPECT_EQ(ValueText(ReadSchoolLine(deepest).left), "x");

    std::string longest(kMaxSchoolText - 1, '1');
    // Two of the kMaxSchoolText − 1 ones give way to "x=" and one letter is added at the end, so
    // the text has exactly kMaxSchoolText characters. With the limit of 100 000 that leaves a
    // number of 99 997 digits.
    longest = "x=" + longest.substr(2) + "х";
    // The right side is an implicit product of two factors, the long number and the unknown.
    EXPECT_EQ(ReadSchoolLine(longest).right.children.size(), 2u);

    // Cyrillic х takes two bytes: the limit counts characters.
    std::string cyrillic;
    // 49 999 pairs make 99 998 characters, and the final "1х" fills the last two. The text takes
    // 150 000 bytes, so a limit counted in bytes would refuse it.
    for (std::size_t i = 0; i < kMaxSchoolText / 2 - 1; ++i)
        cyrillic += "х+";
    cyrillic += "1х";
    // The 49 999 single terms and the last 1х add up to 50000x. The sum is one flat node, so its
    // many terms do not come near the nesting limit.
    EXPECT_EQ(ValueText(ReadSchoolLine(cyrillic).left), "50000x");
}

} // namespace
