// The windows live as long as the program; each is made when first asked for.
#include "practice_windows.h"

#include "razbor_window.h"

#include <QFile>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QTextBrowser>

#include <array>

namespace tamvel::practice {

namespace {

// Keeps at most one of each program window and brings it forward on request. The windows are held
// in one shared record of QPointers, which turn null when a widget is destroyed, so the next
// request makes a new one. Windows other than Razbor come from factories, which must be set before
// AddWindowMenu runs, because a menu lists only those known at that moment.
constexpr std::size_t kWindowCount = 3;

struct Other {
    QPointer<QWidget> window;
    std::function<QWidget *()> make;
};

struct Windows {
    QPointer<RazborWindow> razbor;
    std::array<Other, kWindowCount> others;
    QPointer<QTextBrowser> help;
};


QString MenuText(PracticeWindow window)
{
    switch (window) {
    case PracticeWindow::Cards: return QStringLiteral("&Карточки");
    case PracticeWindow::Trainer: return QStringLiteral("&Тренажёр");
    case PracticeWindow::ClassResults: return QStringLiteral("&Итоги класса");
    }
    return {};
}

Windows &All()
{
    static Windows windows;
    return windows;
}

// The enum value is the array index; at() throws if it lies outside the array.
Other &OtherOf(PracticeWindow window) { return All().others.at(static_cast<std::size_t>(window)); }

} // namespace

RazborWindow &Razbor()
{
    if (!All().razbor) {
        All().razbor = new RazborWindow;
        All().razbor->setAttribute(Qt::WA_DeleteOnClose);
    }
    return *All().razbor;
}

void SetWindowFactory(PracticeWindow window, std::function<QWidget *()> make)
{
    // A window that is already open stays; the new factory serves the next time one has to be
    // made.
    OtherOf(window).make = std::move(make);
}

bool HasWindow(PracticeWindow window) { return bool(OtherOf(window).make); }

void ShowWindow(PracticeWindow window)
{
    Other &other = OtherOf(window);
    if (!other.window && other.make)
        other.window = other.make();
    if (other.window)
        BringToFront(other.window);
}

void AddWindowMenu(QMainWindow *owner, std::optional<PracticeWindow> self)
{
    QMenu *menu = owner->menuBar()->addMenu(QStringLiteral("&Окно"));
    // An owner that passes no `self` gets no entry for the Razbor window. The comparison in the
    // loop below then matches nothing, so each window with a factory is listed.
    if (self) {
        QAction *razbor = menu->addAction(QStringLiteral("&Разбор уравнения"));
        QObject::connect(razbor, &QAction::triggered, owner, [] { BringToFront(&Razbor()); });
    }
    for (const PracticeWindow window :
         {PracticeWindow::Cards, PracticeWindow::Trainer, PracticeWindow::ClassResults}) {
        if (window == self || !HasWindow(window))
            continue;
        QAction *action = menu->addAction(MenuText(window));
        // With the owner as context, the connection ends when the owner is destroyed.
        QObject::connect(action, &QAction::triggered, owner, [window] { ShowWindow(window); });
    }
    menu->menuAction()->setVisible(!menu->isEmpty());
}

void BringToFront(QWidget *window)
{
    // show() alone would leave a minimized window minimized, while showNormal() on others would
    // undo a maximized state.
    if (window->isMinimized())
        window->showNormal();
    else
        window->show();
    window->raise();
    window->activateWindow();
}

void ShowHelpPage(const QString &page)
{
    QPointer<QTextBrowser> &help = All().help;
    if (!help) {
        help = new QTextBrowser;
        help->setAttribute(Qt::WA_DeleteOnClose);
        // Closing the program's windows ends it, even with the help still open.
        help->setAttribute(Qt::WA_QuitOnClose, false);
        help->setObjectName(QStringLiteral("help"));
        help->setOpenExternalLinks(true);
        help->resize(560, 620);
    }
    help->setSource(QUrl(QStringLiteral("qrc:/practice/help/%1.html").arg(page)));
    // The title comes from the loaded page, so the source has to be set first.
    help->setWindowTitle(QStringLiteral("Справка — %1").arg(help->documentTitle()));
    BringToFront(help);
}

void DestroyWindows()
{
    // Deleting a null pointer does nothing, so windows already closed need no check. The factories
    // stay set.
    for (Other &other : All().others)
        delete other.window;
    delete All().razbor;
    delete All().help;
}

} // namespace tamvel::practice
