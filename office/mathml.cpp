// Writing layout boxes as presentation MathML.
#include "mathml.h"

#include "starmath.h"

namespace tamvel::office {

namespace {

using algebra::Box;
using algebra::Bracket;
using algebra::BoxKind;
using algebra::TextStyle;

// Walks a tree of layout boxes and writes it as presentation MathML through one XmlWriter. Write
// picks the element for a box's kind and recurses into its children, Token writes the leaves by
// text style, and Argument guards the elements that count their children. WriteMathMl wraps the
// result in math and semantics and adds the same formula in StarMath as an annotation.
std::string_view Trimmed(std::string_view text)
{
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    return text;
}

void Write(XmlWriter &xml, const Box &box);

// One argument of a script, a fraction or a root: MathML counts children,
// so a row of several goes into an mrow of its own.
void Argument(XmlWriter &xml, const Box &box)
{
    // A row of a, + and b gets an mrow; a row holding just one fraction is written bare, as it is
    // already one element. A row within a row is still grouped, since the inner one may hold
    // several, and so is an empty row, so that mfrac, msup and msub keep exactly two children.
    const bool grouped =
        box.kind == BoxKind::Row && !(box.children.size() == 1 && box.children.front().kind != BoxKind::Row);
    if (grouped)
        xml.Open("mrow");
    Write(xml, box);
    if (grouped)
        xml.Close();
}

void Token(XmlWriter &xml, const Box &box)
{
    switch (box.style) {
    case TextStyle::Number:
        xml.Element("mn", box.text);
        break;
    case TextStyle::Letter:
        // A name of several letters is still one italic quantity.
        xml.Open("mi");
        // MathML sets a one-character mi in italics and a longer one upright, so the longer one
        // needs the attribute. The size is in bytes, so a single letter outside ASCII gets it too,
        // with the same look.
        if (box.text.size() > 1)
            xml.Attribute("mathvariant", "italic");
        xml.Text(box.text);
        xml.Close();
        break;
    case TextStyle::Operator:
        xml.Element("mo", box.text);
        break;
    case TextStyle::Punctuation:
        // The blank after "; " is the renderer's spacing, not a character.
        xml.Open("mo").Attribute("separator", "true");
        xml.Text(Trimmed(box.text));
        xml.Close();
        break;
    case TextStyle::Word:
        xml.Element("mtext", box.text);
        break;
    }
}

void Write(XmlWriter &xml, const Box &box)
{
    switch (box.kind) {
    case BoxKind::Text:
        Token(xml, box);
        break;
    case BoxKind::Row:
        for (const Box &child : box.children)
            Write(xml, child);
        break;
    case BoxKind::Fenced:
        xml.Open("mrow");
        xml.Open("mo").Attribute("fence", "true").Attribute("form", "prefix").Attribute("stretchy", "false")
            .Text(box.bracket == Bracket::Square ? "[" : "(");
        xml.Close();
        Write(xml, box.children.front());
        xml.Open("mo").Attribute("fence", "true").Attribute("form", "postfix").Attribute("stretchy", "false")
            .Text(box.bracket == Bracket::Square ? "]" : ")");
        xml.Close();
        xml.Close();
        break;
    case BoxKind::Fraction:
        xml.Open("mfrac");
        Argument(xml, box.children[0]);
        Argument(xml, box.children[1]);
        xml.Close();
        break;
    case BoxKind::Superscript:
        xml.Open("msup");
        Argument(xml, box.children[0]);
        Argument(xml, box.children[1]);
        xml.Close();
        break;
    case BoxKind::Subscript:
        xml.Open("msub");
        Argument(xml, box.children[0]);
        Argument(xml, box.children[1]);
        xml.Close();
        break;
    case BoxKind::Radical:
        xml.Open("msqrt");
        // msqrt takes its children as one implied row, so Argument and its mrow are not needed
        // here.
        Write(xml, box.children.front());
        xml.Close();
        break;
    }
}

} // namespace

void WriteMathMl(XmlWriter &xml, const Box &formula, double points)
{
    xml.Open("math").Attribute("xmlns", "http://www.w3.org/1998/Math/MathML").Attribute("display", "inline");
    xml.Open("semantics");
    // A size of 0 or LibreOffice Math's own adds no mstyle; 14 gives a mathsize of 14pt.
    const bool sized = points > 0 && points != kLibreOfficeMathPoints;
    if (sized)
        xml.Open("mstyle").Attribute("mathsize", DecimalText(points) + "pt");
    xml.Open("mrow");
    Write(xml, formula);
    xml.Close();
    if (sized)
        xml.Close();
    // What LibreOffice draws and edits; other readers take the MathML.
    xml.Open("annotation").Attribute("encoding", "StarMath 5.0");
    xml.Text(StarMath(formula, points));
    xml.Close();
    xml.Close();
    xml.Close();
}

std::string MathMl(const Box &formula)
{
    std::string out;
    XmlWriter xml(out);
    WriteMathMl(xml, formula);
    return out;
}

} // namespace tamvel::office
