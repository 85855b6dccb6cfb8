// Speed of the reader of school notation: texts of the largest length it
// accepts (100 000 characters; the goal is under 50 ms each, the reader
// alone), and typical equations (lines a second), read alone and read,
// expanded and shown back.
#include "plain_text.h"
#include "school.h"
#include "school_value.h"

#include <benchmark/benchmark.h>

#include <array>
#include <string>
#include <string_view>

namespace {

using namespace tamvel::algebra;

// `unit` repeated up to the longest text; `last` closes it so that it reads.
std::string Longest(std::string_view unit, std::string_view last)
{
    std::string text;
    while (text.size() + unit.size() + last.size() <= kMaxSchoolText)
        text += unit;
    text += last;
    text.append(kMaxSchoolText - text.size(), ' ');
    return text;
}

// Each shape stresses another part: many terms and numbers, one huge number,
// long products, brackets at every term, blanks.
const std::array<std::string, 5> &LongTexts()
{
    static const std::array<std::string, 5> texts = {
        Longest("2x^2 - 7x + 3,5 - ", "1 = 0"),
        "x = 0," + std::string(kMaxSchoolText - 6, '7'),
        Longest("x·", "x = 1"),
        Longest("(x−1)(x+2)² + ", "1 = 0"),
        Longest("          ", "x = 1"),
    };
    return texts;
}

void BM_ReadLongest(benchmark::State &state)
{
    const std::string &text = LongTexts()[static_cast<std::size_t>(state.range(0))];
    for (auto _ : state)
        benchmark::DoNotOptimize(ReadSchoolLine(text));
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(BM_ReadLongest)->DenseRange(0, 4)->ArgName("shape")->Unit(benchmark::kMillisecond);

const std::array<const char *, 8> kTypical = {
    "2x^2 - 7x + 3 = 0",     "2x² − 7x + 3 = 0",        "x(x+4)=12",         "(x+3)^2 = 2x + 9",
    "x^4 - 5x^2 + 4 = 0",    "(x^2-4)/(x-2) = 0",       "3/(x-1) + 1/(x+1) = 2", "0,5x² − x/3 = 1",
};

void BM_ReadTypical(benchmark::State &state)
{
    for (auto _ : state) {
        for (const char *text : kTypical)
            benchmark::DoNotOptimize(ReadSchoolLine(text));
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(kTypical.size()));
}
BENCHMARK(BM_ReadTypical);

// What a window does with a line typed: read it, expand both sides, show it back.
void BM_ReadExpandAndShowTypical(benchmark::State &state)
{
    for (auto _ : state) {
        for (const char *text : kTypical) {
            const SchoolLine line = ReadSchoolLine(text);
            benchmark::DoNotOptimize(ToRationalFunction(line.left));
            benchmark::DoNotOptimize(ToRationalFunction(line.right));
            benchmark::DoNotOptimize(PlainText(Typeset(line)));
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(kTypical.size()));
}
BENCHMARK(BM_ReadExpandAndShowTypical);

} // namespace

BENCHMARK_MAIN();
