// What the windows expect of their controls beyond Qt's defaults: focus that
// can fail, self-sizing labels, numeric fields, Enter on buttons, key help.
#pragma once

#include <QColor>
#include <QString>

#include <functional>

class QLabel;
class QLineEdit;
class QWidget;

namespace tamvel {

// The named colours the windows are designed in.
inline const QColor clCream{255, 251, 240};
inline const QColor clMoneyGreen{192, 220, 192};
inline const QColor clSkyBlue{166, 202, 240};
inline const QColor clOlive{128, 128, 0};
inline const QColor clGradientActiveCaption{185, 209, 234};

// Gives `control` the keyboard focus as Tab would (a field selects its whole
// text). Raises EInvalidOperation "Cannot focus a disabled or invisible
// window" when the control is hidden or disabled; the focus then stays.
void FocusControl(QWidget *control);

// Sets a label's caption; a label that does not wrap sizes itself to it.
void SetCaption(QLabel *label, const QString &caption);

// Outer position and size at 96 dpi; the client area is 8 pixels narrower
// and 27 lower than the outer frame.
void PlaceWindow(QWidget *window, int left, int top, int outerWidth, int outerHeight);

// A secondary window: closing it only hides it and never ends the program.
void MakeSecondary(QWidget *window);

// After setupUi: every label that does not wrap takes its text's size, every
// edit field loses Qt's length limit, and Enter presses the focused button.
void FinishDesign(QWidget *window);

// Keeps a raised exponent label over the blanks that follow the x in an
// equation label: the designed position fits the designed font only.
void PlaceExponent(const QLabel *equation, QLabel *exponent);

// A widget's own background colour.
void SetColor(QWidget *widget, const QColor &color);

// The installed face that stands for `family` ("MS Sans Serif", "Arial").
QString InstalledFace(const QString &family);

// A widget's font by face, pixel height and weight.
void SetFont(QWidget *widget, const QString &family, int pixelHeight, bool bold);

// A key-press handler sees each typed character before the field inserts it
// and may replace it or cancel it (set it to 0). Which character a key types
// is decided by the key: Backspace (and Ctrl+H), Enter and Esc type their
// control characters, Delete, arrows, Home, End and function keys type none
// and, like Tab, never reach the handler, whatever text X11 attaches to them.
// The handler runs inside the application's guard.
using KeyPressHandler = std::function<void(char32_t &key)>;
void OnKeyPress(QLineEdit *field, KeyPressHandler handler);

// The numeric-field rule applied to `field`: filters `key` and moves the
// focus to `enterTarget` on Enter.
void FilterNumericKey(QLineEdit *field, char32_t &key, QWidget *enterTarget);

// Enter, without Shift, Ctrl or Alt, presses a focused push button of
// `window`, as Space does.
void EnterPressesButtons(QWidget *window);

// F1 while `control` has the focus asks the help viewer for `keyword`.
void SetHelpKeyword(QWidget *control, const QString &keyword);

} // namespace tamvel
