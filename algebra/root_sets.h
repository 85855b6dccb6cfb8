// Sets of real roots compared exactly without solving: an equation's roots
// are the real zeros of a polynomial, and two sets are equal when neither
// polynomial has a real zero the other lacks (counted by Sturm's theorem).
#pragma once

#include "number.h"
#include "poly.h"

#include <optional>
#include <span>
#include <vector>

namespace tamvel::algebra {

Poly Derivative(const Poly &p);
// Monic, each root once; zero stays zero.
Poly SquareFree(const Poly &p);
// How many distinct real roots p has (p ≠ 0).
int CountRealRoots(const Poly &p);
// p with every root of q taken out, whatever their multiplicity (p, q ≠ 0).
Poly WithoutRootsOf(Poly p, const Poly &q);
// The monic polynomial of least degree with rational coefficients that has
// these roots: a conjugate pair shares one factor.
Poly WithRoots(std::span<const Surd> roots);
// Whether p and q have the same real roots (both ≠ 0).
bool SameRealRoots(const Poly &p, const Poly &q);
// The real roots in increasing order when each is rational or a root of a
// quadratic factor over the rationals; nothing when some root is not of that
// form, or the numbers are too large to search.
std::optional<std::vector<Surd>> RealRoots(const Poly &p);

// Surds compared exactly, even with different roots; sorted and unique.
bool LessExactly(const Surd &x, const Surd &y);
void SortRoots(std::vector<Surd> &roots);

} // namespace tamvel::algebra
