// Reproducible random inequalities of every shape, trinomials and fractions,
// typed as a pupil types them, each with the kind that should solve it.
// Shared by the property tests and the benchmark.
#pragma once

#include "random_kinds.h"

#include <string>
#include <vector>

namespace tamvel::algebra::testing {

using KindLine = KindEquation;

// Typing a trinomial, a relation sign and a factor of a product, besides.
class InequalityTypist : public Typist {
public:
    using Typist::Typist;

protected:
    // ax² + bx + c with zero terms left out; "0" when all are zero.
    static std::string Trinomial(long a, long b, long c)
    {
        std::string text;
        for (const auto &[k, power] : {std::pair{a, 2}, std::pair{b, 1}, std::pair{c, 0}})
            text += Term(k, power, text.empty());
        return text.empty() ? "0" : text;
    }
    static std::string Linear(long a, long b) { return Trinomial(0, a, b); }
    std::string Sign()
    {
        static const char *const signs[] = {" < ", " > ", " <= ", " >= ", " ≤ ", " ≥ "};
        return signs[random_.Below(6)];
    }
    // A factor of a product: linear, or quadratic now and then, to a power at times.
    std::string Factor()
    {
        std::string base;
        switch (random_.Below(5)) {
        case 0: base = "x^2" + Term(-static_cast<long>(random_.Below(5)), 0); break; // x² − q: ±√q or rational
        case 1: base = Trinomial(1, Small(), 1 + static_cast<long>(random_.Below(9))); break;
        default: base = Linear(NonZero(), Small()); break;
        }
        std::string factor = base == "x" ? base : "(" + base + ")";
        if (random_.Below(5) == 0)
            factor += "^" + std::to_string(2 + random_.Below(2));
        return factor;
    }
};

class InequalityMaker : public InequalityTypist {
public:
    using InequalityTypist::InequalityTypist;

    // Cycles through the shapes, so every run of eight holds each once.
    KindLine Next()
    {
        switch (turn_++ % 8) {
        case 0: return Standard();
        case 1: return Touching();
        case 2: return Arranged();
        case 3: return LinearOne();
        case 4: return Product();
        case 5: return Quotient();
        case 6: return Fractional();
        }
        return Cubic();
    }

private:
    KindLine Standard() { return {Trinomial(NonZero(), Small(), Small()) + Sign() + "0", "inequality"}; }
    KindLine Touching()
    {
        // k(x − p)², D = 0, expanded: each of the four answers in turn.
        const long k = NonZero(), p = Small();
        return {Trinomial(k, -2 * k * p, k * p * p) + Sign() + "0", "inequality"};
    }
    KindLine Arranged()
    {
        // Never against a bare 0, which the method of intervals takes.
        return {"(" + Linear(NonZero(), Small()) + ")(x" + Term(Small(), 0) + ")" + Sign() + Linear(NonZero(), Small()),
                "inequality"};
    }
    KindLine LinearOne()
    {
        return {Linear(NonZero(), Small()) + Sign() + Linear(Small(), Small()), "inequality"};
    }
    KindLine Product()
    {
        const int count = 2 + static_cast<int>(random_.Below(3));
        std::string text = random_.Below(4) == 0 ? "-" : "";
        for (int i = 0; i < count; ++i)
            text += Factor();
        // Now and then with the zero on the left: 0 > f reads f < 0.
        if (random_.Below(4) == 0)
            return {"0" + Sign() + text, "intervals"};
        return {text + Sign() + "0", "intervals"};
    }
    KindLine Quotient()
    {
        std::string top = Factor();
        if (random_.Below(2))
            top += Factor();
        return {top + "/" + Factor() + Sign() + "0", "intervals"};
    }
    KindLine Fractional()
    {
        // (ax + b)/(x − q) ∨ k: carried over to a common denominator.
        return {"(" + Linear(NonZero(), Small()) + ")/(x" + Term(Small(), 0) + ")" + Sign() + Number(Small()),
                "intervals"};
    }
    KindLine Cubic()
    {
        // x(x² − q) or (x + p)(x² − q) expanded.
        const long p = random_.Below(2) ? 0 : NonZero();
        const long q = static_cast<long>(random_.Below(10)) - 2;
        return {"x^3" + Term(p, 2) + Term(-q, 1) + Term(-p * q, 0) + Sign() + "0", "intervals"};
    }

    unsigned turn_ = 0;
};

// Trinomials to factorise and fractions to reduce, in turn.
class ExpressionMaker : public InequalityTypist {
public:
    using InequalityTypist::InequalityTypist;

    KindLine Next()
    {
        if (turn_++ % 2 == 0) {
            // a(x − p/q)(x − r) over the integers, or any trinomial at times.
            if (random_.Below(3) == 0)
                return {Trinomial(NonZero(), Small(), Small()), "factor"};
            const long q = 1 + static_cast<long>(random_.Below(3)), p = Small(), r = Small(), k = NonZero();
            return {Trinomial(k * q, -k * (p + q * r), k * p * r), "factor"};
        }
        // k₁(x − p)(x − q) / (k₂(x − p)(x − r)), expanded.
        const long p = Small(), q = Small(), r = Small(), k1 = NonZero(), k2 = NonZero();
        const std::string top = random_.Below(3) == 0 ? Linear(k1, -k1 * q) : Trinomial(k1, -k1 * (p + q), k1 * p * q);
        return {"(" + top + ")/(" + Trinomial(k2, -k2 * (p + r), k2 * p * r) + ")", "reduce-fraction"};
    }

private:
    unsigned turn_ = 0;
};

} // namespace tamvel::algebra::testing
