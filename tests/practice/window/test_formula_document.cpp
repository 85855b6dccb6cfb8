// Formulas in a QTextDocument: what a reader reads in it is what the
// plain-text back end writes, for single formulas and whole workings, with
// fractions stacked on the line's baseline and lines broken where print
// breaks them.
#include "expr.h"
#include "formula_document.h"
#include "formula_view.h"
#include "layout.h"
#include "plain_text.h"
#include "problem_kinds.h"
#include "reader.h"
#include "text_handover.h"
#include "working.h"

#include <QImage>
#include <QMimeData>
#include <QPainter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <QTextObjectInterface>
#include <QThread>
#include <QAbstractTextDocumentLayout>

#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

#include <string>
#include <vector>


namespace tamvel::practice {
namespace {

using namespace tamvel::algebra;

QString Utf8(const std::string &text) { return QString::fromStdString(text); }

// Where the document holds objects that draw something (have a width).
std::vector<int> Drawn(QTextDocument &document)
{
    // Positions count from the start of the document, not of a block, in ascending order, so
    // callers can use front and back as the first and last object.
    std::vector<int> positions;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat format = it.fragment().charFormat();
            // documentLayout() creates the layout if the document has none yet. Ordinary text has
            // no handler registered for its type, so the null check in the loop below skips it.
            QTextObjectInterface *handler = document.documentLayout()->handlerForObject(format.objectType());
            // Neighbouring objects that share one format fall into a single fragment, so each
            // character of the fragment is measured on its own.
            for (int i = 0; handler && i < it.fragment().length(); ++i) {
                const int position = it.fragment().position() + i;
                // An object of zero width takes up a position but shows nothing, so it is left out
                // of the count.
                if (handler->intrinsicSize(&document, position, format).width() > 0)
                    positions.push_back(position);
            }
        }
    }
    return positions;
}

// A document with a cursor at its start. The cursor is initialised from the document, so the
// document has to stay declared first.
struct Document {
    QTextDocument document;
    QTextCursor cursor{&document};

    Document()
    {
        // Family and size are named here so that line widths and breaks do not follow the
        // application's default font.
        QFont font(QStringLiteral("DejaVu Serif"));
        font.setPointSize(12);
        document.setDefaultFont(font);
    }
    int Objects() { return int(Drawn(document).size()); }
};

// One line for each step, in the order of the steps. The block counts checked against
// working.steps.size() rest on this.
std::vector<Line> Lines(const Working &working)
{
    std::vector<Line> lines;
    for (const Step &step : working.steps)
        lines.push_back(LayOut(step));
    return lines;
}

// Takes the coefficients as a user types them: whole numbers, fractions such as 3/4, decimals with
// a comma or a point. The second argument of ReadNumber is the coefficient's letter.
Working Solved(const char *a, const char *b, const char *c)
{
    return Solve(ReadNumber(a, "a"), ReadNumber(b, "b"), ReadNumber(c, "c"));
}

// Each formula is inserted twice, stacked and on one line, and both must read back as the same
// plain text. The objects column counts drawn objects: a fraction inside another belongs to the
// outer one's object and is not counted again, while two side by side count as two.
TEST(FormulaDocument, ReadsAsThePlainTextInBothMedia)
{
    const Expr x = Sym("x");
    const struct {
        const char *name;
        Expr formula;
        int objects; // stacked
    } cases[] = {
        {"a sum with a subtraction, never + −", Sub(Digits("16"), Num(Integer(-9))), 0},
        {"a negative base keeps its brackets", Square(Num(Integer(-7))), 0},
        {"a fraction", Eq(x, Num(Rational(7, 2))), 1},
        {"a fraction as a coefficient, bracketed on one line only", Juxt(Num(Rational(3, 4)), x), 1},
        {"a negative fraction as a factor", Times(Num(Rational(-1, 3)), Num(Integer(3))), 1},
        {"a negative sum as a leading factor", Times(Neg(Add(Sym("a"), Sym("b"))), x), 0},
        {"the root formula", Eq(Sym("x", "1,2"), Frac(PlusMinus(Neg(Sym("b")), Sqrt(Sym("D"))),
                                                       Juxt(Digits("2"), Sym("a")))), 1},
        {"a square of a fraction: brackets and exponent grow with it", Square(Num(Rational(7, 4))), 1},
        {"a root of a fraction: the bar goes over it", Sqrt(Num(Rational(5, 3))), 1},
        {"a root of a sum", Sqrt(Sub(Square(Sym("b")), Juxt(Digits("4"), Sym("a"), Sym("c")))), 0},
        {"a root in a root", Sqrt(Add(Digits("2"), Sqrt(Add(Digits("3"), x)))), 0},
        {"plus-minus a root over a number", PlusMinus(Frac(Juxt(Digits("2"), Sqrt(Digits("3"))), Digits("3"))), 1},
        {"a negative exponent", Rel(x, RelationSign::Approx, Num(Approximation{"4,7", -8})), 0},
        {"an exponent with no Unicode form is raised", Pow(x, Add(Sym("n"), Digits("1"))), 0},
        {"a fraction as an exponent", Pow(Digits("4"), Num(Rational(1, 2))), 1},
        {"subscripts", Sym("x", "1,2"), 0},
        {"an index with no Unicode form", Sym("x", "n"), 0},
        {"a point", Point(Num(Rational(1, 2)), Digits("0")), 1},
        {"a chain of relations", [] {
             // Then() extends the chain in place, so the expression needs a named variable; the
             // lambda, called at once, lets it sit inside the table.
             Expr chain = Eq(Sym("D"), Digits("25"));
             Then(chain, RelationSign::Greater, Digits("0"));
             Then(chain, RelationSign::NotEqual, Digits("1"));
             Then(chain, RelationSign::Less, Digits("30"));
             return chain;
         }(),
         0},
        {"a check with two fractions", Eq(Add(Num(Rational(1, 2)), Digits("3")), Num(Rational(7, 2))), 2},
        {"a fraction over a fraction", Frac(Num(Rational(1, 2)), Add(Digits("3"), Num(Rational(1, 4)))), 1},
        {"a typed polynomial", Eq(Polynomial(Coefficient{Rational(-1, 4), NumberForm::Decimal},
                                             Coefficient{Rational(1, 3), NumberForm::Fraction},
                                             Coefficient{Rational(3, 2), NumberForm::Decimal}),
                                  Digits("0")),
         1},
    };
    for (const auto &c : cases) {
        const QString plain = Utf8(PlainText(c.formula));
        for (const FormulaMedium medium : {FormulaMedium::Stacked, FormulaMedium::OneLine}) {
            // A fresh document for each medium, otherwise the second formula would be read
            // together with the first.
            Document d;
            InsertFormula(d.cursor, LayOut(c.formula), medium);
            const bool stacked = medium == FormulaMedium::Stacked;
            EXPECT_EQ(FormulaText(d.document).toStdString(), plain.toStdString()) << c.name << (stacked ? ", stacked" : ", on one line");
            // On one line nothing may be drawn as an object. The typed polynomial shows the
            // stacked count: −1/4 and 3/2 are asked for as decimals and 1/3 as a fraction, which
            // makes one object.
            EXPECT_EQ(d.Objects(), stacked ? c.objects : 0) << c.name;
            // The raw text is searched because FormulaText gives the reading, not the characters
            // stored in the document.
            EXPECT_FALSE(d.document.toRawText().contains(u'-')) << c.name << ": a hyphen for a minus";
        }
    }
}

// Qt splits a block into fragments by format, so gathering the fragments by their italic flag
// shows which characters were set in which style. The index 1 lands among the upright ones as a
// plain digit, since its lowering is a format and not another character.
TEST(FormulaDocument, LettersAreItalicNumbersAndWordsUpright)
{
    Document d;
    Line line;
    line.pieces.push_back({false, "корни ", {}});
    line.pieces.push_back({true, {}, LayOut(Eq(Sym("x", "1"), Juxt(Digits("2"), Sym("a"))))});
    InsertLine(d.cursor, line);
    QString italic, upright;
    for (QTextBlock::iterator it = d.document.begin().begin(); !it.atEnd(); ++it)
        (it.fragment().charFormat().fontItalic() ? italic : upright) += it.fragment().text();
    EXPECT_EQ(italic, QStringLiteral("xa"));
    EXPECT_EQ(upright, QStringLiteral("корни 1\u00A0= 2")) << "only the blank after = may break";
    // The index is lowered, and reads as the Unicode one.
    EXPECT_EQ(FormulaText(d.document), QStringLiteral("корни x₁ = 2a"));
    // The cursor goes on in the format it came with.
    d.cursor.insertText(QStringLiteral("!"));
    // The formula ends in an italic letter, so a cursor left in the last piece's format would set
    // the exclamation mark in italics too.
    EXPECT_FALSE(d.cursor.charFormat().fontItalic());
    EXPECT_EQ(d.cursor.charFormat().objectType(), QTextFormat::NoObject);
}

// Every branch of the working, from the first line to the answer.
TEST(FormulaDocument, WholeWorkingsReadAsThePlainText)
{
    // The coefficients a, b and c as typed; each row is named after the branch of the solver it is
    // meant to reach.
    const struct {
        const char *name, *a, *b, *c;
    } equations[] = {
        {"linear", "0", "2", "-7"},
        {"no equation at all", "0", "0", "0"},
        {"no solution", "0", "0", "5"},
        {"ax² + c = 0", "1", "0", "-2"},
        {"ax² + c = 0, no roots", "2", "0", "8"},
        {"ax² + bx = 0", "1", "5", "0"},
        {"ax² = 0", "3", "0", "0"},
        {"reduced, Vieta", "1", "-5", "6"},
        {"reduced, one root", "1", "-6", "9"},
        {"even b, D₁ > 0", "1", "4", "-1"},
        {"even b, D₁ < 0", "3", "4", "5"},
        {"even b, D₁ = 0", "4", "4", "1"},
        {"full D, rational roots", "2", "-7", "3"},
        {"full D < 0", "2", "3", "4"},
        {"full D, irrational roots", "2", "5", "1"},
        {"common factor", "2", "0", "-8"},
        {"negative leading coefficient", "-1", "5", "-6"},
        {"fractions", "3/4", "-3/2", "-7/2"},
        {"decimals and fractions", "0,25", "-1.5", "3/4"},
        {"mixed, irrational", "0,5", "1/3", "-0,2"},
        {"huge", "123456789012345678901234567890", "-7", "1/3"},
    };
    std::vector<std::pair<std::string, Working>> workings;
    for (const auto &e : equations)
        workings.emplace_back(e.name, Solved(e.a, e.b, e.c));
    // Roots under roots, nested and denested, in the working and the answer.
    for (const char *typed : {"x^4 - 4x^2 + 2 = 0", "x^4 - 4x^2 + 1 = 0", "(x^2 - x)^2 - 3(x^2 - x) + 1 = 0"})
        workings.emplace_back(typed, SolveEquation(typed).working);
    for (const auto &[name, working] : workings) {
        Document d;
        InsertWorking(d.cursor, Lines(working), QTextBlockFormat());
        QString plain = Utf8(PlainText(working));
        plain.chop(1); // the last newline: blocks are separated, not ended
        EXPECT_EQ(FormulaText(d.document).toStdString(), plain.toStdString()) << name;
        // One block for each step: a step split over two blocks, or an empty block left at the
        // end, would show here.
        EXPECT_EQ(d.document.blockCount(), int(working.steps.size())) << name;
        // The answer is bold and in its one-line form.
        const QTextBlock answer = d.document.lastBlock();
        // The document keeps some blanks unbreakable where the answer's text has ordinary ones, so
        // they are made equal before comparing. The block's own text is compared, without
        // FormulaText, so an object in the answer would fail this.
        EXPECT_EQ(answer.text().replace(QChar::Nbsp, u' '), Utf8(AnswerText(working.roots))) << name;
        EXPECT_EQ(answer.begin().fragment().charFormat().fontWeight(), QFont::Bold) << name;
    }
}

// The text of every line of `block` as laid out.
QStringList LaidOutLines(const QTextBlock &block)
{
    // Lines exist once the document has been laid out, so the caller sets a text width first. A
    // line's start counts from the start of its block, which is why it indexes the block's text.
    QStringList lines;
    const QTextLayout *layout = block.layout();
    for (int i = 0; i < layout->lineCount(); ++i)
        lines << block.text().mid(layout->lineAt(i).textStart(), layout->lineAt(i).textLength());
    return lines;
}

// 2x² + 6x − 3 = 0 has irrational roots, so its working holds roots and fractions, and the narrow
// width forces several of its blocks to wrap.
TEST(FormulaDocument, LongLinesBreakOnlyAfterRelationSignsAndBetweenWords)
{
    const Working working = Solved("2", "6", "-3");
    Document d;
    InsertWorking(d.cursor, Lines(working), QTextBlockFormat());
    d.document.setTextWidth(260);
    int broken = 0;
    for (QTextBlock block = d.document.begin(); block.isValid(); block = block.next()) {
        const QStringList lines = LaidOutLines(block);
        broken += lines.size() > 1 ? 1 : 0;
        // The last line of a block is skipped, as it ends with the block and not at a break. A
        // block that fits on one line is therefore not checked at all.
        for (qsizetype i = 0; i + 1 < lines.size(); ++i) {
            const QString &line = lines[i];
            // A no-break space differs from the ordinary blank compared here, so a break at one
            // fails as well.
            ASSERT_TRUE(line.endsWith(u' ')) << "broken inside a word or a formula: " << line.toStdString();
            // The character before the blank tells what the line was broken after: a letter or a
            // relation sign passes, an operator or an opening bracket does not.
            const QChar sign = line.at(line.size() - 2);
            EXPECT_FALSE(QStringLiteral("−+±·(").contains(sign))
                << "broken after «" << QString(sign).toStdString() << "»: " << line.toStdString();
        }
    }
    EXPECT_GT(broken, 2) << "no line was long enough to break";
}

// A number of a thousand digits next to a fraction still wraps, as it does
// anywhere else: only the text near the fraction goes with it.
TEST(FormulaDocument, AHugeNumberBesideAFractionWraps)
{
    Document d;
    // The option is a copy, so it has to be set back on the document to take effect. This wrap
    // mode allows a break between two digits when no word boundary is near enough.
    QTextOption wrap = d.document.defaultTextOption();
    wrap.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    d.document.setDefaultTextOption(wrap);
    const Expr x = Sym("x");
    InsertFormula(d.cursor, LayOut(Eq(Add(Juxt(Digits(std::string(1000, '7')), Square(x)),
                                          Juxt(Num(Rational(-7, 2)), x)),
                                      Digits("0"))));
    d.document.setTextWidth(400);
    const QTextLayout *layout = d.document.begin().layout();
    // The digits alone must fill many lines: at ten lines or fewer each would hold about a hundred
    // digits, four units of width apiece.
    EXPECT_GT(layout->lineCount(), 10);
    // Text glued to the fraction in one unbreakable run would stick out past the set width.
    for (int i = 0; i < layout->lineCount(); ++i)
        EXPECT_LE(layout->lineAt(i).naturalTextWidth(), 400) << "line " << i;
    EXPECT_EQ(Drawn(d.document).size(), 1u);
}

// Finds a fraction bar: the row of the longest dark run between `left` and `right`.
int BarRow(const QImage &image, int left, int right)
{
    // Stays −1 when no pixel in the range is dark.
    int best = -1, bestLength = 0;
    for (int y = 0; y < image.height(); ++y) {
        int run = 0;
        for (int x = left; x < right; ++x) {
            run = qGray(image.pixel(x, y)) < 100 ? run + 1 : 0;
            // Strictly greater, so among rows with equally long runs the topmost wins: a bar
            // filling rows 40 to 42 gives 40. The search for the minus sign also yields its top
            // row, so the two can be compared.
            if (run > bestLength) {
                bestLength = run;
                best = y;
            }
        }
    }
    return best;
}

// A fraction's bar lies where a minus sign's stroke does, on the text's
// baseline, whatever else makes the line tall.
TEST(FormulaDocument, FractionsStandOnTheBaselineOfTheirLine)
{
    for (const bool tallNeighbour : {false, true}) {
        Document d;
        QFont font = d.document.defaultFont();
        font.setPointSize(40);
        d.document.setDefaultFont(font);
        // Without a margin the line starts at the image's left edge, so cursorToX gives image
        // columns directly.
        d.document.setDocumentMargin(0);
        Expr formula = Eq(Neg(Digits("1")), Num(Rational(7, 2)));
        // The neighbour is (1/2)/3, whose numerator is itself a fraction: it reaches higher above
        // its bar than 7/2 does and makes the whole line taller.
        if (tallNeighbour)
            Then(formula, Frac(Num(Rational(1, 2)), Digits("3")));
        InsertFormula(d.cursor, LayOut(formula));
        // Wide enough to keep the formula on one line, as only lineAt(0) is looked at below.
        d.document.setTextWidth(2000);
        // The conversion to int cuts off a fractional height, hence the extra row.
        QImage image(2000, int(d.document.size().height()) + 1, QImage::Format_RGB32);
        image.fill(Qt::white);
        {
            QPainter painter(&image);
            d.document.drawContents(&painter);
        }
        const QTextLine line = d.document.begin().layout()->lineAt(0);
        // A minus drawn as text, and the first fraction.
        const QString text = d.document.begin().text();
        // The first minus in the text is the one before the 1. Positions in the first block equal
        // those in the document, so they fit together with the ones from Drawn.
        const int minus = int(text.indexOf(QStringLiteral("−")));
        const std::vector<int> fractions = Drawn(d.document);
        ASSERT_EQ(fractions.size(), tallNeighbour ? 2u : 1u);
        const int fraction = fractions.front();
        const int minusLeft = int(line.cursorToX(minus)), minusRight = int(line.cursorToX(minus + 1));
        int minusRow = -1;
        // Goes down the columns of the minus and stops at the first row with a dark pixel, the top
        // of its stroke.
        for (int y = 0; y < image.height() && minusRow < 0; ++y) {
            for (int x = minusLeft; x < minusRight; ++x)
                minusRow = qGray(image.pixel(x, y)) < 100 ? y : minusRow;
        }
        ASSERT_GE(minusRow, 0);
        const int barRow = BarRow(image, int(line.cursorToX(fraction)), int(line.cursorToX(fraction + 1)));
        // One stroke's thickness plus two pixels, as the bar and the minus may differ in weight
        // and in rounding.
        const qreal tolerance = QFontMetricsF(font).lineWidth() + 2;
        EXPECT_NEAR(barRow, minusRow, tolerance) << (tallNeighbour ? "beside a taller fraction" : "alone");
        if (tallNeighbour) {
            // In the nested fraction the longest dark run is taken to be the outer bar, which
            // spans the inner fraction above it.
            const int last = fractions.back();
            EXPECT_NEAR(BarRow(image, int(line.cursorToX(last)), int(line.cursorToX(last + 1))), minusRow, tolerance);
        }
    }
}

// Qt gives a line with no text in it no baseline of its own: the fraction
// must still stay inside its line, clear of the line above.
TEST(FormulaDocument, AFormulaAloneStaysInsideItsLine)
{
    Document d;
    QFont font = d.document.defaultFont();
    font.setPointSize(40);
    d.document.setDefaultFont(font);
    d.document.setDocumentMargin(0);
    InsertFormula(d.cursor, LayOut(Num(Rational(-7, 2))));
    d.document.setTextWidth(600);
    // The painter is moved down by 20 rows and the image has 40 to spare, so ink above or below
    // the document is caught in the image and not clipped.
    QImage image(600, int(d.document.size().height()) + 40, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        painter.translate(0, 20);
        d.document.drawContents(&painter);
    }
    // Both start outside the image on the far side, so the first dark pixel sets them both.
    int top = image.height(), bottom = -1;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qGray(image.pixel(x, y)) < 128) {
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    }
    const QTextLine line = d.document.begin().layout()->lineAt(0);
    // Rows of the image are 20 below those of the document. A line at 0 with a height of 90.4 must
    // keep its ink within rows 20 to 111.
    EXPECT_GE(top, 20 + int(line.y()));
    EXPECT_LE(bottom, 20 + int(std::ceil(line.y() + line.height())));
}

// A fraction that goes on to the next line takes its height along.
TEST(FormulaDocument, TheLineBeforeAWrappedFractionStaysAsHighAsText)
{
    Document d;
    Line line;
    line.pieces.push_back({false, "Проверка по теореме Виета: ", {}});
    line.pieces.push_back({true, {}, LayOut(Eq(Add(Sym("x", "1"), Sym("x", "2")), Num(Rational(7, 2))))});
    InsertLine(d.cursor, line);
    const QFontMetricsF metrics(d.document.defaultFont());
    d.document.setDocumentMargin(0);
    // Room for everything up to the relation sign and its blank, plus 4 units, but not for the
    // fraction, which then has to wrap.
    d.document.setTextWidth(metrics.horizontalAdvance(QStringLiteral("Проверка по теореме Виета: x1 + x2 = ")) + 4);
    const QTextLayout *layout = d.document.begin().layout();
    ASSERT_EQ(layout->lineCount(), 2);
    // The same words and signs with no fraction after them.
    Document text;
    // The copy keeps the leading words; its formula is cut down to the sum, and the relation sign
    // is added as plain words.
    Line words = line;
    words.pieces.back().box = LayOut(Add(Sym("x", "1"), Sym("x", "2")));
    words.pieces.push_back({false, " =", {}});
    InsertLine(text.cursor, words);
    text.document.setDocumentMargin(0);
    text.document.setTextWidth(1000);
    EXPECT_EQ(layout->lineAt(0).height(), text.document.begin().layout()->lineAt(0).height());
    // The second line holds the fraction, so it must be clearly taller than text; otherwise equal
    // heights on the first line would prove nothing.
    EXPECT_GT(layout->lineAt(1).height(), 1.5 * metrics.height());
}

TEST(FormulaDocument, MarksInRunningTextBecomeFormulasInTheirFormat)
{
    QTextDocument document;
    // QString::arg replaces both occurrences of %1, so the page holds two marks, one inside the
    // link and one after the bold word.
    document.setHtml(QStringLiteral("<p>1) <a href=\"task:0:0\" style=\"font-size:20pt\">%1</a>; <b>Ответ:</b> %1</p>")
                         .arg(FormulaMark()));
    const Expr equation = Eq(Juxt(Num(Rational(3, 4)), Square(Sym("x"))), Digits("0"));
    Line line;
    line.pieces.push_back({true, {}, LayOut(equation)});
    // Formulas are matched to marks in order: the first goes into the link stacked, the second on
    // one line.
    PlaceFormulas(document, {{line, FormulaMedium::Stacked}, {line, FormulaMedium::OneLine}});
    EXPECT_EQ(FormulaText(document), QStringLiteral("1) (3/4)x² = 0; Ответ: (3/4)x² = 0"));
    const std::vector<int> drawn = Drawn(document);
    ASSERT_EQ(drawn.size(), 1u);
    QTextCursor object(&document);
    // A cursor reports the format of the character before it, so it has to stand just after the
    // object.
    object.setPosition(drawn.front() + 1);
    EXPECT_EQ(object.charFormat().anchorHref(), QStringLiteral("task:0:0"));
    EXPECT_EQ(object.charFormat().fontPointSize(), 20);
}

// A window's working is made on a pool thread and shown on the windows'
// thread: a layout made on the pool thread would leave its timers there.
TEST(FormulaDocument, ADocumentMadeOnAPoolThreadIsLaidOutWhereItIsShown)
{
    const Working working = Solved("2", "-7", "3");
    std::unique_ptr<QTextDocument> made;
    bool laidOutThere = true;
    // The lambda works on the test's own variables by reference, so they may be read once wait()
    // has reported the thread finished.
    std::unique_ptr<QThread> pool(QThread::create([&] {
        auto document = std::make_unique<QTextDocument>();
        QTextCursor cursor(document.get());
        InsertWorking(cursor, Lines(working), QTextBlockFormat());
        // A layout is a child of its document, so findChild can look for one without creating it,
        // as documentLayout() would.
        laidOutThere = document->findChild<QAbstractTextDocumentLayout *>() != nullptr;
        made = Released(std::move(document));
    }));
    pool->start();
    ASSERT_TRUE(pool->wait(30000));
    EXPECT_FALSE(laidOutThere);
    FormulaView view;
    ShowDocument(view, std::move(made));
    view.resize(500, 400);
    // Drawn() finds nothing for a type without a handler, so a count above zero shows that the
    // view's layout knows how to draw the formulas.
    EXPECT_GT(Drawn(*view.document()).size(), 0u) << "the formulas have their handler";
    QString plain = Utf8(PlainText(working));
    plain.chop(1);
    EXPECT_EQ(FormulaText(*view.document()).toStdString(), plain.toStdString());
}

// Opens to the test the method Qt calls for a copy or a drag, so the copied data can be examined
// without the system clipboard.
class CopyingView : public FormulaView {
public:
    using FormulaView::createMimeDataFromSelection;
};

TEST(FormulaDocument, ACopyReadsAsText)
{
    CopyingView view;
    QTextCursor cursor(view.document());
    const Working working = Solved("2", "-7", "3");
    InsertWorking(cursor, Lines(working), QTextBlockFormat());
    view.selectAll();
    const std::unique_ptr<QMimeData> all(view.createMimeDataFromSelection());
    // The selection ends with the last block, while the plain text closes every step with a
    // newline, so one is added.
    EXPECT_EQ(all->text() + u'\n', Utf8(PlainText(working)));
    // With HTML on offer, a program that prefers it would paste that instead of the text.
    EXPECT_FALSE(all->hasHtml());

    // Part of a line: the root formula from its second fraction on.
    const QTextBlock block = view.document()->findBlockByNumber(4);
    std::vector<int> fractions;
    for (const int position : Drawn(*view.document())) {
        if (view.document()->findBlock(position) == block)
            fractions.push_back(position);
    }
    // The root formula in letters, then with the numbers put in, then simplified.
    ASSERT_EQ(fractions.size(), 3u);
    QTextCursor part(block);
    // The selection starts right before the second fraction, leaving out the formula in letters
    // and the relation sign after it.
    part.setPosition(fractions[1]);
    part.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    view.setTextCursor(part);
    const std::unique_ptr<QMimeData> some(view.createMimeDataFromSelection());
    // For 2x² − 7x + 3 = 0, D = 49 − 24 = 25, so the two fractions left read (7 ± √25)/(2·2) and
    // (7 ± 5)/4. Each is one object in the document and must be spelled out with its brackets.
    EXPECT_EQ(some->text().toStdString(), "(7 ± √25)/(2·2) = (7 ± 5)/4;");
}

} // namespace
} // namespace tamvel::practice
