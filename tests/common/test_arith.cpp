// The checked extended arithmetic: each fault, the silent cases and negative zero.
#include "arith.h"
#include "errors.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <functional>
#include <limits>
#include <ostream>
#include <string>

namespace {

using namespace tamvel;

// Names the expected exception type as a value, so that one table can hold cases for all three.
enum class Fault { Overflow, ZeroDivide, InvalidOp };

struct FaultCase {
    const char *name;
    // Wrapped in a function so that the faulty call happens inside the test's try block and not
    // while the table is being built.
    std::function<void()> operation;
    Fault fault;
    const char *message;
};

// GoogleTest finds this overload through the parameter's namespace and prints the case name
// instead of the object's raw bytes.
void PrintTo(const FaultCase &c, std::ostream *os) { *os << c.name; }

class ArithFaultTest : public testing::TestWithParam<FaultCase> {};

TEST_P(ArithFaultTest, RaisesTheFault)
{
    const FaultCase &c = GetParam();
    try {
        // The result is dropped because the exception is what counts. Each handler then compares
        // its own type with the expected fault, so a right message on a wrong type still fails.
        c.operation();
        FAIL() << "no error";
    } catch (const EOverflow &e) {
        EXPECT_EQ(c.fault, Fault::Overflow) << e.what();
        EXPECT_STREQ(e.what(), c.message);
    } catch (const EZeroDivide &e) {
        EXPECT_EQ(c.fault, Fault::ZeroDivide) << e.what();
        EXPECT_STREQ(e.what(), c.message);
    } catch (const EInvalidOp &e) {
        EXPECT_EQ(c.fault, Fault::InvalidOp) << e.what();
        EXPECT_STREQ(e.what(), c.message);
    }
}

// The largest finite extended value: doubling it, or dividing it by 0.5, has no finite result.
constexpr Ext kExtMax = LDBL_MAX;
// Serves as an operand for invalid operations such as ∞ − ∞ and 0·∞, which have no defined value.
constexpr Ext kInf = std::numeric_limits<Ext>::infinity();
constexpr Ext kNaN = std::numeric_limits<Ext>::quiet_NaN();
constexpr const char *kOverflow = "Floating point overflow";
constexpr const char *kZeroDivide = "Floating point division by zero";
constexpr const char *kInvalidOp = "Invalid floating point operation";

// Halfway between the largest double and 2^1024: a tie that rounds to infinity.
const Ext kDoubleHalfway = static_cast<Ext>(DBL_MAX) + std::ldexp(1.0L, 970);

// Zero divided by zero is an invalid operation, whereas a nonzero number over zero, however tiny,
// is a division by zero; the sign of the zero divisor makes no difference. A NaN needs its own
// case for Sqrt because it compares false with everything, so a test for x < 0 misses it.
INSTANTIATE_TEST_SUITE_P(
    Faults, ArithFaultTest,
    testing::Values(
        FaultCase{"AddOverflows", [] { Add(kExtMax, kExtMax); }, Fault::Overflow, kOverflow},
        FaultCase{"SubOverflows", [] { Sub(-kExtMax, kExtMax); }, Fault::Overflow, kOverflow},
        FaultCase{"MulOverflows", [] { Mul(1e2500L, 1e2500L); }, Fault::Overflow, kOverflow},
        FaultCase{"DivOverflows", [] { Div(kExtMax, 0.5L); }, Fault::Overflow, kOverflow},
        FaultCase{"DivByZero", [] { Div(1, 0); }, Fault::ZeroDivide, kZeroDivide},
        FaultCase{"DivByNegativeZero", [] { Div(-3, -0.0L); }, Fault::ZeroDivide, kZeroDivide},
        FaultCase{"TinyDivByZero", [] { Div(LDBL_TRUE_MIN, 0); }, Fault::ZeroDivide, kZeroDivide},
        FaultCase{"ZeroByZero", [] { Div(0, 0); }, Fault::InvalidOp, kInvalidOp},
        FaultCase{"NegativeZeroByZero", [] { Div(-0.0L, 0); }, Fault::InvalidOp, kInvalidOp},
        FaultCase{"SqrtOfNegative", [] { Sqrt(-1); }, Fault::InvalidOp, kInvalidOp},
        FaultCase{"SqrtOfTinyNegative", [] { Sqrt(-LDBL_TRUE_MIN); }, Fault::InvalidOp, kInvalidOp},
        FaultCase{"SqrtOfNaN", [] { Sqrt(kNaN); }, Fault::InvalidOp, kInvalidOp},
        FaultCase{"InfinityMinusInfinity", [] { Add(kInf, -kInf); }, Fault::InvalidOp, kInvalidOp},
        FaultCase{"ZeroTimesInfinity", [] { Mul(0, kInf); }, Fault::InvalidOp, kInvalidOp},
        FaultCase{"StoreBeyondDouble", [] { Store(1e400L); }, Fault::Overflow, kOverflow},
        FaultCase{"StoreDoubleHalfway", [] { Store(kDoubleHalfway); }, Fault::Overflow, kOverflow},
        FaultCase{"StoreNegativeDoubleHalfway", [] { Store(-kDoubleHalfway); }, Fault::Overflow,
                  kOverflow},
        FaultCase{"StoreNaN", [] { Store(kNaN); }, Fault::InvalidOp, kInvalidOp}),
    [](const testing::TestParamInfo<FaultCase> &info) { return std::string(info.param.name); });

TEST(ArithTest, KeepsExtendedIntermediatesBeyondTheDoubleRange)
{
    // 10⁶⁰⁰ is far above the double limit of about 1.8·10³⁰⁸, so rounding an intermediate to
    // double would turn it into infinity.
    const Ext big = Mul(1e300L, 1e300L);
    EXPECT_EQ(Div(big, 1e300L), 1e300L);
    EXPECT_EQ(Sqrt(big), 1e300L);
    // 1 + 2^-60 is lost in a double but not in an extended.
    EXPECT_EQ(Sub(Add(1, std::ldexp(1.0L, -60)), 1), std::ldexp(1.0L, -60));
}

TEST(ArithTest, UnderflowIsSilent)
{
    // 10⁻⁶⁰⁰⁰ lies below the smallest extended subnormal and becomes zero without an exception,
    // unlike an overflow.
    EXPECT_EQ(Mul(1e-3000L, 1e-3000L), 0.0L);
    EXPECT_EQ(Div(LDBL_TRUE_MIN, 4), 0.0L);
    EXPECT_EQ(Store(1e-400L), 0.0);
    // The smallest double subnormal is representable, so Store must return it unchanged and not
    // flush it to zero.
    EXPECT_EQ(Store(static_cast<Ext>(DBL_TRUE_MIN)), DBL_TRUE_MIN);
}

TEST(ArithTest, StoreRoundsUpToTheLargestDoubleBelowHalfway)
{
    EXPECT_EQ(Store(DBL_MAX), DBL_MAX);
    // This argument is larger than DBL_MAX and is still accepted, since it rounds down to it. The
    // overflow test must therefore look at the rounded result; comparing the argument with DBL_MAX
    // would reject it.
    EXPECT_EQ(Store(std::nextafter(kDoubleHalfway, 0.0L)), DBL_MAX);
    EXPECT_EQ(Store(-std::nextafter(kDoubleHalfway, 0.0L)), -DBL_MAX);
}

TEST(ArithTest, NegativeZeroSurvives)
{
    // The sign bit is read directly because −0.0 == 0.0 is true and an equality check would not
    // notice a lost sign.
    EXPECT_TRUE(std::signbit(Sqrt(-0.0L)));
    EXPECT_TRUE(std::signbit(Mul(-0.0L, 5)));
    EXPECT_TRUE(std::signbit(Add(-0.0L, -0.0L)));
    EXPECT_TRUE(std::signbit(Div(-0.0L, 7)));
    EXPECT_TRUE(std::signbit(Store(-0.0L)));
    // Under rounding to nearest, equal zeros subtract to +0, so the sign must not appear here.
    EXPECT_FALSE(std::signbit(Sub(0.0L, 0.0L)));
}

} // namespace
