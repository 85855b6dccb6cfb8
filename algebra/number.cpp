// Exact rationals and simplified square roots; square factors by trial division.
#include "number.h"

#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <vector>

namespace tamvel::algebra {

namespace {

// Up to 10^6 every radicand below 10^18 leaves a cofactor with at most two
// prime factors, which is a square exactly when it is a perfect square.
constexpr std::uint32_t kTrialLimit = 1000000;

// Beyond 64 bits the full table would cost too much for each equation;
// simplification there is allowed to stop early.
constexpr std::uint32_t kLargeTrialLimit = 5000;

// An odd prime with the constants that turn "p divides n" into one
// multiplication: n·inverse (mod 2^64) ≤ limit exactly when p | n.
struct OddPrime {
    std::uint64_t p;
    std::uint64_t inverse;
    std::uint64_t limit;
};

const std::vector<OddPrime> &OddPrimes()
{
    static const std::vector<OddPrime> primes = [] {
        std::vector<bool> composite(kTrialLimit + 1, false);
        std::vector<OddPrime> list;
        list.reserve(78500);
        for (std::uint64_t i = 3; i <= kTrialLimit; i += 2) {
            if (composite[i])
                continue;
            for (std::uint64_t j = i * i; j <= kTrialLimit; j += 2 * i)
                composite[j] = true;
            std::uint64_t inverse = i; // Newton's iteration doubles the correct bits
            for (int k = 0; k < 5; ++k)
                inverse *= 2 - i * inverse;
            list.push_back({i, inverse, UINT64_MAX / i});
        }
        return list;
    }();
    return primes;
}

bool Divides(const OddPrime &prime, std::uint64_t n) { return n * prime.inverse <= prime.limit; }

std::uint64_t Isqrt(std::uint64_t n)
{
    auto r = static_cast<std::uint64_t>(std::sqrt(static_cast<double>(n)));
    while (static_cast<unsigned __int128>(r) * r > n)
        --r;
    while (static_cast<unsigned __int128>(r + 1) * (r + 1) <= n)
        ++r;
    return r;
}

bool FitsUint64(const Integer &n) { return mpz_sizeinbase(n.get_mpz_t(), 2) <= 64; }

std::uint64_t ToUint64(const Integer &n)
{
    std::uint64_t value = 0;
    mpz_export(&value, nullptr, -1, sizeof value, 0, 0, n.get_mpz_t());
    return value;
}

Integer FromUint64(std::uint64_t n)
{
    Integer value;
    mpz_import(value.get_mpz_t(), 1, -1, sizeof n, 0, 0, &n);
    return value;
}

// Removes the primes from index `next` on from `rest` (below 2^64),
// multiplying the squares into `outside` and the odd powers into `inside`.
void SplitSmall(std::uint64_t rest, std::size_t next, Integer &outside, Integer &inside)
{
    const std::vector<OddPrime> &primes = OddPrimes();
    // outside ≤ √rest and inside ≤ rest, so both stay within 64 bits here.
    std::uint64_t out = 1;
    std::uint64_t in = 1;
    for (; next < primes.size(); ++next) {
        const OddPrime &prime = primes[next];
        if (prime.p * prime.p * prime.p > rest)
            break;
        if (!Divides(prime, rest))
            continue;
        rest /= prime.p;
        bool odd = true;
        while (Divides(prime, rest)) {
            rest /= prime.p;
            if (odd)
                out *= prime.p;
            odd = !odd;
        }
        if (odd)
            in *= prime.p;
    }
    // What is left has at most two prime factors when the loop stopped early
    // (or when rest < 10^18).
    const std::uint64_t root = Isqrt(rest);
    if (root * root == rest)
        out *= root;
    else
        in *= rest;
    outside *= FromUint64(out);
    inside *= FromUint64(in);
}

} // namespace

SquareSplit TakeOutSquares(const Integer &n)
{
    if (sgn(n) < 0)
        throw std::domain_error("TakeOutSquares: negative number");
    SquareSplit split{1, 1};
    if (n == 0)
        return {0, 1};

    Integer rest = n;
    const mp_bitcnt_t twos = mpz_scan1(rest.get_mpz_t(), 0);
    if (twos > 0) {
        mpz_tdiv_q_2exp(rest.get_mpz_t(), rest.get_mpz_t(), twos);
        mpz_mul_2exp(split.outside.get_mpz_t(), split.outside.get_mpz_t(), twos / 2);
        if (twos % 2)
            split.inside = 2;
    }
    if (FitsUint64(rest)) {
        SplitSmall(ToUint64(rest), 0, split.outside, split.inside);
        return split;
    }

    const std::vector<OddPrime> &primes = OddPrimes();
    std::size_t next = 0;
    for (; next < primes.size() && primes[next].p <= kLargeTrialLimit; ++next) {
        const unsigned long p = primes[next].p;
        if (!mpz_divisible_ui_p(rest.get_mpz_t(), p))
            continue;
        // mpz_remove divides by p, p², p⁴, … at once: dividing by p one at a
        // time would take seconds for 3^200000.
        const Integer prime(p);
        const mp_bitcnt_t times = mpz_remove(rest.get_mpz_t(), rest.get_mpz_t(), prime.get_mpz_t());
        Integer square;
        mpz_ui_pow_ui(square.get_mpz_t(), p, times / 2);
        split.outside *= square;
        if (times % 2)
            split.inside *= p;
        if (FitsUint64(rest)) {
            SplitSmall(ToUint64(rest), next + 1, split.outside, split.inside);
            return split;
        }
    }
    if (mpz_perfect_square_p(rest.get_mpz_t())) {
        mpz_sqrt(rest.get_mpz_t(), rest.get_mpz_t());
        split.outside *= rest;
    } else {
        split.inside *= rest;
    }
    return split;
}

Surd::Surd(const Rational &value) : p_(value.get_num()), s_(value.get_den()) { Normalize(); }

Surd Surd::Make(const Integer &p, const Integer &q, const Integer &radicand, const Integer &s)
{
    if (s == 0)
        throw std::domain_error("Surd: zero denominator");
    Surd x;
    x.p_ = p;
    x.s_ = s;
    if (q != 0 && radicand != 0) {
        SquareSplit split = TakeOutSquares(radicand);
        x.q_ = q * split.outside;
        x.m_ = std::move(split.inside);
    }
    x.Normalize();
    return x;
}

Surd Surd::SquareRoot(const Rational &value)
{
    if (sgn(value) < 0)
        throw std::domain_error("Surd: root of a negative number");
    // √(n/d) = √(n·d)/d
    return Make(0, 1, value.get_num() * value.get_den(), value.get_den());
}

void Surd::Normalize()
{
    if (m_ == 1)
        p_ += q_;
    if (q_ == 0 || m_ == 1) {
        q_ = 0;
        m_ = 1;
    }
    if (sgn(s_) < 0) {
        p_ = -p_;
        q_ = -q_;
        s_ = -s_;
    }
    Integer g;
    mpz_gcd(g.get_mpz_t(), p_.get_mpz_t(), q_.get_mpz_t());
    mpz_gcd(g.get_mpz_t(), g.get_mpz_t(), s_.get_mpz_t());
    if (g != 1) {
        mpz_divexact(p_.get_mpz_t(), p_.get_mpz_t(), g.get_mpz_t());
        mpz_divexact(q_.get_mpz_t(), q_.get_mpz_t(), g.get_mpz_t());
        mpz_divexact(s_.get_mpz_t(), s_.get_mpz_t(), g.get_mpz_t());
    }
}

Rational Surd::ToRational() const
{
    Rational value(p_, s_);
    value.canonicalize();
    return value;
}

int Surd::Sign() const
{
    const int ps = sgn(p_);
    const int qs = sgn(q_);
    if (qs == 0 || ps == qs)
        return ps;
    if (ps == 0)
        return qs;
    // Opposite signs: the larger of p² and q²m wins (they are never equal,
    // m not being a square).
    return cmp(p_ * p_, q_ * q_ * m_) > 0 ? ps : qs;
}

Surd Surd::Conjugate() const
{
    Surd x = *this;
    x.q_ = -x.q_;
    return x;
}

Surd Surd::operator-() const
{
    Surd x = *this;
    x.p_ = -x.p_;
    x.q_ = -x.q_;
    return x;
}

namespace {

const Integer &CommonRoot(const Surd &x, const Surd &y)
{
    if (x.IsRational())
        return y.m();
    if (!y.IsRational() && x.m() != y.m())
        throw std::domain_error("Surd: different roots");
    return x.m();
}

} // namespace

Surd operator+(const Surd &x, const Surd &y)
{
    Surd r;
    r.m_ = CommonRoot(x, y);
    r.p_ = x.p_ * y.s_ + y.p_ * x.s_;
    r.q_ = x.q_ * y.s_ + y.q_ * x.s_;
    r.s_ = x.s_ * y.s_;
    r.Normalize();
    return r;
}

Surd operator-(const Surd &x, const Surd &y) { return x + (-y); }

Surd operator*(const Surd &x, const Surd &y)
{
    Surd r;
    r.m_ = CommonRoot(x, y);
    r.p_ = x.p_ * y.p_ + x.q_ * y.q_ * r.m_;
    r.q_ = x.p_ * y.q_ + x.q_ * y.p_;
    r.s_ = x.s_ * y.s_;
    r.Normalize();
    return r;
}

std::strong_ordering operator<=>(const Surd &x, const Surd &y)
{
    const int sign = (x - y).Sign();
    return sign < 0   ? std::strong_ordering::less
           : sign > 0 ? std::strong_ordering::greater
                      : std::strong_ordering::equal;
}

// When p and q√m nearly cancel, the conjugate form (p² − q²m)/(s(p − q√m))
// keeps the accuracy.
mpf_class ToFloat(const Surd &x, mp_bitcnt_t bits)
{
    mpf_class result(0, bits);
    if (x.IsRational()) {
        mpf_class num(x.p(), bits);
        mpf_class den(x.s(), bits);
        mpf_div(result.get_mpf_t(), num.get_mpf_t(), den.get_mpf_t());
        return result;
    }
    mpf_class root(x.m(), bits);
    mpf_sqrt(root.get_mpf_t(), root.get_mpf_t());
    mpf_class p(x.p(), bits);
    mpf_class q(x.q(), bits);
    mpf_class s(x.s(), bits);
    if (sgn(x.p()) * sgn(x.q()) >= 0) {
        result = (p + q * root) / s;
    } else {
        mpf_class difference(x.p() * x.p() - x.q() * x.q() * x.m(), bits);
        result = difference / (s * (p - q * root));
    }
    return result;
}

namespace {

// floor(|x|·10^digits), or with `round` the nearest integer (halves away
// from zero), computed exactly: with y = (A + B√m)/(2s) the integer part of
// B√m is an integer square root.
Integer Scaled(const Surd &x, unsigned long digits, bool round)
{
    Integer ten;
    mpz_ui_pow_ui(ten.get_mpz_t(), 10, digits);
    const int sign = x.Sign() < 0 ? -1 : 1;
    Integer a = 2 * sign * x.p() * ten;
    if (round)
        a += x.s();
    const Integer b = 2 * sign * x.q() * ten;
    if (b != 0) {
        Integer root = b * b * x.m();
        mpz_sqrt(root.get_mpz_t(), root.get_mpz_t());
        if (sgn(b) > 0)
            a += root;
        else
            a -= root + 1; // b²m is never a square, so the floor is one below −√
    }
    Integer result;
    const Integer twice = 2 * x.s();
    mpz_fdiv_q(result.get_mpz_t(), a.get_mpz_t(), twice.get_mpz_t());
    return result;
}

std::string FixedDigits(const Integer &n, unsigned long decimals)
{
    std::string digits = n.get_str();
    if (digits.size() <= decimals)
        digits.insert(0, decimals + 1 - digits.size(), '0');
    digits.insert(digits.size() - decimals, ",");
    return digits;
}

constexpr unsigned long kPlainDecimalsLimit = 7; // below 10^-6 the exponent form is shorter

} // namespace

double Surd::ToDouble() const { return ToFloat(*this, 128).get_d(); }

Approximation Approximate(const Surd &value)
{
    if (value.IsZero()) {
        Approximation zero;
        zero.mantissa = "0,00";
        return zero;
    }
    return Approximate(
        value.Sign(), [&value] { return mpf_class(abs(ToFloat(value, 64))); },
        [&value](unsigned long digits, bool round) { return Scaled(value, digits, round); });
}

Approximation Approximate(int sign, const std::function<mpf_class()> &magnitude,
                          const std::function<Integer(unsigned long digits, bool round)> &scaled)
{
    Approximation result;
    unsigned long decimals = 2;
    if (scaled(1, false) == 0) {
        // Below 0,1: two significant digits. The float gives the position,
        // the exact floor settles it.
        long exponent = 0;
        mpf_get_d_2exp(&exponent, magnitude().get_mpf_t());
        const long estimate = static_cast<long>(std::floor(static_cast<double>(exponent) * 0.30102999566398120));
        decimals = static_cast<unsigned long>(std::max(2L, 1 - estimate));
        while (decimals > 2 && scaled(decimals, false) >= 100)
            --decimals;
        while (scaled(decimals, false) < 10)
            ++decimals;
    }
    Integer n = scaled(decimals, true);
    if (decimals > 2 && n >= 100) { // 0,000996 rounded up to 0,0010
        n /= 10;
        --decimals;
    }
    const char *minus = sign < 0 ? "\u2212" : "";
    if (decimals <= kPlainDecimalsLimit) {
        result.mantissa = minus + FixedDigits(n, decimals);
        return result;
    }
    const long exponent = -static_cast<long>(decimals) + 1;
    result.mantissa = minus + FixedDigits(n, 1);
    result.exponent = exponent;
    return result;
}

} // namespace tamvel::algebra
