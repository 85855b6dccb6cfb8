// Application start-up services, the error box and the help requests.
#include "application.h"

#include "controls.h"
#include "dialogs.h"
#include "errors.h"
#include "help.h"
#include "numeric.h"

#include <QApplication>
#include <QEvent>
#include <QFont>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace tamvel {

namespace {

TApplication theApplication;

// Qt does not post LocaleChange on every system, but where it does, the
// separator must follow the new setting.
class LocaleWatcher : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == qApp && event->type() == QEvent::LocaleChange)
            ReadDecimalSeparator();
        return false;
    }
};

} // namespace

TApplication *Application = &theApplication;

bool LoadQtTranslations(const QLocale &locale)
{
    static QTranslator *current = nullptr;
    if (!qApp)
        return false;
    if (current) {
        QCoreApplication::removeTranslator(current);
        delete current;
        current = nullptr;
    }
    auto translator = std::make_unique<QTranslator>();
    if (!translator->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return false;
    current = translator.release();
    current->setParent(qApp);
    QCoreApplication::installTranslator(current);
    return true;
}

QString TitleFromProgramPath(const QString &path)
{
    QString name = path.mid(path.lastIndexOf(u'/') + 1);
    const qsizetype dot = name.indexOf(u'.');
    if (dot >= 0)
        name.truncate(dot);
    if (name.size() > 1)
        name = name.left(1) + name.mid(1).toLower();
    return name;
}

void ReadDecimalSeparator()
{
    const QString point = QLocale::system().decimalPoint();
    char32_t separator = U'.';
    if (!point.isEmpty()) {
        const auto codePoints = point.toUcs4();
        if (!codePoints.isEmpty() && codePoints.front() != 0)
            separator = codePoints.front();
    }
    SetDecimalSeparator(separator);
}

void TApplication::Initialize(const QString &programPath)
{
    Title = TitleFromProgramPath(programPath);
    Icon = QIcon(QStringLiteral(":/icons/program.png"));
    if (qApp) {
        QApplication::setWindowIcon(Icon);
        qApp->installEventFilter(new LocaleWatcher(qApp));
        LoadQtTranslations(QLocale::system());
    }
    // The windows are designed in these two faces; the metric-compatible
    // free faces come closest.
    QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"),
                               {QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
    QFont::insertSubstitutions(QStringLiteral("Arial"),
                               {QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
    // Everything without a font of its own (menus, message boxes, dialogs)
    // uses a face close to the system font the windows were designed with.
    if (qApp) {
        QFont systemFont(InstalledFace(QStringLiteral("MS Sans Serif")));
        systemFont.setPixelSize(12);
        QApplication::setFont(systemFont);
    }
    ReadDecimalSeparator();
}

void TApplication::HandleException(const std::exception &error) const
{
    const std::string text = WithFullStopByCodeOrder(error.what());
    CurrentDialogs().ErrorBox(Title, QString::fromUtf8(text.data(), qsizetype(text.size())));
}

void TApplication::HandleUnknownException() const
{
    CurrentDialogs().ErrorBox(Title, QStringLiteral("Unknown error."));
}

void TApplication::HelpContext(int context)
{
    if (!HelpFile.isEmpty())
        CurrentHelpViewer().ShowContext(HelpFile, context);
}

void TApplication::HelpKeyword(const QString &keyword)
{
    if (!HelpFile.isEmpty())
        CurrentHelpViewer().ShowKeyword(HelpFile, keyword);
}

} // namespace tamvel
