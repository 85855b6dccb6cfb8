// The class set of cards and its key as a document a teacher edits: the
// same cards, cut lines and key as the printed sheet.
#pragma once

#include "document.h"
#include "sheet_model.h"

#include <string>

namespace tamvel::office {

// The cards two to a row in a table with dashed borders, `recipe` (the
// line that makes the sheet again) in small type below them, then, when
// the settings ask for it, the key from a new page: each task's equation,
// discriminant, answer and decimals, and its short working when asked for.
Document CardsDocument(const worksheet::Sheet &sheet, const worksheet::Key &key, const std::string &recipe);

} // namespace tamvel::office
