// The kinds of task a teacher picks from, with their names on the command line
// and in the window.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace worksheet {

enum class Kind {
    NoLinear,     // ax² + c = 0
    NoConstant,   // ax² + bx = 0
    Reduced,      // x² + px + q = 0, integer roots
    Integer,      // complete, integer roots
    Rational,     // complete, rational roots such as 1/2, −2/3
    EvenB,        // b even, for D₁ = D/4
    DoubleRoot,   // D = 0
    NoRealRoots,  // D < 0
    Irrational,   // roots in surds
};

inline constexpr std::array<Kind, 9> kAllKinds = {
    Kind::NoLinear, Kind::NoConstant, Kind::Reduced, Kind::Integer, Kind::Rational,
    Kind::EvenB, Kind::DoubleRoot, Kind::NoRealRoots, Kind::Irrational,
};

// The command line's name, such as "rational".
std::string_view kindName(Kind kind);
std::optional<Kind> kindFromName(std::string_view name);
// The window's Russian label, such as "Полное, рациональные корни".
std::string_view kindTitle(Kind kind);
// One line per kind for --help: name, then what it gives.
std::string kindHelp();

} // namespace worksheet
