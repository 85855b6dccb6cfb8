// Putting a text document on paper or into a PDF file, page by page, at the
// scale the screen shows it.
#pragma once

#include <QString>

class QPagedPaintDevice;
class QTextDocument;
class QWidget;

namespace tamvel::practice {

// Lays `document` out over the printable area of `device`'s pages and paints
// every page. Throws std::runtime_error with a Russian message when a page
// cannot be painted.
void WritePages(QTextDocument &document, QPagedPaintDevice &device);

// Writes `document` as an A4 PDF titled `title` to `path`; the old file stays
// as it was when anything fails. Throws std::runtime_error with a Russian
// message naming the file.
void SavePdf(QTextDocument &document, const QString &path, const QString &title);

// The print dialog (through the program's dialogs), then one job titled
// `title`. Returns false when the dialog was cancelled.
bool PrintWithDialog(QWidget *parent, QTextDocument &document, const QString &title);

} // namespace tamvel::practice
