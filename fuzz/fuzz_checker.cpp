// Fuzzes the checker with a task and a pupil's lines: the first line is the
// task (one of a few fixed tasks when it cannot be read), each further line
// a line of the working. Every line gets a verdict; a refusal names a
// position inside the line; every message is one clean line of UTF-8, as the
// check command writes it between tabs; an error names its rule and a note is
// «not-simplified»; the answer's line is one of the lines.
#include "checker.h"
#include "pupil_line.h"
#include "utf8.h"

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace tamvel::algebra;

constexpr std::size_t kMaxLines = 24;

const char *const kTasks[] = {
    "2x^2 - 7x + 3 = 0", "x(x + 4) = 12",      "x^4 - 5x^2 + 4 = 0", "x/(x - 2) = 2/(x - 2)",
    "x^2 - 3x + 1 = 0",  "(2x - 1)(x + 3) = 0", "x^2 + 4 = 0",        "(x^2 - x)^2 + 5(x^2 - x) + 4 = 0",
};

void Require(bool condition)
{
    if (!condition)
        std::abort();
}

void RequireCleanLine(std::string_view text)
{
    for (std::size_t i = 0; i < text.size();) {
        const char32_t c = DecodeUtf8(text, i);
        Require(c != kNotUtf8 && c >= 0x20 && c != 0x7F);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const std::string_view input(reinterpret_cast<const char *>(data), size);
    std::vector<std::string_view> lines;
    for (std::size_t start = 0; start <= input.size() && lines.size() <= kMaxLines;) {
        std::size_t end = input.find('\n', start);
        if (end == std::string_view::npos)
            end = input.size();
        lines.push_back(input.substr(start, end - start));
        start = end + 1;
    }
    std::unique_ptr<Task> task;
    try {
        task = std::make_unique<Task>(lines.front());
    } catch (const InputError &) {
        task = std::make_unique<Task>(kTasks[size % std::size(kTasks)]);
    }
    Checker checker(*task);
    for (std::size_t i = 1; i < lines.size(); ++i) {
        const LineVerdict &v = checker.Add(lines[i]);
        RequireCleanLine(v.message);
        RequireCleanLine(v.correct);
        switch (v.verdict) {
        case Verdict::Ok:
            Require(!v.rule && v.message.empty());
            break;
        case Verdict::Error:
            Require(v.rule && *v.rule != Rule::NotSimplified && !v.message.empty());
            break;
        case Verdict::Note:
            Require(v.rule == Rule::NotSimplified && !v.message.empty());
            break;
        case Verdict::Unreadable: {
            Require(!v.rule && v.position >= 1);
            if (v.message != "Строка длиннее 1000 знаков.") {
                Require(v.position <= CharacterCount(lines[i]) + 1);
                Require(v.message.starts_with("Позиция "));
            }
            break;
        }
        }
    }
    Require(checker.Verdicts().size() == lines.size() - 1);
    const AnswerVerdict answer = checker.Answer();
    RequireCleanLine(answer.message);
    Require(answer.line <= lines.size() - 1);
    Require((answer.state == AnswerState::Missing) == (answer.line == 0));
    RequireCleanLine(checker.Hint());
    for (const KnownValue &known : checker.Known())
        RequireCleanLine(known.value);
    return 0;
}
