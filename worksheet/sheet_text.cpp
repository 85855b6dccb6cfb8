// Plain-text sheet for the command line.
#include "sheet_text.h"

#include "sheet_key.h"

namespace worksheet {

// Both indexes count from zero and are printed from one: (0, 2) gives "Вариант 1. 3) ".
std::string taskLabel(std::size_t variant, std::size_t task)
{
    return "Вариант " + std::to_string(variant + 1) + ". " + std::to_string(task + 1) + ") ";
}

std::string sheetText(const Sheet &sheet, const Key &key)
{
    std::string text;
    for (std::size_t v = 0; v < sheet.variants.size(); ++v)
        for (std::size_t k = 0; k < sheet.variants[v].tasks.size(); ++k)
            text += taskLabel(v, k) + taskText(sheet.variants[v].tasks[k]) + '\n';
    if (!sheet.settings.key)
        return text;
    text += "Ответы\n";
    // Answers are matched to tasks by position alone, so `key` must list variants and tasks in the
    // sheet's order; otherwise a label would stand beside another task's roots.
    for (std::size_t v = 0; v < key.variants.size(); ++v)
        for (std::size_t k = 0; k < key.variants[v].size(); ++k)
            text += taskLabel(v, k) + key.variants[v][k].roots + '\n';
    return text;
}

} // namespace worksheet
