// Speed of the checker: a ten-line working whose wrong values send every line
// through the whole catalogue of typical errors (goal: under 10 ms), and a
// right working of the same length for comparison.
#include "checker.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

using namespace tamvel::algebra;

// Each line wrong in a way no rule explains, so every rule is tried on it.
const std::vector<std::string> kWrong = {
    "2x^2 - 7x = -3",
    "2x^2 - 7x + 5 = 0",
    "a = 2, b = -7, c = 4",
    "D = b^2 - 4ac = (-7)^2 - 4*2*4 = 49 - 33 = 16",
    "D > 0, два корня",
    "x1,2 = (7 ± √17)/4",
    "x1 = (7 - 4)/4 = 1",
    "x2 = (7 + 4)/4 = 2",
    "x1 + x2 = 1 + 2 = 4",
    "Ответ: 1; 7",
};

const std::vector<std::string> kRight = {
    "2x^2 - 7x = -3",
    "2x^2 - 7x + 3 = 0",
    "a = 2, b = -7, c = 3",
    "D = b^2 - 4ac = (-7)^2 - 4*2*3 = 49 - 24 = 25",
    "D > 0, два корня",
    "x1,2 = (7 ± √25)/4 = (7 ± 5)/4",
    "x1 = (7 - 5)/4 = 1/2",
    "x2 = (7 + 5)/4 = 3",
    "x1 + x2 = 1/2 + 3 = 7/2",
    "Ответ: 1/2; 3",
};

void Run(benchmark::State &state, const std::vector<std::string> &lines)
{
    const Task task("2x^2 - 7x + 3 = 0");
    for (auto _ : state)
        benchmark::DoNotOptimize(CheckWorking(task, lines));
}

void BM_WrongWorking(benchmark::State &state) { Run(state, kWrong); }
BENCHMARK(BM_WrongWorking)->Unit(benchmark::kMillisecond);

void BM_RightWorking(benchmark::State &state) { Run(state, kRight); }
BENCHMARK(BM_RightWorking)->Unit(benchmark::kMillisecond);

// Reading and solving the task once, as a window does for each new task.
void BM_Task(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(Task("2x^2 - 7x + 3 = 0"));
}
BENCHMARK(BM_Task)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
