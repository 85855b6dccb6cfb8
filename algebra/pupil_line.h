// Reading one line of a pupil's working: the formulas in it (chains of
// relations, each side read by the reader of school notation in the notation
// of a working), the words between them and the signs that part them.
#pragma once

#include "school.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace tamvel::algebra {

// Longer lines are refused: a line of a working is a line of an exercise book.
constexpr std::size_t kMaxPupilLine = 1000; // characters

enum class Link { Equal, Approx, NotEqual, Less, Greater, LessEqual, GreaterEqual };

// a = b ≈ c, x ≠ 2, D > 0: sides joined by links, positions from 1.
struct Formula {
    std::vector<SchoolExpr> sides;
    std::vector<Link> links; // one fewer than sides
    std::vector<std::size_t> linkAt;
    std::size_t begin = 0;
    std::size_t end = 0; // one past the last character
};

enum class PartKind {
    Formula,
    Word,      // Russian, in lower case: «корней», «или», «одз»
    Separator, // , ; : . — ⇒ { }
    EmptySet,  // ∅
};

struct LinePart {
    PartKind kind = PartKind::Word;
    Formula formula;
    std::string word;
    char32_t separator = 0;
    std::size_t position = 0;
};

struct PupilLine {
    std::vector<LinePart> parts; // in the order of the line
};

// Reads UTF-8. Throws SchoolInputError, whose message names the position
// («Позиция 7: …»), for a formula that cannot be read, text that is not
// UTF-8, or a line longer than kMaxPupilLine.
PupilLine ReadPupilLine(std::string_view text);

} // namespace tamvel::algebra
