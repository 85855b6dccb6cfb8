// The reduced-equation selection window driven through its keys and buttons.
#include "window_test.h"

#include "controls.h"
#include "current_result.h"
#include "podbor_nepoln_.h"

#include <QLineEdit>

#include <string>

namespace {

const QString kEmpty = QStringLiteral("Ну что-нибудь внесите!");
// The select button reports its own state through its caption: "подбор" at first, this text after
// a selection, "счет!" after the repeat button.
const QString kSelected = QStringLiteral("ПОДОБРАЛ!");

// The shown results and the select button's caption, as one value.
struct Shown {
    // The caption is compared along with the labels, so a test that expects no change also notices
    // a caption that moved on.
    QString p, q, D, button;
    bool operator==(const Shown &) const = default;
};

// The labels are listed in the order of the fields of Shown; their numbers do not follow that
// order.
Shown ShownNow() { return {Form4->Label8->text(), Form4->Label9->text(), Form4->Label5->text(), Form4->Button2->text()}; }

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Shown;
// without it a failed comparison would print raw bytes.
void PrintTo(const Shown &s, std::ostream *os)
{
    *os << s.p.toStdString() << " | " << s.q.toStdString() << " | " << s.D.toStdString() << " | "
        << s.button.toStdString();
}

class Form4Test : public WindowTest {
protected:
    void SetUp() override
    {
        // The base set-up comes first, as Form4 is used right after it.
        WindowTest::SetUp();
        ShowWindow(Form4);
    }

    // Types the roots as a user does: Enter after each, then Enter on the
    // select button.
    void Select(const QString &x1, const QString &x2)
    {
        // Typing has to replace the text already there: "-1" added behind the initial "0" would
        // read "0-1" and be refused.
        tamvel::FocusControl(Form4->Edit1);
        Type(x1);
        Press(Qt::Key_Return);
        // A failed ASSERT leaves only this helper, not the test that called it, so the caller's
        // own checks still run and may fail as well.
        ASSERT_EQ(Focused(), Form4->Edit2);
        Type(x2);
        Press(Qt::Key_Return);
        ASSERT_EQ(Focused(), Form4->Button2);
        Press(Qt::Key_Return);
    }
};

// 0.1·0.1 held at extended precision against q rounded to a double.
const double kTinyD = double((long double)0.1 * 0.1 - (long double)(0.1 * 0.1));

struct Example {
    const char *name;
    const char *x1, *x2;
    const char *pShown, *qShown, *dShown;
    // In the order a, b, c, x1, x2, D. A reduced equation has a = 0, with p kept in b and q in c.
    Result stored;
};

// p is the negated sum of the roots, q their product and D = p²/4 - q: roots 2 and 3 give -5, 6
// and 25/4 - 6 = 0.25. In the last row 20000 switches to the exponent form 2E0004, while the four
// digits of 2500 still fit the fixed form.
const Example kExamples[] = {
    {"roots 2 and 3", "2", "3", "-5.0000", "6.0000", "0.2500", {0, -5, 6, 2, 3, 0.25}},
    {"initial zeros: p is a negative zero", "0", "0", "0.0000", "0.0000", "0.0000", {0, -0.0, 0, 0, 0, 0}},
    {"equal roots", "4", "4", "-8.0000", "16.0000", "0.0000", {0, -8, 16, 4, 4, 0}},
    {"opposite roots: p is a negative zero", "3", "-3", "0.0000", "-9.0000", "9.0000", {0, -0.0, -9, 3, -3, 9}},
    {"negative roots", "-1", "-2", "3.0000", "2.0000", "0.2500", {0, 3, 2, -1, -2, 0.25}},
    {"a zero root", "0", "5", "-5.0000", "0.0000", "6.2500", {0, -5, 0, 0, 5, 6.25}},
    {"fractional roots", "0.5", "-1.5", "1.0000", "-0.7500", "1.0000", {0, 1, -0.75, 0.5, -1.5, 1}},
    {"equal roots a double cannot hold", "0.1", "0.1", "-0.2000", "0.0100", "0.0000",
     {0, -0.2, 0.1 * 0.1, 0.1, 0.1, kTinyD}},
    {"q wider than the precision", "100", "200", "-300.0000", "2E0004", "2500.0000", {0, -300, 20000, 100, 200, 2500}},
};

TEST_F(Form4Test, WorkedExamples)
{
    for (const Example &row : kExamples) {
        SCOPED_TRACE(row.name);
        Dialogs().Clear();
        Select(QString::fromUtf8(row.x1), QString::fromUtf8(row.x2));
        EXPECT_TRUE(Dialogs().boxes.empty());
        // The extra parentheses keep the macro from taking the commas inside the braces as
        // separators between its arguments.
        EXPECT_EQ(ShownNow(), (Shown{QString::fromUtf8(row.pShown), QString::fromUtf8(row.qShown),
                                     QString::fromUtf8(row.dShown), kSelected}));
        ExpectSame(Current(), row.stored);
        EXPECT_TRUE(Form4->Button2->isVisible());
        EXPECT_EQ(Focused(), Form4->Button3);
        // All rows share one window, so the repeat button puts the fields and the caption back
        // before the next row.
        Click(Form4->Button3);
    }
}

TEST_F(Form4Test, TinyNegativeDiscriminantOfEqualInexactRoots)
{
    // The double 0.1 squared is about 0.01 + 1.11e-18, but q is rounded to the double nearest
    // that, about 0.01 + 1.94e-18. The difference is -8.3e-19, so equal roots can store a D below
    // zero while the label shows 0.0000.
    Select(QStringLiteral("0.1"), QStringLiteral("0.1"));
    EXPECT_LT(glob_perem_::D, 0);
    EXPECT_NEAR(glob_perem_::D, -8.3e-19, 0.1e-19);
}

TEST_F(Form4Test, ButtonCaptionCycle)
{
    EXPECT_EQ(Form4->Button2->text(), QStringLiteral("подбор"));
    Select(QStringLiteral("2"), QStringLiteral("3"));
    const Shown first = ShownNow();
    EXPECT_EQ(first.button, kSelected);

    // Selecting again from the same texts gives the same window.
    Click(Form4->Button2);
    EXPECT_EQ(ShownNow(), first);
    EXPECT_EQ(Focused(), Form4->Button3);

    // Taken before the repeat button, which resets what the window shows but must leave the stored
    // result alone.
    const Result kept = Current();
    Press(Qt::Key_Return); // Enter on the focused repeat button
    EXPECT_EQ(ShownNow(), (Shown{QStringLiteral("результат"), QStringLiteral("результат"),
                                 QStringLiteral("Дискриминант"), QStringLiteral("счет!")}));
    EXPECT_EQ(Form4->Edit1->text(), QStringLiteral("0"));
    EXPECT_EQ(Form4->Edit2->text(), QStringLiteral("0"));
    // The focus goes to the select button and not to the first field, which is why the next Enter
    // selects at once.
    EXPECT_EQ(Focused(), Form4->Button2);
    ExpectSame(Current(), kept);

    Press(Qt::Key_Return); // the focused select button selects from "0" and "0"
    EXPECT_EQ(Form4->Button2->text(), kSelected);
    EXPECT_EQ(Form4->Label5->text(), QStringLiteral("0.0000"));
    // p is -(0 + 0), a negative zero, so the expected value is written -0.0.
    ExpectSame(Current(), {0, -0.0, 0, 0, 0, 0});
}

TEST_F(Form4Test, EmptyFieldResetsBothFieldsAndNothingElse)
{
    // Starts from a finished selection, so that a reset of the labels, the caption or the stored
    // result would show.
    Select(QStringLiteral("2"), QStringLiteral("3"));
    const Shown shown = ShownNow();
    const Result kept = Current();
    for (QLineEdit *empty : {Form4->Edit1, Form4->Edit2}) {
        SCOPED_TRACE(empty->objectName().toStdString());
        // Both fields get a value other than "0" before one is emptied; the "0" found in the other
        // field afterwards can then only come from the reset.
        Form4->Edit1->setText(QStringLiteral("5"));
        Form4->Edit2->setText(QStringLiteral("7"));
        empty->clear();
        tamvel::FocusControl(Form4->Edit2);
        Dialogs().Clear();
        Form4->Button2->click(); // as Space would, with the focus elsewhere
        EXPECT_EQ(Dialogs().Texts(), QStringList{kEmpty});
        EXPECT_EQ(Form4->Edit1->text(), QStringLiteral("0"));
        EXPECT_EQ(Form4->Edit2->text(), QStringLiteral("0"));
        EXPECT_EQ(ShownNow(), shown);
        EXPECT_EQ(Focused(), Form4->Edit2);
        ExpectSame(Current(), kept);
    }

    // Blanks alone are not empty: they are read, and refused as a number.
    Dialogs().Clear();
    // One blank is enough. The message quotes the text as it stands in the field, untrimmed.
    Form4->Edit1->setText(QStringLiteral(" "));
    Click(Form4->Button2);
    EXPECT_EQ(Dialogs().Texts(), QStringList{QStringLiteral("' ' is not a valid floating point value.")});
}

struct Refusal {
    const char *name;
    std::string x1, x2;
    const char *error;
};

// The overflow rows fail at successive stages. 1E308 + 1E308 is 2E308, above the largest double of
// about 1.8E308; 1E155 squared is 1E310. With 3E154 and 0 both p and q fit, but p²/4 is 2.25E308,
// so only the discriminant fails.
const Refusal kRefusals[] = {
    {"lone minus", "-", "0", "'-' is not a valid floating point value."},
    {"minus between digits", "5-5", "0", "'5-5' is not a valid floating point value."},
    {"second root refused after the first was read", "1", "2..", "'2..' is not a valid floating point value."},
    {"beyond a double", "1E400", "0", "Floating point overflow."},
    {"sum overflows", "1E308", "1E308", "Floating point overflow."},
    {"product overflows", "1E155", "1E155", "Floating point overflow."},
    {"discriminant overflows", "3E154", "0", "Floating point overflow."},
};

TEST_F(Form4Test, RefusedInputChangesNothing)
{
    // Once with a selection on show, once after the repeat button, so that
    // neither the labels nor the caption can change unnoticed.
    for (const bool repeated : {false, true}) {
        // Each pass makes its own selection, so the stored result is not all zeros and a wrong
        // write would be noticed.
        Select(QStringLiteral("2"), QStringLiteral("3"));
        if (repeated)
            Click(Form4->Button3);
        const Shown shown = ShownNow();
        const Result kept = Current();
        for (const Refusal &row : kRefusals) {
            SCOPED_TRACE(std::string(row.name) + (repeated ? " after repeat" : " after a selection"));
            Form4->Edit1->setText(QString::fromStdString(row.x1));
            Form4->Edit2->setText(QString::fromStdString(row.x2));
            tamvel::FocusControl(Form4->Edit1);
            Dialogs().Clear();
            Form4->Button2->click();
            // An ASSERT, because the next lines read boxes[0], which must exist.
            ASSERT_EQ(Dialogs().boxes.size(), 1u);
            EXPECT_EQ(Dialogs().boxes[0].kind, QStringLiteral("error"));
            EXPECT_EQ(Dialogs().boxes[0].caption, QStringLiteral("Tamvel01"));
            EXPECT_EQ(Dialogs().boxes[0].text, QString::fromUtf8(row.error));
            // Refused text stays in both fields, whereas an empty field resets them to "0".
            EXPECT_EQ(Form4->Edit1->text(), QString::fromStdString(row.x1));
            EXPECT_EQ(Form4->Edit2->text(), QString::fromStdString(row.x2));
            EXPECT_EQ(ShownNow(), shown);
            EXPECT_EQ(Focused(), Form4->Edit1);
            ExpectSame(Current(), kept);
        }
        // Brings the fields back to "0" and the caption to "счет!" before the next pass selects
        // again.
        Click(Form4->Button3);
    }
}

} // namespace
