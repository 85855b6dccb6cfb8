// Time and memory of the saved result viewer for a very long first line: the
// read alone, and "поиск" up to the first paint of the window.
#include "dialogs.h"
#include "tcht_.h"
#include "textfile.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <sys/resource.h>

namespace {

// A first line of `size` bytes: digits and Cyrillic letters, with a blank
// every eight bytes or none at all, then a second line that is never read.
QString LongLineFile(const QTemporaryDir &dir, qsizetype size, bool blanks)
{
    const QString path = dir.filePath(QStringLiteral("line-%1-%2.txt").arg(size).arg(blanks));
    if (QFile::exists(path))
        return path;
    QByteArray line(size, '\0');
    static const char kPattern[] = "12,5\xC4\xE8\xF1-";
    for (qsizetype i = 0; i < size; ++i)
        line[i] = blanks && i % 8 == 7 ? ' ' : kPattern[i % 8];
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(line + "\r\nsecond\r\n") != size + 10)
        return {};
    return path;
}

const QTemporaryDir &Folder()
{
    static const QTemporaryDir dir;
    return dir;
}

double PeakResidentMegabytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0;
}

void BM_ReadFirstLine(benchmark::State &state)
{
    const QString path = LongLineFile(Folder(), state.range(0), state.range(1) != 0);
    for (auto _ : state)
        benchmark::DoNotOptimize(tamvel::ReadFirstLine(path));
    state.SetBytesProcessed(state.iterations() * state.range(0));
    state.counters["peak_rss_MB"] = PeakResidentMegabytes();
}

// "поиск" on a file with a long first line, until the window has painted it
// and answers a key press.
void BM_ViewerShowsLongLine(benchmark::State &state)
{
    const QString path = LongLineFile(Folder(), state.range(0), state.range(1) != 0);
    auto dialogs = std::make_unique<tamvel::ScriptedDialogs>();
    tamvel::ScriptedDialogs *script = dialogs.get();
    auto previous = tamvel::SetDialogs(std::move(dialogs));
    TForm11 window;
    window.show();
    QApplication::processEvents();
    for (auto _ : state) {
        script->fileAnswers.push_back(path);
        window.Button1->click();
        window.repaint();
        QApplication::processEvents();
        window.RichEdit1->moveCursor(QTextCursor::End);
        window.repaint();
        QApplication::processEvents();
        state.PauseTiming();
        if (window.LoadedFileName != path || script->boxes.size() != 1)
            state.SkipWithError("the line was not shown");
        script->Clear();
        window.RichEdit1->clear();
        QApplication::processEvents();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(state.iterations() * state.range(0));
    state.counters["peak_rss_MB"] = PeakResidentMegabytes();
    tamvel::SetDialogs(std::move(previous));
}

// Sizes of 1, 10 and 50 MB, each with blanks and without.
void Sizes(benchmark::internal::Benchmark *bench)
{
    for (const int64_t megabytes : {1, 10, 50})
        for (const int64_t blanks : {0, 1})
            bench->Args({megabytes * 1000 * 1000, blanks});
    bench->ArgNames({"bytes", "blanks"})->Unit(benchmark::kMillisecond)->Iterations(1);
}

BENCHMARK(BM_ReadFirstLine)->Apply(Sizes);
BENCHMARK(BM_ViewerShowsLongLine)->Apply(Sizes);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
