// The sheet as a document model: variants of tasks, the shape every variant of
// a task shares, and the key. Renderers turn it into text, HTML, PDF and ODT.
#pragma once

#include "layout.h"
#include "sheet_settings.h"
#include "task_kinds.h"

#include <array>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace worksheet {

// ax² + bx + c = 0 with integer coefficients.
struct Equation {
    std::int64_t a = 0;
    std::int64_t b = 0;
    std::int64_t c = 0;
    bool operator==(const Equation &) const = default;
};

// Where one root of a task lies in every variant: its sign (0: either) and the
// whole numbers its magnitude rounds up to.
struct Slot {
    int sign = 1;
    std::int64_t from = 1;
    std::int64_t to = 1;
};

// What all variants of task k share, so that they are parallel: the kind, the
// leading coefficient, the denominators of rational roots and the slots of the
// roots. `widened` counts how often the slots had to grow to find enough
// different equations in the teacher's ranges; at the widest the leading
// coefficient (`anyLeading`) is drawn afresh for each variant too.
//
// A kind drawn as text shares its form instead (one of the kind's ways of
// writing the equation, which fixes its factors, the count of its roots and
// whether an extraneous root comes up) and `fixed`, a number that form keeps
// for every variant, such as the denominator of a fractional root.
struct TaskShape {
    Kind kind = Kind::Reduced;
    std::int64_t a = 1;
    std::int64_t q1 = 1;
    std::int64_t q2 = 1;
    std::array<Slot, 2> slots{};
    int widened = 0;
    bool anyLeading = false;
    int form = 0;
    std::int64_t fixed = 1;
};

// One equation of a card: ax² + bx + c = 0 (`equation`), or, for a kind drawn
// as text, `text`: the equation as the card prints it, which the reader reads
// and the exact core solves.
struct Task {
    Kind kind = Kind::Reduced;
    Equation equation;
    std::string text;
};

struct Variant {
    std::vector<Task> tasks;
};

struct Sheet {
    Settings settings;
    std::vector<TaskShape> shapes;
    std::vector<Variant> variants;
};

// One task's line of the key.
struct KeyEntry {
    std::string roots;                 // what follows "Ответ: ", such as "1/2; 3."
    std::vector<std::string> decimals; // "x₁ ≈ 3,19" for irrational roots
    std::string discriminant;          // "D = 25" or "D₁ = 4" as the working finds it; empty when it needs none
    std::vector<std::string> working;  // the short working, one step a line, when asked for
    std::string rejected;              // "x = 2 не входит в ОДЗ" for an extraneous root; empty when none

    // The same, laid out for the media that typeset each formula as an
    // equation of its own (DOCX, ODT); the strings above are their plain text.
    tamvel::algebra::Line rootsLine;
    tamvel::algebra::Line discriminantLine;
    tamvel::algebra::Line rejectedLine;
    std::vector<tamvel::algebra::Line> decimalLines;
    std::vector<tamvel::algebra::Line> workingLines;
};

struct Key {
    std::vector<std::vector<KeyEntry>> variants; // [variant][task]
};

// Settings that no sheet can meet, or ranges too narrow for enough different
// equations; the message is Russian and meant for the teacher.
class SheetError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace worksheet
