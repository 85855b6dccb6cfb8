// Office Math (OMML), the equations of Word documents, from the layout.
#pragma once

#include "layout.h"
#include "xml_writer.h"

#include <string>

namespace tamvel::office {

// One m:oMath holding `formula`, a native equation that Word, LibreOffice and
// the Russian office suites edit. The m: prefix must be bound by the
// document. Letters are italic and numbers upright by Office Math's own
// rules; fractions stack and roots get their bar, so the layout's
// inlineBrackets are not drawn. `points` sets the size (0: the paragraph's).
void WriteOmml(XmlWriter &xml, const algebra::Box &formula, double points = 0);

// The same as a fragment, for tests.
std::string Omml(const algebra::Box &formula);

} // namespace tamvel::office
