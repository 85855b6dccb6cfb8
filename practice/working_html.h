// The working as HTML for QTextDocument (screen, print, PDF): italic
// letters, the real minus sign, superscript ², fractions with a bar.
#pragma once

#include "expr.h"
#include "working.h"

#include <QString>

namespace tamvel::practice {

// A formula. Without a fraction it is inline HTML; with one it is a table
// of one row, QTextDocument's only way to stack a numerator over a bar.
QString Html(const tamvel::algebra::Expr &formula);

// One step as a block: a paragraph, or a one-row table when a fraction is
// in it. The answer is written in its fixed one-line form.
QString Html(const tamvel::algebra::Step &step);

// Every step, in order.
QString Html(const tamvel::algebra::Working &working);

} // namespace tamvel::practice
