// What a teacher asks for: variants, the tasks of a variant, the ranges of the
// numbers and a seed; with the checks that refuse settings no sheet can meet.
#pragma once

#include "task_kinds.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace worksheet {

struct IntRange {
    std::int64_t min = 0;
    std::int64_t max = 0;
    bool operator==(const IntRange &) const = default;
};

inline constexpr int kMaxVariants = 40;
inline constexpr int kMaxTasks = 30;
inline constexpr std::int64_t kRootLimit = 1000;
inline constexpr std::int64_t kLeadingLimit = 100;
// Characters of a title: a line or two above each card, never a page.
inline constexpr std::size_t kMaxTitleLength = 200;

struct Settings {
    int variants = 4;
    std::vector<Kind> tasks = {Kind::NoLinear, Kind::NoConstant, Kind::Reduced,
                               Kind::Rational, Kind::EvenB, Kind::Irrational};
    IntRange roots{-10, 10};
    IntRange leading{1, 5};          // |a|
    bool negativeLeading = false;    // a < 0 may appear too
    std::uint64_t seed = 1;
    std::string title = "Самостоятельная работа. Квадратные уравнения";
    bool key = true;
    bool working = false;
    bool operator==(const Settings &) const = default;
};

// The first reason these settings cannot make a sheet, in Russian, or nothing.
std::optional<std::string> validate(const Settings &settings);

// The characters (Unicode code points) of a UTF-8 title, and its first
// kMaxTitleLength of them.
std::size_t titleLength(std::string_view title);
std::string cutTitle(std::string_view title);

// Readers of the command line's values. Each gives the value or the message
// that refuses the text; `what` names the setting in that message.
struct RangeOrError {
    std::optional<IntRange> range;
    std::string error;
};
RangeOrError parseRange(std::string_view text, std::string_view what);

struct KindsOrError {
    std::vector<Kind> kinds;
    std::string error;
};
KindsOrError parseKinds(std::string_view text);

std::optional<std::int64_t> parseInteger(std::string_view text);
std::optional<std::uint64_t> parseSeed(std::string_view text);
// The message that refuses a seed that parseSeed does not read.
std::string seedRefusal(std::string_view text);

// A number as the sheet writes it: with U+2212 for minus.
std::string signedText(std::int64_t value);

// The form of a Russian noun phrase that agrees with the count n: `one` for
// 1, 21, 31 (not 11), `few` for 2–4, 22–24 (not 12–14), `many` otherwise.
std::string_view russianPlural(std::int64_t n, std::string_view one, std::string_view few, std::string_view many);

} // namespace worksheet
