// The check command: input guarded (size, lines, line ends), then each line
// judged by the checker and written as one tab-separated line.
#include "check_command.h"

#include "checker.h"
#include "command_line.h"
#include "plain_text.h"
#include "pupil_line.h"
#include "result_file.h"
#include "utf8.h"

#include <QCryptographicHash>

#include <iterator>
#include <optional>
#include <vector>

namespace tamvel::practice {

namespace {

using namespace algebra;

constexpr std::string_view kCheckUsage =
    "Использование:\n"
    "  tamvel-practice check < РЕШЕНИЕ.txt\n"
    "  tamvel-practice check --pupil ИМЯ --class КЛАСС --save ПАПКА < РЕШЕНИЕ.txt\n";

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
    "Не больше 300 строк решения, 1000 знаков в строке и 1 МиБ всего.\n"
    "С --pupil, --class и --save (только вместе) решение ещё и записывается в папку\n"
    "файлом результата .tamvel-result, как «Тренажёр» пишет серию из одного задания,\n"
    "для «Итогов класса». Файл с тем же именем не заменяется: новый получает « (2)», …\n"
    "  --pupil ИМЯ       фамилия и имя ученика, до 100 знаков\n"
    "  --class КЛАСС     класс, например «8 Б», до 100 знаков\n"
    "  --save ПАПКА      папка для файла результата\n";

constexpr std::string_view kCheckExitCodes =
    "Коды выхода: 0 — ответ верный и ошибок нет, 3 — в решении есть ошибка или ответ неверный\n"
    "или отсутствует, 2 — задание не читается, ввод слишком велик или параметры неверны,\n"
    "1 — другая ошибка (в том числе файл результата не записан).\n";

// Turns a message into the program's error line and the exit code at once, so RunCheck can leave
// with a single return wherever input is refused.
int Refuse(std::ostream &err, const std::string &message)
{
    err << "tamvel-practice: " << message << '\n';
    return kExitBadInput;
}

// The dash keeps the field filled when no rule applies, so every output line splits into the same
// number of tab-separated fields.
std::string_view RuleWord(const std::optional<Rule> &rule) { return rule ? InfoOf(*rule).id : "-"; }

// Who worked and where the result goes; all three given, or none.
struct Pupil {
    std::string name;
    std::string className;
    std::string folder;
};

// Carries a refusal out of ReadOptions through any depth of its loop; RunCheck catches it, adds
// the hint about --help and passes it to Refuse.
struct Refusal {
    std::string message;
};

// Returns nothing when no option was given, which means judge only and save nothing. Throws
// Refusal on the first fault met from left to right; an incomplete set of three shows only after
// the whole loop.
std::optional<Pupil> ReadOptions(std::span<const std::string_view> args)
{
    std::optional<std::string> name, className, folder;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view option = args[i];
        // Picks the variable the option fills, so the checks below are written once for all three.
        // A null slot means the word is none of them.
        std::optional<std::string> *slot = option == "--pupil"   ? &name
                                           : option == "--class" ? &className
                                           : option == "--save"  ? &folder
                                                                 : nullptr;
        if (!slot && !option.starts_with('-'))
            throw Refusal{"команде check аргументы не нужны: задание и решение читаются со стандартного ввода."};
        if (!slot)
            throw Refusal{"неизвестный параметр команды check «" + std::string(option) + "»."};
        // A filled slot doubles as the mark that the option has been seen, so a repeat is refused
        // instead of silently replacing the first value.
        if (*slot)
            throw Refusal{"параметр " + std::string(option) + " указан дважды."};
        if (i + 1 >= args.size())
            throw Refusal{"параметру " + std::string(option) + " нужно значение."};
        // Steps over the value so that the loop does not read it as the next option. The check
        // above guarantees that it exists.
        const std::string_view value = args[++i];
        if (value.find_first_not_of(" \t") == std::string_view::npos)
            throw Refusal{"значение параметра " + std::string(option) + " пусто."};
        // Characters are counted, not bytes: a Cyrillic letter takes two bytes in UTF-8, so a byte
        // count would reach 100 after 50 letters. A folder's path has no such limit.
        if (option != "--save" && CharacterCount(value) > 100)
            throw Refusal{"значение параметра " + std::string(option) + " длиннее 100 знаков."};
        slot->emplace(value);
    }
    if (!name && !className && !folder)
        return std::nullopt;
    if (!name || !className || !folder)
        throw Refusal{"параметры --pupil, --class и --save указывают вместе: кто решал, его класс и папка для результата."};
    return Pupil{*name, *className, *folder};
}

// The result of one task, as the trainer writes a series of one. Everyone
// who checks the same task gets the same series, so the class view puts them
// side by side.
Result OneTaskResult(const Pupil &pupil, const Task &task, const std::vector<std::string_view> &lines,
                     const Checker &checker)
{
    // The same trimmed text is hashed for the series id and stored as the task, so spaces around
    // the equation make no new series.
    const QString text = QString::fromStdString(task.Text()).trimmed();
    Result result;
    result.pupil = QString::fromStdString(pupil.name).simplified();
    result.className = QString::fromStdString(pupil.className).simplified();
    // Sixteen bytes of the hash as 32 hex digits. The id rests on the task's text alone, not on
    // the pupil or the time, which is what puts separate runs into one series.
    result.seriesId = QString::fromLatin1(QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Sha256).toHex().left(32));
    // The title as the class view and the file name show it: 2x² − 7x + 3 = 0.
    result.seriesTitle = QString::fromStdString(PlainText(Typeset(task.Equation().line)));
    result.mode = SeriesMode::Training;
    result.variant = 1;
    // The command sees a finished working and cannot tell how long it took, so both times are the
    // moment of the check.
    result.started = result.finished = QDateTime::currentDateTime();
    result.program = QStringLiteral("tamvel-practice " TAMVEL_VERSION);
    result.tasks.push_back(
        CheckedTask(text.toStdString(), std::vector<std::string>(lines.begin(), lines.end()), checker));
    return result;
}

} // namespace

std::string CheckHelp() { return std::string(kCheckUsage) + '\n' + std::string(kCheckHelp); }

// Options, size, line limits and the task are all checked before the first verdict is written, so
// refused input leaves standard output empty. The result file comes last, after the output has
// gone out.
int RunCheck(std::span<const std::string_view> args, std::istream &in, std::ostream &out, std::ostream &err)
{
    // Help is looked for among all arguments before they are read as options, so it is shown even
    // beside options that would be refused.
    for (const std::string_view arg : args) {
        if (arg == "--help" || arg == "-h") {
            out << CheckHelp() << '\n' << kCheckExitCodes;
            return FinishOutput(out, err);
        }
    }
    std::optional<Pupil> pupil;
    try {
        pupil = ReadOptions(args);
    } catch (const Refusal &refusal) {
        return Refuse(err, refusal.message + "\nСправка: tamvel-practice check --help");
    }

    std::string input;
    input.reserve(4096);
    char buffer[4096];
    // A last block shorter than the buffer makes read() fail although its bytes have arrived;
    // gcount() keeps them. With 5000 bytes of input the first pass takes 4096 and the second 904,
    // and the third finds nothing and ends the loop.
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
        input.append(buffer, static_cast<std::size_t>(in.gcount()));
        // Tested after every block rather than at the end, so endless input is dropped at most one
        // buffer past the limit.
        if (input.size() > kMaxCheckBytes)
            return Refuse(err, "на вводе больше 1 МиБ — это не решение одного уравнения.");
    }
    // A byte order mark would otherwise stand as the first character of the task.
    if (input.starts_with("\xEF\xBB\xBF"))
        input.erase(0, 3);

    // Lines end with LF or CR LF; a last line needs no end.
    std::vector<std::string_view> lines;
    // The lines are views into `input`, which must not change from here on. A closing line end
    // adds no empty line: "a\n" gives one line, "a\n\n" gives two.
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
    // Only the first line can be the task: a blank one is refused even when an equation follows
    // it.
    if (lines.empty() || lines.front().find_first_not_of(" \t") == std::string_view::npos)
        return Refuse(err, "на вводе нет задания: первая строка — уравнение, например 2x^2 - 7x + 3 = 0.");
    // The subtraction cannot wrap, since an empty list has already been refused. Blank lines count
    // towards this limit.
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
    std::vector<std::string_view> written;
    for (std::size_t i = 1; i < lines.size(); ++i) {
        if (lines[i].find_first_not_of(" \t") == std::string_view::npos)
            continue;
        checker.Add(lines[i]);
        numbers.push_back(i);
        written.push_back(lines[i]);
    }
    // Set by lines judged wrong alone: a note or an unreadable line does not by itself change the
    // exit code.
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
    out << "answer\t" << AnswerWord(answer.state) << '\t' << RuleWord(answer.rule) << '\t' << answer.message << '\n';
    const int code = FinishOutput(out, err);
    // Output that could not be delivered ends the command here, so no result file is left behind
    // by a failed run.
    if (code != kExitDone)
        return code;
    if (pupil) {
        try {
            // Saves `written`, without the blank lines. A failure here gives kExitFailure in place
            // of the verdict's code, though the verdicts have already been written.
            SaveResult(QString::fromStdString(pupil->folder), OneTaskResult(*pupil, *task, written, checker));
        } catch (const std::runtime_error &error) {
            err << "tamvel-practice: " << error.what() << '\n';
            return kExitFailure;
        }
    }
    return errors || answer.state != AnswerState::Right ? kExitWorkingHasErrors : kExitDone;
}

} // namespace tamvel::practice
