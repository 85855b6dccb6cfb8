// The ZIP container of DOCX and ODT files, made in memory with libzip.
#pragma once

#include <string>
#include <vector>

namespace tamvel::office {

struct ZipEntry {
    std::string name;
    std::string bytes;
    bool stored = false; // uncompressed, as ODF wants its mimetype
};

// The archive of `entries` in their order. Every entry carries the same
// fixed date, so the same document always gives the same bytes. Throws
// std::runtime_error (a Russian message) when libzip fails.
std::string ZipArchive(const std::vector<ZipEntry> &entries);

} // namespace tamvel::office
