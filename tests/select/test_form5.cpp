// The complete-equation selection window driven through its keys and buttons.
#include "window_test.h"

#include "controls.h"
#include "current_result.h"
#include "errors.h"
#include "podbor_poln_.h"

#include <QLineEdit>

#include <cmath>
#include <string>

namespace {

const QString kEmpty = QStringLiteral("Ну что-нибудь внесите!");
// Latin and Cyrillic letters that look alike are mixed here, so retyping the text can change it
// invisibly; ZeroLeadingCoefficientIsRefused checks the script letter by letter.
const QString kZeroA = QStringLiteral("a = 0? NO! Так с квадрат. уравн. не бывает! Измени!");
const QString kPossible = QStringLiteral("возможно");
const QString kImpossible = QStringLiteral("невозможно");
const QString kResult = QStringLiteral("результат");

// The shown coefficients, the verdict and whether "счет" is there, as one value.
struct Shown {
    QString a, b, c, verdict;
    // "счет" disappears after a successful selection and comes back with the repeat button, so its
    // visibility is part of the window's state.
    bool computeVisible;
    bool operator==(const Shown &) const = default;
};

// Needs Form5 to be on show, because isVisible is false for a button whose window is hidden.
Shown ShownNow()
{
    return {Form5->Label9->text(), Form5->Label10->text(), Form5->Label11->text(), Form5->Label13->text(),
            Form5->Button2->isVisible()};
}

void PrintTo(const Shown &s, std::ostream *os)
{
    *os << s.a.toStdString() << " | " << s.b.toStdString() << " | " << s.c.toStdString() << " | "
        << s.verdict.toStdString() << (s.computeVisible ? " | счет shown" : " | счет hidden");
}

// The state the repeat button restores: placeholder words for the coefficients, the favourable
// verdict and "счет" back in place.
const Shown kReady{kResult, kResult, kResult, kPossible, true};

class Form5Test : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        ShowWindow(Form5);
    }

    // Types the roots and a as a user does: Tab from the first root (its
    // Enter would skip to "счет"), Enter after the others, Enter on "счет".
    void Select(const QString &x1, const QString &x2, const QString &a)
    {
        // Works only while "счет" is visible, as the last two steps focus and press it. After a
        // successful selection the repeat button must therefore come first; after a refused a it
        // need not, since "счет" then stays.
        tamvel::FocusControl(Form5->Edit1);
        Type(x1);
        Press(Qt::Key_Tab);
        ASSERT_EQ(Focused(), Form5->Edit2);
        Type(x2);
        Press(Qt::Key_Return);
        ASSERT_EQ(Focused(), Form5->Edit3);
        Type(a);
        Press(Qt::Key_Return);
        ASSERT_EQ(Focused(), Form5->Button2);
        Press(Qt::Key_Return);
    }

    // Fills the fields directly and presses "счет" from the keyboard.
    void SelectTexts(const QString &x1, const QString &x2, const QString &a)
    {
        // Takes texts as they are, without the keyboard and the focus path between the fields.
        // "счет" must be visible here too, as a hidden button cannot take the focus.
        Form5->Edit1->setText(x1);
        Form5->Edit2->setText(x2);
        Form5->Edit3->setText(a);
        tamvel::FocusControl(Form5->Button2);
        Press(Qt::Key_Return);
    }
};

struct Example {
    const char *name;
    const char *x1, *x2, *a;
    const char *aShown, *bShown, *cShown;
    // In the order a, b, c, x1, x2, D, where D is b² - 4ac and not the p²/4 - q of the reduced
    // form.
    Result stored;
};

// b = -a(x1 + x2) and c = a·x1·x2: roots 2 and 3 with a = -2 give b = 10, c = -12 and D = 100 - 96
// = 4. Labels show two decimals but at most six significant digits, so -1234.5678 becomes
// -1234.57, and 2000000, with seven digits, becomes 2E06.
const Example kExamples[] = {
    {"initial values: b is a negative zero", "0", "0", "1", "1.00", "0.00", "0.00", {1, -0.0, 0, 0, 0, 0}},
    {"roots 2 and 3", "2", "3", "1", "1.00", "-5.00", "6.00", {1, -5, 6, 2, 3, 1}},
    {"negative leading coefficient", "2", "3", "-2", "-2.00", "10.00", "-12.00", {-2, 10, -12, 2, 3, 4}},
    {"negative roots", "-1", "-4", "1", "1.00", "5.00", "4.00", {1, 5, 4, -1, -4, 9}},
    {"opposite roots: b is a negative zero", "3", "-3", "1", "1.00", "0.00", "-9.00", {1, -0.0, -9, 3, -3, 36}},
    {"equal fractional roots", "0.5", "0.5", "2", "2.00", "-2.00", "0.50", {2, -2, 0.5, 0.5, 0.5, 0}},
    {"c wider than the precision", "1000", "2000", "1", "1.00", "-3000.00", "2E06",
     {1, -3000, 2000000, 1000, 2000, 1000000}},
    {"six significant digits", "1234.5678", "0", "1", "1.00", "-1234.57", "0.00",
     {1, -1234.5678, 0, 1234.5678, 0, double((long double)1234.5678 * 1234.5678)}},
};

TEST_F(Form5Test, WorkedExamples)
{
    for (const Example &row : kExamples) {
        SCOPED_TRACE(row.name);
        Dialogs().Clear();
        Select(QString::fromUtf8(row.x1), QString::fromUtf8(row.x2), QString::fromUtf8(row.a));
        EXPECT_TRUE(Dialogs().boxes.empty());
        // The last value is false because a successful selection hides "счет".
        EXPECT_EQ(ShownNow(), (Shown{QString::fromUtf8(row.aShown), QString::fromUtf8(row.bShown),
                                     QString::fromUtf8(row.cShown), kPossible, false}));
        ExpectSame(Current(), row.stored);
        EXPECT_EQ(Focused(), Form5->Button3);
        EXPECT_EQ(Form5->Label5->text(), QStringLiteral("Дискрименант")); // never written
        // Needed between rows: it brings "счет" back, without which the next Select would stop at
        // its last focus check.
        Click(Form5->Button3);
    }
}

TEST_F(Form5Test, RepeatResetsTheWindowButKeepsCurrentResult)
{
    // a is -2 and not 1, so that the return of its field to "1" can be told from a field left
    // alone.
    Select(QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("-2"));
    const Result kept = Current();
    Press(Qt::Key_Return); // Enter on the focused repeat button
    EXPECT_EQ(ShownNow(), kReady);
    EXPECT_EQ(Form5->Edit1->text(), QStringLiteral("0"));
    EXPECT_EQ(Form5->Edit2->text(), QStringLiteral("0"));
    EXPECT_EQ(Form5->Edit3->text(), QStringLiteral("1"));
    EXPECT_EQ(Focused(), Form5->Edit1);
    // The "0" is selected as well as focused, so the next typed root replaces it.
    EXPECT_EQ(Form5->Edit1->selectedText(), QStringLiteral("0"));
    ExpectSame(Current(), kept);
}

TEST_F(Form5Test, EnterFromTheFirstRootSkipsToCompute)
{
    // Only the first root is typed. The others keep their initial 0 and 1, which gives b = -7 and
    // c = 0.
    tamvel::FocusControl(Form5->Edit1);
    Type(QStringLiteral("7"));
    Press(Qt::Key_Return);
    EXPECT_EQ(Focused(), Form5->Button2);
    Press(Qt::Key_Return);
    EXPECT_EQ(ShownNow(), (Shown{QStringLiteral("1.00"), QStringLiteral("-7.00"), QStringLiteral("0.00"), kPossible, false}));

    // "счет" is hidden now: Enter towards it fails and leaves the field as it is.
    for (QLineEdit *field : {Form5->Edit1, Form5->Edit3}) {
        SCOPED_TRACE(field->objectName().toStdString());
        tamvel::FocusControl(field);
        Type(QStringLiteral("5"));
        Dialogs().Clear();
        Press(Qt::Key_Return);
        EXPECT_EQ(Dialogs().Texts(), QStringList{QStringLiteral("Cannot focus a disabled or invisible window.")});
        EXPECT_EQ(Dialogs().boxes[0].kind, QStringLiteral("error"));
        EXPECT_EQ(Focused(), field);
        EXPECT_EQ(field->text(), QStringLiteral("5"));
    }
    tamvel::FocusControl(Form5->Edit2);
    Press(Qt::Key_Return);
    EXPECT_EQ(Focused(), Form5->Edit3);
}

TEST_F(Form5Test, ZeroLeadingCoefficientIsRefused)
{
    Select(QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("1"));
    Click(Form5->Button3);
    // The result of roots 2 and 3 is kept, so that any write during the refusals below would show
    // against it.
    const Result kept = Current();
    // Three spellings of zero, a negative zero among them; the test for a must go by the value and
    // not by the text.
    for (const char *zero : {"0", "-0", "0.0"}) {
        SCOPED_TRACE(zero);
        Dialogs().Clear();
        Select(QStringLiteral("4"), QStringLiteral("5"), QString::fromUtf8(zero));
        EXPECT_EQ(Dialogs().Texts(), QStringList{kZeroA});
        // A zero a changes the verdict and leaves "счет" visible, so the next turn can select
        // again without the repeat button.
        EXPECT_EQ(ShownNow(), (Shown{kResult, kResult, kResult, kImpossible, true}));
        EXPECT_EQ(Form5->Edit1->text(), QStringLiteral("0"));
        EXPECT_EQ(Form5->Edit2->text(), QStringLiteral("0"));
        // Only the roots go back to "0"; the refused a stays as it was typed.
        EXPECT_EQ(Form5->Edit3->text(), QString::fromUtf8(zero));
        EXPECT_EQ(Focused(), Form5->Button2);
        ExpectSame(Current(), kept);
    }
    // Only a, N and O are Latin; every other letter is Cyrillic.
    for (int i = 0; i < kZeroA.size(); ++i) {
        const QChar ch = kZeroA[i];
        if (ch.isLetter()) {
            EXPECT_EQ(ch.script() == QChar::Script_Latin, i < 10) << i;
        }
    }

    // The verdict outlives a later selection, until the repeat button.
    tamvel::FocusControl(Form5->Edit3);
    Type(QStringLiteral("3"));
    Press(Qt::Key_Return);
    Press(Qt::Key_Return);
    // The refusal had reset the roots to 0, so a = 3 gives a negative zero for b, shown as 0.00.
    // The selection succeeds and hides "счет", yet the verdict stays "невозможно".
    EXPECT_EQ(ShownNow(), (Shown{QStringLiteral("3.00"), QStringLiteral("0.00"), QStringLiteral("0.00"), kImpossible, false}));
    ExpectSame(Current(), {3, -0.0, 0, 0, 0, 0});
    Click(Form5->Button3);
    EXPECT_EQ(ShownNow(), kReady);
}

TEST_F(Form5Test, EmptyFieldResetsTheFieldsAndNothingElse)
{
    Select(QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("1"));
    Click(Form5->Button3);
    const Result kept = Current();
    for (QLineEdit *empty : {Form5->Edit1, Form5->Edit2, Form5->Edit3}) {
        SCOPED_TRACE(empty->objectName().toStdString());
        // 5, 6 and 2 all differ from the reset values 0, 0 and 1, so a field that was not reset is
        // noticed.
        Form5->Edit1->setText(QStringLiteral("5"));
        Form5->Edit2->setText(QStringLiteral("6"));
        Form5->Edit3->setText(QStringLiteral("2"));
        empty->clear();
        tamvel::FocusControl(Form5->Edit2);
        Dialogs().Clear();
        Form5->Button2->click(); // as Space would, with the focus elsewhere
        EXPECT_EQ(Dialogs().Texts(), QStringList{kEmpty});
        EXPECT_EQ(Form5->Edit1->text(), QStringLiteral("0"));
        EXPECT_EQ(Form5->Edit2->text(), QStringLiteral("0"));
        // The field for a goes back to "1", not to "0", which would be refused as a leading
        // coefficient.
        EXPECT_EQ(Form5->Edit3->text(), QStringLiteral("1"));
        EXPECT_EQ(ShownNow(), kReady);
        EXPECT_EQ(Focused(), Form5->Edit2);
        ExpectSame(Current(), kept);
    }
    // The verdict is kept too.
    SelectTexts(QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("0"));
    Form5->Edit3->clear();
    Form5->Button2->click();
    EXPECT_EQ(Form5->Label13->text(), kImpossible);

    Dialogs().Clear();
    Form5->Edit3->setText(QStringLiteral("  "));
    Form5->Button2->click();
    // The message quotes both blanks, so the text is not trimmed before it is reported.
    EXPECT_EQ(Dialogs().Texts(), QStringList{QStringLiteral("'  ' is not a valid floating point value.")});
}

struct Refusal {
    const char *name;
    std::string x1, x2, a;
    const char *error;
};

// Each overflow row passes the stages before its own. 1E300 times 1E10 breaks b. 1E154 times 1E154
// is 1E308 and fits, but ten times that breaks c. With 1E160 and 0, b and c fit and b² = 1E320
// does not. In the last row the sum is 0 and c is -1E260, but 4ac reaches 4E320 in size.
const Refusal kRefusals[] = {
    {"lone minus", "-", "0", "1", "'-' is not a valid floating point value."},
    {"minus between digits", "1", "2-3", "1", "'2-3' is not a valid floating point value."},
    {"a refused after both roots were read", "1", "2", "--1", "'--1' is not a valid floating point value."},
    {"a root beyond a double", "1E400", "0", "1", "Floating point overflow."},
    {"sum overflows", "1E308", "1E308", "1", "Floating point overflow."},
    {"product overflows", "1E155", "1E155", "1", "Floating point overflow."},
    {"b overflows", "1E300", "0", "1E10", "Floating point overflow."},
    {"c overflows", "1E154", "1E154", "10", "Floating point overflow."},
    {"discriminant overflows: the last selection stays whole", "1E160", "0", "1", "Floating point overflow."},
    {"discriminant overflows through a", "1E100", "-1E100", "1E60", "Floating point overflow."},
};

TEST_F(Form5Test, RefusedInputChangesNothing)
{
    // This selection supplies the stored result that must survive; the zero a tried next stores
    // nothing.
    Select(QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("-2"));
    Click(Form5->Button3);
    // A verdict other than the initial one, so that a reset would show.
    SelectTexts(QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"));
    const Shown shown = ShownNow();
    // Stops the test if the starting verdict is not the one it relies on, since the later
    // comparisons would then prove less.
    ASSERT_EQ(shown.verdict, kImpossible);
    const Result kept = Current();
    for (const Refusal &row : kRefusals) {
        SCOPED_TRACE(row.name);
        Form5->Edit1->setText(QString::fromStdString(row.x1));
        Form5->Edit2->setText(QString::fromStdString(row.x2));
        Form5->Edit3->setText(QString::fromStdString(row.a));
        // The focus is put on the field for a, whichever text is at fault, so the check below
        // shows that an error does not move it.
        tamvel::FocusControl(Form5->Edit3);
        Dialogs().Clear();
        Form5->Button2->click();
        ASSERT_EQ(Dialogs().boxes.size(), 1u);
        EXPECT_EQ(Dialogs().boxes[0].kind, QStringLiteral("error"));
        EXPECT_EQ(Dialogs().boxes[0].caption, QStringLiteral("Tamvel01"));
        EXPECT_EQ(Dialogs().boxes[0].text, QString::fromUtf8(row.error));
        // The texts stay as entered, including those that were valid, unlike with an empty field
        // or a zero a.
        EXPECT_EQ(Form5->Edit1->text(), QString::fromStdString(row.x1));
        EXPECT_EQ(Form5->Edit2->text(), QString::fromStdString(row.x2));
        EXPECT_EQ(Form5->Edit3->text(), QString::fromStdString(row.a));
        EXPECT_EQ(ShownNow(), shown);
        EXPECT_EQ(Focused(), Form5->Edit3);
        ExpectSame(Current(), kept);
    }
}

TEST_F(Form5Test, DiscriminantOfHoldsItsIntermediatesAtExtendedPrecision)
{
    // b² and 4ac are both 2^1402, far beyond a double; their difference is not.
    EXPECT_EQ(DiscriminantOf(std::ldexp(1.0, 400), -std::ldexp(1.0, 701), std::ldexp(1.0, 1000)), 0.0);
    // b² = 1 + 2^-29 + 2^-60 needs 61 bits: a double would lose the 2^-60,
    // the difference formed at extended precision keeps it.
    const double b = 1 + std::ldexp(1.0, -30);
    // 4ac is exactly 1 here, so the leading 1 of b² cancels and leaves 2^-29 + 2^-60, which fits a
    // double. This needs a long double with at least 61 significant bits.
    EXPECT_EQ(DiscriminantOf(0.25, b, 1), std::ldexp(1.0, -29) + std::ldexp(1.0, -60));
    // 1e320 and, on the next line, 4e310 both fit the extended format but not a double, so the
    // overflow has to be found when the result is narrowed.
    EXPECT_THROW(DiscriminantOf(1, 1e160, 0), tamvel::EOverflow);
    EXPECT_THROW(DiscriminantOf(-1e300, 0, 1e10), tamvel::EOverflow);
}

} // namespace
