// The check command: input guarded (size, lines, line ends), then each line
// judged by the checker and written as one tab-separated line.
#include "check_command.h"

#include "checker.h"
#include "command_line.h"
#include "pupil_line.h"
#include "utf8.h"

#include <iterator>
#include <vector>

namespace tamvel::practice {

namespace {

using namespace algebra;

constexpr std::string_view kCheckUsage = "Использование: tamvel-practice check < РЕШЕНИЕ.txt\n";

constexpr std::string_view kCheckHelp =
    "Проверка решения: на стандартный ввод подаётся текст UTF-8, первая строка — задание\n"
    "(уравнение, как для solve), каждая следующая — строка решения ученика, как в тетради:\n"
    "  2x^2 - 7x + 3 = 0\n"
    "  D = b^2 - 4ac = 49 - 24 = 25\n"
    "  x1,2 = (7 +- 5)/4\n"
    "  Ответ: 1/2; 3\n"
    "Пишут x1, x₁, D1, D₁, sqrt(…), √, +-, ±, ^2, ², запятую или точку в дробях, ≠, ∅.\n"
    "Для каждой строки выводится: номер, вердикт (ok, error, note или unreadable), правило\n"
    "(например, sign-4ac; «-», если его нет) и сообщение — для error и note объяснение\n"
    "и «Верно: …», для unreadable место, где запись не читается; поля разделены табуляцией.\n"
    "Пустые строки пропускаются, но номера строк считаются с ними. Последняя строка вывода:\n"
    "  answer, right, wrong или missing, правило и сообщение.\n"
    "Не больше 300 строк решения, 1000 знаков в строке и 1 МиБ всего.\n";

constexpr std::string_view kCheckExitCodes =
    "Коды выхода: 0 — ответ верный и ошибок нет, 3 — в решении есть ошибка или ответ неверный\n"
    "или отсутствует, 2 — задание не читается или ввод слишком велик, 1 — другая ошибка.\n";

int Refuse(std::ostream &err, const std::string &message)
{
    err << "tamvel-practice: " << message << '\n';
    return kExitBadInput;
}

std::string_view VerdictWord(Verdict verdict)
{
    switch (verdict) {
    case Verdict::Ok: return "ok";
    case Verdict::Error: return "error";
    case Verdict::Note: return "note";
    case Verdict::Unreadable: return "unreadable";
    }
    return "ok";
}

std::string_view StateWord(AnswerState state)
{
    switch (state) {
    case AnswerState::Right: return "right";
    case AnswerState::Wrong: return "wrong";
    case AnswerState::Missing: return "missing";
    }
    return "missing";
}

std::string_view RuleWord(const std::optional<Rule> &rule) { return rule ? InfoOf(*rule).id : "-"; }

} // namespace

std::string CheckHelp() { return std::string(kCheckUsage) + '\n' + std::string(kCheckHelp); }

int RunCheck(std::span<const std::string_view> args, std::istream &in, std::ostream &out, std::ostream &err)
{
    for (const std::string_view arg : args) {
        if (arg == "--help" || arg == "-h") {
            out << CheckHelp() << '\n' << kCheckExitCodes;
            return FinishOutput(out, err);
        }
    }
    if (!args.empty())
        return Refuse(err, "команде check аргументы не нужны: задание и решение читаются со стандартного ввода.\n"
                           "Справка: tamvel-practice check --help");

    std::string input;
    input.reserve(4096);
    char buffer[4096];
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
        input.append(buffer, static_cast<std::size_t>(in.gcount()));
        if (input.size() > kMaxCheckBytes)
            return Refuse(err, "на вводе больше 1 МиБ — это не решение одного уравнения.");
    }
    if (input.starts_with("\xEF\xBB\xBF"))
        input.erase(0, 3);

    // Lines end with LF or CR LF; a last line needs no end.
    std::vector<std::string_view> lines;
    for (std::size_t start = 0; start < input.size();) {
        std::size_t end = input.find('\n', start);
        if (end == std::string::npos)
            end = input.size();
        std::string_view line(input.data() + start, end - start);
        if (line.ends_with('\r'))
            line.remove_suffix(1);
        lines.push_back(line);
        start = end + 1;
    }
    if (lines.empty() || lines.front().find_first_not_of(" \t") == std::string_view::npos)
        return Refuse(err, "на вводе нет задания: первая строка — уравнение, например 2x^2 - 7x + 3 = 0.");
    if (lines.size() - 1 > kMaxCheckLines)
        return Refuse(err, "в решении больше 300 строк — так много строк не проверяется.");
    for (std::size_t i = 1; i < lines.size(); ++i)
        if (CharacterCount(lines[i]) > kMaxPupilLine)
            return Refuse(err, "строка " + std::to_string(i) + " решения длиннее 1000 знаков.");

    std::unique_ptr<Task> task;
    try {
        task = std::make_unique<Task>(lines.front());
    } catch (const InputError &error) {
        return Refuse(err, "задание не прочитано. " + std::string(error.what()));
    }
    // Every line first: a later line may take back a note on an earlier one.
    Checker checker(*task);
    std::vector<std::size_t> numbers;
    for (std::size_t i = 1; i < lines.size(); ++i) {
        if (lines[i].find_first_not_of(" \t") == std::string_view::npos)
            continue;
        checker.Add(lines[i]);
        numbers.push_back(i);
    }
    bool errors = false;
    for (std::size_t n = 0; n < numbers.size(); ++n) {
        const LineVerdict &v = checker.Verdicts()[n];
        errors = errors || v.verdict == Verdict::Error;
        std::string message = v.message;
        if ((v.verdict == Verdict::Error || v.verdict == Verdict::Note) && !v.correct.empty())
            message += " Верно: " + v.correct;
        out << numbers[n] << '\t' << VerdictWord(v.verdict) << '\t' << RuleWord(v.rule) << '\t' << message << '\n';
    }
    const AnswerVerdict answer = checker.Answer();
    out << "answer\t" << StateWord(answer.state) << '\t' << RuleWord(answer.rule) << '\t' << answer.message << '\n';
    const int code = FinishOutput(out, err);
    if (code != kExitDone)
        return code;
    return errors || answer.state != AnswerState::Right ? kExitWorkingHasErrors : kExitDone;
}

} // namespace tamvel::practice
