// Writing layout boxes as Office Math elements.
#include "omml.h"

#include <cmath>
#include <cstddef>
#include <vector>

namespace tamvel::office {

namespace {

using algebra::Box;
using algebra::Bracket;
using algebra::BoxKind;
using algebra::TextStyle;

// Walks a tree of layout boxes and writes it as Office Math elements. Write picks the element by
// the box's kind, Argument wraps a part in the element that names its role, Run writes text, and
// WriteRow writes the children of a row one after another, turning loose interval brackets into
// delimiters. A row needs no element of its own, as an argument holds a sequence. The size is
// fixed at construction and repeated on each run, and WriteOmml puts the whole inside one m:oMath.
class OmmlWriter {
public:
    OmmlWriter(XmlWriter &xml, double points) : xml_(xml), halfPoints_(std::lround(points * 2)) {}

    void Write(const Box &box)
    {
        switch (box.kind) {
        case BoxKind::Text:
            Run(box);
            break;
        case BoxKind::Row:
            WriteRow(box.children);
            break;
        case BoxKind::Fenced:
            // m:d draws round brackets unless told otherwise.
            xml_.Open("m:d");
            if (box.bracket == Bracket::Square) {
                xml_.Open("m:dPr");
                xml_.Open("m:begChr").Attribute("m:val", "[");
                xml_.Close();
                xml_.Open("m:endChr").Attribute("m:val", "]");
                xml_.Close();
                xml_.Close();
            }
            Argument("m:e", box.children.front());
            xml_.Close();
            break;
        case BoxKind::Fraction:
            xml_.Open("m:f");
            Argument("m:num", box.children[0]);
            Argument("m:den", box.children[1]);
            xml_.Close();
            break;
        case BoxKind::Superscript:
            xml_.Open("m:sSup");
            Argument("m:e", box.children[0]);
            Argument("m:sup", box.children[1]);
            xml_.Close();
            break;
        case BoxKind::Subscript:
            xml_.Open("m:sSub");
            Argument("m:e", box.children[0]);
            Argument("m:sub", box.children[1]);
            xml_.Close();
            break;
        case BoxKind::Radical:
            xml_.Open("m:rad");
            // A square root hides its degree, yet the schema wants m:deg in its place before m:e,
            // so it is written empty.
            xml_.Open("m:radPr").Open("m:degHide").Attribute("m:val", "1");
            xml_.Close();
            xml_.Close();
            xml_.Empty("m:deg");
            Argument("m:e", box.children.front());
            xml_.Close();
            break;
        }
    }

private:
    // Only a text of one character counts: "; " has two and does not match, and the brackets of a
    // Fenced box are not texts at all. The size test also keeps front() off an empty string.
    static bool Punctuation(const Box &box, std::string_view characters)
    {
        return box.kind == BoxKind::Text && box.style == TextStyle::Punctuation && box.text.size() == 1
               && characters.find(box.text.front()) != std::string_view::npos;
    }

    // The ends of an interval, [a; b) or {a}, are loose brackets of either
    // shape; LibreOffice reads a bracket left open in a run as a broken
    // formula, so each pair becomes a delimiter with its own two characters.
    void WriteRow(const std::vector<Box> &children)
    {
        for (std::size_t i = 0; i < children.size(); ++i) {
            // For [a; b) the children are the bracket, a, the semicolon, b and the other bracket:
            // close stops at 4, and children 1 to 3 become the content. A closing bracket of
            // another shape also ends the search, since an interval may open square and close
            // round.
            std::size_t close = i + 1;
            if (Punctuation(children[i], "([{")) {
                while (close < children.size() && !Punctuation(children[close], ")]}"))
                    ++close;
            }
            // Without a closing bracket in the same row, close runs to the end and the opening one
            // is written as an ordinary run.
            if (!Punctuation(children[i], "([{") || close == children.size()) {
                Write(children[i]);
                continue;
            }
            xml_.Open("m:d");
            xml_.Open("m:dPr");
            xml_.Open("m:begChr").Attribute("m:val", children[i].text);
            xml_.Close();
            xml_.Open("m:endChr").Attribute("m:val", children[close].text);
            xml_.Close();
            xml_.Close();
            xml_.Open("m:e");
            WriteRow(std::vector<Box>(children.begin() + std::ptrdiff_t(i) + 1, children.begin() + std::ptrdiff_t(close)));
            xml_.Close();
            xml_.Close();
            // The loop's ++i then steps past the closing bracket, which m:endChr has already
            // drawn.
            i = close;
        }
    }

    void Argument(std::string_view name, const Box &box)
    {
        xml_.Open(name);
        Write(box);
        xml_.Close();
    }

    // The schema fixes the order m:rPr, w:rPr, m:t. w:rPr is left out when it would be empty.
    void Run(const Box &box)
    {
        xml_.Open("m:r");
        // Office Math puts a space after every comma, which would make the
        // decimal comma of 0,25 a list separator: numbers with one are
        // "normal text", which keeps its characters as they stand.
        const bool normal = box.style == TextStyle::Number && box.text.find(',') != std::string::npos;
        if (normal) {
            xml_.Open("m:rPr");
            xml_.Empty("m:nor");
            xml_.Close();
        }
        if (normal || halfPoints_ > 0) {
            xml_.Open("w:rPr");
            if (normal) {
                // Normal text would take the font of ordinary words, so the math font is named
                // outright.
                xml_.Open("w:rFonts").Attribute("w:ascii", "Cambria Math").Attribute("w:hAnsi", "Cambria Math");
                xml_.Close();
            }
            // w:sz counts half points: 7.5 points give 15, and 12 give 24. With no size given,
            // none is written.
            if (halfPoints_ > 0) {
                xml_.Open("w:sz").Attribute("w:val", halfPoints_);
                xml_.Close();
            }
            xml_.Close();
        }
        xml_.Open("m:t");
        // Without this a reader may drop a blank at either end, such as the one in "; ".
        if (!box.text.empty() && (box.text.front() == ' ' || box.text.back() == ' '))
            xml_.Attribute("xml:space", "preserve");
        xml_.Text(box.text);
        xml_.Close();
        xml_.Close();
    }

    XmlWriter &xml_;
    long halfPoints_;
};

} // namespace

void WriteOmml(XmlWriter &xml, const Box &formula, double points)
{
    xml.Open("m:oMath");
    OmmlWriter(xml, points).Write(formula);
    xml.Close();
}

std::string Omml(const Box &formula)
{
    std::string out;
    XmlWriter xml(out);
    WriteOmml(xml, formula);
    return out;
}

} // namespace tamvel::office
