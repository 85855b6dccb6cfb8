// The arithmetic model: doubles are kept, intermediates are 80-bit extended,
// and overflow, division by zero and invalid operations are errors.
#pragma once

namespace tamvel {

// x87 extended precision on x86-64 (64-bit significand).
using Ext = long double;

// Each checked operation raises EOverflow, EZeroDivide or EInvalidOp where the
// floating-point unit would fault; underflow and inexact results are silent.
Ext Add(Ext x, Ext y);
Ext Sub(Ext x, Ext y);
Ext Mul(Ext x, Ext y);
Ext Div(Ext x, Ext y);
Ext Sqrt(Ext x);

// Rounds an intermediate to the double that a variable keeps; raises
// EOverflow when it does not fit and EInvalidOp for a NaN.
double Store(Ext x);

} // namespace tamvel
