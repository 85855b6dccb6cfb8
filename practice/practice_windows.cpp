// The windows live as long as the program; each is made when first asked for.
#include "practice_windows.h"

#include "razbor_window.h"

#include <QFile>
#include <QPointer>
#include <QTextBrowser>

namespace tamvel::practice {

namespace {

struct Windows {
    QPointer<RazborWindow> razbor;
    QPointer<QWidget> cards;
    QPointer<QTextBrowser> help;
    std::function<QWidget *()> makeCards;
};

Windows &All()
{
    static Windows windows;
    return windows;
}

} // namespace

RazborWindow &Razbor()
{
    if (!All().razbor) {
        All().razbor = new RazborWindow;
        All().razbor->setAttribute(Qt::WA_DeleteOnClose);
    }
    return *All().razbor;
}

void SetCardsWindowFactory(std::function<QWidget *()> make) { All().makeCards = std::move(make); }

bool HasCardsWindow() { return bool(All().makeCards); }

void ShowCards()
{
    if (!All().cards && All().makeCards)
        All().cards = All().makeCards();
    if (All().cards)
        BringToFront(All().cards);
}

void BringToFront(QWidget *window)
{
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
    help->setWindowTitle(QStringLiteral("Справка — %1").arg(help->documentTitle()));
    BringToFront(help);
}

void DestroyWindows()
{
    for (QWidget *window : {static_cast<QWidget *>(All().razbor), All().cards.data(),
                            static_cast<QWidget *>(All().help)}) {
        delete window;
    }
}

} // namespace tamvel::practice
