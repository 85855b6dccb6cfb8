// Command dispatch: options are English words, messages Russian.
#include "command_line.h"

#include "check_command.h"
#include "plain_text.h"
#include "problem_kinds.h"
#include "reader.h"
#include "results_command.h"
#include "sheet_command.h"
#include "working.h"

#include <algorithm>
#include <exception>
#include <iostream>
#include <new>
#include <string>

#ifndef TAMVEL_VERSION
// Turns the program's arguments into one command run and an exit code. RunCommandLine looks the
// first argument up in a constant table of names and function pointers and passes the rest to the
// function found. RunSolve and RunFactor hand their text to the algebra code and print the working
// it returns as plain text. Results go to `out` and complaints to `err`; successful runs here end
// in FinishOutput, so a failed write still changes the exit code. Input errors are caught inside
// these two commands, other standard exceptions in RunCommandLine.
#define TAMVEL_VERSION "0"
#endif

namespace tamvel::practice {

namespace {

// Heads the messages and the --version line; the help texts below spell the name out themselves,
// so a rename must touch them too.
constexpr std::string_view kProgram = "tamvel-practice";

constexpr std::string_view kUsage =
    "Использование:\n"
    "  tamvel-practice                открыть окно «Практикум по квадратным уравнениям»\n"
    "  tamvel-practice solve A B C    разбор уравнения Ax² + Bx + C = 0 по шагам\n"
    "  tamvel-practice solve \"УРАВНЕНИЕ\"  разбор уравнения, записанного как в тетради\n"
    "  tamvel-practice solve \"НЕРАВЕНСТВО\"  решение неравенства по параболе или методом интервалов\n"
    "  tamvel-practice factor \"ВЫРАЖЕНИЕ\"  разложение квадратного трёхчлена на множители, сокращение дроби\n"
    "  tamvel-practice check < ФАЙЛ   проверка решения ученика: задание и строки решения\n"
    "  tamvel-practice results ПАПКА --csv  итоги класса по файлам результатов тренажёра\n"
    "  tamvel-practice --help         эта справка\n"
    "  tamvel-practice --version      версия программы\n";

constexpr std::string_view kSolveUsage =
    "Использование: tamvel-practice solve A B C\n"
    "       tamvel-practice solve \"УРАВНЕНИЕ\"\n"
    "       tamvel-practice solve \"НЕРАВЕНСТВО\"\n"
    "Разбор уравнения Ax² + Bx + C = 0, уравнения или неравенства, записанного как в тетради, по шагам.\n";

constexpr std::string_view kSolveHelp =
    "Коэффициенты: целые числа (3, -2), десятичные дроби с запятой или точкой (0,25, -1.5)\n"
    "и обычные дроби (3/4, -7/2); отрицательные числа пишутся как есть: solve -1 5 -6.\n"
    "Уравнение одним аргументом: \"(2x - 1)(x + 3) = 0\", \"x^4 - 5x^2 + 4 = 0\", \"3/(x - 1) = 2\";\n"
    "решаются линейные, квадратные, биквадратные и дробные рациональные уравнения,\n"
    "произведение, равное нулю, разложение на множители и замена переменной.\n"
    "Разбор печатается по шагу в строке; последняя строка — ответ:\n"
    "  «Ответ: корней нет.», «Ответ: x — любое число.» или корни по возрастанию через «; ».\n"
    "Неравенство одним аргументом: \"x^2 < 5x - 6\", \"(x - 1)(x + 2)(x - 5) < 0\", \"(x + 3)/(x - 2) >= 1\";\n"
    "знаки <, >, <=, >=, ≤, ≥. Квадратное и линейное неравенство решается по эскизу параболы,\n"
    "произведение и частное множителей — методом интервалов. Последняя строка — ответ:\n"
    "  промежутки по возрастанию через « ∪ »: «Ответ: (−∞; 1/2) ∪ (3; +∞).», одно число («Ответ: 2.»),\n"
    "  «Ответ: x — любое число.» или «Ответ: решений нет.».\n"
    "Выражение без знаков «=», «<», «>» разбирается так же, как командой factor.\n";

constexpr std::string_view kFactorUsage =
    "Использование: tamvel-practice factor \"ВЫРАЖЕНИЕ\"\n"
    "Разложение квадратного трёхчлена на множители или сокращение дроби, по шагам.\n";

constexpr std::string_view kFactorHelp =
    "Трёхчлен раскладывается через его корни: factor \"2x^2 - 7x + 3\"; последняя строка —\n"
    "  «Ответ: 2x² − 7x + 3 = (2x − 1)(x − 3).» или «Ответ: x² + x + 1 не раскладывается на линейные множители.».\n"
    "Дробь сокращается разложением числителя и знаменателя: factor \"(x^2 - 9)/(x^2 + x - 6)\";\n"
    "  «Ответ: (x² − 9)/(x² + x − 6) = (x − 3)/(x − 2), x ≠ −3.» — после запятой значения x, при которых\n"
    "  исходная дробь не имеет смысла, а сокращённая имеет; или «Ответ: дробь (x + 1)/(x − 2) несократима.».\n";
constexpr std::string_view kExitCodes =
    "Коды выхода: 0 — готово, 2 — неверные аргументы или коэффициенты, 1 — другая ошибка.\n";

// A command: its name and what runs it with the arguments after the name.
struct Command {
    std::string_view name;
    // A plain function pointer keeps the table constexpr; `args` no longer holds the command's
    // name.
    int (*run)(std::span<const std::string_view> args, std::ostream &out, std::ostream &err);
};

// Searched from the top by exact name, so a new command needs only a row here and a function of
// this signature.
constexpr Command kCommands[] = {
    {"solve", RunSolve},
    {"factor", RunFactor},
    {"sheet", RunSheet},
    {"results", RunResults},
    {"check",
     [](std::span<const std::string_view> args, std::ostream &out, std::ostream &err) {
         // RunCheck also takes an input stream; this lambda supplies std::cin and, capturing
         // nothing, converts to the table's function pointer.
         return RunCheck(args, std::cin, out, err);
     }},
};

// Returns the exit code so that callers can report and leave in one `return` statement.
int Refuse(std::ostream &err, std::string_view message)
{
    err << kProgram << ": " << message << "\nСправка: tamvel-practice --help\n";
    return kExitBadInput;
}

bool IsHelp(std::string_view argument) { return argument == "--help" || argument == "-h"; }

} // namespace

int FinishOutput(std::ostream &out, std::ostream &err)
{
    // Buffered text may fail only when it reaches the device, so the flush comes before the test.
    // A stream's error state stays set, so this one test also covers the earlier writes.
    out.flush();
    if (out)
        return kExitDone;
    err << kProgram << ": не удалось записать результат.\n";
    return kExitFailure;
}

int PrintHelp(std::string_view help, std::ostream &out, std::ostream &err)
{
    out << help << '\n' << kExitCodes;
    return FinishOutput(out, err);
}

bool WindowSessionAvailable(std::string_view display, std::string_view waylandDisplay, std::string_view qtPlatform)
{
    // One non-empty value is enough: an empty `display` with `waylandDisplay` "wayland-0" gives
    // true, three empty ones give false. Whether a display server answers is not tested.
    return !display.empty() || !waylandDisplay.empty() || !qtPlatform.empty();
}

int RefuseWindow(std::ostream &err)
{
    err << kProgram << ": окну нужен графический сеанс, а его нет (не заданы DISPLAY и WAYLAND_DISPLAY).\n"
        << "Без окна работают команды solve, factor, sheet, check и results; справка: tamvel-practice --help\n";
    // Not kExitBadInput: the arguments are not at fault here.
    return kExitFailure;
}

// A leading "--" is dropped and help is then not looked for, so `solve -- --help` is read as an
// equation. Without it, a help flag at any position wins over the count of arguments. Negative
// coefficients need no "--", as no other options are parsed.
int RunSolve(std::span<const std::string_view> coefficients, std::ostream &out, std::ostream &err)
{
    // "--" may end the options, as on every Unix tool.
    if (!coefficients.empty() && coefficients.front() == "--")
        coefficients = coefficients.subspan(1);
    else if (std::any_of(coefficients.begin(), coefficients.end(), IsHelp))
        return PrintHelp(std::string(kSolveUsage) + '\n' + std::string(kSolveHelp), out, err);
    // One argument is an equation or inequality, three are coefficients; none, two or more than
    // three are refused with code 2.
    if (coefficients.size() != 3 && coefficients.size() != 1)
        return Refuse(err, "команде solve нужно уравнение или неравенство в кавычках или три коэффициента: A, B и C.");
    try {
        if (coefficients.size() == 1) {
            // The working is complete before it is written, so an InputError leaves `out`
            // untouched.
            out << algebra::PlainText(algebra::SolveLine(coefficients[0]).working);
            return FinishOutput(out, err);
        }
        // Read in order, so the first unreadable coefficient is the one reported. `solve 1 -5 6`
        // gives a = 1, b = -5, c = 6, that is x² − 5x + 6 = 0.
        const algebra::Coefficient a = algebra::ReadNumber(coefficients[0], "Коэффициент a");
        const algebra::Coefficient b = algebra::ReadNumber(coefficients[1], "Коэффициент b");
        const algebra::Coefficient c = algebra::ReadNumber(coefficients[2], "Коэффициент c");
        out << algebra::PlainText(algebra::Solve(a, b, c));
    } catch (const algebra::InputError &error) {
        // Only input errors end here, with code 2; other exceptions pass on to RunCommandLine.
        err << error.what() << '\n';
        return kExitBadInput;
    }
    return FinishOutput(out, err);
}

int RunFactor(std::span<const std::string_view> args, std::ostream &out, std::ostream &err)
{
    if (!args.empty() && args.front() == "--")
        args = args.subspan(1);
    else if (std::any_of(args.begin(), args.end(), IsHelp))
        return PrintHelp(std::string(kFactorUsage) + '\n' + std::string(kFactorHelp), out, err);
    // An expression with blanks but no quotes is split by the shell into several arguments and is
    // refused here.
    if (args.size() != 1)
        return Refuse(err, "команде factor нужно одно выражение в кавычках: трёхчлен или дробь.");
    try {
        out << algebra::PlainText(algebra::SolveExpression(args.front()).working);
    } catch (const algebra::InputError &error) {
        err << error.what() << '\n';
        return kExitBadInput;
    }
    return FinishOutput(out, err);
}

std::optional<int> RunCommandLine(std::span<const std::string_view> args, std::ostream &out, std::ostream &err)
{
    // An empty optional is distinct from exit code 0: no command ran, and the caller decides what
    // follows.
    if (args.empty())
        return std::nullopt;
    try {
        const std::string_view first = args.front();
        // Only the first argument is looked at: in `solve --help` it is "solve", and RunSolve
        // finds the flag itself.
        if (IsHelp(first)) {
            out << kUsage << '\n' << kSolveHelp << '\n' << kFactorHelp << '\n' << kExitCodes << '\n' << SheetHelp() << '\n'
                << CheckHelp() << '\n' << ResultsHelp();
            return FinishOutput(out, err);
        }
        if (first == "--version") {
            out << kProgram << ' ' << TAMVEL_VERSION << '\n';
            return FinishOutput(out, err);
        }
        // The name is cut off before the call: `solve 1 -5 6` runs RunSolve with "1", "-5", "6".
        for (const Command &command : kCommands) {
            if (command.name == first)
                return command.run(args.subspan(1), out, err);
        }
        // Reached only when no name matched; the dash merely chooses the wording, and both
        // refusals return code 2.
        if (first.starts_with('-'))
            return Refuse(err, "неизвестный параметр «" + std::string(first) + "».");
        return Refuse(err, "неизвестная команда «" + std::string(first) + "».");
    } catch (const std::bad_alloc &) {
        // std::bad_alloc derives from std::exception, so its handler must stand first.
        err << kProgram << ": не хватило памяти.\n";
    } catch (const std::exception &error) {
        err << kProgram << ": внутренняя ошибка: " << error.what() << '\n';
    }
    // Every path through the `try` returns, so only the two handlers lead here.
    return kExitFailure;
}

} // namespace tamvel::practice
