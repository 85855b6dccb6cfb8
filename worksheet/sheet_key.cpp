// Every line of the key comes from the exact core: the answer in its fixed
// form, the decimals of its working, and a short working on request.
#include "sheet_key.h"

#include "expr.h"
#include "plain_text.h"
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

// The discriminant as the working names and finds it (D or D₁, its value), so
// the key never contradicts the working printed under it; nothing when the
// working needs none (Vieta's theorem, the incomplete forms).
std::string discriminantText(const Working &working)
{
    for (const Step &step : working.steps) {
        if (step.kind != StepKind::Discriminant)
            continue;
        for (const Run &run : step.runs) {
            const auto *chain = std::get_if<Expr>(&run);
            if (chain && chain->kind == ExprKind::Relation && chain->children.size() >= 2)
                return PlainText(Eq(chain->children.front(), chain->children.back()));
        }
    }
    return {};
}

} // namespace

std::string equationText(const Equation &e)
{
    return PlainText(Eq(Polynomial(rational(e.a), rational(e.b), rational(e.c)), Num(Integer(0))));
}

KeyEntry keyEntry(const Task &task, bool withWorking)
{
    const Working working = solve(task.equation);
    KeyEntry entry;
    constexpr std::string_view prefix = "Ответ: ";
    entry.roots = AnswerText(working.roots);
    if (entry.roots.starts_with(prefix))
        entry.roots.erase(0, prefix.size());
    entry.discriminant = discriminantText(working);
    for (const Step &step : working.steps) {
        if (step.kind == StepKind::Approximations) {
            // The key sets the decimals beside the answer, not as a sentence.
            std::string decimals = PlainText(step);
            while (!decimals.empty() && (decimals.back() == '.' || decimals.back() == ';'))
                decimals.pop_back();
            entry.decimals.push_back(decimals);
        }
        if (withWorking && inShortWorking(step.kind))
            entry.working.push_back(PlainText(step));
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
