// Packing document parts with libzip, from memory to memory.
#include "zip_package.h"

#include <zip.h>

#include <ctime>
#include <memory>
#include <stdexcept>

namespace tamvel::office {

namespace {

// Packs the entries into a ZIP archive held in a libzip memory buffer, then reads that buffer back
// as a string. Two smart pointers own the buffer and the open archive, so an exception from Fail
// releases both. The order matters: libzip writes the archive in zip_close, and only after that
// can the buffer be measured and read.
struct SourceFree {
    void operator()(zip_source_t *source) const { zip_source_free(source); }
};
struct ArchiveDiscard {
    void operator()(zip_t *archive) const { zip_discard(archive); }
};
using Source = std::unique_ptr<zip_source_t, SourceFree>;
using Archive = std::unique_ptr<zip_t, ArchiveDiscard>;

[[noreturn]] void Fail(const char *detail)
{
    throw std::runtime_error(std::string("Не удалось упаковать документ: ") + detail + ".");
}

// 1 January 1980, the first date a ZIP entry can hold, in local time, which
// is what libzip turns dates into.
std::time_t FixedDate()
{
    // tm_year counts from 1900 and tm_mon stays 0 for January; -1 leaves it to mktime to find out
    // whether summer time applies.
    std::tm date{};
    date.tm_year = 80;
    date.tm_mday = 1;
    date.tm_isdst = -1;
    return std::mktime(&date);
}

} // namespace

std::string ZipArchive(const std::vector<ZipEntry> &entries)
{
    zip_error_t error;
    zip_error_init(&error);
    Source memory(zip_source_buffer_create(nullptr, 0, 0, &error));
    if (!memory)
        Fail(zip_error_strerror(&error));
    // The archive's source outlives zip_close, which is where the bytes appear.
    zip_source_keep(memory.get());
    Archive archive(zip_open_from_source(memory.get(), ZIP_TRUNCATE, &error));
    if (!archive) {
        // A failed open takes no ownership, so the extra reference from zip_source_keep is dropped
        // here and `memory` drops the other.
        zip_source_free(memory.get());
        Fail(zip_error_strerror(&error));
    }
    const std::time_t date = FixedDate();
    for (const ZipEntry &entry : entries) {
        // The last argument 0 means libzip neither copies nor frees the data, so `entries` must
        // stay unchanged until zip_close has read it.
        zip_source_t *bytes = zip_source_buffer(archive.get(), entry.bytes.data(), entry.bytes.size(), 0);
        if (!bytes)
            Fail(zip_strerror(archive.get()));
        const zip_int64_t index = zip_file_add(archive.get(), entry.name.c_str(), bytes, ZIP_FL_ENC_UTF_8);
        if (index < 0) {
            // zip_file_add takes over the source only when it succeeds.
            zip_source_free(bytes);
            Fail(zip_strerror(archive.get()));
        }
        const auto i = static_cast<zip_uint64_t>(index);
        if (zip_set_file_compression(archive.get(), i, entry.stored ? ZIP_CM_STORE : ZIP_CM_DEFLATE, 0) < 0 ||
            zip_file_set_mtime(archive.get(), i, date, 0) < 0)
            Fail(zip_strerror(archive.get()));
    }
    if (zip_close(archive.get()) < 0)
        Fail(zip_strerror(archive.get()));
    archive.release(); // zip_close freed it

    std::string bytes;
    zip_stat_t stat;
    if (zip_source_stat(memory.get(), &stat) < 0 || zip_source_open(memory.get()) < 0)
        Fail(zip_error_strerror(zip_source_error(memory.get())));
    bytes.resize(static_cast<std::size_t>(stat.size));
    const zip_int64_t read = zip_source_read(memory.get(), bytes.data(), bytes.size());
    zip_source_close(memory.get());
    // A short read counts as a failure too, so a truncated archive is never returned.
    if (read < 0 || static_cast<zip_uint64_t>(read) != stat.size)
        Fail(zip_error_strerror(zip_source_error(memory.get())));
    return bytes;
}

} // namespace tamvel::office
