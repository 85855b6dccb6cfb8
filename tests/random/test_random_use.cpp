// Thousands of random menu commands, key presses and clicks over all ten
// windows, seeded so that a failure can be replayed (TAMVEL_RANDOM_SEED,
// TAMVEL_RANDOM_STEPS). The program must never crash, never let an error
// past the error box, keep the main window, and keep CurrentResult as the
// six values of one completed computation.
#include "window_test.h"

#include "Tamvel01_.h"
#include "about_.h"
#include "current_result.h"
#include "errors.h"
#include "kakVnosit12_.h"
#include "oUravn_.h"
#include "podbor_nepoln_.h"
#include "podbor_poln_.h"
#include "quadratic.h"
#include "resch_nepoln_.h"
#include "resch_poln_.h"
#include "tcht_.h"
#include "zapis.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>

#include <cmath>
#include <cstring>
#include <cstdio>
#include <cstdlib>
#include <random>

namespace {

// Compares the bytes, which == on doubles would not: 0.0 and -0.0 count as different here, and a
// NaN matches an identical NaN.
bool SameBits(double x, double y) { return std::memcmp(&x, &y, sizeof x) == 0; }

// True when `formula` gives exactly `D`; a formula that faults gives nothing.
template <class Formula>
bool Gives(Formula formula, double D)
{
    try {
        return SameBits(formula(), D);
    } catch (const tamvel::EMathError &) {
        // A throwing formula counts as no match rather than as a failed test, so OneComputation
        // can still go on to its second formula.
        return false;
    }
}

// What one completed computation leaves behind: the discriminant belongs to
// the coefficients stored beside it.
bool OneComputation(const Result &s)
{
    if (s == Result{0, 0, 0, 0, 0, 0})
        return true;
    // The complete form's discriminant always applies; a reduced equation
    // (stored with a = 0) may carry its own instead.
    if (Gives([&] { return tamvel::CompleteDiscriminant(s.a, s.b, s.c); }, s.D))
        return true;
    // For example, roots 2 and 3 are stored as a = 0, b = -5, c = 6, D = 0.25. With a = 0 the
    // complete form gives 25, so only the reduced one, 25/4 - 6, matches.
    return s.a == 0 && Gives([&] { return tamvel::ReducedDiscriminant(s.b, s.c); }, s.D);
}

// Enter takes four of the 24 places, so one key in six moves on or presses a button instead of
// adding a character.
const QString kKeys = QStringLiteral("0123456789.,-+eE a\u0436\b\r\r\r\r");

class RandomUse : public WindowTest {
protected:
    // One generator feeds every choice of the run. Adding or dropping a draw anywhere shifts all
    // later steps, and an old seed then replays something else. The draws of
    // uniform_int_distribution also depend on the standard library.
    std::mt19937_64 rng;

    template <class T>
    T *Pick(const QList<T *> &items)
    {
        // An empty list gives null and uses no random number; without this the distribution would
        // get the upper bound -1, which it does not allow.
        if (items.isEmpty())
            return nullptr;
        return items[std::uniform_int_distribution<qsizetype>(0, items.size() - 1)(rng)];
    }

    QList<QWidget *> Windows() const
    {
        // The order matters for replay: Pick draws an index, so a reordered list sends the same
        // seed to other windows.
        return {Form1, Form2, Form3, Form4, Form5, Form6, Form9, Form10, Form11, Form12};
    }

    QList<QWidget *> VisibleWindows() const
    {
        QList<QWidget *> visible;
        for (QWidget *window : Windows())
            if (window->isVisible())
                visible << window;
        return visible;
    }
};

TEST_F(RandomUse, NeverCrashesAndKeepsOneComputation)
{
    // Text that is not a number reads as 0 here and for the step count below; zero steps then fail
    // the final checks, as nothing was computed.
    const quint64 seed = qEnvironmentVariableIsSet("TAMVEL_RANDOM_SEED")
                             ? qEnvironmentVariable("TAMVEL_RANDOM_SEED").toULongLong()
                             : 20261215;
    const int steps = qEnvironmentVariableIsSet("TAMVEL_RANDOM_STEPS")
                          ? qEnvironmentVariableIntValue("TAMVEL_RANDOM_STEPS")
                          : 10000;
    rng.seed(seed);
    SCOPED_TRACE(testing::Message() << "TAMVEL_RANDOM_SEED=" << seed);

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString existing = dir.filePath(QStringLiteral("data.txt"));
    {
        // The inner block closes the file, so its text is on disk before any window can open it.
        QFile file(existing);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(" a  = 1,00\r\n");
    }
    // One file that exists, one that does not, one in a folder that does not exist, and an empty
    // path.
    const QString answers[] = {existing, dir.filePath(QStringLiteral("missing.txt")),
                               dir.filePath(QStringLiteral("no/such/folder.txt")), QString()};

    ShowWindow(Form1);
    // Gathered once, from the first level of each menu; every top-level action must own a menu,
    // since it is dereferenced.
    QList<QAction *> commands;
    for (QAction *menu : Form1->MainMenu1->actions())
        commands << menu->menu()->actions();

    int computations = 0;
    int errorBoxes = 0;
    for (int step = 0; step < steps; ++step) {
        SCOPED_TRACE(testing::Message() << "step " << step);
        // These draws come from the same generator as the actions, so the number of answers topped
        // up affects what the later steps do.
        while (Dialogs().fileAnswers.size() < 2)
            Dialogs().fileAnswers.push_back(answers[rng() % std::size(answers)]);
        while (Dialogs().printAnswers.size() < 2)
            Dialogs().printAnswers.push_back(false);
        // Drops the boxes of the previous step, so that the loop at the end counts each box once.
        Dialogs().Clear();

        const Result before = Current();
        // The bounds below split 100 into 10 menu commands, 25 clicks, 45 typed keys, 8 navigation
        // keys, 6 pastes and 6 window closings.
        const int kind = int(rng() % 100);
        if (kind < 10) {
            Pick(commands)->trigger();
        } else if (kind < 35) {
            // Never null: Form1 is shown before the loop and asserted visible after each step, so
            // the list has at least one window.
            QWidget *window = Pick(VisibleWindows());
            QList<QAbstractButton *> buttons;
            for (QAbstractButton *button : window->findChildren<QAbstractButton *>())
                if (button->isVisible() && button->isEnabled())
                    buttons << button;
            if (QAbstractButton *button = Pick(buttons))
                QTest::mouseClick(button, Qt::LeftButton);
        } else if (kind < 80) {
            QWidget *window = Pick(VisibleWindows());
            QList<QLineEdit *> fields;
            for (QLineEdit *field : window->findChildren<QLineEdit *>())
                if (field->isVisible())
                    fields << field;
            if (QLineEdit *field = Pick(fields)) {
                // The focus moves to the picked field only one time in three. Otherwise the key
                // goes wherever the focus already is, so successive keys can build up a number in
                // one field.
                if (QApplication::focusWidget() != field && rng() % 3 == 0)
                    field->setFocus(Qt::TabFocusReason);
                QWidget *target = QApplication::focusWidget() ? QApplication::focusWidget() : field;
                const QChar key = kKeys[qsizetype(rng() % kKeys.size())];
                if (key == u'\r')
                    QTest::keyClick(target, Qt::Key_Return);
                else if (key == u'\b')
                    QTest::keyClick(target, Qt::Key_Backspace);
                else if (key.unicode() < 128)
                    QTest::keyClick(target, char(key.unicode()));
                else {
                    // The char form of keyClick cannot carry the Cyrillic letter, so the press is
                    // built by hand with key code 0 and the letter as its text.
                    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(key));
                    QApplication::sendEvent(target, &press);
                }
            }
        } else if (kind < 88) {
            if (QWidget *focused = QApplication::focusWidget()) {
                const int keys[] = {Qt::Key_Tab, Qt::Key_Return, Qt::Key_Space, Qt::Key_F1, Qt::Key_Escape};
                QTest::keyClick(focused, Qt::Key(keys[rng() % std::size(keys)]));
            }
        } else if (kind < 94) {
            // Pasted text bypasses the key rule; the fields judge it when read.
            QWidget *window = Pick(VisibleWindows());
            if (QLineEdit *field = Pick(window->findChildren<QLineEdit *>())) {
                // 1E400 is beyond a double, while 1e160 fits but its square, 1e320, does not. The
                // others try a lone sign, nothing at all, blanks around a digit, an inexact
                // fraction and a negative zero.
                const QString pasted[] = {QStringLiteral("1E400"), QStringLiteral("-"), QString(),
                                          QStringLiteral("  7  "), QStringLiteral("1e160"),
                                          QStringLiteral("0.1"), QStringLiteral("-0")};
                field->setText(pasted[rng() % std::size(pasted)]);
            }
        } else {
            QWidget *window = Pick(VisibleWindows());
            // The main window is spared because its visibility is asserted below.
            if (window != Form1)
                window->close();
        }
        // Lets posted events run before the state is checked, so that their effects belong to this
        // step.
        QApplication::processEvents();

        ASSERT_NE(Form1, nullptr);
        ASSERT_TRUE(Form1->isVisible());
        const Result after = Current();
        // An unchanged result needs no new check: it was either checked when it appeared or was
        // there before the first step.
        if (!(after == before)) {
            ASSERT_TRUE(OneComputation(after))
                << after.a << ' ' << after.b << ' ' << after.c << ' ' << after.x1 << ' ' << after.x2
                << ' ' << after.D;
        }
        // Counts changes, so a computation that gives the same six values again is not included.
        computations += !(after == before);
        for (const auto &box : Dialogs().boxes) {
            ASSERT_FALSE(box.text.contains(QLatin1String("Unknown error"))) << box.text.toStdString();
            errorBoxes += box.kind == QLatin1String("error");
        }
    }
    // A run that never computes or never fails has tested nothing.
    std::printf("%d steps: %d new results, %d error boxes\n", steps, computations, errorBoxes);
    // With 10000 steps, more than 50 of each are needed. Below 200 steps the division gives 0, and
    // one of each is still required.
    EXPECT_GT(computations, steps / 200);
    EXPECT_GT(errorBoxes, steps / 200);
}

} // namespace
