// Messages of the text-file errors and the error box's full-stop rule.
#include "errors.h"

#include <cerrno>

namespace tamvel {

std::string InOutErrorMessage(int code)
{
    // The codes are the ones the program's users know from its original
    // platform; POSIX errno values are mapped onto them by the file layer.
    switch (code) {
    case 2: return "File not found";
    case 3: return "Invalid filename";
    case 4: return "Too many open files";
    case 5: return "File access denied";
    default: return "I/O error " + std::to_string(code);
    }
}

EInOutError::EInOutError(int code) : Error(InOutErrorMessage(code)), code_(code) {}

std::string WithFullStopByCodeOrder(std::string_view message)
{
    std::string text(message);
    if (text.empty())
        return text;
    // A UTF-8 continuation or lead byte is above '.', so looking at the last
    // byte decides the same way as looking at the last character.
    const auto last = static_cast<unsigned char>(text.back());
    if (last > static_cast<unsigned char>('.'))
        text += '.';
    return text;
}

} // namespace tamvel
