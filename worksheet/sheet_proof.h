// The exact core's word on a generated equation: its roots satisfy it exactly,
// it is of the kind asked for, and its roots lie in the teacher's range.
#pragma once

#include "problem_kinds.h"
#include "sheet_model.h"
#include "text_kinds.h"

#include <optional>
#include <string>
#include <string_view>

namespace worksheet {

// The range holds every root but those the kind's shape forces: 0 beside the
// root of ax² + bx = 0, and for ax² + c = 0 the root whose sign the range
// does not favour (−r when the range reaches above zero, else r).
bool provenOfKind(const Equation &equation, Kind kind, IntRange roots);

// An equation drawn as text, read: the text the card prints (the plain text
// of the typeset line) and its identity.
struct ReadText {
    std::string printed;
    std::string identity;
};
// Nothing when the reader refuses the text.
std::optional<ReadText> readDrawn(std::string_view text, TaskLine line = TaskLine::Equation);

// A line drawn as text, read and solved as its task asks: an equation, an
// inequality or an expression alone; the reader's and the core's refusals
// are thrown as they are.
tamvel::algebra::SchoolLine readTaskLine(std::string_view text, TaskLine line);
tamvel::algebra::SolvedEquation solveTaskLine(std::string_view text, TaskLine line);

// The same for equations that are the same or proportional once everything
// is on the left over one denominator, whether drawn as coefficients or as
// text: x(x + 4) = 12 is x² + 4x − 12 = 0 again.
std::string identityOf(const Equation &equation);

// The exact core's problem kind `solvedBy` solves the printed text, its
// answer is the drawn one, its extraneous roots are the drawn ones, and the
// range holds every root the form does not force.
bool provenText(std::string_view printed, const TextDraw &drawn, std::string_view solvedBy, IntRange roots);
// The same for any kind drawn as text: an inequality's answer is the drawn
// set, an expression's answer line is the text equal to the drawn result
// (with the numbers a reduced fraction excludes), and the range holds the
// roots of the drawing.
bool provenText(std::string_view printed, const TextDraw &drawn, const TextKind &kind, IntRange roots);

} // namespace worksheet
