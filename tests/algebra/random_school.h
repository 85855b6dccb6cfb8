// Reproducible random lines of school notation, written the ways a pupil
// writes them: both minus signs, both x's, superscripts or ^, commas or
// points, implicit products, brackets of both shapes, blanks here and there.
// Shared by the property test and the benchmark.
#pragma once

#include "random_equations.h"

#include <string>

namespace tamvel::algebra::testing {

class SchoolTextMaker {
public:
    explicit SchoolTextMaker(std::uint64_t seed) : random_(seed) {}

    // An equation whose sides nest brackets at most `depth` deep.
    std::string Equation(int depth) { return Side(depth) + Blank() + "=" + Blank() + Side(depth); }
    std::string Expression(int depth) { return Side(depth); }

private:
    bool OneIn(std::uint64_t n) { return random_.Below(n) == 0; }
    std::string Blank() { return OneIn(3) ? " " : ""; }
    std::string Minus() { return OneIn(2) ? "-" : "\u2212"; }

    std::string Side(int depth)
    {
        std::string text = OneIn(4) ? Minus() : "";
        const auto terms = 1 + random_.Below(2);
        for (std::uint64_t i = 0; i < terms; ++i) {
            if (i > 0)
                text += Blank() + (OneIn(2) ? "+" : Minus()) + Blank();
            text += Chain(depth);
        }
        return text;
    }

    std::string Chain(int depth)
    {
        std::string text = Unit(depth);
        const auto more = random_.Below(OneIn(2) ? 1 : 3);
        for (std::uint64_t i = 0; i < more; ++i) {
            switch (random_.Below(4)) {
            case 0: text += Blank() + "·" + Blank() + Unit(depth); break;
            case 1: text += Blank() + "*" + Blank() + Unit(depth); break;
            // A divisor is one factor: a number, x or brackets, perhaps raised.
            default: text += Blank() + (OneIn(4) ? ":" : "/") + Blank() + Factor(depth, true); break;
            }
        }
        return text;
    }

    std::string Unit(int depth)
    {
        std::string text = OneIn(2) ? Number(true) : Factor(depth, false);
        const auto implicit = random_.Below(OneIn(2) ? 1 : 3);
        for (std::uint64_t i = 0; i < implicit; ++i)
            text += Blank() + Factor(depth, false);
        return text;
    }

    // x or brackets (or, as a divisor, a nonzero number), perhaps raised.
    std::string Factor(int depth, bool divisor)
    {
        std::string text;
        if (divisor && OneIn(2))
            text = Number(false);
        else if (depth > 0 && OneIn(3))
            text = OneIn(4) ? "[" + Side(depth - 1) + "]" : "(" + Side(depth - 1) + ")";
        else
            text = OneIn(4) ? "х" : "x";
        if (OneIn(3)) {
            const auto exponent = 1 + random_.Below(3);
            static const char *const superscripts[] = {"", "¹", "²", "³"};
            text += OneIn(2) ? Blank() + "^" + Blank() + std::to_string(exponent) : superscripts[exponent];
        }
        return text;
    }

    // A nonzero number; at the start of a unit also a fraction 3/4.
    std::string Number(bool fraction)
    {
        const int digits = 1 + static_cast<int>(random_.Below(3));
        switch (random_.Below(fraction ? 3 : 2)) {
        case 0: return RandomDigits(random_, digits, true);
        case 1: return RandomDigits(random_, 1, true) + (OneIn(2) ? "," : ".") + RandomDigits(random_, digits, true);
        default: return RandomDigits(random_, digits, true) + (OneIn(3) ? ":" : "/") + RandomDigits(random_, 1, true);
        }
    }

    SplitMix64 random_;
};

} // namespace tamvel::algebra::testing
