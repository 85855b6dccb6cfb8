// The sheet and its key as HTML for QTextDocument: cards of variants two to
// a row with dashed cut lines, then the key on pages of its own. The
// formulas are written into a document after its HTML, where the HTML
// marks them (formula_document.h).
#pragma once

#include "formula_document.h"
#include "sheet_model.h"

#include <QString>

#include <optional>
#include <utility>
#include <vector>

class QTextDocument;

namespace tamvel::practice {

// Paragraphs of HTML with a mark for each formula, and the formulas in the
// order of their marks.
struct SheetMarkup {
    SheetMarkup() = default;
    SheetMarkup(QString paragraphs) : html(std::move(paragraphs)) {} // NOLINT: text with no formula in it
    SheetMarkup &operator+=(const SheetMarkup &more);

    QString html;
    std::vector<MarkedFormula> formulas;
};

// The whole document: the cards, then (when the settings ask for it) the key.
// With `links`, each equation of the cards links to "task:V:K" (0-based), for
// the preview's «Разобрать».
SheetMarkup SheetHtml(const worksheet::Sheet &sheet, const worksheet::Key &key, bool links = false);

// `document` made the sheet, or one part of it: its HTML, then its formulas.
void WriteSheet(QTextDocument &document, const worksheet::Sheet &sheet, const worksheet::Key &key,
                bool links = false);
void WriteMarkup(QTextDocument &document, const SheetMarkup &markup);

// The parts of the sheet, each a run of paragraphs, shared by the whole
// document and the printed pages (which put each part where it fits).
// `HtmlPart` makes one of them a document of its own in the sheet's font.
QString HtmlPart(const QString &paragraphs);
// The top of the card of variant `v` (0-based): the title, «Вариант N», the
// line for the pupil's name.
QString CardHeadHtml(const worksheet::Sheet &sheet, std::size_t v);
// The top of a card that goes on from the page before.
QString CardContinuedHtml(std::size_t v);
// Task `k` of variant `v`, one line that never breaks.
SheetMarkup TaskHtml(const worksheet::Sheet &sheet, std::size_t v, std::size_t k, bool links = false);
// The line after the cards from which the same sheet can be made again.
QString RecipeHtml(const worksheet::Settings &settings);
QString KeyHeadHtml(const worksheet::Sheet &sheet);
QString KeyVariantHtml(std::size_t v);
// The key's line for task `k` of variant `v`, and the lines of its working.
SheetMarkup KeyLineHtml(const worksheet::Sheet &sheet, const worksheet::Key &key, std::size_t v, std::size_t k);
SheetMarkup WorkingLineHtml(const tamvel::algebra::Line &step);

// The variant and task of a "task:V:K" link, or nothing.
std::optional<std::pair<std::size_t, std::size_t>> TaskOfLink(const QString &link);

// The small line that lets a teacher make the same sheet again.
QString RecipeText(const worksheet::Settings &settings);

} // namespace tamvel::practice
