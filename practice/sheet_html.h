// The sheet and its key as HTML for QTextDocument: cards of variants two to
// a row with dashed cut lines, then the key on pages of its own.
#pragma once

#include "sheet_model.h"

#include <QString>

#include <optional>
#include <utility>

namespace tamvel::practice {

// The whole document: the cards, then (when the settings ask for it) the key.
// With `links`, each equation of the cards links to "task:V:K" (0-based), for
// the preview's «Разобрать».
QString SheetHtml(const worksheet::Sheet &sheet, const worksheet::Key &key, bool links = false);

// The variant and task of a "task:V:K" link, or nothing.
std::optional<std::pair<std::size_t, std::size_t>> TaskOfLink(const QString &link);

// A plain-text formula of the core, with the letters italic as in print.
QString FormulaHtml(const std::string &plain);

// The small line that lets a teacher make the same sheet again.
QString RecipeText(const worksheet::Settings &settings);

} // namespace tamvel::practice
