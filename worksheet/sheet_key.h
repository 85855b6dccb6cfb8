// The key of a sheet, from the exact core's working of each equation.
#pragma once

#include "sheet_model.h"

#include <string>
#include <string_view>

namespace worksheet {

Key buildKey(const Sheet &sheet);
KeyEntry keyEntry(const Task &task, bool withWorking);

// The equation typeset as on the sheet: "2x² − 7x + 3 = 0", and laid out.
std::string equationText(const Equation &equation);
tamvel::algebra::Box equationBox(const Equation &equation);

// A task's equation as the card prints it, whichever way it was drawn.
std::string taskText(const Task &task);
tamvel::algebra::Box taskBox(const Task &task);
// What the card asks before the task's line ("Решите неравенство"), or
// nothing for an equation, which the card's heading asks for.
std::string_view taskInstruction(const Task &task);
// Whether any task of the sheet is an equation, so that the cards say
// «Решите уравнения:» above their tasks.
bool asksForEquations(const Sheet &sheet);

} // namespace worksheet
