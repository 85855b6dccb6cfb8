// The quadratic trinomial factorised by its roots, and a fraction reduced by
// factorising its numerator and denominator.
#pragma once

#include "problem_kinds.h"
#include "working.h"

#include <optional>
#include <vector>

namespace tamvel::algebra {

// scale·(x − root), written without fractions where the root is rational:
// scale 2 and root 1/2 is 2x − 1.
struct LinearFactor {
    Rational scale = 1;
    Surd root;
};

// A polynomial of degree 1 or 2 as a number times its linear factors, by
// increasing root (a double root twice), or, for a trinomial with no real
// roots, as a number times a trinomial: 2(x² + 1).
struct Factorisation {
    Rational constant = 1;
    std::vector<LinearFactor> factors;
    std::optional<Poly> irreducible; // no real roots; its content taken out
};

// For degree 1 or 2.
Factorisation Factorise(const Poly &p);
// The product as written: 2x(x + 3), (2x − 1)(x − 3), (x − 3)², −(x + 1), (x − 1 + √2)(x − 1 − √2).
// `constant` is the number in front written in the pupil's form.
Expr FactorisedExpr(const Factorisation &f);
Expr FactorisedExpr(const Factorisation &f, const Coefficient &constant);

// numerator/denominator with their common factor cancelled and the numbers
// reduced; `excluded` are the numbers where the fraction as typed has no
// value but the reduced one has, increasing.
struct ReducedFraction {
    Poly numerator;
    Poly denominator;
    std::vector<Surd> excluded;
};
ReducedFraction Reduce(const Poly &numerator, const Poly &denominator);

// The two kinds of the registry, for a line with no relation sign: a
// polynomial of degree 2, and a quotient of polynomials of degree at most 2
// with x in the divisor.
std::optional<Working> FactorTrinomial(const ReadEquationSides &line);
std::optional<Working> ReduceFraction(const ReadEquationSides &line);

} // namespace tamvel::algebra
