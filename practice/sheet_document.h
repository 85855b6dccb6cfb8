// The sheet as a QTextDocument, and that document written as PDF or ODT.
#pragma once

#include "sheet_model.h"

#include <QString>

#include <memory>

class QPagedPaintDevice;
class QTextDocument;

namespace tamvel::practice {

std::unique_ptr<QTextDocument> SheetDocument(const worksheet::Sheet &sheet, const worksheet::Key &key);

// Write `document` to `path` through WriteDocumentFile: the old file stays as
// it was when anything fails, a device or a pipe is written through, a
// folder refused. Throw std::runtime_error with a Russian message naming the
// file.
void WriteSheetPdf(QTextDocument &document, const QString &path, const QString &title);
void WriteSheetOdt(QTextDocument &document, const QString &path);

// Paints every page of `document` on `device` (a PDF writer or a printer).
void PaintSheetPages(QTextDocument &document, QPagedPaintDevice &device);

} // namespace tamvel::practice
