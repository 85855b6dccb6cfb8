// The reader of a working's lines: where a line parts into formulas, words
// and separators (decimal commas, x₁,₂, «Ответ:», a colon that divides), the
// Cyrillic letters that stand for Latin ones, and the refusals with positions.
#include "plain_text.h"
#include "pupil_line.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace tamvel::algebra;

// The parts in one line: [formula] as shown back, words as they are, | for a separator, ∅.
std::string Parts(const std::string &text)
{
    // Flattens the parts into one string, so a row of the table shows the division of a line at a
    // glance and a mismatch prints readably.
    std::string out;
    // The loop binds to a data member of the temporary result, which keeps the whole result alive
    // until the loop ends. A function call returning a reference in its place would not extend
    // that life in the same way.
    for (const LinePart &part : ReadPupilLine(text).parts) {
        if (!out.empty())
            out += " ";
        switch (part.kind) {
        case PartKind::Formula: {
            std::string formula;
            for (std::size_t i = 0; i < part.formula.sides.size(); ++i) {
                // The same ~ stands for whichever sign links two sides, so "x ≠ 2" becomes [x ~
                // 2]. Which sign was read is checked in LinksBetweenSides.
                if (i > 0)
                    formula += " ~ ";
                // The side is typeset from what was read, not copied from the input, so other
                // spellings come out in one form: 0.5 as 0,5, +- as ±, 6 : 3 as 6/3.
                formula += PlainText(Typeset(part.formula.sides[i]));
            }
            out += "[" + formula + "]";
            break;
        }
        case PartKind::Word: out += part.word; break;
        case PartKind::Separator: out += "|"; break;
        case PartKind::EmptySet: out += "∅"; break;
        }
    }
    return out;
}

TEST(PupilLineTest, PartsOfALine)
{
    // Several rows set one character in two roles: the comma in "b = -7, c = 0,5" first separates
    // and then belongs to a number, and a colon divides in 6:3 but ends a part in "= 2: D₁".
    // Brackets around words separate as well, so ")." gives two separators in a row.
    struct Case {
        const char *name;
        const char *text;
        const char *parts;
    } const cases[] = {
        {"Coefficients", "a = 2, b = -7, c = 0,5", "[a ~ 2] | [b ~ −7] | [c ~ 0,5]"},
        {"Chain", "D = b^2 - 4ac = 49 - 24 = 25", "[D ~ b² − 4ac ~ 49 − 24 ~ 25]"},
        {"PairOfRoots", "x₁,₂ = (7 ± 5)/4", "[x₁,₂ ~ (7 ± 5)/4]"},
        {"AsciiPair", "x1,2 = (7 +- 5)/4; x1 = 0.5, x2 = 3", "[x₁,₂ ~ (7 ± 5)/4] | [x₁ ~ 0,5] | [x₂ ~ 3]"},
        {"Conclusion", "D > 0, значит, уравнение имеет два корня.",
         "[D ~ 0] | значит | уравнение имеет два корня |"},
        {"Answer", "Ответ: 1/2; 3.", "ответ | [1/2] | [3] |"},
        {"NoRoots", "Ответ: ∅", "ответ | ∅"},
        {"Restriction", "ОДЗ: x ≠ 2, x − 2 != 0", "одз | [x ~ 2] | [x − 2 ~ 0]"},
        {"Rejection", "x = 2 не входит в ОДЗ", "[x ~ 2] не входит в одз"},
        {"Either", "x = 0 или 3x − 2 = 0", "[x ~ 0] или [3x − 2 ~ 0]"},
        {"Implication", "x² = 9 ⇒ x = ±3 => x = 3 или x = −3",
         "[x² ~ 9] | [x ~ ±3] | [x ~ 3] или [x ~ −3]"},
        {"ColonDivides", "6 : 3 = 6:3 = 2", "[6/3 ~ 6/3 ~ 2]"},
        {"ColonEndsAPart", "через k = b/2 = 2: D₁ = 1", "через [k ~ b/2 ~ 2] | [D₁ ~ 1]"},
        {"ColonBeforeAFormula", "множитель 4x: 4x(x − 1) = 0", "множитель [4x] | [4x(x − 1) ~ 0]"},
        {"WordsInBrackets", "приведённое (a = 1). По теореме", "приведённое | [a ~ 1] | | по теореме"},
        {"DashAsMinusAndAsDash", "2 – 1 = 1 — верно", "[2 − 1 ~ 1] | верно"},
        {"CyrillicLookalikes", "Д = в² − 4ас, с = 3", "[D ~ b² − 4ac] | [c ~ 3]"},
        {"CyrillicWordsStayWords", "а значит, в ОДЗ как и так", "а значит | в одз как и так"},
        {"Approximately", "x₁ ≈ 0,38, x₂ ~ 2,62", "[x₁ ~ 0,38] | [x₂ ~ 2,62]"},
        {"Substitution", "t = x², t ≥ 0", "[t ~ x²] | [t ~ 0]"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(Parts(c.text), c.parts) << c.name;
}

TEST(PupilLineTest, LinksBetweenSides)
{
    // The formula is copied out, because the result of ReadPupilLine is gone after this statement
    // and a reference obtained through front() would dangle.
    const Formula f = ReadPupilLine("D = 25 > 0 != 1 <= 2 >= 0 ≈ 0 ≤ 1 ≥ 0 < 3").parts.front().formula;
    // The line mixes typed and printed signs: <= and ≤ must give the same link, as must >= and ≥.
    const std::vector<Link> expected{Link::Equal,        Link::Greater,   Link::NotEqual, Link::LessEqual,
                                     Link::GreaterEqual, Link::Approx,    Link::LessEqual, Link::GreaterEqual,
                                     Link::Less};
    EXPECT_EQ(f.links, expected);
    // Positions count from 1: in "D = 25" the sign is the third character.
    EXPECT_EQ(f.linkAt.front(), 3u);
}

TEST(PupilLineTest, RefusalsNameThePositionInTheLine)
{
    // Positions count characters, not bytes: the bar in "Ответ: 2; 3 |" is at 13 although the
    // Cyrillic letters take two bytes each. An entry that breaks off is reported one past its end,
    // so "D = 49 −", eight characters long, gives 9. The line over the length limit is refused
    // without a position.
    struct Case {
        std::string text;
        const char *message;
    } const cases[] = {
        {"a = 2, b = = 3", "Позиция 12: перед знаком «=» ничего нет."},
        {"D = 49 −", "Позиция 9: ожидалось число, x или «(», а запись закончилась."},
        {"x1 = 3, x2 =", "Позиция 12: после знака «=» ничего нет."},
        {"Ответ: 2; 3 |", "Позиция 13: ожидался знак действия, а не «|»."},
        {std::string("x = \xC3", 5), "Позиция 5: текст не в кодировке UTF-8."},
        {std::string(kMaxPupilLine + 1, ' '), "Строка длиннее 1000 знаков."},
    };
    for (const Case &c : cases) {
        try {
            ReadPupilLine(c.text);
            // Reached when nothing was thrown. Without it, a line wrongly accepted would pass
            // unnoticed.
            ADD_FAILURE() << c.text << ": accepted";
        } catch (const SchoolInputError &error) {
            // Both sides are C strings, so STREQ is needed to compare their text; EXPECT_EQ would
            // compare the pointers.
            EXPECT_STREQ(error.what(), c.message) << c.text;
        }
    }
}

} // namespace
