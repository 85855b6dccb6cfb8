// The window «Разбор уравнения» driven from the keyboard, with scripted dialogs.
#include "dialogs.h"
#include "formula_document.h"
#include "parabola_widget.h"
#include "practice_windows.h"
#include "razbor_view.h"
#include "razbor_window.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QTextDocument>
#include <QThreadPool>

#include <gtest/gtest.h>

#include <gmpxx.h>

namespace tamvel::practice {
namespace {

// Drives the window that Razbor() returns, through key events and direct edits of its fields, then
// reads back its working, picture, line and fields. SetUp installs scripted dialogs and makes the
// window active; TearDown undoes both. Type, Press, Fill and TypeLine end in Settle, so a check
// after them sees the finished view, while a test that sets a field's text directly has to settle
// before it checks the result. Saving tests queue their paths in fileAnswers first, trigger the
// save, then look at the recorded boxes and read the files back with outside tools.
class RazborWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto dialogs = std::make_unique<ScriptedDialogs>();
        // The raw pointer is taken before ownership moves into SetDialogs. Tests script and
        // inspect the dialogs through it, and it must not be used once TearDown has put the
        // previous ones back.
        dialogs_ = dialogs.get();
        previous_ = SetDialogs(std::move(dialogs));
        window_ = &Razbor();
        BringToFront(window_);
        QApplication::setActiveWindow(window_);
        // Type and Press send their events to the application's focus widget, which is null while
        // none of its windows is active. A failed assertion in SetUp keeps the test body from
        // running at all.
        ASSERT_TRUE(QTest::qWaitForWindowActive(window_));
    }

    void TearDown() override
    {
        // The window goes first, and its pending events after it, while the scripted dialogs are
        // still installed, so nothing done on closing can reach the dialogs being restored.
        DestroyWindows();
        QApplication::processEvents();
        SetDialogs(std::move(previous_));
    }

    static QWidget *Focused() { return QApplication::focusWidget(); }

    // Lets the window work the fields out and show the result, as it does
    // while the user pauses.
    void Settle() const
    {
        // Events already queued by an edit are handled before the first look at UpToDate().
        QApplication::processEvents();
        // The assertion returns only from this helper: after a timeout the test is marked as
        // failed, but the caller goes on with whatever the window shows.
        ASSERT_TRUE(QTest::qWaitFor([this] { return window_->UpToDate(); }, 30000));
    }

    // Types into the focused field as a user does, then lets the window
    // catch up.
    void Type(const QString &text) const
    {
        for (QChar ch : text) {
            // The key code is 0 and only the text is filled in, because a line edit inserts the
            // event's text. That way Cyrillic letters and signs such as «√» or «²» are typed
            // without a key for them. The focus is looked up anew for each character, and the
            // window settles once, after the last one.
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
            QApplication::sendEvent(Focused(), &press);
        }
        Settle();
    }

    void Press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) const
    {
        // The click goes to the widget focused before it; keys such as Tab and Enter may leave the
        // focus elsewhere, so the next call asks again.
        QTest::keyClick(Focused(), Qt::Key(key), modifiers);
        Settle();
    }

    // Fills the three fields through the keyboard: Tab selects each field's text.
    void Fill(const QString &a, const QString &b, const QString &c)
    {
        // Focus given with the Tab reason makes a line edit select its text, so the first
        // character typed replaces the old coefficient. The Tab presses in the loop do the same
        // for b and c, and the last one leaves c, so the focus ends on the working and not on a
        // field.
        window_->fieldA->setFocus(Qt::TabFocusReason);
        for (const QString &text : {a, b, c}) {
            // Typing nothing would leave the selected old coefficient in place, so an empty text
            // is entered by deleting the selection.
            if (text.isEmpty())
                Press(Qt::Key_Delete);
            else
                Type(text);
            Press(Qt::Key_Tab);
        }
    }

    // Types over whatever the line holds.
    void TypeLine(const QString &text)
    {
        window_->line->setFocus(Qt::OtherFocusReason);
        // Focus given for another reason selects nothing, hence Ctrl+A before typing. An empty
        // text would leave the old line standing, selected.
        Press(Qt::Key_A, Qt::ControlModifier);
        Type(text);
    }

    // Plain text has ordinary spaces for the no-break ones, so the expected strings are written
    // with ordinary spaces. A stacked fraction is a single object character in the document, so
    // checks on its contents use FormulaText instead.
    QString Working() const { return window_->working->toPlainText(); }
    QString Equation() const { return FormulaText(*window_->equation->document()); }

    ScriptedDialogs *dialogs_ = nullptr;
    // The dialogs in place before SetUp, kept here only to be handed back in TearDown.
    std::unique_ptr<Dialogs> previous_;
    // Not owned. A test that calls DestroyWindows itself must fetch the window again through
    // Razbor(), because this pointer is dead after that.
    RazborWindow *window_ = nullptr;
};

TEST_F(RazborWindowTest, StartsBlankWithTheFocusOnTheLine)
{
    EXPECT_EQ(Focused(), window_->line);
    EXPECT_EQ(window_->windowTitle(), QStringLiteral("Разбор уравнения"));
    EXPECT_TRUE(window_->View().blank);
    EXPECT_TRUE(Working().startsWith(QStringLiteral("Введите уравнение")));
    EXPECT_TRUE(Working().contains(QStringLiteral("или коэффициенты a, b и c")));
    EXPECT_EQ(Equation(), QStringLiteral("ax² + bx + c = 0"));
    EXPECT_FALSE(window_->problem->isVisible());
}

TEST_F(RazborWindowTest, TypingWorksTheEquationOutAsItGoes)
{
    Press(Qt::Key_Tab); // from the line to a
    Type(QStringLiteral("2"));
    // Only a: 2x² = 0 already.
    EXPECT_TRUE(Working().endsWith(QStringLiteral("Ответ: 0.")));
    Press(Qt::Key_Tab);
    Type(QStringLiteral("-7"));
    Press(Qt::Key_Tab);
    Type(QStringLiteral("3"));
    EXPECT_EQ(Equation(), QStringLiteral("2x² − 7x + 3 = 0"));
    // find returns a cursor with the match selected, and charFormat describes the character just
    // before the cursor's position, which is the x that was found.
    EXPECT_TRUE(window_->equation->document()->find(QStringLiteral("x")).charFormat().fontItalic());
    EXPECT_EQ(window_->View().equationText, QStringLiteral("2x² − 7x + 3 = 0"));
    // The root formula's fractions stand over their bars.
    EXPECT_TRUE(window_->working->document()->toRawText().contains(QChar::ObjectReplacementCharacter));
    EXPECT_TRUE(FormulaText(*window_->working->document()).contains(QStringLiteral("x₁,₂ = (−b ± √D)/(2a)")));
    EXPECT_TRUE(Working().contains(QStringLiteral("D = b² − 4ac")));
    EXPECT_TRUE(Working().endsWith(QStringLiteral("Ответ: 1/2; 3.")));
    const ParabolaPicture &picture = window_->parabola->Picture();
    EXPECT_EQ(picture.curve.rootOffsets.size(), 2u);
    EXPECT_EQ(picture.rootLabels, QStringList({QStringLiteral("x₁ = 1/2"), QStringLiteral("x₂ = 3")}));
    // With a = 2, b = −7 and c = 3 the vertex is at x = 7/(2·2) = 7/4, where y = 3 − 49/8 = −25/8.
    // The label keeps exact fractions, not decimals.
    EXPECT_EQ(picture.vertexLabel, QStringLiteral("(7/4; −25/8)"));
    EXPECT_EQ(picture.axisLabel, QStringLiteral("x = 7/4"));
}

TEST_F(RazborWindowTest, EveryKindOfEquationReachesTheWindow)
{
    // Here roots counts the marks on the graph, not the solutions: 1, −6, 9 has D = 36 − 36 = 0
    // and one mark, and three zeros are true for every x yet mark nothing. The fields take a
    // decimal comma, a point and a fraction alike: 0,25x² − 1,5x + 3/4 = 0 times 4 is x² − 6x + 3
    // = 0, with D = 24 and x = 3 ± √6.
    const struct {
        const char *a, *b, *c;
        const char *answer;
        std::size_t roots;
        bool parabola;
    } cases[] = {
        {"1", "", "-2", "Ответ: ±√2.", 2, true},
        {"1", "", "1", "Ответ: корней нет.", 0, true},
        {"1", "-6", "9", "Ответ: 3.", 1, true},
        {"0", "2", "-7", "Ответ: 7/2.", 1, false},
        {"0", "0", "0", "Ответ: x — любое число.", 0, false},
        {"0,25", "-1.5", "3/4", "Ответ: 3 ± √6.", 2, true},
        {"-1", "5", "-6", "Ответ: 2; 3.", 2, true},
    };
    for (const auto &c : cases) {
        window_->showEquation(QString::fromUtf8(c.a), QString::fromUtf8(c.b), QString::fromUtf8(c.c));
        Settle();
        SCOPED_TRACE(c.answer);
        EXPECT_TRUE(Working().endsWith(QString::fromUtf8(c.answer))) << Working().toStdString();
        EXPECT_EQ(window_->View().answer, QString::fromUtf8(c.answer));
        const ParabolaPicture &picture = window_->parabola->Picture();
        EXPECT_EQ(picture.curve.rootOffsets.size(), c.roots);
        EXPECT_EQ(picture.curve.IsParabola(), c.parabola);
        EXPECT_TRUE(picture.note.isEmpty());
    }
}

// The shape a picture takes.
enum class Drawn { Parabola, Line, Quotient };

// The quotient is asked about first, so a curve that has a numerator and a denominator is not
// classed by its other members. Line is what remains, a constant included.
Drawn ShapeOf(const Curve &curve)
{
    return curve.IsQuotient() ? Drawn::Quotient : curve.IsParabola() ? Drawn::Parabola : Drawn::Line;
}

// One typed line with all that the window must show for it. The strings are compared exactly, so
// they need the real minus sign «−» and the decimal comma that the window writes, even where the
// typed text has a hyphen.
struct LineCase {
    const char *text;
    const char *answer;
    QStringList roots; // the labels of the filled points on Ox
    QStringList gaps;  // the labels of the hollow points
    // Runs parallel to gaps, from left to right: true at an asymptote, false at a hole. For x/(x²
    // − x) = 1 the factor x cancels and x − 1 does not, which gives false at 0 and true at 1.
    std::vector<bool> poles;
    Drawn drawn;
    QStringList fields; // what a, b and c show
};

// What the fields show when the input is not an equation in standard form. It differs from a zero
// coefficient: 5x + 3 = 0 leaves only a empty. Comparing with it also decides whether field b
// should have lost its placeholder.
const QStringList kNoFields{QString(), QString(), QString()};

// Every kind of the chapter, typed with the letters and signs pupils use.
const LineCase kLines[] = {
    {"2x^2 - 7x + 3 = 0", "Ответ: 1/2; 3.", {"x₁ = 1/2", "x₂ = 3"}, {}, {}, Drawn::Parabola, {"2", "−7", "3"}},
    {"x² − 9 = 0", "Ответ: −3; 3.", {"x₁ = −3", "x₂ = 3"}, {}, {}, Drawn::Parabola, {"1", "", "−9"}},
    {"5x + 3 = 0", "Ответ: −3/5.", {"x = −3/5"}, {}, {}, Drawn::Line, {"", "5", "3"}},
    {"х(х + 4) = 12", "Ответ: −6; 2.", {"x₁ = −6", "x₂ = 2"}, {}, {}, Drawn::Parabola, kNoFields},
    {"(x + 3)² = 2x + 9", "Ответ: −4; 0.", {"x₁ = −4", "x₂ = 0"}, {}, {}, Drawn::Parabola, kNoFields},
    {"(2x − 1)(x + 3) = 0", "Ответ: −3; 1/2.", {"x₁ = −3", "x₂ = 1/2"}, {}, {}, Drawn::Parabola, kNoFields},
    {"0,5x² − x/3 = 1", "Ответ: (1 ± √19)/3.", {"x₁ ≈ −1,12", "x₂ ≈ 1,79"}, {}, {}, Drawn::Parabola, kNoFields},
    {"2·x·x × 3 = 6", "Ответ: −1; 1.", {"x₁ = −1", "x₂ = 1"}, {}, {}, Drawn::Parabola, kNoFields},
    {"[x + 1]:2 = 3", "Ответ: 5.", {"x = 5"}, {}, {}, Drawn::Line, kNoFields},
    {"x³ − 4x = 0", "Ответ: −2; 0; 2.", {"x₁ = −2", "x₂ = 0", "x₃ = 2"}, {}, {}, Drawn::Quotient, kNoFields},
    {"x^3 + 2x^2 - x - 2 = 0", "Ответ: −2; −1; 1.", {"x₁ = −2", "x₂ = −1", "x₃ = 1"}, {}, {}, Drawn::Quotient,
     kNoFields},
    {"x^4 - 5x^2 + 4 = 0", "Ответ: −2; −1; 1; 2.", {"x₁ = −2", "x₂ = −1", "x₃ = 1", "x₄ = 2"}, {}, {},
     Drawn::Quotient, kNoFields},
    {"x^4 + 1 = 0", "Ответ: корней нет.", {}, {}, {}, Drawn::Quotient, kNoFields},
    // Roots with a root under the root, marked in order among the others.
    {"x^4 - 4x^2 + 2 = 0", "Ответ: ±√(2 − √2); ±√(2 + √2).", {"x₁ ≈ −1,85", "x₂ ≈ −0,77", "x₃ ≈ 0,77", "x₄ ≈ 1,85"},
     {}, {}, Drawn::Quotient, kNoFields},
    {"(x² − 5x)² − 2(x² − 5x) − 24 = 0", "Ответ: −1; 1; 4; 6.", {"x₁ = −1", "x₂ = 1", "x₃ = 4", "x₄ = 6"}, {}, {},
     Drawn::Quotient, kNoFields},
    // The extraneous root is the hole in the line y = x + 2.
    {"(x^2-4)/(x-2) = 0", "Ответ: −2.", {"x = −2"}, {"x ≠ 2"}, {false}, Drawn::Quotient, kNoFields},
    {"3/(x-1) + 1/(x+1) = 2", "Ответ: 1 ± √3.", {"x₁ ≈ −0,73", "x₂ ≈ 2,73"}, {"x ≠ −1", "x ≠ 1"}, {true, true},
     Drawn::Quotient, kNoFields},
    // One denominator with a hole and an asymptote: x/(x² − x) = 1/(x − 1).
    {"x/(x^2-x) = 1", "Ответ: 2.", {"x = 2"}, {"x ≠ 0", "x ≠ 1"}, {false, true}, Drawn::Quotient, kNoFields},
    // ∛2 is known only approximately.
    {"1/(x^3-2) = 0", "Ответ: корней нет.", {}, {"x ≠ 1,26…"}, {true}, Drawn::Quotient, kNoFields},
};

TEST_F(RazborWindowTest, EveryKindTypedOnTheLine)
{
    // The cases share one window, so each also checks that the labels, gaps and field texts of the
    // case before have been replaced.
    for (const LineCase &c : kLines) {
        SCOPED_TRACE(c.text);
        TypeLine(QString::fromUtf8(c.text));
        // A rejected line keeps the previous working on show, so the checks below would read the
        // view of another case; the test stops here instead.
        ASSERT_FALSE(window_->problem->isVisible()) << window_->problem->text().toStdString();
        EXPECT_EQ(window_->View().answer, QString::fromUtf8(c.answer)) << window_->View().answer.toStdString();
        EXPECT_TRUE(Working().endsWith(QString::fromUtf8(c.answer)));
        const ParabolaPicture &picture = window_->parabola->Picture();
        EXPECT_TRUE(picture.note.isEmpty()) << picture.note.toStdString();
        EXPECT_EQ(ShapeOf(picture.curve), c.drawn);
        // A rational root is labelled exactly and an irrational one by two decimals: (1 − √19)/3
        // is about −1,1196, so its label is «x₁ ≈ −1,12», while 1/2 stays «x₁ = 1/2». The index is
        // left out when there is one root.
        EXPECT_EQ(picture.rootLabels, c.roots) << picture.rootLabels.join(u' ').toStdString();
        EXPECT_EQ(picture.curve.rootOffsets.size(), std::size_t(c.roots.size()));
        EXPECT_EQ(picture.gapLabels, c.gaps) << picture.gapLabels.join(u' ').toStdString();
        // The pole flags are collected in the order of the gaps, so a hole and an asymptote that
        // changed places would fail the comparison.
        std::vector<bool> poles;
        for (const Gap &gap : picture.curve.gaps)
            poles.push_back(gap.pole);
        EXPECT_EQ(poles, c.poles);
        EXPECT_EQ(QStringList({window_->fieldA->text(), window_->fieldB->text(), window_->fieldC->text()}), c.fields);
        // The fields stand for zeros only while they are the standard form's.
        EXPECT_EQ(window_->fieldB->placeholderText().isEmpty(), c.fields == kNoFields);
    }
}

using Band = NumberLineSketch::Band;
// Lets a row of the table name the right end without counting its points. It must stay larger than
// every point index used there, of which the highest is 2, or a real end would be taken for +∞.
constexpr int kInfinity = 100; // stands for the number of points: +∞

// One typed inequality and the sketch it must give, which comes in two forms. A parabola has
// branches 1 or −1, for arms up or down, and no signs; the method of intervals has branches 0 and
// one sign for each interval between the points.
struct InequalityCase {
    const char *text;
    const char *answer;
    // The label of each point and whether it belongs to the answer. For (x + 3)/(x − 2) ≥ 0 the
    // root −3 is included, while 2 makes the denominator zero and stays out although the
    // inequality is not strict.
    std::vector<NumberLineSketch::Point> points;
    // From left to right, one more than there are points. For (x − 1)(x + 2)(x − 5) the value at
    // −3 is (−4)·(−1)·(−8) = −32, so the list starts with −1, and it changes at each simple root:
    // −1, 1, −1, 1.
    std::vector<int> signs;
    int branches;
    // Each band runs from one point index to another, with −1 on the left for −∞. Equal ends are a
    // single point: x² − 6x + 9 ≤ 0 holds only at 3, which is {0, 0}. An empty list means that
    // there are no solutions.
    std::vector<Band> shaded; // kInfinity for +∞
};

// Every shape the sketch takes: two roots, one, none, branches either way,
// the method of intervals with an excluded point, a linear one.
const InequalityCase kInequalities[] = {
    {"x^2 < 5x - 6", "Ответ: (2; 3).", {{"2", false}, {"3", false}}, {}, 1, {{0, 1}}},
    {"-2x² + 7x - 3 > 0", "Ответ: (1/2; 3).", {{"1/2", false}, {"3", false}}, {}, -1, {{0, 1}}},
    {"x² − 2 >= 0", "Ответ: (−∞; −√2] ∪ [√2; +∞).", {{"≈ −1,41", true}, {"≈ 1,41", true}}, {}, 1,
     {{-1, 0}, {1, kInfinity}}},
    {"x^2 - 6x + 9 <= 0", "Ответ: 3.", {{"3", true}}, {}, 1, {{0, 0}}},
    {"x^2 - 6x + 9 > 0", "Ответ: (−∞; 3) ∪ (3; +∞).", {{"3", false}}, {}, 1, {{-1, 0}, {0, kInfinity}}},
    {"-x^2 + 6x - 9 > 0", "Ответ: решений нет.", {{"3", false}}, {}, -1, {}},
    {"x^2 + 1 > 0", "Ответ: x — любое число.", {}, {}, 1, {{-1, kInfinity}}},
    {"x^2 + 1 < 0", "Ответ: решений нет.", {}, {}, 1, {}},
    {"(x-1)(x+2)(x-5) < 0", "Ответ: (−∞; −2) ∪ (1; 5).", {{"−2", false}, {"1", false}, {"5", false}},
     {-1, 1, -1, 1}, 0, {{-1, 0}, {1, 2}}},
    {"(x+3)/(x-2) >= 0", "Ответ: (−∞; −3] ∪ (2; +∞).", {{"−3", true}, {"2", false}}, {1, -1, 1}, 0,
     {{-1, 0}, {1, kInfinity}}},
    {"2x - 3 > 0", "Ответ: (3/2; +∞).", {{"3/2", false}}, {-1, 1}, 0, {{0, kInfinity}}},
};

TEST_F(RazborWindowTest, AnInequalityShowsItsWorkingAndTheSketch)
{
    for (const InequalityCase &c : kInequalities) {
        SCOPED_TRACE(c.text);
        TypeLine(QString::fromUtf8(c.text));
        ASSERT_FALSE(window_->problem->isVisible()) << window_->problem->text().toStdString();
        EXPECT_EQ(window_->View().answer, QString::fromUtf8(c.answer)) << window_->View().answer.toStdString();
        EXPECT_TRUE(Working().endsWith(QString::fromUtf8(c.answer)));
        const ParabolaPicture &picture = window_->parabola->Picture();
        // Dereferencing an empty optional is undefined, so the test has to stop here when there is
        // no sketch.
        ASSERT_TRUE(picture.sketch.has_value()) << "the sketch instead of the graph";
        const NumberLineSketch &sketch = *picture.sketch;
        EXPECT_EQ(sketch.points, c.points);
        EXPECT_EQ(sketch.signs, c.signs);
        EXPECT_EQ(sketch.branches, c.branches);
        // The table is constant, so the placeholder is replaced in a copy. With two points {1,
        // kInfinity} becomes {1, 2}. With no points {−1, kInfinity} becomes {−1, 0}, which there
        // means the whole line.
        std::vector<Band> shaded = c.shaded;
        for (Band &band : shaded)
            band.to = band.to == kInfinity ? int(c.points.size()) : band.to;
        EXPECT_EQ(sketch.answer, shaded);
        // Not an equation in standard form: the fields stay empty.
        EXPECT_EQ(QStringList({window_->fieldA->text(), window_->fieldB->text(), window_->fieldC->text()}), kNoFields);
    }
}

// The window and the page say what is worked out, and go back for an equation.
TEST_F(RazborWindowTest, TheTitleNamesWhatIsWorkedOut)
{
    // The sign in the text decides the title: an equation for «=», an inequality for «<» or «>=»,
    // and with neither of them a factorisation for a polynomial or a reduction for a fraction.
    const std::pair<const char *, const char *> cases[] = {
        {"x^2 - 4 < 0", "Разбор неравенства"},
        {"(x - 1)(x + 2)/(x - 3) >= 0", "Разбор неравенства"},
        {"2x^2 - 7x + 3", "Разложение на множители"},
        {"(x^2-9)/(x^2+x-6)", "Сокращение дроби"},
        {"x^2 - 4 = 0", "Разбор уравнения"},
    };
    for (const auto &[text, title] : cases) {
        SCOPED_TRACE(text);
        TypeLine(QString::fromUtf8(text));
        EXPECT_EQ(window_->windowTitle(), QString::fromUtf8(title));
        EXPECT_TRUE(window_->PageDocument()->toPlainText().startsWith(QString::fromUtf8(title)));
    }
}

// A trinomial or a fraction typed alone: its factorisation or its reduction,
// and the graph of the expression with its roots and its hole or pole.
TEST_F(RazborWindowTest, ATrinomialOrAFractionAloneIsFactorisedOrReduced)
{
    // The first answer comes from the roots: 2(x − 1/2)(x − 3) = (2x − 1)(x − 3). For x² + x + 1
    // the discriminant is 1 − 4 = −3, so there is nothing to factorise. The fraction is (x − 3)(x
    // + 3)/((x + 3)(x − 2)): the factor x + 3 cancels and leaves a hole at −3, while x − 2 stays
    // and makes the pole at 2.
    const LineCase cases[] = {
        {"2x^2 - 7x + 3", "Ответ: 2x² − 7x + 3 = (2x − 1)(x − 3).", {"x₁ = 1/2", "x₂ = 3"}, {}, {}, Drawn::Parabola,
         kNoFields},
        {"x^2 - 6x + 9", "Ответ: x² − 6x + 9 = (x − 3)².", {"x = 3"}, {}, {}, Drawn::Parabola, kNoFields},
        {"x^2 + x + 1", "Ответ: x² + x + 1 не раскладывается на линейные множители.", {}, {}, {}, Drawn::Parabola,
         kNoFields},
        {"(x^2-9)/(x^2+x-6)", "Ответ: (x² − 9)/(x² + x − 6) = (x − 3)/(x − 2), x ≠ −3.", {"x = 3"},
         {"x ≠ −3", "x ≠ 2"}, {false, true}, Drawn::Quotient, kNoFields},
    };
    for (const LineCase &c : cases) {
        SCOPED_TRACE(c.text);
        TypeLine(QString::fromUtf8(c.text));
        ASSERT_FALSE(window_->problem->isVisible()) << window_->problem->text().toStdString();
        EXPECT_EQ(window_->View().answer, QString::fromUtf8(c.answer)) << window_->View().answer.toStdString();
        EXPECT_TRUE(Working().endsWith(QString::fromUtf8(c.answer)));
        const ParabolaPicture &picture = window_->parabola->Picture();
        EXPECT_FALSE(picture.sketch.has_value());
        EXPECT_TRUE(picture.note.isEmpty()) << picture.note.toStdString();
        EXPECT_EQ(ShapeOf(picture.curve), c.drawn);
        EXPECT_EQ(picture.rootLabels, c.roots) << picture.rootLabels.join(u' ').toStdString();
        EXPECT_EQ(picture.gapLabels, c.gaps) << picture.gapLabels.join(u' ').toStdString();
        std::vector<bool> poles;
        for (const Gap &gap : picture.curve.gaps)
            poles.push_back(gap.pole);
        EXPECT_EQ(poles, c.poles);
        EXPECT_EQ(QStringList({window_->fieldA->text(), window_->fieldB->text(), window_->fieldC->text()}), c.fields);
    }
    // The fields still mean ax² + bx + c = 0: filled, they write the equation.
    Fill(QStringLiteral("1"), QStringLiteral("-5"), QStringLiteral("6"));
    EXPECT_EQ(window_->line->text(), QStringLiteral("x² − 5x + 6 = 0"));
    EXPECT_EQ(window_->View().answer, QStringLiteral("Ответ: 2; 3."));
    EXPECT_FALSE(window_->parabola->Picture().sketch.has_value());
}

// A slip or an equation of another chapter: the message, where the line has
// a place to point at Enter takes the cursor there, and the working of the
// last equation read stays.
TEST_F(RazborWindowTest, ProblemsInTheLine)
{
    const struct {
        const char *text;
        const char *message;
        // The message counts positions from 1 and the cursor from 0. In «2x^2 - 7x + = 0» the sign
        // «=» is the 13th character, so the message says 13 and the cursor goes to 12, just before
        // it.
        int cursor; // after Enter; −1: the whole line selected
    } cases[] = {
        {"2x^2 - 7x + = 0", "Позиция 13: ожидалось число, x или «(», а не «=».", 12},
        {"x^2 < 4 < 5", "Позиция 9: второй знак «<» — знак равенства или неравенства может быть только один.", 8},
        {"x^5 + x + 1 = 0", "Это уравнение не сводится к линейному или квадратному способами этой главы", -1},
        {"√x = 2", "Уравнения с x под знаком корня или модуля в этой главе не решаются.", -1},
        {"2 = 2", "В уравнении нет неизвестного x — решать нечего.", -1},
    };
    // A correct equation is shown first, with four roots, so that a view wrongly replaced or
    // emptied by one of the slips below can be told from it.
    window_->showEquation(QStringLiteral("x^4 - 5x^2 + 4 = 0"));
    Settle();
    const QString working = Working();
    const QString equation = Equation();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        TypeLine(QString::fromUtf8(c.text));
        EXPECT_TRUE(window_->problem->isVisible());
        EXPECT_TRUE(window_->problem->text().startsWith(QString::fromUtf8(c.message)))
            << window_->problem->text().toStdString();
        EXPECT_EQ(Working(), working);
        EXPECT_EQ(Equation(), equation);
        EXPECT_EQ(window_->View().answer, QStringLiteral("Ответ: −2; −1; 1; 2."));
        EXPECT_EQ(window_->parabola->Picture().rootLabels.size(), 4);
        EXPECT_EQ(window_->line->text(), QString::fromUtf8(c.text)) << "the text stays as typed";
        Press(Qt::Key_Return);
        // A message about the equation as a whole has no place to point at, so Enter selects all
        // the text, and the next key typed replaces it.
        if (c.cursor < 0) {
            EXPECT_EQ(window_->line->selectedText(), window_->line->text());
        } else {
            EXPECT_FALSE(window_->line->hasSelectedText());
            EXPECT_EQ(window_->line->cursorPosition(), c.cursor);
        }
    }
    EXPECT_EQ(dialogs_->boxes.size(), 0u) << "no box for a typing slip";

    // A paste beyond the reader's limit is refused whole, never cut short.
    QApplication::clipboard()->setText(QStringLiteral("x+").repeated(50000) + QStringLiteral("x = 0"));
    window_->line->setFocus(Qt::TabFocusReason);
    // Enter in the last case left the whole line selected, so the paste replaces that text instead
    // of joining it.
    Press(Qt::Key_V, Qt::ControlModifier);
    // The pasted text has 2·50000 + 5 = 100 005 characters. A line edit holds 32 767 by default
    // and cuts a longer paste, so the full size shows that nothing was lost before the limit was
    // checked.
    EXPECT_EQ(window_->line->text().size(), 100005);
    EXPECT_EQ(window_->problem->text(), QStringLiteral("Запись длиннее 100 000 знаков."));
    // Just within it, it is worked out.
    QApplication::clipboard()->setText(QStringLiteral("x+").repeated(49990) + QStringLiteral("x = 0"));
    // The refused text is still in the line with nothing selected, so it is selected before the
    // second paste. That one has 2·49990 + 5 = 99 985 characters and adds up to 49 991x = 0.
    Press(Qt::Key_A, Qt::ControlModifier);
    Press(Qt::Key_V, Qt::ControlModifier);
    EXPECT_FALSE(window_->problem->isVisible());
    EXPECT_EQ(window_->View().answer, QStringLiteral("Ответ: 0."));
}

TEST_F(RazborWindowTest, TheLineAndTheFieldsShowOneEquation)
{
    // The line has the focus from the start, so the text can be typed at once.
    Type(QStringLiteral("2x^2 - 7x + 3 = 0"));
    EXPECT_EQ(window_->fieldC->text(), QStringLiteral("3"));

    // A field edited: the line shows the equation the fields make.
    window_->fieldC->setFocus(Qt::TabFocusReason);
    // The Tab reason selected the 3, so −4 takes its place. The new equation has D = 49 + 32 = 81
    // and x = (7 ± 9)/4, that is −1/2 and 4.
    Type(QStringLiteral("-4"));
    EXPECT_EQ(window_->line->text(), QStringLiteral("2x² − 7x − 4 = 0"));
    EXPECT_EQ(window_->View().answer, QStringLiteral("Ответ: −1/2; 4."));
    // Ctrl+Z in the line brings back what it held, and that is worked out.
    window_->line->setFocus(Qt::OtherFocusReason);
    // This works only while the window writes the fields' equation into the line as an edit that
    // can be undone; QLineEdit::setText would clear the undo history. The text comes back as it
    // was typed, with «^2» and not «²».
    Press(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(window_->line->text(), QStringLiteral("2x^2 - 7x + 3 = 0"));
    EXPECT_EQ(window_->View().answer, QStringLiteral("Ответ: 1/2; 3."));
    EXPECT_EQ(window_->fieldC->text(), QStringLiteral("3"));

    // An equation not in standard form empties the fields; a field typed
    // into then starts from zeros.
    TypeLine(QStringLiteral("x^4 - 5x^2 + 4 = 0"));
    EXPECT_EQ(window_->fieldA->text(), QString());
    window_->fieldA->setFocus(Qt::TabFocusReason);
    // The quartic left b and c empty, and an empty field counts as zero, so a 1 in a makes x² = 0.
    Type(QStringLiteral("1"));
    EXPECT_EQ(window_->line->text(), QStringLiteral("x² = 0"));
    EXPECT_EQ(window_->View().answer, QStringLiteral("Ответ: 0."));
    // A slip in a field leaves the line as it was.
    Type(QStringLiteral("a"));
    EXPECT_TRUE(window_->problem->isVisible());
    EXPECT_EQ(window_->line->text(), QStringLiteral("x² = 0"));

    // Empty fields empty the line too: the window is blank again.
    window_->fieldA->clear();
    Settle();
    EXPECT_TRUE(window_->View().blank);
    EXPECT_EQ(window_->line->text(), QString());
}

// The line the fields write reads back as the same equation, worked out the
// same way, whatever form the coefficients were typed in.
TEST_F(RazborWindowTest, TheFieldsLineReadsBackAsTheSameWorking)
{
    // The written line keeps each number's form, decimal or fraction, with a comma for a point. It
    // drops a coefficient of 1 and the terms that are zero: −1, nothing and 0 give «−x² = 0». Only
    // when all three are zero does a 0 stand on the left.
    const struct {
        const char *a, *b, *c, *line;
    } cases[] = {
        {"2", "-7", "3", "2x² − 7x + 3 = 0"},
        {"3/4", "1", "2", "3/4x² + x + 2 = 0"},
        {"0,25", "-1.5", "3/4", "0,25x² − 1,5x + 3/4 = 0"},
        {"-1", "", "0", "−x² = 0"},
        {"0", "-2/3", "7", "−2/3x + 7 = 0"},
        // Without x the line is no equation of the chapter, as the message says.
        {"0", "0", "5", "5 = 0"},
        {"0", "0", "0", "0 = 0"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.line);
        window_->showEquation(QString::fromUtf8(c.a), QString::fromUtf8(c.b), QString::fromUtf8(c.c));
        Settle();
        EXPECT_EQ(window_->line->text(), QString::fromUtf8(c.line));
        // The line is read here on its own, without the window, so its working can be set against
        // the one the fields produced.
        const RazborView line = ViewOfEquation(window_->line->text());
        // Without x the two ways differ on purpose of the comparison: the fields still stand for
        // ax² + bx + c = 0, while the line alone is refused with a message, so there is no second
        // working to compare.
        if (window_->line->text().contains(u'x'))
            EXPECT_EQ(line.workingText, window_->View().workingText);
        else
            EXPECT_EQ(line.problem, QStringLiteral("В уравнении нет неизвестного x — решать нечего."));
    }
}

TEST_F(RazborWindowTest, ShowEquationTakesALineForTheCards)
{
    window_->showEquation(QStringLiteral("3/(x-1) + 1/(x+1) = 2"));
    Settle();
    // Each form of showEquation leaves the focus where its input went: on the line for a whole
    // equation, on a for three coefficients.
    EXPECT_EQ(Focused(), window_->line);
    EXPECT_EQ(Equation(), QStringLiteral("3/(x − 1) + 1/(x + 1) = 2"));
    EXPECT_EQ(window_->View().answer, QStringLiteral("Ответ: 1 ± √3."));
    EXPECT_EQ(window_->fieldA->text(), QString());
    // And the three numbers still go to the fields.
    window_->showEquation(QStringLiteral("1"), QStringLiteral("-5"), QStringLiteral("6"));
    Settle();
    EXPECT_EQ(Focused(), window_->fieldA);
    EXPECT_EQ(window_->line->text(), QStringLiteral("x² − 5x + 6 = 0"));
}

TEST_F(RazborWindowTest, AHugePastedCoefficientKeepsTheWindowOnTheScreen)
{
    const int widthBefore = window_->width();
    window_->fieldA->setText(QStringLiteral("2"));
    window_->fieldB->setText(QString(20000, u'7'));
    window_->fieldC->setText(QStringLiteral("3"));
    Settle();
    // The view holds all 20 000 digits, so the width checks below are about how the label shows
    // them and not about a shortened value.
    EXPECT_TRUE(window_->View().equationText.contains(QString(20000, u'7')));
    // Let the layout take in the new label before asking for its size.
    QTest::qWait(200);
    // A label that asked for room for its whole text would raise the window's minimum width, and
    // the layout would then stretch the window past the screen.
    EXPECT_LE(window_->minimumSizeHint().width(), widthBefore);
    EXPECT_EQ(window_->width(), widthBefore);
}

// "1234567890" over and over.
QString Digits(int count)
{
    QString digits;
    // The count is shifted by one, so i = 0 gives 1 and i = 9 gives 10 % 10 = 0. A length
    // divisible by ten therefore ends in 1234567890, which the cut form below relies on.
    for (int i = 0; i < count; ++i)
        digits += QChar(u'0' + (i + 1) % 10);
    return digits;
}

TEST_F(RazborWindowTest, AHugeNumberIsShownCutAndCopiedAndPrintedWhole)
{
    const QString huge = Digits(100000);
    window_->fieldA->setText(huge);
    // This half and the 0,5 make the working multiply by 2. Each block 1234567890 doubles to
    // 2469135780 with no carry into the next, so 2a also has 100 000 digits and is cut in the same
    // way.
    window_->fieldB->setText(QStringLiteral("-7/2"));
    window_->fieldC->setText(QStringLiteral("0,5"));
    Settle();
    // A cut number keeps ten digits at each end, and the bracket counts the rest: 100 000 − 20 =
    // 99 980. So no long run of digits may be left in what the window shows.
    const QRegularExpression longRun(QStringLiteral("[0-9]{41}"));
    // The working's plain text has the no-break spaces as plain ones.
    const QString cut = QStringLiteral("1234567890…[99\u00A0980\u00A0цифр]…1234567890");
    // Cleared of the fraction, the working goes on with 2a.
    EXPECT_TRUE(Working().contains(QStringLiteral("2469135780…[99 980 цифр]…2469135780")))
        << Working().left(300).toStdString();
    EXPECT_FALSE(Working().contains(longRun));
    EXPECT_LT(Working().size(), 5000);
    // The equation's text comes back with ordinary spaces, so the no-break ones are replaced
    // first. This happens in a copy, because replace changes the string it is called on.
    EXPECT_TRUE(Equation().contains(QString(cut).replace(QChar::Nbsp, u' ')));
    EXPECT_FALSE(Equation().contains(longRun));

    Press(Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_TRUE(QApplication::clipboard()->text().startsWith(huge + QStringLiteral("x² − (7/2)x + 0,5 = 0\n")));
    const std::unique_ptr<QTextDocument> page = window_->PageDocument();
    EXPECT_TRUE(FormulaText(*page).contains(huge + QStringLiteral("x² − (7/2)x + 0,5 = 0")));
    EXPECT_FALSE(FormulaText(*page).contains(QStringLiteral("цифр]")));
}

TEST_F(RazborWindowTest, ThePdfKeepsEveryDigit)
{
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    // Without the tool the file cannot be read back, so the test is reported as skipped and not as
    // failed.
    if (pdftotext.isEmpty())
        GTEST_SKIP() << "pdftotext (poppler-utils) is missing";
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("разбор.pdf"));
    const QString long_ = Digits(120);
    window_->fieldA->setText(QStringLiteral("1"));
    window_->fieldB->setText(QStringLiteral("0"));
    window_->fieldC->setText(QStringLiteral("-") + long_);
    Settle();
    // Makes sure that the window does cut this number. If it were shown whole, finding it whole in
    // the PDF would say nothing about the difference between the two.
    ASSERT_FALSE(Working().contains(long_));
    // The path has to be queued before the shortcut, because the scripted dialog takes its answer
    // as soon as it is asked.
    dialogs_->fileAnswers.push_back(path);
    Press(Qt::Key_S, Qt::ControlModifier);
    QProcess process;
    process.start(pdftotext, {path, QStringLiteral("-")});
    ASSERT_TRUE(process.waitForFinished(30000));
    QString text = QString::fromUtf8(process.readAllStandardOutput());
    // The long number is broken over several lines on the page, so all white space goes before the
    // search, and the expected text is written without spaces.
    text.remove(QRegularExpression(QStringLiteral("\\s")));
    EXPECT_TRUE(text.contains(QStringLiteral("x²−") + long_ + QStringLiteral("=0"))) << text.toStdString();
}

// The working shown is always that of the newest text: a huge equation still
// being worked out when the pupil types another never shows up afterwards.
TEST_F(RazborWindowTest, ANewerInputSupersedesAnOlderOne)
{
    // 3 to the power 200 000 has 95 425 digits, since 200 000·0,4771213 is about 95 424,3. As both
    // a and b it keeps the work busy while the newer text is set.
    mpz_class power;
    mpz_ui_pow_ui(power.get_mpz_t(), 3, 200000);
    const QString huge = QString::fromStdString(power.get_str());
    QSignalSpy shown(window_, &RazborWindow::ViewShown);
    window_->fieldA->setText(huge);
    window_->fieldB->setText(huge);
    window_->fieldC->setText(QStringLiteral("1"));
    // Only the queued events are run, without Settle, so the work on the huge equation gets
    // started but is not waited for.
    QApplication::processEvents();
    // If the huge equation were done already, there would be nothing to supersede and the rest of
    // the test would prove nothing.
    ASSERT_FALSE(window_->UpToDate()) << "the huge equation is being worked out";
    window_->fieldA->setText(QStringLiteral("1"));
    window_->fieldB->setText(QStringLiteral("-5"));
    window_->fieldC->setText(QStringLiteral("6"));
    Settle();
    EXPECT_TRUE(Working().endsWith(QStringLiteral("Ответ: 2; 3.")));
    // One signal for two inputs: a second would mean that the huge equation's working was shown as
    // well, even if only for a moment.
    EXPECT_EQ(shown.count(), 1);

    // Whatever the older work still does ends without a trace.
    QThreadPool::globalInstance()->waitForDone();
    // While the pool was waited for, this thread ran no events. Anything the older work posted is
    // handled here, before the count is checked again.
    QTest::qWait(50);
    EXPECT_EQ(shown.count(), 1);
    EXPECT_TRUE(Working().endsWith(QStringLiteral("Ответ: 2; 3.")));
    EXPECT_EQ(window_->View().equationText, QStringLiteral("x² − 5x + 6 = 0"));
}

TEST_F(RazborWindowTest, InvalidTextShowsTheMessageAndChangesNothingElse)
{
    Fill(QStringLiteral("2"), QStringLiteral("-7"), QStringLiteral("3"));
    const QString working = Working();
    const QString equation = Equation();
    // Fill left the focus on the working; coming to b with the Tab reason selects «-7», so the
    // text typed next replaces it.
    window_->fieldB->setFocus(Qt::TabFocusReason);
    Type(QStringLiteral("7a"));
    EXPECT_TRUE(window_->problem->isVisible());
    EXPECT_TRUE(window_->problem->text().startsWith(QStringLiteral("Коэффициент b: «7a» — не число.")))
        << window_->problem->text().toStdString();
    EXPECT_EQ(Working(), working);
    EXPECT_EQ(Equation(), equation);
    EXPECT_EQ(window_->View().answer, QStringLiteral("Ответ: 1/2; 3."));
    EXPECT_EQ(dialogs_->boxes.size(), 0u) << "no box for a typing slip";

    // The message is text, never markup.
    window_->fieldB->setText(QStringLiteral("<b>7</b>"));
    Settle();
    EXPECT_TRUE(window_->problem->text().contains(QStringLiteral("«<b>7</b>»")));
    // By default a QLabel guesses the format and would draw this text as a bold 7 without its
    // tags, so the pupil would not see what was typed.
    EXPECT_EQ(window_->problem->textFormat(), Qt::PlainText);

    Press(Qt::Key_Backspace); // an empty field is zero again
    // Backspace took only the last character of the marked-up text, so the rest is cleared here.
    window_->fieldB->clear();
    Settle();
    EXPECT_FALSE(window_->problem->isVisible());
    // With b empty the equation is 2x² + 3 = 0, and D = 0 − 4·2·3 = −24.
    EXPECT_TRUE(Working().endsWith(QStringLiteral("Ответ: корней нет.")));
}

TEST_F(RazborWindowTest, KeyboardFirst)
{
    // Tab goes from the line to a; Enter goes on to the next field, round
    // to the first; Tab also reaches the working.
    Press(Qt::Key_Tab);
    EXPECT_EQ(Focused(), window_->fieldA);
    Press(Qt::Key_Return);
    EXPECT_EQ(Focused(), window_->fieldB);
    // Key_Enter is the key on the keypad and Key_Return the one in the main block. Qt tells them
    // apart, so both are tried.
    Press(Qt::Key_Enter);
    EXPECT_EQ(Focused(), window_->fieldC);
    Press(Qt::Key_Return);
    EXPECT_EQ(Focused(), window_->fieldA);
    Press(Qt::Key_Tab);
    Press(Qt::Key_Tab);
    Press(Qt::Key_Tab);
    EXPECT_EQ(Focused(), window_->working);

    // The keypad's decimal key types the locale's separator.
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    window_->fieldA->setFocus(Qt::TabFocusReason);
    Type(QStringLiteral("0"));
    // The key itself stands for a point. Unless the field turns it into the locale's comma, the
    // text becomes «0.5» and the check below fails.
    QTest::keyClick(window_->fieldA, Qt::Key_Period, Qt::KeypadModifier);
    Type(QStringLiteral("5"));
    EXPECT_EQ(window_->fieldA->text(), QStringLiteral("0,5"));
    // The default locale belongs to the whole process, so it is set back before another test
    // formats or reads a number. The expectation above does not return on failure, so this line is
    // still reached.
    QLocale::setDefault(QLocale::c());

    // F1: the window's own help page.
    Press(Qt::Key_F1);
    QWidget *help = nullptr;
    // The help page is a window of its own, so it is looked for among the top-level widgets by
    // title, passing over hidden ones.
    for (QWidget *top : QApplication::topLevelWidgets()) {
        if (top->isVisible() && top->windowTitle() == QStringLiteral("Справка — Разбор уравнения"))
            help = top;
    }
    ASSERT_NE(help, nullptr);
    EXPECT_TRUE(qobject_cast<QTextBrowser *>(help)->toPlainText().contains(QStringLiteral("Ctrl+S")));
}

// «Окно» lists only the windows the program can make, and opens each once.
TEST_F(RazborWindowTest, TheWindowMenuOpensTheOtherWindows)
{
    // Looks the menu up through window_ on each call instead of keeping a pointer, since the
    // window is destroyed and made again in the middle of the test.
    const auto windowMenu = [this]() -> QMenu * {
        for (QAction *action : window_->menuBar()->actions())
            if (action->text() == QStringLiteral("&Окно"))
                return action->menu();
        return nullptr;
    };
    ASSERT_NE(windowMenu(), nullptr);
    // No factory is registered yet for another window, so the menu exists but stays hidden.
    EXPECT_FALSE(windowMenu()->menuAction()->isVisible());

    int made = 0;
    SetWindowFactory(PracticeWindow::Trainer, [&made] {
        ++made;
        auto *trainer = new QMainWindow;
        trainer->setObjectName(QStringLiteral("trainer"));
        trainer->setAttribute(Qt::WA_DeleteOnClose);
        return trainer;
    });
    // The window is made anew after the factory is registered, so that its menu is built with the
    // trainer known. The pointer in the fixture has to be fetched again as well.
    DestroyWindows();
    window_ = &Razbor();
    BringToFront(window_);
    ASSERT_NE(windowMenu(), nullptr);
    EXPECT_TRUE(windowMenu()->menuAction()->isVisible());
    QStringList texts;
    for (QAction *action : windowMenu()->actions())
        texts << action->text();
    EXPECT_EQ(texts, QStringList{QStringLiteral("&Тренажёр")});

    windowMenu()->actions().front()->trigger();
    // The second trigger must bring up the trainer already made. The counter in the factory tells
    // whether another one was built.
    windowMenu()->actions().front()->trigger();
    EXPECT_EQ(made, 1);
    ASSERT_TRUE(QTest::qWaitFor([] {
        return QApplication::activeWindow()
            && QApplication::activeWindow()->objectName() == QStringLiteral("trainer");
    }));
    // The factory holds a reference to the local counter, so it is replaced by an empty one before
    // the counter goes out of scope.
    SetWindowFactory(PracticeWindow::Trainer, {});
}

TEST_F(RazborWindowTest, CopiesTheWorkingAsText)
{
    Fill(QStringLiteral("1"), QStringLiteral("-5"), QStringLiteral("6"));
    // Fill ends with the focus on the working. The shortcut is tried from a field, where it still
    // has to copy the whole working and not the field's own text.
    window_->fieldA->setFocus(Qt::TabFocusReason);
    Press(Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    const QString copied = QApplication::clipboard()->text();
    EXPECT_TRUE(copied.startsWith(QStringLiteral("x² − 5x + 6 = 0\n"))) << copied.toStdString();
    EXPECT_TRUE(copied.endsWith(QStringLiteral("Ответ: 2; 3.\n")));
    EXPECT_EQ(copied, window_->View().workingText);
}

TEST_F(RazborWindowTest, CtrlSWritesAPdfWithTheAnswer)
{
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (pdftotext.isEmpty())
        GTEST_SKIP() << "pdftotext (poppler-utils) is missing";
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("разбор.pdf"));
    // These give D = 49 + 24 = 73, which is no square, so the answer must carry a root sign
    // through to the PDF.
    Fill(QStringLiteral("2"), QStringLiteral("-7"), QStringLiteral("-3"));
    dialogs_->fileAnswers.push_back(path);
    Press(Qt::Key_S, Qt::ControlModifier);
    ASSERT_EQ(dialogs_->boxes.size(), 1u) << dialogs_->Texts().join(u'\n').toStdString();
    EXPECT_EQ(dialogs_->boxes[0].kind, QStringLiteral("save-new"));

    QProcess process;
    process.start(pdftotext, {QStringLiteral("-layout"), path, QStringLiteral("-")});
    ASSERT_TRUE(process.waitForFinished(30000));
    const QString text = QString::fromUtf8(process.readAllStandardOutput());
    EXPECT_TRUE(text.contains(QStringLiteral("Ответ: (7 ± √73)/4."))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Разбор уравнения")));

    // A cancelled dialog writes nothing; a folder that cannot be written says so.
    Press(Qt::Key_S, Qt::ControlModifier);
    dialogs_->fileAnswers.push_back(folder.filePath(QStringLiteral("нет/такой/папки.pdf")));
    Press(Qt::Key_S, Qt::ControlModifier);
    // Each dialog leaves a box: the first save, the cancelled one, the one given the bad path, and
    // the error after it.
    ASSERT_EQ(dialogs_->boxes.size(), 4u);
    EXPECT_EQ(dialogs_->boxes[3].kind, QStringLiteral("error"));
    EXPECT_TRUE(dialogs_->boxes[3].text.contains(QStringLiteral("папки.pdf")));
}

// What a stacked formula and a one-line one have in common once LibreOffice
// has drawn it and pdftotext -raw read it back in drawing order: no blanks,
// no brackets a one-line fraction needs, no slash, digits for raised or
// lowered ones.
QString Comparable(QString text)
{
    // The place of a character in each string is the digit it stands for, so the loop can replace
    // raised and lowered digits by index.
    static const QString raised = QStringLiteral("⁰¹²³⁴⁵⁶⁷⁸⁹"), lowered = QStringLiteral("₀₁₂₃₄₅₆₇₈₉");
    for (int i = 0; i < 10; ++i)
        text.replace(raised[i], QChar(u'0' + i)).replace(lowered[i], QChar(u'0' + i));
    // Both sides of a comparison must go through this. For example, «x₁,₂ = (−b ± √D)/(2a)»
    // becomes «x1,2=−b±√D2a», which is also what remains of the stacked fraction when its
    // numerator is read before its denominator.
    return text.remove(QRegularExpression(QStringLiteral("[\\s()/\u00A0]")));
}

// How many pictures a PDF holds, as pdfimages lists them; −1 without pdfimages.
int ImagesIn(const QString &pdf)
{
    const QString pdfimages = QStandardPaths::findExecutable(QStringLiteral("pdfimages"));
    if (pdfimages.isEmpty())
        return -1;
    // A result of −1 also covers a listing that could not be run or did not end in time, so a
    // caller can tell it from 0, a PDF without pictures. Three lines of output mean 3 − 2 = 1
    // picture.
    QProcess list;
    list.start(pdfimages, {QStringLiteral("-list"), pdf});
    if (!list.waitForFinished(30000))
        return -1;
    // Two lines of heading, then one line a picture.
    return int(QString::fromUtf8(list.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts).size()) - 2;
}

// Each file opened in LibreOffice, whose PDF holds every step of `working`
// as the window copies it, and the graph as a picture.
void ExpectOfficeFilesHoldTheWorking(const QTemporaryDir &folder, const QStringList &files, const QString &working,
                                     const QString &heading)
{
    const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    // A skip marks the whole test but returns only from this function, so the callers make this
    // call their last step. The function returns void because the skip and the fatal assertions
    // need that.
    if (soffice.isEmpty() || pdftotext.isEmpty())
        GTEST_SKIP() << "LibreOffice (libreoffice-writer-nogui) or pdftotext (poppler-utils) is missing";
    QProcess convert;
    // Error output is merged into the normal one, so the message printed when no text comes back
    // shows what LibreOffice said.
    convert.setProcessChannelMode(QProcess::MergedChannels);
    // A profile of its own in the temporary folder keeps this run apart from a LibreOffice already
    // open, which would otherwise take the request over, and from the user's settings.
    convert.start(soffice, QStringList{QStringLiteral("-env:UserInstallation=file://") + folder.filePath(QStringLiteral("profile")),
                                       QStringLiteral("--headless"), QStringLiteral("--norestore"),
                                       QStringLiteral("--convert-to"), QStringLiteral("pdf"), QStringLiteral("--outdir"),
                                       folder.path()} + files);
    ASSERT_TRUE(convert.waitForFinished(240000));
    // Empty lines are left out, since an empty text is found in any page and would check nothing.
    const QStringList steps = working.split(u'\n', Qt::SkipEmptyParts);
    for (const QString &file : files) {
        SCOPED_TRACE(file.toStdString());
        // LibreOffice names its output after the file's base name, so files converted together
        // need different ones. With the same name a DOCX and an ODT would write one PDF, and the
        // later would replace the earlier.
        const QString pdf = folder.filePath(QFileInfo(file).completeBaseName() + QStringLiteral(".pdf"));
        QProcess text;
        text.start(pdftotext, {QStringLiteral("-raw"), pdf, QStringLiteral("-")});
        ASSERT_TRUE(text.waitForFinished(30000));
        const QString page = Comparable(QString::fromUtf8(text.readAllStandardOutput()));
        ASSERT_FALSE(page.isEmpty()) << convert.readAll().toStdString();
        EXPECT_TRUE(page.startsWith(Comparable(heading))) << page.left(40).toStdString();
        for (const QString &step : steps)
            EXPECT_TRUE(page.contains(Comparable(step))) << step.toStdString();
        // Only a listing with no pictures fails; −1, when the pictures cannot be listed, passes.
        EXPECT_NE(ImagesIn(pdf), 0) << "the graph";
    }
}

// The working to edit: DOCX and ODT through their save dialogs, then opened
// in LibreOffice, whose PDF holds every step the window shows.
TEST_F(RazborWindowTest, SavesTheWorkingAsDocxAndOdtToEdit)
{
    QTemporaryDir folder;
    const QString docx = folder.filePath(QStringLiteral("разбор-word.docx"));
    const QString odt = folder.filePath(QStringLiteral("разбор-odf.odt"));
    Fill(QStringLiteral("2"), QStringLiteral("-7"), QStringLiteral("-3"));
    // The answers are used in the order of the dialogs, so the DOCX path has to stand before the
    // ODT one. Both are used up by the two saves, which is why the next dialog counts as
    // cancelled.
    dialogs_->fileAnswers = {docx, odt};
    window_->docxAction->trigger();
    window_->odtAction->trigger();
    ASSERT_EQ(dialogs_->boxes.size(), 2u) << dialogs_->Texts().join(u'\n').toStdString();
    EXPECT_EQ(dialogs_->boxes[0].kind, QStringLiteral("save-new"));
    EXPECT_EQ(dialogs_->boxes[0].caption, QStringLiteral("Документ Word (*.docx)"));
    EXPECT_TRUE(dialogs_->boxes[0].text.endsWith(QStringLiteral("/Разбор уравнения.docx")));
    EXPECT_EQ(dialogs_->boxes[1].caption, QStringLiteral("OpenDocument (*.odt)"));
    EXPECT_TRUE(dialogs_->boxes[1].text.endsWith(QStringLiteral("/Разбор уравнения.odt")));

    // A cancelled dialog writes nothing; a folder that cannot be written says so.
    window_->docxAction->trigger();
    dialogs_->fileAnswers.push_back(folder.filePath(QStringLiteral("нет/такой/папки.docx")));
    window_->docxAction->trigger();
    // Two saves, one cancelled dialog, one dialog given the bad path and one error make five.
    ASSERT_EQ(dialogs_->boxes.size(), 5u);
    EXPECT_EQ(dialogs_->boxes[4].kind, QStringLiteral("error"));
    EXPECT_TRUE(dialogs_->boxes[4].text.contains(QStringLiteral("папки.docx")));

    // The check of the files goes through the working line by line, so a working that was nearly
    // empty would pass it without proving much.
    ASSERT_GT(window_->View().workingText.count(u'\n'), 5);
    ExpectOfficeFilesHoldTheWorking(folder, {docx, odt}, window_->View().workingText, window_->View().heading);
}

// Every output of an equation of another kind: the equation as typed, its
// working with the extraneous root rejected, its answer and its graph.
TEST_F(RazborWindowTest, EveryOutputOfAFractionalEquation)
{
    TypeLine(QStringLiteral("(x^2-4)/(x-2) = 0"));
    const QString steps = window_->View().workingText;
    EXPECT_TRUE(steps.startsWith(QStringLiteral("(x² − 4)/(x − 2) = 0\n"))) << steps.toStdString();
    // The numerator is zero at −2 and 2, but 2 also makes the denominator zero, so the working has
    // to name it and reject it.
    EXPECT_TRUE(steps.contains(QStringLiteral("x = 2 не входит в ОДЗ")));
    EXPECT_TRUE(steps.endsWith(QStringLiteral("Ответ: −2.\n")));
    Press(Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), steps);

    const std::unique_ptr<QTextDocument> page = window_->PageDocument();
    EXPECT_TRUE(FormulaText(*page).contains(QStringLiteral("(x² − 4)/(x − 2) = 0")));
    EXPECT_TRUE(FormulaText(*page).contains(QStringLiteral("Ответ: −2.")));
    // The page refers to its graph by this name, and a resource that was never added comes back as
    // a null value.
    EXPECT_FALSE(page->resource(QTextDocument::ImageResource, QUrl(QStringLiteral("razbor://parabola.png"))).isNull());

    QTemporaryDir folder;
    const QString pdf = folder.filePath(QStringLiteral("разбор.pdf"));
    const QString docx = folder.filePath(QStringLiteral("разбор-word.docx"));
    const QString odt = folder.filePath(QStringLiteral("разбор-odf.odt"));
    // One path for each save below, in the same order: PDF, DOCX, ODT. The base names differ
    // because the office files are later converted to PDFs in this same folder, where an equal
    // name would overwrite the first file.
    dialogs_->fileAnswers = {pdf, docx, odt};
    Press(Qt::Key_S, Qt::ControlModifier);
    window_->docxAction->trigger();
    window_->odtAction->trigger();
    ASSERT_EQ(dialogs_->boxes.size(), 3u) << dialogs_->Texts().join(u'\n').toStdString();

    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (pdftotext.isEmpty())
        GTEST_SKIP() << "pdftotext (poppler-utils) is missing";
    QProcess text;
    text.start(pdftotext, {QStringLiteral("-raw"), pdf, QStringLiteral("-")});
    ASSERT_TRUE(text.waitForFinished(30000));
    // The PDF has stacked fractions and the copied steps have one-line ones, so both are reduced
    // to the same form before the search.
    const QString printed = Comparable(QString::fromUtf8(text.readAllStandardOutput()));
    for (const QString &step : steps.split(u'\n', Qt::SkipEmptyParts))
        EXPECT_TRUE(printed.contains(Comparable(step))) << step.toStdString() << "\n" << printed.toStdString();
    EXPECT_EQ(ImagesIn(pdf), 1);
    ExpectOfficeFilesHoldTheWorking(folder, {docx, odt}, steps, window_->View().heading);
}

// An inequality's page, PDF, DOCX and ODT: the inequality, its working and
// answer as text, the sketch as the picture; the copy is the working alone.
TEST_F(RazborWindowTest, EveryOutputOfAnInequality)
{
    // The signs go +, −, + around −3 and 2, so the answer is the two outer intervals, with −3
    // included and 2 left out.
    TypeLine(QStringLiteral("(x+3)/(x-2) >= 0"));
    const QString steps = window_->View().workingText;
    EXPECT_TRUE(steps.startsWith(QStringLiteral("(x + 3)/(x − 2) ≥ 0\n"))) << steps.toStdString();
    EXPECT_TRUE(steps.endsWith(QStringLiteral("Ответ: (−∞; −3] ∪ (2; +∞).\n")));
    Press(Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), steps);

    const std::unique_ptr<QTextDocument> page = window_->PageDocument();
    EXPECT_TRUE(FormulaText(*page).contains(QStringLiteral("(x + 3)/(x − 2) ≥ 0")));
    EXPECT_TRUE(FormulaText(*page).contains(QStringLiteral("Ответ: (−∞; −3] ∪ (2; +∞).")));
    const QImage sketch = window_->GraphImage();
    // QImage compares contents, so this needs the sketch drawn for the page and the one drawn on
    // request to agree pixel for pixel.
    EXPECT_EQ(page->resource(QTextDocument::ImageResource, QUrl(QStringLiteral("razbor://parabola.png"))).value<QImage>(),
              sketch);

    QTemporaryDir folder;
    const QString pdf = folder.filePath(QStringLiteral("неравенство.pdf"));
    const QString docx = folder.filePath(QStringLiteral("неравенство-word.docx"));
    const QString odt = folder.filePath(QStringLiteral("неравенство-odf.odt"));
    dialogs_->fileAnswers = {pdf, docx, odt};
    Press(Qt::Key_S, Qt::ControlModifier);
    window_->docxAction->trigger();
    window_->odtAction->trigger();
    ASSERT_EQ(dialogs_->boxes.size(), 3u) << dialogs_->Texts().join(u'\n').toStdString();

    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (pdftotext.isEmpty())
        GTEST_SKIP() << "pdftotext (poppler-utils) is missing";
    QProcess text;
    text.start(pdftotext, {QStringLiteral("-raw"), pdf, QStringLiteral("-")});
    ASSERT_TRUE(text.waitForFinished(30000));
    const QString printed = Comparable(QString::fromUtf8(text.readAllStandardOutput()));
    for (const QString &step : steps.split(u'\n', Qt::SkipEmptyParts))
        EXPECT_TRUE(printed.contains(Comparable(step))) << step.toStdString() << "\n" << printed.toStdString();
    // The sketch stands in for the graph, so there is exactly one picture and not both.
    EXPECT_EQ(ImagesIn(pdf), 1);
    ExpectOfficeFilesHoldTheWorking(folder, {docx, odt}, steps, window_->View().heading);
}

TEST_F(RazborWindowTest, CtrlPOpensThePrintDialog)
{
    Fill(QStringLiteral("1"), QStringLiteral("0"), QStringLiteral("-4"));
    Press(Qt::Key_P, Qt::ControlModifier);
    ASSERT_EQ(dialogs_->boxes.size(), 1u);
    // The request is recorded by the scripted dialogs like a save, under a kind of its own.
    EXPECT_EQ(dialogs_->boxes[0].kind, QStringLiteral("print"));
}

} // namespace
} // namespace tamvel::practice
