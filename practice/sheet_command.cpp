// The sheet command: options in, settings checked before anything is
// written, then one of the three outputs.
#include "sheet_command.h"

#include "command_line.h"
#include "office_output.h"
#include "sheet_document.h"
#include "sheet_generator.h"
#include "sheet_key.h"
#include "sheet_text.h"

#include <QGuiApplication>
#include <QString>
#include <QTextDocument>

#include <cstdlib>
#include <memory>
#include <optional>
#include <random>

namespace tamvel::practice {

using namespace worksheet;

namespace {

enum class Output { None, Pdf, Odt, Docx, Text };

struct Request {
    Settings settings;
    Output output = Output::None;
    std::string file;
    bool seeded = false; // the seed was given, so the user knows it
    bool help = false;
};

struct Refusal {
    std::string message;
};

int Refuse(std::ostream &err, const std::string &message)
{
    err << "tamvel-practice: " << message << "\nСправка: tamvel-practice --help\n";
    return kExitBadInput;
}

// Negative leading coefficients are asked for with a range around zero,
// −5..5, which is |a| from 1 to 5 of either sign.
void SetLeading(Settings &s, IntRange r, std::string_view text)
{
    if (r.min < 0 && r.max > 0 && r.min != -r.max)
        throw Refusal{"Старший коэффициент: «" + std::string(text) +
                      "» — диапазон с отрицательными значениями задаётся симметрично, например −5..5."};
    if (r.min < 0 && r.max > 0) {
        s.leading = {1, r.max};
        s.negativeLeading = true;
    } else {
        s.leading = r;
        s.negativeLeading = false;
    }
}

Request Read(std::span<const std::string_view> args)
{
    Request request;
    Settings &s = request.settings;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view option = args[i];
        const auto value = [&]() -> std::string_view {
            if (i + 1 >= args.size())
                throw Refusal{"параметру " + std::string(option) + " нужно значение."};
            return args[++i];
        };
        const auto setOutput = [&](Output output) {
            if (request.output != Output::None)
                throw Refusal{"выберите один вывод: --pdf ФАЙЛ, --odt ФАЙЛ, --docx ФАЙЛ или --text."};
            request.output = output;
        };
        if (option == "--help" || option == "-h") {
            request.help = true;
            return request;
        }
        if (option == "--variants") {
            const std::string_view text = value();
            const auto n = parseInteger(text);
            if (!n || *n < -1000 || *n > 1000)
                throw Refusal{"Число вариантов: «" + std::string(text) + "» — не целое число."};
            s.variants = static_cast<int>(*n);
        } else if (option == "--tasks") {
            const KindsOrError kinds = parseKinds(value());
            if (!kinds.error.empty())
                throw Refusal{kinds.error};
            s.tasks = kinds.kinds;
        } else if (option == "--roots") {
            const RangeOrError r = parseRange(value(), "Корни");
            if (!r.range)
                throw Refusal{r.error};
            s.roots = *r.range;
        } else if (option == "--leading") {
            const std::string_view text = value();
            const RangeOrError r = parseRange(text, "Старший коэффициент");
            if (!r.range)
                throw Refusal{r.error};
            SetLeading(s, *r.range, text);
        } else if (option == "--seed") {
            const std::string_view text = value();
            const auto seed = parseSeed(text);
            if (!seed)
                throw Refusal{seedRefusal(text)};
            s.seed = *seed;
            request.seeded = true;
        } else if (option == "--title") {
            s.title = std::string(value());
        } else if (option == "--no-key") {
            s.key = false;
        } else if (option == "--working") {
            s.working = true;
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
        } else {
            throw Refusal{"неизвестный параметр команды sheet «" + std::string(option) + "»."};
        }
    }
    if (request.output == Output::None)
        throw Refusal{"укажите, куда вывести лист: --pdf ФАЙЛ, --odt ФАЙЛ, --docx ФАЙЛ или --text."};
    if (!request.seeded) {
        // A new sheet each time; the seed is printed on it to make it again.
        std::random_device device;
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

// PDF needs Qt's fonts, hence a GUI application; with no display
// (as in CI) the offscreen platform serves.
std::unique_ptr<QGuiApplication> GuiForDocuments()
{
    if (QCoreApplication::instance())
        return nullptr;
    qtMessages = qInstallMessageHandler(QuietQtMessages);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY") &&
        qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "tamvel-practice";
    static char *argv[] = {name, nullptr};
    return std::make_unique<QGuiApplication>(argc, argv);
}

} // namespace

std::string SheetHelp()
{
    return "Карточки для класса:\n"
           "  tamvel-practice sheet [--variants N] [--tasks ВИД,ВИД,…] [--roots MIN..MAX]\n"
           "      [--leading MIN..MAX] [--seed S] [--title ТЕКСТ] [--no-key] [--working]\n"
           "      (--pdf ФАЙЛ | --odt ФАЙЛ | --docx ФАЙЛ | --text)\n"
           "  --variants N      число вариантов, от 1 до 40 (по умолчанию 4)\n"
           "  --tasks           виды заданий варианта по порядку, от 1 до 30 (по умолчанию\n"
           "                    no-b,no-c,reduced,rational,even-b,irrational)\n"
           "  --roots MIN..MAX  диапазон корней (по умолчанию -10..10); в нём лежат все\n"
           "                    корни, и иррациональные тоже, кроме корня 0 уравнения\n"
           "                    ax² + bx = 0, а у ax² + c = 0 — положительный корень\n"
           "                    (отрицательный, если в диапазоне нет положительных чисел)\n"
           "  --leading MIN..MAX  старший коэффициент по модулю (по умолчанию 1..5);\n"
           "                    симметричный диапазон, например -5..5, допускает и a < 0\n"
           "  --seed S          зерно; одинаковые параметры и зерно дают тот же лист\n"
           "                    (без --seed — случайное, оно напечатано на листе)\n"
           "  --title ТЕКСТ     заголовок карточек, до 200 символов\n"
           "  --no-key          без ответов\n"
           "  --working         краткое решение в ответах (PDF, ODT и DOCX)\n"
           "  --pdf ФАЙЛ        лист для печати\n"
           "  --odt ФАЙЛ        документ OpenDocument, формулы — объекты LibreOffice Math\n"
           "  --docx ФАЙЛ       документ Word, формулы — редактируемые уравнения\n"
           "  --text            лист и ответы текстом: «Вариант N. K) уравнение»,\n"
           "                    строка «Ответы», затем «Вариант N. K) корни»\n"
           "Виды заданий:\n" +
           kindHelp();
}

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
    const Key key = request.settings.key || request.output != Output::Text ? buildKey(sheet) : Key{};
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
            const auto app = GuiForDocuments();
            WriteSheetPdf(sheet, key, path, QString::fromStdString(request.settings.title));
        } else if (request.output == Output::Odt) {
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
