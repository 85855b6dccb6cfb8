// The exact core's word on a generated equation: its roots satisfy it exactly
// and it is of the kind asked for.
#pragma once

#include "sheet_model.h"

namespace worksheet {

bool provenOfKind(const Equation &equation, Kind kind);

} // namespace worksheet
