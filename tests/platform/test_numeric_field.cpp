// Numeric fields as a real X server drives them: key events carry the text
// X11 attaches (U+007F to Delete, U+0008 to Backspace and Ctrl+H), and a
// pasted text has no length limit.
#include "window_test.h"

#include "glob_perem_.h"
#include "resch_nepoln_.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

namespace {

class NumericFieldTest : public WindowTest {
protected:
    void SetUp() override
    {
        // The base prepares the test first; the window is shown after that.
        WindowTest::SetUp();
        ShowWindow(Form2);
    }

    // A press and a release, as the X server delivers them.
    static void SendKey(int key, Qt::KeyboardModifiers modifiers, const QString &text)
    {
        // Chosen once, before the press. Return and Tab move the focus, and the release still goes
        // to the field that got the press.
        QWidget *target = Focused();
        ASSERT_NE(target, nullptr);
        // Built by hand so that the event carries exactly the text of the row; QTest would work
        // out a text of its own from the key.
        QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
        QApplication::sendEvent(target, &press);
        QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
        QApplication::sendEvent(target, &release);
    }
};

TEST_F(NumericFieldTest, KeysAsX11SendsThem)
{
    // For example, with the caret at 1 in "123" the key 7 gives "1723" and moves the caret to 2.
    struct Row {
        const char *name;
        int caret; // in "123" before the key
        int key;
        Qt::KeyboardModifiers modifiers;
        QString text;
        const char *after;
        int caretAfter;
    };
    const Qt::KeyboardModifiers none = Qt::NoModifier;
    // The same text can need different answers: U+007F erases when the key is Delete and is
    // dropped when it comes from Ctrl+?. The field cannot decide by the character alone.
    const Row rows[] = {
        {"Delete erases after the caret", 0, Qt::Key_Delete, none, QStringLiteral("\x7f"), "23", 0},
        {"keypad Delete", 1, Qt::Key_Delete, Qt::KeypadModifier, QStringLiteral("\x7f"), "13", 1},
        {"Delete at the end changes nothing", 3, Qt::Key_Delete, none, QStringLiteral("\x7f"), "123", 3},
        {"Backspace erases before the caret", 3, Qt::Key_Backspace, none, QStringLiteral("\b"), "12", 2},
        {"Ctrl+H erases before the caret", 2, Qt::Key_H, Qt::ControlModifier, QStringLiteral("\b"), "13", 1},
        {"Ctrl+H at the start changes nothing", 0, Qt::Key_H, Qt::ControlModifier, QStringLiteral("\b"), "123",
         0},
        {"Home moves the caret", 3, Qt::Key_Home, none, QString(), "123", 0},
        {"End moves the caret", 0, Qt::Key_End, none, QString(), "123", 3},
        {"Left moves the caret", 2, Qt::Key_Left, none, QString(), "123", 1},
        {"Right moves the caret", 2, Qt::Key_Right, none, QString(), "123", 3},
        {"a function key with a stray control character", 1, Qt::Key_F5, none, QStringLiteral("\x1b"),
         "123", 1},
        {"Esc is a character, and dropped", 1, Qt::Key_Escape, none, QStringLiteral("\x1b"), "123", 1},
        {"Ctrl+V is character 22, and dropped", 1, Qt::Key_V, Qt::ControlModifier, QStringLiteral("\x16"),
         "123", 1},
        {"Ctrl+? is character 127, and dropped", 1, Qt::Key_Question, Qt::ControlModifier,
         QStringLiteral("\x7f"), "123", 1},
        {"a digit is typed", 1, Qt::Key_7, none, QStringLiteral("7"), "1723", 2},
        {"a keypad digit is typed", 3, Qt::Key_4, Qt::KeypadModifier, QStringLiteral("4"), "1234", 4},
        {"a letter is dropped", 1, Qt::Key_A, none, QStringLiteral("a"), "123", 1},
    };
    // Something to paste, so that Ctrl+V shows if it works after all: the text would become "1923"
    // instead of staying "123".
    QApplication::clipboard()->setText(QStringLiteral("9"));
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        Form2->Edit1->setText(QStringLiteral("123"));
        Form2->Edit1->setFocus();
        // Comes after setText, which puts the caret at the end.
        Form2->Edit1->setCursorPosition(row.caret);
        SendKey(row.key, row.modifiers, row.text);
        EXPECT_EQ(Form2->Edit1->text(), QString::fromUtf8(row.after));
        EXPECT_EQ(Form2->Edit1->cursorPosition(), row.caretAfter);
        // None of these keys may move on to another field, unlike those in the next test.
        EXPECT_EQ(Focused(), Form2->Edit1);
    }
    EXPECT_TRUE(Dialogs().boxes.empty());
}

TEST_F(NumericFieldTest, EnterAndTabMoveOnWhateverTextTheyCarry)
{
    struct Row {
        const char *name;
        int key;
        Qt::KeyboardModifiers modifiers;
        QString text;
    };
    const Row rows[] = {
        {"Return", Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r")},
        {"keypad Enter", Qt::Key_Enter, Qt::KeypadModifier, QStringLiteral("\r")},
        {"Tab", Qt::Key_Tab, Qt::NoModifier, QStringLiteral("\t")},
    };
    // The carriage return and the tab are characters too. They must move the focus to the next
    // field without entering the text, and a field that dropped the whole key would keep the
    // focus.
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        Form2->Edit1->setText(QStringLiteral("12"));
        Form2->Edit1->setFocus();
        SendKey(row.key, row.modifiers, row.text);
        EXPECT_EQ(Focused(), Form2->Edit2);
        EXPECT_EQ(Form2->Edit1->text(), QStringLiteral("12"));
    }
}

TEST_F(NumericFieldTest, APastedTextIsReadWhole)
{
    // 100 000 characters whose value rests on the last one; Qt's default
    // limit would have kept 32 767 zeros, and the value 0.
    const QString longNumber = QString(99'999, u'0') + u'7';
    Form2->Edit1->setFocus();
    // Emptied first, so that the length checked below is that of the pasted text alone.
    Form2->Edit1->clear();
    QApplication::clipboard()->setText(longNumber);
    Form2->Edit1->paste(); // what the context menu's Paste does
    EXPECT_EQ(Form2->Edit1->text().size(), 100'000);
    Form2->Edit2->setText(QStringLiteral("0"));
    Form2->Button2Click();
    // 99 999 zeros and then a 7 make 7. Losing just the last character would make 0.
    EXPECT_EQ(glob_perem_::b, 7.0);

    // Typing goes on past the old limit too, through the rule.
    Form2->Edit1->setText(QString(40'000, u'1'));
    Form2->Edit1->setFocus();
    Form2->Edit1->end(false);
    // A minus at the end makes no number, but typing lets it in: the rule for keys looks at
    // characters, and the number is judged later.
    SendKey(Qt::Key_Minus, Qt::NoModifier, QStringLiteral("-"));
    EXPECT_EQ(Form2->Edit1->text().size(), 40'001);

    // A text that is not a number comes back whole in the error.
    Dialogs().Clear();
    Form2->Button3Click();
    // The text is wrong just in its last character. Cut short it would be zeros, a valid number,
    // and no error would appear.
    Form2->Edit1->setText(QString(99'999, u'0') + u'-');
    Form2->Edit2->setText(QStringLiteral("0"));
    WindowTest::Click(Form2->Button2);
    // ASSERT, because the next check reads the first box and there must be one.
    ASSERT_EQ(Dialogs().boxes.size(), 1u);
    // The expected text is built from the field itself, so all 100 000 characters have to come
    // back between the quotes.
    EXPECT_EQ(Dialogs().boxes[0].text,
              u'\'' + Form2->Edit1->text() + QStringLiteral("' is not a valid floating point value."));
}

} // namespace
