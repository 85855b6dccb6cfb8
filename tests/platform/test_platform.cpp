// The application object's title rule, the error box and the key filter's
// plumbing, independent of any one window.
#include "window_test.h"

#include "application.h"
#include "controls.h"
#include "errors.h"
#include "numeric.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <stdexcept>

namespace {

// The rows pin the rule step by step. The folders go first, so the dot in "/a.b/PROG" cuts
// nothing; the rest ends at its first dot, which turns "my.program.bin" into "my" and ".hidden"
// into an empty title. A name all in capitals keeps the first and lowers the others, Cyrillic
// included, while "sample" and "Tamvel01" stay as they are.
TEST(TitleFromProgramPath, Rule)
{
    struct Row {
        const char *path;
        const char *title;
    };
    const Row rows[] = {
        {"/usr/bin/Tamvel01", "Tamvel01"},
        {"/opt/SAMPLE.EXE", "Sample"},
        {"sample.exe", "sample"},
        {"/x/y/my.program.bin", "my"},
        {"/a.b/PROG", "Prog"},
        {"/dir/.hidden", ""},
        {"/dir/X", "X"},
        {"/dir/ПРОГРАММА.exe", "Программа"},
    };
    for (const Row &row : rows)
        EXPECT_EQ(tamvel::TitleFromProgramPath(QString::fromUtf8(row.path)), QString::fromUtf8(row.title))
            << row.path;
}

class GuardTest : public WindowTest {};

TEST_F(GuardTest, AnErrorEndsTheHandlerAndShowsTheBoxWithAFullStop)
{
    int reached = 0;
    tamvel::Application->Guard([&] {
        ++reached;
        throw std::runtime_error("Something failed");
        // Not reached: the throw leaves the handler at once, so the counter stays at 1 although
        // Guard itself returns normally.
        ++reached;
    });
    EXPECT_EQ(reached, 1);
    ASSERT_EQ(Dialogs().boxes.size(), 1u);
    EXPECT_EQ(Dialogs().boxes[0].kind, QStringLiteral("error"));
    EXPECT_EQ(Dialogs().boxes[0].caption, tamvel::Application->Title);
    EXPECT_EQ(Dialogs().boxes[0].text, QStringLiteral("Something failed."));

    tamvel::Application->Guard([] { throw std::runtime_error("Что-то не так!"); });
    // A message that ends in its own punctuation mark gets no full stop after it.
    EXPECT_EQ(Dialogs().boxes[1].text, QStringLiteral("Что-то не так!"));
}

TEST_F(GuardTest, FocusingAHiddenOrDisabledControlFails)
{
    QWidget window;
    auto *field = new QLineEdit(&window);
    auto *button = new QPushButton(&window);
    ShowWindow(&window);
    button->setEnabled(false);
    EXPECT_THROW(tamvel::FocusControl(button), tamvel::EInvalidOperation);
    button->setEnabled(true);
    button->hide();
    try {
        tamvel::FocusControl(button);
        ADD_FAILURE() << "no error";
    } catch (const std::exception &error) {
        EXPECT_STREQ(error.what(), "Cannot focus a disabled or invisible window");
    }
    tamvel::FocusControl(field);
    // Needs the window shown first, since a widget takes the focus only in an active window.
    EXPECT_EQ(QApplication::focusWidget(), field);
}

TEST_F(GuardTest, EnterPressesAFocusedButtonUnlessAModifierIsHeld)
{
    QWidget window;
    auto *button = new QPushButton(&window);
    int clicks = 0;
    QObject::connect(button, &QPushButton::clicked, [&] { ++clicks; });
    tamvel::EnterPressesButtons(&window);
    ShowWindow(&window);
    button->setFocus();
    QTest::keyClick(button, Qt::Key_Return);
    QTest::keyClick(button, Qt::Key_Enter, Qt::KeypadModifier);
    QTest::keyClick(button, Qt::Key_Return, Qt::ShiftModifier);
    QTest::keyClick(button, Qt::Key_Return, Qt::ControlModifier);
    // Return and the keypad's Enter make the two clicks. Qt marks keypad keys with KeypadModifier,
    // so that flag must not count as a held modifier, while Shift and Control do.
    EXPECT_EQ(clicks, 2);
}

TEST_F(GuardTest, LocaleChangeRereadsTheSeparator)
{
    // An unlikely separator, so that reading the locale again is bound to change it.
    tamvel::SetDecimalSeparator(U'#');
    QEvent change(QEvent::LocaleChange);
    QApplication::sendEvent(qApp, &change);
    EXPECT_NE(tamvel::DecimalSeparator(), U'#');
}

} // namespace
