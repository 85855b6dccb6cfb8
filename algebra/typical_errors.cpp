// The typical errors of the chapter: each rule reproduces the wrong value
// from the right inputs, and fires only when the pupil's value is exactly
// that.
#include "typical_errors.h"

#include "expr.h"
#include "plain_text.h"

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

namespace tamvel::algebra {

namespace {

// Explains a pupil's wrong value by working out from the right inputs what each known slip would
// give and comparing the results. The Explain functions share no state: each takes the
// coefficients or the right roots with the pupil's value, tests the slips in a fixed order and
// returns the first match with its message, or nothing. ExplainRoots passes a line that claims
// every root to ExplainRootSet first, and only then builds wrong versions of the root formula. The
// table holds the titles and example lines; InfoOf indexes it by the enumerator's value, so its
// rows must stay in the order of Rule.
constexpr std::array<RuleInfo, 19> kRules = {{
    {Rule::SignCoefficient, "sign-coefficient", "Знак коэффициента", "2x² − 7x + 3 = 0: a = 2, b = 7, c = 3",
     "a = 2, b = −7, c = 3"},
    {Rule::SignMinusB, "sign-minus-b", "Знак −b", "b = −7: x₁,₂ = (−7 ± 5)/4", "x₁,₂ = (7 ± 5)/4"},
    {Rule::Sign4ac, "sign-4ac", "Знак −4ac", "a = 2, b = 3, c = −5: D = 9 − 40 = −31", "D = 9 + 40 = 49"},
    {Rule::MinusBSquared, "minus-b-squared", "Квадрат отрицательного числа", "b = −7: D = −49 − 24 = −73",
     "D = 49 − 24 = 25"},
    {Rule::No2a, "no-2a", "Знаменатель 2a", "a = 2: x₁,₂ = (7 ± 5)/2", "x₁,₂ = (7 ± 5)/4"},
    {Rule::D1With2a, "d1-with-2a", "Формула с D₁ и знаменатель", "a = 3, k = 4, D₁ = 25: x₁,₂ = (−4 ± 5)/6",
     "x₁,₂ = (−4 ± 5)/3"},
    {Rule::PartialDivision, "partial-division", "Деление части числителя", "x₁,₂ = 7 ± 5/4", "x₁,₂ = (7 ± 5)/4"},
    {Rule::MissingRoot, "missing-root", "Потерянный корень", "x² = 9, x = 3", "x² = 9, x = ±3"},
    {Rule::LostZeroRoot, "lost-zero-root", "Деление на x", "x² = 5x, x = 5", "x(x − 5) = 0, x = 0 или x = 5"},
    {Rule::NotStandardForm, "not-standard-form", "Произведение, равное не нулю", "x(x + 4) = 12: x = 12 или x + 4 = 12",
     "x² + 4x − 12 = 0"},
    {Rule::VietaSumSign, "vieta-sum-sign", "Знак в теореме Виета", "x² − 8x + 12 = 0: x₁ + x₂ = −8",
     "x₁ + x₂ = 8"},
    {Rule::VietaForgotA, "vieta-forgot-a", "Теорема Виета при a ≠ 1", "2x² − 7x + 3 = 0: x₁ + x₂ = 7, x₁x₂ = 3",
     "x₁ + x₂ = 7/2, x₁x₂ = 3/2"},
    {Rule::RootsWithNegativeD, "roots-with-negative-d", "Корни при D < 0", "D = −16: x₁,₂ = (2 ± 4)/2",
     "D < 0, корней нет"},
    {Rule::SqrtOfNegative, "sqrt-of-negative", "Корень из отрицательного числа", "x² = −4, x = ±2",
     "x² = −4, корней нет"},
    {Rule::SquareOfSum, "square-of-sum", "Квадрат суммы", "(x + 3)² = x² + 9", "(x + 3)² = x² + 6x + 9"},
    {Rule::MoveWithoutSign, "move-without-sign", "Перенос без смены знака", "x² − 7x = −12 ⇒ x² − 7x − 12 = 0",
     "x² − 7x + 12 = 0"},
    {Rule::ExtraneousRoot, "extraneous-root", "Посторонний корень", "ОДЗ: x ≠ 2; …; Ответ: 2",
     "x = 2 не входит в ОДЗ; Ответ: корней нет"},
    {Rule::Arithmetic, "arithmetic", "Ошибка в вычислении", "D = 49 − 26 = 23", "D = 49 − 24 = 25"},
    {Rule::NotSimplified, "not-simplified", "Значение не упрощено", "x = 10/4", "x = 5/2"},
}};

Surd S(const Rational &r) { return Surd(r); }

// (p ± r)/d as two values, minus first.
Values Pair(const Rational &p, const Surd &r, const Rational &d)
{
    // d must not be zero. Pair(7, 5, 4) gives {1/2, 3}; with a negative d the first value is the
    // larger one.
    const Surd scale(Rational(1 / d));
    return {(S(p) - r) * scale, (S(p) + r) * scale};
}

bool Matches(const Values &candidate, const Values &wrong, bool whole, std::optional<int> decimals)
{
    // A line that claims every root has to equal the whole candidate set, while a line about one
    // root needs only to lie within it: x = 3 fits {1/2, 3}.
    return whole ? SameSet(candidate, wrong, decimals) : Within(candidate, wrong, decimals);
}

std::string ShowSurd(const Surd &x) { return ShowValue(x); }

} // namespace

std::span<const RuleInfo> TypicalErrors() { return kRules; }

const RuleInfo &InfoOf(Rule rule) { return kRules[static_cast<std::size_t>(rule)]; }

std::string Show(const Rational &value) { return PlainText(Num(value)); }
std::string ShowFactor(const Rational &value) { return PlainText(Factor(Num(value))); }

std::optional<Explanation> ExplainDiscriminant(const Coefficients &k, bool half, const Surd &wrong,
                                               std::optional<Surd> square)
{
    // Rational coefficients give a rational D under each slip tested here, so an irrational value
    // has no explanation.
    if (!wrong.IsRational())
        return std::nullopt;
    const Rational w = wrong.ToRational();
    const Rational b = half ? Rational(k.b / 2) : k.b;
    // With `half`, b holds k and this factor is 1, so the same expressions serve D = b² − 4ac and
    // D₁ = k² − ac. The factor goes into `ac` below: a = 2, c = 3 gives 24 for D and 6 for D₁.
    const Rational four = half ? 1 : 4;
    const Rational ac = four * k.a * k.c;
    const auto minusSquare = [&] {
        return Explanation{Rule::MinusBSquared, "Квадрат числа не бывает отрицательным: " + ShowFactor(b) + "² = " +
                                                    Show(b * b) + ", а не " + Show(-b * b) + "."};
    };
    // When both errors give the same value, the square as written tells which.
    if (b != 0 && w == -b * b - ac && square && *square == Surd(Rational(-b * b)))
        return minusSquare();
    // With ac = 0 this value would be the right one. For a = 1, b = 2, c = −1 both slips give 0 (4
    // − 4 and −4 + 4); unless the written square has settled it above, this rule wins.
    if (ac != 0 && w == b * b + ac) {
        const std::string product = (half ? std::string("−") : std::string("−4·")) + ShowFactor(k.a) + "·" +
                                    ShowFactor(k.c) + " = " + Show(-ac);
        // The factor is positive, so the sign of `ac` tells whether a and c have different signs,
        // and the message says which sign −4ac must have.
        if (sgn(ac) < 0)
            return Explanation{Rule::Sign4ac, std::string("Когда a и c разных знаков, ") + (half ? "−ac" : "−4ac") +
                                                  " — положительное число: " + product + "."};
        return Explanation{Rule::Sign4ac, std::string("Когда a и c одного знака, ") + (half ? "−ac" : "−4ac") +
                                              " — отрицательное число: " + product + "."};
    }
    // The same slip without a written square to confirm it. b = 0 is left out because then −b² =
    // b² and the value is right.
    if (b != 0 && w == -b * b - ac)
        return minusSquare();
    return std::nullopt;
}

std::optional<Explanation> ExplainRoots(const Coefficients &k, const Rational &disc, bool half, const Values &wrong,
                                        bool whole, std::optional<int> decimals)
{
    const std::string dName = half ? "D₁" : "D";
    // Both paths in this block return, so the square root below is taken of zero or a positive
    // number. An empty claim is the right answer here and needs no explanation.
    if (sgn(disc) < 0) {
        if (wrong.empty())
            return std::nullopt;
        return Explanation{Rule::RootsWithNegativeD, "При " + dName + " = " + Show(disc) +
                                                         " < 0 действительных корней нет: квадратный корень из "
                                                         "отрицательного числа не извлекается."};
    }
    const Rational a = k.a;
    const Rational b = half ? Rational(k.b / 2) : k.b;
    const Rational den = half ? a : Rational(2 * a);
    const Surd r = Surd::SquareRoot(disc);
    // The right roots, against which the slips are measured: a = 2, b = −7, D = 25 gives (7 ± 5)/4
    // = {1/2, 3}.
    Values right = Pair(-b, r, den);
    // For a zero discriminant both values are equal, and one is dropped to leave a single root.
    if (disc == 0)
        right.pop_back();
    // Tried before the formula slips: a claim made of some of the right roots is a loss, not a
    // wrong formula.
    if (whole) {
        if (auto lost = ExplainRootSet(right, wrong, decimals))
            return lost;
    }
    // The order of adding matters, as the first matching candidate gives the message. A slip that
    // changes nothing, such as the sign of b = 0, is not added.
    std::vector<std::pair<Explanation, Values>> candidates;
    const std::string letter = half ? "k" : "b";
    if (b != 0)
        candidates.push_back({{Rule::SignMinusB, "−" + letter + " — число, противоположное " + letter + ": при " + letter +
                                                     " = " + Show(b) + " −" + letter + " = " + Show(-b) + ", а не " +
                                                     Show(b) + "."},
                              Pair(b, r, den)});
    const std::string denText = half ? "a = " + Show(a) : "2a = 2·" + ShowFactor(a) + " = " + Show(den);
    if (!half) {
        // For a = 2 the right divisor is 4 and the wrong ones tried are 2, 2 and 1; the repeat
        // does no harm, since the first match returns.
        for (const Rational &other : {a, Rational(2), Rational(1)})
            if (other != den)
                candidates.push_back({{Rule::No2a, "В формуле корней делят на " + denText + ", а не на " + Show(other) + "."},
                                      Pair(-b, r, other)});
        // Mixes k = b/2 with the root of the full D: a = 3, b = 8, D = 100 gives (−4 ± 10)/3
        // instead of (−8 ± 10)/6.
        candidates.push_back({{Rule::D1With2a, "С D делят на 2a = " + Show(den) +
                                                   ": делить на a можно только в формуле с k = b/2 и D₁."},
                              Pair(-b / 2, r, a)});
    } else {
        // Not dividing at all; with a = 1 that is already right.
        if (a != 1)
            candidates.push_back({{Rule::No2a, "В формуле с k делят на " + denText + "."}, Pair(-b, r, 1)});
        // a = 3, k = 4, D₁ = 25 gives (−4 ± 5)/6 = {−3/2, 1/6} instead of {−3, 1/3}.
        candidates.push_back({{Rule::D1With2a, "В формуле с k и D₁ делят на a = " + Show(a) + ", а не на 2a = " +
                                                   Show(2 * a) + "."},
                              Pair(-b, r, 2 * a)});
    }
    // Division by 1 changes nothing, so a partial division could not be seen. Otherwise either
    // term may have been left undivided, and both cases share one message.
    if (den != 1) {
        const Explanation partial{Rule::PartialDivision, "На " + Show(den) + " делится весь числитель " + Show(-b) +
                                                             " ± " + ShowSurd(r) + ", а не одно слагаемое."};
        const Surd scale(Rational(1 / den));
        // Only the root is divided: 7 ± 5/4.
        candidates.push_back({partial, {S(-b) - r * scale, S(-b) + r * scale}});
        // Only −b is divided: 7/4 ± 5.
        candidates.push_back({partial, {S(-b / den) - r, S(-b / den) + r}});
    }
    for (auto &[explanation, values] : candidates) {
        if (disc == 0)
            values.pop_back();
        // A slip can still give the right roots: for x² − 9 = 0, b = 0 and dividing only the root
        // gives ±6/2 = ±3. Such a candidate is skipped so that a right answer is not called an
        // error.
        if (!SameSet(right, values, std::nullopt) && Matches(values, wrong, whole, decimals))
            return explanation;
    }
    return std::nullopt;
}

std::optional<Explanation> ExplainVieta(const Coefficients &k, bool sum, const Surd &wrong)
{
    // a must not be zero. For 2x² − 7x + 3 the sum is 7/2 and the product 3/2.
    const Rational right = sum ? Rational(-k.b / k.a) : Rational(k.c / k.a);
    const std::string both = "x₁ + x₂ = −b/a = " + Show(-k.b / k.a) + ", x₁·x₂ = c/a = " + Show(k.c / k.a) + ".";
    // With b = 0 both signs give 0, so there is no slip to see. When a = −1, b/a equals −b and the
    // next rule would fit a sum too; this one comes first.
    if (sum && k.b != 0 && wrong == S(k.b / k.a))
        return Explanation{Rule::VietaSumSign, "По теореме Виета сумма корней равна −b/a: x₁ + x₂ = " + Show(right) +
                                                   ", а не " + Show(k.b / k.a) + "."};
    // The last test excludes a zero sum or product, which stays right without the division.
    if (k.a != 1 && wrong == S(sum ? Rational(-k.b) : k.c) && wrong != S(right))
        return Explanation{Rule::VietaForgotA, "При a = " + Show(k.a) + " ≠ 1 сумму и произведение корней делят на a: " +
                                                   both};
    return std::nullopt;
}

std::optional<Explanation> ExplainRootSet(const Values &right, const Values &wrong, std::optional<int> decimals)
{
    // Past this point the claim is a non-empty part of the right roots with at least one missing;
    // a claim with a foreign value is left to other rules.
    if (wrong.empty() || !Within(right, wrong, decimals) || SameSet(right, wrong, decimals))
        return std::nullopt;
    Values lost;
    // A root counts as lost when neither the exact comparison nor the one that knows the number of
    // decimals finds it in the claim.
    for (const Surd &r : right)
        if (!Within(wrong, {r}, std::nullopt) &&
            std::none_of(wrong.begin(), wrong.end(), [&](const Surd &w) { return Stands(r, w, decimals); }))
            lost.push_back(r);
    // For x² = 5x the claim {5} out of {0, 5} loses only 0, the mark of dividing by x. If another
    // root is lost as well, the general message is used.
    if (lost.size() == 1 && lost.front().IsZero())
        return Explanation{Rule::LostZeroRoot, "Корень x = 0 потерян: делить обе части уравнения на x нельзя — "
                                               "x может быть равен нулю; x выносят за скобки."};
    return Explanation{Rule::MissingRoot, std::string(lost.size() == 1 ? "Потерян корень " : "Потеряны корни ") +
                                              ShowValues(lost) + ": корни — " + ShowValues(right) + "."};
}

} // namespace tamvel::algebra
