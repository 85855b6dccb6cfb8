// The key of a sheet, from the exact core's working of each equation.
#pragma once

#include "sheet_model.h"

#include <string>

namespace worksheet {

Key buildKey(const Sheet &sheet);
KeyEntry keyEntry(const Task &task, bool withWorking);

// The equation typeset as on the sheet: "2x² − 7x + 3 = 0", and laid out.
std::string equationText(const Equation &equation);
tamvel::algebra::Box equationBox(const Equation &equation);

// A task's equation as the card prints it, whichever way it was drawn.
std::string taskText(const Task &task);
tamvel::algebra::Box taskBox(const Task &task);

} // namespace worksheet
