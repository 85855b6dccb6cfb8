// Speed of reading and solving random inequalities of every shape (goal: at
// least 10 000 inequalities a second), the working written out as plain text
// as the command line writes it.
#include "plain_text.h"
#include "problem_kinds.h"
#include "random_inequalities.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

using namespace tamvel::algebra;

// 10 000 lines of a maker, made once.
template <class Maker> const std::vector<std::string> &Lines()
{
    static const std::vector<std::string> texts = [] {
        Maker maker(42);
        std::vector<std::string> list;
        for (int i = 0; i < 10000; ++i)
            list.push_back(maker.Next().text);
        return list;
    }();
    return texts;
}

const std::vector<std::string> &Inequalities() { return Lines<tamvel::algebra::testing::InequalityMaker>(); }

// 10 000 inequalities an iteration; items a second is inequalities a second.
void BM_SolveEveryShape(benchmark::State &state)
{
    const std::vector<std::string> &texts = Inequalities();
    for (auto _ : state)
        for (const std::string &text : texts)
            benchmark::DoNotOptimize(PlainText(SolveLine(text).working));
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(texts.size()));
}
BENCHMARK(BM_SolveEveryShape)->Unit(benchmark::kMillisecond);

// The same without writing the working out: what the solving itself costs.
void BM_SolveEveryShapeNoText(benchmark::State &state)
{
    const std::vector<std::string> &texts = Inequalities();
    for (auto _ : state)
        for (const std::string &text : texts)
            benchmark::DoNotOptimize(SolveLine(text));
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(texts.size()));
}
BENCHMARK(BM_SolveEveryShapeNoText)->Unit(benchmark::kMillisecond);

// Trinomials factorised and fractions reduced, in turn.
void BM_FactorAndReduce(benchmark::State &state)
{
    const std::vector<std::string> &texts = Lines<tamvel::algebra::testing::ExpressionMaker>();
    for (auto _ : state)
        for (const std::string &text : texts)
            benchmark::DoNotOptimize(PlainText(SolveExpression(text).working));
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(texts.size()));
}
BENCHMARK(BM_FactorAndReduce)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
