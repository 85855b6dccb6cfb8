// The printed pages of a sheet: rows of cards, then the key.
#pragma once

#include "page_composer.h"
#include "sheet_model.h"

#include <vector>

class QPagedPaintDevice;
class QPaintDevice;

namespace tamvel::practice {

// The sheet as blocks measured on `device`, for pages `pageHeight` high: each
// row of cards whole, or when it is taller than a page, split between tasks
// with «Вариант N (продолжение)» on top; the key from a page of its own, an
// answer with its working whole unless it is taller than a page.
std::vector<PageBlock> SheetBlocks(const worksheet::Sheet &sheet, const worksheet::Key &key, QPaintDevice &device,
                                   qreal pageHeight);

// Paints the sheet's pages on a PDF writer or a printer (the printer's page
// range too). Throws std::runtime_error with a Russian message on failure.
void PaintSheetPages(const worksheet::Sheet &sheet, const worksheet::Key &key, QPagedPaintDevice &device);

} // namespace tamvel::practice
