// Speed of reading and solving random equations of every problem kind
// (goal: at least 10 000 equations a second), the working written out as
// plain text as the command line writes it.
#include "plain_text.h"
#include "problem_kinds.h"
#include "random_kinds.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

using namespace tamvel::algebra;

const std::vector<std::string> &Equations()
{
    static const std::vector<std::string> texts = [] {
        tamvel::algebra::testing::KindEquationMaker maker(42);
        std::vector<std::string> list;
        for (int i = 0; i < 10000; ++i)
            list.push_back(maker.Next().text);
        return list;
    }();
    return texts;
}

// 10 000 equations an iteration; items a second is equations a second.
void BM_SolveEveryKind(benchmark::State &state)
{
    const std::vector<std::string> &texts = Equations();
    for (auto _ : state) {
        for (const std::string &text : texts) {
            try {
                benchmark::DoNotOptimize(PlainText(SolveEquation(text).working));
            } catch (const OutsideChapter &) {
                // an irrational t: the message is the whole answer
            }
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(texts.size()));
}
BENCHMARK(BM_SolveEveryKind)->Unit(benchmark::kMillisecond);

// The same without writing the working out: what the solving itself costs.
void BM_SolveEveryKindNoText(benchmark::State &state)
{
    const std::vector<std::string> &texts = Equations();
    for (auto _ : state) {
        for (const std::string &text : texts) {
            try {
                benchmark::DoNotOptimize(SolveEquation(text));
            } catch (const OutsideChapter &) {
            }
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(texts.size()));
}
BENCHMARK(BM_SolveEveryKindNoText)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
