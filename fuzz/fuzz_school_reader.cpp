// Fuzzes the reader of school notation: any bytes are either refused with a
// one-line Russian message that names a position inside the text, or read
// into a line whose text form reads back as the same line (the same text
// form again, the same value of each side, the same denominators); asking
// for an equation or an expression accepts exactly the lines of that kind.
#include "plain_text.h"
#include "school.h"
#include "school_value.h"
#include "utf8.h"

#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

namespace {

using namespace tamvel::algebra;

void Require(bool condition)
{
    if (!condition)
        std::abort();
}

void CheckRefusal(const SchoolInputError &error, std::string_view text)
{
    const std::string_view message = error.what();
    Require(error.position() >= 1 && error.position() <= CharacterCount(text) + 1);
    for (std::size_t i = 0; i < message.size();) {
        const char32_t c = DecodeUtf8(message, i);
        Require(c != kNotUtf8 && c >= 0x20);
    }
    Require(message.ends_with("."));
    if (message == "Запись пуста." || message == "Запись длиннее 100 000 знаков." ||
        message == "В записи нет знака «=» — это выражение, а не уравнение.")
        return;
    Require(message.starts_with("Позиция "));
    std::string digits;
    for (std::size_t i = std::string_view("Позиция ").size(); i < message.size() && message[i] != ':'; ++i)
        if (message[i] != ' ')
            digits += message[i];
    Require(digits == std::to_string(error.position()));
}

std::optional<RationalFunction> Expanded(const SchoolExpr &side)
{
    try {
        RationalFunction f = ToRationalFunction(side);
        Require(!f.denominator.IsZero() && f.denominator.Leading() == 1);
        Require(ToPoly(side).has_value() == (f.denominator == Poly(1)));
        return f;
    } catch (const SchoolInputError &error) {
        Require(error.position() >= side.begin && error.position() < side.end);
        return std::nullopt;
    }
}

void RequireSameValue(const SchoolExpr &a, const SchoolExpr &b)
{
    const auto fa = Expanded(a);
    const auto fb = Expanded(b);
    Require(fa.has_value() == fb.has_value());
    if (!fa)
        return;
    Require(fa->numerator == fb->numerator && fa->denominator == fb->denominator);
    Require(fa->denominators.size() == fb->denominators.size());
    for (std::size_t i = 0; i < fa->denominators.size(); ++i)
        Require(fa->denominators[i].zero == fb->denominators[i].zero);
}

std::optional<SchoolLine> Read(std::string_view text, Expect expect)
{
    try {
        return ReadSchoolLine(text, expect);
    } catch (const SchoolInputError &error) {
        CheckRefusal(error, text);
        return std::nullopt;
    }
}

bool DividesByZero(const SchoolExpr &side)
{
    try {
        ToRationalFunction(side);
        return false;
    } catch (const SchoolInputError &error) {
        return std::string_view(error.what()).ends_with("на нуль делить нельзя.");
    }
}

// The text form may pass a limit the typed text kept to: the layout adds
// brackets (x/2/2 is shown ((x/2)/2)) and blanks around signs.
bool OverALimit(std::string_view message)
{
    return message.ends_with("больше 200 скобок, вложенных друг в друга.") ||
           message.ends_with("слишком много действий, вложенных друг в друга.") ||
           message == "Запись длиннее 100 000 знаков.";
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const std::string_view text(reinterpret_cast<const char *>(data), size);
    const std::optional<SchoolLine> line = Read(text, Expect::Any);
    const std::optional<SchoolLine> equation = Read(text, Expect::Equation);
    const std::optional<SchoolLine> expression = Read(text, Expect::Expression);
    Require(equation.has_value() == (line && line->relation == Relation::Equal));
    Require(expression.has_value() == (line && !line->relation));
    if (!line)
        return 0;

    const std::string shown = PlainText(Typeset(*line));
    SchoolLine again;
    try {
        again = ReadSchoolLine(shown);
    } catch (const SchoolInputError &error) {
        // 3/(0) is read, and shown as 3/0, which the reader refuses at once;
        // expanding the line refuses it too.
        const bool zero = std::string_view(error.what()).ends_with("на нуль делить нельзя.");
        Require(OverALimit(error.what()) || (zero && (DividesByZero(line->left) || DividesByZero(line->right))));
        return 0;
    }
    Require(PlainText(Typeset(again)) == shown);
    Require(again.relation == line->relation);
    RequireSameValue(line->left, again.left);
    if (line->relation)
        RequireSameValue(line->right, again.right);
    return 0;
}
