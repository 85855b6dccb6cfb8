// «Подсказка»: the next line of «Разбор» after what the pupil has written.
// A line of «Разбор» counts as reached when the pupil has written what it
// establishes: its equation (by roots), its quantity, its roots, its answer.
#include "judge_state.h"

#include "plain_text.h"

#include <algorithm>

namespace tamvel::algebra {

namespace {

bool IsGraph(StepKind kind)
{
    return kind == StepKind::ParabolaShape || kind == StepKind::Vertex || kind == StepKind::Axis ||
           kind == StepKind::Intercepts || kind == StepKind::Approximations;
}

// The names a step of «Разбор» is about.
std::vector<std::string> NamesOf(StepKind kind)
{
    switch (kind) {
    case StepKind::Coefficients: return {"a", "b", "c"};
    case StepKind::HalfB: return {"k"};
    case StepKind::Discriminant: return {"D", "D1"};
    case StepKind::VietaSystem:
    case StepKind::RootFormula:
    case StepKind::Roots: return {"x1", "x2", "x1,2", "t1", "t2", "t1,2"};
    default: return {};
    }
}

bool IsRootName(const SchoolExpr &e)
{
    const SchoolExpr &n = WithoutBrackets(e);
    return n.kind == SchoolKind::Name && (n.name[0] == 'x' || n.name[0] == 't') && n.name.size() > 1;
}

// The sets of roots of the equations a step writes, and the roots it names
// (x₁ = −3, x₂ = 3) as one more.
std::vector<Poly> SetsOf(const Step &step)
{
    std::vector<Poly> sets;
    Values named;
    for (const Run &run : step.runs) {
        const auto *formula = std::get_if<Expr>(&run);
        if (!formula || formula->kind != ExprKind::Relation)
            continue;
        try {
            const PupilLine line = ReadPupilLine(PlainText(*formula));
            for (const LinePart &part : line.parts) {
                if (part.kind != PartKind::Formula || part.formula.sides.size() < 2)
                    continue;
                if (IsRootName(part.formula.sides.front())) {
                    const Evaluation e = Evaluate(part.formula.sides.back(), {});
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
                    sets.push_back(SquareFree(WithoutRootsOf(value->numerator, value->excluded)));
            }
        } catch (const SchoolInputError &) {
            // Words and letters of a rule («ax² + c = 0») are not an equation of this task.
        }
    }
    if (!named.empty())
        sets.push_back(WithRoots(named));
    return sets;
}

} // namespace

std::string Checker::Judge::Hint() const
{
    const std::vector<Step> &steps = task_.Solved().working.steps;
    std::size_t reached = 0; // the first line, the equation, is the task itself
    for (std::size_t i = 1; i < steps.size(); ++i) {
        const Step &step = steps[i];
        if (IsGraph(step.kind))
            continue;
        bool done = false;
        if (step.kind == StepKind::Answer)
            done = answerLine_.has_value();
        else if (step.kind == StepKind::RootCount)
            done = conclusion_;
        for (const std::string &name : NamesOf(step.kind))
            done = done || std::find(writtenNames_.begin(), writtenNames_.end(), name) != writtenNames_.end();
        if (!done && step.kind != StepKind::Check)
            for (const Poly &set : SetsOf(step))
                done = done || std::any_of(writtenSets_.begin(), writtenSets_.end(),
                                           [&set](const Poly &written) { return SameRealRoots(set, written); });
        if (done)
            reached = i;
    }
    for (std::size_t i = reached + 1; i < steps.size(); ++i)
        if (!IsGraph(steps[i].kind))
            return PlainText(steps[i]);
    return "";
}

} // namespace tamvel::algebra
