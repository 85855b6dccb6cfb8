// Exact values of a pupil's expressions, with the limits that keep a typed
// huge number from making the checker slow.
#include "pupil_value.h"

#include "plain_text.h"
#include "nested_root.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace tamvel::algebra {

namespace {

// Numbers past this many bits are not worked with: no line of a working
// needs them, and a root of one would cost a long factorisation.
constexpr std::size_t kMaxBits = 4096;
// A tighter bound for radicands, because the square has to be taken out of them by factorising.
// Both the evaluation of a root and the test for a simplified one check it before they start that
// work.
constexpr std::size_t kMaxRootBits = 128;
// A ± inside a ± gives four values; more is not a working's line.
constexpr std::size_t kMaxValues = 4;

// Zero counts as one bit and the sign is ignored, as mpz_sizeinbase has it. A surd's size is the
// sum over its four integers, so one large part is enough to pass a limit.
std::size_t Bits(const Integer &n) { return mpz_sizeinbase(n.get_mpz_t(), 2); }
std::size_t Bits(const Surd &x) { return Bits(x.p()) + Bits(x.q()) + Bits(x.m()) + Bits(x.s()); }

// The result has no values and keeps a pointer to the offending node, not a copy. The expression
// tree must therefore outlive the Evaluation that a caller reports from.
Evaluation Fail(Failure failure, const SchoolExpr &at)
{
    Evaluation e;
    e.failure = failure;
    e.at = &at;
    return e;
}

// 1/x = s(p − q√m)/(p² − q²m) for x = (p + q√m)/s ≠ 0.
Surd Inverse(const Surd &x)
{
    // The norm may be negative, and Make gets it as the denominator. For x = 1 + √2 it is 1 − 2 =
    // −1, so the inverse is (1 − √2)/(−1) = √2 − 1. For a zero x it would be 0, so the quotient
    // rejects zero divisors before calling this.
    const Integer norm = x.p() * x.p() - x.q() * x.q() * x.m();
    return Surd::Make(x.s() * x.p(), -x.s() * x.q(), x.m(), norm);
}

// Walks the tree and carries a list of values, since each ± doubles the possibilities. Compute
// handles one node and goes back through Run for each child, so the size limit and the catch of
// domain_error apply at every level. A successful result has at least one value. The names are
// held by reference and must outlive the evaluator.
class Evaluator {
public:
    explicit Evaluator(const NameValues &names) : names_(names) {}

    // Because children are evaluated through Run as well, an exception is caught at the innermost
    // node that raised it. In 1 + (√2 + √3) the failure points at the bracketed sum, not at the
    // whole line. A result that already failed has no values and passes through unchanged.
    Evaluation Run(const SchoolExpr &e)
    {
        try {
            Evaluation result = Compute(e);
            for (const Surd &v : result.values)
                if (Bits(v) > kMaxBits)
                    return Fail(Failure::NotExact, e);
            return result;
        } catch (const std::domain_error &) {
            return Fail(Failure::NotExact, e); // two different roots in one value
        }
    }

private:
    // Applies op to every pair, with x in the outer loop, so {1, 2} + {10, 20} gives 11, 21, 12,
    // 22. Equal results are kept and count towards the limit: two values with two make four and
    // pass, four with two make eight and fail.
    template <class Op> Evaluation Combine(const SchoolExpr &at, const Evaluation &x, const Evaluation &y, Op op)
    {
        Evaluation result;
        for (const Surd &a : x.values)
            for (const Surd &b : y.values)
                result.values.push_back(op(a, b));
        if (result.values.size() > kMaxValues)
            return Fail(Failure::NotExact, at);
        return result;
    }

    Evaluation Compute(const SchoolExpr &e)
    {
        switch (e.kind) {
        case SchoolKind::Number:
            return {{Surd(e.value)}, Failure::None, nullptr, {}};
        case SchoolKind::Unknown:
            return Fail(Failure::HasUnknown, e);
        case SchoolKind::Name: {
            const auto found = names_.find(e.name);
            // A name bound to an empty list is treated as unbound. Otherwise it would yield a
            // success without values, and the comparisons of value sets would hold vacuously.
            if (found == names_.end() || found->second.empty())
                return Fail(Failure::UnknownName, e);
            return {found->second, Failure::None, nullptr, {}};
        }
        case SchoolKind::Brackets:
            return Run(e.children.front());
        case SchoolKind::Negate:
        case SchoolKind::PlusMinus: {
            Evaluation v = Run(e.children.front());
            if (v.failure != Failure::None)
                return v;
            Values out;
            for (const Surd &x : v.values) {
                // The minus value goes in first, so ±5 becomes {−5, 5} and 7 ± 5 comes out as 2,
                // then 12. EvaluateFloat keeps the same order.
                if (e.kind == SchoolKind::PlusMinus)
                    out.push_back(-x);
                out.push_back(e.kind == SchoolKind::PlusMinus ? x : -x);
            }
            if (out.size() > kMaxValues)
                return Fail(Failure::NotExact, e);
            return {std::move(out), Failure::None, nullptr, {}};
        }
        case SchoolKind::Sum:
        case SchoolKind::Product: {
            Evaluation total = Run(e.children.front());
            // The loop ends at the first failure from the left, and that failure is the one
            // reported.
            for (std::size_t i = 1; i < e.children.size() && total.failure == Failure::None; ++i) {
                const SchoolExpr &child = e.children[i];
                // A term after ± joins the sum as ±term: 7 ± 5 is 2 and 12.
                const Evaluation next = Run(child);
                if (next.failure != Failure::None)
                    return next;
                total = e.kind == SchoolKind::Sum ? Combine(e, total, next, [](const Surd &a, const Surd &b) { return a + b; })
                                                  : Combine(e, total, next, [](const Surd &a, const Surd &b) { return a * b; });
                // Tested after every operand, because Run looks at the finished total alone and a
                // long product could grow far past the limit before that.
                for (const Surd &v : total.values)
                    if (Bits(v) > kMaxBits)
                        return Fail(Failure::NotExact, e);
            }
            return total;
        }
        case SchoolKind::Quotient: {
            const Evaluation a = Run(e.children[0]);
            if (a.failure != Failure::None)
                return a;
            const Evaluation b = Run(e.children[1]);
            if (b.failure != Failure::None)
                return b;
            // One zero among the divisor's values fails the whole quotient: 1/(1 ± 1) has divisors
            // 0 and 2 and is refused, with the divisor as the place of the failure.
            for (const Surd &v : b.values)
                if (v.IsZero())
                    return Fail(Failure::DivisionByZero, e.children[1]);
            return Combine(e, a, b, [](const Surd &x, const Surd &y) { return x * Inverse(y); });
        }
        case SchoolKind::Power: {
            Evaluation base = Run(e.children.front());
            if (base.failure != Failure::None)
                return base;
            // Each value is raised on its own, so (±3)² gives 9 twice. The size is tested after
            // every multiplication so that a large exponent stops early. An exponent of 0 leaves 1
            // for any base, zero included.
            for (Surd &v : base.values) {
                Surd power(1);
                for (int k = 0; k < e.exponent; ++k) {
                    power = power * v;
                    if (Bits(power) > kMaxBits)
                        return Fail(Failure::NotExact, e);
                }
                v = power;
            }
            return base;
        }
        case SchoolKind::Root: {
            Evaluation radicand = Run(e.children.front());
            if (radicand.failure != Failure::None)
                return radicand;
            for (Surd &v : radicand.values) {
                // Exact values have the form (p + q√m)/s, so a root is taken of rational numbers
                // alone; √(1 + √2) is reported as not exact.
                if (!v.IsRational())
                    return Fail(Failure::NotExact, e);
                const Rational r = v.ToRational();
                if (sgn(r) < 0) {
                    // The negative radicand is handed back with the failure, so that a message can
                    // name it. With several values the first negative one fails the whole root.
                    Evaluation negative = Fail(Failure::NegativeRoot, e);
                    negative.radicand = r;
                    return negative;
                }
                // This must come before SquareRoot, which does the costly work. Numerator and
                // denominator share the limit: 9/4 counts 4 + 3 = 7 bits.
                if (Bits(r.get_num()) + Bits(r.get_den()) > kMaxRootBits)
                    return Fail(Failure::NotExact, e);
                v = Surd::SquareRoot(r);
            }
            return radicand;
        }
        }
        return Fail(Failure::NotExact, e);
    }

    const NameValues &names_;
};

// Judges how the number was written, not its value: a fraction that happens to equal a whole
// number is not an integer here.
bool IsInteger(const SchoolExpr &e) { return e.kind == SchoolKind::Number && e.form == NumberForm::Integer; }

// Integers and decimals pass as typed. A fraction passes if its typed digits match the stored
// value, which shows it was already in lowest terms: 6/8 is stored as 3/4, and "6" differs from
// "3". A fraction equal to a whole number fails.
bool IsPlainNumber(const SchoolExpr &e)
{
    return e.kind == SchoolKind::Number &&
           (e.form != NumberForm::Fraction || (e.value.get_den() != 1 && e.digits == e.value.get_num().get_str() &&
                                               e.denominator == e.value.get_den().get_str()));
}

// √m with m ≥ 2 square-free, perhaps times an integer k ≠ 1 before it: k√m.
bool IsSimpleRoot(const SchoolExpr &e)
{
    const SchoolExpr &term = WithoutBrackets(e);
    // A factor of 1 is refused, so 1√3 does not count as simplified, while 2√3 goes on to have its
    // root tested.
    if (term.kind == SchoolKind::Product && term.implicit && term.children.size() == 2 && IsInteger(term.children[0]) &&
        term.children[0].value > 1)
        return IsSimpleRoot(term.children[1]);
    if (term.kind != SchoolKind::Root)
        return false;
    const SchoolExpr &radicand = WithoutBrackets(term.children.front());
    // The size test has to precede TakeOutSquares, which would otherwise be asked to factorise a
    // huge typed number.
    if (!IsInteger(radicand) || radicand.value < 2 || Bits(radicand.value.get_num()) > kMaxRootBits)
        return false;
    // Nothing may come out of the root: 8 = 2² · 2 leaves 2 outside, so √8 is refused, while √6
    // passes.
    return TakeOutSquares(radicand.value.get_num()).outside == 1;
}

// The integer k of k√m (1 for √m), or of an integer.
Integer Multiple(const SchoolExpr &e)
{
    // Expects a term that IsInteger or IsSimpleRoot has accepted; the first factor of a product is
    // read as an integer without a check.
    const SchoolExpr &term = WithoutBrackets(e);
    if (term.kind == SchoolKind::Product)
        return term.children[0].value.get_num();
    if (term.kind == SchoolKind::Root)
        return 1;
    return term.value.get_num();
}

// p, ±q√m, p ± q√m with integers p, q: the numerator of a simplified surd.
bool IsSurdNumerator(const SchoolExpr &e, Integer &content)
{
    // Signs are dropped, since they affect neither the form nor the common factor. On success
    // `content` receives the greatest integer that divides all the coefficients; on failure it is
    // left alone. An integer with no root beside it gives false.
    const SchoolExpr &top = WithoutBrackets(e);
    const auto signedTerm = [](const SchoolExpr &t) -> const SchoolExpr & {
        return t.kind == SchoolKind::Negate || t.kind == SchoolKind::PlusMinus ? t.children.front() : t;
    };
    if (top.kind == SchoolKind::Sum && top.children.size() == 2) {
        // 3 + √2, or √2 + 3 as some write it.
        const bool rootFirst = IsSimpleRoot(signedTerm(top.children[0]));
        const SchoolExpr &first = signedTerm(top.children[rootFirst ? 1 : 0]);
        const SchoolExpr &second = signedTerm(top.children[rootFirst ? 0 : 1]);
        if (!IsInteger(first) || !IsSimpleRoot(second))
            return false;
        // For 6 + 4√5 this is gcd(6, 4) = 4's and 6's common factor 2, which IsSimplified then
        // compares with the denominator.
        mpz_gcd(content.get_mpz_t(), first.value.get_num_mpz_t(), Multiple(second).get_mpz_t());
        return true;
    }
    const SchoolExpr &single = signedTerm(top);
    if (IsSimpleRoot(single)) {
        content = Multiple(single);
        return true;
    }
    return false;
}

} // namespace

Evaluation Evaluate(const SchoolExpr &e, const NameValues &names) { return Evaluator(names).Run(e); }

// Follows the same walk as the exact evaluator but at a precision of `bits`, so it can give a
// value to √2 + √3 or to a nested root, which the exact one refuses. Any failure becomes nullopt,
// without a reason or a place.
std::optional<std::vector<mpf_class>> EvaluateFloat(const SchoolExpr &e, const NameValues &names, mp_bitcnt_t bits)
{
    using Floats = std::vector<mpf_class>;
    const auto combine = [](const Floats &x, const Floats &y, auto op) -> std::optional<Floats> {
        Floats out;
        for (const mpf_class &a : x)
            for (const mpf_class &b : y)
                out.push_back(op(a, b));
        if (out.size() > kMaxValues)
            return std::nullopt;
        return out;
    };
    switch (e.kind) {
    case SchoolKind::Number: {
        // Typed numbers are limited here as in the exact walk. Later results need no such test,
        // because an mpf number keeps a mantissa of bounded length however often it is multiplied.
        if (Bits(e.value.get_num()) + Bits(e.value.get_den()) > kMaxBits)
            return std::nullopt;
        mpf_class n(e.value.get_num(), bits), d(e.value.get_den(), bits);
        return Floats{mpf_class(n / d, bits)};
    }
    case SchoolKind::Unknown:
        return std::nullopt;
    case SchoolKind::Name: {
        const auto found = names.find(e.name);
        if (found == names.end() || found->second.empty())
            return std::nullopt;
        Floats out;
        for (const Surd &v : found->second)
            out.push_back(ToFloat(v, bits));
        return out;
    }
    case SchoolKind::Brackets:
        return EvaluateFloat(e.children.front(), names, bits);
    case SchoolKind::Negate:
    case SchoolKind::PlusMinus: {
        auto v = EvaluateFloat(e.children.front(), names, bits);
        if (!v)
            return std::nullopt;
        Floats out;
        for (const mpf_class &x : *v) {
            if (e.kind == SchoolKind::PlusMinus)
                out.push_back(mpf_class(-x, bits));
            out.push_back(e.kind == SchoolKind::PlusMinus ? x : mpf_class(-x, bits));
        }
        if (out.size() > kMaxValues)
            return std::nullopt;
        return out;
    }
    case SchoolKind::Sum:
    case SchoolKind::Product: {
        auto total = EvaluateFloat(e.children.front(), names, bits);
        for (std::size_t i = 1; i < e.children.size() && total; ++i) {
            const auto next = EvaluateFloat(e.children[i], names, bits);
            if (!next)
                return std::nullopt;
            total = e.kind == SchoolKind::Sum
                        ? combine(*total, *next, [bits](const mpf_class &a, const mpf_class &b) { return mpf_class(a + b, bits); })
                        : combine(*total, *next, [bits](const mpf_class &a, const mpf_class &b) { return mpf_class(a * b, bits); });
        }
        return total;
    }
    case SchoolKind::Quotient: {
        const auto a = EvaluateFloat(e.children[0], names, bits), b = EvaluateFloat(e.children[1], names, bits);
        if (!a || !b)
            return std::nullopt;
        for (const mpf_class &y : *b)
            if (sgn(y) == 0)
                return std::nullopt;
        return combine(*a, *b, [bits](const mpf_class &x, const mpf_class &y) { return mpf_class(x / y, bits); });
    }
    case SchoolKind::Power: {
        auto base = EvaluateFloat(e.children.front(), names, bits);
        if (!base)
            return std::nullopt;
        for (mpf_class &x : *base) {
            mpf_class power(1, bits);
            for (int k = 0; k < e.exponent; ++k)
                power *= x;
            x = power;
        }
        return base;
    }
    case SchoolKind::Root: {
        auto radicand = EvaluateFloat(e.children.front(), names, bits);
        if (!radicand)
            return std::nullopt;
        for (mpf_class &x : *radicand) {
            // mpf_sqrt is not defined for a negative operand, so the sign is tested first. The
            // root then overwrites its own operand, which GMP allows.
            if (sgn(x) < 0)
                return std::nullopt;
            mpf_sqrt(x.get_mpf_t(), x.get_mpf_t());
        }
        return radicand;
    }
    }
    return std::nullopt;
}

// The tolerance is (|x| + |y| + 1) / 2^(bits − 64), leaving 64 bits for accumulated rounding. It
// is relative for large values, and the 1 keeps it above zero near 0. With bits = 256 and both
// values near 3 it is about 7 / 2^192. `bits` is unsigned and must be at least 64, or the
// subtraction wraps.
bool Close(const mpf_class &x, const mpf_class &y, mp_bitcnt_t bits)
{
    mpf_class difference(abs(x - y), bits);
    mpf_class scale(abs(x) + abs(y) + 1, bits);
    mpf_div_2exp(scale.get_mpf_t(), scale.get_mpf_t(), bits - 64);
    return difference <= scale;
}

// The node itself is tested as well as everything below it, inside brackets too.
bool Contains(const SchoolExpr &e, SchoolKind kind)
{
    if (e.kind == kind)
        return true;
    return std::any_of(e.children.begin(), e.children.end(), [kind](const SchoolExpr &c) { return Contains(c, kind); });
}

bool ContainsName(const SchoolExpr &e, std::string_view name)
{
    if (e.kind == SchoolKind::Name && e.name == name)
        return true;
    return std::any_of(e.children.begin(), e.children.end(),
                       [name](const SchoolExpr &c) { return ContainsName(c, name); });
}

// Strips every outer pair, so ((x)) gives x, but leaves brackets deeper inside. The result refers
// into `e`, which must outlive it.
const SchoolExpr &WithoutBrackets(const SchoolExpr &e)
{
    const SchoolExpr *inner = &e;
    while (inner->kind == SchoolKind::Brackets)
        inner = &inner->children.front();
    return *inner;
}

// Counts the digits after the comma as typed, trailing zeros included: "2,50" has 4 characters
// with the comma at index 1, so 4 − 1 − 1 = 2. Signs and brackets are looked through. Anything but
// a decimal gives nullopt, which makes Stands demand exact equality.
std::optional<int> TypedDecimals(const SchoolExpr &e)
{
    const SchoolExpr &inner = WithoutBrackets(e);
    if (inner.kind == SchoolKind::Negate || inner.kind == SchoolKind::PlusMinus)
        return TypedDecimals(inner.children.front());
    if (inner.kind != SchoolKind::Number || inner.form != NumberForm::Decimal)
        return std::nullopt;
    return static_cast<int>(inner.digits.size() - inner.digits.find(',') - 1);
}

// Whether `written` is the exact value or a correct rounding of it. 1,41 with two decimals covers
// 1,405 to 1,415, which contains √2. Both ends count, so 0,125 may be written as 0,12 or as 0,13.
// A written value with a root in it gets no rounding allowance.
bool Stands(const Surd &exact, const Surd &written, std::optional<int> decimals)
{
    if (CompareExactly(exact, written) == 0)
        return true;
    if (!decimals || !written.IsRational())
        return false;
    Integer scale;
    mpz_ui_pow_ui(scale.get_mpz_t(), 10, static_cast<unsigned long>(*decimals));
    const Rational half(1, 2 * scale);
    const Surd low = written - Surd(half), high = written + Surd(half);
    return CompareExactly(low, exact) <= 0 && CompareExactly(exact, high) <= 0;
}

// One direction only: every written value must match some exact one. A missing root is not
// noticed, and an empty `written` passes.
bool Within(const Values &exact, const Values &written, std::optional<int> decimals)
{
    return std::all_of(written.begin(), written.end(), [&](const Surd &w) {
        return std::any_of(exact.begin(), exact.end(), [&](const Surd &x) { return Stands(x, w, decimals); });
    });
}

// Adds the other direction, so a left-out value fails. Order and repetition do not matter: {9, 9}
// equals {9}.
bool SameSet(const Values &exact, const Values &written, std::optional<int> decimals)
{
    return Within(exact, written, decimals) && std::all_of(exact.begin(), exact.end(), [&](const Surd &x) {
               return std::any_of(written.begin(), written.end(), [&](const Surd &w) { return Stands(x, w, decimals); });
           });
}

// Looks at the form alone and computes no value, so an unfinished 3 · 4 or 3² is refused even
// though its value is exact.
bool IsSimplified(const SchoolExpr &e)
{
    const SchoolExpr &top = WithoutBrackets(e);
    switch (top.kind) {
    case SchoolKind::Number:
        return IsPlainNumber(top);
    case SchoolKind::Negate:
    case SchoolKind::PlusMinus: {
        const SchoolExpr &inner = WithoutBrackets(top.children.front());
        // A second sign directly under the first, as in −(−3), means a step is still to be done.
        return inner.kind != SchoolKind::Negate && inner.kind != SchoolKind::PlusMinus && IsSimplified(inner);
    }
    case SchoolKind::Root:
    case SchoolKind::Product:
        return IsSimpleRoot(top);
    case SchoolKind::Sum: {
        Integer content;
        return IsSurdNumerator(top, content);
    }
    case SchoolKind::Quotient: {
        const SchoolExpr &divisor = WithoutBrackets(top.children[1]);
        // A denominator of 1 or 0 is refused, and so is one with a sign, because that is a Negate
        // node rather than a number.
        if (!IsInteger(divisor) || divisor.value < 2)
            return false;
        Integer content;
        if (!IsSurdNumerator(top.children[0], content))
            return false;
        Integer common;
        // (6 + 4√5)/2 has content 2 and common factor 2, so it can still be reduced. (3 + √5)/2
        // has content gcd(3, 1) = 1 and passes.
        mpz_gcd(common.get_mpz_t(), content.get_mpz_t(), divisor.value.get_num_mpz_t());
        return common == 1;
    }
    default:
        return false;
    }
}

// Finds the smallest part that explains why two expressions differ in value. It gives nullopt when
// either has no exact value or when their value sets agree. The result points into both arguments,
// so they must outlive it.
std::optional<Difference> FirstDifference(const SchoolExpr &right, const SchoolExpr &wrong, const NameValues &names)
{
    const Evaluation r = Evaluate(right, names);
    const Evaluation w = Evaluate(wrong, names);
    if (r.failure != Failure::None || w.failure != Failure::None || SameSet(r.values, w.values, std::nullopt))
        return std::nullopt;
    const SchoolExpr &a = WithoutBrackets(right);
    const SchoolExpr &b = WithoutBrackets(wrong);
    const bool alike = a.kind == b.kind && a.children.size() == b.children.size() && a.exponent == b.exponent &&
                       !a.children.empty();
    // Descends while exactly one pair of children differs. For 2 · 3 + 1 against 2 · 4 + 1 the
    // sums differ in the first term and the products in the second factor, so the answer is 3
    // against 4. A number has no children and ends the descent.
    if (alike) {
        std::optional<Difference> only;
        int differing = 0;
        for (std::size_t i = 0; i < a.children.size(); ++i) {
            const Evaluation x = Evaluate(a.children[i], names);
            const Evaluation y = Evaluate(b.children[i], names);
            if (x.failure == Failure::None && y.failure == Failure::None && SameSet(x.values, y.values, std::nullopt))
                continue;
            ++differing;
            only = FirstDifference(a.children[i], b.children[i], names);
        }
        // With two or more differing children, or one that cannot be evaluated, no single child
        // explains the difference, and the current pair is returned whole.
        if (differing == 1 && only)
            return only;
    }
    return Difference{&a, &b, r.values, w.values};
}

std::string ShowExpr(const SchoolExpr &e) { return PlainText(Typeset(e)); }

std::string ShowValue(const Surd &value) { return PlainText(Num(value)); }

std::string ShowRounded(const Surd &value, int decimals)
{
    // For a message only: a double carries the few digits a pupil rounds to.
    const double scale = std::pow(10.0, decimals);
    // The magnitude is rounded and the sign added at the end, so halves go away from zero on both
    // sides. The scaled number has to fit in a long long.
    const double rounded = std::round(std::fabs(value.ToDouble()) * scale);
    std::string digits = std::to_string(static_cast<long long>(rounded));
    if (decimals > 0) {
        const auto places = static_cast<std::size_t>(decimals);
        // Zeros are added until one digit stands before the comma: 0.05 to two places gives "5",
        // then "005", then "0,05".
        if (digits.size() <= places)
            digits = std::string(places + 1 - digits.size(), '0') + digits;
        digits = digits.substr(0, digits.size() - places) + "," + digits.substr(digits.size() - places);
    }
    // The sign is dropped when everything rounds away, so −0.001 to two places shows as 0,00
    // without a minus.
    return (value.Sign() < 0 && rounded != 0 ? "−" : "") + digits;
}

// Joins with commas and puts «и» before the last value: "1, 2 и 3". A single value stands alone,
// and an empty list gives an empty string.
std::string ShowValues(const Values &values)
{
    std::string text;
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (i > 0)
            text += i + 1 == values.size() ? " и " : ", ";
        text += ShowValue(values[i]);
    }
    return text;
}

} // namespace tamvel::algebra
