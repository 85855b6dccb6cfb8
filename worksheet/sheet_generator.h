// The seeded generator of parallel variants.
#pragma once

#include "sheet_model.h"
#include "sheet_random.h"

#include <optional>

namespace worksheet {

// The sheet these settings and their seed give, the same on every machine.
// Throws SheetError when the settings are refused or the ranges hold too few
// different equations.
Sheet generateSheet(const Settings &settings);

// One candidate for a task of this shape, before the exact core has proven it;
// nothing when the draw fails a condition of the kind.
std::optional<Equation> drawEquation(const TaskShape &shape, const Settings &settings, SplitMix64 &rng);

} // namespace worksheet
