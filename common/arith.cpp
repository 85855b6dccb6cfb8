// Checked extended-precision operations that turn the floating-point faults into errors.
#include "arith.h"

#include "errors.h"

#include <cmath>

namespace tamvel {

namespace {

// The faults are read from the result rather than from the FPU status flags,
// so a flag left raised by other code cannot leak into a later operation.
// With rounding to nearest an overflow always yields infinity, and an invalid
// operation always yields NaN.
Ext Checked(Ext result, Ext x, Ext y)
{
    if (std::isnan(result))
        throw EInvalidOp();
    if (std::isinf(result) && std::isfinite(x) && std::isfinite(y))
        throw EOverflow();
    return result;
}

} // namespace

Ext Add(Ext x, Ext y) { return Checked(x + y, x, y); }

Ext Sub(Ext x, Ext y) { return Checked(x - y, x, y); }

Ext Mul(Ext x, Ext y) { return Checked(x * y, x, y); }

Ext Div(Ext x, Ext y)
{
    if (y == 0) {
        if (x == 0 || std::isnan(x))
            throw EInvalidOp();
        throw EZeroDivide();
    }
    return Checked(x / y, x, y);
}

Ext Sqrt(Ext x)
{
    // -0 is not below zero: its root is -0, as the FPU gives it.
    if (std::isnan(x) || x < 0)
        throw EInvalidOp();
    return std::sqrt(x);
}

double Store(Ext x)
{
    if (std::isnan(x))
        throw EInvalidOp();
    const double value = static_cast<double>(x);
    if (std::isinf(value) && std::isfinite(x))
        throw EOverflow();
    return value;
}

} // namespace tamvel
