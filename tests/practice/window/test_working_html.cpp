// The working as HTML: what QTextDocument makes of it, as a reader sees it.
#include "expr.h"
#include "working.h"
#include "working_html.h"

#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>

#include <gtest/gtest.h>

namespace tamvel::practice {
namespace {

namespace algebra = tamvel::algebra;

// The text a reader sees, cells read left to right and top to bottom.
QString Seen(const QString &html)
{
    QTextDocument document;
    document.setHtml(html);
    QStringList parts = document.toPlainText().replace(QChar::Nbsp, u' ').split(u'\n', Qt::SkipEmptyParts);
    return parts.join(u'|');
}

int Tables(const QString &html)
{
    QTextDocument document;
    document.setHtml(html);
    int tables = 0;
    for (QTextFrame *frame : document.rootFrame()->childFrames())
        tables += qobject_cast<QTextTable *>(frame) ? 1 : 0;
    return tables;
}

TEST(WorkingHtml, FormulasWithoutFractionsAreRunningText)
{
    using namespace algebra;
    const struct {
        const char *name;
        Expr formula;
        const char *seen;
    } cases[] = {
        {"minus is U+2212, square a superscript two",
         Eq(Sym("D"), Sub(Square(Sym("b")), Juxt({Digits("4"), Sym("a"), Sym("c")}))), "D = b² − 4ac"},
        {"negative base keeps its brackets", Square(Paren(Num(Integer(-7)))), "(−7)²"},
        {"subscripts", Sym("x", "1,2"), "x1,2"},
        {"negative factor after the first is bracketed", Times({Digits("4"), Digits("2"), Num(Integer(-3))}),
         "4·2·(−3)"},
        {"plus-minus", PlusMinus(Digits("7"), Sqrt(Digits("33"))), "7 ± √33"},
        {"point", Point(Num(Integer(3)), Digits("0")), "(3; 0)"},
        {"approximately", Rel(Sym("x", "1"), RelationSign::Approx, Digits("3,19")), "x1 ≈ 3,19"},
    };
    for (const auto &c : cases) {
        const QString html = Html(c.formula);
        EXPECT_EQ(Seen(html), QString::fromUtf8(c.seen)) << c.name;
        EXPECT_FALSE(Seen(html).contains(u'-')) << c.name << ": a hyphen for a minus";
    }
    EXPECT_TRUE(Html(algebra::Sym("x")).contains(QStringLiteral("<i>x</i>")));
}

TEST(WorkingHtml, FractionsStackOverABar)
{
    using namespace algebra;
    // x₁,₂ = (−b ± √D)/(2a): one table row, the fraction a two-row table.
    const Expr formula = Eq(Sym("x", "1,2"), Frac(PlusMinus(Neg(Sym("b")), Sqrt(Sym("D"))),
                                                    Juxt({Digits("2"), Sym("a")})));
    const QString html = Html(formula);
    EXPECT_EQ(Tables(html), 1);
    EXPECT_TRUE(html.contains(QStringLiteral("border-bottom")));
    // No brackets a one-line fraction would need.
    EXPECT_EQ(Seen(html), QStringLiteral("x1,2 = |−b ± √D|2a"));
    // A fraction as a factor needs none either: ½·3.
    EXPECT_EQ(Seen(Html(Times({Num(Rational(1, 2)), Digits("3")}))), QStringLiteral("1|2|·3"));
}

TEST(WorkingHtml, LongLinesWithFractionsBreakBetweenWords)
{
    // The check of 2x² − 7x + 3 = 0 is too wide for one row; rows break at
    // blanks, never between a minus and its fraction.
    const algebra::Working working = algebra::Solve(algebra::Rational(3, 4), algebra::Rational(-3, 2),
                                                    algebra::Rational(-7, 2));
    bool broke = false;
    for (const algebra::Step &step : working.steps) {
        const QString html = Html(step);
        EXPECT_FALSE(html.contains(QStringLiteral("−&nbsp;</td></tr>")) || html.contains(QStringLiteral("−</td></tr>")))
            << "a row ends in a minus sign: " << html.toStdString();
        broke = broke || Tables(html) > 1;
    }
    EXPECT_TRUE(broke) << "no step was long enough to break";
}

TEST(WorkingHtml, TheAnswerKeepsItsOneLineForm)
{
    const algebra::Working working = algebra::Solve(algebra::Rational(2), algebra::Rational(-7),
                                                    algebra::Rational(3));
    const QString html = Html(working.steps.back());
    EXPECT_EQ(Tables(html), 0);
    EXPECT_EQ(Seen(html), QStringLiteral("Ответ: 1/2; 3."));
    EXPECT_EQ(Seen(Html(working)).split(u'|').last(), QStringLiteral("Ответ: 1/2; 3."));
}

} // namespace
} // namespace tamvel::practice
