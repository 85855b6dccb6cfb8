// File dialogs that remember their last choice, on top of the Dialogs interface.
#include "filedialog.h"

#include "dialogs.h"

#include <QStringList>

namespace tamvel {

QString QtFileFilter(const QString &filter)
{
    // Descriptions sit at even positions and their patterns right after them.
    const QStringList parts = filter.split(u'|');
    QStringList entries;
    // The bound on i + 1 drops a trailing description that has no pattern: "A|*.a|B" gives just "A
    // (*.a)". An empty filter splits into one empty part and gives an empty string.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString patterns = parts[i + 1];
        patterns.replace(u';', u' ');
        entries << parts[i] + QStringLiteral(" (") + patterns + u')';
    }
    return entries.join(QStringLiteral(";;"));
}

bool FileDialog::Execute(QWidget *parent)
{
    Dialogs &dialogs = CurrentDialogs();
    const QString filter = QtFileFilter(Filter);
    std::optional<QString> chosen;
    switch (kind) {
    case Kind::Open: chosen = dialogs.OpenFileName(parent, FileName, filter); break;
    case Kind::Save: chosen = dialogs.SaveFileName(parent, FileName, filter); break;
    case Kind::Folder: chosen = dialogs.FolderName(parent, FileName); break;
    }
    // FileName is assigned only past this check, so after a cancel the same name is proposed next
    // time.
    if (!chosen)
        return false;
    FileName = *chosen;
    return true;
}

} // namespace tamvel
