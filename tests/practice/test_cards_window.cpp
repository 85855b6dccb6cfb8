// The window «Карточки» on Qt's offscreen platform, with scripted dialogs:
// the preview follows the settings, refused settings say why, the files are
// written, the settings are remembered and «Разобрать» gets the equation.
#include "cards_window.h"

#include "dialogs.h"
#include "formula_document.h"
#include "practice_windows.h"
#include "razbor_window.h"
#include "result_file.h"
#include "sheet_document.h"
#include "sheet_generator.h"
#include "sheet_key.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QSettings>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QTextDocument>
#include <QThreadPool>

#include <memory>
#include <sys/stat.h>

namespace tamvel::practice {
namespace {

using worksheet::Equation;

// Each test gets a shown window, scripted dialogs that record their boxes and take their answers
// from lists, and a folder for the files it saves. Tasks the window hands on for analysis are
// collected in analysed instead of opening another window.
class CardsWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(config.isValid());
        // Has to come before the window is made, because the window reads its remembered settings
        // while it is being built.
        qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
        auto scripted = std::make_unique<ScriptedDialogs>();
        // SetDialogs takes ownership below. This plain pointer is for the tests to set answers and
        // read boxes, and it must not be used once TearDown has put the previous dialogs back.
        dialogs = scripted.get();
        previous = SetDialogs(std::move(scripted));
        window = std::make_unique<CardsWindow>([this](const worksheet::Task &task) { analysed.push_back(task); });
        window->show();
    }
    void TearDown() override
    {
        // The window goes first, while the scripted dialogs are still in place, so nothing it does
        // on closing can reach the real ones.
        window.reset();
        SetDialogs(std::move(previous));
    }

    QString Preview() const { return window->preview->toPlainText(); }

    // The preview is made away from the window's thread: waits until it shows
    // the settings in the form.
    static void Settle(const CardsWindow &cards)
    {
        QApplication::processEvents();
        // A failed ASSERT returns from this helper only, not from the test that called it, which
        // is why tests check CurrentSheet() themselves before using it.
        ASSERT_TRUE(QTest::qWaitFor([&] { return cards.UpToDate(); }, 30000));
    }
    void Refresh() const
    {
        // Starts the preview without the pause that follows a change, then waits for the result.
        window->RefreshNow();
        Settle(*window);
    }

    QTemporaryDir config;
    QTemporaryDir files;
    ScriptedDialogs *dialogs = nullptr;
    std::unique_ptr<Dialogs> previous;
    std::unique_ptr<CardsWindow> window;
    std::vector<worksheet::Task> analysed;
};

TEST_F(CardsWindowTest, PreviewFollowsTheSettingsAfterAShortPause)
{
    window->variantsBox->setValue(4);
    Refresh();
    ASSERT_TRUE(Preview().contains(QStringLiteral("Вариант 4")));
    // Several quick changes make one new sheet, after the pause.
    window->variantsBox->setValue(3);
    window->variantsBox->setValue(2);
    // Both changes were made without the event loop running in between, so the old sheet of four
    // is still shown.
    EXPECT_TRUE(Preview().contains(QStringLiteral("Вариант 4")));
    // The sheet of four has a variant 3, and so would one made for the passing value 3. The text
    // goes away only with the sheet for the last value, 2.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !Preview().contains(QStringLiteral("Вариант 3")); }, 3000));
    EXPECT_TRUE(Preview().contains(QStringLiteral("Вариант 2")));
    ASSERT_TRUE(window->CurrentSheet());
    EXPECT_EQ(window->CurrentSheet()->variants.size(), 2u);
    // Index 1 is the second variant, the last one on the new sheet.
    const std::string first = worksheet::equationText(window->CurrentSheet()->variants[1].tasks[0].equation);
    EXPECT_TRUE(Preview().contains(QString::fromStdString(first)));
}

TEST_F(CardsWindowTest, RefusedSettingsSayWhyAndNothingCanBeSaved)
{
    // With each kind at zero the card has no tasks, which is below the least number allowed.
    for (QSpinBox *box : window->kindCounts)
        box->setValue(0);
    Refresh();
    EXPECT_EQ(window->problem->text(), QStringLiteral("Заданий в варианте может быть от 1 до 30, а задано 0."));
    // A refusal also takes away the earlier sheet, so an outdated one cannot be saved or printed.
    EXPECT_FALSE(window->CurrentSheet());
    EXPECT_TRUE(Preview().isEmpty());
    // Each command has both a button and an action, and both have to be switched off, or the other
    // would still lead to saving.
    for (QPushButton *button : {window->printButton, window->pdfButton, window->odtButton, window->docxButton})
        EXPECT_FALSE(button->isEnabled());
    for (QAction *action : {window->printAction, window->pdfAction, window->odtAction, window->docxAction})
        EXPECT_FALSE(action->isEnabled());

    // Three tasks are a valid number, so the reversed range of roots is now what gets refused.
    window->kindCounts[2]->setValue(3);
    window->rootsFrom->setValue(5);
    window->rootsTo->setValue(-5);
    Refresh();
    EXPECT_EQ(window->problem->text(), QStringLiteral("Диапазон корней 5..−5: начало больше конца."));

    window->rootsFrom->setValue(-5);
    window->rootsTo->setValue(5);
    Refresh();
    EXPECT_EQ(window->problem->text(), QString());
    EXPECT_TRUE(window->pdfButton->isEnabled());
    ASSERT_TRUE(window->CurrentSheet());
    // The settings list one entry for each task, so a count of 3 for one kind makes three entries.
    EXPECT_EQ(window->CurrentSheet()->settings.tasks.size(), 3u);
}

TEST_F(CardsWindowTest, SavesThePdfAndTheOdtOfTheSheetShown)
{
    const QString pdf = files.filePath(QStringLiteral("карточки.pdf"));
    const QString odt = files.filePath(QStringLiteral("карточки.odt"));
    // The answers are used in order, one for each save dialog; the empty one stands for a
    // cancelled dialog.
    dialogs->fileAnswers = {pdf, odt, QString()};
    QTest::mouseClick(window->pdfButton, Qt::LeftButton);
    QTest::mouseClick(window->odtButton, Qt::LeftButton);
    QTest::mouseClick(window->pdfButton, Qt::LeftButton); // cancelled
    // Three save dialogs and nothing else: neither saving nor cancelling shows a further box.
    ASSERT_EQ(dialogs->boxes.size(), 3u);
    EXPECT_EQ(dialogs->boxes[0].kind, QStringLiteral("save-new"));
    QFile pdfFile(pdf), odtFile(odt);
    ASSERT_TRUE(pdfFile.open(QIODevice::ReadOnly));
    EXPECT_TRUE(pdfFile.readAll().startsWith("%PDF-"));
    ASSERT_TRUE(odtFile.open(QIODevice::ReadOnly));
    // An ODT file is a zip archive, and those begin with "PK".
    EXPECT_TRUE(odtFile.readAll().startsWith("PK"));

    dialogs->fileAnswers = {files.filePath(QStringLiteral("нет такой папки/карточки.pdf"))};
    QTest::mouseClick(window->pdfButton, Qt::LeftButton);
    // The fourth save dialog is box 3 and the error after it is box 4.
    ASSERT_EQ(dialogs->boxes.size(), 5u);
    EXPECT_EQ(dialogs->boxes[4].kind, QStringLiteral("error"));
    EXPECT_TRUE(dialogs->boxes[4].text.contains(QStringLiteral("карточки.pdf"))) << dialogs->boxes[4].text.toStdString();
}

TEST_F(CardsWindowTest, AFolderOrAPipeChosenToSaveInIsNeverReplaced)
{
    const QString fifo = files.filePath(QStringLiteral("канал"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0666), 0);
    // The scripted dialog returns whatever it is given, so the window itself has to refuse a path
    // that is no ordinary file.
    dialogs->fileAnswers = {files.path(), fifo};
    QTest::mouseClick(window->odtButton, Qt::LeftButton);
    QTest::mouseClick(window->pdfButton, Qt::LeftButton);
    // A save dialog and an error for each attempt, so the errors are boxes 1 and 3.
    ASSERT_EQ(dialogs->boxes.size(), 4u);
    EXPECT_EQ(dialogs->boxes[1].text,
              QStringLiteral("Не удалось записать файл «%1»: это папка, а не файл.").arg(files.path()));
    EXPECT_EQ(dialogs->boxes[3].text, QStringLiteral("Не удалось записать файл «%1»: канал никто не читает.").arg(fifo));
    struct stat status;
    ASSERT_EQ(::stat(QFile::encodeName(fifo).constData(), &status), 0);
    // The pipe is still a pipe, not a PDF put in its place.
    EXPECT_TRUE(S_ISFIFO(status.st_mode));
}

// The documents to edit: each through its own save dialog, each formula an
// equation object (their contents are the office tests' business).
TEST_F(CardsWindowTest, SavesTheSheetAsDocxAndOdtToEdit)
{
    const QString docx = files.filePath(QStringLiteral("карточки.docx"));
    const QString odt = files.filePath(QStringLiteral("карточки.odt"));
    dialogs->fileAnswers = {docx, odt, QString()};
    QTest::mouseClick(window->docxButton, Qt::LeftButton);
    window->odtAction->trigger();
    window->docxAction->trigger(); // cancelled
    ASSERT_EQ(dialogs->boxes.size(), 3u) << dialogs->Texts().join(u'\n').toStdString();
    // Boxes 0 and 2 are the two DOCX dialogs, one opened by the button and one by the action. They
    // have to offer the same filter and the same name.
    for (std::size_t i : {0u, 2u}) {
        EXPECT_EQ(dialogs->boxes[i].kind, QStringLiteral("save-new"));
        EXPECT_EQ(dialogs->boxes[i].caption, QStringLiteral("Документ Word (*.docx)"));
        EXPECT_TRUE(dialogs->boxes[i].text.endsWith(QStringLiteral("/карточки.docx"))) << dialogs->boxes[i].text.toStdString();
    }
    EXPECT_EQ(dialogs->boxes[1].caption, QStringLiteral("OpenDocument (*.odt)"));
    QFile docxFile(docx), odtFile(odt);
    ASSERT_TRUE(docxFile.open(QIODevice::ReadOnly));
    const QByteArray docxBytes = docxFile.readAll();
    EXPECT_TRUE(docxBytes.startsWith("PK"));
    // A zip archive keeps the names of its entries uncompressed, so they can be found in the raw
    // bytes.
    EXPECT_TRUE(docxBytes.contains("word/document.xml"));
    ASSERT_TRUE(odtFile.open(QIODevice::ReadOnly));
    const QByteArray odtBytes = odtFile.readAll();
    EXPECT_TRUE(odtBytes.startsWith("PK\x03\x04"));
    // The header of a zip entry takes 30 bytes before its name. OpenDocument wants "mimetype" as
    // the first entry, so its 8 letters stand at offset 30.
    EXPECT_EQ(odtBytes.mid(30, 8), QByteArray("mimetype"));
    EXPECT_TRUE(odtBytes.contains("Object 1/content.xml"));

    // A name the file cannot have says so in the window's error box.
    dialogs->fileAnswers = {files.filePath(QStringLiteral("нет такой папки/карточки.docx"))};
    QTest::mouseClick(window->docxButton, Qt::LeftButton);
    ASSERT_EQ(dialogs->boxes.size(), 5u);
    EXPECT_EQ(dialogs->boxes[4].kind, QStringLiteral("error"));
    EXPECT_EQ(dialogs->boxes[4].caption, QStringLiteral("Карточки"));
    EXPECT_TRUE(dialogs->boxes[4].text.contains(QStringLiteral("карточки.docx"))) << dialogs->boxes[4].text.toStdString();
}

TEST_F(CardsWindowTest, PrintsThePagesTheDialogAsksFor)
{
    window->variantsBox->setValue(2);
    Refresh();
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    // Prints one range into a file of its own and counts the pages in the PDF. Each page is an
    // object marked "/Type /Page"; the "[^s]" leaves out "/Type /Pages", the node that groups
    // them. Latin-1 turns each byte into one character, so binary data does no harm to the search.
    const auto pages = [&](int from, int to) {
        const QString path = files.filePath(QStringLiteral("print-%1-%2.pdf").arg(from).arg(to));
        printer.setOutputFileName(path);
        printer.setFromTo(from, to);
        window->PrintOn(printer);
        QFile file(path);
        file.open(QIODevice::ReadOnly);
        return QString::fromLatin1(file.readAll()).count(QRegularExpression(QStringLiteral("/Type /Page[^s]")));
    };
    // From 0 to 0 is how Qt says that no range was chosen, so the whole document is printed.
    const int all = pages(0, 0);
    EXPECT_GE(all, 2) << "the cards, then the key on a page of its own";
    EXPECT_EQ(pages(1, 1), 1) << "the cards without the key";

    // The print dialog is cancelled, so the click leaves its own box and nothing more.
    dialogs->printAnswers = {false};
    QTest::mouseClick(window->printButton, Qt::LeftButton);
    ASSERT_EQ(dialogs->boxes.size(), 1u);
    EXPECT_EQ(dialogs->boxes[0].kind, QStringLiteral("print"));
}

TEST_F(CardsWindowTest, SettingsAreRememberedBetweenRuns)
{
    // The values differ from one another in kind: text, numbers and check boxes each have to
    // survive being stored and read.
    window->titleField->setText(QStringLiteral("Контрольная работа № 3"));
    window->variantsBox->setValue(6);
    window->kindCounts[8]->setValue(2);
    window->negativeBox->setChecked(true);
    window->workingBox->setChecked(true);
    window->seedField->setText(QStringLiteral("424242"));
    Refresh();
    // Both are taken while the window still exists, to be compared with the second window later.
    const worksheet::Settings shown = window->FormSettings();
    const auto sheet = window->CurrentSheet();
    // The first window is gone before the second is made, so what the second shows can come only
    // from the store.
    window.reset();

    CardsWindow again;
    Settle(again);
    EXPECT_EQ(again.FormSettings(), shown);
    ASSERT_TRUE(again.CurrentSheet());
    // The seed and the settings determine the sheet, so even the last task of the sixth variant
    // has to come out the same.
    EXPECT_EQ(again.CurrentSheet()->variants[5].tasks.back().equation, sheet->variants[5].tasks.back().equation);
}

TEST_F(CardsWindowTest, ATitleIsAtMostTwoHundredCharacters)
{
    EXPECT_EQ(window->titleField->maxLength(), 200);
    window->titleField->setText(QString(250, u'Ж'));
    // The field cuts the text at its limit: of 250 letters 200 stay.
    EXPECT_EQ(window->titleField->text(), QString(200, u'Ж'));
    Refresh();
    ASSERT_TRUE(window->CurrentSheet());
    EXPECT_TRUE(Preview().contains(QString(200, u'Ж')));

    // A title remembered from before the limit is cut, and the rest of the
    // settings stay.
    window->variantsBox->setValue(3);
    window->seedField->setText(QStringLiteral("5"));
    Refresh();
    // The window goes before the store is written to, so it cannot put its own title over the long
    // one.
    window.reset();
    {
        // Writes past the field and its limit. The block ends the life of the store, and with it
        // the writing, before the new window reads.
        QSettings store(QStringLiteral("tamvel"), QStringLiteral("tamvel-practice"));
        store.beginGroup(QStringLiteral("cards"));
        store.setValue(QStringLiteral("title"), QString(40000, u'T'));
    }
    CardsWindow again;
    Settle(again);
    EXPECT_EQ(again.titleField->text(), QString(200, u'T'));
    EXPECT_EQ(again.variantsBox->value(), 3);
    EXPECT_EQ(again.seedField->text(), QStringLiteral("5"));
    ASSERT_TRUE(again.CurrentSheet());
    // The title in the sheet's settings is cut too, not just the one in the field. The letters are
    // Latin, so 200 characters are 200 bytes.
    EXPECT_EQ(again.CurrentSheet()->settings.title, std::string(200, 'T'));
}

// The preview is always that of the newest settings: a class set still being
// made when the teacher changes a number never shows up afterwards.
TEST_F(CardsWindowTest, NewerSettingsSupersedeAnOlderPreview)
{
    Refresh();
    // Made after the first preview, so the count begins at zero with the changes below.
    QSignalSpy shown(window.get(), &CardsWindow::PreviewShown);
    // Forty variants with a wide range of roots and the working make a sheet that takes longer
    // than the small one that follows.
    window->variantsBox->setValue(40);
    window->rootsFrom->setValue(-100);
    window->rootsTo->setValue(100);
    window->workingBox->setChecked(true);
    // Starts the large sheet at once, so that it may still be in the making when the number
    // changes.
    window->RefreshNow();
    QApplication::processEvents();
    window->variantsBox->setValue(2);
    Refresh();
    // One preview for two requests: the large sheet was dropped, not shown for a moment and then
    // replaced.
    EXPECT_EQ(shown.count(), 1);
    ASSERT_TRUE(window->CurrentSheet());
    EXPECT_EQ(window->CurrentSheet()->variants.size(), 2u);

    // The worker may still be busy with the large sheet. Once the pool is idle, the wait runs the
    // event loop, so a late result would be delivered now and would raise the count.
    QThreadPool::globalInstance()->waitForDone();
    QTest::qWait(50);
    EXPECT_EQ(shown.count(), 1);
    EXPECT_EQ(window->CurrentSheet()->variants.size(), 2u);
    EXPECT_TRUE(Preview().contains(QStringLiteral("Вариант 2")));
    EXPECT_FALSE(Preview().contains(QStringLiteral("Вариант 3")));
}

TEST_F(CardsWindowTest, ANewSetKeepsTheSettingsAndChangesTheEquations)
{
    window->seedField->setText(QStringLiteral("7"));
    Refresh();
    // Kept from before the click, because the window will then hold another sheet.
    const auto before = window->CurrentSheet();
    QTest::mouseClick(window->newSeedButton, Qt::LeftButton);
    Refresh();
    EXPECT_NE(window->seedField->text(), QStringLiteral("7"));
    // One equation may come out the same by chance (about one seed in a
    // hundred), the whole sheet does not.
    const auto equations = [](const worksheet::Sheet &sheet) {
        // Gathers the equations in card order, so that two sheets can be compared as a whole.
        std::vector<Equation> all;
        for (const auto &variant : sheet.variants)
            for (const auto &task : variant.tasks)
                all.push_back(task.equation);
        return all;
    };
    EXPECT_NE(equations(*window->CurrentSheet()), equations(*before));
    // The kinds of tasks and their order stay; only the seed has changed.
    EXPECT_EQ(window->CurrentSheet()->settings.tasks, before->settings.tasks);

    // The number is greater than 18446744073709551615, the largest 64-bit value. It has to be
    // refused, not cut down or wrapped round to some other seed.
    window->seedField->setText(QStringLiteral("99999999999999999999"));
    Refresh();
    EXPECT_EQ(window->problem->text(),
              QStringLiteral("Зерно: «99999999999999999999» — не целое число от 0 до 18446744073709551615."));
}

TEST_F(CardsWindowTest, ClickingAnEquationOpensItInRazbor)
{
    Refresh();
    const Equation expected = window->CurrentSheet()->variants[1].tasks[2].equation;
    // The link gives the variant and the task, both counted from zero, so "task:1:2" is the third
    // task of the second variant, the one taken above.
    Q_EMIT window->preview->anchorClicked(QUrl(QStringLiteral("task:1:2")));
    // There is no variant 99, and the next address is no task at all. Both are ignored, so one
    // task is handed on in the end.
    Q_EMIT window->preview->anchorClicked(QUrl(QStringLiteral("task:99:0")));
    Q_EMIT window->preview->anchorClicked(QUrl(QStringLiteral("https://example.org")));
    ASSERT_EQ(analysed.size(), 1u);
    EXPECT_EQ(analysed[0].equation, expected);
    // The clicks above are made by signal, so this checks that the preview really contains such a
    // link.
    EXPECT_TRUE(window->preview->toHtml().contains(QStringLiteral("task:1:2")));
}

// The kinds drawn as text are listed with their Russian titles and their
// equations shown as the reader reads them; clicking one hands it on.
TEST_F(CardsWindowTest, TheChaptersOtherEquationsAreListedShownAndAnalysed)
{
    for (QSpinBox *box : window->kindCounts)
        box->setValue(0);
    // The first name is the part of the count box's object name after "count_", the second the
    // caption the teacher sees.
    for (const auto &[name, title] : {std::pair{"standard-form", "Приведение к виду ax² + bx + c = 0"},
                                      std::pair{"product", "Произведение равно нулю"},
                                      std::pair{"common-factor", "Вынесение общего множителя"},
                                      std::pair{"grouping", "Разложение способом группировки"},
                                      std::pair{"biquadratic", "Биквадратное уравнение"},
                                      std::pair{"substitution", "Замена переменной"},
                                      std::pair{"fractional", "Дробное рациональное уравнение"}}) {
        auto *count = window->findChild<QSpinBox *>(QStringLiteral("count_") + QString::fromUtf8(name));
        ASSERT_NE(count, nullptr) << name;
        bool titled = false;
        // A label is tied to its box as its buddy, so a caption with the right words beside the
        // wrong box does not pass.
        for (QLabel *caption : count->parentWidget()->findChildren<QLabel *>())
            titled = titled || (caption->buddy() == count && caption->text() == QString::fromUtf8(title));
        EXPECT_TRUE(titled) << name;
        count->setValue(1);
    }
    window->variantsBox->setValue(2);
    Refresh();
    ASSERT_TRUE(window->CurrentSheet()) << window->problem->text().toStdString();
    const worksheet::Sheet &sheet = *window->CurrentSheet();
    // One task of each of the seven kinds, so the last has index 6.
    ASSERT_EQ(sheet.variants[1].tasks.size(), 7u);
    for (const worksheet::Task &task : sheet.variants[1].tasks) {
        EXPECT_FALSE(task.text.empty());
        EXPECT_TRUE(FormulaText(*window->preview->document()).contains(QString::fromStdString(task.text))) << task.text;
    }
    Q_EMIT window->preview->anchorClicked(QUrl(QStringLiteral("task:1:6")));
    ASSERT_EQ(analysed.size(), 1u);
    // Tasks of these kinds are told apart by their text, so the text is compared here and not the
    // equation.
    EXPECT_EQ(analysed[0].text, sheet.variants[1].tasks[6].text);
}

TEST_F(CardsWindowTest, InTheProgramRazborShowsTheEquationClicked)
{
    // Made the way the program makes it, without the test's own callback, so a click goes through
    // to the real Razbor window.
    std::unique_ptr<QWidget> made(MakeCardsWindow());
    auto *cards = dynamic_cast<CardsWindow *>(made.get());
    ASSERT_NE(cards, nullptr);
    cards->show();
    // The store is the process's (QSettings reads its place once): the
    // settings an earlier test left there are not this test's.
    cards->ApplySettings(worksheet::Settings{});
    Settle(*cards);
    const Equation e = cards->CurrentSheet()->variants[0].tasks[1].equation;
    Q_EMIT cards->preview->anchorClicked(QUrl(QStringLiteral("task:0:1")));
    // An equation given by coefficients fills the three fields; the one written as text, further
    // down, goes onto the line instead.
    EXPECT_EQ(Razbor().fieldA->text(), QString::number(e.a));
    EXPECT_EQ(Razbor().fieldB->text(), QString::number(e.b));
    EXPECT_EQ(Razbor().fieldC->text(), QString::number(e.c));
    EXPECT_TRUE(Razbor().isVisible());

    // An equation written as text goes onto the line as the card prints it.
    worksheet::Settings fractional;
    fractional.tasks = {worksheet::Kind::Fractional};
    cards->ApplySettings(fractional);
    // Without this wait CurrentSheet() would still be the sheet of the earlier settings.
    Settle(*cards);
    const std::string text = cards->CurrentSheet()->variants[0].tasks[0].text;
    ASSERT_FALSE(text.empty());
    Q_EMIT cards->preview->anchorClicked(QUrl(QStringLiteral("task:0:0")));
    EXPECT_EQ(Razbor().line->text(), QString::fromStdString(text));
    made.reset();
    DestroyWindows();
}

// The sheet as a reader reads it: each card's equations, and each line of
// the key in its order with its short working, as the text of the key has them.
// The counts of the kinds on a card, all others none.
void SetKinds(CardsWindow &window, const std::vector<std::pair<QString, int>> &counts)
{
    // The counts are cleared first, so kinds that the caller does not list add no tasks.
    for (QSpinBox *box : window.kindCounts)
        box->setValue(0);
    // Each name must belong to an existing box, as the result of the search is used without a
    // check.
    for (const auto &[name, count] : counts)
        window.findChild<QSpinBox *>(QStringLiteral("count_") + name)->setValue(count);
}

Series ReadSeriesFile(const QString &path)
{
    QFile file(path);
    // EXPECT and not ASSERT: an ASSERT returns without a value, which a function returning a
    // Series does not allow.
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return ReadSeries(file.readAll());
}

TEST_F(CardsWindowTest, SavesTheSheetAsASeriesForTheTrainer)
{
    window->variantsBox->setValue(3);
    Refresh();
    const QString path = files.filePath(QStringLiteral("серия"));
    // The text is the title of the series and the choice its mode: true gives a test, false, as in
    // the second series below, gives training.
    dialogs->askAnswers = {TextAndChoice{QStringLiteral("Контрольная, 8 Б"), true}};
    dialogs->fileAnswers = {path};
    window->seriesAction->trigger();
    ASSERT_EQ(dialogs->boxes.size(), 2u) << dialogs->Texts().join(u'\n').toStdString();
    EXPECT_EQ(dialogs->boxes[0].kind, QStringLiteral("ask"));
    // The box records the label and then the text offered in the field, with bars between them.
    // The offered title is that of the sheet.
    EXPECT_EQ(dialogs->boxes[0].text, QStringLiteral("&Название серии, его увидят ученики:|") +
                                          QString::fromStdString(window->CurrentSheet()->settings.title) + u'|');
    EXPECT_EQ(dialogs->boxes[1].kind, QStringLiteral("save-new"));
    EXPECT_EQ(dialogs->boxes[1].caption, QStringLiteral("Серия для тренажёра (*.tamvel-series)"));
    // The file name offered comes from the title just typed, not from the sheet's.
    EXPECT_TRUE(dialogs->boxes[1].text.endsWith(QStringLiteral("/Контрольная, 8 Б.tamvel-series")))
        << dialogs->boxes[1].text.toStdString();

    // The suffix the trainer looks for is added to a bare name.
    const Series series = ReadSeriesFile(path + QStringLiteral(".tamvel-series"));
    EXPECT_EQ(series.title, QStringLiteral("Контрольная, 8 Б"));
    EXPECT_EQ(series.mode, SeriesMode::Test);
    EXPECT_EQ(series.id.size(), 32);
    // The recipe names the seed, so the sheet behind a series can be made again.
    EXPECT_TRUE(series.recipe.contains(QStringLiteral("--seed ") + window->seedField->text())) << series.recipe.toStdString();
    const worksheet::Sheet &sheet = *window->CurrentSheet();
    ASSERT_EQ(series.variants.size(), 3u);
    // The series has to hold the same tasks as the sheet, variant by variant and in the same
    // order, written as the sheet writes them.
    for (std::size_t v = 0; v < 3; ++v) {
        std::vector<std::string> texts;
        for (const worksheet::Task &task : sheet.variants[v].tasks)
            texts.push_back(worksheet::taskText(task));
        EXPECT_EQ(series.variants[v], texts) << v;
    }

    // A second series is a new one, however alike.
    dialogs->Clear();
    dialogs->askAnswers = {TextAndChoice{QStringLiteral("Тренировка"), false}};
    dialogs->fileAnswers = {files.filePath(QStringLiteral("вторая.tamvel-series"))};
    window->seriesAction->trigger();
    const Series second = ReadSeriesFile(files.filePath(QStringLiteral("вторая.tamvel-series")));
    EXPECT_EQ(second.mode, SeriesMode::Training);
    // The sheet and its tasks are the same, yet the id differs, so it cannot be derived from the
    // equations alone.
    EXPECT_NE(second.id, series.id);
    EXPECT_EQ(second.variants, series.variants);
}

TEST_F(CardsWindowTest, ASeriesLeavesOutWhatTheCheckerCannotTakeAndSaysSo)
{
    window->variantsBox->setValue(2);
    // Two of these four kinds are equations the trainer can check. The inequality and the
    // factoring are not, and they have to drop out.
    SetKinds(*window, {{QStringLiteral("reduced"), 1}, {QStringLiteral("inequality"), 1}, {QStringLiteral("factor"), 1},
                       {QStringLiteral("fractional"), 1}});
    Refresh();
    const QString path = files.filePath(QStringLiteral("серия.tamvel-series"));
    dialogs->askAnswers = {TextAndChoice{QStringLiteral("Смешанная"), false}};
    dialogs->fileAnswers = {path};
    window->seriesAction->trigger();
    // The question for the title, the save dialog and then the message about what was left out.
    ASSERT_EQ(dialogs->boxes.size(), 3u) << dialogs->Texts().join(u'\n').toStdString();
    EXPECT_EQ(dialogs->boxes[2].kind, QStringLiteral("message"));
    // The places on the card, the same in every variant.
    const worksheet::Sheet &sheet = *window->CurrentSheet();
    std::vector<int> places;
    std::vector<std::string> kept;
    for (std::size_t k = 0; k < sheet.variants[0].tasks.size(); ++k) {
        // An equation has no instruction of its own, while the other tasks say what to do. This
        // sorts them here without relying on the order of the kinds on the card.
        if (worksheet::taskInstruction(sheet.variants[0].tasks[k]).empty())
            kept.push_back(worksheet::taskText(sheet.variants[0].tasks[k]));
        else
            places.push_back(int(k) + 1);
    }
    ASSERT_EQ(places.size(), 2u);
    EXPECT_EQ(dialogs->boxes[2].text,
              QStringLiteral("Задания %1 и %2 в серию не вошли: тренажёр проверяет решения уравнений, а не неравенства, "
                             "разложение на множители и сокращение дробей.")
                  .arg(places[0])
                  .arg(places[1]));
    const Series series = ReadSeriesFile(path);
    ASSERT_EQ(series.variants.size(), 2u);
    EXPECT_EQ(series.variants[0], kept);
    // The second variant loses its tasks at the same places and keeps two as well.
    EXPECT_EQ(series.variants[1].size(), 2u);
}

TEST_F(CardsWindowTest, NoSeriesOfASheetWithoutEquationsNorWhenCancelled)
{
    SetKinds(*window, {{QStringLiteral("inequality"), 2}, {QStringLiteral("reduce-fraction"), 1}});
    Refresh();
    dialogs->askAnswers = {TextAndChoice{QStringLiteral("Неравенства"), false}};
    dialogs->fileAnswers = {files.filePath(QStringLiteral("серия.tamvel-series"))};
    window->seriesAction->trigger();
    // The sheet is refused before a question is asked, so the prepared answers are not used and
    // the error is the only box.
    ASSERT_EQ(dialogs->boxes.size(), 1u);
    EXPECT_EQ(dialogs->boxes[0].kind, QStringLiteral("error"));
    EXPECT_TRUE(dialogs->boxes[0].text.startsWith(QStringLiteral("На листе нет уравнений"))) << dialogs->boxes[0].text.toStdString();

    SetKinds(*window, {{QStringLiteral("reduced"), 2}});
    Refresh();
    dialogs->Clear();
    // An empty answer cancels the question for the title; the second one is for the next attempt.
    dialogs->askAnswers = {std::nullopt, TextAndChoice{QStringLiteral("Серия"), false}};
    window->seriesAction->trigger(); // the title's question cancelled
    dialogs->fileAnswers = {QString()};
    window->seriesAction->trigger(); // the file dialog cancelled
    // Two questions and one save dialog: the first attempt ended at its question, the second at
    // the file.
    ASSERT_EQ(dialogs->boxes.size(), 3u);
    EXPECT_EQ(dialogs->boxes[2].kind, QStringLiteral("save-new"));
    // Neither cancelled attempt left a file behind, not even an empty one.
    EXPECT_TRUE(QDir(files.path()).isEmpty());
}

TEST(SheetDocumentTest, ReadsAsTheTextOfTheKey)
{
    using namespace worksheet;
    Settings settings;
    settings.variants = 2;
    // The nine kinds differ in what their key entries hold, so the optional parts of a line,
    // tested for below, come up as well.
    settings.tasks = {Kind::NoLinear, Kind::NoConstant, Kind::Reduced, Kind::Integer,
                      Kind::Rational, Kind::EvenB, Kind::DoubleRoot, Kind::NoRealRoots, Kind::Irrational};
    settings.key = true;
    settings.working = true;
    settings.seed = 7;
    const Sheet sheet = generateSheet(settings);
    const Key key = buildKey(sheet);
    // The text of the document has no line break at its end. Adding one lets each search below end
    // with a break, the last line included.
    const QString read = FormulaText(*SheetDocument(sheet, key)) + u'\n';
    const auto text = [](const std::string &plain) { return QString::fromStdString(plain); };
    for (std::size_t v = 0; v < sheet.variants.size(); ++v) {
        for (std::size_t k = 0; k < sheet.variants[v].tasks.size(); ++k) {
            // The key runs parallel to the sheet: the same variant and task numbers give the entry
            // that belongs to the task.
            const KeyEntry &entry = key.variants[v][k];
            const QString equation = text(equationText(sheet.variants[v].tasks[k].equation));
            // This is the line on the card, which ends right after the equation. The key's line
            // goes on with the answer, so it cannot pass for this one.
            EXPECT_TRUE(read.contains(QStringLiteral("%1)  %2\n").arg(k + 1).arg(equation))) << equation.toStdString();
            // Builds the key's line in its fixed order: number, equation, discriminant if there is
            // one, answer, then each decimal value in brackets.
            QString line = QStringLiteral("%1)  %2").arg(k + 1).arg(equation);
            if (!entry.discriminant.empty())
                line += QStringLiteral("    ") + text(entry.discriminant);
            line += QStringLiteral("    Ответ: ") + text(entry.roots);
            for (const std::string &decimals : entry.decimals)
                line += QStringLiteral("  (%1)").arg(text(decimals));
            QString working;
            // Each step of the working stands on a line of its own under the answer.
            for (const std::string &step : entry.working)
                working += u'\n' + text(step);
            // Line and working are searched for as one piece, so a step that is missing, out of
            // order or under another task makes the check fail.
            EXPECT_TRUE(read.contains(line + working + u'\n')) << (line + working).toStdString();
        }
    }
}

} // namespace
} // namespace tamvel::practice
