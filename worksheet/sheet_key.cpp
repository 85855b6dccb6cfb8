// Every line of the key comes from the exact core: the answer in its fixed
// form, the decimals of its working, and a short working on request.
#include "sheet_key.h"

#include "expr.h"
#include "layout.h"
#include "plain_text.h"
#include "problem_kinds.h"
#include "sheet_proof.h"
#include "working.h"

#include <string_view>

namespace worksheet {
namespace {

using namespace tamvel::algebra;

Rational rational(std::int64_t v) { return Rational(Integer(static_cast<long>(v))); }

Working solve(const Equation &e) { return Solve(rational(e.a), rational(e.b), rational(e.c)); }

// The short working leaves out what the key does not need: the equation and
// the answer, which the key prints in columns of their own, the check and the
// parabola.
bool inShortWorking(StepKind kind)
{
    switch (kind) {
    case StepKind::Equation:
    case StepKind::Check:
    case StepKind::ParabolaShape:
    case StepKind::Vertex:
    case StepKind::Axis:
    case StepKind::Intercepts:
    case StepKind::Answer:
        return false;
    default:
        return true;
    }
}

// The short working of an equation drawn as text: its first line is the
// equation itself, which the key prints in a column of its own; the
// equations on the way (the standard form, t² − 5t + 4 = 0) stay.
bool inShortTextWorking(const Step &step, const Working &working)
{
    return &step != &working.steps.front() && (step.kind == StepKind::Equation || inShortWorking(step.kind));
}

// "x = 2 не входит в ОДЗ", or for several "x = −1, x = 2 не входят в ОДЗ";
// no pieces when no root was rejected.
Line rejectedLine(const std::vector<Surd> &rejected)
{
    Line line;
    for (std::size_t i = 0; i < rejected.size(); ++i) {
        if (i > 0)
            line.pieces.push_back({.formula = false, .words = ", ", .box = {}});
        line.pieces.push_back({.formula = true, .words = {}, .box = LayOut(Eq(Sym("x"), Num(rejected[i])))});
    }
    if (!rejected.empty())
        line.pieces.push_back(
            {.formula = false, .words = rejected.size() == 1 ? " не входит в ОДЗ" : " не входят в ОДЗ", .box = {}});
    return line;
}

// The discriminant as the working names and finds it (D or D₁, its value), so
// the key never contradicts the working printed under it; no pieces when the
// working needs none (Vieta's theorem, the incomplete forms).
Line discriminantLine(const Working &working)
{
    Line line;
    for (const Step &step : working.steps) {
        if (step.kind != StepKind::Discriminant)
            continue;
        for (const Run &run : step.runs) {
            const auto *chain = std::get_if<Expr>(&run);
            if (chain && chain->kind == ExprKind::Relation && chain->children.size() >= 2) {
                line.pieces.push_back(
                    {.formula = true, .words = {}, .box = LayOut(Eq(chain->children.front(), chain->children.back()))});
                return line;
            }
        }
    }
    return line;
}

// The words of a line up to `prefix` left out.
void dropLeadingWords(Line &line, std::string_view prefix)
{
    if (!line.pieces.empty() && !line.pieces.front().formula && line.pieces.front().words.starts_with(prefix)) {
        line.pieces.front().words.erase(0, prefix.size());
        if (line.pieces.front().words.empty())
            line.pieces.erase(line.pieces.begin());
    }
}

// The full stop or semicolon that ends a sentence left out.
void dropClosingPunctuation(Line &line)
{
    while (!line.pieces.empty() && !line.pieces.back().formula) {
        std::string &words = line.pieces.back().words;
        while (!words.empty() && (words.back() == '.' || words.back() == ';'))
            words.pop_back();
        if (!words.empty())
            break;
        line.pieces.pop_back();
    }
}

} // namespace

Box equationBox(const Equation &e)
{
    return LayOut(Eq(Polynomial(rational(e.a), rational(e.b), rational(e.c)), Num(Integer(0))));
}

std::string equationText(const Equation &e) { return PlainText(equationBox(e)); }

namespace {

TaskLine lineOf(const Task &task)
{
    const TextKind *text = kindRow(task.kind).text;
    return text ? text->line : TaskLine::Equation;
}

} // namespace

Box taskBox(const Task &task)
{
    if (task.text.empty())
        return equationBox(task.equation);
    return LayOut(Typeset(readTaskLine(task.text, lineOf(task))));
}

std::string_view taskInstruction(const Task &task)
{
    const TextKind *text = kindRow(task.kind).text;
    return text ? text->instruction : std::string_view();
}

bool asksForEquations(const Sheet &sheet)
{
    for (const Kind kind : sheet.settings.tasks)
        if (!kindRow(kind).text || kindRow(kind).text->line == TaskLine::Equation)
            return true;
    return false;
}

std::string taskText(const Task &task) { return task.text.empty() ? equationText(task.equation) : task.text; }

KeyEntry keyEntry(const Task &task, bool withWorking)
{
    const bool text = !task.text.empty();
    const TaskLine line = lineOf(task);
    const Working working = text ? solveTaskLine(task.text, line).working : solve(task.equation);
    KeyEntry entry;
    // An inequality's or an expression's answer is no list of roots: its own
    // answer line says it.
    entry.rootsLine = LayOut(line == TaskLine::Equation ? AnswerStep(working.roots) : working.steps.back());
    dropLeadingWords(entry.rootsLine, "Ответ: ");
    entry.roots = PlainText(entry.rootsLine);
    // An equation drawn as text may take several discriminants on its way;
    // its working shows them.
    if (!text) {
        entry.discriminantLine = discriminantLine(working);
        entry.discriminant = PlainText(entry.discriminantLine);
    }
    entry.rejectedLine = rejectedLine(working.rejected);
    entry.rejected = PlainText(entry.rejectedLine);
    for (const Step &step : working.steps) {
        if (step.kind == StepKind::Approximations) {
            // The key sets the decimals beside the answer, not as a sentence.
            Line decimals = LayOut(step);
            dropClosingPunctuation(decimals);
            entry.decimals.push_back(PlainText(decimals));
            entry.decimalLines.push_back(std::move(decimals));
        }
        if (withWorking && (text ? inShortTextWorking(step, working) : inShortWorking(step.kind))) {
            Line line = LayOut(step);
            entry.working.push_back(PlainText(line));
            entry.workingLines.push_back(std::move(line));
        }
    }
    return entry;
}

Key buildKey(const Sheet &sheet)
{
    Key key;
    for (const Variant &variant : sheet.variants) {
        auto &entries = key.variants.emplace_back();
        for (const Task &task : variant.tasks)
            entries.push_back(keyEntry(task, sheet.settings.working));
    }
    return key;
}

} // namespace worksheet
