// The complete-equation window driven through its keys and buttons.
#include "window_test.h"

#include "current_result.h"

#include "controls.h"
#include "glob_perem_.h"
#include "resch_poln_.h"

#include <QLineEdit>

#include <cmath>
#include <string>

namespace {

// The Russian words spelled by code point, so a Latin look-alike shows.
const QString kSolution = QStringLiteral("ITs SOLUTION! \u0415\u0441\u0442\u044C \u0440\u0435\u0448\u0435\u043D\u0438\u044F!");
// Form2 writes its Russian words in capitals, so the two windows' strings are not interchangeable.
const QString kNoSolution = QStringLiteral("NO SOLUTION! \u041D\u0435\u0442 \u0440\u0435\u0448\u0435\u043D\u0438\u0439!");
// Follows kSolution as a second box when a is zero, because the first verdict looks at D alone.
const QString kIncomplete = QStringLiteral(
    "NO SOLUTION! \u042D\u0442\u043E \u043D\u0435\u043F\u043E\u043B\u043D\u043E\u0435 "
    "\u0443\u0440\u0430\u0432\u043D\u0435\u043D\u0438\u0435!");
const QString kEmpty = QStringLiteral("Ну что-нибудь внесите!");
const QString kResult = QStringLiteral("результат");
const QString kDiscriminant = QStringLiteral("Дискриминант");

// The three result labels and whether "счет" is there, as one value.
struct Shown {
    QString D, x1, x2;
    bool computeVisible;
    bool operator==(const Shown &) const = default;
};

// Label5 holds D, Label9 x1 and Label10 x2, in the member order of Shown.
Shown ShownNow() { return {Form3->Label5->text(), Form3->Label9->text(), Form3->Label10->text(), Form3->Button2->isVisible()}; }

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Shown. A
// failed comparison then prints readable labels instead of raw bytes.
void PrintTo(const Shown &s, std::ostream *os)
{
    *os << s.D.toStdString() << " | " << s.x1.toStdString() << " | " << s.x2.toStdString()
        << (s.computeVisible ? " | счет shown" : " | счет hidden");
}

// The window before a solve and after Button3. It copies the two label texts, so it has to be
// defined below them.
const Shown kReady{kDiscriminant, kResult, kResult, true};

// Tests the window for ax² + bx + c = 0, where D = b² − 4ac, x1 = (−b − √D)/(2a) and x2 = (−b +
// √D)/(2a). As in Form2, a solve hides Button2 until Button3 is pressed.
class Form3Test : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        ShowWindow(Form3);
    }

    // Types a, b and c as a user does: Enter after each, then Enter on "счет".
    void Solve(const QString &a, const QString &b, const QString &c)
    {
        tamvel::FocusControl(Form3->Edit1);
        Type(a);
        Press(Qt::Key_Return);
        // Checking the focus after each Enter stops a number from being typed into the wrong
        // field.
        ASSERT_EQ(Focused(), Form3->Edit2);
        Type(b);
        Press(Qt::Key_Return);
        ASSERT_EQ(Focused(), Form3->Edit3);
        Type(c);
        Press(Qt::Key_Return);
        ASSERT_EQ(Focused(), Form3->Button2);
        Press(Qt::Key_Return);
    }
};

// Rounded to a double once, from the extended root. The irrational row below has D = 1 + 4 = 5.
const double kSqrt5 = double(std::sqrt(5.0L));

struct Example {
    const char *name;
    const char *a, *b, *c;
    // The boxes in the order they open; a zero a gives two.
    QStringList messages;
    const char *dShown, *x1Shown, *x2Shown;
    Result stored;
};

// For 1, −3, 2: D = 9 − 8 = 1, x1 = (3 − 1)/2 = 1 and x2 = (3 + 1)/2 = 2. A negative a turns the
// order round: −1, 0, 4 gives D = 16, x1 = −4/−2 = 2 and x2 = 4/−2 = −2. With a at zero, D = b² is
// still shown and stored while both roots are zero. For 1, 0, 0 the first root is (−0 − 0)/2, a
// negative zero.
const Example kExamples[] = {
    {"initial zeros", "0", "0", "0", {kSolution, kIncomplete}, "0.0000", "0.0000", "0.0000", {0, 0, 0, 0, 0, 0}},
    {"a zero refused after the verdict", "0", "3", "7", {kSolution, kIncomplete}, "9.0000", "0.0000", "0.0000",
     {0, 3, 7, 0, 0, 9}},
    {"ascending roots", "1", "-3", "2", {kSolution}, "1.0000", "1.0000", "2.0000", {1, -3, 2, 1, 2, 1}},
    {"negative a: descending roots", "-1", "0", "4", {kSolution}, "16.0000", "2.0000", "-2.0000", {-1, 0, 4, 2, -2, 16}},
    {"double root", "1", "2", "1", {kSolution}, "0.0000", "-1.0000", "-1.0000", {1, 2, 1, -1, -1, 0}},
    {"no real roots", "1", "0", "1", {kNoSolution}, "-4.0000", "0.0000", "0.0000", {1, 0, 1, 0, 0, -4}},
    {"x1 a negative zero", "1", "0", "0", {kSolution}, "0.0000", "0.0000", "0.0000", {1, 0, 0, -0.0, 0, 0}},
    {"irrational roots", "1", "1", "-1", {kSolution}, "5.0000", "-1.6180", "0.6180",
     {1, 1, -1, (-1 - kSqrt5) / 2, (kSqrt5 - 1) / 2, 5}},
    {"negative zero a is still zero", "-0", "2", "0", {kSolution, kIncomplete}, "4.0000", "0.0000", "0.0000",
     {-0.0, 2, 0, 0, 0, 4}},
};

TEST_F(Form3Test, WorkedExamples)
{
    for (const Example &row : kExamples) {
        SCOPED_TRACE(row.name);
        Dialogs().Clear();
        Solve(QString::fromUtf8(row.a), QString::fromUtf8(row.b), QString::fromUtf8(row.c));
        EXPECT_EQ(Dialogs().Texts(), row.messages);
        for (const auto &box : Dialogs().boxes) {
            // The refusal of a zero a is an ordinary message too, not an error box.
            EXPECT_EQ(box.kind, QStringLiteral("message"));
            EXPECT_EQ(box.caption, QStringLiteral("Tamvel01"));
        }
        EXPECT_EQ(ShownNow(), (Shown{QString::fromUtf8(row.dShown), QString::fromUtf8(row.x1Shown),
                                     QString::fromUtf8(row.x2Shown), false}));
        ExpectSame(Current(), row.stored);
        EXPECT_EQ(Focused(), Form3->Button3);
        // Brings Button2 back for the next row's Solve; the first row starts from the state SetUp
        // left.
        Click(Form3->Button3);
    }
}

TEST_F(Form3Test, LabelsWaitUntilTheMessagesAreClosed)
{
    QList<Shown> duringBoxes;
    Dialogs().onBox = [&](const tamvel::ScriptedDialogs::Box &) { duringBoxes.append(ShownNow()); };
    Solve(QStringLiteral("1"), QStringLiteral("0"), QStringLiteral("1"));
    // Without this reset the second solve would start with the first one's labels and a hidden
    // Button2.
    Click(Form3->Button3);
    Solve(QStringLiteral("0"), QStringLiteral("3"), QStringLiteral("7"));
    // One box for 1, 0, 1 and two for the zero a.
    ASSERT_EQ(duringBoxes.size(), 3);
    for (const Shown &shown : duringBoxes)
        EXPECT_EQ(shown, kReady);
}

TEST_F(Form3Test, ExtendedIntermediates)
{
    // b² and 4ac are both 2^1200, beyond a double; D and the roots are not.
    SolveComplete(std::ldexp(1.0, 598), std::ldexp(1.0, 600), std::ldexp(1.0, 600));
    EXPECT_EQ(Dialogs().Texts(), QStringList{kSolution});
    // D is 2^1200 − 2^1200 = 0, so both roots are −2^600 / 2^599 = −2.
    ExpectSame(Current(), {std::ldexp(1.0, 598), std::ldexp(1.0, 600), std::ldexp(1.0, 600), -2, -2, 0});
}

TEST_F(Form3Test, RepeatResetsTheWindowButKeepsCurrentResult)
{
    Solve(QStringLiteral("1"), QStringLiteral("-3"), QStringLiteral("2"));
    const Result kept = Current();
    Press(Qt::Key_Return); // Enter on the focused repeat button
    EXPECT_EQ(ShownNow(), kReady);
    for (QLineEdit *field : {Form3->Edit1, Form3->Edit2, Form3->Edit3})
        EXPECT_EQ(field->text(), QStringLiteral("0"));
    EXPECT_EQ(Focused(), Form3->Edit1);
    EXPECT_EQ(Form3->Edit1->selectedText(), QStringLiteral("0"));
    ExpectSame(Current(), kept);
}

TEST_F(Form3Test, EmptyFieldResetsAllThreeAndNothingElse)
{
    Solve(QStringLiteral("1"), QStringLiteral("-3"), QStringLiteral("2"));
    Click(Form3->Button3);
    const Result kept = Current();
    // Empties one field at a time while the other two hold numbers, so a check that skips a field
    // would be noticed.
    for (QLineEdit *empty : {Form3->Edit1, Form3->Edit2, Form3->Edit3}) {
        SCOPED_TRACE(empty->objectName().toStdString());
        Form3->Edit1->setText(QStringLiteral("5"));
        Form3->Edit2->setText(QStringLiteral("6"));
        Form3->Edit3->setText(QStringLiteral("7"));
        empty->clear();
        // Edit2 is not where Button3 puts the focus, so a handler that moved it to Edit1 would be
        // caught.
        tamvel::FocusControl(Form3->Edit2);
        Dialogs().Clear();
        Form3->Button2->click(); // as Space would, with the focus elsewhere
        EXPECT_EQ(Dialogs().Texts(), QStringList{kEmpty});
        for (QLineEdit *field : {Form3->Edit1, Form3->Edit2, Form3->Edit3})
            EXPECT_EQ(field->text(), QStringLiteral("0"));
        EXPECT_EQ(ShownNow(), kReady);
        EXPECT_EQ(Focused(), Form3->Edit2);
        ExpectSame(Current(), kept);
    }
    Dialogs().Clear();
    Form3->Edit3->setText(QStringLiteral(" "));
    Form3->Button2->click();
    EXPECT_EQ(Dialogs().Texts(), QStringList{QStringLiteral("' ' is not a valid floating point value.")});
}

struct Refusal {
    const char *name;
    std::string a, b, c;
    // A list, because an overflow in the roots comes after the verdict box.
    QStringList boxes;
};

const QString kOverflow = QStringLiteral("Floating point overflow.");

// 2E154 squared is 4E308, beyond a double, and this is found before a is tested for zero. In the
// last two rows D = 1E20 fits, but 2a is 2E-310: with b = 1E10, x1 = −2E10 / 2E-310 = −1E320. With
// b = −1E10, x1 is 0 and x2 overflows instead.
const Refusal kRefusals[] = {
    {"lone minus", "-", "0", "0", {QStringLiteral("'-' is not a valid floating point value.")}},
    {"minus between digits", "1", "2-", "0", {QStringLiteral("'2-' is not a valid floating point value.")}},
    {"c refused after a and b were read", "1", "2", "1 1", {QStringLiteral("'1 1' is not a valid floating point value.")}},
    {"beyond a double", "1", "1E400", "0", {kOverflow}},
    {"a run of 310 digits", "1" + std::string(309, '0'), "0", "0", {kOverflow}},
    {"discriminant overflows", "0", "2E154", "0", {kOverflow}},
    {"discriminant overflows through 4ac", "-1E200", "0", "1E200", {kOverflow}},
    {"first root overflows after the verdict", "1E-310", "1E10", "0", {kSolution, kOverflow}},
    {"second root overflows after the verdict", "1E-310", "-1E10", "0", {kSolution, kOverflow}},
};

TEST_F(Form3Test, RefusedInputChangesNothing)
{
    Solve(QStringLiteral("1"), QStringLiteral("-3"), QStringLiteral("2"));
    Click(Form3->Button3);
    const Result kept = Current();
    for (const Refusal &row : kRefusals) {
        SCOPED_TRACE(row.name);
        Form3->Edit1->setText(QString::fromStdString(row.a));
        Form3->Edit2->setText(QString::fromStdString(row.b));
        Form3->Edit3->setText(QString::fromStdString(row.c));
        tamvel::FocusControl(Form3->Edit3);
        Dialogs().Clear();
        // No reset is needed between rows, as a refusal leaves Button2 visible.
        Form3->Button2->click();
        EXPECT_EQ(Dialogs().Texts(), row.boxes);
        ASSERT_FALSE(Dialogs().boxes.empty());
        // The error is the last box; in the root overflow rows the verdict stands before it as a
        // message.
        EXPECT_EQ(Dialogs().boxes.back().kind, QStringLiteral("error"));
        EXPECT_EQ(Form3->Edit1->text(), QString::fromStdString(row.a));
        EXPECT_EQ(Form3->Edit2->text(), QString::fromStdString(row.b));
        EXPECT_EQ(Form3->Edit3->text(), QString::fromStdString(row.c));
        // Holds even after a verdict box: labels and stored result change once both roots are
        // known to fit.
        EXPECT_EQ(ShownNow(), kReady);
        EXPECT_EQ(Focused(), Form3->Edit3);
        ExpectSame(Current(), kept);
    }
}

TEST_F(Form3Test, EnterTowardsTheHiddenComputeButtonIsAnError)
{
    Solve(QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("1"));
    // The solve moved the focus to Button3 and hid Button2, which is where Enter in Edit3 leads.
    tamvel::FocusControl(Form3->Edit3);
    Type(QStringLiteral("7"));
    Dialogs().Clear();
    Press(Qt::Key_Return);
    EXPECT_EQ(Dialogs().Texts(), QStringList{QStringLiteral("Cannot focus a disabled or invisible window.")});
    EXPECT_EQ(Dialogs().boxes[0].kind, QStringLiteral("error"));
    EXPECT_EQ(Focused(), Form3->Edit3);
    EXPECT_EQ(Form3->Edit3->text(), QStringLiteral("7"));
    // The other fields' targets are fields, which can still take the focus.
    tamvel::FocusControl(Form3->Edit1);
    Press(Qt::Key_Return);
    EXPECT_EQ(Focused(), Form3->Edit2);
    Press(Qt::Key_Return);
    EXPECT_EQ(Focused(), Form3->Edit3);
}

} // namespace
