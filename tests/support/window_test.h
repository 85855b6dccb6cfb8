// A fixture for window tests: fresh windows, scripted dialogs, a recording
// help viewer, '.' as separator and CurrentResult at zero for every case.
#pragma once

#include "dialogs.h"
#include "help.h"

#include <QList>
#include <QString>

#include <gtest/gtest.h>

class QAbstractButton;
class QWidget;

class WindowTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    tamvel::ScriptedDialogs &Dialogs() { return *dialogs_; }
    tamvel::RecordingHelpViewer &Help() { return *help_; }

    // Shows a window as its menu command does and lets it become active.
    static void ShowWindow(QWidget *window);
    // Types text into whatever has the keyboard focus, one key at a time.
    static void Type(const QString &text);
    // Presses one key (Enter, Tab, F1, …) on the focused widget.
    static void Press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    // Clicks a button with the mouse.
    static void Click(QAbstractButton *button);
    // Gives a field the focus as a mouse click would, caret at the end.
    static void ClickInto(QWidget *field);
    static QWidget *Focused();
    // The focus starts on `first`, and Tab then visits `chain` in order.
    static void ExpectTabChain(QWidget *first, const QList<QWidget *> &chain);

private:
    tamvel::ScriptedDialogs *dialogs_ = nullptr;
    tamvel::RecordingHelpViewer *help_ = nullptr;
};
