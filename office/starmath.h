// LibreOffice Math's own notation (StarMath) from the layout: the annotation
// a formula object carries beside its MathML.
#pragma once

#include "layout.h"

#include <string>

namespace tamvel::office {

// The size LibreOffice Math gives a formula that names none.
inline constexpr double kLibreOfficeMathPoints = 12;

// `formula` as StarMath, every token and brace set off by a blank:
// "{ { 7 + sqrt { 73 } } over { 4 } }". LibreOffice draws and edits a formula
// object from this text when it is there, and 7.4 misreads the text it makes
// from MathML itself (a + after a fraction ends up in its denominator).
// `points` other than LibreOffice's 12 sets the size.
std::string StarMath(const algebra::Box &formula, double points = 0);

} // namespace tamvel::office
