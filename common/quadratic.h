// The arithmetic of solving a quadratic equation and of selecting one from its
// roots, in the model of arith.h: intermediates are extended, each named value
// is rounded to the double a window stores, and a fault raises its error.
#pragma once

namespace tamvel {

struct Roots {
    double x1, x2;
};

// x² + px + q = 0: D = (p/2)·(p/2) − q, p/2 squared at extended precision.
double ReducedDiscriminant(double p, double q);

// x1 = √D − p/2 and x2 = −p/2 − √D, so x1 is never the smaller; D must not be
// below zero (its square root raises EInvalidOp).
Roots ReducedRoots(double p, double D);

// ax² + bx + c = 0: D = b·b − (4·a)·c, rounded once.
double CompleteDiscriminant(double a, double b, double c);

// x1 = (−b − √D)/(2a), then x2 = (√D − b)/(2a); x1 is rounded first, so its
// overflow is the one raised. D must not be below zero, a not zero.
Roots CompleteRoots(double a, double b, double D);

struct ReducedEquation {
    double p, q, D;
};

// p = −(x1 + x2), q = x1·x2 and their D; the sum and the product are rounded
// first, and all three are formed before any of them is used.
ReducedEquation ReducedFromRoots(double x1, double x2);

struct CompleteCoefficients {
    double b, c;
};

// b = a·(−(x1 + x2)) and c = a·(x1·x2); the sum's negation and the product
// are rounded to doubles before a multiplies them.
CompleteCoefficients CompleteFromRoots(double x1, double x2, double a);

} // namespace tamvel
