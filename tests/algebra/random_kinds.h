// Reproducible random equations of every problem kind, typed as a pupil
// types them, each with the kind that should solve it. Shared by the
// property test and the benchmark.
#pragma once

#include "random_equations.h"

#include <string>

namespace tamvel::algebra::testing {

struct KindEquation {
    std::string text;
    std::string kind; // the registry id expected to recognise it
};

// The pieces a line is typed from: small numbers, and terms as text.
class Typist {
public:
    explicit Typist(std::uint64_t seed) : random_(seed) {}

protected:
    long Small() { return static_cast<long>(random_.Below(13)) - 6; }
    long NonZero()
    {
        const long k = 1 + static_cast<long>(random_.Below(6));
        return random_.Below(2) ? k : -k;
    }
    static std::string Number(long k) { return k < 0 ? "-" + std::to_string(-k) : std::to_string(k); }
    // k·x^power as a term after another: " + 3x^2", " - x"; `first` writes no blank.
    static std::string Term(long k, int power, bool first = false)
    {
        if (k == 0)
            return "";
        std::string sign = k < 0 ? (first ? "-" : " - ") : (first ? "" : " + ");
        const long size = k < 0 ? -k : k;
        std::string text = power > 0 && size == 1 ? "" : std::to_string(size);
        if (power >= 1)
            text += "x";
        if (power >= 2)
            text += "^" + std::to_string(power);
        return sign + text;
    }

    SplitMix64 random_;
};

class KindEquationMaker : public Typist {
public:
    using Typist::Typist;

    // Cycles through the kinds, so every run of eight holds each once.
    KindEquation Next()
    {
        switch (turn_++ % 8) {
        case 0: return Standard();
        case 1: return Product();
        case 2: return Arranged();
        case 3: return CommonFactor();
        case 4: return Grouping();
        case 5: return Biquadratic();
        case 6: return Substitution();
        }
        return Fractional();
    }

    // A fractional equation whose cleared polynomial is biquadratic, kept
    // out of the cycle above: x² + c/x² = b; a quartic over a denominator
    // that one of its roots may make zero; a/(x² + q) = x² + r, whose t's are
    // mostly irrational.
    KindEquation ClearsToBiquadratic()
    {
        switch (turn_++ % 3) {
        case 0: {
            const long s = NonZero(), t = NonZero(), c = s * t;
            return {"x^2" + std::string(c < 0 ? " - " : " + ") + std::to_string(c < 0 ? -c : c) + "/x^2 = " +
                        Number(s + t),
                    "fractional"};
        }
        case 1: {
            // (x² − s)(x² − t) over x − p or x² − p², p = 1 or 2 with s or t = p² at times.
            const long p = 1 + static_cast<long>(random_.Below(2)), s = random_.Below(2) ? p * p : NonZero();
            const long t = NonZero();
            const std::string denominator = random_.Below(2) ? Linear(1, -p) : Term(1, 2, true) + Term(-p * p, 0);
            return {"(x^4" + Term(-(s + t), 2) + Term(s * t, 0) + ")/(" + denominator + ") = 0", "fractional"};
        }
        }
        const long a = NonZero(), q = NonZero(), r = Small();
        return {Number(a) + "/(x^2" + Term(q, 0) + ") = x^2" + Term(r, 0), "fractional"};
    }

private:
    KindEquation Fractional()
    {
        // A/(x − p) + B/(x − q) = C: the cleared quadratic may have p or q as a root.
        const long p = Small(), q = p + 1 + static_cast<long>(random_.Below(4));
        const long b = NonZero();
        return {Over(NonZero(), Linear(1, -p)) + (b < 0 ? " - " : " + ") + Over(b < 0 ? -b : b, Linear(1, -q)) +
                    " = " + Number(Small()),
                "fractional"};
    }
    static std::string Linear(long a, long b) { return Term(a, 1, true) + Term(b, 0); }
    static std::string Over(long k, const std::string &denominator) { return Number(k) + "/(" + denominator + ")"; }

    KindEquation Standard()
    {
        const long a = NonZero(), b = Small(), c = Small();
        return {Term(a, 2, true) + Term(b, 1) + Term(c, 0) + " = 0", "quadratic"};
    }
    KindEquation Product()
    {
        return {"(" + Linear(NonZero(), Small()) + ")(" + Linear(NonZero(), Small()) + ") = 0", "product"};
    }
    KindEquation Arranged()
    {
        return {"(" + Linear(NonZero(), Small()) + ")(x" + Term(Small(), 0) + ") = " + Linear(NonZero(), Small()),
                "linear-or-quadratic"};
    }
    KindEquation CommonFactor()
    {
        // k·x^j·(x² + q) with j = 1 or 2, written expanded and split across the sign.
        const long k = NonZero(), q = NonZero();
        const int j = 1 + static_cast<int>(random_.Below(2));
        return {Term(k, j + 2, true) + " = " + Term(-k * q, j, true), "factoring"};
    }
    KindEquation Grouping()
    {
        // (x + p)(a·x² + q), p ≠ 0, expanded.
        const long p = NonZero(), a = 1 + static_cast<long>(random_.Below(3)), q = NonZero();
        return {Term(a, 3, true) + Term(a * p, 2) + Term(q, 1) + Term(p * q, 0) + " = 0", "factoring"};
    }
    KindEquation Biquadratic()
    {
        // Every other one (x² − s)(x² − t), either of them negative at times;
        // the rest ax⁴ + bx² + c, whose t's are mostly irrational, so its
        // roots have a root under the root (or none are real).
        if (random_.Below(2)) {
            const long s = NonZero(), t = NonZero();
            return {"x^4" + Term(-(s + t), 2) + Term(s * t, 0) + " = 0", "biquadratic"};
        }
        const long a = 1 + static_cast<long>(random_.Below(4));
        return {Term(a, 4, true) + Term(Small() * 2, 2) + Term(NonZero(), 0) + " = 0", "biquadratic"};
    }
    KindEquation Substitution()
    {
        // (x² + px)² + b(x² + px) + c, every other one with rational t's
        // (roots u, v), the rest with b and c as they come.
        const long p = NonZero();
        const std::string e = "x^2" + Term(p, 1);
        long b = 0, c = 0;
        if (random_.Below(2)) {
            const long u = Small(), v = Small();
            b = -(u + v);
            c = u * v;
        } else {
            b = Small();
            c = NonZero();
        }
        return {"(" + e + ")^2" + Term(b, 0) + (b == 0 ? "" : "(" + e + ")") + Term(c, 0) + " = 0", "substitution"};
    }

    unsigned turn_ = 0;
};

} // namespace tamvel::algebra::testing
