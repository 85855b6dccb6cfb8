// CurrentResult as one value, compared field by field with the sign of zeros.
#pragma once

#include "glob_perem_.h"

#include <gtest/gtest.h>

#include <cmath>

struct Result {
    double a, b, c, x1, x2, D;
    // By value, so a negative zero equals a zero; ExpectSame tells them apart.
    bool operator==(const Result &) const = default;
};

inline Result Current()
{
    using namespace glob_perem_;
    return {a, b, c, x1, x2, D};
}

// Equal values with equal signs: a negative zero is not a zero here.
inline void ExpectSame(const Result &got, const Result &want)
{
    const auto same = [](const char *name, double g, double w) {
        EXPECT_TRUE(g == w && std::signbit(g) == std::signbit(w)) << name << ": got " << g << " want " << w;
    };
    same("a", got.a, want.a);
    same("b", got.b, want.b);
    same("c", got.c, want.c);
    same("x1", got.x1, want.x1);
    same("x2", got.x2, want.x2);
    same("D", got.D, want.D);
}
