// Qt's own texts (the print and file dialogs, a field's context menu) in
// the program's language.
#pragma once

class QCoreApplication;

namespace tamvel::practice {

// Loads Qt's Russian translations from where Qt keeps them; the program
// speaks Russian whatever the locale, so its dialogs do too. Does nothing
// when they are not installed.
void LoadQtTranslations(QCoreApplication &application);

} // namespace tamvel::practice
