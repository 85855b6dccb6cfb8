// The formula back ends against the plain text: for every kind of box, what a
// reader sees of the OMML, the MathML and the StarMath is the plain text with
// fractions stacked (so without the brackets only one-line media add); and
// the XML writer's escaping.
#include "mathml.h"
#include "omml.h"
#include "office_reading.h"
#include "plain_text.h"
#include "starmath.h"
#include "xml_writer.h"

#include <gtest/gtest.h>

namespace tamvel::office {
namespace {

using namespace tamvel::algebra;
using testing::MathMlText;
using testing::OmmlText;
using testing::Parse;
using testing::StackedText;
using testing::StarMathText;
using testing::WithoutBlanks;

// The m: prefix bound as a document binds it.
std::string OmmlDocument(const Box &box)
{
    return "<w:p xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\" "
           "xmlns:m=\"http://schemas.openxmlformats.org/officeDocument/2006/math\">" +
           Omml(box) + "</w:p>";
}

struct FormulaCase {
    const char *name;
    Expr expr;
    const char *plain;   // one line: a/b, √(…)
    const char *stacked; // what a reader of a stacked fraction sees, read left to right
};

Expr Chain()
{
    Expr chain = Eq(Sym("D"), Digits("25"));
    Then(chain, RelationSign::Greater, Digits("0"));
    Then(chain, RelationSign::NotEqual, Digits("1"));
    Then(chain, RelationSign::Approx, Digits("5,1"));
    return chain;
}

std::vector<FormulaCase> Cases()
{
    const Expr x = Sym("x");
    std::vector<FormulaCase> cases;
    cases.push_back({"Number", Digits("25"), "25", "25"});
    cases.push_back({"DecimalComma", Digits("0,25"), "0,25", "0,25"});
    cases.push_back({"Letter", Sym("x"), "x", "x"});
    cases.push_back({"Equation", Eq(Polynomial(Rational(2), Rational(-7), Rational(3)), Digits("0")), "2x² − 7x + 3 = 0",
                     "2x² − 7x + 3 = 0"});
    cases.push_back({"FencedBase", Square(Num(Integer(-27))), "(−27)²", "(−27)²"});
    cases.push_back({"SquareOfFraction", Square(Num(Rational(7, 4))), "(7/4)²", "(7/4)²"});
    cases.push_back({"RootFormula", Eq(Sym("x", "1,2"), Frac(PlusMinus(Digits("7"), Sqrt(Digits("73"))), Digits("4"))),
                     "x₁,₂ = (7 ± √73)/4", "x₁,₂ = 7 ± √73/4"});
    cases.push_back({"RootOfFraction", Sqrt(Num(Rational(25, 4))), "√(25/4)", "√25/4"});
    cases.push_back({"SumOverProduct", Frac(PlusMinus(Neg(Sym("b")), Sqrt(Sym("D"))), Juxt(Digits("2"), Sym("a"))),
                     "(−b ± √D)/(2a)", "−b ± √D/2a"});
    cases.push_back({"FractionCoefficient", Juxt(Num(Rational(3, 4)), x), "(3/4)x", "3/4x"});
    cases.push_back({"NegativeFractionFactor", Times(Num(Rational(-1, 3)), Num(Integer(3))), "(−1/3)·3", "−1/3·3"});
    cases.push_back({"Exponent", Num(Approximation{"4,7", -8}), "4,7·10⁻⁸", "4,7·10⁻⁸"});
    cases.push_back({"ScriptOfAFraction", Pow(x, Frac(Digits("1"), Digits("2"))), "x^(1/2)", "x^(1/2)"});
    cases.push_back({"SquareBrackets", Juxt(Digits("2"), Paren(Add(x, Digits("1")), Bracket::Square)), "2[x + 1]",
                     "2[x + 1]"});
    cases.push_back({"Point", Point(Num(Rational(1, 2)), Digits("0")), "(1/2; 0)", "(1/2; 0)"});
    cases.push_back({"Subscript", Eq(Sym("D", "1"), Sub(Square(Sym("k")), Juxt(Sym("a"), Sym("c")))), "D₁ = k² − ac",
                     "D₁ = k² − ac"});
    cases.push_back({"Relations", Chain(), "D = 25 > 0 ≠ 1 ≈ 5,1", "D = 25 > 0 ≠ 1 ≈ 5,1"});
    cases.push_back({"RootUnderRoot", Frac(PlusMinus(Digits("1"), Sqrt(Sub(Digits("7"), Juxt(Digits("2"), Sqrt(Digits("5")))))),
                                           Digits("2")),
                     "(1 ± √(7 − 2√5))/2", "1 ± √7 − 2√5/2"});
    return cases;
}

TEST(FormulaXmlTest, EveryBackEndShowsThePlainTextOfEveryKindOfBox)
{
    for (const FormulaCase &c : Cases()) {
        SCOPED_TRACE(c.name);
        const Box box = LayOut(c.expr);
        ASSERT_EQ(PlainText(box), c.plain);
        // The stacked reading is the plain text less the one-line brackets.
        EXPECT_EQ(WithoutBlanks(StackedText(box)), WithoutBlanks(c.stacked));

        const QDomElement paragraph = Parse(OmmlDocument(box));
        const auto maths = testing::Elements(paragraph, testing::kMathNs, QStringLiteral("oMath"));
        ASSERT_EQ(maths.size(), 1u);
        EXPECT_EQ(WithoutBlanks(OmmlText(maths.front())), WithoutBlanks(c.stacked));

        const QDomElement math = Parse(MathMl(box));
        EXPECT_EQ(math.namespaceURI(), QStringLiteral("http://www.w3.org/1998/Math/MathML"));
        EXPECT_EQ(WithoutBlanks(MathMlText(math)), WithoutBlanks(c.stacked));

        const std::string starMath = StarMath(box);
        EXPECT_EQ(WithoutBlanks(StarMathText(starMath)), WithoutBlanks(c.stacked)) << starMath;
        // The formula object carries it as the annotation LibreOffice reads.
        const auto annotations = testing::Elements(math, math.namespaceURI(), QStringLiteral("annotation"));
        ASSERT_EQ(annotations.size(), 1u);
        EXPECT_EQ(annotations[0].attribute(QStringLiteral("encoding")), QStringLiteral("StarMath 5.0"));
        EXPECT_EQ(annotations[0].text().toStdString(), starMath);
    }
}

// MathML names what each token is, and LibreOffice draws it by that name:
// letters italic (mi), numbers (mn) and signs (mo) upright.
TEST(FormulaXmlTest, MathMlTokensAreLettersNumbersAndSigns)
{
    const Box box = LayOut(Eq(Sym("x", "1"), Neg(Frac(Digits("5"), Sym("a")))));
    const std::string xml = MathMl(box);
    EXPECT_NE(xml.find("<msub><mi>x</mi><mn>1</mn></msub><mo>=</mo><mo>−</mo><mfrac><mn>5</mn><mi>a</mi></mfrac>"),
              std::string::npos)
        << xml;
    // Each argument of a script, fraction or root is one child, so longer
    // rows are grouped.
    const std::string grouped = MathMl(LayOut(Frac(Add(Digits("1"), Digits("2")), Digits("3"))));
    EXPECT_NE(grouped.find("<mfrac><mrow><mn>1</mn><mo>+</mo><mn>2</mn></mrow><mn>3</mn></mfrac>"), std::string::npos)
        << grouped;
}

// Office Math spaces a comma as a list separator; a decimal comma must stay
// inside its number.
TEST(FormulaXmlTest, OmmlKeepsTheDecimalCommaInItsNumber)
{
    const std::string decimal = Omml(LayOut(Digits("3,19")));
    EXPECT_NE(decimal.find("<m:rPr><m:nor/></m:rPr>"), std::string::npos) << decimal;
    EXPECT_NE(decimal.find("<m:t>3,19</m:t>"), std::string::npos) << decimal;
    const std::string whole = Omml(LayOut(Digits("319")));
    EXPECT_EQ(whole.find("m:nor"), std::string::npos) << whole;
    EXPECT_EQ(Omml(LayOut(Sqrt(Digits("2")))),
              "<m:oMath><m:rad><m:radPr><m:degHide m:val=\"1\"/></m:radPr><m:deg/><m:e><m:r><m:t>2</m:t></m:r></m:e>"
              "</m:rad></m:oMath>");
}

// The ends of [1; 2) and of {3} ∪ … are brackets of their own shapes, which
// Word and LibreOffice only read as a delimiter: loose runs left a bracket
// open, and LibreOffice showed the answer as a broken formula.
TEST(FormulaXmlTest, OmmlWritesTheEndsOfAnIntervalAsOneDelimiter)
{
    EXPECT_EQ(Omml(LayOut(Between(Digits("1"), true, Digits("2"), false))),
              "<m:oMath><m:d><m:dPr><m:begChr m:val=\"[\"/><m:endChr m:val=\")\"/></m:dPr><m:e><m:r><m:t>1</m:t>"
              "</m:r><m:r><m:t xml:space=\"preserve\">; </m:t></m:r><m:r><m:t>2</m:t></m:r></m:e></m:d></m:oMath>");
    const std::string set = Omml(LayOut(Union({SetOf(Digits("3")), Between(Digits("4"), false, Digits("5"), true)})));
    EXPECT_NE(set.find("<m:begChr m:val=\"{\"/><m:endChr m:val=\"}\"/>"), std::string::npos) << set;
    EXPECT_NE(set.find("<m:begChr m:val=\"(\"/><m:endChr m:val=\"]\"/>"), std::string::npos) << set;
}

// A root over an expression with a root in it: each medium nests its own
// radical inside the outer one's argument, so the bar covers the inner root.
TEST(FormulaXmlTest, ARootUnderARootIsNestedInEveryMedium)
{
    const Box box = LayOut(PlusMinus(Sqrt(Sub(Digits("2"), Sqrt(Digits("2"))))));
    EXPECT_EQ(Omml(box), "<m:oMath><m:r><m:t>±</m:t></m:r><m:rad><m:radPr><m:degHide m:val=\"1\"/></m:radPr><m:deg/>"
                         "<m:e><m:r><m:t>2</m:t></m:r><m:r><m:t>−</m:t></m:r><m:rad><m:radPr><m:degHide m:val=\"1\"/>"
                         "</m:radPr><m:deg/><m:e><m:r><m:t>2</m:t></m:r></m:e></m:rad></m:e></m:rad></m:oMath>");
    const std::string mathMl = MathMl(box);
    EXPECT_NE(mathMl.find("<mo>±</mo><msqrt><mn>2</mn><mo>−</mo><msqrt><mn>2</mn></msqrt></msqrt>"), std::string::npos)
        << mathMl;
    EXPECT_EQ(StarMath(box), "+- sqrt { 2 - sqrt { 2 } }");
}

// LibreOffice parses the StarMath text by its own precedence: a fraction is
// a group of its own (over binds like a product, a sign tighter), brackets
// around a stacked fraction grow with it, and the size of the words around
// is asked for.
TEST(FormulaXmlTest, StarMathGroupsWhatLibreOfficeWouldMisread)
{
    EXPECT_EQ(StarMath(LayOut(Add(Frac(Digits("7"), Digits("4")), Frac(Digits("1"), Digits("4"))))),
              "{ { 7 } over { 4 } } + { { 1 } over { 4 } }");
    EXPECT_EQ(StarMath(LayOut(Times(Frac(Digits("1"), Digits("4")), Frac(Digits("3"), Digits("4"))))),
              "{ { 1 } over { 4 } } · { { 3 } over { 4 } }");
    EXPECT_EQ(StarMath(LayOut(Neg(Frac(Sym("b"), Sym("a"))))), "- { { b } over { a } }");
    EXPECT_EQ(StarMath(LayOut(Square(Num(Rational(7, 4))))), "{ left ( { { 7 } over { 4 } } right ) } ^ { 2 }");
    EXPECT_EQ(StarMath(LayOut(Square(Num(Integer(-7))))), "{ ( - 7 ) } ^ { 2 }");
    EXPECT_EQ(StarMath(LayOut(Sym("x", "1,2")), 13), "size 13 { { x } _ { 1,2 } }");
    EXPECT_EQ(StarMath(LayOut(Sym("x")), 12), "x");
}

TEST(XmlWriterTest, EscapesAndRepairsWhatXmlCannotHold)
{
    struct Case {
        const char *name;
        std::string input;
        const char *text;
        const char *attribute;
    } const cases[] = {
        {"Markup", "a < b & c > d", "a &lt; b &amp; c &gt; d", "a &lt; b &amp; c &gt; d"},
        {"Quotes", "«Ответ» \"x\" 'y'", "«Ответ» \"x\" 'y'", "«Ответ» &quot;x&quot; 'y'"},
        {"WhiteSpace", "a\tb\nc\rd", "a\tb\nc&#13;d", "a&#9;b&#10;c&#13;d"},
        {"ControlCharacter", std::string("a\x01") + "b\x1F", "a\uFFFDb\uFFFD", "a\uFFFDb\uFFFD"},
        {"Nul", std::string("a\0b", 3), "a\uFFFDb", "a\uFFFDb"},
        {"C1Control", "a\xC2\x85z", "a\uFFFDz", "a\uFFFDz"},
        {"TruncatedSequence", "Ва\xD1", "Ва\uFFFD", "Ва\uFFFD"},
        {"BrokenSequenceOnce", "x\xE2\x88y", "x\uFFFDy", "x\uFFFDy"},
        {"LoneContinuation", "x\x80y", "x\uFFFDy", "x\uFFFDy"},
        {"Overlong", "\xC0\xAF", "\uFFFD", "\uFFFD"},
        {"Surrogate", "\xED\xA0\x80", "\uFFFD", "\uFFFD"},
        {"NotACharacter", "\xEF\xBF\xBF", "\uFFFD", "\uFFFD"},
        {"BeyondUnicode", "\xF4\x90\x80\x80", "\uFFFD", "\uFFFD"},
        {"AstralKept", "\xF0\x9D\x91\xA5", "\xF0\x9D\x91\xA5", "\xF0\x9D\x91\xA5"},
        {"PrintKept", "−7 ± √73 ≈ 0,31", "−7 ± √73 ≈ 0,31", "−7 ± √73 ≈ 0,31"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        std::string text, attribute;
        AppendEscaped(text, c.input, false);
        AppendEscaped(attribute, c.input, true);
        EXPECT_EQ(text, c.text);
        EXPECT_EQ(attribute, c.attribute);
        // And a parser reads back what was meant.
        std::string document;
        XmlWriter xml(document);
        xml.Open("p").Attribute("title", c.input).Text(c.input);
        xml.Close();
        const QDomElement p = Parse(document);
        QString meant = QString::fromUtf8(c.text);
        meant.replace(QStringLiteral("&lt;"), QStringLiteral("<"))
            .replace(QStringLiteral("&gt;"), QStringLiteral(">"))
            .replace(QStringLiteral("&#13;"), QStringLiteral("\r"))
            .replace(QStringLiteral("&amp;"), QStringLiteral("&"));
        EXPECT_EQ(p.text(), meant);
        EXPECT_EQ(p.attribute(QStringLiteral("title")), meant);
    }
}

TEST(XmlWriterTest, ElementsCloseInOrderAndEmptyOnesShort)
{
    std::string out;
    XmlWriter xml(out);
    xml.Open("a").Attribute("n", 3LL);
    xml.Open("b");
    xml.Close();
    xml.Element("c", "x");
    xml.Element("d", "");
    xml.Close();
    EXPECT_TRUE(xml.Finished());
    EXPECT_EQ(out, "<a n=\"3\"><b/><c>x</c><d/></a>");
    EXPECT_EQ(DecimalText(7.5), "7.5");
    EXPECT_EQ(DecimalText(13), "13");
    EXPECT_EQ(DecimalText(2.25), "2.25");
    EXPECT_EQ(DecimalText(0.001), "0");
}

} // namespace
} // namespace tamvel::office
