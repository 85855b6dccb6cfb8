// Plain-text typesetting of formula trees: the brackets a one-line fraction
// needs, signs, scripts; and the structure the typeset answer keeps.
#include "expr.h"
#include "plain_text.h"
#include "working.h"

#include <gtest/gtest.h>

namespace {

using namespace tamvel::algebra;

// A row pairs a tree built with the formula constructors with the exact line PlainText must give,
// so a changed bracket, blank or sign fails the comparison. The check is an EXPECT that prints the
// row's name, so one run reports all the rows that differ.
TEST(PlainTextTest, Table)
{
    const Expr x = Sym("x");
    struct Case {
        const char *name;
        Expr expr;
        const char *text;
    } const cases[] = {
        {"FractionCoefficientBracketed", Juxt(Num(Rational(3, 4)), x), "(3/4)x"},
        {"NegativeFractionFactorBracketed", Times(Num(Rational(-1, 3)), Num(Integer(3))), "(−1/3)·3"},
        {"NegativeIntegerFactorNot", Times(Num(Integer(-2)), Factor(Num(Integer(-3)))), "−2·(−3)"},
        {"SquareOfNegative", Square(Num(Integer(-7))), "(−7)²"},
        {"SquareOfFraction", Square(Num(Rational(7, 4))), "(7/4)²"},
        {"RootOfFraction", Sqrt(Num(Rational(5, 3))), "√(5/3)"},
        {"SumOverProduct", Frac(PlusMinus(Neg(Sym("b")), Sqrt(Sym("D"))), Juxt(Digits("2"), Sym("a"))), "(−b ± √D)/(2a)"},
        {"RootTimesOverNumber", PlusMinus(Frac(Juxt(Digits("2"), Sqrt(Digits("3"))), Digits("3"))), "±2√3/3"},
        {"SubtractingNegativeAdds", Sub(Digits("16"), Num(Integer(-9))), "16 + 9"},
        {"SumWithNegativeTerm", Add(Digits("49"), Neg(Digits("24"))), "49 − 24"},
        {"Subscripts", Sym("x", "1,2"), "x₁,₂"},
        {"Exponent", Num(Approximation{"4,7", -8}), "4,7·10⁻⁸"},
        {"NegativeApproximation", Num(Approximation{"\u22120,31", 0}), "−0,31"},
        {"Point", Point(Num(Rational(1, 2)), Digits("0")), "(1/2; 0)"},
        {"Chain", [] {
             // Then extends the chain it is given, so a chain of several signs grows statement by
             // statement. The lambda is called on the spot, which lets those statements stand
             // inside the table's initializer.
             Expr chain = Eq(Sym("D"), Digits("25"));
             Then(chain, RelationSign::Greater, Digits("0"));
             Then(chain, RelationSign::Approx, Digits("1"));
             return chain;
         }(),
         "D = 25 > 0 ≈ 1"},
        {"PolynomialTypography", Polynomial(Rational(1), Rational(-1), Rational(0)), "x² − x"},
        {"PolynomialAllZero", Polynomial(Rational(0), Rational(0), Rational(0)), "0"},
        {"PolynomialDecimal", Polynomial(Coefficient{Rational(-1, 4), NumberForm::Decimal},
                                         Coefficient{Rational(0), NumberForm::Integer},
                                         Coefficient{Rational(3, 2), NumberForm::Decimal}),
         "−0,25x² + 1,5"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(PlainText(c.expr), c.text) << c.name;
}

// A renderer that draws bars finds the fraction as a node, not as text.
TEST(PlainTextTest, AnswerKeepsItsStructure)
{
    // The roots are filled in by hand, so this tests the answer step without solving an equation.
    Roots roots;
    roots.kind = Roots::Kind::Listed;
    // This is (7 + 1·√33)/4, about 3.19, and its conjugate (7 − √33)/4 is about 0.31. The smaller
    // goes first, and the pair must come out as one formula with ±.
    const Surd upper = Surd::Make(7, 1, 33, 4);
    roots.values = {upper.Conjugate(), upper};
    const Step answer = AnswerStep(roots);
    // The count is asserted because the next line indexes the middle run; std::get then throws if
    // that run holds no Expr.
    ASSERT_EQ(answer.runs.size(), 3u);
    const Expr &form = std::get<Expr>(answer.runs[1]);
    // The kind is asserted before the children are indexed. The numerator's ± node is the
    // fraction's direct child: the brackets of "(7 ± √33)/4" appear in the text and have no node
    // of their own.
    ASSERT_EQ(form.kind, ExprKind::Fraction);
    EXPECT_EQ(form.children[0].kind, ExprKind::PlusMinus);
    EXPECT_EQ(form.children[0].children[1].kind, ExprKind::Root);
    EXPECT_EQ(form.children[1].text, "4");
    EXPECT_EQ(PlainText(answer), "Ответ: (7 ± √33)/4.");
}

} // namespace
