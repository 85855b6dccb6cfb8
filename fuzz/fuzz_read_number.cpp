// Fuzzes the coefficient reader and the answer line: any text is either a
// number whose exact value, written back, reads as the same number, or it is
// refused with a message naming the field; a short number then serves as the
// coefficients of an equation whose working must finish with a well-formed
// answer line.
#include "plain_text.h"
#include "reader.h"
#include "working.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

using namespace tamvel::algebra;

void Require(bool condition)
{
    if (!condition)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const std::string_view text(reinterpret_cast<const char *>(data), size);
    Coefficient number;
    try {
        number = ReadNumber(text, "Коэффициент a");
    } catch (const InputError &error) {
        const std::string_view message = error.what();
        Require(message.starts_with("Коэффициент a: "));
        for (char c : message)
            Require(static_cast<unsigned char>(c) >= 0x20);
        return 0;
    }
    Require(ReadNumber(FormatNumber(number), "x").value == number.value);
    Require(ReadNumber(FormatNumber(number.value), "x").value == number.value);

    if (size > 64)
        return 0;
    // x² + vx − v and vx² − x + v: roots with and without a root sign.
    const Coefficient one{1, NumberForm::Integer};
    const Coefficient minusOne{-1, NumberForm::Integer};
    const Coefficient negated{-number.value, number.form};
    for (const Working &working : {Solve(one, number, negated), Solve(number, minusOne, number)}) {
        const std::string answer = AnswerText(working.roots);
        Require(answer.starts_with("Ответ: ") && answer.ends_with("."));
        Require(answer.find('-') == std::string::npos);
        Require(PlainText(working.steps.back()) == answer);
    }
    return 0;
}
