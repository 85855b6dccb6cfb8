// Look-ups in the table of task kinds.
#include "task_kinds.h"

#include <algorithm>

namespace worksheet {

const KindRow &kindRow(Kind kind)
{
    for (const auto &row : kKindTable)
        if (row.kind == kind)
            return row;
    // A value without a row falls back to the first one, so the returned reference is valid for
    // any input.
    return kKindTable[0];
}

std::string_view kindName(Kind kind) { return kindRow(kind).name; }
std::string_view kindTitle(Kind kind) { return kindRow(kind).title; }

std::optional<Kind> kindFromName(std::string_view name)
{
    for (const auto &row : kKindTable)
        if (row.name == name)
            return row.kind;
    return std::nullopt;
}

std::string kindHelp()
{
    // The longest name plus two spaces sets the column: "reduce-fraction" has 15 letters, so
    // titles start 17 past the indent. Names are ASCII, so bytes equal columns.
    std::size_t column = 0;
    for (const auto &row : kKindTable)
        column = std::max(column, row.name.size() + 2);
    std::string text;
    for (const auto &row : kKindTable) {
        text += "  ";
        text += row.name;
        text.append(column - row.name.size(), ' ');
        text += row.title;
        text += '\n';
    }
    return text;
}

} // namespace worksheet
