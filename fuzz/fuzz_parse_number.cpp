// Fuzzes the text-to-number rule: any bytes, either separator; the only
// acceptable outcomes are a finite double or one of the two specified errors.
#include "errors.h"
#include "numeric.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    const char32_t separator = (data[0] & 1) ? U',' : U'.';
    const std::string_view text(reinterpret_cast<const char *>(data + 1), size - 1);
    try {
        const double value = tamvel::ParseNumber(text, separator);
        if (!std::isfinite(value))
            std::abort();
    } catch (const tamvel::EConvertError &error) {
        // The message quotes the whole text (as far as a C string can hold it).
        const std::string_view message = error.what();
        const std::string_view quoted = text.substr(0, text.find('\0'));
        if (quoted.size() != text.size())
            return 0;
        if (message.size() < text.size() + 2 || message[0] != '\'' ||
            message.compare(1, text.size(), text) != 0)
            std::abort();
    } catch (const tamvel::EOverflow &) {
    }
    return 0;
}
