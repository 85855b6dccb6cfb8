// The layout of formulas written into a QTextDocument (screen, print, PDF):
// italic letters, upright numbers and words, raised exponents, fractions
// stacked over a bar and roots under one, drawn by a handler the document
// carries. Widget-free, so a document can be built on any thread.
#pragma once

#include "layout.h"

#include <QString>

#include <vector>

class QTextBlockFormat;
class QTextCursor;
class QTextDocument;

namespace tamvel::practice {

// Stacked: fractions over a bar and roots under one, each fraction one
// inline object together with whatever must grow around it (brackets, a
// root, an exponent) and the rest of its word. OneLine: a/b and √(…) in
// running text, as the answer is written for the scripts and keys that
// read it.
enum class FormulaMedium { Stacked, OneLine };

// Each writes at the cursor in the cursor's character format (its font,
// size, colour, link), forcing only what the layout decides (italic
// letters, upright numbers and words), and leaves the cursor after it. A
// long line may break only after a relation sign and between words.
//
// The document draws its formulas with a handler its layout carries. On the
// thread of the application's windows each of these gives it one; a
// document made on another thread gets it from PrepareFormulas, called on
// the windows' thread before the document is laid out or shown.
void InsertFormula(QTextCursor &cursor, const algebra::Box &formula, FormulaMedium medium = FormulaMedium::Stacked);
void InsertLine(QTextCursor &cursor, const algebra::Line &line, FormulaMedium medium = FormulaMedium::Stacked);

// Every line a block of `block`'s format, the first one in the cursor's
// block when that is still empty; the answer is bold and on one line.
void InsertWorking(QTextCursor &cursor, const std::vector<algebra::Line> &lines, const QTextBlockFormat &block);

void PrepareFormulas(QTextDocument &document);

// The text a reader reads, as the plain-text back end writes it: a stacked
// fraction as a/b, a root as √, with every bracket a line of text needs,
// blocks separated by "\n". For a cursor, its selection.
QString FormulaText(const QTextDocument &document);
QString FormulaText(const QTextCursor &selection);

// A formula written where running text of another making (HTML) left a
// mark: the text holds FormulaMark() for each, and PlaceFormulas puts the
// formulas in, in order, each in the character format of its mark.
struct MarkedFormula {
    algebra::Line line;
    FormulaMedium medium = FormulaMedium::Stacked;
};
QString FormulaMark();
void PlaceFormulas(QTextDocument &document, const std::vector<MarkedFormula> &formulas);

} // namespace tamvel::practice
