// Speed of the exact working: 10 000 random equations with coefficients of up
// to six digits (integers, decimals and fractions), reported as equations a
// second (items_per_second). The goal is at least 20 000.
#include "plain_text.h"
#include "random_equations.h"
#include "reader.h"
#include "working.h"

#include <benchmark/benchmark.h>

#include <array>
#include <string>
#include <vector>

namespace {

using namespace tamvel::algebra;

constexpr int kEquations = 10000;

const std::vector<std::array<std::string, 3>> &Texts()
{
    static const std::vector<std::array<std::string, 3>> texts = [] {
        testing::SplitMix64 random(12);
        std::vector<std::array<std::string, 3>> all;
        for (int i = 0; i < kEquations; ++i)
            all.push_back({testing::RandomCoefficient(random, 6), testing::RandomCoefficient(random, 6),
                           testing::RandomCoefficient(random, 6)});
        return all;
    }();
    return texts;
}

// The working alone, from coefficients already read.
void BM_Working(benchmark::State &state)
{
    std::vector<std::array<Coefficient, 3>> equations;
    for (const auto &t : Texts())
        equations.push_back({ReadNumber(t[0], "a"), ReadNumber(t[1], "b"), ReadNumber(t[2], "c")});
    for (auto _ : state) {
        for (const auto &e : equations)
            benchmark::DoNotOptimize(Solve(e[0], e[1], e[2]));
    }
    state.SetItemsProcessed(state.iterations() * kEquations);
}
BENCHMARK(BM_Working)->Unit(benchmark::kMillisecond);

// What `tamvel-practice solve` does per equation: read, work, write as text.
void BM_ReadWorkAndWrite(benchmark::State &state)
{
    for (auto _ : state) {
        for (const auto &t : Texts()) {
            const Working working = Solve(ReadNumber(t[0], "a"), ReadNumber(t[1], "b"), ReadNumber(t[2], "c"));
            benchmark::DoNotOptimize(PlainText(working));
        }
    }
    state.SetItemsProcessed(state.iterations() * kEquations);
}
BENCHMARK(BM_ReadWorkAndWrite)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
