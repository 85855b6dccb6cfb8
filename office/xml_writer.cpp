// Escaping and the tag bookkeeping of the XML writer.
#include "xml_writer.h"

#include <cassert>
#include <charconv>

namespace tamvel::office {

namespace {

// Builds XML by appending to a string the caller owns. Open leaves its start tag unfinished so
// that attributes can follow; text or a child element finishes it through EndStartTag, and Close
// turns a tag that is still unfinished into an empty element. The names of open elements wait on a
// stack, from which Close takes its end tags. Attribute values and text both go through
// AppendEscaped, which writes entities for markup characters and has XmlCharacterLength check the
// rest.
constexpr std::string_view kReplacement = "\xEF\xBF\xBD"; // U+FFFD

// The length of the well-formed UTF-8 sequence that starts `text` and
// encodes a character XML allows, or 0.
std::size_t XmlCharacterLength(std::string_view text)
{
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    // `text` must hold at least one byte, since the lead is read before any length test.
    const unsigned char lead = byte(0);
    std::size_t length = 0;
    char32_t code = 0;
    if (lead < 0x80)
        return lead >= 0x20 || lead == '\t' || lead == '\n' || lead == '\r' ? 1 : 0;
    // 0xC0 and 0xC1 could only begin overlong two-byte forms, so they fall through to 0 and the
    // overlong test below needs lengths 3 and 4 only.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        code = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        code = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        code = lead & 0x07;
    } else {
        return 0;
    }
    if (text.size() < length)
        return 0;
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80)
            return 0;
        // Each continuation byte adds six bits: for C3 A9 (é) the code goes from 0x03 to 0x03 << 6
        // | 0x29 = 0xE9.
        code = (code << 6) | (byte(i) & 0x3F);
    }
    const bool overlong = (length == 3 && code < 0x800) || (length == 4 && code < 0x10000);
    const bool surrogate = code >= 0xD800 && code <= 0xDFFF;
    // C1 controls are allowed by XML 1.0 but mean nothing in a document.
    const bool excluded = code == 0xFFFE || code == 0xFFFF || code > 0x10FFFF || (code >= 0x80 && code <= 0x9F);
    return overlong || surrogate || excluded ? 0 : length;
}

} // namespace

void AppendEscaped(std::string &out, std::string_view text, bool attribute)
{
    std::size_t i = 0;
    while (i < text.size()) {
        const char ch = text[i];
        switch (ch) {
        case '&':
            out += "&amp;";
            ++i;
            continue;
        case '<':
            out += "&lt;";
            ++i;
            continue;
        case '>':
            out += "&gt;";
            ++i;
            continue;
        case '"':
            out += attribute ? "&quot;" : "\"";
            ++i;
            continue;
        case '\t':
        case '\n':
        case '\r':
            // Readers turn a raw carriage return into a line feed, and raw
            // white space in an attribute into blanks; a character
            // reference survives both.
            if (attribute || ch == '\r') {
                out += ch == '\t' ? "&#9;" : ch == '\n' ? "&#10;" : "&#13;";
                ++i;
                continue;
            }
            break;
        default:
            break;
        }
        // A tab or line feed in plain text also arrives here and is copied as one byte.
        const std::size_t length = XmlCharacterLength(text.substr(i));
        if (length == 0) {
            // One mark stands for the whole broken sequence: E2 82 41 gives U+FFFD and then A,
            // because 0x41 is no continuation byte.
            out += kReplacement;
            ++i;
            // The rest of a broken sequence goes with its lead byte.
            while (i < text.size() && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80)
                ++i;
            continue;
        }
        out.append(text.data() + i, length);
        i += length;
    }
}

std::string DecimalText(double value)
{
    char buffer[32];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 2).ptr;
    std::string text(buffer, end);
    // The two fixed decimals guarantee a point, which stops this loop before the integer's own
    // zeros: 100.00 becomes "100." and then "100", while 7.50 becomes "7.5".
    while (text.back() == '0')
        text.pop_back();
    if (text.back() == '.')
        text.pop_back();
    return text;
}

void XmlWriter::Declaration() { out_ += "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"; }

void XmlWriter::EndStartTag()
{
    if (inStartTag_) {
        out_ += '>';
        inStartTag_ = false;
    }
}

XmlWriter &XmlWriter::Open(std::string_view name)
{
    EndStartTag();
    out_ += '<';
    out_ += name;
    // Only a view is kept, so the characters of `name` must live until the matching Close.
    open_.push_back(name);
    inStartTag_ = true;
    return *this;
}

XmlWriter &XmlWriter::Attribute(std::string_view name, std::string_view value)
{
    assert(inStartTag_);
    out_ += ' ';
    out_ += name;
    out_ += "=\"";
    AppendEscaped(out_, value, true);
    out_ += '"';
    return *this;
}

XmlWriter &XmlWriter::Attribute(std::string_view name, long long value)
{
    return Attribute(name, std::string_view(std::to_string(value)));
}

void XmlWriter::Text(std::string_view text)
{
    EndStartTag();
    AppendEscaped(out_, text, false);
}

void XmlWriter::Close()
{
    assert(!open_.empty());
    if (inStartTag_) {
        out_ += "/>";
        inStartTag_ = false;
    } else {
        out_ += "</";
        out_ += open_.back();
        out_ += '>';
    }
    open_.pop_back();
}

void XmlWriter::Empty(std::string_view name)
{
    Open(name);
    Close();
}

std::string XmlPart(const std::function<void(XmlWriter &)> &write)
{
    std::string out;
    XmlWriter xml(out);
    xml.Declaration();
    write(xml);
    return out;
}

void XmlWriter::Element(std::string_view name, std::string_view text)
{
    Open(name);
    // Even an empty Text would finish the start tag and give <a></a>; skipping it lets Close write
    // <a/>.
    if (!text.empty())
        Text(text);
    Close();
}

} // namespace tamvel::office
