// The sheet and the working written as documents a teacher edits: DOCX with
// Word equations and ODT with formula objects.
#pragma once

#include "sheet_model.h"
#include "working.h"

#include <QImage>
#include <QString>

namespace tamvel::practice {

// Each writes the whole file or, when anything fails, leaves the old one as
// it was; throws std::runtime_error with a Russian message naming the file.
void WriteSheetDocx(const worksheet::Sheet &sheet, const worksheet::Key &key, const QString &path);
void WriteSheetOdt(const worksheet::Sheet &sheet, const worksheet::Key &key, const QString &path);

// The working under `heading`, and `graph` after it unless it is null;
// `title` is the document's title.
void WriteWorkingDocx(const tamvel::algebra::Working &working, const QString &heading, const QString &title,
                      const QImage &graph, const QString &path);
void WriteWorkingOdt(const tamvel::algebra::Working &working, const QString &heading, const QString &title,
                     const QImage &graph, const QString &path);

} // namespace tamvel::practice
