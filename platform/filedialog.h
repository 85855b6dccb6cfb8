// A file dialog as a window keeps it between uses: the name it proposes next
// and its filter in the "description|pattern" form windows are designed with.
#pragma once

#include <QString>

class QWidget;

namespace tamvel {

// "Текст|*.txt" becomes "Текст (*.txt)"; several entries are joined by ";;"
// and a pattern list "*.txt;*.csv" becomes "*.txt *.csv".
QString QtFileFilter(const QString &filter);

struct FileDialog {
    enum class Kind { Open, Save, Folder }; // Folder takes no filter

    Kind kind;
    QString FileName;
    QString Filter;

    // Shows the dialog proposing FileName. When confirmed, FileName becomes
    // the chosen full name and the result is true; a cancel changes nothing.
    bool Execute(QWidget *parent);
};

} // namespace tamvel
