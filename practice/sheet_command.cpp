// The sheet command: options in, settings checked before anything is
// written, then one of the three outputs.
#include "sheet_command.h"

#include "command_line.h"
#include "document_file.h"
#include "office_output.h"
#include "sheet_document.h"
#include "sheet_generator.h"
#include "sheet_key.h"
#include "sheet_series.h"
#include "sheet_text.h"
#include "setting_table.h"

#include <QGuiApplication>
#include <QString>
#include <QTextDocument>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <optional>
#include <random>

namespace tamvel::practice {

using namespace worksheet;

namespace {

// Command-line front end that makes a set of task cards and writes it in one chosen form. Read
// fills a Request from the arguments, most settings going through the shared setting table, and
// generateSheet turns those settings into a Sheet. RunSheet then branches: a series is written
// without a key, text goes to the output stream, and PDF, ODT or DOCX goes to a file. Refused
// options and settings end through Refuse before any output is opened. GuiForDocuments is shared
// with the results command, which also needs it for PDF.
enum class Output { None, Pdf, Odt, Docx, Text, Series };

struct Request {
    Settings settings;
    Output output = Output::None;
    std::string file;
    bool seeded = false; // the seed was given, so the user knows it
    bool test = false;   // the series is «Контрольная»
    bool help = false;
};

// The same name exists in results_command.cpp; both sit in unnamed namespaces, so the two types do
// not clash. It is not a std::exception and has to be caught by name.
struct Refusal {
    std::string message;
};

int Refuse(std::ostream &err, const std::string &message)
{
    err << "tamvel-practice: " << message << "\nСправка: tamvel-practice --help\n";
    return kExitBadInput;
}

// Looks each option up in the setting table first and only then among the outputs, so an option
// added to the table needs no branch here. Every argument must be an option or an option's value;
// a stray word is refused as unknown.
Request Read(std::span<const std::string_view> args)
{
    Request request;
    Settings &s = request.settings;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view option = args[i];
        // Moves `i` on to the value, so the loop continues after it: with "--pdf a.pdf --test" the
        // next option seen is "--test". `option` is a copy of the view and still names the option
        // in the message.
        const auto value = [&]() -> std::string_view {
            if (i + 1 >= args.size())
                throw Refusal{"параметру " + std::string(option) + " нужно значение."};
            return args[++i];
        };
        // Called before value() in each branch, so a second output is reported as such even when
        // its file name is missing.
        const auto setOutput = [&](Output output) {
            if (request.output != Output::None)
                throw Refusal{"выберите один вывод: --pdf ФАЙЛ, --odt ФАЙЛ, --docx ФАЙЛ, --text или --series ФАЙЛ."};
            request.output = output;
        };
        if (option == "--help" || option == "-h") {
            // Returns at once, without the checks below: what follows --help is not looked at,
            // though a bad option before it has already been refused.
            request.help = true;
            return request;
        }
        if (const SettingRow *row = settingByOption(option)) {
            // A row without a placeholder is a plain switch: it takes no argument and passes its
            // fixed switchValue to the same read function.
            const std::string_view text = row->placeholder.empty() ? row->switchValue : value();
            if (auto refusal = row->read(text, s))
                throw Refusal{*refusal};
            // Joined with the old value so that options after the seed do not clear the flag.
            request.seeded = request.seeded || row->key == "seed";
        } else if (option == "--pdf") {
            setOutput(Output::Pdf);
            request.file = std::string(value());
        } else if (option == "--odt") {
            setOutput(Output::Odt);
            request.file = std::string(value());
        } else if (option == "--docx") {
            setOutput(Output::Docx);
            request.file = std::string(value());
        } else if (option == "--text") {
            setOutput(Output::Text);
        } else if (option == "--series") {
            setOutput(Output::Series);
            request.file = std::string(value());
        } else if (option == "--test") {
            request.test = true;
        } else {
            throw Refusal{"неизвестный параметр команды sheet «" + std::string(option) + "»."};
        }
    }
    // Checked after the loop because order is free: "--test --series FILE" is as good as the
    // reverse.
    if (request.output == Output::None)
        throw Refusal{"укажите, куда вывести лист: --pdf ФАЙЛ, --odt ФАЙЛ, --docx ФАЙЛ, --text или --series ФАЙЛ."};
    if (request.test && request.output != Output::Series)
        throw Refusal{"--test относится только к серии: --series ФАЙЛ --test."};
    if (!request.seeded) {
        // A new sheet each time; the seed is printed on it to make it again.
        std::random_device device;
        // Joins two 32-bit draws into 64 bits: the first becomes the upper half, the second fills
        // the lower. Draws of 1 and 2 give 4294967298. The cast must precede the shift, since
        // shifting a 32-bit value by 32 is undefined.
        s.seed = (static_cast<std::uint64_t>(device()) << 32) ^ device();
    }
    return request;
}

QtMessageHandler qtMessages = nullptr;

// Scripts read standard error for the command's own messages; Qt's note that
// a root session has no runtime folder is not one of them.
void QuietQtMessages(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (message.startsWith(QLatin1String("QStandardPaths: XDG_RUNTIME_DIR")))
        return;
    if (qtMessages)
        qtMessages(type, context, message);
}

} // namespace

// The caller owns the application and must keep the pointer until its PDF is written. Null means
// one exists already and nothing has to be kept.
std::unique_ptr<QGuiApplication> GuiForDocuments()
{
    if (QCoreApplication::instance())
        return nullptr;
    // Installed before the application is constructed, so that messages from its start-up pass
    // through the filter too.
    qtMessages = qInstallMessageHandler(QuietQtMessages);
    // Qt picks its platform in the constructor below, so the variable must be set first. A
    // platform the user chose, or a display of either kind, leaves it untouched.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY") &&
        qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // QGuiApplication keeps a reference to argc and uses argv for its whole life, which outlasts
    // this call, so these must be static.
    static int argc = 1;
    static char name[] = "tamvel-practice";
    static char *argv[] = {name, nullptr};
    return std::make_unique<QGuiApplication>(argc, argv);
}

namespace {

// The sheet's equations as a series for the trainer; what it leaves out is
// said on standard error, and a sheet with nothing for it is refused.
int WriteSeriesFile(const Sheet &sheet, const Request &request, std::ostream &err)
{
    // A title of nothing but blanks becomes empty here and gets the default name.
    const QString title = QString::fromStdString(request.settings.title).simplified();
    const SheetSeries drawn = SeriesOfSheet(sheet, title.isEmpty() ? QStringLiteral("Карточки") : title,
                                            request.test ? SeriesMode::Test : SeriesMode::Training);
    if (drawn.series.variants.empty())
        return Refuse(err, "на листе нет уравнений: тренажёр проверяет решения уравнений, а не неравенства, "
                           "разложение на множители и сокращение дробей.");
    try {
        WriteDocumentFile(QString::fromStdString(request.file), WriteSeries(drawn.series));
    } catch (const std::runtime_error &error) {
        err << "tamvel-practice: " << error.what() << '\n';
        return kExitFailure;
    }
    // What was left out is only a note: the file is already written and the command still
    // succeeds.
    if (!drawn.leftOut.empty())
        err << "tamvel-practice: " << LeftOutNote(drawn.leftOut).toStdString() << '\n';
    return kExitDone;
}

} // namespace

std::string SheetHelp()
{
    // The options in brackets, wrapped as a terminal of 80 columns shows them.
    std::string usage = "  tamvel-practice sheet";
    // Widths come from titleLength, not size(), because a Cyrillic letter takes two bytes in
    // UTF-8.
    std::size_t width = titleLength(usage);
    const std::string options = settingUsage();
    for (std::size_t at = 0; at < options.size();) {
        // Cuts after the "]" of the next "] [", or at the end of the text when none is left. From
        // "[-a N] [-b]" the first pass takes 6 characters and moves `at` to 7, past the space; the
        // second takes "[-b]" and ends the loop.
        const std::size_t end = std::min(options.find("] [", at), options.size() - 1) + 1;
        const std::string_view option = std::string_view(options).substr(at, end - at);
        // The 1 is the space before the option, so a line may reach exactly 80. A wrapped line
        // starts with five blanks plus that space, which lines it up with the outputs listed
        // below. An option is never split, even if longer than a line.
        if (width + 1 + titleLength(option) > 80) {
            usage += "\n     ";
            width = 5;
        }
        usage += ' ';
        usage += option;
        width += 1 + titleLength(option);
        at = end + 1;
    }
    return "Карточки для класса:\n" + usage +
           "\n      (--pdf ФАЙЛ | --odt ФАЙЛ | --docx ФАЙЛ | --text | --series ФАЙЛ [--test])\n" + settingHelp() +
           "  --pdf ФАЙЛ        лист для печати\n"
           "  --odt ФАЙЛ        документ OpenDocument, формулы — объекты LibreOffice Math\n"
           "  --docx ФАЙЛ       документ Word, формулы — редактируемые уравнения\n"
           "  --text            лист и ответы текстом: «Вариант N. K) уравнение»,\n"
           "                    строка «Ответы», затем «Вариант N. K) корни»\n"
           "  --series ФАЙЛ     серия для «Тренажёра» (.tamvel-series): уравнения карточек\n"
           "                    по вариантам, с заголовком листа; неравенства, разложение\n"
           "                    и сокращение дробей в неё не входят\n"
           "  --test            серия — «Контрольная»: без подсказок, строки оцениваются\n"
           "                    после сдачи\n"
           "Виды заданий:\n" +
           kindHelp();
}

// Settings that generateSheet rejects are answered like bad options, with kExitBadInput;
// kExitFailure is for files that could not be written.
int RunSheet(std::span<const std::string_view> args, std::ostream &out, std::ostream &err)
{
    Request request;
    Sheet sheet;
    try {
        request = Read(args);
        if (request.help)
            return PrintHelp(SheetHelp(), out, err);
        sheet = generateSheet(request.settings);
    } catch (const Refusal &refusal) {
        return Refuse(err, refusal.message);
    } catch (const SheetError &error) {
        return Refuse(err, error.what());
    }
    // Leaves before the key is built, since a series carries tasks without answers.
    if (request.output == Output::Series)
        return WriteSeriesFile(sheet, request, err);
    // The three documents get a built key whatever the key setting says; only text output without
    // that setting receives an empty one.
    const Key key = request.settings.key || request.output != Output::Text ? buildKey(sheet) : Key{};
    // A seed drawn at random goes to standard error, so the output stream holds the sheet alone; a
    // seed the user gave is not repeated.
    if (request.output == Output::Text) {
        // PDF, ODT and DOCX print the seed on the sheet; the text has no room for it.
        if (!request.seeded)
            err << "Зерно: " << request.settings.seed << '\n';
        out << sheetText(sheet, key);
        return FinishOutput(out, err);
    }
    const QString path = QString::fromStdString(request.file);
    try {
        if (request.output == Output::Pdf) {
            // Must stay alive while the PDF is painted, as it provides the fonts.
            const auto app = GuiForDocuments();
            WriteSheetPdf(sheet, key, path, QString::fromStdString(request.settings.title));
        } else if (request.output == Output::Odt) {
            // From here only ODT and DOCX remain: None was refused in Read, and Series and Text
            // have returned.
            WriteSheetOdt(sheet, key, path);
        } else {
            WriteSheetDocx(sheet, key, path);
        }
    } catch (const std::runtime_error &error) {
        err << "tamvel-practice: " << error.what() << '\n';
        return kExitFailure;
    }
    return kExitDone;
}

} // namespace tamvel::practice
