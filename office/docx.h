// A document as Office Open XML (DOCX), every formula a native equation.
#pragma once

#include "document.h"

#include <string>

namespace tamvel::office {

// The bytes of the .docx file. Throws std::runtime_error (a Russian
// message) when it cannot be packed.
std::string Docx(const Document &document);

} // namespace tamvel::office
