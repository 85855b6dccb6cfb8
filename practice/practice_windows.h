// The companion's top-level windows, each made on first use and then kept,
// so either can bring up the other.
#pragma once

#include <QString>

#include <functional>
#include <optional>

class QMainWindow;
class QWidget;

namespace tamvel::practice {

class RazborWindow;

// The window «Разбор уравнения», made now if it was not yet.
RazborWindow &Razbor();

// The windows besides «Разбор», in the order the menu «Окно» lists them.
enum class PracticeWindow { Cards, Trainer, ClassResults };

// How a window is made; until one is set, the command that opens it stays
// hidden, so a test can make one window without the others.
void SetWindowFactory(PracticeWindow window, std::function<QWidget *()> make);
bool HasWindow(PracticeWindow window);
// Shows the window (making it on first use) and brings it to the front.
void ShowWindow(PracticeWindow window);
// Adds the menu «Окно» to `owner`: «Разбор» and every window that can be made,
// except `owner` itself (`self`, or none for «Разбор»).
void AddWindowMenu(QMainWindow *owner, std::optional<PracticeWindow> self);

// Shows `window`, brings it to the front and gives it the keyboard.
void BringToFront(QWidget *window);

// Opens the short help page `page` (a file under :/practice/help, without
// ".html") in a window of its own.
void ShowHelpPage(const QString &page);

// Closes and deletes every window made here; for tests.
void DestroyWindows();

} // namespace tamvel::practice
