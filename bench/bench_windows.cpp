// Whether «Разбор» and «Карточки» keep answering while they work: the longest
// gap between two ticks of a 1 ms timer on the window's event loop
// (longest_gap_ms), from a user's action until its result is shown (the
// iteration's time). Run on Qt's offscreen platform:
//   build/bench/bench_windows
#include "cards_window.h"
#include "razbor_window.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSettings>
#include <QSpinBox>
#include <QCheckBox>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <gmpxx.h>

#include <algorithm>
#include <functional>
#include <memory>

namespace {

using tamvel::practice::CardsWindow;
using tamvel::practice::RazborWindow;

struct Measured {
    double seconds = 0; // from the action to its result shown
    double longestGapMs = 0;
};

// Runs `start` inside an event loop that ticks every millisecond; `start`
// makes the loop quit (through `scope`, whose connections end here) when its
// result is shown. The longest pause between two ticks is how long the
// window could not answer.
Measured Measure(const std::function<void(QObject &scope, QEventLoop &loop)> &start)
{
    QEventLoop loop;
    QObject scope;
    QTimer ticks;
    ticks.setTimerType(Qt::PreciseTimer);
    ticks.setInterval(1);
    QElapsedTimer clock;
    clock.start();
    qint64 last = 0, longest = 0;
    QObject::connect(&ticks, &QTimer::timeout, [&] {
        const qint64 now = clock.nsecsElapsed();
        longest = std::max(longest, now - last);
        last = now;
    });
    QTimer::singleShot(5, &scope, [&] {
        clock.restart();
        last = 0;
        longest = 0;
        start(scope, loop);
    });
    ticks.start();
    QTimer::singleShot(600000, &loop, &QEventLoop::quit);
    loop.exec();
    const qint64 total = clock.nsecsElapsed();
    longest = std::max(longest, total - last);
    return {double(total) / 1e9, double(longest) / 1e6};
}

template <class Window, class Signal>
Measured Until(Window &window, Signal shown, const std::function<void()> &action)
{
    return Measure([&](QObject &scope, QEventLoop &loop) {
        QObject::connect(&window, shown, &scope, [&loop] { loop.quit(); });
        action();
    });
}

Measured MeasureRazbor(RazborWindow &window, const std::function<void()> &action)
{
    return Until(window, &RazborWindow::ViewShown, action);
}

Measured MeasureCards(CardsWindow &window, const std::function<void()> &action)
{
    return Until(window, &CardsWindow::PreviewShown, action);
}

// Lets a window show what its controls hold before the measured action.
// The window's first paint and anything else queued is done too.
template <class Window> void Settle(const Window &window)
{
    QElapsedTimer quiet;
    quiet.start();
    while (!window.UpToDate() || quiet.elapsed() < 200) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(1);
    }
}

void TypeKey(QWidget *field, QChar key)
{
    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(key));
    QApplication::sendEvent(field, &press);
}

void Report(benchmark::State &state, Measured worst)
{
    state.counters["longest_gap_ms"] = worst.longestGapMs;
}

QString Power(unsigned long base, unsigned long exponent)
{
    mpz_class power;
    mpz_ui_pow_ui(power.get_mpz_t(), base, exponent);
    return QString::fromStdString(power.get_str());
}

// Pasting a huge coefficient into «Разбор», then typing one more digit of it.
void RazborHuge(benchmark::State &state, const QString &a, const QString &b, const QString &c, bool typing)
{
    Measured worst;
    for (auto _ : state) {
        RazborWindow window;
        window.show();
        window.fieldB->setText(b);
        window.fieldC->setText(c);
        Settle(window);
        window.fieldA->setFocus();
        Measured m = MeasureRazbor(window, [&] { window.fieldA->setText(a); });
        if (typing) {
            window.fieldA->end(false);
            m = MeasureRazbor(window, [&] { TypeKey(window.fieldA, u'7'); });
        }
        state.SetIterationTime(m.seconds);
        worst.longestGapMs = std::max(worst.longestGapMs, m.longestGapMs);
    }
    Report(state, worst);
}

void BM_RazborPasteHundredThousandDigits(benchmark::State &state)
{
    RazborHuge(state, QString(100000, u'7'), QStringLiteral("-7/2"), QStringLiteral("0,5"), false);
}
BENCHMARK(BM_RazborPasteHundredThousandDigits)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_RazborKeyAfterHundredThousandDigits(benchmark::State &state)
{
    RazborHuge(state, QString(99999, u'7'), QStringLiteral("-7/2"), QStringLiteral("0,5"), true);
}
BENCHMARK(BM_RazborKeyAfterHundredThousandDigits)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

// a = b = 3^209590 (100 000 digits), c = 1.
void BM_RazborPowerOfThree(benchmark::State &state)
{
    const QString power = Power(3, 209590);
    Measured worst;
    for (auto _ : state) {
        RazborWindow window;
        window.show();
        window.fieldC->setText(QStringLiteral("1"));
        Settle(window);
        const Measured m = MeasureRazbor(window, [&] {
            window.fieldA->setText(power);
            window.fieldB->setText(power);
        });
        state.SetIterationTime(m.seconds);
        worst.longestGapMs = std::max(worst.longestGapMs, m.longestGapMs);
    }
    Report(state, worst);
}
BENCHMARK(BM_RazborPowerOfThree)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

// An everyday equation, for comparison.
void BM_RazborKeyInAnEverydayEquation(benchmark::State &state)
{
    Measured worst;
    for (auto _ : state) {
        RazborWindow window;
        window.show();
        window.fieldA->setText(QStringLiteral("2"));
        window.fieldB->setText(QStringLiteral("-7"));
        Settle(window);
        window.fieldC->setFocus();
        const Measured m = MeasureRazbor(window, [&] { TypeKey(window.fieldC, u'3'); });
        state.SetIterationTime(m.seconds);
        worst.longestGapMs = std::max(worst.longestGapMs, m.longestGapMs);
    }
    Report(state, worst);
}
BENCHMARK(BM_RazborKeyInAnEverydayEquation)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

// An equation typed on the line, with its graph: a pasted one of 99 999
// characters, and the last key of a fractional one.
void RazborLine(benchmark::State &state, const QString &before, const QString &action, bool paste)
{
    Measured worst;
    for (auto _ : state) {
        RazborWindow window;
        window.show();
        window.line->setText(before);
        Settle(window);
        window.line->setFocus();
        window.line->end(false);
        const Measured m = MeasureRazbor(window, [&] {
            if (paste)
                window.line->setText(action);
            else
                TypeKey(window.line, action.front());
        });
        state.SetIterationTime(m.seconds);
        worst.longestGapMs = std::max(worst.longestGapMs, m.longestGapMs);
    }
    Report(state, worst);
}

void BM_RazborLinePasteHundredThousandCharacters(benchmark::State &state)
{
    RazborLine(state, {}, QStringLiteral("x+").repeated(49997) + QStringLiteral("x = 0"), true);
}
BENCHMARK(BM_RazborLinePasteHundredThousandCharacters)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_RazborLineKeyInAFractionalEquation(benchmark::State &state)
{
    RazborLine(state, QStringLiteral("3/(x-1) + 1/(x+1) = "), QStringLiteral("2"), false);
}
BENCHMARK(BM_RazborLineKeyInAFractionalEquation)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

void RememberTitle(const QString &title)
{
    QSettings store(QStringLiteral("tamvel"), QStringLiteral("tamvel-practice"));
    store.beginGroup(QStringLiteral("cards"));
    store.setValue(QStringLiteral("title"), title);
}

// Opening «Карточки» with a 40 000-character title remembered; the window
// is made inside the loop, so making it counts as a gap.
void BM_CardsOpenWithLongRememberedTitle(benchmark::State &state)
{
    {
        // Settings are remembered only once a sheet is made from them.
        CardsWindow first;
        Settle(first);
    }
    Measured worst;
    for (auto _ : state) {
        RememberTitle(QString(40000, u'Т'));
        std::unique_ptr<CardsWindow> window;
        const Measured m = Measure([&](QObject &scope, QEventLoop &loop) {
            window = std::make_unique<CardsWindow>();
            QObject::connect(window.get(), &CardsWindow::PreviewShown, &scope, [&loop] { loop.quit(); });
            window->show();
        });
        state.SetIterationTime(m.seconds);
        worst.longestGapMs = std::max(worst.longestGapMs, m.longestGapMs);
    }
    Report(state, worst);
}
BENCHMARK(BM_CardsOpenWithLongRememberedTitle)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

// A key typed into a title of 200 characters (the longest allowed).
void BM_CardsKeyInLongestTitle(benchmark::State &state)
{
    Measured worst;
    for (auto _ : state) {
        RememberTitle(QString(199, u'Т'));
        CardsWindow window;
        window.show();
        Settle(window);
        window.titleField->setFocus();
        window.titleField->end(false);
        const Measured m = MeasureCards(window, [&] {
            TypeKey(window.titleField, u'Т');
            window.RefreshNow(); // no pause: the key's own cost
        });
        state.SetIterationTime(m.seconds);
        worst.longestGapMs = std::max(worst.longestGapMs, m.longestGapMs);
    }
    Report(state, worst);
}
BENCHMARK(BM_CardsKeyInLongestTitle)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

// The largest class set: 40 variants of 30 tasks with the key and its working.
void BM_CardsLargestClassSet(benchmark::State &state)
{
    Measured worst;
    for (auto _ : state) {
        RememberTitle(QStringLiteral("Самостоятельная работа"));
        CardsWindow window;
        window.show();
        Settle(window);
        for (QSpinBox *box : window.kindCounts)
            box->setValue(0);
        window.kindCounts[8]->setValue(30);
        window.rootsFrom->setValue(-100);
        window.rootsTo->setValue(100);
        window.workingBox->setChecked(true);
        window.keyBox->setChecked(true);
        const Measured m = MeasureCards(window, [&] {
            window.variantsBox->setValue(40);
            window.RefreshNow();
        });
        state.SetIterationTime(m.seconds);
        worst.longestGapMs = std::max(worst.longestGapMs, m.longestGapMs);
    }
    Report(state, worst);
}
BENCHMARK(BM_CardsLargestClassSet)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The cards window remembers its settings; keep the user's own apart.
    QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
    int qtArgc = 1;
    QApplication app(qtArgc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
