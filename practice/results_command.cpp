// The results command: one folder, one output, skipped files named on
// standard error while the table still comes out.
#include "results_command.h"

#include "class_output.h"
#include "class_results.h"
#include "command_line.h"
#include "sheet_command.h"

#include <QFile>

#include <optional>
#include <stdexcept>

namespace tamvel::practice {

namespace {

// Command-line front end that turns a folder of pupils' results into a single output. Read parses
// the arguments into a Request or throws a Refusal; RunResults then has ReadClassFolder load the
// folder, names the skipped files on standard error and passes the rest to the one writer chosen.
// CSV goes to the output stream, XLSX and PDF to a named file. Bad arguments and an unreadable
// folder end through Refuse with kExitBadInput, while a writer that throws std::runtime_error ends
// with kExitFailure.
constexpr std::string_view kResultsUsage =
    "Итоги класса:\n"
    "  tamvel-practice results ПАПКА (--csv | --xlsx ФАЙЛ | --pdf ФАЙЛ) [--marks 90,75,50]\n";

constexpr std::string_view kResultsHelp =
    "Читает все файлы *.tamvel-result в папке и её подпапках (папка только читается) и заново\n"
    "проверяет каждое решение по его строкам; вердикты, записанные в файлах, не учитываются.\n"
    "  --csv             таблица CSV на стандартный вывод (UTF-8 с меткой порядка байтов,\n"
    "                    поля через «;»): для каждой серии заданий строка заголовка\n"
    "                    «Ученик;Класс;1;…;N;Решено без ошибок», затем строка на каждый\n"
    "                    файл результата: фамилия и имя, класс, по столбцу на задание\n"
    "                    («верно», «верно с подсказкой», коды ошибок через «,»,\n"
    "                    «нет ответа» или «задание не читается») и число заданий,\n"
    "                    решённых без ошибок и подсказок; если серий несколько,\n"
    "                    они идут по названию, каждая после строки «Серия;НАЗВАНИЕ»,\n"
    "                    между ними пустая строка\n"
    "  --xlsx ФАЙЛ       книга XLSX: лист «Итоги» с оценками и лист «Ошибки»\n"
    "  --pdf ФАЙЛ        итоги для печати, широкая таблица — на альбомном листе\n"
    "  --marks 90,75,50  доли заданий без ошибок (в процентах) для оценок 5, 4 и 3\n"
    "Пропущенные файлы (пустые, обрезанные, повреждённые, чужие, новой версии) называются\n"
    "на стандартном выводе ошибок с причиной; остальные попадают в итоги.\n";

// Kept apart from kResultsHelp because ResultsHelp() supplies only a part of a larger help text;
// RunResults appends the codes when the command is asked for its own help.
constexpr std::string_view kResultsExitCodes =
    "Коды выхода: 0 — готово, 2 — нет такой папки или неверный параметр, 1 — другая ошибка.\n";

enum class Output { None, Csv, Xlsx, Pdf };

// Only a Request that Read returned without `help` is complete: it then has a folder and an output
// other than None. `file` stays empty for CSV, and `marks` keeps its defaults unless --marks is
// given.
struct Request {
    bool help = false;
    std::string folder;
    Output output = Output::None;
    std::string file;
    MarkThresholds marks;
};

// Thrown while arguments are read and caught by name in RunResults. It does not derive from
// std::exception, so a handler for std::runtime_error would not catch it.
struct Refusal {
    std::string message;
};

// Reads the lower bounds for marks 5, 4 and 3, in that order. "90,75,50" gives {90, 75, 50};
// "75,90,50" is refused because 75 < 90, while equal neighbours such as "90,90,50" pass.
MarkThresholds ReadMarks(std::string_view text)
{
    // The length is passed because a string_view need not end in a zero byte. Empty parts are
    // kept, so "90,75,50," splits into four and is refused.
    const QStringList parts = QString::fromUtf8(text.data(), qsizetype(text.size())).split(QLatin1Char(','));
    int values[3] = {};
    bool ok = parts.size() == 3;
    // `ok` stops the loop at the first bad part, and with a count other than three it never
    // starts, so parts[i] stays in range.
    for (int i = 0; ok && i < 3; ++i) {
        values[i] = parts[i].trimmed().toInt(&ok);
        ok = ok && values[i] >= 0 && values[i] <= 100;
    }
    if (!ok || values[0] < values[1] || values[1] < values[2])
        throw Refusal{"--marks ждёт три доли в процентах через запятую, по убыванию: 90,75,50."};
    return {values[0], values[1], values[2]};
}

// Options and the folder may come in any order, so whether the request is complete is checked only
// after the loop.
Request Read(std::span<const std::string_view> args)
{
    Request request;
    bool options = true;
    // Refuses a second output of any kind, even the same one twice. It runs before value(), so a
    // conflict is reported ahead of a missing file name.
    const auto setOutput = [&](Output output) {
        if (request.output != Output::None)
            throw Refusal{"выберите один вывод: --csv, --xlsx ФАЙЛ или --pdf ФАЙЛ."};
        request.output = output;
    };
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        // Advances `i` past the value, so the loop does not see it again: in "--xlsx a.xlsx
        // marks", index 1 is taken here and the loop goes on at index 2. The next argument is
        // taken whatever it looks like, even one starting with a dash.
        const auto value = [&]() -> std::string {
            if (i + 1 >= args.size())
                throw Refusal{"после " + std::string(arg) + " нужно значение."};
            return std::string(args[++i]);
        };
        // Does not return at once: the remaining arguments are still read, and an unknown option
        // after --help is refused.
        if (options && (arg == "--help" || arg == "-h")) {
            request.help = true;
        } else if (options && arg == "--") {
            // After "--" every argument counts as the folder, which lets its name begin with a
            // dash.
            options = false;
        } else if (options && arg == "--csv") {
            setOutput(Output::Csv);
        } else if (options && arg == "--xlsx") {
            setOutput(Output::Xlsx);
            request.file = value();
        } else if (options && arg == "--pdf") {
            setOutput(Output::Pdf);
            request.file = value();
        } else if (options && arg == "--marks") {
            // An empty folder argument leaves the field empty, so the check after the loop treats
            // it as not given. A lone "-" passes the option test above by its size and is taken as
            // a folder name.
            request.marks = ReadMarks(value());
        } else if (options && arg.starts_with('-') && arg.size() > 1) {
            throw Refusal{"неизвестный параметр команды results «" + std::string(arg) + "»."};
        } else if (request.folder.empty()) {
            request.folder = std::string(arg);
        } else {
            throw Refusal{"команде results нужна одна папка, а лишний аргумент — «" + std::string(arg) + "»."};
        }
    }
    // Comes before the completeness checks so that --help works without a folder or an output.
    if (request.help)
        return request;
    if (request.folder.empty())
        throw Refusal{"укажите папку с результатами учеников."};
    if (request.output == Output::None)
        throw Refusal{"укажите, куда вывести итоги: --csv, --xlsx ФАЙЛ или --pdf ФАЙЛ."};
    return request;
}

int Refuse(std::ostream &err, const std::string &message)
{
    err << "tamvel-practice: " << message << "\nСправка: tamvel-practice results --help\n";
    return kExitBadInput;
}

} // namespace

std::string ResultsHelp() { return std::string(kResultsUsage) + std::string(kResultsHelp); }

int RunResults(std::span<const std::string_view> args, std::ostream &out, std::ostream &err)
{
    Request request;
    try {
        request = Read(args);
    } catch (const Refusal &refusal) {
        return Refuse(err, refusal.message);
    }
    if (request.help) {
        out << ResultsHelp() << '\n' << kResultsExitCodes;
        return FinishOutput(out, err);
    }
    ClassResults results;
    try {
        results = ReadClassFolder(QFile::decodeName(request.folder.c_str()));
    } catch (const ClassFolderError &error) {
        return Refuse(err, error.what());
    }
    // Skipped files leave the exit code alone, and they are named before writing starts, so the
    // notes appear even if the output then fails.
    for (const SkippedFile &file : results.skipped)
        err << "tamvel-practice: пропущен файл " << file.path.toStdString() << ": " << file.note.toStdString()
            << ".\n";
    const QString path = QFile::decodeName(request.file.c_str());
    try {
        switch (request.output) {
        case Output::Csv: {
            // The CSV is written by its byte count, unformatted. The marks are not passed here;
            // they go only to the workbook and the PDF.
            const QByteArray csv = ClassCsv(results);
            out.write(csv.constData(), csv.size());
            return FinishOutput(out, err);
        }
        case Output::Xlsx: WriteClassWorkbook(results, request.marks, path); break;
        // The braces give `app` a scope of its own: without them the jump to the next case would
        // cross its initialisation, which C++ forbids. `app` has to live until WriteClassPdf
        // returns.
        case Output::Pdf: {
            const auto app = GuiForDocuments();
            WriteClassPdf(results, request.marks, path);
            break;
        }
        // Read has already refused None; the case only completes the switch.
        case Output::None: break;
        }
    } catch (const std::runtime_error &error) {
        err << "tamvel-practice: " << error.what() << '\n';
        return kExitFailure;
    }
    return kExitDone;
}

} // namespace tamvel::practice
