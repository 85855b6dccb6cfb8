// A small streaming XML writer for the parts of office documents.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace tamvel::office {

// Appends to a string. Element and attribute names are the writer's own
// literals and are written as given; values and text come from the user and
// the working, so they are escaped, and what XML 1.0 cannot hold (control
// characters, broken UTF-8) becomes U+FFFD rather than a file no office
// suite opens.
class XmlWriter {
public:
    explicit XmlWriter(std::string &out) : out_(out) {}

    // <?xml version="1.0" encoding="UTF-8" standalone="yes"?>
    void Declaration();
    // <name; attributes may follow until the next call of another kind.
    XmlWriter &Open(std::string_view name);
    XmlWriter &Attribute(std::string_view name, std::string_view value);
    XmlWriter &Attribute(std::string_view name, long long value);
    void Text(std::string_view text);
    // Ends the innermost open element: "/>" when it has no content.
    void Close();
    // Open, its text, Close.
    void Element(std::string_view name, std::string_view text);
    // An element with nothing in it.
    void Empty(std::string_view name);
    bool Finished() const { return open_.empty(); }

private:
    void EndStartTag();

    std::string &out_;
    std::vector<std::string_view> open_;
    bool inStartTag_ = false;
};

// One part of a package: the declaration, then what `write` writes.
std::string XmlPart(const std::function<void(XmlWriter &)> &write);

// A number for an attribute ("7.5", "13"): a point whatever the locale, at
// most two decimals, no trailing zeros.
std::string DecimalText(double value);

// `text` escaped for XML text (`attribute`: for a value in double quotes)
// and repaired as the writer repairs it.
void AppendEscaped(std::string &out, std::string_view text, bool attribute);

} // namespace tamvel::office
