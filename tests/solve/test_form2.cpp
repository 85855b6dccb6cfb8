// The reduced-equation window driven through its keys and buttons.
#include "window_test.h"

#include "current_result.h"

#include "Tamvel01_.h"
#include "application.h"
#include "controls.h"
#include "glob_perem_.h"
#include "numeric.h"
#include "resch_nepoln_.h"

#include <QLineEdit>
#include <QTest>

#include <cmath>
#include <string>

namespace {

// Drives the window that solves x² + px + q = 0, where D = p²/4 − q and the roots are −p/2 ± √D.
// Solve() types p and q and moves from field to button with Enter. The tests then read the message
// boxes caught by the scripted dialogs, the labels, the focus and the result stored in
// glob_perem_. A solve hides Button2 and Button3 brings it back, so two solves in one test need
// Button3 between them.
const QString kSolution = QStringLiteral("ITs SOLUTION! EC\u0422\u042C \u0420\u0415\u0428\u0415\u041D\u0418\u042F!");
const QString kNoSolution = QStringLiteral("NO SOLUTION! НЕТ РЕШЕНИЙ!");
const QString kEmpty = QStringLiteral("Ну что-нибудь внесите!");

// Starts a test with Form2 open and active, on newly created forms and with a zeroed stored
// result.
class Form2Test : public WindowTest {
protected:
    void SetUp() override
    {
        // The base step creates the forms, so Form2 can be shown after it but not before.
        WindowTest::SetUp();
        ShowWindow(Form2);
    }

    // Types p and q as a user does: into the selected fields, Enter after each,
    // then Enter on the compute button.
    void Solve(const QString &p, const QString &q)
    {
        // Focusing this way selects the old text, so the typed number replaces it; Enter does the
        // same for the second field.
        tamvel::FocusControl(Form2->Edit1);
        Type(p);
        Press(Qt::Key_Return);
        Type(q);
        Press(Qt::Key_Return);
        // Fails if Button2 is still hidden from an earlier solve: Enter then raises an error box
        // and the focus stays in Edit2.
        ASSERT_EQ(Focused(), Form2->Button2);
        Press(Qt::Key_Return);
    }
};

struct Example {
    const char *name;
    const char *p, *q;
    bool solvable;
    const char *x1Shown, *x2Shown, *dShown;
    // In the order a, b, c, x1, x2, D. This window keeps p in b and q in c and leaves a at zero.
    Result stored;
};

// For p = −3 and q = 2, D = 9/4 − 2 = 0.25 and the roots are 1.5 ± 0.5. With both at zero the
// second root is −0 − 0, a negative zero, which the label shows as 0.0000. Labels keep four
// significant digits: √12345 ≈ 111.108 becomes 111.1000, and 12345 becomes 1.235E0004.
const Example kExamples[] = {
    {"initial zeros", "0", "0", true, "0.0000", "0.0000", "0.0000", {0, 0, 0, 0, -0.0, 0}},
    {"double root", "2", "1", true, "-1.0000", "-1.0000", "0.0000", {0, 2, 1, -1, -1, 0}},
    {"larger root first", "-3", "2", true, "2.0000", "1.0000", "0.2500", {0, -3, 2, 2, 1, 0.25}},
    {"reduced discriminant", "4", "3", true, "-1.0000", "-3.0000", "1.0000", {0, 4, 3, -1, -3, 1}},
    {"irrational roots", "-3", "1", true, "2.6180", "0.3820", "1.2500",
     {0, -3, 1, 1.5 + std::sqrt(1.25L), 1.5 - std::sqrt(1.25L), 1.25}},
    {"no real roots", "0", "1", false, "0.0000", "0.0000", "-1.0000", {0, 0, 1, 0, 0, -1}},
    {"wide discriminant", "0", "-12345", true, "111.1000", "-111.1000", "1.235E0004",
     {0, 0, -12345, std::sqrt(12345.0L), -std::sqrt(12345.0L), 12345}},
};

TEST_F(Form2Test, WorkedExamples)
{
    for (const Example &row : kExamples) {
        SCOPED_TRACE(row.name);
        // The previous row left Button2 hidden, and Solve needs it visible.
        Form2->Button3Click();
        Dialogs().Clear();
        Solve(QString::fromUtf8(row.p), QString::fromUtf8(row.q));
        EXPECT_EQ(Dialogs().Texts(), QStringList{row.solvable ? kSolution : kNoSolution});
        EXPECT_EQ(Dialogs().boxes.front().caption, QStringLiteral("Tamvel01"));
        EXPECT_EQ(Form2->Label6->text(), QString::fromUtf8(row.x1Shown));
        EXPECT_EQ(Form2->Label7->text(), QString::fromUtf8(row.x2Shown));
        EXPECT_EQ(Form2->Label8->text(), QString::fromUtf8(row.dShown));
        // Compares unrounded values and the signs of zeros, which the labels lose. The row without
        // real roots expects zero roots although the row before it stored others.
        ExpectSame(Current(), row.stored);
        EXPECT_FALSE(Form2->Button2->isVisible());
        EXPECT_EQ(Focused(), Form2->Button3);
    }
}

TEST_F(Form2Test, DiscriminantIsShownWhileTheNoSolutionMessageIsOpen)
{
    QString shownDuringBox;
    QString rootDuringBox;
    // Runs while a box is open, so it catches the labels as they stand behind the message.
    Dialogs().onBox = [&](const tamvel::ScriptedDialogs::Box &) {
        shownDuringBox = Form2->Label8->text();
        rootDuringBox = Form2->Label6->text();
    };
    Solve(QStringLiteral("0"), QStringLiteral("1"));
    // D = 0 − 1 reaches its label before the message opens, while the root label still has its
    // initial text. In Form3 the labels wait for the boxes to close.
    EXPECT_EQ(shownDuringBox, QStringLiteral("-1.0000"));
    EXPECT_EQ(rootDuringBox, QStringLiteral("результат"));
}

TEST_F(Form2Test, RepeatResetsTheWindowButKeepsCurrentResult)
{
    Solve(QStringLiteral("-3"), QStringLiteral("2"));
    const Result before = Current();
    Click(Form2->Button3);
    EXPECT_EQ(Form2->Edit1->text(), QStringLiteral("0"));
    EXPECT_EQ(Form2->Edit2->text(), QStringLiteral("0"));
    EXPECT_EQ(Form2->Label6->text(), QStringLiteral("результат"));
    EXPECT_EQ(Form2->Label7->text(), QStringLiteral("результат"));
    EXPECT_EQ(Form2->Label8->text(), QStringLiteral("Дискриминант"));
    EXPECT_TRUE(Form2->Button2->isVisible());
    EXPECT_EQ(Focused(), Form2->Edit1);
    // The zero is selected, so the next number typed replaces it.
    EXPECT_EQ(Form2->Edit1->selectedText(), QStringLiteral("0"));
    ExpectSame(Current(), before);
}

TEST_F(Form2Test, EmptyFieldResetsBothFieldsAndNothingElse)
{
    Solve(QStringLiteral("-3"), QStringLiteral("2"));
    Click(Form2->Button3);
    Solve(QStringLiteral("4"), QStringLiteral("3"));
    // Solving 4 and 3 leaves b, c, both roots and D non-zero, so a stray reset of the stored
    // result would show.
    const Result before = Current();
    Click(Form2->Button3);
    Form2->Edit1->setText(QStringLiteral("5"));
    Form2->Edit2->clear();
    Dialogs().Clear();
    QWidget *focusBefore = Focused();
    Form2->Button2->click(); // as Space would: the focus is not the button's

    EXPECT_EQ(Dialogs().Texts(), QStringList{kEmpty});
    // The 5 is lost too: one empty field sends both back to 0.
    EXPECT_EQ(Form2->Edit1->text(), QStringLiteral("0"));
    EXPECT_EQ(Form2->Edit2->text(), QStringLiteral("0"));
    EXPECT_EQ(Form2->Label8->text(), QStringLiteral("Дискриминант"));
    EXPECT_TRUE(Form2->Button2->isVisible());
    EXPECT_EQ(Focused(), focusBefore);
    ExpectSame(Current(), before);

    // A field of blanks is not empty: it is read, and refused as a number.
    Dialogs().Clear();
    Form2->Edit1->setText(QStringLiteral("  "));
    Click(Form2->Button2);
    EXPECT_EQ(Dialogs().Texts(), QStringList{QStringLiteral("'  ' is not a valid floating point value.")});
}

struct Refusal {
    const char *name;
    std::string p, q;
    const char *error;
};

// A double ends near 1.8E308. The digit run is 1E309, and p = 3E154 is a valid number itself but
// gives p²/4 = 2.25E308.
const Refusal kRefusals[] = {
    {"lone minus", "-", "0", "'-' is not a valid floating point value."},
    {"minus between digits", "5-", "0", "'5-' is not a valid floating point value."},
    {"second field refused after the first was read", "1", "1 2", "'1 2' is not a valid floating point value."},
    {"beyond a double", "1E400", "0", "Floating point overflow."},
    {"a run of 310 digits", "1" + std::string(309, '0'), "0", "Floating point overflow."},
    {"discriminant overflows", "3E154", "0", "Floating point overflow."},
};

TEST_F(Form2Test, RefusedInputChangesNothing)
{
    Solve(QStringLiteral("-3"), QStringLiteral("2"));
    Click(Form2->Button3);
    Solve(QStringLiteral("4"), QStringLiteral("3"));
    Click(Form2->Button3);
    const Result before = Current();
    // No Button3 between rows: a refusal leaves Button2 visible, so the next click still reaches
    // it.
    for (const Refusal &row : kRefusals) {
        SCOPED_TRACE(row.name);
        Dialogs().Clear();
        // setText does not pass through the key filter, which would drop the blank in "1 2".
        Form2->Edit1->setText(QString::fromStdString(row.p));
        Form2->Edit2->setText(QString::fromStdString(row.q));
        Click(Form2->Button2);
        ASSERT_EQ(Dialogs().boxes.size(), 1u);
        EXPECT_EQ(Dialogs().boxes[0].kind, QStringLiteral("error"));
        EXPECT_EQ(Dialogs().boxes[0].caption, QStringLiteral("Tamvel01"));
        EXPECT_EQ(Dialogs().boxes[0].text, QString::fromUtf8(row.error));
        EXPECT_EQ(Form2->Edit1->text(), QString::fromStdString(row.p));
        EXPECT_EQ(Form2->Label6->text(), QStringLiteral("результат"));
        EXPECT_EQ(Form2->Label8->text(), QStringLiteral("Дискриминант"));
        EXPECT_TRUE(Form2->Button2->isVisible());
        // In the row "1", "1 2" the first number is already read, yet b must still be 4 from the
        // last solve. Nothing is stored until the whole calculation has succeeded.
        ExpectSame(Current(), before);
    }
}

TEST_F(Form2Test, EnterTowardsTheHiddenComputeButtonIsAnError)
{
    Solve(QStringLiteral("2"), QStringLiteral("1"));
    // The solve left Button2 hidden and the focus on Button3. Back in Edit2, Enter aims at a
    // button that cannot take the focus.
    tamvel::FocusControl(Form2->Edit2);
    Dialogs().Clear();
    Type(QStringLiteral("7"));
    Press(Qt::Key_Return);
    EXPECT_EQ(Dialogs().Texts(), QStringList{QStringLiteral("Cannot focus a disabled or invisible window.")});
    EXPECT_EQ(Dialogs().boxes[0].kind, QStringLiteral("error"));
    EXPECT_EQ(Focused(), Form2->Edit2);
    EXPECT_EQ(Form2->Edit2->text(), QStringLiteral("7"));
    // Enter in the first field still moves on: its target is a field.
    tamvel::FocusControl(Form2->Edit1);
    Press(Qt::Key_Return);
    EXPECT_EQ(Focused(), Form2->Edit2);
}

TEST_F(Form2Test, KeysTheFieldsTakeAndRefuse)
{
    struct Row {
        const char *name;
        const char *typed;
        char32_t separator;
        const char *text;
    };
    // In "1.5.2" the first point is taken, the second dropped and the 2 appended, giving 1.52. A
    // typed comma or point turns into the current separator. A minus is accepted anywhere, and the
    // conversion refuses a misplaced one later.
    const Row rows[] = {
        {"second point refused", "1.5.2", U'.', "1.52"},
        {"comma typed as the separator", "1,5,2", U'.', "1.52"},
        {"point becomes a comma", "1.5", U',', "1,5"},
        {"letters, plus, e and blanks refused", "a+e 7Z", U'.', "7"},
        {"minus anywhere and repeated", "-5-", U'.', "-5-"},
        {"cyrillic letters refused", "жЁ3", U'.', "3"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // This setting outlives the form; WindowTest::SetUp puts the point back for the next test.
        tamvel::SetDecimalSeparator(row.separator);
        Form2->Edit1->clear();
        tamvel::FocusControl(Form2->Edit1);
        Type(QString::fromUtf8(row.typed));
        EXPECT_EQ(Form2->Edit1->text(), QString::fromUtf8(row.text));
    }
    // The separator test looks at the whole text, selection included.
    tamvel::SetDecimalSeparator(U'.');
    Form2->Edit1->setText(QStringLiteral("2.5"));
    // The focus leaves Edit1 and returns, which selects its whole text.
    tamvel::FocusControl(Form2->Edit2);
    tamvel::FocusControl(Form2->Edit1);
    ASSERT_EQ(Form2->Edit1->selectedText(), QStringLiteral("2.5"));
    // Typing would replace the selected 2.5, but the filter still counts its point and refuses a
    // second one.
    Type(QStringLiteral("."));
    EXPECT_EQ(Form2->Edit1->text(), QStringLiteral("2.5"));
    // Control characters (Esc, Ctrl+V) are swallowed; Backspace works.
    Form2->Edit1->setText(QStringLiteral("12"));
    // Puts the cursor at the end with nothing selected, so Backspace removes just the 2.
    Form2->Edit1->end(false);
    Press(Qt::Key_Escape);
    Press(Qt::Key_Backspace);
    EXPECT_EQ(Form2->Edit1->text(), QStringLiteral("1"));
}

TEST_F(Form2Test, FocusByEnterSelectsButAMouseClickDoesNot)
{
    tamvel::FocusControl(Form2->Edit1);
    Press(Qt::Key_Return);
    ASSERT_EQ(Focused(), Form2->Edit2);
    // Enter selected the 0 in Edit2, so the 5 replaces it. After the mouse click below nothing is
    // selected, and the 5 lands behind the 0 as "05".
    Type(QStringLiteral("5"));
    EXPECT_EQ(Form2->Edit2->text(), QStringLiteral("5"));

    ClickInto(Form2->Edit1);
    ASSERT_EQ(Focused(), Form2->Edit1);
    Type(QStringLiteral("5"));
    EXPECT_EQ(Form2->Edit1->text(), QStringLiteral("05"));

    Press(Qt::Key_Tab);
    EXPECT_EQ(Focused(), Form2->Edit2);
    EXPECT_EQ(Form2->Edit2->selectedText(), QStringLiteral("5"));
}

TEST_F(Form2Test, ExitResetsAndHides)
{
    Solve(QStringLiteral("-3"), QStringLiteral("2"));
    const Result before = Current();
    Click(Form2->Button1);
    EXPECT_FALSE(Form2->isVisible());
    ExpectSame(Current(), before);
    // Reopens the window through the main form's menu handler, to show that the reset done on exit
    // is still there.
    Form1->N2Click();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Form2));
    EXPECT_TRUE(Form2->isVisible());
    EXPECT_EQ(Form2->Edit1->text(), QStringLiteral("0"));
    EXPECT_EQ(Form2->Edit2->text(), QStringLiteral("0"));
    EXPECT_EQ(Form2->Label6->text(), QStringLiteral("результат"));
    EXPECT_EQ(Form2->Label8->text(), QStringLiteral("Дискриминант"));
    EXPECT_TRUE(Form2->Button2->isVisible());
    // On its first opening the window has the focus on Button1; after an exit it comes back on
    // Edit1.
    EXPECT_EQ(Focused(), Form2->Edit1);
}

TEST_F(Form2Test, KeywordHelpOnTheExitButtonOnly)
{
    ASSERT_EQ(Focused(), Form2->Button1);
    Press(Qt::Key_F1);
    EXPECT_TRUE(Help().requests.empty()) << "no help file set yet";

    // F1 needs both a help file and the focus on Button1. SetUp clears the file name, so the first
    // press asked for nothing.
    tamvel::Application->HelpFile = QStringLiteral("TAMVEL.HLP");
    Press(Qt::Key_F1);
    ASSERT_EQ(Help().requests.size(), 1u);
    EXPECT_EQ(Help().requests[0].file, QStringLiteral("TAMVEL.HLP"));
    EXPECT_EQ(Help().requests[0].keyword, QStringLiteral("F1"));

    tamvel::FocusControl(Form2->Edit1);
    Press(Qt::Key_F1);
    EXPECT_EQ(Help().requests.size(), 1u);
}

TEST_F(Form2Test, StrangeInputNeverEscapesTheErrorBox)
{
    const QString texts[] = {
        QString(100000, u'9'),
        QStringLiteral("\u0663\u0664"), // Arabic-Indic digits
        QStringLiteral("1\t"),
        QStringLiteral("\u0001\u007f"),
        QStringLiteral("1E5000"),
    };
    // Each text must end in a single error box, whether it is too large or not a number; an
    // exception leaving the click handler would break the test.
    for (const QString &text : texts) {
        Dialogs().Clear();
        Form2->Edit1->setText(text);
        Form2->Edit2->setText(QStringLiteral("0"));
        Click(Form2->Button2);
        ASSERT_EQ(Dialogs().boxes.size(), 1u);
        EXPECT_EQ(Dialogs().boxes[0].kind, QStringLiteral("error"));
    }
}

} // namespace
