// What the window «Разбор уравнения» shows for three coefficient texts, in
// the forms each medium needs: HTML for the screen and the page, plain text
// for the clipboard, a picture for the painter, the working itself for the
// documents a teacher edits.
#pragma once

#include "parabola_widget.h"
#include "working.h"

#include <QString>

namespace tamvel::practice {

struct RazborView {
    // Empty when the texts are fine; otherwise the reader's message, naming
    // the field and quoting its text, and every other member is empty.
    QString problem;
    // Nothing typed yet: all three fields are empty.
    bool blank = false;
    QString equationHtml; // the equation in standard form, as typed
    QString equationText;
    QString workingHtml;  // the steps, as written in an exercise book
    QString workingText;  // the same, one step per line, as the command line prints it
    QString answer;       // the answer line: «Ответ: 1/2; 3.»
    tamvel::algebra::Working working; // for the documents to edit; no steps while blank
    ParabolaPicture picture;
};

// Reads the three field texts (an empty field counts as 0) and works the
// equation out.
RazborView ViewOf(const QString &a, const QString &b, const QString &c);

} // namespace tamvel::practice
