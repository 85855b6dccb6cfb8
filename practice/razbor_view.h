// What the window «Разбор уравнения» shows for an equation typed on one line
// or for three coefficient texts, in the forms each medium needs: formulas
// laid out for the screen and the page, plain text for the clipboard, a
// picture for the painter, the working itself for the documents a teacher
// edits.
#pragma once

#include "layout.h"
#include "parabola_widget.h"
#include "working.h"

#include <QString>
#include <QStringList>

#include <cstddef>
#include <functional>
#include <vector>

namespace tamvel::practice {

struct RazborView {
    // Empty when the texts are fine; otherwise the reader's message, naming
    // the field and quoting its text, or the place in the line, and every
    // other member is empty.
    QString problem;
    // The character of the line the message names, counted from 1 in
    // Unicode characters; 0 when it names none.
    std::size_t problemPosition = 0;
    // Nothing typed yet: the line, or all three fields, are empty.
    bool blank = false;
    // What the screen shows, huge numbers cut to their first and last digits
    // (see abridged.h), so that no number makes the window wait for Qt to
    // lay out its digits. The equation in standard form, as typed (blank:
    // ax² + bx + c = 0), and the steps after it, as written in an exercise
    // book (blank: a line that asks for the coefficients).
    algebra::Box equation;
    QString equationTitle; // the equation as text: the title of a print job and a document
    std::vector<algebra::Line> steps;
    // Every digit, for the clipboard and the documents.
    algebra::Expr equationFormula;
    QString equationText;
    QString workingText; // one step per line, as the command line prints it
    QString answer;      // the answer line: «Ответ: 1/2; 3.»
    tamvel::algebra::Working working; // for the documents; no steps while blank
    ParabolaPicture picture;
    // The same equation the other way in: for three fields, the line that
    // reads back as it ("3/4x² − 1,5x + 2 = 0"); for a line in the standard
    // form ax² + bx + c = 0 as typed, the texts of a, b and c (empty for a
    // term not written); for any other line, no texts.
    QString line;
    QStringList fields;
    // What is worked out, for the heading of a page and the window's title:
    // «Разбор уравнения», «Разбор неравенства», «Разложение на множители»,
    // «Сокращение дроби».
    QString heading = QStringLiteral("Разбор уравнения");
};

// Reads the three field texts (an empty field counts as 0) and works the
// equation out. `cancelled` is asked between the steps; once it says yes,
// the rest is left undone and the view is of no use.
RazborView ViewOf(const QString &a, const QString &b, const QString &c,
                  const std::function<bool()> &cancelled = {});

// Reads one line with an equation of the chapter, as a pupil writes it,
// and works it out; an empty line is blank.
RazborView ViewOfEquation(const QString &text, const std::function<bool()> &cancelled = {});

// The equation and the working with every digit, for the printed page.
struct RazborPage {
    algebra::Box equation;
    std::vector<algebra::Line> steps;
};
RazborPage PageOf(const RazborView &view);

} // namespace tamvel::practice
