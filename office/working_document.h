// The working of one equation as a document a teacher edits.
#pragma once

#include "document.h"
#include "working.h"

#include <optional>
#include <string>

namespace tamvel::office {

// A heading, the equation in large type, then every other step a paragraph
// of its own, the answer in bold, and the graph when there is one. `title`
// names the document.
Document WorkingDocument(const algebra::Working &working, const std::string &heading, const std::string &title,
                         std::optional<Picture> graph = std::nullopt);

} // namespace tamvel::office
