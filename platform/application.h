// The application object: title, icon, help file and the guard that turns an
// error raised by a handler into the error box.
#pragma once

#include <QIcon>
#include <QString>

#include <exception>
#include <memory>
#include <utility>

class QLocale;
class QObject;

namespace tamvel {

class HelpViewer;

class TApplication {
public:
    // Title from the program file's name; icon and fonts; decimal separator.
    void Initialize(const QString &programPath);

    QString Title;
    QIcon Icon;
    // Empty until a window sets it; the help requests below do nothing then.
    QString HelpFile;

    // Shows the error box for an error that ended a handler.
    void HandleException(const std::exception &error) const;
    void HandleUnknownException() const;

    // Asks the help viewer for a topic of the current help file.
    void HelpContext(int context);
    void HelpKeyword(const QString &keyword);

    // Runs a handler; an exception ends it and shows the error box, and the
    // event loop goes on. Nothing is rolled back.
    template <class F>
    void Guard(F &&handler) const noexcept
    {
        try {
            std::forward<F>(handler)();
        } catch (const std::exception &error) {
            HandleException(error);
        } catch (...) {
            HandleUnknownException();
        }
    }
};

extern TApplication *Application;

// Wraps a member handler for connect(): the slot runs inside the guard.
template <class Obj, class... Args>
auto Guarded(Obj *object, void (Obj::*handler)(Args...))
{
    return [object, handler](Args... args) {
        Application->Guard([&] { (object->*handler)(args...); });
    };
}

// The part of the path after the last '/', up to the first dot, every
// character after the first in lower case.
QString TitleFromProgramPath(const QString &path);

// Qt's own texts (file and print dialogs, the fields' context menu) in the
// language of `locale`, replacing those loaded before; false when Qt has no
// translation for it, and the texts stay English. The program's own texts
// never go through Qt's translation.
bool LoadQtTranslations(const QLocale &locale);

// Reads the user's decimal symbol into the number rules.
void ReadDecimalSeparator();

} // namespace tamvel
