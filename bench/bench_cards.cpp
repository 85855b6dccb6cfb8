// Speed of the cards: generating proven equations, and a whole class set of
// 30 variants × 10 tasks with key and working written as PDF, DOCX and ODT.
#include "office_output.h"
#include "sheet_document.h"
#include "sheet_generator.h"
#include "sheet_key.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTextDocument>

namespace {

using namespace worksheet;

Settings ClassSet()
{
    Settings s;
    s.variants = 30;
    s.tasks = {Kind::NoLinear, Kind::NoConstant, Kind::Reduced, Kind::Integer, Kind::Rational,
               Kind::EvenB,    Kind::DoubleRoot, Kind::NoRealRoots, Kind::Irrational, Kind::Rational};
    s.roots = {-20, 20};
    s.leading = {1, 9};
    s.key = true;
    s.working = true;
    return s;
}

// Generation alone: every equation drawn, checked for repeats and proven by
// the exact core. Items are equations.
void BM_GenerateEquations(benchmark::State &state)
{
    Settings s = ClassSet();
    std::uint64_t seed = 1;
    for (auto _ : state) {
        s.seed = seed++;
        benchmark::DoNotOptimize(generateSheet(s));
    }
    state.SetItemsProcessed(state.iterations() * s.variants * static_cast<std::int64_t>(s.tasks.size()));
}
BENCHMARK(BM_GenerateEquations)->Unit(benchmark::kMillisecond);

// The chapter's other equations: each drawn as text, read, solved by the
// problem kinds and checked against the answer it was drawn with. Items are
// equations.
void BM_GenerateTextEquations(benchmark::State &state)
{
    Settings s = ClassSet();
    s.tasks = {Kind::StandardForm, Kind::Product,      Kind::CommonFactor, Kind::Grouping,   Kind::Biquadratic,
               Kind::Substitution, Kind::Fractional,   Kind::Fractional,   Kind::StandardForm, Kind::Product};
    std::uint64_t seed = 1;
    for (auto _ : state) {
        s.seed = seed++;
        benchmark::DoNotOptimize(generateSheet(s));
    }
    state.SetItemsProcessed(state.iterations() * s.variants * static_cast<std::int64_t>(s.tasks.size()));
}
BENCHMARK(BM_GenerateTextEquations)->Unit(benchmark::kMillisecond);

// What the teacher waits for: settings in, the PDF file of the sheet, its key
// and working out.
void BM_ClassSetToPdf(benchmark::State &state)
{
    Settings s = ClassSet();
    const QString path = QDir::temp().filePath(QStringLiteral("bench_cards.pdf"));
    std::uint64_t seed = 1;
    for (auto _ : state) {
        s.seed = seed++;
        const Sheet sheet = generateSheet(s);
        const Key key = buildKey(sheet);
        tamvel::practice::WriteSheetPdf(sheet, key, path, QString::fromStdString(s.title));
    }
    QFile::remove(path);
}
BENCHMARK(BM_ClassSetToPdf)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same class set as documents to edit: settings in, the file out, every
// formula an equation object (about 4 000 of them with the working).
template <auto write> void ClassSetToDocument(benchmark::State &state, const char *name)
{
    Settings s = ClassSet();
    const QString path = QDir::temp().filePath(QString::fromLatin1(name));
    std::uint64_t seed = 1;
    for (auto _ : state) {
        s.seed = seed++;
        const Sheet sheet = generateSheet(s);
        const Key key = buildKey(sheet);
        write(sheet, key, path);
    }
    state.counters["bytes"] = static_cast<double>(QFileInfo(path).size());
    QFile::remove(path);
}

void BM_ClassSetToDocx(benchmark::State &state)
{
    ClassSetToDocument<tamvel::practice::WriteSheetDocx>(state, "bench_cards.docx");
}
BENCHMARK(BM_ClassSetToDocx)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime();

void BM_ClassSetToOdt(benchmark::State &state) { ClassSetToDocument<tamvel::practice::WriteSheetOdt>(state, "bench_cards.odt"); }
BENCHMARK(BM_ClassSetToOdt)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime();

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    int qtArgc = 1;
    QGuiApplication app(qtArgc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
