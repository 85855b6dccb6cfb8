// Writing layout boxes in LibreOffice Math's notation.
#include "starmath.h"

#include "typography.h"
#include "xml_writer.h"

#include <array>
#include <utility>

namespace tamvel::office {

namespace {

using algebra::Box;
using algebra::Bracket;
using algebra::BoxKind;
using algebra::TextStyle;

// Signs as StarMath writes them; any other sign is written as quoted text.
// The middle dot stands as it is: "cdot" would draw another character (⋅).
constexpr std::array<std::pair<std::string_view, std::string_view>, 9> kSigns = {{
    {"+", "+"},
    {algebra::kMinus, "-"},
    {algebra::kPlusMinus, "+-"},
    {algebra::kTimes, algebra::kTimes},
    {"=", "="},
    {algebra::kApprox, "approx"},
    {"<", "<"},
    {">", ">"},
    {algebra::kNotEqual, "neq"},
}};

bool HasFraction(const Box &box)
{
    if (box.kind == BoxKind::Fraction)
        return true;
    for (const Box &child : box.children)
        if (HasFraction(child))
            return true;
    return false;
}

class Writer {
public:
    explicit Writer(std::string &out) : out_(out) {}

    void Write(const Box &box)
    {
        switch (box.kind) {
        case BoxKind::Text:
            Token(box);
            break;
        case BoxKind::Row:
            for (const Box &child : box.children)
                Write(child);
            break;
        case BoxKind::Fenced: {
            // Brackets grow with a stacked fraction only when asked to.
            const bool tall = HasFraction(box.children.front());
            const bool square = box.bracket == Bracket::Square;
            Put(tall ? (square ? "left [" : "left (") : (square ? "[" : "("));
            Write(box.children.front());
            Put(tall ? (square ? "right ]" : "right )") : (square ? "]" : ")"));
            break;
        }
        case BoxKind::Fraction:
            // "over" binds like a product and a sign binds tighter, so the
            // whole fraction is a group: −{b over a}, {p over q}·{r over s}.
            Put("{");
            Group(box.children[0]);
            Put("over");
            Group(box.children[1]);
            Put("}");
            break;
        case BoxKind::Superscript:
            Group(box.children[0]);
            Put("^");
            Group(box.children[1]);
            break;
        case BoxKind::Subscript:
            Group(box.children[0]);
            Put("_");
            Group(box.children[1]);
            break;
        case BoxKind::Radical:
            Put("sqrt");
            Group(box.children.front());
            break;
        }
    }

    void Put(std::string_view token)
    {
        if (!out_.empty())
            out_ += ' ';
        out_ += token;
    }

    void Group(const Box &box)
    {
        Put("{");
        Write(box);
        Put("}");
    }

private:
    void Quoted(std::string_view text)
    {
        std::string quoted = "\"";
        for (const char ch : text) {
            if (ch == '"' || ch == '\\')
                quoted += '\\';
            quoted += ch;
        }
        Put(quoted + "\"");
    }

    void Token(const Box &box)
    {
        std::string_view text = box.text;
        switch (box.style) {
        case TextStyle::Number:
            Put(text);
            return;
        case TextStyle::Letter:
            // One Latin letter is a variable, italic; a longer name could
            // be one of StarMath's words, so it is quoted and set italic.
            if (text.size() == 1 && ((text[0] >= 'a' && text[0] <= 'z') || (text[0] >= 'A' && text[0] <= 'Z'))) {
                Put(text);
            } else {
                Put("ital");
                Quoted(text);
            }
            return;
        case TextStyle::Operator:
            for (const auto &[sign, name] : kSigns) {
                if (text == sign) {
                    Put(name);
                    return;
                }
            }
            Quoted(text);
            return;
        case TextStyle::Punctuation:
            while (!text.empty() && text.back() == ' ')
                text.remove_suffix(1);
            Put(text == ";" ? ";" : "\"" + std::string(text) + "\"");
            return;
        case TextStyle::Word:
            Quoted(text);
            return;
        }
    }

    std::string &out_;
};

} // namespace

std::string StarMath(const Box &formula, double points)
{
    std::string out;
    Writer writer(out);
    const bool sized = points > 0 && points != kLibreOfficeMathPoints;
    if (sized) {
        writer.Put("size");
        writer.Put(DecimalText(points));
        writer.Put("{");
    }
    writer.Write(formula);
    if (sized)
        writer.Put("}");
    return out;
}

} // namespace tamvel::office
