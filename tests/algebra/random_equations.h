// Reproducible random coefficients as a pupil would type them: integers,
// decimals with a comma and fractions, up to a number of digits. Shared by the
// property test and the benchmark.
#pragma once

#include <cstdint>
#include <string>

namespace tamvel::algebra::testing {

// SplitMix64: fixed output on every platform, unlike the standard distributions.
class SplitMix64 {
public:
    explicit SplitMix64(std::uint64_t seed) : state_(seed) {}
    std::uint64_t Next()
    {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }
    // 0 … bound − 1 (the tiny bias does not matter here).
    std::uint64_t Below(std::uint64_t bound) { return Next() % bound; }

private:
    std::uint64_t state_;
};

inline std::string RandomDigits(SplitMix64 &random, int count, bool nonZero = false)
{
    std::string digits;
    for (int i = 0; i < count; ++i)
        digits += static_cast<char>('0' + random.Below(10));
    if (nonZero && digits.find_first_not_of('0') == std::string::npos)
        digits.back() = static_cast<char>('1' + random.Below(9));
    return digits;
}

// A coefficient with at most `maxDigits` digits: an integer, a decimal or a
// fraction, negative half the time, zero now and then (for the incomplete
// and linear forms).
inline std::string RandomCoefficient(SplitMix64 &random, int maxDigits)
{
    if (random.Below(8) == 0)
        return "0";
    std::string text = random.Below(2) ? "-" : "";
    const int digits = 1 + static_cast<int>(random.Below(static_cast<std::uint64_t>(maxDigits)));
    switch (random.Below(3)) {
    case 0:
        return text + RandomDigits(random, digits, true);
    case 1: {
        if (digits < 2)
            return text + RandomDigits(random, 1, true);
        const int decimals = 1 + static_cast<int>(random.Below(static_cast<std::uint64_t>(digits - 1)));
        std::string all = RandomDigits(random, digits, true);
        return text + all.substr(0, digits - decimals) + "," + all.substr(digits - decimals);
    }
    default: {
        const int top = std::max(1, digits / 2);
        const int bottom = std::max(1, digits - top);
        return text + RandomDigits(random, top, true) + "/" + RandomDigits(random, bottom, true);
    }
    }
}

} // namespace tamvel::algebra::testing
