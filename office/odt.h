// A document as OpenDocument Text (ODT), every formula an embedded ODF
// formula object written in MathML.
#pragma once

#include "document.h"

#include <string>

namespace tamvel::office {

// The bytes of the .odt file. Throws std::runtime_error (a Russian
// message) when it cannot be packed.
std::string Odt(const Document &document);

} // namespace tamvel::office
