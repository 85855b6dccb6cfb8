// Speed of the trainer's files: the largest result the reader takes, written
// and read back, and the largest class set turned into a series on the
// window's thread.
#include "result_file.h"
#include "sheet_generator.h"
#include "sheet_series.h"

#include <benchmark/benchmark.h>

namespace {

using namespace tamvel::practice;

// 100 tasks of 300 lines, just under the 4 MiB a reader takes.
Result LargestResult()
{
    Result result;
    result.pupil = QStringLiteral("Иванова Анна");
    result.className = QStringLiteral("8 Б");
    result.seriesId = QStringLiteral("4f1c2a9e7b3d4e6f8a0b1c2d3e4f5a6b");
    result.seriesTitle = QStringLiteral("Квадратные уравнения");
    result.started = result.finished = QDateTime::currentDateTime();
    result.program = QStringLiteral("tamvel-practice");
    for (int t = 0; t < kMaxSeriesTasks; ++t) {
        TaskResult task{"2x^2 - 7x + 3 = 0", {}, {}, {0, 150}, "right"};
        for (int l = 0; l < 300; ++l) {
            task.lines.push_back("x₁,₂ = (7 ± √(49 − 24))/4 = (7 ± 5)/4, x₁ = 1/2, x₂ = 3 " + std::to_string(l));
            task.verdicts.push_back(l % 7 ? "ok" : "error sign-4ac");
        }
        result.tasks.push_back(std::move(task));
    }
    return result;
}

void WriteLargestResult(benchmark::State &state)
{
    const Result result = LargestResult();
    for (auto _ : state)
        benchmark::DoNotOptimize(WriteResult(result));
    state.counters["bytes"] = double(WriteResult(result).size());
}
BENCHMARK(WriteLargestResult)->Unit(benchmark::kMillisecond);

void ReadLargestResult(benchmark::State &state)
{
    const QByteArray bytes = WriteResult(LargestResult());
    if (bytes.size() > kMaxResultFileBytes)
        state.SkipWithError("the largest result is over the reader's limit");
    for (auto _ : state)
        benchmark::DoNotOptimize(ReadResult(bytes));
}
BENCHMARK(ReadLargestResult)->Unit(benchmark::kMillisecond);

// 40 variants of 30 equations, each read and solved by the checker's Task.
void SeriesOfLargestSheet(benchmark::State &state)
{
    worksheet::Settings settings;
    settings.variants = worksheet::kMaxVariants;
    const std::vector<worksheet::Kind> kinds = settings.tasks;
    settings.tasks.clear();
    while (settings.tasks.size() < std::size_t(worksheet::kMaxTasks))
        settings.tasks.push_back(kinds[settings.tasks.size() % kinds.size()]);
    settings.roots = {-60, 60};
    settings.seed = 7;
    const worksheet::Sheet sheet = worksheet::generateSheet(settings);
    for (auto _ : state)
        benchmark::DoNotOptimize(SeriesOfSheet(sheet, QStringLiteral("Серия"), SeriesMode::Training));
}
BENCHMARK(SeriesOfLargestSheet)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
