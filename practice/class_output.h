// «Итоги класса» as documents: a workbook for a spreadsheet program and
// pages to print or keep as PDF.
#pragma once

#include "class_results.h"

#include <QPageLayout>
#include <QString>

#include <memory>

class QTextDocument;

namespace tamvel::practice {

// Writes the workbook (sheets «Итоги», the tables with marks, and «Ошибки»,
// the error map) to `path` through WriteDocumentFile; throws
// std::runtime_error with a Russian message naming the file.
void WriteClassWorkbook(const ClassResults &results, const MarkThresholds &thresholds, const QString &path);

// The tables, the error map and the skipped files as one document.
std::unique_ptr<QTextDocument> ClassDocument(const ClassResults &results, const MarkThresholds &thresholds);
// Landscape once a table has more columns than a portrait page takes.
QPageLayout::Orientation ClassPageOrientation(const ClassResults &results);

// The PDF of ClassDocument, written like every document; throws as above.
void WriteClassPdf(const ClassResults &results, const MarkThresholds &thresholds, const QString &path);

// «Итоги класса» and the class or classes in the folder: the documents' title.
QString ClassTitle(const ClassResults &results);

} // namespace tamvel::practice
