// The characters of printed mathematics, as UTF-8.
#pragma once

#include <string_view>

namespace tamvel::algebra {

// Gives each printed sign one named constant, so that code which writes or compares mathematical
// text shares a single spelling. The minus is U+2212, three bytes in UTF-8, and does not equal the
// ASCII hyphen.
inline constexpr std::string_view kMinus = "\u2212";     // −
inline constexpr std::string_view kPlusMinus = "\u00B1"; // ±
inline constexpr std::string_view kTimes = "\u00B7";     // ·
inline constexpr std::string_view kRoot = "\u221A";      // √
inline constexpr std::string_view kApprox = "\u2248";    // ≈
inline constexpr std::string_view kNotEqual = "\u2260";  // ≠
inline constexpr std::string_view kLessEqual = "\u2264"; // ≤
inline constexpr std::string_view kGreaterEqual = "\u2265"; // ≥
inline constexpr std::string_view kInfinity = "\u221E";     // ∞
inline constexpr std::string_view kUnion = "\u222A";        // ∪

} // namespace tamvel::algebra
