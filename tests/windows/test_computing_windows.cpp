// What the four computing windows share, one table row per window: the first
// focus and the tab order, the comma as separator, closing and showing again,
// and random field texts that must end in the labels or in a box.
#include "window_test.h"

#include "Tamvel01_.h"
#include "controls.h"
#include "current_result.h"
#include "numeric.h"
#include "podbor_nepoln_.h"
#include "podbor_poln_.h"
#include "resch_nepoln_.h"
#include "resch_poln_.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <ostream>
#include <random>
#include <string>
#include <vector>

namespace {

struct ComputingWindow {
    const char *name;
    QWidget *(*window)();
    void (*menuCommand)();
    int fields; // Edit1 … EditN, typed in this order
    // Enter in Edit1 goes straight to "счет" (Form5), so a user tabs on.
    bool firstFieldSkips;
    // The exit button resets the window before it hides it (Form2).
    bool exitResets;
    // The labels a computation writes, then the verdict where there is one.
    std::vector<const char *> results;
    // Tab from the first focus, the exit button, visits these in order.
    std::vector<const char *> tabChain;
    // Typed with ',' as the separator, and what the labels and "счет" show then.
    std::vector<const char *> commaTyped;
    std::vector<const char *> commaShown;
    // Computed before the window is closed and shown again.
    std::vector<const char *> kept;
    // What the labels and "счет" show after the repeat button.
    std::vector<const char *> afterRepeat;
    // Random field texts: the generator's seed and the characters drawn.
    unsigned seed;
    const char *alphabet;
};

void PrintTo(const ComputingWindow &w, std::ostream *os) { *os << w.name; }

const ComputingWindow kWindows[] = {
    {"Form2", [] { return static_cast<QWidget *>(Form2); }, [] { Form1->N2Click(); }, 2, false, true,
     {"Label6", "Label7", "Label8"},
     {"Button3", "Edit1", "Edit2", "Button2"},
     {"-3", "1.0"},
     {"2,6180", "0,3820", "1,2500", "счет hidden"},
     {"-3", "2"},
     {"результат", "результат", "Дискриминант", "счет shown"},
     2, "0123456789.-+eE 19"},
    {"Form3", [] { return static_cast<QWidget *>(Form3); }, [] { Form1->N3Click(); }, 3, false, false,
     {"Label5", "Label9", "Label10"},
     {"Button2", "Button3", "Edit1", "Edit2", "Edit3"},
     {"1", "1.0", "-1"},
     {"5,0000", "-1,6180", "0,6180", "счет hidden"},
     {"-1", "0", "4"},
     {"Дискриминант", "результат", "результат", "счет shown"},
     3, "0123456789.-+eE 19"},
    {"Form4", [] { return static_cast<QWidget *>(Form4); }, [] { Form1->N5Click(); }, 2, false, false,
     {"Label8", "Label9", "Label5"},
     {"Edit1", "Edit2", "Button2", "Button3", "Button1"},
     {"0.5", "-1,5"},
     {"1,0000", "-0,7500", "1,0000", "ПОДОБРАЛ! shown"},
     {"-1", "-2"},
     {"результат", "результат", "Дискриминант", "счет! shown"},
     4, "0123456789.-+eE 9"},
    {"Form5", [] { return static_cast<QWidget *>(Form5); }, [] { Form1->N6Click(); }, 3, true, false,
     {"Label9", "Label10", "Label11", "Label13"},
     {"Button2", "Button3", "Edit1", "Edit2", "Edit3"},
     {"0.5", "0,5", "2"},
     {"2,00", "-2,00", "0,50", "возможно", "счет hidden"},
     {"-1", "-4", "1"},
     {"результат", "результат", "результат", "возможно", "счет shown"},
     5, "0123456789.-+eE 19"},
};

QStringList Texts(const std::vector<const char *> &texts)
{
    QStringList list;
    for (const char *text : texts)
        list << QString::fromUtf8(text);
    return list;
}

class ComputingWindowTest : public WindowTest, public testing::WithParamInterface<ComputingWindow> {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        ShowWindow(Window());
    }

    QWidget *Window() const { return GetParam().window(); }

    template <class T = QWidget>
    T *Child(const QString &name) const
    {
        T *child = Window()->findChild<T *>(name);
        EXPECT_NE(child, nullptr) << name.toStdString();
        return child;
    }

    QLineEdit *Field(int i) const { return Child<QLineEdit>(QStringLiteral("Edit%1").arg(i)); }
    QPushButton *Button(int i) const { return Child<QPushButton>(QStringLiteral("Button%1").arg(i)); }

    QStringList FieldTexts() const
    {
        QStringList texts;
        for (int i = 1; i <= GetParam().fields; ++i)
            texts << Field(i)->text();
        return texts;
    }

    // The result labels, then the compute button's caption and whether it is there.
    QStringList Shown() const
    {
        QStringList shown;
        for (const char *name : GetParam().results)
            shown << Child<QLabel>(QString::fromLatin1(name))->text();
        shown << Button(2)->text() + (Button(2)->isVisible() ? QStringLiteral(" shown") : QStringLiteral(" hidden"));
        return shown;
    }

    // Types the fields as a user does: Enter after each (Tab where Enter
    // would skip a field), then Enter on "счет".
    void Compute(const QStringList &texts)
    {
        tamvel::FocusControl(Field(1));
        for (int i = 1; i <= texts.size(); ++i) {
            Type(texts[i - 1]);
            if (i == texts.size())
                break;
            Press(i == 1 && GetParam().firstFieldSkips ? Qt::Key_Tab : Qt::Key_Return);
            ASSERT_EQ(Focused(), Field(i + 1));
        }
        Press(Qt::Key_Return);
        ASSERT_EQ(Focused(), Button(2));
        Press(Qt::Key_Return);
    }
};

TEST_P(ComputingWindowTest, TabOrderAndFirstFocus)
{
    QList<QWidget *> chain;
    for (const char *name : GetParam().tabChain)
        chain << Child(QString::fromLatin1(name));
    ExpectTabChain(Button(1), chain);
}

TEST_P(ComputingWindowTest, CommaSeparator)
{
    tamvel::SetDecimalSeparator(U',');
    const QStringList typed = Texts(GetParam().commaTyped);
    Compute(typed);
    EXPECT_EQ(FieldTexts(), QStringList(typed).replaceInStrings(QStringLiteral("."), QStringLiteral(",")));
    EXPECT_EQ(Shown(), Texts(GetParam().commaShown));
}

TEST_P(ComputingWindowTest, ClosingKeepsTheWindowAsItWas)
{
    // The mouse gives the exit button the focus, and the window keeps it.
    struct Closer {
        const char *name;
        QAbstractButton *button; // none: the title bar's close box
        QWidget *focusAfter;
    };
    std::vector<Closer> closers;
    if (!GetParam().exitResets)
        closers.push_back({"exit button", Button(1), Button(1)});
    closers.push_back({"close box", nullptr, Button(3)});
    const QStringList inputs = Texts(GetParam().kept);
    for (const Closer &closer : closers) {
        SCOPED_TRACE(closer.name);
        Compute(inputs);
        const QStringList shown = Shown();
        const Result kept = Current();
        if (closer.button)
            Click(closer.button);
        else
            Window()->close();
        EXPECT_FALSE(Window()->isVisible());
        GetParam().menuCommand();
        GetParam().menuCommand(); // a second command shows the same window, unchanged
        ASSERT_TRUE(QTest::qWaitForWindowActive(Window()));
        EXPECT_EQ(FieldTexts(), inputs);
        EXPECT_EQ(Shown(), shown);
        EXPECT_EQ(Focused(), closer.focusAfter);
        ExpectSame(Current(), kept);
        Click(Button(3));
        EXPECT_EQ(Shown(), Texts(GetParam().afterRepeat));
    }
}

// Random field texts: every one ends in the labels or in boxes, and one that
// ends in the error box leaves the window and CurrentResult as they were.
TEST_P(ComputingWindowTest, RandomTextsNeverEscapeAndFailuresChangeNothing)
{
    std::mt19937 random(GetParam().seed);
    const std::string alphabet = GetParam().alphabet;
    auto text = [&] {
        std::string s(random() % 7, ' ');
        for (char &ch : s)
            ch = alphabet[random() % alphabet.size()];
        return QString::fromStdString(s);
    };
    for (int i = 0; i < 400; ++i) {
        for (int field = 1; field <= GetParam().fields; ++field)
            Field(field)->setText(text());
        const QStringList shown = Shown();
        const Result kept = Current();
        Dialogs().Clear();
        Button(2)->click();
        if (!Dialogs().boxes.empty() && Dialogs().boxes.back().kind == QStringLiteral("error")) {
            SCOPED_TRACE(FieldTexts().join(QStringLiteral(" / ")).toStdString());
            EXPECT_EQ(Shown(), shown);
            ExpectSame(Current(), kept);
        }
        if (!Button(2)->isVisible())
            Button(3)->click();
    }
}

INSTANTIATE_TEST_SUITE_P(Windows, ComputingWindowTest, testing::ValuesIn(kWindows),
                         [](const testing::TestParamInfo<ComputingWindow> &info) { return std::string(info.param.name); });

} // namespace
