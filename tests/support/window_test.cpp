// The window-test fixture and the test program's main().
#include "window_test.h"

#include "Tamvel01.h"
#include "application.h"
#include "glob_perem_.h"
#include "numeric.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QTest>

// Gives each window test newly created forms, scripted dialogs, a recording help viewer and zeroed
// globals, and sends keys and clicks to the widgets. Keys go to whichever widget has the focus, so
// a window must be shown and active before Type or Press. main() sets up one QApplication shared
// by the tests.
void WindowTest::SetUp()
{
    auto dialogs = std::make_unique<tamvel::ScriptedDialogs>();
    // The raw pointer is kept for the tests to read, since the move on the next line gives the
    // ownership away.
    dialogs_ = dialogs.get();
    tamvel::SetDialogs(std::move(dialogs));
    auto help = std::make_unique<tamvel::RecordingHelpViewer>();
    help_ = help.get();
    tamvel::SetHelpViewer(std::move(help));
    tamvel::SetDecimalSeparator(U'.');
    tamvel::Application->HelpFile.clear();
    // These globals outlive the forms, so values from the previous test would otherwise remain.
    glob_perem_::a = glob_perem_::b = glob_perem_::c = 0;
    glob_perem_::x1 = glob_perem_::x2 = glob_perem_::D = 0;
    tamvel::CreateForms();
}

void WindowTest::TearDown()
{
    tamvel::DestroyForms();
    // Handles events still queued after the forms are gone, before the next test starts.
    QApplication::processEvents();
}

void WindowTest::ShowWindow(QWidget *window)
{
    window->show();
    window->raise();
    window->activateWindow();
    QApplication::setActiveWindow(window);
    // Activation may arrive later through the event loop, and without it there is no focused
    // widget to type into.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
}

QWidget *WindowTest::Focused() { return QApplication::focusWidget(); }

void WindowTest::ExpectTabChain(QWidget *first, const QList<QWidget *> &chain)
{
    EXPECT_EQ(Focused(), first);
    for (QWidget *next : chain) {
        Press(Qt::Key_Tab);
        EXPECT_EQ(Focused(), next) << "after Tab, expected " << next->objectName().toStdString();
    }
}

void WindowTest::Type(const QString &text)
{
    for (const QChar ch : text) {
        QWidget *target = Focused();
        ASSERT_NE(target, nullptr) << "nothing has the focus";
        if (ch.unicode() < 128) {
            QTest::keyClick(target, char(ch.unicode()));
        } else {
            // Characters beyond ASCII arrive as text-only key events.
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
            QApplication::sendEvent(target, &press);
        }
    }
}

void WindowTest::Press(int key, Qt::KeyboardModifiers modifiers)
{
    QWidget *target = Focused();
    ASSERT_NE(target, nullptr) << "nothing has the focus";
    QTest::keyClick(target, Qt::Key(key), modifiers);
}

void WindowTest::Click(QAbstractButton *button) { QTest::mouseClick(button, Qt::LeftButton); }

void WindowTest::ClickInto(QWidget *field)
{
    // Near the right edge, so the cursor lands behind a short text.
    QTest::mouseClick(field, Qt::LeftButton, Qt::NoModifier, QPoint(field->width() - 3, field->height() / 2));
}

namespace {

QtMessageHandler previous = nullptr;

// The offscreen platform cannot raise windows and says so on every show.
void QuietHandler(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (message.startsWith(QLatin1String("This plugin does not support")))
        return;
    if (previous)
        previous(type, context, message);
}

} // namespace

int main(int argc, char **argv)
{
    previous = qInstallMessageHandler(QuietHandler);
    // Uses the offscreen platform unless the environment names another; it must be set before
    // QApplication is built.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    tamvel::Application->Initialize(QStringLiteral("/usr/bin/Tamvel01"));
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
