// Discriminants, roots and coefficients from roots: the worked examples of the
// four computing windows, the extended intermediates and every fault.
#include "quadratic.h"

#include "errors.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace {

using namespace tamvel;

// The doubles a computation gave, or the message of the fault it raised.
struct Outcome {
    // Empty when the computation raised a fault, even if some results were already known.
    std::vector<double> values;
    // Empty on success, so comparing it also tells success from failure.
    std::string fault;
};

Outcome Values(std::vector<double> values) { return {std::move(values), {}}; }
Outcome Fault(const char *message) { return {{}, message}; }

// Runs the whole computation as one unit. If D is found but a root then overflows, D is lost and
// the outcome is the fault alone; the overflow rows for roots rely on this. Exceptions that are
// not an EMathError go on to GoogleTest.
Outcome OutcomeOf(const std::function<std::vector<double>()> &compute)
{
    try {
        return Values(compute());
    } catch (const EMathError &e) {
        return Fault(e.what());
    }
}

// Equal doubles with equal signs: a negative zero is not a zero here.
void ExpectOutcome(const Outcome &got, const Outcome &want)
{
    EXPECT_EQ(got.fault, want.fault);
    // Must stop here on a mismatch, because the loop indexes both vectors by the size of the
    // wanted one.
    ASSERT_EQ(got.values.size(), want.values.size());
    for (std::size_t i = 0; i < want.values.size(); ++i) {
        const double g = got.values[i];
        const double w = want.values[i];
        // 0.0 == -0.0 is true, so the sign bit is compared as well. A NaN equals nothing and fails
        // even against another NaN.
        EXPECT_TRUE(g == w && std::signbit(g) == std::signbit(w)) << "value " << i << ": got " << g << " want " << w;
    }
}

// Compared character by character with what(), so a change of wording in the library breaks the
// fault rows.
constexpr const char *kOverflow = "Floating point overflow";
constexpr const char *kInvalidOp = "Invalid floating point operation";

struct Case {
    const char *name;
    // Their meaning depends on the suite and is given above each fixture. Suites with two
    // arguments leave z at 0.
    double x, y, z;
    Outcome want;
};

void PrintTo(const Case &c, std::ostream *os) { *os << c.name << " (" << c.x << ", " << c.y << ", " << c.z << ")"; }

// Shared by the four suites; names need to be unique within each of them, not across them.
std::string CaseName(const testing::TestParamInfo<Case> &info) { return info.param.name; }

// The root is taken in long double and rounded once to a double.
const double kSqrt5 = double(std::sqrt(5.0L));
const double k2p598 = std::ldexp(1.0, 598);
// With a = 2^598 and b = c = 2^600 the double root is -b / 2a = -2^600 / 2^599 = -2.
const double k2p600 = std::ldexp(1.0, 600);

// x² + px + q = 0 with (x, y) = (p, q): D, then the roots where D ≥ 0.
class ReducedTest : public testing::TestWithParam<Case> {};

TEST_P(ReducedTest, DiscriminantAndRoots)
{
    const Case &c = GetParam();
    // The return type is spelled out because a lambda cannot deduce one from braced lists.
    ExpectOutcome(OutcomeOf([&]() -> std::vector<double> {
                      const double D = ReducedDiscriminant(c.x, c.y);
                      // ReducedRoots raises a fault for a negative D, which would discard the D
                      // that the row wants to check.
                      if (D < 0)
                          return {D};
                      // D goes in as the double just returned, so the roots are computed from the
                      // rounded value.
                      const Roots roots = ReducedRoots(c.x, D);
                      return {D, roots.x1, roots.x2};
                  }),
                  c.want);
}

// D is (p/2)² - q and the roots are -p/2 ± √D, plus first. For p = -3, q = 2 that is 2.25 - 2 =
// 0.25, then 1.5 + 0.5 = 2 and 1.5 - 0.5 = 1. With p = 0 and D = 0, -0 + 0 is a plain zero but -0
// - 0 stays negative, hence the sign of x2. In the last row (1.5e154)² is 2.25e308, above the
// largest double.
INSTANTIATE_TEST_SUITE_P(
    Examples, ReducedTest,
    testing::Values(
        Case{"InitialZerosGiveANegativeZeroX2", 0, 0, 0, Values({0, 0, -0.0})},
        Case{"DoubleRoot", 2, 1, 0, Values({0, -1, -1})},
        Case{"LargerRootFirst", -3, 2, 0, Values({0.25, 2, 1})},
        Case{"QuarterOfTheCompleteDiscriminant", 4, 3, 0, Values({1, -1, -3})},
        Case{"IrrationalRoots", -3, 1, 0,
             Values({1.25, double(1.5 + std::sqrt(1.25L)), double(1.5 - std::sqrt(1.25L))})},
        Case{"NoRealRoots", 0, 1, 0, Values({-1})},
        Case{"WideDiscriminant", 0, -12345, 0,
             Values({12345, double(std::sqrt(12345.0L)), double(-std::sqrt(12345.0L))})},
        // (p/2)² = 1 + 2^-29 + 2^-60 needs 61 bits: a double would lose the
        // 2^-60 and leave D = 0.
        Case{"SquareOfHalfPStaysExtended", 2 + std::ldexp(1.0, -29), 1 + std::ldexp(1.0, -29), 0,
             Values({std::ldexp(1.0, -60), -1, -1 - std::ldexp(1.0, -29)})},
        Case{"DiscriminantOverflows", 3e154, 0, 0, Fault(kOverflow)}),
    CaseName);

TEST(ReducedRootsTest, NegativeDiscriminantHasNoRoot)
{
    // Passes the negative D directly, since the parameterized test stops before such a call.
    ExpectOutcome(OutcomeOf([] {
                      const Roots roots = ReducedRoots(0, -1);
                      return std::vector<double>{roots.x1, roots.x2};
                  }),
                  Fault(kInvalidOp));
}

// ax² + bx + c = 0 with (x, y, z) = (a, b, c): D, then the roots where D ≥ 0
// and a is not zero.
class CompleteTest : public testing::TestWithParam<Case> {};

TEST_P(CompleteTest, DiscriminantAndRoots)
{
    const Case &c = GetParam();
    ExpectOutcome(OutcomeOf([&]() -> std::vector<double> {
                      const double D = CompleteDiscriminant(c.x, c.y, c.z);
                      // The roots divide by 2a, so a row with a = 0 ends at its discriminant: (0,
                      // 3, 7) gives 9.
                      if (D < 0 || c.x == 0)
                          return {D};
                      const Roots roots = CompleteRoots(c.x, c.y, D);
                      return {D, roots.x1, roots.x2};
                  }),
                  c.want);
}

// Here the minus root comes first, the reverse of the reduced equation. For 1, -3, 2, D is 1 and
// the roots are (3 - 1) / 2 = 1 and (3 + 1) / 2 = 2; a negative a turns that order round, so -1,
// 0, 4 gives 2 before -2. The root overflows come from a tiny divisor: with a = 1e-310 and b =
// 1e10 the first root is -2e10 / 2e-310 = -1e320. With b = -1e10 the first is 0 and the second
// overflows.
INSTANTIATE_TEST_SUITE_P(
    Examples, CompleteTest,
    testing::Values(
        Case{"InitialZeros", 0, 0, 0, Values({0})},
        Case{"IncompleteEquation", 0, 3, 7, Values({9})},
        Case{"AscendingRoots", 1, -3, 2, Values({1, 1, 2})},
        Case{"NegativeADescendingRoots", -1, 0, 4, Values({16, 2, -2})},
        Case{"DoubleRoot", 1, 2, 1, Values({0, -1, -1})},
        Case{"NoRealRoots", 1, 0, 1, Values({-4})},
        Case{"X1ANegativeZero", 1, 0, 0, Values({0, -0.0, 0})},
        Case{"IrrationalRoots", 1, 1, -1, Values({5, (-1 - kSqrt5) / 2, (kSqrt5 - 1) / 2})},
        // b² and 4ac are both 2^1200, beyond a double; D and the roots are not.
        Case{"SquaresStayExtended", k2p598, k2p600, k2p600, Values({0, -2, -2})},
        // b² and 4ac are both 2^1402 and cancel.
        Case{"ProductsBeyondADoubleCancel", std::ldexp(1.0, 400), -std::ldexp(1.0, 701), std::ldexp(1.0, 1000),
             Values({0, std::ldexp(1.0, 300), std::ldexp(1.0, 300)})},
        // b² = 1 + 2^-29 + 2^-60 needs 61 bits: a double would lose the 2^-60.
        Case{"DifferenceKeepsExtendedBits", 0.25, 1 + std::ldexp(1.0, -30), 1,
             Values({std::ldexp(1.0, -29) + std::ldexp(1.0, -60),
                     double((-(1 + std::ldexp(1.0L, -30)) - std::sqrt(std::ldexp(1.0L, -29) + std::ldexp(1.0L, -60))) / 0.5L),
                     double((std::sqrt(std::ldexp(1.0L, -29) + std::ldexp(1.0L, -60)) - (1 + std::ldexp(1.0L, -30))) / 0.5L)})},
        Case{"DiscriminantOverflowsThroughB", 0, 2e154, 0, Fault(kOverflow)},
        Case{"DiscriminantOverflowsThrough4ac", -1e200, 0, 1e200, Fault(kOverflow)},
        Case{"DiscriminantOverflowsWithA1", 1, 1e160, 0, Fault(kOverflow)},
        Case{"DiscriminantOverflowsWithNegativeA", -1e300, 0, 1e10, Fault(kOverflow)},
        Case{"FirstRootOverflows", 1e-310, 1e10, 0, Fault(kOverflow)},
        Case{"SecondRootOverflows", 1e-310, -1e10, 0, Fault(kOverflow)}),
    CaseName);

// Roots (x, y) = (x1, x2) to x² + px + q = 0: p, q and D.
class ReducedFromRootsTest : public testing::TestWithParam<Case> {};

TEST_P(ReducedFromRootsTest, Coefficients)
{
    const Case &c = GetParam();
    ExpectOutcome(OutcomeOf([&] {
                      // One call yields the three results, so an overflow in D also withholds p
                      // and q.
                      const ReducedEquation e = ReducedFromRoots(c.x, c.y);
                      return std::vector<double>{e.p, e.q, e.D};
                  }),
                  c.want);
}

// 0.1·0.1 held at extended precision against q rounded to a double.
const double kTinyD = double((long double)0.1 * 0.1 - (long double)(0.1 * 0.1));

// Roots 2 and 3 give p = -(2 + 3) = -5, q = 6 and D = 6.25 - 6 = 0.25. A sum of zero is negated,
// which makes p a negative zero. For two roots of 0.1, q is rounded to a double while the square
// of p/2 is not, so D keeps the rounding error instead of being 0.
INSTANTIATE_TEST_SUITE_P(
    Examples, ReducedFromRootsTest,
    testing::Values(
        Case{"Roots2And3", 2, 3, 0, Values({-5, 6, 0.25})},
        Case{"InitialZerosGiveANegativeZeroP", 0, 0, 0, Values({-0.0, 0, 0})},
        Case{"EqualRoots", 4, 4, 0, Values({-8, 16, 0})},
        Case{"OppositeRootsGiveANegativeZeroP", 3, -3, 0, Values({-0.0, -9, 9})},
        Case{"NegativeRoots", -1, -2, 0, Values({3, 2, 0.25})},
        Case{"AZeroRoot", 0, 5, 0, Values({-5, 0, 6.25})},
        Case{"FractionalRoots", 0.5, -1.5, 0, Values({1, -0.75, 1})},
        Case{"EqualRootsADoubleCannotHoldLeaveATinyD", 0.1, 0.1, 0, Values({-0.2, 0.1 * 0.1, kTinyD})},
        Case{"QWiderThanThePrecision", 100, 200, 0, Values({-300, 20000, 2500})},
        Case{"SumOverflows", 1e308, 1e308, 0, Fault(kOverflow)},
        Case{"ProductOverflows", 1e155, 1e155, 0, Fault(kOverflow)},
        Case{"DiscriminantOverflows", 3e154, 0, 0, Fault(kOverflow)}),
    CaseName);

// Roots (x, y) = (x1, x2) and z = a to ax² + bx + c = 0: b, c and then D.
class CompleteFromRootsTest : public testing::TestWithParam<Case> {};

TEST_P(CompleteFromRootsTest, CoefficientsAndDiscriminant)
{
    const Case &c = GetParam();
    ExpectOutcome(OutcomeOf([&] {
                      const CompleteCoefficients k = CompleteFromRoots(c.x, c.y, c.z);
                      // D is computed from the b and c already rounded to doubles. A fault may
                      // come from either call, and the outcome does not tell which.
                      return std::vector<double>{k.b, k.c, CompleteDiscriminant(c.z, k.b, k.c)};
                  }),
                  c.want);
}

// b is -a(x1 + x2) and c is a·x1·x2: roots 2 and 3 with a = -2 give 10 and -12, then D = 100 - 96
// = 4. The last row has coefficients that fit, with c = -1e260, but 4ac reaches 4e320.
INSTANTIATE_TEST_SUITE_P(
    Examples, CompleteFromRootsTest,
    testing::Values(
        Case{"InitialValuesGiveANegativeZeroB", 0, 0, 1, Values({-0.0, 0, 0})},
        Case{"Roots2And3", 2, 3, 1, Values({-5, 6, 1})},
        Case{"NegativeLeadingCoefficient", 2, 3, -2, Values({10, -12, 4})},
        Case{"NegativeRoots", -1, -4, 1, Values({5, 4, 9})},
        Case{"OppositeRootsGiveANegativeZeroB", 3, -3, 1, Values({-0.0, -9, 36})},
        Case{"EqualFractionalRoots", 0.5, 0.5, 2, Values({-2, 0.5, 0})},
        Case{"CWiderThanThePrecision", 1000, 2000, 1, Values({-3000, 2000000, 1000000})},
        Case{"SumOverflows", 1e308, 1e308, 1, Fault(kOverflow)},
        Case{"ProductOverflows", 1e155, 1e155, 1, Fault(kOverflow)},
        Case{"BOverflows", 1e300, 0, 1e10, Fault(kOverflow)},
        Case{"COverflows", 1e154, 1e154, 10, Fault(kOverflow)},
        Case{"DiscriminantOverflows", 1e160, 0, 1, Fault(kOverflow)},
        Case{"DiscriminantOverflowsThroughA", 1e100, -1e100, 1e60, Fault(kOverflow)}),
    CaseName);

} // namespace
