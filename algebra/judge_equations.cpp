// Lines that are equations: compared with the equation the pupil is solving
// by their sets of roots (within the restrictions), then the restrictions
// themselves, a substitution, and a root kept or rejected.
#include "judge_state.h"

#include "expr.h"
#include "plain_text.h"

#include <algorithm>
#include <bit>

namespace tamvel::algebra {

namespace {

// Judges lines that hold equations, restrictions, a substitution or a rejected root against
// goals_, the stack of equations the pupil is working on. An equation is reduced to a square-free
// polynomial whose real roots, less those in restrictions_, are its set; equal sets mean a sound
// step, whatever its form. When the sets differ, typical slips are replayed on the previous
// equation until one gives what the pupil wrote, and that slip is named. The pupil's equation then
// becomes the goal, so later lines are compared with it and one slip is not blamed twice. The
// explanations read the old goal and so must run before it is updated.
std::vector<const SchoolExpr *> TermsOf(const SchoolExpr &side)
{
    if (side.kind != SchoolKind::Sum)
        return {&side};
    std::vector<const SchoolExpr *> terms;
    for (const SchoolExpr &term : side.children)
        terms.push_back(&term);
    return terms;
}

// Whether p is a non-zero multiple of q.
bool Proportional(const Poly &p, const Poly &q)
{
    return !p.IsZero() && !q.IsZero() && p * Poly(q.Leading()) == q * Poly(p.Leading());
}

// A term that already has a minus loses it, so −3x turns into 3x and not −(−3x).
Expr Negated(const SchoolExpr &term)
{
    if (term.kind == SchoolKind::Negate)
        return Typeset(term.children.front());
    return Neg(Typeset(term));
}

// A side whose terms have all been moved away is written 0, and a single term stands without a sum
// around it.
Expr SumOf(std::vector<Expr> terms)
{
    if (terms.empty())
        return Digits("0");
    if (terms.size() == 1)
        return std::move(terms.front());
    return Add(std::move(terms));
}

// (u ± v)² in the tree: the squares of a sum of two terms.
void SquaresOfSums(const SchoolExpr &e, std::vector<const SchoolExpr *> &out)
{
    // Brackets around the base are looked through. The pointers put in out refer to nodes of this
    // very tree, which has to stay in place while they are used.
    if (e.kind == SchoolKind::Power && e.exponent == 2) {
        const SchoolExpr &base = WithoutBrackets(e.children.front());
        if (base.kind == SchoolKind::Sum && base.children.size() == 2)
            out.push_back(&e);
    }
    for (const SchoolExpr &child : e.children)
        SquaresOfSums(child, out);
}

// The node gets no position in the pupil's text, so errors are placed by the written trees, not by
// built ones.
SchoolExpr Node(SchoolKind kind, std::vector<SchoolExpr> children, int exponent = 0)
{
    SchoolExpr e;
    e.kind = kind;
    e.children = std::move(children);
    e.exponent = exponent;
    return e;
}

// The brackets make the whole term the base: 2x gives (2x)², not 2x².
SchoolExpr SquareOf(const SchoolExpr &e) { return Node(SchoolKind::Power, {Node(SchoolKind::Brackets, {e})}, 2); }

// The tree with the squares at `which` written u² ± v².
SchoolExpr WithWrongSquares(const SchoolExpr &e, const std::vector<const SchoolExpr *> &which)
{
    // Squares are matched by address, so `which` must come from SquaresOfSums on this same tree; a
    // copy would match nothing.
    if (std::find(which.begin(), which.end(), &e) != which.end()) {
        const SchoolExpr &base = WithoutBrackets(e.children.front());
        const SchoolExpr &v = base.children[1];
        // The minus is taken outside the square: (x − 3)² becomes x² − 3². Squaring the negated
        // term as it stands would give + 9, a different slip.
        SchoolExpr second = v.kind == SchoolKind::Negate ? Node(SchoolKind::Negate, {SquareOf(v.children.front())})
                                                         : SquareOf(v);
        return Node(SchoolKind::Sum, {SquareOf(base.children[0]), std::move(second)});
    }
    // Rebuilds the tree from the children up, leaving the pupil's own untouched. A square that was
    // replaced above is not searched further for squares inside it.
    SchoolExpr copy = e;
    for (std::size_t i = 0; i < e.children.size(); ++i)
        copy.children[i] = WithWrongSquares(e.children[i], which);
    return copy;
}

std::string Letter(char letter) { return std::string(1, letter); }

} // namespace

// Takes the formulas of one line, several when they are joined by «или», and compares their
// combined roots with the goal for the letter. With no goal for that letter the line is left
// alone.
void Checker::Judge::JudgeEquation(const std::vector<const Formula *> &parts, char letter)
{
    Goal *top = TopOf(letter);
    if (!top)
        return;
    Poly set(1);
    std::vector<Poly> branches;
    std::optional<EquationValue> single;
    const Formula &first = *parts.front();
    for (const Formula *f : parts) {
        const std::size_t n = f->sides.size();
        // A = B = 0: the sides before the last are the same expression rewritten.
        for (std::size_t i = 0; i + 2 < n; ++i) {
            // Fractions are compared by cross-multiplying, so no division is needed. A side that
            // cannot be expanded is passed over without an error.
            const auto a = Expand(f->sides[i], letter), b = Expand(f->sides[i + 1], letter);
            if (!a || !b || a->numerator * b->denominator == b->numerator * a->denominator)
                continue;
            std::vector<const SchoolExpr *> squares;
            SquaresOfSums(f->sides[i], squares);
            // Tries the slip (a ± b)² = a² ± b² on the left side of the pair: in (x + 1)² = x² + 1
            // = 0 the sides differ, but the wrong square gives x² + 1, and the error is named
            // after it.
            const auto wrong = squares.empty() ? std::nullopt : Expand(WithWrongSquares(f->sides[i], squares), letter);
            if (wrong && wrong->numerator * b->denominator == b->numerator * wrong->denominator)
                Fail(Rule::SquareOfSum, "Квадрат суммы: (a ± b)² = a² ± 2ab + b², удвоенное произведение не пропускают.",
                     ShowExpr(f->sides[i]) + " = " + PlainText(ToExpr(a->numerator, Letter(letter))), f->sides[i + 1].begin);
            else
                Fail(Rule::Arithmetic, ShowExpr(f->sides[i]) + " ≠ " + ShowExpr(f->sides[i + 1]) + ".",
                     ShowExpr(f->sides[i]) + " = " + PlainText(ToExpr(a->numerator, Letter(letter))), f->sides[i + 1].begin);
            return;
        }
        // The last two sides are the equation itself; in A = B = 0 that is B = 0.
        const auto value = EquationOf(f->sides[n - 2], f->sides[n - 1], letter);
        if (!value) {
            // Roots in the coefficients: the lines on this equation are not judged.
            if (!Top().opaque || Top().letter != letter) {
                // Pushed above the known goals, not in place of one, so that FindGoal can still
                // return to them later. An opaque goal already on top for this letter is reused.
                Goal opaque;
                opaque.letter = letter;
                opaque.opaque = true;
                goals_.push_back(std::move(opaque));
            }
            return;
        }
        if (value->numerator.IsZero())
            return; // true for every x: not judged
        // Roots that make a written denominator zero are no roots of the equation and are taken
        // out first. Square-free form makes multiplicity irrelevant: (x − 2)² and x − 2 give the
        // same set.
        Poly own = SquareFree(WithoutRootsOf(value->numerator, value->excluded));
        // restrictions_ speaks of x, so it is not applied to an equation in t.
        if (letter == 'x')
            own = SquareFree(WithoutRootsOf(own, restrictions_));
        // A product has the roots of both factors, so it serves as the union of the parts joined
        // by «или».
        set = set * own;
        branches.push_back(own);
        if (parts.size() == 1)
            single = value;
    }
    // The parts may share a root, which the product would repeat.
    set = SquareFree(set);
    // Noted before the comparison, so an equation that turns out wrong is recorded too.
    writtenSets_.push_back({verdicts_.size(), set});
    if (single) {
        // f₁·f₂ = 0: each factor with the letter is a way on.
        branches.clear();
        const Formula &f = first;
        const SchoolExpr &l = WithoutBrackets(f.sides[f.sides.size() - 2]), &r = WithoutBrackets(f.sides.back());
        // The zero may stand on either side: x(x − 3) = 0 and 0 = x(x − 3) both give the product.
        const SchoolExpr *product = r.kind == SchoolKind::Number && r.value == 0 ? &l
                                    : l.kind == SchoolKind::Number && l.value == 0 ? &r
                                                                                    : nullptr;
        // For 5x(x − 3) = 0 the branches are x and x − 3; the constant 5 has degree 0 and offers
        // no equation to solve.
        if (product && product->kind == SchoolKind::Product)
            for (const SchoolExpr &factor : product->children)
                if (auto p = Expand(factor, letter); p && p->denominator.IsConstant() && p->numerator.Degree() >= 1) {
                    Poly own = SquareFree(p->numerator);
                    if (letter == 'x')
                        own = SquareFree(WithoutRootsOf(own, restrictions_));
                    branches.push_back(own);
                }
    }
    const auto update = [&](Goal &g) {
        if (single) {
            const Formula &f = first;
            g.left = f.sides[f.sides.size() - 2];
            g.right = f.sides.back();
            const bool same = g.difference && single->difference && Proportional(*g.difference, *single->difference);
            // The pupil's a, b, c and D stay valid as long as the new equation is a multiple of
            // the old one, such as 2x² − 4x = 0 after x² − 2x = 0. Otherwise they belong to an
            // equation no longer being solved and are dropped.
            if (!same) {
                g.names.clear();
                g.chosen.reset();
                g.disc.reset();
            }
            g.difference = single->difference;
        } else {
            g.left.reset();
            g.right.reset();
        }
        // Fewer than two branches are no split, so those found earlier stay.
        if (branches.size() >= 2)
            g.branches = branches;
    };
    // An opaque goal has no set to compare with, so this line cannot be wrong: it either returns
    // to a goal with the same roots or starts a new one in place of the opaque goal.
    if (top->opaque) {
        // Back from an equation that was not judged: to a known one, or on from here.
        if (FindGoal(letter, {}, &set)) {
            update(*TopOf(letter));
            return;
        }
        Goal fresh = MakeGoal(set, letter);
        *top = std::move(fresh);
        update(*top);
        return;
    }
    if (!top->every && SameRealRoots(set, top->set)) {
        // Goals above this one, such as the equation in t, are closed when the pupil writes an
        // equivalent equation for the lower goal. The position is worked out from the pointer
        // before the stack is cut.
        goals_.resize(static_cast<std::size_t>(top - goals_.data()) + 1);
        Goal &g = Top();
        // With no roots on either side, any equation has "the same roots":
        // a slip that gives exactly this equation is still a slip.
        const bool slip = CountRealRoots(set) == 0 && single && single->difference && g.difference && g.left &&
                          g.right && !Proportional(*g.difference, *single->difference) &&
                          ExplainTransform(g, *single->difference, letter, first.begin);
        // Must come after ExplainTransform, which reads the previous sides and difference that
        // update overwrites.
        update(g);
        if (slip)
            g.difference = single->difference;
        return;
    }
    // The roots may match another goal for this letter although they differ from the top one;
    // going over to it is no error.
    if (FindGoal(letter, {}, &set)) {
        update(*TopOf(letter));
        return;
    }

    // Not the same roots: which error gives exactly this equation.
    goals_.resize(static_cast<std::size_t>(TopOf(letter) - goals_.data()) + 1);
    // From here on g is the goal the line failed to match, with nothing above it on the stack.
    Goal &g = Top();
    const std::size_t at = first.begin;
    // Empty for a line with «или» or with the letter in a denominator; the replay of slips needs a
    // polynomial difference and is then skipped.
    const std::optional<Poly> mine = single ? single->difference : std::nullopt;
    // Taken now, while g still holds the previous equation, since this is the correction shown to
    // the pupil.
    const std::string standard = StandardForm(g);
    bool explained = false;
    if (mine && g.left && g.right && g.difference)
        explained = ExplainTransform(g, *mine, letter, at);
    // The explanations run from the specific to the general, and the first that fits is the one
    // reported.
    if (!explained) {
        if (const auto why = ExplainProductEqualsNumber(g, set)) {
            Fail(why->rule, why->message, standard, at);
            explained = true;
        }
    }
    if (!explained && !g.every && CountRealRoots(set) < CountRealRoots(g.set) &&
        CountRealRoots(WithoutRootsOf(set, g.set)) == 0 && g.roots) {
        // The pupil has fewer roots and no new ones, so something was lost. After x² = 3x the line
        // x = 3 has the set x − 3, which is −3 at 0 and 0 at 3: the lost root is 0.
        Values lost;
        for (const Surd &r : *g.roots)
            if (!set.Value(r).IsZero())
                lost.push_back(r);
        if (lost.size() == 1 && lost.front().IsZero()) {
            std::string correct = standard;
            // Without a constant term x can be taken out: x² − 3x divided by x leaves x − 3, shown
            // as x(x − 3) = 0. A negative leading coefficient is turned round, which is allowed
            // because the other side is 0.
            if (g.difference && g.difference->At(0) == 0) {
                Poly rest = DivMod(*g.difference, Poly::X()).first;
                if (sgn(rest.Leading()) < 0)
                    rest = -rest;
                correct = PlainText(Eq(Juxt(Sym(Letter(letter)), Paren(ToExpr(rest, Letter(letter)))), Digits("0")));
            }
            Fail(Rule::LostZeroRoot,
                 "Делить обе части уравнения на " + Letter(letter) + " нельзя: " + Letter(letter) +
                     " может быть равен нулю, и корень " + Letter(letter) + " = 0 теряется. Вынесите " + Letter(letter) +
                     " за скобки.",
                 correct, at);
        } else {
            // With other roots lost the correction lists the full set, joined by «или».
            std::string correct;
            for (const Surd &r : *g.roots)
                correct += (correct.empty() ? "" : " или ") + Letter(letter) + " = " + ShowValue(r);
            Fail(Rule::MissingRoot,
                 std::string(lost.size() == 1 ? "Потерян корень " : "Потеряны корни ") + ShowValues(lost) +
                     ": у уравнения корни " + ShowValues(*g.roots) + ".",
                 correct, at);
        }
        explained = true;
    }
    // An equation ax² + c = 0 without real roots, solved as if the sign did not matter: for x² + 9
    // = 0 a pupil who writes x = ±3 has the set x² − 9, that is ax² − c, while x² = −9 has no
    // roots.
    if (!explained && g.difference && g.difference->Degree() == 2 && g.difference->At(1) == 0 &&
        CountRealRoots(g.set) == 0) {
        const Rational a = g.difference->At(2), c = g.difference->At(0);
        if (SameRealRoots(set, Poly({-c, 0, a}))) {
            Fail(Rule::SqrtOfNegative,
                 "Квадрат числа не может быть отрицательным: " + PlainText(Square(Sym(Letter(letter)))) + " = " +
                     Show(-c / a) + " не имеет корней.",
                 "корней нет", at);
            explained = true;
        }
    }
    // No known slip fits, so the message just names the difference: from roots 2 and 3 to 2 and −3
    // it says that 3 is lost and −3 is extra. If either list of roots is not known exactly, the
    // detail is left out.
    if (!explained) {
        std::string detail;
        const auto mineRoots = RealRoots(set);
        if (g.roots && mineRoots) {
            Values lost, gained;
            for (const Surd &r : *g.roots)
                if (std::find(mineRoots->begin(), mineRoots->end(), r) == mineRoots->end())
                    lost.push_back(r);
            for (const Surd &r : *mineRoots)
                if (std::find(g.roots->begin(), g.roots->end(), r) == g.roots->end())
                    gained.push_back(r);
            if (!lost.empty())
                detail += std::string(lost.size() == 1 ? ": корень " : ": корни ") + ShowValues(lost) +
                          (lost.size() == 1 ? " потерян" : " потеряны");
            if (!gained.empty())
                detail += std::string(detail.empty() ? ": " : ", ") +
                          (gained.size() == 1 ? "появился лишний корень " : "появились лишние корни ") +
                          ShowValues(gained);
        }
        Fail(Rule::Arithmetic, "Это уравнение не равносильно предыдущему" + detail + ".", standard, at);
    }
    // The pupil goes on from the equation written.
    g.set = set;
    g.every = false;
    g.roots = RealRoots(set);
    // Roots named and branches found so far were those of the replaced equation.
    g.claimed.clear();
    g.branches.clear();
    update(g);
    if (single)
        g.difference = single->difference;
}

// Recognises factors set equal to a non-zero number: (x − 1)(x − 2) = 6 solved as x − 1 = 6 or x −
// 2 = 6, with roots 7 and 8.
std::optional<Explanation> Checker::Judge::ExplainProductEqualsNumber(const Goal &g, const Poly &set) const
{
    // A set without real roots would pass the last test below with nothing to compare, so it is
    // refused here.
    if (!g.left || !g.right || CountRealRoots(set) == 0)
        return std::nullopt;
    const SchoolExpr &l = WithoutBrackets(*g.left), &r = WithoutBrackets(*g.right);
    const SchoolExpr *product = l.kind == SchoolKind::Product ? &l : r.kind == SchoolKind::Product ? &r : nullptr;
    if (!product)
        return std::nullopt;
    // The other side must be a single non-zero rational number, worked out without any of the
    // pupil's names. Zero is left out because splitting a product equal to 0 is correct.
    const Evaluation number = Evaluate(product == &l ? r : l, {});
    if (number.values.size() != 1 || !number.values.front().IsRational() || number.values.front().IsZero())
        return std::nullopt;
    const Rational n = number.values.front().ToRational();
    Poly wrong(1);
    // Each factor equals p/d with a constant d, so p/d = n becomes p − n·d = 0; for (x − 1)/2 = 6
    // that is x − 1 − 12.
    for (const SchoolExpr &factor : product->children)
        if (const auto p = Expand(factor, g.letter); p && p->denominator.IsConstant() && p->numerator.Degree() >= 1)
            wrong = wrong * (p->numerator - Poly(n * p->denominator.Leading()));
    // The pupil may have written just one of the wrong equations, so it is enough that the set has
    // no root outside the wrong ones.
    if (wrong.Degree() < 1 || CountRealRoots(WithoutRootsOf(set, wrong)) != 0)
        return std::nullopt;
    return Explanation{Rule::NotStandardForm, "Произведение равно " + Show(n) + ", а не нулю: приравнивать множители к " +
                                                  Show(n) + " нельзя. Раскройте скобки и перенесите всё в левую часть."};
}

// Replays slips on the goal's previous equation and reports the one whose result is a multiple of
// mine. The callers make sure that left, right and difference are set. Returns whether an error
// was reported.
bool Checker::Judge::ExplainTransform(const Goal &g, const Poly &mine, char letter, std::size_t at)
{
    const std::string standard = StandardForm(g);
    bool explained = false;
    const std::vector<const SchoolExpr *> left = TermsOf(*g.left), right = TermsOf(*g.right);
    const std::size_t n = left.size() + right.size();
    std::vector<std::optional<Poly>> values;
    // Terms of both sides share one numbering, the left ones first; the bits of the masks below
    // follow it. Constant denominators are divided out so that the terms can be added to the
    // difference.
    for (std::size_t i = 0; i < n; ++i) {
        const auto term = Expand(*(i < left.size() ? left[i] : right[i - left.size()]), letter);
        values.push_back(term && term->denominator.IsConstant()
                             ? std::optional<Poly>(term->numerator * Poly(1 / term->denominator.Leading()))
                             : std::nullopt);
    }
    const bool known = std::all_of(values.begin(), values.end(), [](const auto &v) { return v.has_value(); });
    // Each non-empty choice of terms is tried, at most 2¹⁰ − 1 = 1023 of them, which is why the
    // number of terms is limited.
    if (known && n <= 10) {
        // Fewest terms moved first: that is the slip to name.
        std::vector<unsigned> masks;
        for (unsigned mask = 1; mask < (1u << n); ++mask)
            masks.push_back(mask);
        // The sort is stable, so among choices of equal size the lower mask comes first.
        std::stable_sort(masks.begin(), masks.end(),
                         [](unsigned x, unsigned y) { return std::popcount(x) < std::popcount(y); });
        for (const unsigned mask : masks) {
            if (explained)
                break;
            Poly wrong = *g.difference;
            // A left term carried over unchanged goes from +v to −v in left minus right, a change
            // of −2v; a right one changes it by +2v. For x² = 5x − 6 the difference is x² − 5x +
            // 6, and moving 5x with its sign kept gives x² + 5x + 6.
            for (std::size_t i = 0; i < n; ++i)
                if (mask & (1u << i))
                    wrong = i < left.size() ? wrong - *values[i] * Poly(2) : wrong + *values[i] * Poly(2);
            // Moving all the terms just changes the sign of the whole difference, which is the
            // same equation and no slip, so such a choice is skipped before the match with the
            // pupil's line counts.
            if (Proportional(*g.difference, wrong) || !Proportional(mine, wrong))
                continue;
            std::vector<Expr> newLeft, newRight;
            std::string moved;
            // Builds the correct form of the same move: the chosen terms change sides and sign,
            // the rest stay. The message shows the first moved term as the example.
            for (std::size_t i = 0; i < n; ++i) {
                const SchoolExpr &term = *(i < left.size() ? left[i] : right[i - left.size()]);
                const bool away = mask & (1u << i);
                if (away && moved.empty())
                    moved = ShowExpr(term) + " → " +
                            PlainText(Negated(term));
                // True for a left term that stays and for a right term that moves: both end up on
                // the left.
                auto &side = (i < left.size()) != away ? newLeft : newRight;
                side.push_back(away ? Negated(term) : Typeset(term));
            }
            Fail(Rule::MoveWithoutSign,
                 "При переносе через знак «=» слагаемое меняет знак на противоположный: " + moved + ".",
                 PlainText(Eq(SumOf(std::move(newLeft)), SumOf(std::move(newRight)))), at);
            explained = true;
        }
    }
    // Addresses from both sides go into one list, and each tree picks out its own squares.
    std::vector<const SchoolExpr *> squares;
    SquaresOfSums(*g.left, squares);
    SquaresOfSums(*g.right, squares);
    if (!explained && !squares.empty()) {
        // All the squares are expanded wrongly at once: (x + 1)² = 4 gives x² + 1 = 4, so a
        // pupil's x² − 3 = 0 is recognised.
        const auto wrong = EquationOf(WithWrongSquares(*g.left, squares), WithWrongSquares(*g.right, squares), letter);
        if (wrong && wrong->difference && Proportional(mine, *wrong->difference)) {
            const SchoolExpr &power = *squares.front();
            // Within this block `right` is the expanded square and hides the list of right-hand
            // terms above.
            const auto right = Expand(power, letter);
            const auto l = Expand(*g.left, letter), r = Expand(*g.right, letter);
            std::string expanded = standard;
            // The correction is the equation with both sides multiplied out; if a side does not
            // expand to a polynomial, the standard form is shown instead.
            if (l && r && l->denominator.IsConstant() && r->denominator.IsConstant())
                expanded = PlainText(Eq(ToExpr(l->numerator * Poly(1 / l->denominator.Leading()), Letter(letter)),
                                        ToExpr(r->numerator * Poly(1 / r->denominator.Leading()), Letter(letter))));
            Fail(Rule::SquareOfSum,
                 "Квадрат суммы: (a ± b)² = a² ± 2ab + b²: " + ShowExpr(power) + " = " +
                     (right ? PlainText(ToExpr(right->numerator, Letter(letter))) : std::string("…")) + ".",
                 expanded, at);
            explained = true;
        }
    }
    return explained;
}

// Checks a line with «≠», written either as x ≠ 2 or as x − 2 ≠ 0. A value that is excluded
// without need is an error; a restriction left out is not reported here.
void Checker::Judge::JudgeRestriction(const Formula &f)
{
    const auto zeros = RealRoots(restrictions_);
    std::string correct = "ОДЗ: ";
    if (zeros && !zeros->empty()) {
        for (std::size_t i = 0; i < zeros->size(); ++i)
            correct += (i ? ", x ≠ " : "x ≠ ") + ShowValue((*zeros)[i]);
    } else {
        correct = "ограничений нет";
    }
    const SchoolExpr &left = WithoutBrackets(f.sides.front());
    if (left.kind == SchoolKind::Unknown) {
        const Evaluation e = Evaluate(f.sides[1], Env(Top()));
        // Each value must be a zero of restrictions_; the first that is not ends the check, so the
        // line gets one error.
        for (const Surd &v : e.values)
            if (!IsRestrictionZero(v)) {
                Fail(Rule::Arithmetic,
                     "При x = " + ShowValue(v) + " знаменатели не обращаются в нуль: это значение x допустимо.", correct,
                     f.sides[1].begin);
                return;
            }
        return;
    }
    // The form x − 2 ≠ 0 is read as the equation x − 2 = 0, whose roots are the values excluded.
    const auto value = EquationOf(f.sides[0], f.sides[1], 'x');
    if (!value || value->numerator.IsZero())
        return;
    // Any root left after removing those of restrictions_ is a value at which no denominator
    // vanishes.
    if (CountRealRoots(WithoutRootsOf(value->numerator, restrictions_.IsConstant() ? Poly(1) : restrictions_)) > 0)
        Fail(Rule::Arithmetic, ShowExpr(f.sides[0]) + " — не знаменатель этого уравнения: при " +
                                   ShowExpr(f.sides[0]) + " = 0 его знаменатели не обращаются в нуль.",
             correct, f.sides[0].begin);
}

// Follows t = Q(x), written either way round, and opens a goal for the equation in t above the one
// in x. Lines it cannot follow leave the goals as they were.
void Checker::Judge::JudgeSubstitution(const Formula &f)
{
    if (f.sides.size() != 2)
        return;
    const bool tFirst = WithoutBrackets(f.sides[0]).kind == SchoolKind::Name && WithoutBrackets(f.sides[0]).name == "t";
    const SchoolExpr &t = WithoutBrackets(f.sides[tFirst ? 0 : 1]);
    const SchoolExpr &q = f.sides[tFirst ? 1 : 0];
    if (t.kind != SchoolKind::Name || t.name != "t" || ContainsName(q, "t"))
        return;
    Goal *x = TopOf('x');
    const auto value = Expand(q, 'x');
    if (!x || !x->difference || !value || !value->denominator.IsConstant())
        return;
    const Poly substitution = value->numerator * Poly(1 / value->denominator.Leading());
    // Rewrites the equation in powers of Q: with t = x², x⁴ − 5x² + 4 becomes t² − 5t + 4.
    const auto inT = InPowersOf(*x->difference, substitution);
    if (!inT || inT->Degree() < 1)
        return; // a substitution this checker cannot follow is not judged
    // All work through x comes before the push, which may move the goals in memory and leave the
    // pointer dangling. Values of t from an earlier substitution no longer apply and are cleared.
    x->substitution = substitution;
    x->tValues.clear();
    goals_.resize(static_cast<std::size_t>(x - goals_.data()) + 1);
    // The set is square-free for comparing roots, while difference keeps the full polynomial: t² −
    // 4t + 4 still has its own a, b and c, though its set is t − 2.
    Goal goal = MakeGoal(SquareFree(*inT), 't');
    goal.difference = *inT;
    goals_.push_back(std::move(goal));
}

// Judges a remark that a value of x or t is kept or thrown out; `rejected` tells which. Both wrong
// ways are errors: discarding a good value and keeping a bad one.
void Checker::Judge::JudgeRejection(const Formula &f, bool rejected)
{
    const SchoolExpr &head = WithoutBrackets(f.sides.front());
    const bool inT = head.kind == SchoolKind::Name && head.name[0] == 't';
    // Recorded before the value is evaluated, so a value that cannot be computed exactly is noted
    // as well.
    if (f.sides.size() >= 2)
        checked_.push_back({verdicts_.size(), Looked(inT ? 't' : 'x', f.sides.back())});
    const Evaluation e = Evaluate(f.sides.back(), Env(Top()));
    if (e.failure != Failure::None || f.sides.size() < 2)
        return;
    const std::size_t at = f.sides.back().begin;
    for (const Surd &v : e.values) {
        const std::string shown = (inT ? "t = " : "x = ") + ShowValue(v);
        if (inT) {
            Goal *x = TopOf('x');
            // Without a recorded substitution x² is assumed.
            const Poly q = x && x->substitution ? *x->substitution : Poly::Monomial(1, 2);
            // Q(x) − t is built with rational coefficients, so an irrational t is not judged.
            if (!v.IsRational())
                continue;
            // t is suitable if Q(x) = t has a real root: with t = x², t = 4 gives x² − 4 with two
            // roots, and t = −1 gives x² + 1 with none.
            const Poly back = q - Poly(v.ToRational());
            const bool unsuitable = CountRealRoots(back) == 0;
            const std::string equation = PlainText(Eq(ToExpr(q), Num(v.ToRational())));
            if (rejected && !unsuitable)
                Fail(Rule::MissingRoot, shown + " подходит: уравнение " + equation + " имеет корни, их терять нельзя.",
                     shown + " подходит", at);
            else if (!rejected && unsuitable)
                Fail(Rule::SqrtOfNegative, shown + " не подходит: уравнение " + equation + " не имеет корней.",
                     shown + " не подходит", at);
            // A value of t leaves the list only when rejecting it was right; after a wrong
            // rejection it stays.
            if (rejected && unsuitable && x)
                std::erase(x->tValues, v);
            continue;
        }
        // For x the test is whether the value makes a denominator zero, so rejecting is right
        // exactly at the zeros of restrictions_.
        const bool zero = IsRestrictionZero(v);
        if (rejected && !zero)
            Fail(Rule::MissingRoot,
                 shown + " входит в ОДЗ: при x = " + ShowValue(v) + " знаменатели не равны нулю, отбрасывать этот корень нельзя.",
                 shown + " входит в ОДЗ", at);
        else if (!rejected && zero)
            Fail(Rule::ExtraneousRoot,
                 shown + " не входит в ОДЗ: знаменатель " + DenominatorAt(v) + " при x = " + ShowValue(v) +
                     " равен нулю, это посторонний корень.",
                 shown + " не входит в ОДЗ", at);
        // Kept for JudgeAnswer, which reports the value as extraneous if the pupil still lists it
        // in the answer.
        if (rejected && zero)
            rejected_.push_back(v);
    }
}

} // namespace tamvel::algebra
