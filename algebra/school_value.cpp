// Expanding a side read from school notation, in exact arithmetic within
// the bounds on degree and size.
#include "school_value.h"

#include <algorithm>
#include <utility>

namespace tamvel::algebra {

namespace {

// A side's value as one fraction of polynomials, never reduced: x²/x stays x² over x. The
// denominator of a finished value is monic, so it is not zero, and equal denominators compare
// equal whatever factor the pupil wrote.
struct Value {
    Poly numerator;
    Poly denominator = Poly(1);
    // Stays true when x cancels out, as in x − x + 2, so the numerator's degree cannot stand in
    // for it.
    bool unknown = false; // x is written in it
};

[[noreturn]] void Refuse(const SchoolExpr &at, std::string_view problem)
{
    throw SchoolInputError(at.begin, AtPosition(at.begin, problem));
}

// Runs on finished results; Product and Power also test sizes before they multiply.
void Check(const Value &v, const SchoolExpr &at)
{
    if (v.numerator.Degree() > kMaxDegree || v.denominator.Degree() > kMaxDegree)
        Refuse(at, "после раскрытия скобок степень многочлена больше 64.");
    if (v.numerator.Bits() > kMaxCoefficientBits || v.denominator.Bits() > kMaxCoefficientBits)
        Refuse(at, "при раскрытии скобок числа становятся слишком большими.");
}

// The denominator made monic, the numerator scaled with it.
Value Normalized(Poly numerator, Poly denominator, bool unknown)
{
    // Needs a nonzero denominator, which the Quotient case ensures. For 1/(2x) the leading 2 turns
    // 1 over 2x into 1/2 over x.
    const Rational leading = denominator.Leading();
    if (leading != 1) {
        const Poly scale(1 / leading);
        numerator = numerator * scale;
        denominator = denominator * scale;
    }
    return {std::move(numerator), std::move(denominator), unknown};
}

// When one denominator divides the other, the larger serves for both: 1/x + 1/x² gives q = x and
// (x + 1)/x². Otherwise the two are multiplied, even if they share a factor. Nothing is bounded
// here, so the caller must Check the result.
Value Sum(const Value &a, const Value &b)
{
    const bool unknown = a.unknown || b.unknown;
    if (a.denominator == b.denominator)
        return {a.numerator + b.numerator, a.denominator, unknown};
    if (a.denominator.Degree() >= b.denominator.Degree()) {
        auto [q, r] = DivMod(a.denominator, b.denominator);
        if (r.IsZero())
            return {a.numerator + b.numerator * q, a.denominator, unknown};
    } else {
        auto [q, r] = DivMod(b.denominator, a.denominator);
        if (r.IsZero())
            return {a.numerator * q + b.numerator, b.denominator, unknown};
    }
    return {a.numerator * b.denominator + b.numerator * a.denominator, a.denominator * b.denominator, unknown};
}

Value Product(const Value &a, const Value &b, const SchoolExpr &at)
{
    // Tested before multiplying, so an oversized product is refused without being computed.
    if (a.numerator.Degree() + b.numerator.Degree() > kMaxDegree ||
        a.denominator.Degree() + b.denominator.Degree() > kMaxDegree)
        Refuse(at, "после раскрытия скобок степень многочлена больше 64.");
    return {a.numerator * b.numerator, a.denominator * b.denominator, a.unknown || b.unknown};
}

// Walks the tree from the leaves up and appends each divisor containing x to the caller's list,
// which must outlive the walk.
class Expander {
public:
    explicit Expander(std::vector<Denominator> &denominators) : denominators_(denominators) {}

    // Compute recurses through here, so each child is within bounds before its parent uses it, and
    // a refusal points at the innermost part that grew too large.
    Value Expand(const SchoolExpr &e)
    {
        Value v = Compute(e);
        Check(v, e);
        return v;
    }

private:
    Value Compute(const SchoolExpr &e)
    {
        switch (e.kind) {
        case SchoolKind::Number:
            return {Poly(e.value), Poly(1), false};
        case SchoolKind::Unknown:
            return {Poly::X(), Poly(1), true};
        case SchoolKind::Sum: {
            Value sum = Expand(e.children.front());
            for (std::size_t i = 1; i < e.children.size(); ++i) {
                sum = Sum(sum, Expand(e.children[i]));
                // Checked after each term, so a long sum cannot build up size unnoticed.
                Check(sum, e.children[i]);
            }
            return sum;
        }
        case SchoolKind::Negate: {
            Value v = Expand(e.children.front());
            // A minus goes to the numerator only, which keeps the denominator monic.
            v.numerator = -v.numerator;
            return v;
        }
        case SchoolKind::Product: {
            // Numbers are gathered apart, so a long row of them costs what
            // their own product costs, not that times the polynomial's degree.
            Rational scale = 1;
            Value product{Poly(1), Poly(1), false};
            for (const SchoolExpr &factor : e.children) {
                Value v = Expand(factor);
                if (v.numerator.IsConstant() && v.denominator == Poly(1)) {
                    scale *= v.numerator.At(0);
                    // A constant factor may still have x written in it, as (x − x + 2) does.
                    product.unknown = product.unknown || v.unknown;
                    Check({Poly(scale), Poly(1), false}, factor);
                } else {
                    product = Product(product, v, factor);
                    Check(product, factor);
                }
            }
            product.numerator = product.numerator * Poly(scale);
            return product;
        }
        case SchoolKind::Quotient: {
            const Value a = Expand(e.children[0]);
            const SchoolExpr &divisor = e.children[1];
            const Value b = Expand(divisor);
            // The reader refuses only a literal zero; this catches 2 − 2 or x − x, and must come
            // before the divisor is turned over.
            if (b.numerator.IsZero())
                Refuse(divisor, "делитель равен нулю — на нуль делить нельзя.");
            // Recorded even if x cancels later: x/(2/x) becomes x²/2, and only this list still
            // shows that x was a divisor. The entry points into the tree, which must therefore
            // outlive the result.
            if (b.unknown)
                denominators_.push_back({&divisor, b.numerator});
            // Multiplies by the reciprocal; its denominator need not be monic until Normalized has
            // run.
            const Value q = Product(a, {b.denominator, b.numerator, b.unknown}, divisor);
            return Normalized(q.numerator, q.denominator, q.unknown);
        }
        case SchoolKind::Power: {
            const Value base = Expand(e.children.front());
            const auto k = static_cast<std::size_t>(e.exponent);
            // The denominator is not zero, so the maximum is not negative and the cast is sound
            // even for a zero numerator. With x^8 as base, k = 8 gives exactly 64 and passes.
            if (k * static_cast<std::size_t>(std::max(base.numerator.Degree(), base.denominator.Degree())) >
                static_cast<std::size_t>(kMaxDegree))
                Refuse(e, "после раскрытия скобок степень многочлена больше 64.");
            // An estimate made before the costly multiplication; Expand still checks the actual
            // result.
            if (k * std::max(base.numerator.Bits(), base.denominator.Bits()) > kMaxCoefficientBits)
                Refuse(e, "при раскрытии скобок числа становятся слишком большими.");
            return {base.numerator.Pow(e.exponent), base.denominator.Pow(e.exponent), base.unknown};
        }
        case SchoolKind::Brackets:
            return Expand(e.children.front());
        case SchoolKind::Root:
        case SchoolKind::PlusMinus:
        case SchoolKind::Name:
            // Only a working's notation has them; its reader looks at them itself.
            Refuse(e, "здесь только числа и x, без корней, знака ± и букв формул.");
        }
        return {};
    }

    std::vector<Denominator> &denominators_;
};

} // namespace

// The list follows the order of writing: in 1/(1/x) the inner x is recorded first, but the bracket
// at position 3 sorts before it. Throws SchoolInputError on refusal.
RationalFunction ToRationalFunction(const SchoolExpr &side)
{
    RationalFunction result;
    Value v = Expander(result.denominators).Expand(side);
    // A divisor is met after the divisors inside it.
    std::stable_sort(result.denominators.begin(), result.denominators.end(),
                     [](const Denominator &a, const Denominator &b) { return a.written->begin < b.written->begin; });
    result.numerator = std::move(v.numerator);
    result.denominator = std::move(v.denominator);
    return result;
}

// Gives nothing when x is left in the denominator, even if it would cancel, as in x²/x. The
// recorded divisors are dropped, so a caller who needs them must use ToRationalFunction.
std::optional<Poly> ToPoly(const SchoolExpr &side)
{
    RationalFunction f = ToRationalFunction(side);
    if (!f.denominator.IsConstant())
        return std::nullopt;
    // A constant monic denominator is 1, so the numerator alone is the value: x/2 already holds
    // the coefficient 1/2.
    return std::move(f.numerator);
}

} // namespace tamvel::algebra
