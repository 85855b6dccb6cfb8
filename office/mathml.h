// MathML, the content of ODF formula objects, from the layout.
#pragma once

#include "layout.h"
#include "xml_writer.h"

#include <string>

namespace tamvel::office {

// A whole <math> element (with its namespace) holding `formula`, as the
// content.xml of a formula object that LibreOffice Math edits, with the
// same formula in StarMath as its annotation. Fractions stack and roots get
// their bar, so the layout's inlineBrackets are not drawn. `points` sets the
// size (0: LibreOffice Math's own, 12 points).
void WriteMathMl(XmlWriter &xml, const algebra::Box &formula, double points = 0);

// The same as a fragment, for tests.
std::string MathMl(const algebra::Box &formula);

} // namespace tamvel::office
