// The exact core's word on a generated equation: its roots satisfy it exactly,
// it is of the kind asked for, and its roots lie in the teacher's range.
#pragma once

#include "sheet_model.h"

namespace worksheet {

// The range holds every root but those the kind's shape forces: 0 beside the
// root of ax² + bx = 0, and for ax² + c = 0 the root whose sign the range
// does not favour (−r when the range reaches above zero, else r).
bool provenOfKind(const Equation &equation, Kind kind, IntRange roots);

} // namespace worksheet
