// Putting a text document on paper through the print dialog.
#pragma once

#include <QPageLayout>
#include <QString>

class QTextDocument;
class QWidget;

namespace tamvel::practice {

// The print dialog (through the program's dialogs), then one job titled
// `title`. Returns false when the dialog was cancelled; throws
// std::runtime_error with a Russian message when the job fails.
bool PrintWithDialog(QWidget *parent, QTextDocument &document, const QString &title,
                     QPageLayout::Orientation orientation = QPageLayout::Portrait);

} // namespace tamvel::practice
