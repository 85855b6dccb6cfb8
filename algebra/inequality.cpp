// Inequalities solved the way a textbook of grades 8–9 solves them: brought
// to f(x) ∨ 0, the zeros of f found by the working of the equation, then the
// parabola's sketch or the signs between the zeros, and the answer read off.
#include "inequality.h"

#include "kind_steps.h"
#include "plain_text.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace tamvel::algebra {

namespace {

using namespace steps;

// Equal counts as not strict, so callers that handle a zero value by `!IsStrict` would accept it
// there; the two kinds at the end of the code turn Equal away first.
bool IsStrict(Relation relation) { return relation == Relation::Less || relation == Relation::Greater; }
// The sign f must have where the inequality holds: 1 for > and ≥, −1 for the rest. The value 0 is
// not covered here; callers settle it with IsStrict.
int WantedSign(Relation relation) { return relation == Relation::Greater || relation == Relation::GreaterEqual ? 1 : -1; }
// Picks the sign to write between x and an end: `included` adds the equality, `less` gives the
// direction. An included lower end read as 1/2 ≤ x needs `less` true, while the same end read as x
// ≥ 1/2 needs it false.
RelationSign Strict(bool included, bool less) {
    if (less)
        return included ? RelationSign::LessEqual : RelationSign::Less;
    return included ? RelationSign::GreaterEqual : RelationSign::Greater;
}

// The test for a present relation comes first, since a line may have none; after this check
// passes, the code below dereferences `relation` without asking again.
bool IsInequality(const SchoolLine &line) { return line.relation && *line.relation != Relation::Equal; }

// "a", "a и b", "a, b и c": formulas joined as a list is read.
void AppendList(Runs &runs, std::vector<Expr> items)
{
    // The separator is chosen by looking ahead: only the last item gets " и ", so two items have
    // no comma and a single item has no separator at all.
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i > 0)
            runs.emplace_back(Words(i + 1 == items.size() ? " и " : ", "));
        runs.emplace_back(std::move(items[i]));
    }
}

std::vector<Expr> Numbers(const std::vector<MarkedPoint> &points)
{
    std::vector<Expr> list;
    for (const MarkedPoint &point : points)
        list.push_back(Num(point.x));
    return list;
}

// ---- the chart of signs ----------------------------------------------------------

// A zero of f with how many times it is one.
struct ZeroAt {
    // Zeros of different factors may have the same x; Chart merges them, so a list of ZeroAt need
    // be neither sorted nor free of repeats.
    Surd x;
    int multiplicity = 1;
    bool excluded = false; // a zero of a denominator
};

// The points of the number line, merged where factors share a zero, and the
// sign of f on each interval: `rightSign` right of every point, changing at a
// point of odd multiplicity only.
InequalitySketch Chart(SketchMethod method, Relation relation, std::vector<ZeroAt> zeros, int rightSign)
{
    // Sorting has to come first: the merge below compares a zero only with the last point added,
    // so equal zeros must be neighbours. The comparison is exact, because two roots that differ
    // slightly must stay two points and equal ones must become one.
    std::sort(zeros.begin(), zeros.end(), [](const ZeroAt &a, const ZeroAt &b) { return CompareExactly(a.x, b.x) < 0; });
    InequalitySketch sketch;
    sketch.method = method;
    sketch.relation = relation;
    for (const ZeroAt &zero : zeros) {
        // Multiplicities are added even when one zero is from the denominator, since only parity
        // matters for the sign: (x − 1)/(x − 1)² gives 1 + 2 = 3, odd, and 1/(x − 1) does change
        // sign at 1. Once any of the merged zeros is excluded, the point stays excluded.
        if (!sketch.points.empty() && sketch.points.back().x == zero.x) {
            sketch.points.back().multiplicity += zero.multiplicity;
            sketch.points.back().excluded = sketch.points.back().excluded || zero.excluded;
        } else {
            sketch.points.push_back({zero.x, false, zero.excluded, zero.multiplicity});
        }
    }
    // Done after merging, when `excluded` is final. A point belongs to the answer only under ≤ or
    // ≥ and only if the expression has a value there.
    for (MarkedPoint &point : sketch.points)
        point.filled = !IsStrict(relation) && !point.excluded;
    // There is one interval more than there are points, so signs[i] lies left of points[i] and
    // signs[i + 1] right of it. The walk goes from right to left because only the rightmost sign
    // is known. For (x − 1)²(x − 3) with rightSign 1, passing 3 gives −1 and passing 1 keeps −1,
    // so the signs are −, −, +. A rightSign of 0 stays 0 everywhere.
    sketch.signs.assign(sketch.points.size() + 1, rightSign);
    for (std::size_t i = sketch.points.size(); i-- > 0;)
        sketch.signs[i] = sketch.points[i].multiplicity % 2 != 0 ? -sketch.signs[i + 1] : sketch.signs[i + 1];
    sketch.answer = ReadOff(sketch.points, sketch.signs, relation);
    return sketch;
}

// ---- the lines read off the sketch ---------------------------------------------

Expr End(const IntervalEnd &end) { return end.value ? Num(*end.value) : Infinity(); }

// "x < 1/2", "1/2 ≤ x < 3", "x = 2": where x lies in one interval.
Expr Condition(const Interval &interval)
{
    // The order of the cases guards the dereferences: a single point has both ends, then each
    // one-sided case uses the end that is left. An interval with no ends at all must not reach
    // this function; WhereTrue answers that case before it calls here.
    if (interval.IsPoint())
        return Eq(X(), Num(*interval.from.value));
    if (!interval.from.value)
        return Rel(X(), Strict(interval.to.included, true), Num(*interval.to.value));
    if (!interval.to.value)
        return Rel(X(), Strict(interval.from.included, false), Num(*interval.from.value));
    // Both signs point the same way because x stands in the middle: the lower end is written to
    // its left, so it too takes a "less" sign.
    Expr both = Rel(Num(*interval.from.value), Strict(interval.from.included, true), X());
    Then(both, Strict(interval.to.included, true), Num(*interval.to.value));
    return both;
}

// The numbers left out when the set is every number but a few.
std::optional<std::vector<Surd>> AllBut(const SolutionSet &set)
{
    // Recognises intervals that run from −∞ to +∞ and are broken only by single open points. For
    // (−∞; 1) ∪ (1; +∞) the result is {1}; a real gap, as in (−∞; 1) ∪ (3; +∞), gives nothing. One
    // interval alone also gives nothing, so the whole line has to be tested separately.
    const std::vector<Interval> &list = set.intervals;
    if (list.size() < 2 || list.front().from.value || list.back().to.value)
        return std::nullopt;
    std::vector<Surd> out;
    for (std::size_t i = 0; i + 1 < list.size(); ++i) {
        const IntervalEnd &to = list[i].to;
        const IntervalEnd &from = list[i + 1].from;
        // Neighbouring intervals must meet at the same number with both ends open; anything else
        // means that more than a point is missing, or that nothing is.
        if (!to.value || to.included || !from.value || from.included || !(*to.value == *from.value))
            return std::nullopt;
        out.push_back(*to.value);
    }
    return out;
}

// "<what> при x < 1/2 и при x > 3.", "… при любом x.", "… только при x = 3."
Runs WhereTrue(Runs runs, const SolutionSet &set)
{
    // The special sets are tried before the general list. The empty set and the whole line have no
    // end that Condition could write, and a set with a few numbers missing would otherwise be read
    // as "x < 1 and x > 1" instead of "all x except x = 1".
    if (set.IsEmpty()) {
        runs.emplace_back(Words(" ни при каком "));
        runs.emplace_back(X());
    } else if (set.IsEverything()) {
        runs.emplace_back(Words(" при любом "));
        runs.emplace_back(X());
    } else if (set.intervals.size() == 1 && set.intervals.front().IsPoint()) {
        runs.emplace_back(Words(" только при "));
        runs.emplace_back(Condition(set.intervals.front()));
    } else if (const auto but = AllBut(set)) {
        runs.emplace_back(Words(" при всех "));
        runs.emplace_back(X());
        runs.emplace_back(Words(", кроме "));
        std::vector<Expr> points;
        for (const Surd &x : *but)
            points.push_back(Eq(X(), Num(x)));
        AppendList(runs, std::move(points));
    } else {
        // Each interval gets its own " при ", with " и " before the last one only, so the
        // conditions of different intervals are not read as one chain.
        const std::size_t n = set.intervals.size();
        for (std::size_t i = 0; i < n; ++i) {
            runs.emplace_back(Words(i == 0 ? " при " : i + 1 == n ? " и при " : ", при "));
            runs.emplace_back(Condition(set.intervals[i]));
        }
    }
    runs.emplace_back(Words("."));
    return runs;
}

// "Отметим на оси Ox точки 1/2 и 3; они выколотые, так как неравенство строгое."
Runs Marking(const InequalitySketch &sketch, const char *where)
{
    const auto many = [](const std::vector<MarkedPoint> &points, const char *one, const char *several) {
        return Words(points.size() == 1 ? one : several);
    };
    // Needs at least one point; callers word the case without points themselves. The points are
    // named in the order of the chart, which is increasing.
    Runs runs{Words("Отметим "), Words(where), many(sketch.points, " точку ", " точки ")};
    AppendList(runs, Numbers(sketch.points));
    // The split is used only in the last branch. There the relation is not strict, so an unfilled
    // point can only be a zero of a denominator, and the reason given for `excluded` holds for all
    // of its points.
    std::vector<MarkedPoint> filled;
    std::vector<MarkedPoint> excluded;
    for (const MarkedPoint &point : sketch.points)
        (point.filled ? filled : excluded).push_back(point);
    const bool anyExcluded = std::any_of(sketch.points.begin(), sketch.points.end(),
                                         [](const MarkedPoint &point) { return point.excluded; });
    // Strictness is asked first because it alone leaves every point open, zeros of a denominator
    // included; one reason then covers them all.
    if (IsStrict(sketch.relation)) {
        runs.emplace_back(many(sketch.points, "; она выколотая", "; они выколотые"));
        runs.emplace_back(Words(", так как неравенство строгое."));
    } else if (!anyExcluded) {
        runs.emplace_back(many(sketch.points, "; она закрашенная", "; они закрашенные"));
        runs.emplace_back(Words(", так как неравенство нестрогое."));
    } else if (filled.empty()) {
        runs.emplace_back(many(sketch.points, "; она выколотая: в ней", "; они выколотые: в них"));
        runs.emplace_back(Words(" знаменатель обращается в нуль."));
    } else {
        // The mixed case names each group with its own reason. For (x − 1)/(x − 3) ≤ 0 the points
        // are 1 and 3: 1 is filled because the inequality is not strict, 3 is open because the
        // denominator is zero there.
        runs.emplace_back(many(filled, ": точка ", ": точки "));
        AppendList(runs, Numbers(filled));
        runs.emplace_back(many(filled, " закрашенная", " закрашенные"));
        runs.emplace_back(Words(", так как неравенство нестрогое, а "));
        runs.emplace_back(many(excluded, "точка ", "точки "));
        AppendList(runs, Numbers(excluded));
        runs.emplace_back(many(excluded, " выколотая: в ней", " выколотые: в них"));
        runs.emplace_back(Words(" знаменатель обращается в нуль."));
    }
    return runs;
}

// "y > 0 (парабола выше оси Ox)" for the parabola's reading.
Runs ParabolaPhrase(Relation relation)
{
    // The relation is the one the chart was made with, so this sentence and the set put after it
    // by WhereTrue speak of the same inequality.
    Runs runs{Rel(Sym("y"), SignOf(relation), Zero())};
    switch (relation) {
    case Relation::Greater: runs.emplace_back(Words(" (парабола выше оси Ox)")); break;
    case Relation::GreaterEqual: runs.emplace_back(Words(" (парабола выше оси Ox или на ней)")); break;
    case Relation::Less: runs.emplace_back(Words(" (парабола ниже оси Ox)")); break;
    case Relation::LessEqual: runs.emplace_back(Words(" (парабола ниже оси Ox или на ней)")); break;
    case Relation::Equal: break;
    }
    return runs;
}

// The beginning of a sentence that WhereTrue completes, hence no full stop and no trailing space.
// Equal gives an empty text.
const char *SignWord(Relation relation)
{
    switch (relation) {
    case Relation::Greater: return "Выражение положительно";
    case Relation::GreaterEqual: return "Выражение положительно или равно нулю";
    case Relation::Less: return "Выражение отрицательно";
    case Relation::LessEqual: return "Выражение отрицательно или равно нулю";
    case Relation::Equal: break;
    }
    return "";
}

// The shared ending of every route. The answer step is appended last, so callers must add their
// reading line before the call, and it is built from sketch.answer before the sketch is moved
// away.
Working Finish(Steps steps, InequalitySketch sketch)
{
    Working working;
    working.steps = std::move(steps);
    working.steps.push_back(SetAnswerStep(sketch.answer));
    working.inequality = std::move(sketch);
    return working;
}

// ---- from the typed line to f(x) ∨ 0 -------------------------------------------

Poly Side(const RationalFunction &f) { return f.numerator * Poly(1 / f.denominator.Leading()); }

// The typed line, then its sides brought to P ∨ 0 with P collected.
Poly BringPolynomial(const ReadEquationSides &line, Steps &steps)
{
    // Side divides the numerator by the leading coefficient of the denominator, which is the whole
    // denominator only when that is a number: (x² − 1)/2 becomes x²/2 − 1/2. This function is
    // therefore for lines with no x in a divisor.
    const SchoolLine &typed = line.line;
    const RelationSign sign = SignOf(*typed.relation);
    // A quotient counts as brackets here, since dividing its numerator by a number also has to be
    // carried out term by term.
    const bool brackets = Contains(typed.left, SchoolKind::Brackets) || Contains(typed.right, SchoolKind::Brackets) ||
                          Contains(typed.left, SchoolKind::Quotient) || Contains(typed.right, SchoolKind::Quotient);
    const Poly left = Side(line.left);
    const Poly right = Side(line.right);
    const Poly p = left - right;
    // BringToLeft is evaluated as an argument, so its steps come before those of Collect. The
    // relation's sign is handed to both, so that the steps are written as an inequality and not as
    // an equation.
    Collect(BringToLeft(Typeset(typed.left), Typeset(typed.right), left, right, brackets, steps, sign), p, steps,
            sign);
    return p;
}

// ---- by the parabola ----------------------------------------------------------------

// c ∨ 0 with no x left.
Working NoUnknownLeft(Steps steps, const Rational &c, Relation relation)
{
    // With no x the statement is a fact about a number. For −3 < 0 the sign −1 is the wanted one
    // and it holds; 0 ≤ 0 holds because the relation is not strict, while 0 < 0 does not.
    const int sign = sgn(c);
    const bool holds = sign == 0 ? !IsStrict(relation) : sign == WantedSign(relation);
    Say(steps, StepKind::NotQuadratic, Words("Неравенство "), Rel(Num(c), SignOf(relation), Zero()),
        Words(holds ? " верно при любом " : " неверно ни при каком "), X(), Words("."));
    // The sketch keeps the rule of one sign more than points: no points, one sign. The answer is
    // either left empty or given one interval without ends, which IsEverything recognises as the
    // whole line.
    InequalitySketch sketch;
    sketch.method = SketchMethod::Number;
    sketch.relation = relation;
    sketch.signs = {sign};
    if (holds)
        sketch.answer.intervals.push_back({});
    return Finish(std::move(steps), std::move(sketch));
}

// Turns the direction and keeps the strictness. It serves both division by a negative number and
// the exchange of the two sides.
Relation Reversed(Relation relation)
{
    switch (relation) {
    case Relation::Less: return Relation::Greater;
    case Relation::Greater: return Relation::Less;
    case Relation::LessEqual: return Relation::GreaterEqual;
    case Relation::GreaterEqual: return Relation::LessEqual;
    case Relation::Equal: break;
    }
    return relation;
}

// bx + c ∨ 0: the number carried over (unless the line is bx ∨ −c as
// typed), both sides divided by b.
Working LinearInequality(Steps steps, const Coefficient &b, const Rational &c, Relation relation, bool carried)
{
    // `carried` says that the line was typed with the number already on the right, so this step
    // would only repeat it. A zero c leaves nothing to carry.
    if (c != 0 && !carried)
        Say(steps, StepKind::Linear, Words("Перенесём свободный член в правую часть: "),
            Rel(Polynomial(Coefficient{0}, b, Coefficient{0}), SignOf(relation), Num(Rational(-c))), Words("."));
    // Needs b other than zero. For −2x + 6 > 0 the root is −6/(−2) = 3, and the division by −2
    // turns > into <, giving x < 3.
    const Rational root = -c / b.value;
    const Relation solved = sgn(b.value) < 0 ? Reversed(relation) : relation;
    // When b is 1 the previous line is already solved for x, so no division step is written.
    if (b.value != 1) {
        Runs runs{Words("Разделим обе части на "), Num(b)};
        if (sgn(b.value) < 0) {
            runs.emplace_back(Words(" и изменим знак неравенства на противоположный, так как "));
            runs.emplace_back(Rel(Num(b), RelationSign::Less, Zero()));
        }
        runs.emplace_back(Words(": "));
        runs.emplace_back(Rel(X(), SignOf(solved), Num(root)));
        runs.emplace_back(Words("."));
        steps.push_back({StepKind::Linear, std::move(runs)});
    }
    // The chart takes the relation before it was reversed, because it describes bx + c and not x.
    // For −2x + 6 > 0 the sign right of 3 is sgn(b) = −1 and left of it 1, so > picks (−∞; 3), in
    // agreement with the step above. Passing `solved` would reverse the answer twice.
    return Finish(std::move(steps), Chart(SketchMethod::Line, relation, {{Surd(root), 1, false}}, sgn(b.value)));
}

// The number a side is when it is one typed alone: 3, −2, 0,5.
std::optional<Rational> TypedNumber(const SchoolExpr &side)
{
    // Looks through one minus only. A sum, brackets or a second minus gives nothing, and the line
    // then goes through the general steps.
    const SchoolExpr &e = side.kind == SchoolKind::Negate ? side.children.front() : side;
    if (e.kind != SchoolKind::Number)
        return std::nullopt;
    return side.kind == SchoolKind::Negate ? Rational(-e.value) : e.value;
}

std::optional<Working> ByParabola(const ReadEquationSides &line)
{
    // The relation and, for a line typed in standard form, line.difference are dereferenced
    // without a test; QuadraticInequality checks both before it calls.
    const SchoolLine &typed = line.line;
    const Relation relation = *typed.relation;
    Steps steps;
    Say(steps, StepKind::Equation, Typeset(typed));
    // The coefficients as typed when the pupil wrote the left side in
    // standard form: then there is nothing to bring over or collect.
    const auto written = TypedCoefficients(typed.left);
    // A line such as 2x < 6 is already in the form bx ∨ number. Its right side goes in as c with
    // the opposite sign, c = −6, so that the root −c/b comes out as 3, and `carried` is true so
    // that no transfer is described.
    const std::optional<Rational> number = TypedNumber(typed.right);
    if (written && number && (*written)[0].value == 0 && (*written)[2].value == 0)
        return LinearInequality(std::move(steps), (*written)[1], -*number, relation, true);
    // Only when the typed left side is in standard form and the right side is written as a plain 0
    // are the bringing and collecting steps left out. The polynomial is then the ready difference
    // of the sides.
    const bool standard = written && number && *number == 0 && Typeset(typed.right) == Zero();
    const Poly p = standard ? *line.difference : BringPolynomial(line, steps);
    // The degree is judged after collecting, since terms in x² or x may cancel. Both lower degrees
    // leave here, so below p.At(2) is not zero and `branches` is 1 or −1.
    if (p.Degree() <= 0)
        return NoUnknownLeft(std::move(steps), p.At(0), relation);
    if (p.Degree() == 1)
        return LinearInequality(std::move(steps), standard ? (*written)[1] : Coefficient{p.At(1), NumberForm::Fraction},
                                p.At(0), relation, false);

    // Coefficients that were computed are shown as fractions; those the pupil typed in standard
    // form keep their own notation, so the steps repeat the numbers as they stand in the line.
    std::array<Coefficient, 3> k{Coefficient{p.At(2), NumberForm::Fraction}, Coefficient{p.At(1), NumberForm::Fraction},
                                 Coefficient{p.At(0), NumberForm::Fraction}};
    if (standard)
        k = *written;
    const Expr f = Polynomial(k[0], k[1], k[2]);
    const int branches = sgn(p.At(2));
    Expr a = Eq(Sym("a"), Num(k[0]));
    Then(a, branches > 0 ? RelationSign::Greater : RelationSign::Less, Zero());
    Say(steps, StepKind::ParabolaShape, Words("Рассмотрим функцию "), Eq(Sym("y"), f),
        Words(". Её график — парабола, ветви которой направлены "), Words(branches > 0 ? "вверх" : "вниз"),
        Words(", так как "), std::move(a), Words("."));
    Say(steps, StepKind::Transform, Words("Найдём нули функции — решим уравнение "), Eq(f, Zero()), Words("."));
    // The parabola has to be copied out before `roots` is moved into RootSteps; it is put into the
    // finished working at the very end.
    Working roots = Solve(k[0], k[1], k[2]);
    std::optional<Parabola> parabola = roots.parabola;
    const std::vector<Surd> found = RootSteps(std::move(roots), steps, {"x", false, false});

    // One root of a quadratic is a double one and counts as 2, so the sign does not change there.
    // For x² − 4x + 4 > 0 the chart has the point 2 with signs + and +, and the answer is every
    // number except 2.
    std::vector<ZeroAt> zeros;
    for (const Surd &x : found)
        zeros.push_back({x, found.size() == 1 ? 2 : 1, false});
    // Far to the right a parabola has the sign of its leading coefficient, so `branches` serves as
    // the rightmost sign. With no roots the chart has no points and this one sign holds
    // everywhere.
    InequalitySketch sketch = Chart(SketchMethod::Parabola, relation, std::move(zeros), branches);
    sketch.branches = branches;
    const char *direction = branches > 0 ? "вверх" : "вниз";
    if (found.empty()) {
        Say(steps, StepKind::Sketch, Words("Нулей у функции нет: парабола не пересекает ось Ox. Ветви направлены "),
            Words(direction), Words(", поэтому вся парабола лежит "), Words(branches > 0 ? "выше" : "ниже"),
            Words(" оси Ox."));
    } else {
        steps.push_back({StepKind::Sketch, Marking(sketch, "на оси Ox")});
        if (found.size() == 1)
            Say(steps, StepKind::Sketch, Words("Схематически изобразим параболу: она касается оси Ox в этой точке, "
                                               "ветви направлены "),
                Words(direction), Words(", поэтому остальные её точки лежат "), Words(branches > 0 ? "выше" : "ниже"),
                Words(" оси Ox."));
        else
            Say(steps, StepKind::Sketch,
                Words("Схематически изобразим параболу: она пересекает ось Ox в этих точках, ветви направлены "),
                Words(direction), Words("."));
    }
    // Read from sketch.answer, so it has to come before the sketch is moved, and before Finish,
    // which closes the steps with the answer.
    steps.push_back({StepKind::Reading, WhereTrue(ParabolaPhrase(relation), sketch.answer)});
    Working working = Finish(std::move(steps), std::move(sketch));
    working.parabola = std::move(parabola);
    return working;
}

// ---- by the method of intervals ---------------------------------------------------

// A factor whose zeros the working finds: linear or quadratic, to a power,
// of the numerator or of the denominator.
struct IntervalFactor {
    // `power` is positive on either side of the fraction line; `denominator` carries the division.
    // The sign of f depends on the parity of the power alone, while the flag decides whether a
    // zero is allowed in the answer.
    Expr written;
    Poly value;
    int power = 1;
    bool denominator = false;
};

// Multiplies step by step, so the result stays an exact rational; power 0 gives 1.
Rational Power(const Rational &value, int power)
{
    Rational result = 1;
    for (int i = 0; i < power; ++i)
        result *= value;
    return result;
}

// The expression as factors: a number in front and the factors with x.
struct Factored {
    // The value is the constant times the factors of the numerator over those of the denominator.
    // Factors need not be monic: what is left over when two are merged goes into `constant`.
    Rational constant = 1;
    std::vector<IntervalFactor> factors;
    int written = 0; // factors with x as written, before equal ones are merged

    void Add(IntervalFactor factor)
    {
        // Counted before merging, so that (x − 1)(x − 1) still counts as two factors for
        // TypedProduct, although only one entry is kept.
        ++written;
        // A factor written twice is one factor to a higher power.
        for (IntervalFactor &f : factors)
            if (f.denominator == factor.denominator && f.value.Monic() == factor.value.Monic()) {
                // Proportional factors differ by a number, which moves to the front. For (x −
                // 1)(2x − 2) the ratio is 2, giving 2(x − 1)²; with (2x − 2)² as the second factor
                // it is raised to the power and is 4. Equal factors on different sides of the
                // fraction line are kept apart, because cancelling them would lose an excluded
                // point.
                const Rational k = Power(factor.value.Leading() / f.value.Leading(), factor.power);
                constant = factor.denominator ? Rational(constant / k) : Rational(constant * k);
                f.power += factor.power;
                return;
            }
        factors.push_back(std::move(factor));
    }
};

// The factors of a product or a quotient as typed; false when something in
// it is not a product of numbers and of factors of degree 1 or 2.
bool TypedFactors(const SchoolExpr &e, bool denominator, int power, Factored &out)
{
    // Walks down the typed expression with the power and the side gathered so far, and adds to
    // `out` at the leaves. On false `out` may be partly filled, so the caller has to drop it.
    switch (e.kind) {
    case SchoolKind::Brackets:
        return TypedFactors(e.children.front(), denominator, power, out);
    case SchoolKind::Negate:
        // A minus survives an odd power only: (−(x − 1))² leaves the constant as it was, (−(x −
        // 1))³ turns its sign.
        if (power % 2 != 0)
            out.constant = -out.constant;
        return TypedFactors(e.children.front(), denominator, power, out);
    case SchoolKind::Product:
        return std::all_of(e.children.begin(), e.children.end(),
                           [&](const SchoolExpr &child) { return TypedFactors(child, denominator, power, out); });
    case SchoolKind::Quotient:
        // The divisor flips the side instead of setting it, so a divisor inside a divisor returns
        // to the numerator: in 1/(1/(x − 2)) the factor x − 2 ends up on top.
        return TypedFactors(e.children[0], denominator, power, out) &&
               TypedFactors(e.children[1], !denominator, power, out);
    case SchoolKind::Power:
        // Nested powers multiply: ((x − 1)²)³ reaches x − 1 with power 6.
        return TypedFactors(e.children.front(), denominator, power * e.exponent, out);
    case SchoolKind::Number:
    case SchoolKind::Unknown:
    case SchoolKind::Sum:
    case SchoolKind::Root: // roots, ± and letters come only in a working's notation
    case SchoolKind::PlusMinus:
    case SchoolKind::Name:
        break;
    }
    const std::optional<Poly> value = ToPoly(e);
    // A zero factor is refused as well, so the constant never becomes zero here and is never
    // divided by zero.
    if (!value || value->Degree() > 2 || value->IsZero())
        return false;
    // A factor may turn out to be a number only after it is worked out, such as (3 − 5). Its value
    // is raised to the gathered power and multiplies or divides the constant.
    if (value->Degree() == 0) {
        const Rational k = Power(value->At(0), power);
        out.constant = denominator ? Rational(out.constant / k) : Rational(out.constant * k);
        return true;
    }
    out.Add({Typeset(WithoutBrackets(e)), *value, power, denominator});
    return true;
}

// A product or a quotient typed against zero whose factors the method of
// intervals reads as they stand: two factors with x or more, x in a
// divisor, or a power above the second.
std::optional<Factored> TypedProduct(const SchoolLine &line)
{
    // Exactly one side has to be a typed 0. With a zero on both sides or on neither the two flags
    // are equal and there is no product to read.
    const bool zeroRight = line.right.kind == SchoolKind::Number && line.right.value == 0;
    const bool zeroLeft = line.left.kind == SchoolKind::Number && line.left.value == 0;
    if (zeroRight == zeroLeft)
        return std::nullopt;
    Factored factored;
    if (!TypedFactors(zeroRight ? line.left : line.right, false, 1, factored))
        return std::nullopt;
    int degree = 0;
    bool divisor = false;
    for (const IntervalFactor &f : factored.factors) {
        degree += f.value.Degree() * f.power;
        divisor = divisor || f.denominator;
    }
    // What is left over is a single factor without a divisor and of degree at most 2 in all, which
    // the parabola handles: (x − 1)² > 0 is turned away here, while (x − 1)³ > 0 and (x − 1)(x −
    // 3) > 0 are kept.
    if (factored.written < 2 && !divisor && degree <= 2)
        return std::nullopt;
    return factored;
}

// ---- a polynomial taken apart

// P as a number times factors of degree 1 or 2: xᵏ and the numbers taken
// out, a cubic grouped; nothing when a factor of higher degree stays. A
// trinomial stays whole, as the pupil's working goes on with it.
std::optional<Factored> PolynomialFactors(const Poly &p)
{
    Factored factored;
    // A number, zero included, has no factors with x. It is settled first because the search for
    // the lowest power below would not stop on the zero polynomial.
    if (p.Degree() <= 0) {
        factored.constant = p.At(0);
        return factored;
    }
    std::size_t lowest = 0;
    while (p.At(lowest) == 0)
        ++lowest;
    // A polynomial of degree 1 or 2 with a free term is left whole, its content included. With no
    // free term, as in x² − 2x, the x is taken out below.
    if (lowest == 0 && p.Degree() <= 2) {
        factored.Add({ToExpr(p), p, 1, false});
        return factored;
    }
    // For −2x³ + 4x² + 6x the lowest power is 1, which leaves −2x² + 4x + 6. The content 2 takes a
    // minus because the leading coefficient is negative, so k = −2 and the rest is x² − 2x − 3.
    // The result is −2·x·(x² − 2x − 3).
    Poly rest = DivMod(p, Poly::Monomial(1, lowest)).first;
    Rational k = Content(rest.Coefficients());
    if (sgn(rest.Leading()) < 0)
        k = -k;
    factored.constant = k;
    rest = rest * Poly(1 / k);
    if (lowest > 0)
        factored.Add({X(), Poly::X(), static_cast<int>(lowest), false});
    // From degree 3 on grouping is the only way tried, and its failure is reported to the caller
    // as no result. When p is a single power of x with a number, the rest is a number too and adds
    // no factor.
    if (rest.Degree() >= 3) {
        const auto groups = Grouped(rest);
        if (!groups)
            return std::nullopt;
        factored.Add({ToExpr(groups->first), groups->first, 1, false});
        factored.Add({ToExpr(groups->second), groups->second, 1, false});
    } else if (rest.Degree() >= 1) {
        factored.Add({ToExpr(rest), rest, 1, false});
    }
    return factored;
}

Expr Bracketed(const IntervalFactor &f)
{
    // x alone goes without brackets, x² and not (x)²; everything else is bracketed even when its
    // power is 1, because it stands next to other factors.
    Expr e = f.value == Poly::X() ? X() : Paren(f.written);
    return f.power == 1 ? e : Pow(std::move(e), Digits(std::to_string(f.power)));
}

// k·f₁·f₂ as written: 2x(x − 1)², −(x + 3).
Expr ProductOf(const Rational &constant, const std::vector<const IntervalFactor *> &factors)
{
    // The number in front is left out when it is 1 or −1, unless there are no factors and nothing
    // else could be written. The minus is added at the end, around the whole product.
    std::vector<Expr> list;
    if (abs(constant) != 1 || factors.empty())
        list.push_back(Num(Rational(abs(constant))));
    // A lone factor with no number before it and no power is written as it is, so 1·(x − 1)
    // becomes x − 1, while 2(x − 1) keeps its brackets.
    for (const IntervalFactor *f : factors)
        list.push_back(factors.size() == 1 && list.empty() && f->power == 1 ? f->written : Bracketed(*f));
    Expr product = list.size() == 1 ? std::move(list.front()) : Juxt(std::move(list));
    return sgn(constant) < 0 ? Neg(std::move(product)) : product;
}

Expr FactoredExpr(const Factored &factored)
{
    // The lists hold pointers into `factored`, which outlives them. They let the factors be
    // reordered for writing while the stored order, in which the zeros are found, stays the same.
    std::vector<const IntervalFactor *> top, bottom;
    for (const IntervalFactor &f : factored.factors)
        (f.denominator ? bottom : top).push_back(&f);
    // x goes first, as a pupil writes it: x(x − 2).
    std::stable_partition(top.begin(), top.end(), [](const IntervalFactor *f) { return f->value == Poly::X(); });
    std::stable_partition(bottom.begin(), bottom.end(), [](const IntervalFactor *f) { return f->value == Poly::X(); });
    if (bottom.empty())
        return ProductOf(factored.constant, top);
    // The numerator is written with the absolute value of the constant, so that a minus goes once,
    // in front of the whole fraction.
    Expr numerator = ProductOf(abs(factored.constant), top);
    Expr quotient = Frac(std::move(numerator), ProductOf(1, bottom));
    return sgn(factored.constant) < 0 ? Neg(std::move(quotient)) : quotient;
}

// ---- the zeros and the signs

std::vector<ZeroAt> ZerosOf(const IntervalFactor &f, Steps &steps)
{
    // The zeros inherit the factor's power as their multiplicity, and the steps that find them are
    // added as they go. The factor is expected to be of degree 1 or 2, as both ways of building a
    // Factored here intend.
    std::vector<ZeroAt> zeros;
    if (f.value.Degree() == 1) {
        for (const Surd &x : SolveLinear(f.written, f.value, steps))
            zeros.push_back({x, f.power, f.denominator});
        return zeros;
    }
    const std::vector<Surd> found =
        RootSteps(Solve(f.value.At(2), f.value.At(1), f.value.At(0)), steps, {"x", true, false});
    // A double root counts twice for each time the factor is taken: (x² − 4x + 4)³ gives the zero
    // 2 with multiplicity 6, so the sign does not change there.
    for (const Surd &x : found)
        zeros.push_back({x, (found.size() == 1 ? 2 : 1) * f.power, f.denominator});
    // Without real roots the factor puts no point on the line, but its constant sign still counts:
    // RightmostSign includes it through the leading coefficient.
    if (found.empty())
        Say(steps, StepKind::RootCount, Words("Значит, множитель "), f.written, Words(" при любом "), X(),
            Words(sgn(f.value.Leading()) > 0 ? " положителен (" : " отрицателен ("),
            Rel(Sym("a"), sgn(f.value.Leading()) > 0 ? RelationSign::Greater : RelationSign::Less, Zero()),
            Words(") и не меняет знака."));
    return zeros;
}

// The sign of f right of all its zeros: each factor has the sign of its
// leading coefficient there.
int RightmostSign(const Factored &factored)
{
    // An even power is positive there whatever the factor. A factor of the denominator is treated
    // like one of the numerator, since a number and its reciprocal have the same sign. For −2(x −
    // 1)(3 − x) the signs −1, 1 and −1 give 1.
    int sign = sgn(factored.constant);
    for (const IntervalFactor &f : factored.factors)
        if (f.power % 2 != 0)
            sign *= sgn(f.value.Leading());
    return sign;
}

// Stricter than a positive rightmost sign: (1 − x)(3 − x) is positive far to the right, yet both
// factors are negative there, so the sentence about all factors being positive would be false.
bool AllPositive(const Factored &factored)
{
    return sgn(factored.constant) > 0 && std::all_of(factored.factors.begin(), factored.factors.end(),
                                                      [](const IntervalFactor &f) { return sgn(f.value.Leading()) > 0; });
}

// The marked points, the rule of signs, the sign on each interval, where
// f ∨ 0 holds: the lines of the method of intervals after the zeros.
Working SignsAndAnswer(Steps steps, const Factored &factored, std::vector<ZeroAt> zeros, Relation relation)
{
    // `factored` and `zeros` must describe the same expression, with the zeros already marked as
    // excluded where needed: here the chart is made and the steps are read off it.
    const int rightSign = RightmostSign(factored);
    InequalitySketch sketch = Chart(SketchMethod::Intervals, relation, std::move(zeros), rightSign);
    const char *signName = rightSign > 0 ? "положительно" : "отрицательно";
    if (sketch.points.empty()) {
        Say(steps, StepKind::Sketch, Words("Нулей нет: выражение при любом "), X(),
            Words(" сохраняет знак; каждый множитель имеет знак своего старшего коэффициента, поэтому выражение "),
            Words(signName), Words("."));
    } else {
        steps.push_back({StepKind::Sketch, Marking(sketch, "на координатной прямой")});
        Say(steps, StepKind::Sketch, Words("Правее всех отмеченных точек, при "),
            Rel(X(), RelationSign::Greater, Num(sketch.points.back().x)),
            Words(AllPositive(factored) ? ", все множители положительны"
                                        : ", каждый множитель имеет знак своего старшего коэффициента"),
            Words(", поэтому выражение "), Words(signName), Words("."));
        // The rule of signs is worded by parity after merging. (x − 1)(x − 3) has no even point,
        // (x − 1)²(x − 3)² has only even ones, and (x − 1)²(x − 3) needs the mixed sentence that
        // names x = 1.
        std::vector<Expr> even;
        for (const MarkedPoint &point : sketch.points)
            if (point.multiplicity % 2 == 0)
                even.push_back(Eq(X(), Num(point.x)));
        if (even.empty()) {
            Say(steps, StepKind::Sketch, Words("При переходе через каждую отмеченную точку знак выражения меняется."));
        } else if (even.size() == sketch.points.size()) {
            Say(steps, StepKind::Sketch,
                Words("Кратность каждой отмеченной точки чётная, поэтому при переходе через неё знак выражения "
                      "сохраняется."));
        } else {
            Runs runs{Words("При переходе через точку нечётной кратности знак выражения меняется, а через точку "
                            "чётной кратности (")};
            AppendList(runs, std::move(even));
            runs.emplace_back(Words(") — сохраняется."));
            steps.push_back({StepKind::Sketch, std::move(runs)});
        }
        Runs signs{Words("Знаки выражения на промежутках: ")};
        for (std::size_t i = 0; i < sketch.signs.size(); ++i) {
            if (i > 0)
                signs.emplace_back(Words(", "));
            // Interval i lies between points i − 1 and i; the first has no left end and the last
            // no right end. The ends are written open even at filled points, since the expression
            // is zero there and has neither sign.
            const IntervalEnd from = i == 0 ? IntervalEnd{} : IntervalEnd{sketch.points[i - 1].x, false};
            const IntervalEnd to = i == sketch.points.size() ? IntervalEnd{} : IntervalEnd{sketch.points[i].x, false};
            signs.emplace_back(Between(End(from), false, End(to), false));
            signs.emplace_back(Words(sketch.signs[i] > 0 ? " — «+»" : " — «−»"));
        }
        signs.emplace_back(Words("."));
        steps.push_back({StepKind::Sketch, std::move(signs)});
    }
    steps.push_back({StepKind::Reading, WhereTrue({Words(SignWord(relation))}, sketch.answer)});
    return Finish(std::move(steps), std::move(sketch));
}

// "Решим неравенство методом интервалов", then the zeros of every factor,
// numerator first, each line by line.
std::vector<ZeroAt> AllZeros(const Factored &factored, Steps &steps)
{
    // The counts choose the opening words and decide whether headings are needed. The test for an
    // empty denominator comes first, so it also covers an expression with no factors.
    std::size_t top = 0, bottom = 0;
    for (const IntervalFactor &f : factored.factors)
        ++(f.denominator ? bottom : top);
    const char *which = bottom == 0  ? " Найдём нули множителей."
                        : top == 0   ? " Числитель — число, найдём нули знаменателя."
                                     : " Найдём нули числителя и знаменателя.";
    Say(steps, StepKind::Transform, Words("Решим неравенство методом интервалов."), Words(which));
    std::vector<ZeroAt> zeros;
    // Two passes put all zeros of the numerator before those of the denominator, whatever order
    // the factors were typed in. The heading is written once in each pass, and only when both
    // sides have factors. The order of the returned list does not matter, as Chart sorts it.
    for (bool denominator : {false, true}) {
        bool first = true;
        for (const IntervalFactor &f : factored.factors) {
            if (f.denominator != denominator)
                continue;
            if (first && top > 0 && bottom > 0)
                Say(steps, StepKind::Transform, Words(denominator ? "Нули знаменателя:" : "Нули числителя:"));
            first = false;
            for (const ZeroAt &zero : ZerosOf(f, steps))
                zeros.push_back(zero);
        }
    }
    return zeros;
}

// Never returns, which is why callers may go on to use a polynomial's factors right after the
// branch that calls it.
[[noreturn]] void DoesNotFactor(const Poly &p)
{
    throw OutsideChapter("Это неравенство не решается способами этой главы: многочлен степени " +
                         std::to_string(p.Degree()) +
                         " не раскладывается на множители вынесением общего множителя или группировкой.");
}

// 0/(denominator) ∨ 0: the inequality 0 ∨ 0 wherever the denominator is not zero.
Working ZeroOverDenominator(Steps steps, const Lcd &lcd, Relation relation)
{
    // The numerator is zero everywhere, so the sign of the expression says nothing and the
    // relation alone decides: 1/(x − 2) ≥ 1/(x − 2) holds for every x except 2, and the same line
    // with > holds for none.
    const Expr zeroes = Rel(Zero(), SignOf(relation), Zero());
    Say(steps, StepKind::Transform, Words("Перенесём все слагаемые в левую часть и приведём к общему знаменателю: "
                                          "числитель обращается в нуль, и при всех допустимых "),
        X(), Words(" неравенство принимает вид "), zeroes, Words("."));
    std::vector<ZeroAt> zeros;
    // Under a strict relation the answer is empty wherever the denominator vanishes, so its zeros
    // are not looked for and the sketch has no points.
    if (!IsStrict(relation)) {
        Say(steps, StepKind::Transform, Words("Найдём нули знаменателя."));
        for (const auto &[f, n] : lcd.factors) {
            if (f.Degree() > 2)
                DoesNotFactor(f);
            for (const ZeroAt &zero : ZerosOf({ToExpr(f), f, n, true}, steps))
                zeros.push_back(zero);
        }
    }
    // The sign 0 on every interval makes ReadOff take all of them under ≤ or ≥ and none under < or
    // >. The zeros are marked as excluded, so they break the line into the intervals between them.
    InequalitySketch sketch = Chart(SketchMethod::Intervals, relation, std::move(zeros), 0);
    if (!sketch.points.empty())
        steps.push_back({StepKind::Sketch, Marking(sketch, "на координатной прямой")});
    steps.push_back({StepKind::Reading, WhereTrue({Words("Неравенство "), zeroes, Words(" верно")}, sketch.answer)});
    return Finish(std::move(steps), std::move(sketch));
}

// Everything carried to the left over the common denominator, the
// numerator taken apart into factors.
Working BroughtToFraction(const ReadEquationSides &line, Steps steps)
{
    const SchoolLine &typed = line.line;
    const Relation relation = *typed.relation;
    const RelationSign sign = SignOf(relation);
    Factored factored;
    // With no x in a divisor the line is a polynomial inequality: it is collected and factored,
    // and no restrictions are written.
    if (line.left.denominators.empty() && line.right.denominators.empty()) {
        const Poly p = BringPolynomial(line, steps);
        const auto factors = PolynomialFactors(p);
        if (!factors)
            DoesNotFactor(p);
        factored = *factors;
        Say(steps, StepKind::Transform, Words("Разложим левую часть на множители: "),
            Rel(FactoredExpr(factored), sign, Zero()), Words("."));
    } else {
        // The restrictions come first, because the common denominator is built from what they
        // return, and both sides are then brought to it. The denominator is kept and not
        // multiplied away, since its sign depends on x and could turn the inequality.
        const std::vector<Poly> zeros = Restrictions(line, steps);
        const Lcd lcd = LeastCommonDenominator(zeros, line);
        const std::optional<Poly> left = Cleared(line.left, lcd), right = Cleared(line.right, lcd);
        if (!left || !right)
            throw OutsideChapter("Это неравенство не решается способами этой главы: его знаменатели не приводятся "
                                 "к общему знаменателю из множителей, записанных в нём.");
        const Poly numerator = *left - *right;
        // Has to be asked before factoring: a zero numerator would give a product with constant 0
        // and no signs to tell apart.
        if (numerator.IsZero())
            return ZeroOverDenominator(std::move(steps), lcd, relation);
        Say(steps, StepKind::Transform, Words("Перенесём все слагаемые в левую часть и приведём к общему знаменателю "),
            lcd.written, Words(": "), Rel(Frac(ToExpr(numerator), lcd.written), sign, Zero()), Words("."));
        const auto top = PolynomialFactors(numerator);
        if (!top)
            DoesNotFactor(numerator);
        factored = *top;
        // The denominator's factors are added with their flag and power, so their zeros enter the
        // chart as excluded. A factor equal to one in the numerator is not cancelled, and its zero
        // stays out of the answer.
        for (const auto &[f, n] : lcd.factors) {
            if (f.Degree() > 2)
                DoesNotFactor(f);
            factored.Add({ToExpr(f), f, n, true});
        }
        // The line is written only when the numerator really split into two factors or more. For
        // x² − x over x − 2 there are 3 factors against 1 + 1, so it appears; x² − 5x + 6 stays
        // whole, 2 against 2, and the step would repeat the line before.
        if (numerator.Degree() >= 2 && factored.factors.size() > lcd.factors.size() + 1)
            Say(steps, StepKind::Transform, Words("Разложим числитель на множители: "),
                Rel(FactoredExpr(factored), sign, Zero()), Words("."));
    }
    // A statement of its own, because AllZeros writes into `steps`, which the next line moves
    // away; as two arguments of one call their order would not be fixed.
    std::vector<ZeroAt> zeros = AllZeros(factored, steps);
    return SignsAndAnswer(std::move(steps), factored, std::move(zeros), relation);
}

} // namespace

// ---- the kinds -------------------------------------------------------------------

std::optional<Working> QuadraticInequality(const ReadEquationSides &line)
{
    // Degree at most 2 is not enough: a line typed as a product, such as (x − 1)(x − 3) > 0, is
    // left to the method of intervals, where its zeros can be read without expanding.
    if (!IsInequality(line.line) || !line.difference || line.difference->Degree() > 2 || TypedProduct(line.line))
        return std::nullopt;
    return ByParabola(line);
}

std::optional<Working> IntervalsInequality(const ReadEquationSides &line)
{
    const SchoolLine &typed = line.line;
    // A line without x has no zeros to look for, so it is turned away before anything is taken
    // apart.
    if (!IsInequality(typed) || !HasUnknown(typed))
        return std::nullopt;
    const bool fractional = !line.left.denominators.empty() || !line.right.denominators.empty();
    const std::optional<Factored> factored = TypedProduct(typed);
    // The counterpart of the test in QuadraticInequality: a line with no x in a divisor, of degree
    // at most 2 and not typed as a product belongs to the parabola. Changing one test without the
    // other would leave a line to both kinds or to neither.
    if (!fractional && line.difference && line.difference->Degree() <= 2 && !factored)
        return std::nullopt;
    Steps steps;
    Say(steps, StepKind::Equation, Typeset(typed));
    if (factored) {
        if (fractional)
            Restrictions(line, steps);
        // 0 < f is read as f > 0, the expression on the left.
        Relation relation = *typed.relation;
        // When the zero is on the left the sides are exchanged and the relation turned: 0 < (x −
        // 1)(x − 3) becomes (x − 1)(x − 3) > 0. The steps below must use this local relation and
        // not the typed one.
        if (!(typed.right.kind == SchoolKind::Number && typed.right.value == 0)) {
            relation = Reversed(relation);
            Say(steps, StepKind::Transform, Words("Поменяем части неравенства местами, изменив его знак: "),
                Rel(Typeset(typed.right), SignOf(relation), Typeset(typed.left)), Words("."));
        }
        // In (x + 1)/(1/(x − 2)) ≥ 0 the factor x − 2 is counted in the numerator and its zero
        // arrives as allowed. The typed line is asked again for each zero, and 2 becomes excluded
        // before the chart decides which points are filled.
        std::vector<ZeroAt> zeros = AllZeros(*factored, steps);
        // A divisor inside a divisor puts its zeros in the numerator, yet x
        // is not allowed there either.
        for (ZeroAt &zero : zeros)
            zero.excluded = zero.excluded || MakesDenominatorZero(line, zero.x);
        return SignsAndAnswer(std::move(steps), *factored, std::move(zeros), relation);
    }
    // Reached when the line is not a product against zero that can be read as typed; everything
    // then goes to the left side and is factored from there.
    return BroughtToFraction(line, std::move(steps));
}

// ---- the answer ----------------------------------------------------------------------

SolutionSet ReadOff(const std::vector<MarkedPoint> &points, const std::vector<int> &signs, Relation relation)
{
    // The lambdas below index both lists by the same position, so a chart of the wrong size is
    // stopped here before it could be read past its end.
    if (signs.size() != points.size() + 1)
        throw std::logic_error("a sign chart needs one sign more than points");
    // Regions and points alternate: region 0, point 0, region 1, …, region n.
    const std::size_t n = points.size();
    // The 2n + 1 elements are numbered from the left: even ones are intervals, odd ones points. A
    // point is taken if it is filled, an interval by its sign; the sign 0 counts only when the
    // relation allows equality.
    const auto in = [&](std::size_t element) {
        if (element % 2 != 0)
            return points[element / 2].filled;
        const int sign = signs[element / 2];
        return sign == 0 ? !IsStrict(relation) : sign == WantedSign(relation);
    };
    // A run that begins with a point includes it. One that begins with an interval starts just
    // after the point before it, which was not taken, so that end is open; interval 0 has no left
    // end.
    const auto start = [&](std::size_t element) -> IntervalEnd {
        if (element % 2 != 0)
            return {points[element / 2].x, true};
        return element == 0 ? IntervalEnd{} : IntervalEnd{points[element / 2 - 1].x, false};
    };
    // The mirror image of `start`: an interval that closes a run stops before the next point, and
    // the last one, element 2n, has no right end.
    const auto finish = [&](std::size_t element) -> IntervalEnd {
        if (element % 2 != 0)
            return {points[element / 2].x, true};
        return element == 2 * n ? IntervalEnd{} : IntervalEnd{points[element / 2].x, false};
    };
    SolutionSet set;
    // Joins neighbouring elements that belong to the answer into the longest possible intervals.
    // For (x − 1)²(x − 3) ≥ 0 the signs are −, −, + and both points are filled: element 1 stands
    // alone and gives {1}, elements 3 and 4 join into [3; +∞).
    for (std::size_t e = 0; e <= 2 * n;) {
        if (!in(e)) {
            ++e;
            continue;
        }
        const std::size_t first = e;
        while (e + 1 <= 2 * n && in(e + 1))
            ++e;
        set.intervals.push_back({start(first), finish(e)});
        ++e;
    }
    return set;
}

Expr SetExpr(const SolutionSet &set)
{
    // A single point becomes a set in braces, so it can stand in a union beside intervals. The
    // empty set is not meant to come here; SetAnswerStep words it separately.
    std::vector<Expr> parts;
    for (const Interval &interval : set.intervals) {
        if (interval.IsPoint())
            parts.push_back(SetOf(Num(*interval.from.value)));
        else
            parts.push_back(Between(End(interval.from), interval.from.included, End(interval.to), interval.to.included));
    }
    if (parts.size() == 1)
        return std::move(parts.front());
    return Union(std::move(parts));
}

Step SetAnswerStep(const SolutionSet &set)
{
    Step step{StepKind::Answer, {Words("Ответ: ")}};
    if (set.IsEmpty()) {
        step.runs.emplace_back(Words("решений нет."));
    } else if (set.IsEverything()) {
        step.runs.emplace_back(X());
        step.runs.emplace_back(Words(" — любое число."));
    } else {
        // An answer of one number is written plainly, as 3, without the braces that SetExpr would
        // put around it.
        const bool alone = set.intervals.size() == 1 && set.intervals.front().IsPoint();
        step.runs.emplace_back(alone ? Num(*set.intervals.front().from.value) : SetExpr(set));
        step.runs.emplace_back(Words("."));
    }
    return step;
}

// Made from the same step that the working ends with, so the text and the typeset answer cannot
// differ.
std::string SetAnswerText(const SolutionSet &set) { return PlainText(SetAnswerStep(set)); }

bool SolutionSet::IsEverything() const
{
    // Looks at one interval only, and relies on touching intervals having been joined, as ReadOff
    // does. (−∞; 1) ∪ (1; +∞) is rightly not everything, since 1 is missing.
    return intervals.size() == 1 && !intervals.front().from.value && !intervals.front().to.value;
}

bool SolutionSet::Contains(const Surd &x) const
{
    // A missing end sets no bound on that side. At an end the number belongs only if the end is
    // included, and a failed test moves on to the next interval, because x may still lie in a
    // later one. The comparison is exact, so a root equal to an end is recognised as such.
    for (const Interval &interval : intervals) {
        if (interval.from.value) {
            const auto order = CompareExactly(x, *interval.from.value);
            if (order < 0 || (order == 0 && !interval.from.included))
                continue;
        }
        if (interval.to.value) {
            const auto order = CompareExactly(x, *interval.to.value);
            if (order > 0 || (order == 0 && !interval.to.included))
                continue;
        }
        return true;
    }
    return false;
}

} // namespace tamvel::algebra
