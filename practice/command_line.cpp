// Command dispatch: options are English words, messages Russian.
#include "command_line.h"

#include "plain_text.h"
#include "reader.h"
#include "sheet_command.h"
#include "working.h"

#include <exception>
#include <new>
#include <string>

#ifndef TAMVEL_VERSION
#define TAMVEL_VERSION "0"
#endif

namespace tamvel::practice {

namespace {

constexpr std::string_view kProgram = "tamvel-practice";

constexpr std::string_view kHelp =
    "Использование:\n"
    "  tamvel-practice                открыть окно «Практикум по квадратным уравнениям»\n"
    "  tamvel-practice solve A B C    разбор уравнения Ax² + Bx + C = 0 по шагам\n"
    "  tamvel-practice --help         эта справка\n"
    "  tamvel-practice --version      версия программы\n"
    "\n"
    "Коэффициенты: целые числа (3, -2), десятичные дроби с запятой или точкой (0,25, -1.5)\n"
    "и обычные дроби (3/4, -7/2); отрицательные числа пишутся как есть: solve -1 5 -6.\n"
    "Разбор печатается по шагу в строке; последняя строка — ответ:\n"
    "  «Ответ: корней нет.», «Ответ: x — любое число.» или корни по возрастанию через «; ».\n"
    "\n"
    "Коды выхода: 0 — готово, 2 — неверные аргументы или коэффициенты, 1 — другая ошибка.\n";

// A command: its name and what runs it with the arguments after the name.
struct Command {
    std::string_view name;
    int (*run)(std::span<const std::string_view> args, std::ostream &out, std::ostream &err);
};

constexpr Command kCommands[] = {
    {"solve", RunSolve},
    {"sheet", RunSheet},
};

int Refuse(std::ostream &err, std::string_view message)
{
    err << kProgram << ": " << message << "\nСправка: tamvel-practice --help\n";
    return kExitBadInput;
}

// Output that could not be written (a closed pipe, a full disk) is a failure.
int Finish(std::ostream &out, std::ostream &err)
{
    out.flush();
    if (out)
        return kExitDone;
    err << kProgram << ": не удалось записать результат.\n";
    return kExitFailure;
}

} // namespace

int RunSolve(std::span<const std::string_view> coefficients, std::ostream &out, std::ostream &err)
{
    // "--" may end the options, as on every Unix tool.
    if (!coefficients.empty() && coefficients.front() == "--")
        coefficients = coefficients.subspan(1);
    if (coefficients.size() != 3)
        return Refuse(err, "команде solve нужны три коэффициента: A, B и C.");
    try {
        const algebra::Coefficient a = algebra::ReadNumber(coefficients[0], "Коэффициент a");
        const algebra::Coefficient b = algebra::ReadNumber(coefficients[1], "Коэффициент b");
        const algebra::Coefficient c = algebra::ReadNumber(coefficients[2], "Коэффициент c");
        out << algebra::PlainText(algebra::Solve(a, b, c));
    } catch (const algebra::InputError &error) {
        err << error.what() << '\n';
        return kExitBadInput;
    }
    return Finish(out, err);
}

std::optional<int> RunCommandLine(std::span<const std::string_view> args, std::ostream &out, std::ostream &err)
{
    if (args.empty())
        return std::nullopt;
    try {
        const std::string_view first = args.front();
        if (first == "--help" || first == "-h") {
            out << kHelp << SheetHelp();
            return Finish(out, err);
        }
        if (first == "--version") {
            out << kProgram << ' ' << TAMVEL_VERSION << '\n';
            return Finish(out, err);
        }
        for (const Command &command : kCommands) {
            if (command.name == first)
                return command.run(args.subspan(1), out, err);
        }
        if (first.starts_with('-'))
            return Refuse(err, "неизвестный параметр «" + std::string(first) + "».");
        return Refuse(err, "неизвестная команда «" + std::string(first) + "».");
    } catch (const std::bad_alloc &) {
        err << kProgram << ": не хватило памяти.\n";
    } catch (const std::exception &error) {
        err << kProgram << ": внутренняя ошибка: " << error.what() << '\n';
    }
    return kExitFailure;
}

} // namespace tamvel::practice
