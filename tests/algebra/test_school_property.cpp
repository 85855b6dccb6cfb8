// Properties of the reader on many random lines: what is shown back reads as
// the same sides and shows the same again; blanks change nothing; the
// expanded value agrees with the tree evaluated directly; and the deepest
// texts within the limits go through every step.
#include "plain_text.h"
#include "random_school.h"
#include "school.h"
#include "school_value.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

using namespace tamvel::algebra;
using tamvel::algebra::testing::SchoolTextMaker;

// Three of the four tests each draw this many random lines. The last of those three also uses it
// as a floor for how many comparisons must really have taken place.
constexpr int kLines = 3000;

// Turns a refusal by ToRationalFunction into an empty result, so a random text that cannot be
// expanded does not end a test. Only SchoolInputError is absorbed; any other exception still fails
// the test.
std::optional<RationalFunction> Expanded(const SchoolExpr &side)
{
    try {
        return ToRationalFunction(side);
    } catch (const SchoolInputError &) {
        return std::nullopt;
    }
}

// Two sides that both refuse to expand count as equal; one refusing alone is a failure. A failed
// ASSERT here leaves only this helper, so the calling test goes on to its next line.
void ExpectSameValue(const SchoolExpr &a, const SchoolExpr &b, const std::string &context)
{
    const auto fa = Expanded(a);
    const auto fb = Expanded(b);
    ASSERT_EQ(fa.has_value(), fb.has_value()) << context;
    if (!fa)
        return;
    EXPECT_EQ(fa->numerator, fb->numerator) << context;
    EXPECT_EQ(fa->denominator, fb->denominator) << context;
    // The loop indexes both lists with the count of the first, so the sizes have to match before
    // it starts.
    ASSERT_EQ(fa->denominators.size(), fb->denominators.size()) << context;
    for (std::size_t i = 0; i < fa->denominators.size(); ++i)
        EXPECT_EQ(fa->denominators[i].zero, fb->denominators[i].zero) << context;
}

TEST(SchoolPropertyTest, ShownFormReadsBackTheSame)
{
    SchoolTextMaker maker(2024);
    for (int i = 0; i < kLines; ++i) {
        // The argument runs 1, 2, 3, 1, … as i grows, so each value gets 1000 of the 3000 lines.
        const std::string text = maker.Equation(1 + i % 3);
        SchoolLine line;
        ASSERT_NO_THROW(line = ReadSchoolLine(text)) << text;
        const std::string shown = PlainText(Typeset(line));
        SchoolLine again;
        ASSERT_NO_THROW(again = ReadSchoolLine(shown)) << text << "\n" << shown;
        // The second showing is compared with the first, not with the random text, whose blanks
        // and signs may be written differently. Trees are not compared either: x/3/4 is shown as
        // (x/3)/4, which adds a bracket node but keeps the value.
        EXPECT_EQ(PlainText(Typeset(again)), shown) << text;
        ExpectSameValue(line.left, again.left, text + "\n" + shown);
        ExpectSameValue(line.right, again.right, text + "\n" + shown);
    }
}

// Positions aside, the tree does not depend on blanks.
void ClearPositions(SchoolExpr &e)
{
    e.begin = e.end = 0;
    for (SchoolExpr &child : e.children)
        ClearPositions(child);
}

TEST(SchoolPropertyTest, BlanksChangeNothing)
{
    SchoolTextMaker maker(7);
    for (int i = 0; i < kLines; ++i) {
        const std::string text = maker.Expression(2);
        std::string packed;
        for (char c : text)
            if (c != ' ')
                packed += c;
        SchoolExpr spaced = ReadExpression(text);
        SchoolExpr tight = ReadExpression(packed);
        // Removing blanks shifts begin and end of the nodes behind them, so both trees are zeroed
        // before they are compared.
        ClearPositions(spaced);
        ClearPositions(tight);
        EXPECT_EQ(spaced, tight) << text;
    }
}

// The tree's value at x, computed straight from the tree; nothing when a
// divisor is zero there.
std::optional<Rational> ValueAt(const SchoolExpr &e, const Rational &x)
{
    switch (e.kind) {
    case SchoolKind::Number:
        return e.value;
    case SchoolKind::Unknown:
        return x;
    case SchoolKind::Sum: {
        // The running value starts at 0 here and at 1 for products and powers. A single term
        // without a value leaves the whole sum without one.
        Rational sum = 0;
        for (const SchoolExpr &term : e.children) {
            const auto v = ValueAt(term, x);
            if (!v)
                return std::nullopt;
            sum += *v;
        }
        return sum;
    }
    case SchoolKind::Negate: {
        const auto v = ValueAt(e.children.front(), x);
        return v ? std::optional<Rational>(-*v) : std::nullopt;
    }
    case SchoolKind::Product: {
        Rational product = 1;
        for (const SchoolExpr &factor : e.children) {
            // A zero factor does not rescue an undefined one: 0·(1/x) at x = 0 gives nothing, not
            // 0.
            const auto v = ValueAt(factor, x);
            if (!v)
                return std::nullopt;
            product *= *v;
        }
        return product;
    }
    case SchoolKind::Quotient: {
        const auto a = ValueAt(e.children[0], x);
        const auto b = ValueAt(e.children[1], x);
        // An undefined divisor counts like a zero one. For 1/(1/x) at x = 0 the inner quotient
        // gives nothing, so the outer one does too, although the expanded value is simply x.
        if (!a || !b || *b == 0)
            return std::nullopt;
        return Rational(*a / *b);
    }
    case SchoolKind::Power: {
        const auto v = ValueAt(e.children.front(), x);
        if (!v)
            return std::nullopt;
        Rational power = 1;
        for (int k = 0; k < e.exponent; ++k)
            power *= *v;
        return power;
    }
    case SchoolKind::Brackets:
        return ValueAt(e.children.front(), x);
    case SchoolKind::Root:
    case SchoolKind::PlusMinus:
    case SchoolKind::Name:
        break; // not in an equation's notation
    }
    return std::nullopt;
}

TEST(SchoolPropertyTest, ExpansionAgreesWithTheTree)
{
    SchoolTextMaker maker(99);
    // Zero is among the points because divisors such as x vanish there, which exercises the
    // excluded branch.
    const Rational points[] = {Rational(2, 7), Rational(-3), Rational(5, 3), Rational(0)};
    int compared = 0;
    for (int i = 0; i < kLines; ++i) {
        const std::string text = maker.Expression(2);
        const SchoolExpr side = ReadExpression(text);
        const auto f = Expanded(side);
        if (!f)
            continue;
        for (const Rational &x : points) {
            const auto direct = ValueAt(side, x);
            bool excluded = false;
            // The list of denominators is asked, not the final denominator: 1/(1/x) expands to x
            // over 1, and only the list can still tell that x = 0 is excluded.
            for (const Denominator &d : f->denominators)
                excluded = excluded || d.zero.Value(x) == 0;
            // x is excluded exactly where the tree cannot be evaluated.
            EXPECT_EQ(excluded, !direct) << text << " at " << x.get_str();
            if (!direct)
                continue;
            // Multiplying across avoids a division and holds however the fraction is scaled. For
            // 3/(x − 1) at 0 the tree gives −3, and 3 = −3·(−1).
            EXPECT_EQ(f->numerator.Value(x), *direct * f->denominator.Value(x)) << text << " at " << x.get_str();
            ++compared;
        }
    }
    // At most 4·3000 values can be compared. Asking for more than 3000 keeps the test from passing
    // when nearly all lines were skipped.
    EXPECT_GT(compared, kLines);
}

// The most a text may nest, through every step: read, expanded, shown.
TEST(SchoolPropertyTest, DeepestTextsGoThroughEveryStep)
{
    std::string brackets = "x";
    // The seven nodes are sum, negation, quotient, explicit product, implicit product, power and
    // brackets. Each round turns a value v into −2v + 1, so x becomes −2x + 1, then 4x − 1, and
    // the degree stays 1.
    for (int i = 0; i < kMaxBrackets; ++i)
        brackets = "−2·2(" + brackets + ")^1/2 + 1"; // seven nodes deeper for each bracket
    std::string divisions = "x";
    // Quotients group from the left, so each "/2" puts one more node above x. With x itself that
    // makes exactly kMaxNesting levels.
    for (int i = 0; i < kMaxNesting - 1; ++i)
        divisions += "/2";
    for (const std::string &text : {brackets, divisions}) {
        const SchoolLine line = ReadSchoolLine(text + " = 0");
        EXPECT_FALSE(PlainText(Typeset(line)).empty());
        const auto f = Expanded(line.left);
        ASSERT_TRUE(f);
        EXPECT_EQ(f->numerator.Degree(), 1);
    }
    // One division more passes kMaxNesting, which shows that the text accepted above was the
    // deepest possible.
    EXPECT_THROW(ReadSchoolLine(divisions + "/2"), SchoolInputError);
}

} // namespace
