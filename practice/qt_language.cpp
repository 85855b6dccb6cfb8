// Qt's translations, loaded once for the application's lifetime.
#include "qt_language.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace tamvel::practice {

// Looks up Qt's qtbase catalogue for Russian and installs the translator, which the application
// owns as its child and so outlives every dialog; a failed load deletes it at once.
void LoadQtTranslations(QCoreApplication &application)
{
    auto *translator = new QTranslator(&application);
    if (translator->load(QLocale(QLocale::Russian, QLocale::Russia), QStringLiteral("qtbase"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(translator);
    else
        delete translator;
}

} // namespace tamvel::practice
