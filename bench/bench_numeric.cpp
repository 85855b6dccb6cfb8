// Times FormatFixed against snprintf("%.4f") and ParseNumber against strtod, then prints the ratios.
#include "numeric.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace {

// Length of the shared value table and, through it, of both text tables. Each benchmark walks one
// whole table per iteration and reports iterations times kCount as its items, so a table of
// another length would make the items per second wrong.
constexpr int kCount = 1024;

// Values spread over the magnitudes the windows show, 1e-6 to 1e10, both signs.
const std::vector<double> &Values()
{
    // Built on the first call and kept. The fixed seed gives each benchmark, and each run with the
    // same standard library, the same values.
    static const std::vector<double> values = [] {
        std::mt19937_64 rng(20240601);
        std::uniform_real_distribution<double> mantissa(1.0, 10.0);
        std::uniform_int_distribution<int> exponent(-6, 9);
        std::vector<double> v;
        for (int i = 0; i < kCount; ++i) {
            // The mantissa lies in [1, 10) and the exponent in -6..9. A mantissa of 2.5 with
            // exponent -6 gives 2.5e-6, and odd positions are negated, so half the table is
            // negative.
            const double x = mantissa(rng) * std::pow(10.0, exponent(rng));
            v.push_back(i % 2 ? -x : x);
        }
        return v;
    }();
    return values;
}

// The same values as the shortest texts that read back exactly (up to 17 digits).
const std::vector<std::string> &RoundTripTexts()
{
    static const std::vector<std::string> texts = [] {
        std::vector<std::string> t;
        for (double v : Values()) {
            char buf[64];
            // Without a format or precision, to_chars writes the shortest text that reads back as
            // the same double. It adds no terminating zero, so the string is built from the range
            // up to the returned ptr.
            t.emplace_back(buf, std::to_chars(buf, buf + sizeof buf, v).ptr);
        }
        return t;
    }();
    return texts;
}

// The same values as a user would type or copy them from a display.
const std::vector<std::string> &TypedTexts()
{
    static const std::vector<std::string> texts = [] {
        std::vector<std::string> t;
        for (double v : Values())
            t.push_back(tamvel::FormatFixed(v, 5, 2, U'.'));
        return t;
    }();
    return texts;
}

void BM_FormatFixed_4_4(benchmark::State &state)
{
    // Fetched before the loop, so that building the table is not timed.
    const auto &values = Values();
    for (auto _ : state)
        for (double v : values) {
            std::string s = tamvel::FormatFixed(v, 4, 4, U'.');
            benchmark::DoNotOptimize(s);
        }
    state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_FormatFixed_4_4);

void BM_FormatFixed_5_2(benchmark::State &state)
{
    const auto &values = Values();
    for (auto _ : state)
        for (double v : values) {
            std::string s = tamvel::FormatFixed(v, 5, 2, U'.');
            benchmark::DoNotOptimize(s);
        }
    state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_FormatFixed_5_2);

void BM_Snprintf_4f(benchmark::State &state)
{
    const auto &values = Values();
    // Large enough for any finite double under %.4f: the largest has 309 digits before the point,
    // and sign, point and decimals add six more.
    char buf[512];
    for (auto _ : state)
        for (double v : values) {
            std::snprintf(buf, sizeof buf, "%.4f", v);
            benchmark::DoNotOptimize(buf);
            // Makes the compiler treat the buffer as read, so the writes of one pass cannot be
            // dropped because the next overwrites them.
            benchmark::ClobberMemory();
        }
    state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_Snprintf_4f);

// Must stay the same loop as StrtodAll over the same texts, since the ratio of their times is what
// gets reported.
void ParseAll(benchmark::State &state, const std::vector<std::string> &texts)
{
    for (auto _ : state)
        for (const std::string &t : texts)
            benchmark::DoNotOptimize(tamvel::ParseNumber(t, U'.'));
    state.SetItemsProcessed(state.iterations() * kCount);
}

void StrtodAll(benchmark::State &state, const std::vector<std::string> &texts)
{
    for (auto _ : state)
        for (const std::string &t : texts)
            benchmark::DoNotOptimize(std::strtod(t.c_str(), nullptr));
    state.SetItemsProcessed(state.iterations() * kCount);
}

// The text table is an argument, so it is complete before the timed loop starts.
void BM_ParseNumber_RoundTrip(benchmark::State &state) { ParseAll(state, RoundTripTexts()); }
void BM_Strtod_RoundTrip(benchmark::State &state) { StrtodAll(state, RoundTripTexts()); }
void BM_ParseNumber_Typed(benchmark::State &state) { ParseAll(state, TypedTexts()); }
void BM_Strtod_Typed(benchmark::State &state) { StrtodAll(state, TypedTexts()); }
BENCHMARK(BM_ParseNumber_RoundTrip);
BENCHMARK(BM_Strtod_RoundTrip);
BENCHMARK(BM_ParseNumber_Typed);
BENCHMARK(BM_Strtod_Typed);

// Shows the usual table and keeps the best real time of each benchmark.
class CollectingReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run> &reports) override
    {
        for (const Run &run : reports) {
            // Aggregate rows such as mean or median are left out, as are failed runs, so the
            // minimum is taken over real measurements only.
            if (run.run_type != Run::RT_Iteration || run.error_occurred)
                continue;
            // The bare function name, without suffixes for options or repetitions, so repeated
            // runs share one entry. Times of 50, 48 and 52 leave 48.
            const std::string name = run.run_name.function_name;
            const double time = run.GetAdjustedRealTime();
            auto [it, inserted] = best_.emplace(name, time);
            if (!inserted)
                it->second = std::min(it->second, time);
        }
        // The base class prints the table; without this call nothing would be shown.
        ConsoleReporter::ReportRuns(reports);
    }

    // NaN when either benchmark did not run (filtered out).
    double Ratio(const std::string &num, const std::string &den) const
    {
        const auto n = best_.find(num);
        const auto d = best_.find(den);
        if (n == best_.end() || d == best_.end())
            return std::numeric_limits<double>::quiet_NaN();
        // Below 1 the numerator is the faster one: 30 against 60 gives 0.5.
        return n->second / d->second;
    }

private:
    std::map<std::string, double> best_;
};

// NaN is sorted out first because the result of std::max with a NaN depends on argument order.
// Worst(0.8, NaN) is 0.8, and only two NaNs give NaN.
double Worst(double a, double b) { return std::isnan(a) ? b : std::isnan(b) ? a : std::max(a, b); }

} // namespace

int main(int argc, char **argv)
{
    // Takes the flags it knows out of argv, so whatever is left counts as unrecognized and ends
    // the program before any timing.
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    CollectingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    // Ratios can be read only after the run has filled the reporter. The strings must match the
    // registered function names exactly, or the lookup yields NaN.
    const double format44 = reporter.Ratio("BM_FormatFixed_4_4", "BM_Snprintf_4f");
    const double format52 = reporter.Ratio("BM_FormatFixed_5_2", "BM_Snprintf_4f");
    const double parseRound = reporter.Ratio("BM_ParseNumber_RoundTrip", "BM_Strtod_RoundTrip");
    const double parseTyped = reporter.Ratio("BM_ParseNumber_Typed", "BM_Strtod_Typed");
    // Locale-independent output: these lines are meant for scripts as well.
    auto show = [](const char *label, double ratio, const char *goal) {
        char buf[32];
        const auto end = std::isnan(ratio) ? std::to_chars(buf, buf + sizeof buf, 0)
                                           : std::to_chars(buf, buf + sizeof buf, ratio,
                                                           std::chars_format::fixed, 3);
        std::printf("%s: %.*s (goal %s)\n", label, static_cast<int>(end.ptr - buf),
                    std::isnan(ratio) ? "n/a" : buf, goal);
    };
    show("  FormatFixed(4,4)/snprintf", format44, "<= 1.0");
    show("  FormatFixed(5,2)/snprintf", format52, "<= 1.0");
    show("  ParseNumber/strtod, round-trip texts", parseRound, "<= 1.5");
    show("  ParseNumber/strtod, typed texts", parseTyped, "<= 1.5");
    show("ratio FormatFixed/snprintf", Worst(format44, format52), "<= 1.0");
    show("ratio ParseNumber/strtod", Worst(parseRound, parseTyped), "<= 1.5");
    // The goals are only printed next to the ratios; missing one does not change the exit code.
    return 0;
}
