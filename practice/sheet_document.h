// The sheet as a QTextDocument, and the sheet (or another document) written
// as PDF. The documents to edit, DOCX and ODT: office_output.h.
#pragma once

#include "sheet_model.h"

#include <QPageLayout>
#include <QString>

#include <memory>

class QPagedPaintDevice;
class QTextDocument;

namespace tamvel::practice {

std::unique_ptr<QTextDocument> SheetDocument(const worksheet::Sheet &sheet, const worksheet::Key &key);

// Write `document` (or the sheet's own pages) to `path` through
// WriteDocumentFile: the old file stays as it was when anything fails, a
// device or a pipe is written through, a folder refused. Throw
// std::runtime_error with a Russian message naming the file.
void WriteSheetPdf(QTextDocument &document, const QString &path, const QString &title,
                   QPageLayout::Orientation orientation = QPageLayout::Portrait);
void WriteSheetPdf(const worksheet::Sheet &sheet, const worksheet::Key &key, const QString &path, const QString &title);

// Paints every page of `document` on `device` (a PDF writer or a printer).
// The sheet's own pages: sheet_pages.h.
void PaintSheetPages(QTextDocument &document, QPagedPaintDevice &device);

} // namespace tamvel::practice
