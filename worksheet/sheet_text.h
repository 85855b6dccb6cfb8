// The sheet and its key as plain UTF-8 text, one task a line, for scripts.
#pragma once

#include "sheet_model.h"

#include <string>

namespace worksheet {

// "Вариант N. K) <equation>" for every task, then, when the key is asked for,
// a line "Ответы" and "Вариант N. K) <roots>" for every task.
std::string sheetText(const Sheet &sheet, const Key &key);

// "Вариант N. K) ", the label both halves share.
std::string taskLabel(std::size_t variant, std::size_t task);

} // namespace worksheet
