// Fuzzes the key rule: any key, any field text; checks the rule's promises.
#include "numeric.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string_view>

// Cuts the input into a four-byte key, a byte whose low bit picks the separator, and the field
// text, then aborts if the action returned by FilterNumericKey does not fit them.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 5)
        return 0;
    char32_t key = 0;
    std::memcpy(&key, data, 4);
    const char32_t separator = (data[4] & 1) ? U',' : U'.';
    const std::string_view text(reinterpret_cast<const char *>(data + 5), size - 5);
    // Keeps the key as typed, since the call may rewrite key.
    const char32_t typed = key;
    const tamvel::KeyAction action = tamvel::FilterNumericKey(key, text, separator);
    const bool isSeparatorKey = typed == U',' || typed == U'.';
    const bool hasSeparator = text.find(tamvel::SeparatorText(separator)) != std::string_view::npos;
    switch (action) {
    case tamvel::KeyAction::MoveFocus:
        if (typed != 13)
            std::abort();
        break;
    case tamvel::KeyAction::Pass:
        // A typed '.' with separator ',' must come back as ',' and only while the text has no
        // separator; other accepted keys must come back unchanged.
        if (isSeparatorKey ? (key != separator || hasSeparator)
                           : !(typed == 8 || typed == U'-' || (typed >= U'0' && typed <= U'9')) || key != typed)
            std::abort();
        break;
    case tamvel::KeyAction::Cancel:
        if (isSeparatorKey ? !hasSeparator
                           : (typed == 8 || typed == 13 || typed == U'-' || (typed >= U'0' && typed <= U'9')))
            std::abort();
        break;
    }
    return 0;
}
