// Reading and judging again a class folder of 1 000 result files of ten
// tasks each, written at set-up with the trainer's own writer (goal: under 2 s).
#include "class_results.h"
#include "result_file.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <string>
#include <vector>

namespace {

using namespace tamvel::practice;

// Five tasks right, three with a typical error, one without an answer, one
// with the error carried forward, over different equations so the tasks are
// read apart.
const std::vector<std::pair<std::string, std::vector<std::string>>> kWorkings = {
    {"2x^2 - 7x + 3 = 0",
     {"a = 2, b = -7, c = 3", "D = b^2 - 4ac = 49 - 24 = 25", "x1,2 = (7 +- 5)/4", "x1 = 1/2, x2 = 3",
      "Ответ: 3; 1/2"}},
    {"2x^2 + 3x - 5 = 0", {"D = 9 - 40 = -31", "корней нет", "Ответ: корней нет"}},
    {"x^2 - 9 = 0", {"Ответ: 3"}},
    {"x^2 - 16 = 0", {"x^2 = 16", "x = ±4", "Ответ: −4; 4"}},
    {"x^2 - 5x + 6 = 0", {"D = 25 - 24 = 1", "x1 = (5 - 1)/2 = 2", "x2 = (5 + 1)/2 = 3", "Ответ: 2; 3"}},
    {"3x^2 - 12 = 0", {"3x^2 = 12", "x^2 = 4"}},
    {"x^2 + 2x - 8 = 0", {"D = 4 + 32 = 36", "x1,2 = (-2 ± 6)/2", "x1 = -4, x2 = 2", "Ответ: -4; 2"}},
    {"2x^2 - 7x + 3 = 0", {"D = 26", "Ответ: 1/2; 3"}},
    {"x^2 - 4x = 0", {"x(x - 4) = 0", "x = 0 или x = 4", "Ответ: 0; 4"}},
    {"x^2 - 6x + 9 = 0", {"D = 36 - 36 = 0", "x = 3", "Ответ: 3"}},
};

constexpr int kFiles = 1000;

struct ClassFolder {
    QTemporaryDir dir;
    ClassFolder()
    {
        for (int i = 0; i < kFiles; ++i) {
            Result result;
            result.pupil = QStringLiteral("Ученик %1").arg(i);
            result.className = QStringLiteral("8 %1").arg(QChar(u'А' + i % 4));
            result.seriesId = QStringLiteral("series-%1").arg(i % 3);
            result.seriesTitle = QStringLiteral("Серия %1").arg(i % 3);
            result.variant = 1 + i % 2;
            result.started = QDateTime::fromString("2026-12-16T10:00:00+03:00", Qt::ISODate);
            result.finished = result.started.addSecs(600 + i);
            result.program = QStringLiteral("tamvel-practice 1.0");
            for (const auto &[task, lines] : kWorkings) {
                TaskResult t;
                t.task = task;
                t.lines = lines;
                t.verdicts.assign(lines.size(), "ok");
                t.answer = "right";
                result.tasks.push_back(std::move(t));
            }
            QFile file(dir.filePath(QStringLiteral("%1%2").arg(i).arg(QLatin1String(kResultSuffix))));
            if (!file.open(QIODevice::WriteOnly) || file.write(WriteResult(result)) < 0)
                throw std::runtime_error("cannot write the class folder");
        }
    }
};

void BM_ReadAndJudgeClassFolder(benchmark::State &state)
{
    static const ClassFolder folder;
    for (auto _ : state) {
        const ClassResults results = ReadClassFolder(folder.dir.path());
        if (results.skipped.size() != 0)
            state.SkipWithError("a file was skipped");
        benchmark::DoNotOptimize(results);
    }
}
BENCHMARK(BM_ReadAndJudgeClassFolder)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

// The reading alone, without judging: what a rescan with no change costs is
// less still (only the listing).
void BM_ReadClassFolder(benchmark::State &state)
{
    static const ClassFolder folder;
    for (auto _ : state)
        benchmark::DoNotOptimize(ScanFolder(folder.dir.path()));
}
BENCHMARK(BM_ReadClassFolder)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

} // namespace

BENCHMARK_MAIN();
