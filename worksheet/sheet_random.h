// The sheet's random numbers: SplitMix64 with our own mapping to ranges, so a
// seed gives the same sheet with every compiler and standard library.
#pragma once

#include <cstdint>

namespace worksheet {

class SplitMix64 {
public:
    explicit SplitMix64(std::uint64_t seed) : state_(seed) {}

    std::uint64_t next()
    {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }

    // Uniform over [lo, hi] (lo <= hi), without modulo bias: draws that fall in
    // the incomplete last block of the 64-bit range are drawn again.
    std::int64_t between(std::int64_t lo, std::int64_t hi)
    {
        const std::uint64_t span = static_cast<std::uint64_t>(hi) - static_cast<std::uint64_t>(lo) + 1;
        if (span == 0) // the whole 64-bit range
            return static_cast<std::int64_t>(next());
        const std::uint64_t limit = UINT64_MAX - UINT64_MAX % span;
        std::uint64_t x = next();
        while (x >= limit)
            x = next();
        return static_cast<std::int64_t>(static_cast<std::uint64_t>(lo) + x % span);
    }

    bool coin() { return (next() >> 63) != 0; }

private:
    std::uint64_t state_;
};

// A seed for one part of the sheet, so that changing task 5 leaves tasks 1-4 alone.
inline std::uint64_t deriveSeed(std::uint64_t seed, std::uint64_t part)
{
    SplitMix64 mix(seed ^ (part * 0xD6E8FEB86659FD93ull));
    mix.next();
    return mix.next();
}

} // namespace worksheet
