// Roots with a root under the root: exact order and value checks by signs and
// squares in Q(√m, √R), and their writing with the inner root denested.
#include "nested_root.h"

#include <stdexcept>
#include <vector>

namespace tamvel::algebra {

namespace {

Rational Ratio(const Integer &n, const Integer &d)
{
    Rational r(n, d);
    r.canonicalize();
    return r;
}

std::strong_ordering OrderOf(int sign)
{
    return sign < 0 ? std::strong_ordering::less : sign > 0 ? std::strong_ordering::greater : std::strong_ordering::equal;
}

// The sign of w + k√r for w of any root, k rational and r > 0 of the form
// A + B√m: the signs of the two terms, and when they differ the larger
// square, compared exactly.
int SignOfSum(const Surd &w, const Rational &k, const Surd &r)
{
    const int sw = w.Sign();
    const int sk = sgn(k);
    if (sk == 0)
        return sw;
    if (sw == 0 || sw == sk)
        return sk;
    const std::strong_ordering squares = CompareExactly(w * w, Surd(Rational(k * k)) * r);
    if (squares == 0)
        return 0;
    return squares > 0 ? sw : sk;
}

Integer Lcm(const Integer &a, const Integer &b)
{
    Integer l;
    mpz_lcm(l.get_mpz_t(), a.get_mpz_t(), b.get_mpz_t());
    return l;
}

mp_bitcnt_t BitsOf(const Integer &n) { return mpz_sizeinbase(n.get_mpz_t(), 2); }

// One term k·root of a written sum; no root for a rational term.
struct Term {
    Rational k;
    std::optional<Expr> root;
};

// A number c√r or a rational as a term.
Term TermOf(const Rational &scale, const Surd &monomial)
{
    if (monomial.IsRational())
        return {scale * monomial.ToRational(), std::nullopt};
    return {scale * Ratio(monomial.q(), monomial.s()), Sqrt(Digits(monomial.m().get_str()))};
}

// n·root as a term of a sum: 3, −√2, 2√(2 + √2).
Expr Written(const Integer &n, const std::optional<Expr> &root)
{
    if (!root)
        return Num(n);
    const Integer size = abs(n);
    Expr e = size == 1 ? *root : Juxt(Num(size), *root);
    return sgn(n) < 0 ? Neg(std::move(e)) : e;
}

// The terms over their least common denominator: the numerators in order.
Integer CommonDenominator(const std::vector<Term> &terms)
{
    Integer l = 1;
    for (const Term &term : terms)
        l = Lcm(l, term.k.get_den());
    return l;
}

Integer Numerator(const Term &term, const Integer &denominator)
{
    return term.k.get_num() * (denominator / term.k.get_den());
}

Expr SumOf(const std::vector<Term> &terms, const Integer &denominator)
{
    std::vector<Expr> written;
    for (const Term &term : terms) {
        if (term.k != 0)
            written.push_back(Written(Numerator(term, denominator), term.root));
    }
    return Add(std::move(written));
}

Expr Over(Expr numerator, const Integer &denominator)
{
    if (denominator == 1)
        return numerator;
    return Frac(std::move(numerator), Num(denominator));
}

// shift ± (terms) over one denominator.
Expr PlusMinusTerms(const Rational &shift, const std::vector<Term> &terms)
{
    std::vector<Term> all = terms;
    all.push_back({shift, std::nullopt});
    const Integer denominator = CommonDenominator(all);
    Expr varying = SumOf(terms, denominator);
    if (shift == 0)
        return PlusMinus(Over(std::move(varying), denominator));
    return Over(PlusMinus(Num(Integer(Numerator({shift, std::nullopt}, denominator))), std::move(varying)),
                denominator);
}

// The terms of scale·√R, denested when it can be.
std::vector<Term> RootTerms(const Rational &scale, const Surd &radicand)
{
    if (const auto root = Denest(radicand))
        return {TermOf(scale, root->first), TermOf(scale, root->second)};
    return {{scale, SqrtOf(radicand)}};
}

} // namespace

std::strong_ordering CompareExactly(const Surd &x, const Surd &y)
{
    if (x.IsRational() || y.IsRational() || x.m() == y.m())
        return x <=> y;
    // x − y = α − β with α = x − (rational part of y), of x's root, and
    // β = q√m/s, whose square is rational: compare α with β by signs, then
    // by squares, each comparison between numbers of one root.
    const Surd alpha = x - Surd(y.ToRational());
    const Surd beta = y - Surd(y.ToRational());
    const int sa = alpha.Sign();
    const int sb = beta.Sign();
    if (sa != sb)
        return sa > sb ? std::strong_ordering::greater : std::strong_ordering::less;
    const std::strong_ordering squares = (alpha * alpha) <=> (beta * beta);
    if (squares == 0)
        return std::strong_ordering::equal;
    return (squares > 0) == (sa > 0) ? std::strong_ordering::greater : std::strong_ordering::less;
}

std::optional<std::pair<Surd, Surd>> Denest(const Surd &value)
{
    if (value.IsRational() || value.Sign() <= 0)
        return std::nullopt;
    const Rational a = Ratio(value.p(), value.s());
    const Rational b = Ratio(value.q(), value.s());
    // √(a + b√m) = √h₁ ± √h₂ needs h₁ + h₂ = a and 4h₁h₂ = b²m, so h₁, h₂
    // are (a ± d)/2 with d² = a² − b²m; both are positive when d is
    // rational, since the conjugate a − b√m is then a square too.
    const Rational square = a * a - b * b * Rational(value.m());
    if (sgn(square) < 0 || !mpz_perfect_square_p(square.get_num_mpz_t()) ||
        !mpz_perfect_square_p(square.get_den_mpz_t()))
        return std::nullopt;
    Integer top;
    Integer bottom;
    mpz_sqrt(top.get_mpz_t(), square.get_num_mpz_t());
    mpz_sqrt(bottom.get_mpz_t(), square.get_den_mpz_t());
    const Rational d = Ratio(top, bottom);
    const Surd first = Surd::SquareRoot((a + d) / 2);
    const Surd second = Surd::SquareRoot((a - d) / 2);
    return std::pair{first, sgn(b) < 0 ? -second : second};
}

std::variant<Surd, NestedRoot> NestedRoot::Make(const Rational &shift, const Rational &scale, const Surd &radicand)
{
    if (radicand.Sign() <= 0)
        throw std::domain_error("NestedRoot: a radicand not above zero");
    if (scale == 0)
        return Surd(shift);
    if (radicand.IsRational())
        return Surd(shift) + Surd(scale) * Surd::SquareRoot(radicand.ToRational());
    // √((a + b√m)/s) = √(sa + sb√m)/s, and a square factor of the integers
    // sa and sb comes out in front.
    Integer a = radicand.p() * radicand.s();
    Integer b = radicand.q() * radicand.s();
    Rational k = scale / Rational(radicand.s());
    Integer g;
    mpz_gcd(g.get_mpz_t(), a.get_mpz_t(), b.get_mpz_t());
    const SquareSplit split = TakeOutSquares(g);
    if (split.outside != 1) {
        const Integer square = split.outside * split.outside;
        mpz_divexact(a.get_mpz_t(), a.get_mpz_t(), square.get_mpz_t());
        mpz_divexact(b.get_mpz_t(), b.get_mpz_t(), square.get_mpz_t());
        k *= Rational(split.outside);
    }
    const Surd r = Surd::Make(a, b, radicand.m(), 1);
    // √r lies in Q(√m) exactly when it denests with one of its two terms
    // rational: (u + v√m)² = u² + v²m + 2uv√m.
    if (const auto root = Denest(r); root && (root->first.IsRational() || root->second.IsRational()))
        return Surd(shift) + Surd(k) * (root->first + root->second);
    NestedRoot x;
    x.s_ = Lcm(shift.get_den(), k.get_den());
    x.p_ = shift.get_num() * (x.s_ / shift.get_den());
    x.q_ = k.get_num() * (x.s_ / k.get_den());
    Integer common;
    mpz_gcd(common.get_mpz_t(), x.p_.get_mpz_t(), x.q_.get_mpz_t());
    mpz_gcd(common.get_mpz_t(), common.get_mpz_t(), x.s_.get_mpz_t());
    if (common != 1) {
        x.p_ /= common;
        x.q_ /= common;
        x.s_ /= common;
    }
    x.radicand_ = r;
    return x;
}

int NestedRoot::Sign() const { return SignOfSum(Surd(p_), Rational(q_), radicand_); }

NestedRoot NestedRoot::operator-() const
{
    NestedRoot x = *this;
    x.p_ = -x.p_;
    x.q_ = -x.q_;
    return x;
}

NestedRoot NestedRoot::Mirror() const
{
    NestedRoot x = *this;
    x.q_ = -x.q_;
    return x;
}

namespace {

// The value as a float; when p and q√R nearly cancel, the conjugate form
// (p² − q²R)/(s(p − q√R)) keeps the relative accuracy.
mpf_class ToFloat(const NestedRoot &x, mp_bitcnt_t bits)
{
    mpf_class root = ToFloat(x.radicand(), bits);
    mpf_sqrt(root.get_mpf_t(), root.get_mpf_t());
    const mpf_class p(x.p(), bits);
    const mpf_class q(x.q(), bits);
    const mpf_class s(x.s(), bits);
    mpf_class result(0, bits);
    if (sgn(x.p()) * sgn(x.q()) >= 0) {
        result = (p + q * root) / s;
    } else {
        const Surd difference = Surd(Integer(x.p() * x.p())) - Surd(Integer(x.q() * x.q())) * x.radicand();
        result = ToFloat(difference, bits) / (s * (p - q * root));
    }
    return result;
}

} // namespace

double NestedRoot::ToDouble() const { return ToFloat(*this, 128).get_d(); }

std::strong_ordering CompareExactly(const NestedRoot &x, const Surd &y)
{
    return OrderOf(SignOfSum(Surd(Ratio(x.p(), x.s())) - y, Ratio(x.q(), x.s()), x.radicand()));
}

std::strong_ordering CompareExactly(const Surd &x, const NestedRoot &y) { return 0 <=> CompareExactly(y, x); }

std::strong_ordering CompareExactly(const NestedRoot &x, const NestedRoot &y)
{
    const Rational a = Ratio(x.p(), x.s()) - Ratio(y.p(), y.s());
    const Rational kx = Ratio(x.q(), x.s());
    const Rational ky = Ratio(y.q(), y.s());
    if (x.radicand() == y.radicand())
        return OrderOf(SignOfSum(Surd(a), kx - ky, x.radicand()));
    if (x.radicand().m() != y.radicand().m())
        throw std::domain_error("NestedRoot: radicands of different roots");
    // x − y = α − β with α = a + kx√Rx and β = ky√Ry: by their signs, and
    // when they agree by α² − β² = (a² + kx²Rx − ky²Ry) + 2a·kx√Rx, a sum
    // of one root under a root again.
    const int sa = SignOfSum(Surd(a), kx, x.radicand());
    const int sb = sgn(ky);
    if (sa != sb)
        return OrderOf(sa != 0 ? sa : -sb);
    const Surd w = Surd(Rational(a * a)) + Surd(Rational(kx * kx)) * x.radicand() - Surd(Rational(ky * ky)) * y.radicand();
    const int squares = SignOfSum(w, 2 * a * kx, x.radicand());
    return OrderOf(squares * sa);
}

bool IsRootOf(const Poly &p, const NestedRoot &x)
{
    // Horner's rule on U + V√R with U, V in Q(√m): (U + V√R)(u + v√R) =
    // (uU + vVR) + (vU + uV)√R. The pair is unique because √R ∉ Q(√m), so
    // the value is zero exactly when both parts are.
    const Surd u(Ratio(x.p(), x.s()));
    const Surd v(Ratio(x.q(), x.s()));
    const Surd &r = x.radicand();
    Surd whole;
    Surd rooted;
    const std::vector<Rational> &k = p.Coefficients();
    for (auto c = k.rbegin(); c != k.rend(); ++c) {
        Surd nextWhole = whole * u + rooted * v * r + Surd(*c);
        rooted = whole * v + rooted * u;
        whole = std::move(nextWhole);
    }
    return whole.IsZero() && rooted.IsZero();
}

Approximation Approximate(const NestedRoot &value)
{
    const int sign = value.Sign();
    const Integer &p = value.p();
    const Integer &q = value.q();
    const Surd &r = value.radicand();
    // Enough bits that the float lands within one of the exact floor.
    const mp_bitcnt_t bits =
        96 + 2 * (BitsOf(p) + BitsOf(q) + BitsOf(value.s()) + BitsOf(r.p()) + BitsOf(r.q()) + BitsOf(r.m()));
    const auto magnitude = [&] { return mpf_class(abs(ToFloat(value, bits))); };
    const auto scaled = [&](unsigned long digits, bool round) {
        Integer ten;
        mpz_ui_pow_ui(ten.get_mpz_t(), 10, digits);
        // y = |value|·10^digits (+ 1/2) = w + k√R with rational w and k.
        const Rational half = round ? Rational(1, 2) : Rational(0);
        const Rational w = Ratio(sign * p * ten, value.s()) + half;
        const Rational k = Ratio(sign * q * ten, value.s());
        mpf_class guess(abs(ToFloat(value, bits + 4 * digits)), bits + 4 * digits);
        guess = guess * mpf_class(ten, bits + 4 * digits) + mpf_class(half, bits);
        mpf_floor(guess.get_mpf_t(), guess.get_mpf_t());
        Integer n(guess);
        // floor(y) = n exactly when y − n ≥ 0 and y − (n + 1) < 0.
        while (SignOfSum(Surd(Rational(w - n)), k, r) < 0)
            --n;
        while (SignOfSum(Surd(Rational(w - (n + 1))), k, r) >= 0)
            ++n;
        return n;
    };
    return Approximate(sign, magnitude, scaled);
}

Expr SqrtOf(const Surd &value)
{
    if (sgn(value.p()) < 0 && sgn(value.q()) > 0)
        return Sqrt(Over(Sub(Num(Surd::Make(0, value.q(), value.m(), 1)), Num(Integer(-value.p()))), value.s()));
    return Sqrt(Num(value));
}

Expr Num(const NestedRoot &value)
{
    if (value.p() == 0 && value.q() < 0)
        return Neg(Num(-value));
    std::vector<Term> terms{{Ratio(value.p(), value.s()), std::nullopt}};
    for (Term &term : RootTerms(Ratio(value.q(), value.s()), value.radicand()))
        terms.push_back(std::move(term));
    const Integer denominator = CommonDenominator(terms);
    return Over(SumOf(terms, denominator), denominator);
}

Expr PlusMinusPair(const NestedRoot &upper)
{
    return PlusMinusTerms(Ratio(upper.p(), upper.s()), RootTerms(Ratio(upper.q(), upper.s()), upper.radicand()));
}

Expr PlusMinusDenested(const Rational &shift, const Rational &scale, const std::pair<Surd, Surd> &root)
{
    return PlusMinusTerms(shift, {TermOf(scale, root.first), TermOf(scale, root.second)});
}

} // namespace tamvel::algebra
