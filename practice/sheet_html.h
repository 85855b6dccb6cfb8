// The sheet and its key as HTML for QTextDocument: cards of variants two to
// a row with dashed cut lines, then the key on pages of its own.
#pragma once

#include "sheet_model.h"

#include <QString>

namespace tamvel::practice {

// The whole document: the cards, then (when the settings ask for it) the key.
QString SheetHtml(const worksheet::Sheet &sheet, const worksheet::Key &key);

// A plain-text formula of the core, with the letters italic as in print.
QString FormulaHtml(const std::string &plain);

// The small line that lets a teacher make the same sheet again.
QString RecipeText(const worksheet::Settings &settings);

} // namespace tamvel::practice
