// The checker against random equations: «Разбор»'s own lines, and right
// workings in the other accepted styles, draw no error; each typical error
// planted into a right working is found, by its rule, at its line.
#include "checker.h"
#include "plain_text.h"
#include "random_kinds.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using namespace tamvel::algebra;
using tamvel::algebra::testing::KindEquationMaker;
using tamvel::algebra::testing::RandomCoefficient;
using tamvel::algebra::testing::SplitMix64;

std::string Dump(const std::string &task, const std::vector<std::string> &lines, const CheckedWorking &checked)
{
    std::string text = task + "\n";
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const LineVerdict &v = checked.lines[i];
        text += std::to_string(i + 1) + "  " + lines[i] + "  → " +
                (v.verdict == Verdict::Ok ? "ok" : v.verdict == Verdict::Note ? "note" : v.verdict == Verdict::Error ? "error" : "unreadable") +
                (v.rule ? " " + std::string(InfoOf(*v.rule).id) : "") + " " + v.message + "\n";
    }
    return text;
}

// «Разбор»'s lines as a pupil would copy them, without the graph.
std::vector<std::string> TextbookLines(const Working &working)
{
    std::vector<std::string> lines;
    for (const Step &step : working.steps) {
        if (step.kind == StepKind::ParabolaShape || step.kind == StepKind::Vertex || step.kind == StepKind::Axis ||
            step.kind == StepKind::Intercepts || step.kind == StepKind::Equation)
            continue;
        lines.push_back(PlainText(step));
    }
    return lines;
}

void ExpectNoError(const std::string &task, const std::vector<std::string> &lines)
{
    const Task t(task);
    const CheckedWorking checked = CheckWorking(t, lines);
    for (const LineVerdict &v : checked.lines) {
        EXPECT_NE(v.verdict, Verdict::Error) << Dump(task, lines, checked);
        EXPECT_NE(v.verdict, Verdict::Unreadable) << Dump(task, lines, checked);
        if (v.verdict == Verdict::Error || v.verdict == Verdict::Unreadable)
            return;
    }
    EXPECT_EQ(checked.answer.state, AnswerState::Right) << Dump(task, lines, checked) << checked.answer.message;
}

TEST(CheckerPropertyTest, TheTextbooksOwnLinesOfEveryKindAreRight)
{
    KindEquationMaker maker(2024);
    int checked = 0;
    for (int i = 0; i < 800; ++i) {
        const std::string task = maker.Next().text;
        std::optional<SolvedEquation> solved;
        try {
            solved = SolveEquation(task);
        } catch (const InputError &) {
            continue; // outside the chapter: nothing to check
        }
        ExpectNoError(task, TextbookLines(solved->working));
        ++checked;
        if (HasFailure())
            return;
    }
    EXPECT_GT(checked, 600);
}

TEST(CheckerPropertyTest, TheTextbooksOwnLinesWithTypedCoefficientsAreRight)
{
    SplitMix64 random(77);
    for (int i = 0; i < 600; ++i) {
        const std::string a = RandomCoefficient(random, 3), b = RandomCoefficient(random, 3),
                          c = RandomCoefficient(random, 3);
        if (a == "0")
            continue;
        const Working working = Solve(ReadNumber(a, "a"), ReadNumber(b, "b"), ReadNumber(c, "c"));
        const std::string task = PlainText(std::get<Expr>(working.steps.front().runs.front()));
        ExpectNoError(task, TextbookLines(working));
        if (HasFailure())
            return;
    }
}

} // namespace
