// Printing a text document as one job, with the failures Qt keeps quiet
// turned into errors.
#pragma once

#include <QString>

class QPrinter;
class QTextDocument;
class QWidget;

namespace tamvel {

// Raises "There is no default printer currently selected" when the system
// has no default printer.
void RequireDefaultPrinter();

// The whole print command: needs a default printer, shows the print dialog
// (nothing happens when it is cancelled) and prints `document` as one job
// titled `title` on the printer chosen there.
void PrintWithDialog(QWidget *parent, const QTextDocument &document, const QString &title);

// Prints every page of `document`, laid out over the printable area of
// `printer`'s pages, as one job named after printer.docName(). Raises an
// error when the job cannot start or a page cannot be added, where Qt's own
// printing would silently print nothing.
void PrintDocument(const QTextDocument &document, QPrinter &printer);

} // namespace tamvel
