// The kinds of task a teacher picks from: one row each, with the names on the
// command line and in the window and the code that makes and proves the kind.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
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
    // Equations drawn as text in school notation (text_kinds.h):
    StandardForm, // to be brought to ax² + bx + c = 0 first: x(x + 4) = 12
    Product,      // a product equal to zero: (2x − 1)(x + 3) = 0
    CommonFactor, // x³ − 4x = 0, 2x⁴ = 8x²
    Grouping,     // x³ + 2x² − x − 2 = 0
    Biquadratic,  // x⁴ − 5x² + 4 = 0
    Substitution, // (x² − 5x)² − 2(x² − 5x) − 24 = 0
    Fractional,   // 3/(x − 1) + 1/(x + 1) = 2
    // Inequalities and expressions, drawn as text too:
    Inequality,     // x² − 5x + 6 > 0, by the parabola
    Intervals,      // (x − 1)(x + 2)(x − 5) < 0, (x + 3)/(x − 2) ≥ 0
    Factor,         // 2x² − 7x + 3 = (2x − 1)(x − 3)
    ReduceFraction, // (x² − 9)/(x² + x − 6)
};

struct Equation;
struct IntRange;
struct Settings;
struct TaskShape;
class SplitMix64;
struct RootFacts;
struct TextKind;

// A root the shape of the equation forces whatever the draw, and which the
// teacher's range of roots therefore does not hold.
enum class ForcedRoot {
    None,
    Zero,   // 0 beside the root of ax² + bx = 0
    Mirror, // −r beside r in ax² + c = 0: the root of the sign the range does not favour
};

// What the range of |a| must offer for the kind to be made at all.
enum class LeadingNeed { Any, Square, AtLeastTwo };

// The leading coefficient's magnitude of a task's shape, with whatever else
// the kind fixes for all variants (the denominators q1, q2).
using ShapePicker = std::int64_t (*)(TaskShape &shape, IntRange leading, SplitMix64 &rng);
// One candidate of the shape, before the sign of a and the lowest terms; nothing
// when the draw fails a condition of the kind.
using EquationDrawer = std::optional<Equation> (*)(const TaskShape &shape, const Settings &settings, SplitMix64 &rng);
// The kind's own test of an equation whose roots the exact core has found.
using ProofPredicate = bool (*)(const RootFacts &facts);

// A kind is either drawn as ax² + bx + c = 0 (pickShape, drawEquation,
// proven) or as text in school notation that the exact core's problem kinds
// solve (`text`).
struct KindRow {
    Kind kind;
    std::string_view name;  // the command line's word, such as "rational"
    std::string_view title; // the window's Russian label
    ShapePicker pickShape = nullptr;
    EquationDrawer drawEquation = nullptr;
    // At the widest slots a is drawn afresh for each variant: this kind's own
    // way of doing so, or nothing to pick a whole new shape each time.
    EquationDrawer drawAnyLeading = nullptr;
    ProofPredicate proven = nullptr;
    ForcedRoot forced = ForcedRoot::None;
    LeadingNeed need = LeadingNeed::Any;
    bool monic = false;        // a is 1: no sign of its own, never drawn afresh
    bool keepsFactor = false;  // a stays a common factor of all three coefficients
    bool wholeRoots = false;   // in lowest terms x² + px + q: only more roots give more equations
    const TextKind *text = nullptr;
};

// Each kind's own code, in sheet_generator.cpp and sheet_proof.cpp; kinds
// that share a way of being drawn share the function.
namespace kinds {
std::int64_t pickSquare(TaskShape &, IntRange, SplitMix64 &);
std::int64_t pickOne(TaskShape &, IntRange, SplitMix64 &);
std::int64_t pickFactor(TaskShape &, IntRange, SplitMix64 &);
std::int64_t pickAny(TaskShape &, IntRange, SplitMix64 &);
std::int64_t pickDenominators(TaskShape &, IntRange, SplitMix64 &);
std::int64_t pickEvenDenominators(TaskShape &, IntRange, SplitMix64 &);

std::optional<Equation> drawNoLinear(const TaskShape &, const Settings &, SplitMix64 &);
std::optional<Equation> drawAnyNoLinear(const TaskShape &, const Settings &, SplitMix64 &);
std::optional<Equation> drawNoConstant(const TaskShape &, const Settings &, SplitMix64 &);
std::optional<Equation> drawTwoRoots(const TaskShape &, const Settings &, SplitMix64 &);
std::optional<Equation> drawTimesLeading(const TaskShape &, const Settings &, SplitMix64 &);
std::optional<Equation> drawEvenB(const TaskShape &, const Settings &, SplitMix64 &);
std::optional<Equation> drawDoubleRoot(const TaskShape &, const Settings &, SplitMix64 &);
std::optional<Equation> drawNoRealRoots(const TaskShape &, const Settings &, SplitMix64 &);
std::optional<Equation> drawIrrational(const TaskShape &, const Settings &, SplitMix64 &);

bool isNoLinear(const RootFacts &);
bool isNoConstant(const RootFacts &);
bool isReduced(const RootFacts &);
bool isInteger(const RootFacts &);
bool isRational(const RootFacts &);
bool isEvenB(const RootFacts &);
bool isDoubleRoot(const RootFacts &);
bool isNoRealRoots(const RootFacts &);
bool isIrrational(const RootFacts &);

extern const TextKind standardForm;
extern const TextKind product;
extern const TextKind commonFactor;
extern const TextKind grouping;
extern const TextKind biquadratic;
extern const TextKind substitution;
extern const TextKind fractional;
extern const TextKind inequality;
extern const TextKind intervals;
extern const TextKind factor;
extern const TextKind reduceFraction;
} // namespace kinds

// In the window's order, which is also the order of --help.
inline constexpr std::array kKindTable = {
    KindRow{.kind = Kind::NoLinear, .name = "no-b", .title = "Неполное ax² + c = 0",
            .pickShape = kinds::pickSquare, .drawEquation = kinds::drawNoLinear,
            .drawAnyLeading = kinds::drawAnyNoLinear, .proven = kinds::isNoLinear,
            .forced = ForcedRoot::Mirror, .need = LeadingNeed::Square},
    KindRow{.kind = Kind::NoConstant, .name = "no-c", .title = "Неполное ax² + bx = 0",
            .pickShape = kinds::pickAny, .drawEquation = kinds::drawNoConstant, .proven = kinds::isNoConstant,
            .forced = ForcedRoot::Zero},
    KindRow{.kind = Kind::Reduced, .name = "reduced", .title = "Приведённое x² + px + q = 0, целые корни",
            .pickShape = kinds::pickOne, .drawEquation = kinds::drawTwoRoots, .proven = kinds::isReduced,
            .monic = true, .wholeRoots = true},
    KindRow{.kind = Kind::Integer, .name = "integer", .title = "Полное, целые корни",
            .pickShape = kinds::pickFactor, .drawEquation = kinds::drawTimesLeading, .proven = kinds::isInteger,
            .keepsFactor = true, .wholeRoots = true},
    KindRow{.kind = Kind::Rational, .name = "rational", .title = "Полное, рациональные корни",
            .pickShape = kinds::pickDenominators, .drawEquation = kinds::drawTwoRoots, .proven = kinds::isRational,
            .need = LeadingNeed::AtLeastTwo},
    KindRow{.kind = Kind::EvenB, .name = "even-b", .title = "Чётный второй коэффициент (через D₁)",
            .pickShape = kinds::pickEvenDenominators, .drawEquation = kinds::drawEvenB, .proven = kinds::isEvenB},
    KindRow{.kind = Kind::DoubleRoot, .name = "double", .title = "Один корень (D = 0)",
            .pickShape = kinds::pickSquare, .drawEquation = kinds::drawDoubleRoot, .proven = kinds::isDoubleRoot,
            .need = LeadingNeed::Square},
    KindRow{.kind = Kind::NoRealRoots, .name = "no-roots", .title = "Нет действительных корней (D < 0)",
            .pickShape = kinds::pickAny, .drawEquation = kinds::drawNoRealRoots, .proven = kinds::isNoRealRoots},
    KindRow{.kind = Kind::Irrational, .name = "irrational", .title = "Иррациональные корни",
            .pickShape = kinds::pickAny, .drawEquation = kinds::drawIrrational, .proven = kinds::isIrrational},
    KindRow{.kind = Kind::StandardForm, .name = "standard-form", .title = "Приведение к виду ax² + bx + c = 0",
            .text = &kinds::standardForm},
    KindRow{.kind = Kind::Product, .name = "product", .title = "Произведение равно нулю",
            .text = &kinds::product},
    KindRow{.kind = Kind::CommonFactor, .name = "common-factor", .title = "Вынесение общего множителя",
            .text = &kinds::commonFactor},
    KindRow{.kind = Kind::Grouping, .name = "grouping", .title = "Разложение способом группировки",
            .text = &kinds::grouping},
    KindRow{.kind = Kind::Biquadratic, .name = "biquadratic", .title = "Биквадратное уравнение",
            .text = &kinds::biquadratic},
    KindRow{.kind = Kind::Substitution, .name = "substitution", .title = "Замена переменной",
            .text = &kinds::substitution},
    KindRow{.kind = Kind::Fractional, .name = "fractional", .title = "Дробное рациональное уравнение",
            .text = &kinds::fractional},
    KindRow{.kind = Kind::Inequality, .name = "inequality", .title = "Квадратное неравенство",
            .text = &kinds::inequality},
    KindRow{.kind = Kind::Intervals, .name = "intervals", .title = "Неравенство методом интервалов",
            .text = &kinds::intervals},
    KindRow{.kind = Kind::Factor, .name = "factor", .title = "Разложение квадратного трёхчлена на множители",
            .text = &kinds::factor},
    KindRow{.kind = Kind::ReduceFraction, .name = "reduce-fraction", .title = "Сокращение дроби",
            .text = &kinds::reduceFraction},
};

inline constexpr auto kAllKinds = [] {
    std::array<Kind, kKindTable.size()> all{};
    for (std::size_t i = 0; i < all.size(); ++i)
        all[i] = kKindTable[i].kind;
    return all;
}();

// The kind's row of the table.
const KindRow &kindRow(Kind kind);

// The command line's name, such as "rational".
std::string_view kindName(Kind kind);
std::optional<Kind> kindFromName(std::string_view name);
// The window's Russian label, such as "Полное, рациональные корни".
std::string_view kindTitle(Kind kind);
// One line per kind for --help: name, then what it gives.
std::string kindHelp();

} // namespace worksheet
