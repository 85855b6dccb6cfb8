// Names of the task kinds.
#include "task_kinds.h"

namespace worksheet {
namespace {

struct KindNames {
    Kind kind;
    std::string_view name;
    std::string_view title;
};

constexpr std::array<KindNames, 9> kNames = {{
    {Kind::NoLinear, "no-b", "Неполное ax² + c = 0"},
    {Kind::NoConstant, "no-c", "Неполное ax² + bx = 0"},
    {Kind::Reduced, "reduced", "Приведённое x² + px + q = 0, целые корни"},
    {Kind::Integer, "integer", "Полное, целые корни"},
    {Kind::Rational, "rational", "Полное, рациональные корни"},
    {Kind::EvenB, "even-b", "Чётный второй коэффициент (через D₁)"},
    {Kind::DoubleRoot, "double", "Один корень (D = 0)"},
    {Kind::NoRealRoots, "no-roots", "Нет действительных корней (D < 0)"},
    {Kind::Irrational, "irrational", "Иррациональные корни"},
}};

const KindNames &namesOf(Kind kind)
{
    for (const auto &n : kNames)
        if (n.kind == kind)
            return n;
    return kNames[0];
}

} // namespace

std::string_view kindName(Kind kind) { return namesOf(kind).name; }
std::string_view kindTitle(Kind kind) { return namesOf(kind).title; }

std::optional<Kind> kindFromName(std::string_view name)
{
    for (const auto &n : kNames)
        if (n.name == name)
            return n.kind;
    return std::nullopt;
}

std::string kindHelp()
{
    std::string text;
    for (const auto &n : kNames) {
        text += "  ";
        text += n.name;
        text.append(12 - n.name.size(), ' ');
        text += n.title;
        text += '\n';
    }
    return text;
}

} // namespace worksheet
