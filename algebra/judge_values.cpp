// Lines that name a value: a chain of equalities for a quantity (a, k, D,
// x₁,₂ …), the roots of an equation, a compound of the letters (x₁ + x₂,
// √D), a plain equality of numbers, and a condition (D > 0). Each link is
// compared with what the pupil's own earlier values give.
#include "judge_state.h"

#include "expr.h"
#include "plain_text.h"

#include <algorithm>

namespace tamvel::algebra {

namespace {

// x₁ … x₄, x₁,₂, x₃,₄ and the same of t; not x₀, the vertex.
bool IsRootName(const std::string &name)
{
    // Looks at the first two characters alone, so x1,2 passes as well as x1. A bare x or t is too
    // short, and x0 fails on its digit.
    return name.size() >= 2 && (name[0] == 'x' || name[0] == 't') && name[1] >= '1' && name[1] <= '4';
}

// The number of decimals a link is rounded to, or nothing when it must match exactly. The link at
// side − 1 stands before this side, hence the test for side > 0.
std::optional<int> LinkDecimals(const Formula &f, std::size_t side)
{
    if (const auto d = TypedDecimals(f.sides[side]))
        return d;
    // x ≈ 3: an integer after ≈ is rounded too.
    if (side > 0 && f.links[side - 1] == Link::Approx && WithoutBrackets(f.sides[side]).kind == SchoolKind::Number)
        return 0;
    return std::nullopt;
}

bool Once(const Values &values, const Surd &x) { return std::find(values.begin(), values.end(), x) != values.end(); }

} // namespace

// Sorts a formula by its shape and hands it to one judge. The tests run from the most particular
// to the most general and each ends the function, so changing their order changes which judge a
// line gets.
void Checker::Judge::JudgeFormula(const Formula &f, const ClauseWords &words)
{
    const auto any = [&f](auto test) { return std::any_of(f.sides.begin(), f.sides.end(), test); };
    const bool hasX = any([](const SchoolExpr &s) { return Contains(s, SchoolKind::Unknown); });
    const bool hasT = any([](const SchoolExpr &s) { return ContainsName(s, "t"); });
    const bool equality = std::all_of(f.links.begin(), f.links.end(), IsEquality);
    // For the hint, whether or not the line can be judged (roots in the
    // coefficients leave it opaque): the name written, the roots related.
    if (const SchoolExpr &head = WithoutBrackets(f.sides.front()); head.kind == SchoolKind::Name && IsEquality(f.links.front()))
        writtenNames_.push_back({verdicts_.size(), head.name});
    else if (head.kind == SchoolKind::Sum || head.kind == SchoolKind::Product)
        for (const SchoolExpr &term : head.children)
            if (const SchoolExpr &n = WithoutBrackets(term); n.kind == SchoolKind::Name && IsRootName(n.name)) {
                // One entry for the line is enough, so the search stops at the first root name.
                // The size of verdicts_ serves as the line number, counted from 1.
                relations_.push_back({verdicts_.size(), n.name[0]});
                break;
            }
    // «x = 2 не входит в ОДЗ», «t₁ = −4 не подходит»: a value, not a formula.
    const SchoolExpr &first = WithoutBrackets(f.sides.front());
    // Two sides, a lone x, t or root name on the left and neither unknown on the right. x² = 4 or
    // x = 6 − x does not count as a value even beside words of rejection.
    const bool value = (first.kind == SchoolKind::Unknown ||
                        (first.kind == SchoolKind::Name && (first.name == "t" || IsRootName(first.name)))) &&
                       f.sides.size() == 2 && !Contains(f.sides[1], SchoolKind::Unknown) && !ContainsName(f.sides[1], "t");
    if ((words.reject || words.accept) && value && equality) {
        Kind(LineKind::Rejection);
        JudgeRejection(f, words.reject);
        return;
    }
    // D = 49 − 24 = 25 > 0: the chain, then the condition on its value.
    if (!equality && IsEquality(f.links.front()) && f.sides.size() > 2) {
        // For D = 49 − 24 = 25 > 0 this counts 2 equalities. The chain gets the sides D, 49 − 24
        // and 25, the condition gets 25 and 0, so the side where they meet belongs to both.
        std::size_t equal = 0;
        while (equal < f.links.size() && IsEquality(f.links[equal]))
            ++equal;
        // Neither half can enter this branch again: the chain holds equalities alone, and the
        // condition starts with a link that is not one.
        Formula chain, condition;
        chain.sides.assign(f.sides.begin(), f.sides.begin() + static_cast<std::ptrdiff_t>(equal) + 1);
        chain.links.assign(f.links.begin(), f.links.begin() + static_cast<std::ptrdiff_t>(equal));
        condition.sides.assign(f.sides.begin() + static_cast<std::ptrdiff_t>(equal), f.sides.end());
        condition.links.assign(f.links.begin() + static_cast<std::ptrdiff_t>(equal), f.links.end());
        chain.begin = f.begin;
        condition.begin = f.sides[equal].begin;
        // «t = (−5 − √34)/3 < 0»: a value looked at, not all the roots.
        ClauseWords one = words;
        one.oneCase = true;
        JudgeFormula(chain, one);
        JudgeFormula(condition, words);
        return;
    }
    if (!equality) {
        // A single ≠ with x in it is a restriction on the unknown. The other lines with an
        // inequality are checked as statements about known values, such as D > 0.
        if (hasX && f.links.size() == 1 && f.links.front() == Link::NotEqual) {
            Kind(LineKind::Restriction);
            restrictionLines_.push_back(verdicts_.size());
            JudgeRestriction(f);
        } else {
            Kind(LineKind::Conclusion);
            JudgeCondition(f);
        }
        return;
    }
    // This must come before the test for a single letter: t = x² has a bare t on the left and
    // would otherwise be read as a root.
    if (hasX && hasT) {
        Kind(LineKind::Substitution);
        substitutionLines_.push_back(verdicts_.size());
        JudgeSubstitution(f);
        return;
    }
    if (hasX || hasT) {
        const char letter = hasX ? 'x' : 't';
        const SchoolExpr &head = WithoutBrackets(f.sides.front());
        const bool bare = letter == 'x' ? head.kind == SchoolKind::Unknown
                                        : head.kind == SchoolKind::Name && head.name == "t";
        // x = 3 names a root, while x = 6 − x is still an equation, because the letter comes back
        // after the head.
        const bool onlyHead = std::none_of(f.sides.begin() + 1, f.sides.end(), [letter](const SchoolExpr &s) {
            return letter == 'x' ? Contains(s, SchoolKind::Unknown) : ContainsName(s, "t");
        });
        if (bare && onlyHead) {
            // t = 1 is one case of the substitution; x = 3 claims the roots.
            Kind(LineKind::Quantity);
            JudgeRoots(f, 1, letter, !words.oneCase && letter == 'x');
            return;
        }
        Kind(LineKind::Equation);
        JudgeEquation({&f}, letter);
        return;
    }
    // −15 = 0: an equation with no x left, true for no x.
    const auto lone = [](const SchoolExpr &e) {
        const SchoolExpr &n = WithoutBrackets(e);
        return n.kind == SchoolKind::Number ||
               (n.kind == SchoolKind::Negate && WithoutBrackets(n.children.front()).kind == SchoolKind::Number);
    };
    // Both sides must be bare numbers that differ. 2 + 3 = 6 has a sum in it, so it goes on to be
    // judged as arithmetic, and 5 = 5 does too.
    if (f.sides.size() == 2 && lone(f.sides[0]) && lone(f.sides[1]) &&
        Evaluate(f.sides[0], {}).values != Evaluate(f.sides[1], {}).values) {
        Kind(LineKind::Equation);
        JudgeEquation({&f}, 'x');
        return;
    }
    Kind(LineKind::Quantity);
    const SchoolExpr &head = WithoutBrackets(f.sides.front());
    if (head.kind == SchoolKind::Name && IsRootName(head.name)) {
        // x₁ = x₂ = 3: every name before the value is a root.
        std::size_t heads = 1;
        while (heads + 1 < f.sides.size() && WithoutBrackets(f.sides[heads]).kind == SchoolKind::Name &&
               IsRootName(WithoutBrackets(f.sides[heads]).name))
            ++heads;
        // Several names, or a name with a comma such as x₁,₂, claim the full set of roots. A
        // single x₁ claims just one of them.
        JudgeRoots(f, heads, head.name[0], heads > 1 || head.name.find(',') != std::string::npos);
    } else if (head.kind == SchoolKind::Name && head.name != "x0" && head.name != "t") {
        // Coefficients and discriminants come here, along with names JudgeQuantity has no formula
        // for; it checks those against their own chain. The vertex x₀ goes to JudgeCompound.
        JudgeQuantity(f);
    } else if (Contains(head, SchoolKind::Name)) {
        JudgeCompound(f);
    } else {
        // No letters on the left: nothing to look up, so the sides are compared with one another
        // from the first.
        JudgeIdentity(f, 0);
    }
}

// The first heads sides are names and the rest are links. Links are compared with the roots of the
// current goal until one is wrong; after that they are compared with the pupil's wrong value, so
// one slip is not counted again. With whole the values must be the full set, without it they need
// only lie within it. The result is then stored in the goal for later lines.
void Checker::Judge::JudgeRoots(const Formula &f, std::size_t heads, char letter, bool whole)
{
    Goal *found = TopOf(letter);
    if (!found || found->every)
        return;
    const SchoolExpr &headExpr = WithoutBrackets(f.sides.front());
    const std::string name = headExpr.kind == SchoolKind::Name ? headExpr.name : std::string(1, letter);
    const bool second = name == std::string(1, letter) + "2";
    const SchoolExpr *before = nullptr; // the last right link
    std::optional<Values> carried;
    Values last;
    bool lastSimple = true;
    const SchoolExpr *lastLink = nullptr;
    bool judgedOk = true;
    for (std::size_t i = heads; i < f.sides.size(); ++i) {
        // Looked up again for each link, because FindGoal further down may have moved to another
        // goal, and the names known there differ.
        Goal &goal = *TopOf(letter);
        const NameValues env = Env(goal);
        const SchoolExpr &link = f.sides[i];
        const Evaluation e = Evaluate(link, env);
        const std::optional<int> decimals = LinkDecimals(f, i);
        // A root of a negative number is reported here when the goal itself has no real roots. In
        // either case the rest of the chain is not read, since nothing after this link can be
        // compared.
        if (e.failure == Failure::NegativeRoot && !carried) {
            const auto options = RootOptions(goal);
            if (!options.empty() && options.front().empty()) {
                if (goal.disc)
                    Fail(Rule::RootsWithNegativeD,
                         "При " + std::string(goal.disc->half ? "D₁" : "D") + " = " + Show(goal.disc->value) +
                             " < 0 действительных корней нет: квадратный корень из отрицательного числа не извлекается.",
                         std::string(goal.disc->half ? "D₁" : "D") + " < 0, корней нет", link.begin);
                else
                    Fail(Rule::SqrtOfNegative,
                         "Квадратный корень из отрицательного числа " + Show(e.radicand) + " не извлекается: корней нет.",
                         "корней нет", link.begin);
                judgedOk = false;
            }
            break;
        }
        // A link that cannot be evaluated is passed over, neither right nor wrong.
        if (e.failure != Failure::None)
            continue;
        // The right values go through the same filter below. A root it drops from both sides
        // therefore counts neither as missing nor as extra.
        const Values mine = letter == 'x' ? WithoutRestrictions(e.values) : e.values;
        const auto fits = [&](const Values &option) {
            const Values right = letter == 'x' ? WithoutRestrictions(option) : option;
            if (whole)
                return SameSet(right, mine, decimals);
            if (!Within(right, mine, decimals))
                return false;
            // x₂ the same as x₁ while there are two roots.
            const auto first = goal.names.find(std::string(1, letter) + "1");
            // With roots 2 and 3 and x₁ = 3 already written, x₂ = 3 lies within the set but is
            // refused. A double root has one value in the set, so there the repeat is accepted.
            return !(second && right.size() == 2 && first != goal.names.end() && SameSet(first->second, mine, decimals));
        };
        bool ok = false;
        if (carried) {
            // The unfiltered values are compared, because carried was stored unfiltered too.
            ok = SameSet(*carried, e.values, decimals);
        } else if (goal.opaque) {
            ok = true; // an equation that is not judged: nor are its roots
        } else {
            const auto options = RootOptions(goal);
            ok = std::any_of(options.begin(), options.end(), fits);
            if (!ok && options.empty() && !goal.every) {
                // Roots not known exactly (roots under roots): a value is a
                // root when it is a zero of the equation's polynomial.
                const bool rounded = decimals.has_value();
                // Being zeros is enough for single roots. A claim of the full set must also have
                // as many values as the polynomial has real roots, or a partial list would pass. A
                // rounded value is hardly ever an exact zero, so it is let through without this
                // test.
                const bool zeros = std::all_of(mine.begin(), mine.end(), [&](const Surd &v) { return goal.set.Value(v).IsZero(); });
                ok = rounded || (zeros && (!whole || static_cast<int>(WithRoots(mine).Degree()) == CountRealRoots(goal.set)));
            }
            // Other goals are tried last, so the pupil stays on the current equation whenever its
            // roots fit.
            if (!ok && FindGoal(letter, fits, nullptr))
                ok = true;
        }
        if (!ok) {
            judgedOk = false;
            Goal &g = *TopOf(letter);
            const NameValues here = Env(g);
            const auto k = Candidates(g);
            std::optional<Explanation> why;
            std::optional<ChainLinks> links;
            Rational disc = 0;
            bool half = false;
            if (!k.empty() && !carried) {
                // The pupil's own D comes first, even a wrong one, so the correction follows from
                // what is on the page. Without it the full discriminant is worked out, and half
                // stays false to match.
                disc = g.disc ? g.disc->value : k.front().b * k.front().b - 4 * k.front().a * k.front().c;
                half = g.disc && g.disc->half;
                links = RootLinks(k.front(), disc, half);
                // x² = −4 ⇒ x = ±2, with no D written: the root of a negative number.
                if (!g.disc && k.front().b == 0 && sgn(k.front().c / k.front().a) > 0 && !mine.empty())
                    why = Explanation{Rule::SqrtOfNegative, "Квадрат числа не может быть отрицательным: " +
                                                                PlainText(Square(Sym(std::string(1, letter)))) + " = " +
                                                                Show(-k.front().c / k.front().a) + " не имеет корней."};
                // One root named: a rule explains it only if the other one named agrees.
                const std::string other = std::string(1, letter) + (second ? "1" : "2");
                const auto sibling = g.names.find(other);
                const auto rightOptions = RootOptions(g);
                // For x² − 5x + 6 = 0, reading −b as −5 gives −2 and −3 together. If x₁ = 2 stands
                // and just x₂ is wrong, such a rule cannot be the cause, so ExplainRoots is not
                // asked.
                const bool siblingRight =
                    !whole && sibling != g.names.end() &&
                    std::any_of(rightOptions.begin(), rightOptions.end(),
                                [&](const Values &o) { return Within(o, sibling->second, std::nullopt); });
                if (!why && !siblingRight)
                    why = ExplainRoots(k.front(), disc, half, e.values, whole, decimals);
            }
            // Each explanation is tried only while none has been found, so the order from here on
            // is one of precedence: the product set equal to a number comes before a general
            // comparison of the root sets.
            if (!why && !carried && letter == 'x' && whole)
                why = ExplainProductEqualsNumber(g, WithRoots(mine));
            if (!why && !carried && g.roots && whole)
                why = ExplainRootSet(letter == 'x' ? WithoutRestrictions(*g.roots) : *g.roots, mine, decimals);
            const auto options = RootOptions(g);
            // What the link should have equalled: the pupil's earlier wrong value if there is one,
            // else the first set of roots known. It can be empty, and the messages below check for
            // that.
            const Values right = carried ? *carried : options.empty() ? Values{} : options.front();
            std::string correct;
            // The correction starts at the stage the pupil's link has reached: a wrong (5 ± 2)/2
            // is answered from the plain terms on, not from the formula in letters.
            if (!carried && !options.empty() && options.front().empty())
                correct = "корней нет";
            else if (links && !carried)
                correct = ChainText(*links, StageOf(link));
            else if (g.roots)
                correct = g.roots->empty() ? std::string("корней нет")
                                           : Shown(name) + " = " + ShowValues(*g.roots);
            if (why) {
                Fail(why->rule, why->message, correct, link.begin);
            } else if (before && !carried) {
                // A right link came before, so the error lies in the step between the two, and the
                // slip is sought against that link and not against the textbook chain.
                Fail(Rule::Arithmetic, Slip(Shown(name), link, right, e.values, std::nullopt, before, here), correct,
                     link.begin);
            } else if (decimals && !carried && !right.empty() && mine.size() == 1) {
                // A rounded value: the nearest root rounded to as many digits.
                const Surd &typed = mine.front();
                // Floating point serves only to choose the closest root; the message shows the
                // exact value and its rounding. The condition above ensures that there is a root
                // to choose.
                const Surd nearest = *std::min_element(right.begin(), right.end(), [&](const Surd &x, const Surd &y) {
                    return std::abs(x.ToDouble() - typed.ToDouble()) < std::abs(y.ToDouble() - typed.ToDouble());
                });
                Fail(Rule::Arithmetic,
                     Shown(name) + " = " + ShowValue(nearest) + " ≈ " + ShowRounded(nearest, *decimals) + ", а не " +
                         ShowExpr(WithoutBrackets(link)) + ".",
                     correct, link.begin);
            } else if (!whole && !carried) {
                Fail(Rule::Arithmetic,
                     ShowExpr(WithoutBrackets(link)) + " — не корень: " +
                         (right.empty() ? std::string("корней нет") : "корни — " + ShowValues(right)) + ".",
                     correct, link.begin);
            } else {
                Fail(Rule::Arithmetic, Slip(Shown(name), link, right, e.values, links, before, here), correct,
                     link.begin);
            }
            // From here on the chain is judged against this value, so right arithmetic on a wrong
            // number brings no second complaint.
            carried = e.values;
        } else {
            before = &link;
        }
        last = e.values;
        lastLink = &link;
        lastSimple = IsSimplified(link) || decimals.has_value();
        if (ok && decimals && !carried) {
            // A rounded value stands for the exact one the checker goes on with.
            for (const auto &option : RootOptions(*TopOf(letter))) {
                // A full set is replaced as a whole. A single value is replaced by the one root it
                // stands for: after 1,41 for √2, later lines reckon with √2.
                if (whole && SameSet(option, mine, decimals)) {
                    last = option;
                    break;
                }
                if (!whole && mine.size() == 1) {
                    const auto exact = std::find_if(option.begin(), option.end(),
                                                    [&](const Surd &x) { return Stands(x, mine.front(), decimals); });
                    if (exact != option.end()) {
                        last = {*exact};
                        break;
                    }
                }
            }
        }
    }
    // If no link had a value, nothing is recorded and the goals stay as they were.
    if (!lastLink)
        return;
    // The pupil works on this equation now: what was above it is done.
    goals_.resize(static_cast<std::size_t>(TopOf(letter) - goals_.data()) + 1);
    // After the cut this is the goal for the letter being judged, so the names and claims below
    // land there and not on an equation left behind.
    Goal &goal = Top();
    for (std::size_t h = 0; h < heads; ++h) {
        const SchoolExpr &headName = WithoutBrackets(f.sides[h]);
        const std::string n = headName.kind == SchoolKind::Name ? headName.name : std::string(1, letter);
        // x and t stay unknowns: «t ≥ 0» is about every t, not the value just named.
        if (n.size() > 1)
            goal.names[n] = last;
        // The value is recorded under each name, so x₁ = x₂ = 3 fills both. It is marked wrong if
        // any link of the chain was.
        Record(n, last, !judgedOk);
        if (n == "t")
            checked_.push_back({verdicts_.size(), Looked('t', f.sides.back())});
    }
    // A full set replaces what was claimed before. Single roots add up without repeats, so x₁ = 2
    // and then x₂ = 3 leave the claim {2, 3}.
    if (whole)
        goal.claimed = last;
    else
        for (const Surd &v : last)
            if (!Once(goal.claimed, v))
                goal.claimed.push_back(v);
    // The polynomial must change along with the roots, since later checks read one or the other. A
    // single wrong root does not do this, as it says nothing about the rest of the set.
    if (!judgedOk && whole) {
        // The pupil goes on from these roots.
        goal.roots = goal.claimed;
        goal.set = WithRoots(goal.claimed);
    }
    // Both the values just named and all those claimed so far are logged, so a step can be
    // recognised whether the roots came on one line or on several.
    writtenSets_.push_back({verdicts_.size(), WithRoots(last)});
    writtenSets_.push_back({verdicts_.size(), WithRoots(goal.claimed)});
    // Values of t are also handed to the goal in x, without repeats.
    if (letter == 't') {
        if (Goal *x = TopOf('x'))
            for (const Surd &v : last)
                if (!Once(x->tValues, v))
                    x->tValues.push_back(v);
    }
    if (judgedOk)
        Written(name, std::string(1, letter), last, lastSimple, lastLink->begin);
}

// The letter's value is worked out from each coefficient set the pupil may be using, and a link is
// right if it agrees with one of them. The first match fixes whether D or D₁ is meant. The final
// value is stored even when wrong, so that later lines are judged by the pupil's own numbers.
void Checker::Judge::JudgeQuantity(const Formula &f)
{
    const SchoolExpr &head = WithoutBrackets(f.sides.front());
    const std::string &name = head.name;
    Goal &goal = Top();
    std::vector<Coefficients> all = Candidates(goal);
    // For a letter with no formula here, or an equation with no coefficients to offer, the sides
    // after the name are checked against one another. The name itself gets the value of the last
    // side.
    const auto unjudged = [&] {
        // The pupil's value is kept for later lines all the same.
        JudgeIdentity(f, 1);
        const Evaluation last = Evaluate(f.sides.back(), Env(goal));
        if (last.failure == Failure::None) {
            goal.names[name] = last.values;
            Record(name, last.values, false);
        }
    };
    if (all.empty()) {
        unjudged();
        return;
    }
    // What each coefficient set gives for this letter.
    struct Option {
        Surd value;
        Coefficients k;
        bool half = false;
    };
    std::vector<Option> options;
    const bool coefficient = name == "a" || name == "b" || name == "c";
    // A copy, so that erasing the name does not lose the value recorded in the real goal.
    Goal probe = goal;
    if (coefficient)
        probe.names.erase(name); // the others still narrow the sets down
    // One option for each set, or two for a discriminant. For 2, −6, 3 this gives k = −3, p = −3
    // and q = 3/2.
    for (const Coefficients &k : Candidates(probe)) {
        if (name == "a")
            options.push_back({Surd(k.a), k});
        else if (name == "b")
            options.push_back({Surd(k.b), k});
        else if (name == "c")
            options.push_back({Surd(k.c), k});
        else if (name == "k")
            options.push_back({Surd(Rational(k.b / 2)), k});
        else if (name == "p")
            options.push_back({Surd(Rational(k.b / k.a)), k});
        else if (name == "q")
            options.push_back({Surd(Rational(k.c / k.a)), k});
        else if (name == "D" || name == "D1") {
            // D₁ called D, or D called D₁, is taken at its value: the roots then show it.
            const Option d{Surd(Rational(k.b * k.b - 4 * k.a * k.c)), k, false};
            // D₁ is a quarter of D: for 1, −6, 5 they are 4 and 16.
            const Option d1{Surd(Rational(k.b * k.b / 4 - k.a * k.c)), k, true};
            // The kind the pupil named goes first, because the front option supplies the right
            // value for messages.
            options.push_back(name == "D" ? d : d1);
            options.push_back(name == "D" ? d1 : d);
        }
    }
    if (options.empty()) {
        unjudged();
        return;
    }
    const Coefficients &first = options.front().k;
    std::optional<ChainLinks> links;
    if (name == "D" || name == "D1")
        links = DiscriminantLinks(first, name == "D1");
    else if (name == "k")
        links = HalfLinks(first);
    const SchoolExpr *before = nullptr;
    const SchoolExpr *lettersLink = nullptr;
    std::optional<Surd> carried;
    std::optional<Option> matched;
    Values last;
    const SchoolExpr *lastLink = nullptr;
    bool lastSimple = true;
    bool judgedOk = true;
    // Built before this line stores anything, so a letter in a link has the value from earlier
    // lines.
    const NameValues env = Env(goal);
    for (std::size_t i = 1; i < f.sides.size(); ++i) {
        const SchoolExpr &link = f.sides[i];
        const Evaluation e = Evaluate(link, env);
        // A quantity has one value, so a link that gives two, or none, is passed over.
        if (e.failure != Failure::None || e.values.size() != 1)
            continue;
        const Surd &v = e.values.front();
        const std::optional<int> decimals = LinkDecimals(f, i);
        if (Contains(link, SchoolKind::Name) && !lettersLink)
            lettersLink = &link;
        bool ok = false;
        if (carried) {
            ok = Stands(*carried, v, decimals);
        } else {
            // Once a link has matched, later ones must match the same kind. For 1, −6, 5 the chain
            // D = 16 = 4 is refused, although 4 is the value of D₁.
            for (const Option &o : options)
                if (Stands(o.value, v, decimals) && (!matched || matched->half == o.half)) {
                    ok = true;
                    if (!matched)
                        matched = o;
                    break;
                }
        }
        if (!ok) {
            judgedOk = false;
            const Surd right = carried ? *carried : options.front().value;
            std::optional<Explanation> why;
            std::string correct;
            if (!carried) {
                // A letter put in with the wrong sign shows against the formula in letters.
                const SchoolExpr *letters = lettersLink != &link ? lettersLink : nullptr;
                // Declared outside the condition because letters may point into it, and that
                // pointer is used in the comparison below.
                std::optional<SchoolExpr> textbookLetters;
                if (!letters && links && links->stages[kLetters])
                    if ((textbookLetters = ReadLink(*links->stages[kLetters])))
                        letters = &*textbookLetters;
                // The message about a sign needs the difference to be a single letter, not zero,
                // replaced by its exact opposite. With c = −6, writing (−5)² − 4·1·6 puts 6 where
                // c stands.
                if (letters && !Contains(link, SchoolKind::Name))
                    if (const auto d = FirstDifference(*letters, link, env);
                        d && d->right->kind == SchoolKind::Name && d->rightValues.size() == 1 &&
                        d->wrongValues.size() == 1 && !d->rightValues.front().IsZero() &&
                        d->wrongValues.front() == -d->rightValues.front())
                        why = Explanation{Rule::SignCoefficient, "Коэффициент берут вместе со знаком: " + d->right->name +
                                                                     " = " + ShowValue(d->rightValues.front()) + ", а не " +
                                                                     ShowValue(d->wrongValues.front()) + "."};
                if (!why && (name == "D" || name == "D1")) {
                    // The value of the first term, such as 25 in 25 − 24, goes to
                    // ExplainDiscriminant beside the total. A link that is no longer a sum has no
                    // such term to give.
                    std::optional<Surd> square;
                    if (const SchoolExpr &sum = WithoutBrackets(link); sum.kind == SchoolKind::Sum)
                        if (const Evaluation term = Evaluate(sum.children.front(), env); term.values.size() == 1)
                            square = term.values.front();
                    why = ExplainDiscriminant(first, name == "D1", v, square);
                }
                // Zero is left out because it equals its own opposite and could not show a lost
                // sign.
                if (!why && (coefficient || name == "k") && !right.IsZero() && v == -right)
                    why = Explanation{Rule::SignCoefficient, coefficient ? "Коэффициент берут вместе со знаком: " + name +
                                                                               " = " + ShowValue(right) + ", а не " +
                                                                               ShowValue(v) + "."
                                                                         : "k = b/2 = " + ShowValue(right) + ", а не " +
                                                                               ShowValue(v) + "."};
                if (links)
                    correct = ChainText(*links, StageOf(link));
                else if (coefficient)
                    correct = "a = " + Show(first.a) + ", b = " + Show(first.b) + ", c = " + Show(first.c);
                else
                    correct = Shown(name) + " = " + ShowValue(right);
            }
            if (why)
                Fail(why->rule, why->message, correct, link.begin);
            else
                Fail(Rule::Arithmetic, Slip(Shown(name), link, {right}, {v}, links, before, env), correct, link.begin);
            // The pupil's value takes the place of the right one for the remaining links, as in
            // JudgeRoots.
            carried = v;
        } else {
            before = &link;
        }
        last = {v};
        // The exact value is stored in place of the rounded one, so that rounding does not spread
        // into later lines.
        if (ok && decimals && matched)
            last = {matched->value};
        lastLink = &link;
        lastSimple = IsSimplified(link) || decimals.has_value();
    }
    if (!lastLink)
        return;
    goal.names[name] = last;
    Record(name, last, !judgedOk);
    if (name == "D" || name == "D1") {
        // An irrational value stays under its name alone, as the goal's discriminant is a rational
        // number. The kind comes from the match and not from the name, so D₁ written as D is still
        // used with the formula for D₁.
        if (last.front().IsRational())
            goal.disc = Goal::Discriminant{last.front().ToRational(), matched ? matched->half : name == "D1"};
        // Fixes the coefficient set the pupil's discriminant came from, or the first one if no
        // link matched.
        goal.chosen = matched ? matched->k : first;
    } else if (!judgedOk && coefficient) {
        // A wrong a, b or c no longer agrees with the set fixed earlier, so that choice is
        // dropped.
        goal.chosen.reset();
    }
    if (judgedOk)
        Written(name, name, last, lastSimple, lastLink->begin);
}

void Checker::Judge::Written(const std::string &name, const std::string &family, const Values &value, bool simple,
                             std::size_t at)
{
    // Roots share the letter as their family, so a simplified x₂ can take back a note made on x₁.
    // Other quantities use their own name. Callers come here with right values only.
    if (simple)
        Simplified(family);
    else
        Note("Значение верное, но его можно упростить: " + Shown(name) + " = " + ShowValues(value) + ".",
             Shown(name) + " = " + ShowValues(value), at, family);
}

// The head is worked out with the roots in both orders, as the pupil may number them either way:
// for 2 and 3, x₁ − x₂ may be −1 or 1. A link is right if it agrees with either value.
void Checker::Judge::JudgeCompound(const Formula &f)
{
    Goal &goal = Top();
    const SchoolExpr &head = f.sides.front();
    const NameValues env = Env(goal), swapped = Env(goal, true);
    Evaluation h1 = Evaluate(head, env), h2 = Evaluate(head, swapped);
    // The first side that does have a value is the one at fault, and the error is placed there. If
    // none has a value, nothing was claimed and no error is given.
    if (h1.failure == Failure::NegativeRoot) {
        // √D with D < 0 given a value.
        for (std::size_t i = 1; i < f.sides.size(); ++i)
            if (Evaluate(f.sides[i], env).failure == Failure::None) {
                Fail(Rule::RootsWithNegativeD,
                     "Квадратный корень из отрицательного числа " + Show(h1.radicand) +
                         " не извлекается: действительных корней нет.",
                     "корней нет", f.sides[i].begin);
                return;
            }
        return;
    }
    const SchoolExpr &top = WithoutBrackets(head);
    const auto isRoot = [](const SchoolExpr &e) {
        const SchoolExpr &n = WithoutBrackets(e);
        return n.kind == SchoolKind::Name && (n.name == "x1" || n.name == "x2");
    };
    // Just the two bare names count. x₁ − x₂ or x₁² + x₂² is worked out from the roots like any
    // other expression.
    const bool vietaSum = top.kind == SchoolKind::Sum && top.children.size() == 2 && isRoot(top.children[0]) &&
                          isRoot(top.children[1]);
    const bool vietaProduct = top.kind == SchoolKind::Product && top.children.size() == 2 &&
                              isRoot(top.children[0]) && isRoot(top.children[1]);
    const auto k = Candidates(goal);
    // For 1, −5, 6 these are the sum 5 and the product 6, found from the coefficients alone.
    if ((vietaSum || vietaProduct) && !k.empty()) {
        // Vieta's theorem from the pupil's a, b, c, whether or not the roots
        // are known; the pupil's own roots, once named, as well.
        const Values sum{Surd(Rational(-k.front().b / k.front().a))}, product{Surd(Rational(k.front().c / k.front().a))};
        const bool named = goal.names.contains("x1") && goal.names.contains("x2");
        // The pupil's own roots are used when both are named and the head has a value. The second
        // value is the one from the coefficients in any case, so a result that follows from either
        // is accepted.
        if (!named || h1.failure != Failure::None)
            h1 = Evaluation{vietaSum ? sum : product, Failure::None, nullptr, {}};
        h2 = Evaluation{vietaSum ? sum : product, Failure::None, nullptr, {}};
    }
    // With no value for the head there is nothing to compare it with, so the sides after it are
    // checked against one another.
    if (h1.failure != Failure::None) {
        JudgeIdentity(f, 1);
        return;
    }
    const SchoolExpr *before = &head;
    std::optional<Values> carried;
    for (std::size_t i = 1; i < f.sides.size(); ++i) {
        const SchoolExpr &link = f.sides[i];
        const Evaluation e = Evaluate(link, env);
        if (e.failure != Failure::None)
            continue;
        const std::optional<int> decimals = LinkDecimals(f, i);
        // After an error only the pupil's last wrong value counts; before it, either value of the
        // head will do.
        const bool ok = carried ? SameSet(*carried, e.values, decimals)
                                : SameSet(h1.values, e.values, decimals) ||
                                      (h2.failure == Failure::None && SameSet(h2.values, e.values, decimals));
        if (ok) {
            before = &link;
            continue;
        }
        std::optional<Explanation> why;
        if (!carried && (vietaSum || vietaProduct) && !k.empty() && e.values.size() == 1)
            why = ExplainVieta(k.front(), vietaSum, e.values.front());
        const std::string shown = ShowExpr(head);
        std::string correct = shown + " = " + ShowValues(carried.value_or(h1.values));
        if (why)
            Fail(why->rule, why->message, correct, link.begin);
        else
            Fail(Rule::Arithmetic, Slip(shown, link, carried.value_or(h1.values), e.values, std::nullopt, before, env),
                 correct, link.begin);
        carried = e.values;
    }
}

// Each side with a value is compared with the last one kept before it, and the first mismatch ends
// the check. A caller passes 1 for from when the head is a name or expression whose value is not
// known.
void Checker::Judge::JudgeIdentity(const Formula &f, std::size_t from)
{
    const NameValues env = Env(Top());
    std::optional<Values> previous;
    const SchoolExpr *before = nullptr;
    for (std::size_t i = from; i < f.sides.size(); ++i) {
        const SchoolExpr &side = f.sides[i];
        const Evaluation e = Evaluate(side, env);
        if (e.failure == Failure::NegativeRoot) {
            // √(−16) = 4.
            const bool nextHasValue = i + 1 < f.sides.size() && Evaluate(f.sides[i + 1], env).failure == Failure::None;
            if (nextHasValue) {
                const Goal &g = Top();
                // With a negative D on record the message speaks of D, otherwise of the root by
                // itself.
                if (g.disc && sgn(g.disc->value) < 0)
                    Fail(Rule::RootsWithNegativeD,
                         "При D = " + Show(g.disc->value) + " < 0 действительных корней нет: квадратный корень из " +
                             Show(e.radicand) + " не извлекается.",
                         "D < 0, корней нет", f.sides[i + 1].begin);
                else
                    Fail(Rule::SqrtOfNegative, "Квадратный корень из отрицательного числа " + Show(e.radicand) +
                                                   " не извлекается.",
                         "корней нет", f.sides[i + 1].begin);
            }
            return;
        }
        // A side without a value breaks the chain, so the sides before and after it are not
        // compared across the gap.
        if (e.failure != Failure::None) {
            previous.reset();
            before = nullptr;
            continue;
        }
        const std::optional<int> decimals = LinkDecimals(f, i);
        if (previous && i > from && IsEquality(f.links[i - 1]) && !SameSet(*previous, e.values, decimals) &&
            !(f.links[i - 1] == Link::Approx && decimals && SameSet(*previous, e.values, decimals))) {
            Fail(Rule::Arithmetic, Slip(ShowExpr(*before), side, *previous, e.values, std::nullopt, before, env),
                 ShowExpr(*before) + " = " + ShowValues(*previous), side.begin);
            return;
        }
        // A rounded side does not replace the value it came from: in 0,446 ≈ 0,45 ≈ 0,4 the last
        // number is compared with 0,446 and not with 0,45.
        if (!previous || !decimals) {
            previous = e.values;
            before = &side;
        }
    }
}

// Checks neighbouring sides in pairs, so a double inequality is tested link by link. A pair in
// which either side lacks a single value is passed over, and the first false pair is the one
// reported.
void Checker::Judge::JudgeCondition(const Formula &f)
{
    const NameValues env = Env(Top());
    for (std::size_t i = 0; i + 1 < f.sides.size(); ++i) {
        const Evaluation l = Evaluate(f.sides[i], env), r = Evaluate(f.sides[i + 1], env);
        if (l.failure != Failure::None || r.failure != Failure::None || l.values.size() != 1 || r.values.size() != 1)
            continue;
        // Reduced to −1, 0 or 1, so that the switch and the message below read the same result.
        const int order = static_cast<int>(CompareExactly(l.values.front(), r.values.front()) < 0 ? -1 :
                                           l.values.front() == r.values.front()                 ? 0 : 1);
        bool holds = true;
        switch (f.links[i]) {
        case Link::Equal: holds = order == 0; break;
        // How close an approximation is does not matter here, so ≈ passes.
        case Link::Approx: holds = true; break;
        case Link::NotEqual: holds = order != 0; break;
        case Link::Less: holds = order < 0; break;
        case Link::Greater: holds = order > 0; break;
        case Link::LessEqual: holds = order <= 0; break;
        case Link::GreaterEqual: holds = order >= 0; break;
        }
        if (holds)
            continue;
        const char *sign = order < 0 ? " < " : order > 0 ? " > " : " = ";
        const std::string left = ShowExpr(f.sides[i]);
        // The message states the relation that does hold: for D = −7 a line D > 0 gets «D = −7 <
        // 0.». If the left side is already that number, it is not written twice.
        const std::string value = ShowValue(l.values.front());
        Fail(Rule::Arithmetic,
             (left == value ? left : left + " = " + value) + sign + ShowValue(r.values.front()) + ".",
             left + sign + ShowExpr(f.sides[i + 1]), f.sides[i].begin);
        return;
    }
}

void Checker::Judge::JudgeCount(int claimed, std::size_t position)
{
    // Logged before the early return, so the hint counts the conclusion even on an equation that
    // is not judged.
    conclusionLines_.push_back(verdicts_.size());
    Goal &goal = Top();
    if (goal.every || goal.opaque)
        return;
    int expected = 0;
    std::string because;
    // The pupil's D decides first, right or wrong, so the count is judged by what follows from the
    // pupil's own work. After it come the known roots, and last a count on the polynomial.
    if (goal.disc) {
        const int sign = sgn(goal.disc->value);
        // Counts different roots, so D = 0 gives one and not two.
        expected = sign < 0 ? 0 : sign == 0 ? 1 : 2;
        because = "При " + std::string(goal.disc->half ? "D₁" : "D") + " = " + Show(goal.disc->value) +
                  (sign < 0 ? " < 0" : sign == 0 ? "" : " > 0");
    } else if (goal.roots) {
        expected = static_cast<int>(goal.roots->size());
    } else {
        expected = CountRealRoots(goal.set);
    }
    // Saying that there are no roots withdraws those claimed earlier, whether or not the statement
    // is right.
    if (claimed == 0)
        goal.claimed.clear();
    // A claim of two also passes when the equation has more, for example four roots in x.
    if (claimed == expected || (claimed == 2 && expected > 2))
        return;
    const char *counted = expected == 0 ? "действительных корней нет" : expected == 1 ? "уравнение имеет один корень"
                                                                                       : "уравнение имеет два корня";
    const std::string correct = expected == 0 ? "корней нет" : expected == 1 ? "один корень" : "два корня";
    // A claim of roots against a negative D gets the rule of its own. The reason stays empty when
    // no D was written, and the message then speaks of the equation alone.
    if (expected == 0 && goal.disc)
        Fail(Rule::RootsWithNegativeD, because + " " + counted + ".", correct, position);
    else if (because.empty())
        Fail(Rule::Arithmetic, std::string("У этого уравнения ") +
                                   (expected == 0 ? "корней нет" : expected == 1 ? "один корень" : "два корня") + ".",
             correct, position);
    else
        Fail(Rule::Arithmetic, because + " " + counted + ".", correct, position);
}

} // namespace tamvel::algebra
