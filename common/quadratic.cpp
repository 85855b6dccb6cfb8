// Discriminants, roots and coefficients from roots, each written once for
// every window that needs it.
#include "quadratic.h"

#include "arith.h"

namespace tamvel {

double ReducedDiscriminant(double p, double q)
{
    // The square of p/2 stays extended, so equal roots that a double cannot
    // hold exactly leave a tiny D, not zero.
    const Ext half = Div(p, 2);
    return Store(Sub(Mul(half, half), q));
}

Roots ReducedRoots(double p, double D)
{
    const Ext half = Div(p, 2);
    const Ext root = Sqrt(D);
    const double x1 = Store(Add(root, Mul(half, -1)));
    const double x2 = Store(Sub(Mul(half, -1), root));
    return {x1, x2};
}

double CompleteDiscriminant(double a, double b, double c) { return Store(Sub(Mul(b, b), Mul(Mul(4, a), c))); }

Roots CompleteRoots(double a, double b, double D)
{
    const Ext root = Sqrt(D);
    const double x1 = Store(Div(Sub(Mul(-1, b), root), Mul(2, a)));
    const double x2 = Store(Div(Add(root, Mul(-1, b)), Mul(2, a)));
    return {x1, x2};
}

ReducedEquation ReducedFromRoots(double x1, double x2)
{
    const double s = Store(Add(x1, x2));
    const double q = Store(Mul(x1, x2));
    const double p = -s;
    return {p, q, ReducedDiscriminant(p, q)};
}

CompleteCoefficients CompleteFromRoots(double x1, double x2, double a)
{
    const double t = Store(Mul(Add(x1, x2), -1));
    const double m = Store(Mul(x1, x2));
    const double b = Store(Mul(a, t));
    const double c = Store(Mul(a, m));
    return {b, c};
}

} // namespace tamvel
