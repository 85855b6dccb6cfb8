// «Подсказка»: the next line of «Разбор» after what the pupil has written.
// A line of «Разбор» counts as reached when the pupil has written what it
// establishes: its equation (by roots), its quantity, its roots, its answer.
#include "judge_state.h"

#include "plain_text.h"

#include <algorithm>
#include <map>
#include <optional>
#include <utility>

namespace tamvel::algebra {

namespace {

bool IsGraph(StepKind kind)
{
    return kind == StepKind::ParabolaShape || kind == StepKind::Vertex || kind == StepKind::Axis ||
           kind == StepKind::Intercepts || kind == StepKind::Approximations;
}

// The names of the coefficients and the discriminant a step is about.
std::vector<std::string> NamesOf(StepKind kind)
{
    switch (kind) {
    // Not a alone: «Уравнение приведённое (a = 1)» is about Vieta's theorem.
    case StepKind::Coefficients: return {"b", "c"};
    case StepKind::HalfB: return {"k"};
    case StepKind::Discriminant: return {"D", "D1"};
    default: return {};
    }
}

bool IsRootName(const SchoolExpr &e)
{
    const SchoolExpr &n = WithoutBrackets(e);
    return n.kind == SchoolKind::Name && (n.name[0] == 'x' || n.name[0] == 't') && n.name.size() > 1;
}

// The letters of the roots named anywhere in a formula: x for x₁ + x₂.
void RootLetters(const SchoolExpr &e, std::string &letters)
{
    if (IsRootName(e) && letters.find(e.name[0]) == std::string::npos)
        letters += e.name[0];
    for (const SchoolExpr &child : e.children)
        RootLetters(child, letters);
}

// What a step of «Разбор» establishes, read back as a pupil's line is.
struct Establishes {
    // The sets of roots of the equations it writes, and the roots it names
    // (x₁ = −3, x₂ = 3) as one more.
    std::vector<std::pair<char, Poly>> sets; // with the letter of each
    // The roots it names, x₁, x₂ or x₁,₂: the roots of the equation in t
    // do not reach «Если t = 1, то x² = 1».
    std::vector<std::string> names;
    // The value a check or a rejection is about: x = 2 не входит в ОДЗ.
    std::optional<CheckedValue> checked;
    std::string letters; // of the roots named
};

Establishes Read(const Step &step)
{
    Establishes what;
    Values named;
    char namedLetter = 'x';
    std::string &letters = what.letters;
    bool first = true;
    for (const Run &run : step.runs) {
        const auto *formula = std::get_if<Expr>(&run);
        if (!formula || formula->kind != ExprKind::Relation)
            continue;
        try {
            const PupilLine line = ReadPupilLine(PlainText(*formula));
            for (const LinePart &part : line.parts) {
                if (part.kind != PartKind::Formula || part.formula.sides.size() < 2)
                    continue;
                for (const SchoolExpr &side : part.formula.sides)
                    RootLetters(side, letters);
                const SchoolExpr &head = WithoutBrackets(part.formula.sides.front());
                const bool bareT = head.kind == SchoolKind::Name && head.name == "t";
                if (first && part.formula.links.front() == Link::Equal &&
                    (head.kind == SchoolKind::Unknown || bareT)) {
                    // t = −k/a = −1/2 < 0: the value the equalities come to.
                    std::size_t last = 0;
                    while (last < part.formula.links.size() && part.formula.links[last] == Link::Equal)
                        ++last;
                    what.checked = Looked(head.kind == SchoolKind::Unknown ? 'x' : 't', part.formula.sides[last]);
                }
                first = false;
                // t = 4 is a case taken («Если t = 4, то …») or a value
                // looked at, never an equation to solve: t₂ = 4 does not reach it.
                if (bareT && !Contains(part.formula.sides.back(), SchoolKind::Unknown))
                    continue;
                if (IsRootName(part.formula.sides.front())) {
                    namedLetter = WithoutBrackets(part.formula.sides.front()).name[0];
                    for (const SchoolExpr &side : part.formula.sides) // x₁ = x₂ = 1
                        if (IsRootName(side))
                            what.names.push_back(WithoutBrackets(side).name);
                    // t = −k/a = −1/2 < 0: the value the equalities come to.
                    std::size_t last = 0;
                    while (last < part.formula.links.size() && part.formula.links[last] == Link::Equal)
                        ++last;
                    const Evaluation e = Evaluate(part.formula.sides[last], {});
                    named.insert(named.end(), e.values.begin(), e.values.end());
                    continue;
                }
                if (part.formula.sides.size() != 2 || part.formula.links.front() != Link::Equal)
                    continue;
                const char letter = Contains(part.formula.sides[0], SchoolKind::Unknown) ||
                                            Contains(part.formula.sides[1], SchoolKind::Unknown)
                                        ? 'x'
                                        : 't';
                if (const auto value = EquationOf(part.formula.sides[0], part.formula.sides[1], letter);
                    value && !value->numerator.IsZero())
                    what.sets.push_back({letter, SquareFree(WithoutRootsOf(value->numerator, value->excluded))});
            }
        } catch (const SchoolInputError &) {
            // Words and letters of a rule («ax² + c = 0») are not an equation of this task.
        }
    }
    // «2x − 1 = 0 или x + 3 = 0»: the roots of all of them together, as the
    // pupil's line joined so is kept.
    const bool either = std::any_of(step.runs.begin(), step.runs.end(), [](const Run &run) {
        const auto *words = std::get_if<std::string>(&run);
        return words && words->find(" или ") != std::string::npos;
    });
    if (either && what.sets.size() > 1) {
        Poly all(1);
        for (const auto &[letter, set] : what.sets)
            all = all * set;
        what.sets = {{what.sets.front().first, SquareFree(all)}};
    }
    if (!named.empty())
        what.sets.push_back({namedLetter, WithRoots(named)});
    return what;
}

// The first line from `from` on among `lines` (in the order written).
std::optional<std::size_t> FirstFrom(const std::vector<std::size_t> &lines, std::size_t from)
{
    for (const std::size_t line : lines)
        if (line >= from)
            return line;
    return std::nullopt;
}

} // namespace

CheckedValue Looked(char letter, const SchoolExpr &side)
{
    CheckedValue looked{letter, std::nullopt, ShowExpr(side)};
    if (const Evaluation e = Evaluate(side, {}); e.failure == Failure::None && e.values.size() == 1)
        looked.value = e.values.front();
    return looked;
}

std::string Checker::Judge::Hint() const
{
    const std::vector<Step> &steps = task_.Solved().working.steps;
    std::size_t reached = 0; // the first line, the equation, is the task itself
    // The line of the pupil's that reached the last step reached: a later
    // step is reached by that line or one after it.
    std::size_t since = 0;
    bool checking = false; // the last step was reached by a check
    std::size_t previous = 0; // the step before this one, the graph left out
    std::map<const std::vector<std::size_t> *, std::size_t> saidFrom;
    std::vector<bool> used(writtenSets_.size(), false), usedName(writtenNames_.size(), false);
    for (std::size_t i = 1; i < steps.size(); ++i) {
        const Step &step = steps[i];
        if (IsGraph(step.kind))
            continue;
        std::optional<std::size_t> by;
        const auto take = [&by](std::optional<std::size_t> line) {
            if (line && (!by || *line < *by))
                by = line;
        };
        const Establishes what = Read(step);
        std::vector<std::string> names = NamesOf(step.kind);
        if (step.kind != StepKind::Check)
            names.insert(names.end(), what.names.begin(), what.names.end());
        // A conclusion, an ОДЗ or a substitution written reaches one step:
        // «D > 0» on the equation in t is not said of the one in x.
        const std::vector<std::size_t> *said = step.kind == StepKind::RootCount      ? &conclusionLines_
                                               : step.kind == StepKind::Restrictions ? &restrictionLines_
                                               : step.kind == StepKind::Substitution ? &substitutionLines_
                                                                                     : nullptr;
        std::optional<std::size_t> bySaid;
        if (step.kind == StepKind::Answer)
            take(answerLine_);
        else if (said)
            take(bySaid = FirstFrom(*said, std::max(since, saidFrom[said])));
        // A name written reaches one step: the a, b, c of the equation in t
        // are not those of an equation in x further on.
        const auto named = [&](std::size_t k) {
            return !usedName[k] && writtenNames_[k].line >= since &&
                   std::find(names.begin(), names.end(), writtenNames_[k].what) != names.end();
        };
        for (std::size_t k = 0; k < writtenNames_.size(); ++k)
            if (named(k))
                take(writtenNames_[k].line);
        // An equation written reaches one step only, the first it matches:
        // the standard form after the cleared line is a step of its own.
        std::optional<std::size_t> bySet;
        if (step.kind != StepKind::Check)
            for (const auto &[letter, own] : what.sets) {
                // As the pupil's equations are kept: without the x the ОДЗ excludes.
                const Poly set = letter == 'x' ? SquareFree(WithoutRootsOf(own, restrictions_)) : own;
                for (std::size_t k = 0; k < writtenSets_.size(); ++k)
                    if (!used[k] && writtenSets_[k].line >= since && SameRealRoots(set, writtenSets_[k].what) &&
                        (!bySet || writtenSets_[k].line < writtenSets_[*bySet].line))
                        bySet = k;
            }
        if (bySet)
            take(writtenSets_[*bySet].line);
        // Words («Приведём подобные слагаемые:», a rule with its letters)
        // establish nothing: any line after the step just before them passes them.
        const bool nothing = what.sets.empty() && what.names.empty() && !what.checked && what.letters.empty() &&
                             (step.kind == StepKind::Transform || step.kind == StepKind::Incomplete ||
                              step.kind == StepKind::Roots);
        if (nothing && reached == previous && verdicts_.size() > since)
            take(since + 1);
        // One line of the pupil's checks one value or one relation: the
        // second half of a check by Vieta's theorem is not reached by the
        // first, nor «Если t = 5 − √19, то …» by «t = 5 − √19 > 0».
        const std::size_t from = checking ? since + 1 : since;
        std::optional<std::size_t> byCheck;
        const auto check = [&](std::optional<std::size_t> line) {
            take(line);
            if (line && (!byCheck || *line < *byCheck))
                byCheck = line;
        };
        if (step.kind == StepKind::Check && !what.checked)
            check(FirstFrom(checkLines_, from));
        if (step.kind == StepKind::VietaSystem || step.kind == StepKind::Check)
            for (const auto &[line, letter] : relations_)
                if (line >= from && what.letters.find(letter) != std::string::npos)
                    check(line);
        if (what.checked)
            for (const auto &[line, value] : checked_)
                if (line >= from && value.Same(*what.checked))
                    check(line);
        previous = i;
        if (by) {
            reached = i;
            since = *by;
            checking = byCheck == by;
            if (bySaid == by)
                saidFrom[said] = *by + 1;
            for (std::size_t k = 0; k < writtenNames_.size(); ++k)
                if (writtenNames_[k].line == *by && named(k))
                    usedName[k] = true;
            // A line reaches one step by its equations and roots.
            for (std::size_t k = 0; k < writtenSets_.size(); ++k)
                used[k] = used[k] || writtenSets_[k].line == *by;
        }
    }
    for (std::size_t i = reached + 1; i < steps.size(); ++i)
        if (!IsGraph(steps[i].kind))
            return PlainText(steps[i]);
    return "";
}

} // namespace tamvel::algebra
