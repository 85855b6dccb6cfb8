// The companion's top-level windows, each made on first use and then kept,
// so either can bring up the other.
#pragma once

#include <QString>

#include <functional>

class QWidget;

namespace tamvel::practice {

class RazborWindow;

// The window «Разбор уравнения», made now if it was not yet.
RazborWindow &Razbor();

// How the cards window is made; until one is set, the command that opens it
// stays hidden.
void SetCardsWindowFactory(std::function<QWidget *()> make);
bool HasCardsWindow();
// Shows the cards window (making it on first use) and brings it to the front.
void ShowCards();

// Shows `window`, brings it to the front and gives it the keyboard.
void BringToFront(QWidget *window);

// Opens the short help page `page` (a file under :/practice/help, without
// ".html") in a window of its own.
void ShowHelpPage(const QString &page);

// Closes and deletes every window made here; for tests.
void DestroyWindows();

} // namespace tamvel::practice
