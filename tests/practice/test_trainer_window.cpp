// The window «Тренажёр» on Qt's offscreen platform, with scripted dialogs: a
// task typed and solved with keys that carry text, verdicts and hints shown,
// the symbol buttons, a teacher's series with a variant, «Контрольная», and
// the result written into the folder, or kept when the folder fails.
#include "trainer_window.h"

#include "dialogs.h"
#include "practice_windows.h"
#include "result_file.h"
#include "trainer_page.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSettings>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QTextDocument>
#include <QToolButton>

#include <memory>

namespace tamvel::practice {
namespace {

// Gives each test a new TrainerWindow, temporary folders for settings and files, and
// ScriptedDialogs in place of the dialogs in use. A test queues its answers in fileAnswers,
// questionAnswers or printAnswers before the action that asks for them, then reads in boxes what
// was shown. Input goes through the window's own fields, buttons and actions; checks look at the
// widgets, at the Session behind them and at the result file read back from disk. The window must
// go before the old dialogs are put back.
class TrainerWindowTest : public ::testing::Test {
protected:
    // The order counts: the settings are pointed at the temporary folder and cleared, and the
    // dialogs replaced, before the window is built, because the window fills in the remembered
    // pupil as it opens.
    void SetUp() override
    {
        ASSERT_TRUE(config.isValid());
        ASSERT_TRUE(files.isValid());
        qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
        // Qt settles where settings live once a process: a test run as part of
        // the whole binary starts from what the test before it left.
        QSettings(QStringLiteral("tamvel"), QStringLiteral("tamvel-practice")).remove(QStringLiteral("trainer"));
        auto scripted = std::make_unique<ScriptedDialogs>();
        // SetDialogs takes ownership, so a plain pointer is kept to script the answers. It is good
        // until TearDown puts the old dialogs back.
        dialogs = scripted.get();
        previous = SetDialogs(std::move(scripted));
        window = std::make_unique<TrainerWindow>();
        window->show();
        // The focus checks need an active window; processEvents then lets the showing and
        // activation take effect before the test begins.
        QApplication::setActiveWindow(window.get());
        QApplication::processEvents();
    }
    void TearDown() override
    {
        // Destroyed first, so that the window does not outlive the dialogs it was using.
        window.reset();
        SetDialogs(std::move(previous));
    }

    // Keys as a keyboard sends them: each carries its character, Cyrillic too.
    static void Type(QWidget *widget, const QString &text)
    {
        for (const QChar c : text) {
            // The key code is unknown and only the text says which character it is, so a field has
            // to go by the text. sendEvent delivers at once, and the character is in the field
            // when the loop goes on.
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QApplication::sendEvent(widget, &press);
            QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QApplication::sendEvent(widget, &release);
        }
    }
    static void Enter(QWidget *widget) { QTest::keyClick(widget, Qt::Key_Return); }
    void Line(const QString &text)
    {
        Type(window->input, text);
        Enter(window->input);
    }
    // The rows of the working as text: the mark, two blanks and the line. Rows without a mark,
    // such as hints, are given as they are. An explanation belongs to the row of its line, after a
    // line break.
    QStringList Working() const
    {
        QStringList rows;
        for (int i = 0; i < window->working->count(); ++i) {
            const QListWidgetItem *item = window->working->item(i);
            const QString mark = item->data(kMarkRole).toString();
            rows << (mark.isEmpty() ? item->text() : mark + QStringLiteral("  ") + item->text());
        }
        return rows;
    }
    // A series does not start without the pupil's name, so this is called before the start button
    // is clicked.
    void Pupil()
    {
        window->pupilField->setText(QStringLiteral("Иванова Анна"));
        window->classField->setText(QStringLiteral("8 Б"));
    }
    QString SeriesFile(SeriesMode mode)
    {
        Series series;
        series.id = QStringLiteral("s-1");
        series.title = QStringLiteral("Неполные уравнения");
        series.mode = mode;
        series.created = QDateTime::currentDateTime();
        // Two variants of two tasks, with different first tasks, so a test can tell from the task
        // text which variant was opened.
        series.variants = {{"x^2 - 4 = 0", "x^2 - 3x = 0"}, {"x^2 - 9 = 0", "x^2 - 5x + 6 = 0"}};
        const QString path = files.filePath(QStringLiteral("работа.tamvel-series"));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(WriteSeries(series));
        // The file is closed, and so fully written, when the QFile goes out of scope here. A
        // second call in one test overwrites the same path.
        return path;
    }
    void OpenVariant(SeriesMode mode, int variant)
    {
        // The answer must be waiting before the action is triggered, because the file is asked for
        // inside that call.
        dialogs->fileAnswers.push_back(SeriesFile(mode));
        window->openAction->trigger();
        // The range of the box comes from the file: its two variants. A failed ASSERT here ends
        // only the helper, and the test goes on.
        ASSERT_EQ(window->variantBox->maximum(), 2);
        window->variantBox->setValue(variant);
        Pupil();
        window->startFileButton->click();
        ASSERT_NE(window->Session(), nullptr);
    }
    QStringList Results(const QString &folder) const
    {
        return QDir(folder).entryList({QStringLiteral("*") + QString::fromLatin1(kResultSuffix)}, QDir::Files);
    }
    Result ReadOnly(const QString &folder) const
    {
        const QStringList found = Results(folder);
        EXPECT_EQ(found.size(), 1);
        // value(0) gives an empty string for an empty list, so a missing result fails the checks
        // and does not read outside the list.
        QFile file(QDir(folder).filePath(found.value(0)));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return ReadResult(file.readAll());
    }

    // Members are destroyed in reverse order, so both folders outlast the window and are removed
    // after it.
    QTemporaryDir config;
    QTemporaryDir files;
    // Not owned: it points to the dialogs handed over to SetDialogs.
    ScriptedDialogs *dialogs = nullptr;
    std::unique_ptr<Dialogs> previous;
    std::unique_ptr<TrainerWindow> window;
};

TEST_F(TrainerWindowTest, TypedTaskSolvedLineByLine)
{
    EXPECT_EQ(QApplication::focusWidget(), window->taskLine);
    Type(window->taskLine, QStringLiteral("2x^2 + 3x - 5 = 0"));
    Enter(window->taskLine);
    ASSERT_NE(window->Session(), nullptr);
    EXPECT_EQ(QApplication::focusWidget(), window->input);
    EXPECT_FALSE(window->skipButton->isVisible()) << "a single task has nothing to skip to";

    Line(QStringLiteral("D = 9 - 40 = -31"));
    ASSERT_EQ(Working().size(), 1);
    // The row begins with the pupil's own text, and the explanation follows after the line break.
    EXPECT_TRUE(Working()[0].startsWith(QStringLiteral("✗  D = 9 - 40 = -31\n"))) << Working()[0].toStdString();
    EXPECT_EQ(window->working->item(0)->foreground().color(), QColor(0xc0, 0x26, 0x1b));
    EXPECT_TRUE(window->input->text().isEmpty());
    EXPECT_EQ(QApplication::focusWidget(), window->input);

    // The right form of the wrong line, on request.
    QTest::keyClick(window->input, Qt::Key_R, Qt::ControlModifier);
    // The right form is put into the existing row, so the number of rows does not change.
    EXPECT_TRUE(Working()[0].contains(QStringLiteral("Верно: "))) << Working()[0].toStdString();

    // Taken back with Ctrl+Backspace on the empty line, then written right.
    QTest::keyClick(window->input, Qt::Key_Backspace, Qt::ControlModifier);
    EXPECT_TRUE(Working().isEmpty());
    // A line of plain words counts as a line too, which is why the hint below is recorded after 2
    // lines.
    Line(QStringLiteral("Решение"));
    Line(QStringLiteral("D = 9 + 40 = 49"));
    EXPECT_TRUE(Working().last().startsWith(QStringLiteral("✓"))) << Working().last().toStdString();

    QTest::keyClick(window->input, Qt::Key_H, Qt::ControlModifier);
    EXPECT_TRUE(Working().last().startsWith(QStringLiteral("Подсказка: "))) << Working().last().toStdString();
    EXPECT_TRUE(window->progress->text().contains(QStringLiteral("подсказок: 1"))) << window->progress->text().toStdString();
    // Taken after two lines, the hint is stored as 2, though in the list it is a row of its own.
    EXPECT_EQ(window->Session()->Hints(), (std::vector<int>{2}));

    // Up on the empty line brings the last line back to edit.
    QTest::keyClick(window->input, Qt::Key_Up);
    // The last row in the list is the hint by now; Up passes over it and brings back the last line
    // the pupil typed.
    EXPECT_EQ(window->input->text(), QStringLiteral("D = 9 + 40 = 49"));
    // Up only copies the line, so the field is emptied before the answer is typed.
    window->input->clear();

    // The roots are 1 and −5/2, the second written with a decimal comma.
    Line(QStringLiteral("Ответ: 1; -2,5"));
    EXPECT_TRUE(window->Session()->Solved());
    EXPECT_TRUE(window->summary->text().startsWith(QStringLiteral("Ответ верный!"))) << window->summary->text().toStdString();
    EXPECT_TRUE(window->summary->text().contains(QStringLiteral("Решено с подсказкой: 1")));
    EXPECT_FALSE(window->hintButton->isEnabled());
    // Solved: the keyboard goes to the task line, ready for the next equation.
    EXPECT_EQ(QApplication::focusWidget(), window->taskLine);
    // The old equation is selected as a whole, so typing the next one replaces it.
    EXPECT_EQ(window->taskLine->selectedText(), window->taskLine->text());
    // Verdicts, hints and the final praise appear in the window itself; none of them opens a box.
    EXPECT_TRUE(dialogs->boxes.empty());
    EXPECT_TRUE(window->Unsaved() == std::nullopt) << "a typed task needs no result";
}

TEST_F(TrainerWindowTest, OpensAtItsSizeNotWidenedByTheButtonsItHides)
{
    // Seven action buttons side by side would need about 1150 pixels; only
    // three show before a task, and a 1024-pixel screen must hold the window.
    EXPECT_EQ(window->size(), QSize(1100, 720));
    // Hidden widgets take no room in a Qt layout, so the minimum covers only what is shown. A
    // limit of 1000 leaves 24 of the 1024 pixels over.
    EXPECT_LE(window->minimumSizeHint().width(), 1000);
}

TEST_F(TrainerWindowTest, UnreadableTaskIsRefusedInTheWindow)
{
    struct Case {
        const char *name;
        const char *text;
        const char *starts;
    };
    const Case cases[] = {
        {"Unreadable", "x^2 - = 0", "Уравнение не прочитано. "},
        {"Inequality", "x^2 - 5x + 6 > 0", "Уравнение не прочитано. "},
        {"Empty", "", "Впишите уравнение"},
    };
    for (const Case &c : cases) {
        // setText replaces the text of the case before, where typed keys would be added to it.
        window->taskLine->setText(QString::fromUtf8(c.text));
        Enter(window->taskLine);
        // A refused equation must not leave a half-started session behind.
        EXPECT_EQ(window->Session(), nullptr) << c.name;
        EXPECT_TRUE(window->problem->text().startsWith(QString::fromUtf8(c.starts)))
            << c.name << ": " << window->problem->text().toStdString();
    }
    // The reason stands beside the task line, so the pupil can correct it without closing a box.
    EXPECT_TRUE(dialogs->boxes.empty());
}

TEST_F(TrainerWindowTest, SymbolButtonsTypeAtTheCursorWithoutTakingFocus)
{
    window->taskLine->setText(QStringLiteral("x^2 - 5 = 0"));
    Enter(window->taskLine);
    Type(window->input, QStringLiteral("x = 5"));
    // Position 4 lies between the blank and the 5, so an inserted sign must land in front of the
    // number.
    window->input->setCursorPosition(4);
    // A button that took the focus on a click would take the keyboard away from the line being
    // written.
    for (QToolButton *button : window->symbolButtons)
        EXPECT_EQ(button->focusPolicy(), Qt::NoFocus) << button->text().toStdString();
    QTest::mouseClick(window->symbolButtons[0], Qt::LeftButton); // √
    EXPECT_EQ(window->input->text(), QStringLiteral("x = √5"));
    QTest::mouseClick(window->symbolButtons[1], Qt::LeftButton); // ±
    EXPECT_EQ(window->input->text(), QStringLiteral("x = √±5"));
    // The cursor moves past each inserted sign: 4 + 1 + 1 = 6, so typing goes on after both.
    EXPECT_EQ(window->input->cursorPosition(), 6);
    EXPECT_EQ(QApplication::focusWidget(), window->input);
}

TEST_F(TrainerWindowTest, TeachersSeriesByVariantSavedIntoTheFolder)
{
    // A series needs the pupil's name first.
    dialogs->fileAnswers.push_back(SeriesFile(SeriesMode::Training));
    window->openAction->trigger();
    // No name has been filled in yet, so the start is refused and no session is made.
    window->startFileButton->click();
    EXPECT_EQ(window->Session(), nullptr);
    // Two boxes: the first from choosing the file, the second the error about the name.
    ASSERT_EQ(dialogs->boxes.size(), 2u);
    EXPECT_EQ(dialogs->boxes[1].kind, QStringLiteral("error"));
    EXPECT_EQ(QApplication::focusWidget(), window->pupilField);
    // Leaves no answers or boxes from the refused start to mix with those of the next one.
    dialogs->Clear();

    OpenVariant(SeriesMode::Training, 2);
    // The first task of the second variant, which shows that the number in the box picked the
    // tasks.
    EXPECT_EQ(window->Session()->TaskText(), "x^2 - 9 = 0");
    EXPECT_EQ(window->Session()->Info().variant, 2);
    EXPECT_TRUE(window->progress->text().startsWith(QStringLiteral("Задание 1 из 2")));
    Line(QStringLiteral("Ответ: -3; 3"));
    ASSERT_TRUE(window->Session()->Solved());
    // On an empty line with the task solved, Return goes on to the next task.
    Enter(window->input); // Дальше
    EXPECT_EQ(window->Session()->Index(), 1u);
    Line(QStringLiteral("D = 25 - 24 = 1"));
    // The task is left with one right line and no answer, which the result must keep apart from a
    // wrong answer.
    window->skipAction->trigger();

    const QString folder = files.filePath(QStringLiteral("итоги"));
    ASSERT_TRUE(QDir().mkpath(folder));
    // No folder is stored yet, so ending the series asks for one; the answer has to be queued
    // before the last Return.
    dialogs->fileAnswers.push_back(folder);
    Enter(window->input); // the series is over: the folder is asked for once
    ASSERT_TRUE(window->Session()->Finished());
    EXPECT_EQ(dialogs->boxes.back().kind, QStringLiteral("folder"));
    // An empty value means that the result has reached the disk.
    EXPECT_FALSE(window->Unsaved());
    const Result result = ReadOnly(folder);
    EXPECT_EQ(result.pupil, QStringLiteral("Иванова Анна"));
    EXPECT_EQ(result.className, QStringLiteral("8 Б"));
    EXPECT_EQ(result.seriesId, QStringLiteral("s-1"));
    EXPECT_EQ(result.variant, 2);
    EXPECT_TRUE(result.program.startsWith(QStringLiteral("tamvel-practice ")));
    ASSERT_EQ(result.tasks.size(), 2u);
    EXPECT_EQ(result.tasks[0].answer, "right");
    // Skipping keeps the lines already written and their verdicts.
    EXPECT_EQ(result.tasks[1].lines, (std::vector<std::string>{"D = 25 - 24 = 1"}));
    EXPECT_EQ(result.tasks[1].verdicts, (std::vector<std::string>{"ok"}));
    EXPECT_EQ(result.tasks[1].answer, "missing");
    EXPECT_TRUE(window->summary->text().contains(QStringLiteral("Решено: 1 из 2")))
        << window->summary->text().toStdString();
    EXPECT_TRUE(window->summary->text().contains(QStringLiteral("Пропущено: 1")));

    // The pupil and the folder are remembered for the next run.
    QSettings store(QStringLiteral("tamvel"), QStringLiteral("tamvel-practice"));
    EXPECT_EQ(store.value(QStringLiteral("trainer/folder")).toString(), folder);
    // A second window in the same process stands in for the next run: it can know the pupil only
    // from the settings.
    TrainerWindow next;
    EXPECT_EQ(next.pupilField->text(), QStringLiteral("Иванова Анна"));
    EXPECT_EQ(next.classField->text(), QStringLiteral("8 Б"));
}

TEST_F(TrainerWindowTest, ResultKeptWhenTheFolderFailsAndSavedOnRetry)
{
    const QString missing = files.filePath(QStringLiteral("нет такой папки"));
    {
        QSettings store(QStringLiteral("tamvel"), QStringLiteral("tamvel-practice"));
        // The folder is set beforehand to one that does not exist, so the save at the end fails
        // without a folder being asked for. The inner block ends the QSettings object, which
        // writes the value out.
        store.setValue(QStringLiteral("trainer/folder"), missing);
    }
    Pupil();
    window->countBox->setValue(1);
    window->drawButton->click();
    ASSERT_NE(window->Session(), nullptr);
    EXPECT_EQ(window->Session()->Info().title, QStringLiteral("Серия: 1 уравнение"));
    EXPECT_EQ(window->Session()->Info().mode, SeriesMode::Training);
    // A drawn series comes from no file, so the window has to give it an id itself.
    EXPECT_FALSE(window->Session()->Info().id.isEmpty());
    window->skipAction->trigger();
    // The only task is skipped, so this Return finishes the series and starts the save that fails.
    Enter(window->input);
    ASSERT_TRUE(window->Session()->Finished());
    ASSERT_FALSE(dialogs->boxes.empty());
    EXPECT_EQ(dialogs->boxes.back().kind, QStringLiteral("error"));
    EXPECT_TRUE(window->Unsaved().has_value());
    EXPECT_TRUE(window->saveButton->isVisible());
    // A missing folder is reported and not created on the way.
    EXPECT_FALSE(QDir(missing).exists());

    // A new task would drop the result: only when the pupil says so.
    dialogs->questionAnswers = {false};
    window->taskLine->setText(QStringLiteral("x^2 - 4 = 0"));
    Enter(window->taskLine);
    EXPECT_EQ(dialogs->boxes.back().kind, QStringLiteral("question"));
    // A typed equation would have made a session that is no series, so this shows that the old one
    // is still there.
    EXPECT_TRUE(window->Session()->IsSeries());
    ASSERT_TRUE(window->Unsaved().has_value());

    // Another folder, then the same result saved.
    const QString folder = files.filePath(QStringLiteral("итоги"));
    ASSERT_TRUE(QDir().mkpath(folder));
    dialogs->fileAnswers.push_back(folder);
    // Takes the queued folder as the new place for results; the click after it must leave the kept
    // result there.
    window->folderAction->trigger();
    window->saveButton->click();
    EXPECT_FALSE(window->Unsaved().has_value());
    EXPECT_FALSE(window->saveButton->isVisible());
    // The file holds the series drawn at the start: the failed save and the refused new task lost
    // nothing of it.
    const Result result = ReadOnly(folder);
    EXPECT_EQ(result.seriesTitle, QStringLiteral("Серия: 1 уравнение"));
    EXPECT_EQ(result.tasks.size(), 1u);
}

TEST_F(TrainerWindowTest, TestShowsNothingUntilHandedIn)
{
    const QString folder = files.filePath(QStringLiteral("итоги"));
    ASSERT_TRUE(QDir().mkpath(folder));
    {
        QSettings store(QStringLiteral("tamvel"), QStringLiteral("tamvel-practice"));
        // With the folder already known, handing in writes the result without asking for one.
        store.setValue(QStringLiteral("trainer/folder"), folder);
    }
    OpenVariant(SeriesMode::Test, 1);
    EXPECT_FALSE(window->hintButton->isVisible());
    EXPECT_FALSE(window->hintAction->isEnabled());
    EXPECT_TRUE(window->handInButton->isVisible());
    Line(QStringLiteral("x^2 = 4"));
    // A neutral dot stands in place of the verdict, although the line is right for x² − 4 = 0.
    EXPECT_TRUE(Working()[0].startsWith(QStringLiteral("•  x^2 = 4"))) << Working()[0].toStdString();
    // An explanation would follow a line break, so a row without one gives nothing away.
    EXPECT_FALSE(Working()[0].contains(u'\n'));
    Enter(window->input); // on to the last task, unjudged
    EXPECT_EQ(window->Session()->Index(), 1u);
    // x² − 3x = x(x − 3), so 0 and 3 are the right roots, yet the summary stays empty.
    Line(QStringLiteral("Ответ: 0; 3"));
    EXPECT_TRUE(window->summary->text().isEmpty());

    // «Нет» keeps the work open; «Да» hands it in.
    dialogs->questionAnswers = {false};
    // The button and the menu action are each tried once, and both have to ask before the work is
    // closed.
    window->handInButton->click();
    EXPECT_FALSE(window->Session()->Finished());
    dialogs->questionAnswers = {true};
    window->handInAction->trigger();
    ASSERT_TRUE(window->Session()->Finished());
    // The second task is still on show, and its row now carries the verdict held back until here.
    EXPECT_TRUE(Working()[0].startsWith(QStringLiteral("✓"))) << Working()[0].toStdString();
    // The first task has a right line but no answer, so only the second counts as solved.
    EXPECT_TRUE(window->summary->text().contains(QStringLiteral("Решено: 1 из 2")))
        << window->summary->text().toStdString();
    const Result result = ReadOnly(folder);
    EXPECT_EQ(result.mode, SeriesMode::Test);
    EXPECT_EQ(result.tasks[0].task, "x^2 - 4 = 0");
    EXPECT_EQ(result.tasks[1].answer, "right");
}

// A series that cannot be read, whatever the reason, is named in a box and
// never holds the window: a pipe with no writer would block a plain read.
TEST_F(TrainerWindowTest, BrokenSeriesFileShownInABox)
{
    const QString truncated = files.filePath(QStringLiteral("плохой.tamvel-series"));
    QFile file(truncated);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The JSON text breaks off after a comma, inside the object.
    file.write("{\"format\": \"tamvel-series\", ");
    // Closed by hand, because the window reads the file while this object still exists.
    file.close();
    const QString pipe = files.filePath(QStringLiteral("труба.tamvel-series"));
    // Nobody opens the pipe for writing, so opening it for reading in the ordinary way would wait
    // without end. The window has to see first that it is no regular file.
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    const struct {
        QString path;
        QString text;
    } cases[] = {
        {truncated, QStringLiteral("Файл «плохой.tamvel-series»: файл обрезан или повреждён")},
        {pipe, QStringLiteral("Файл «труба.tamvel-series»: это не обычный файл.")},
        {files.filePath(QStringLiteral("нет.tamvel-series")), QStringLiteral("Файл «нет.tamvel-series»: файла нет.")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        // Each case starts from an empty list, so the two boxes are its own: the choice of the
        // file and the error.
        dialogs->boxes.clear();
        dialogs->fileAnswers.push_back(c.path);
        window->openAction->trigger();
        ASSERT_EQ(dialogs->boxes.size(), 2u);
        EXPECT_EQ(dialogs->boxes[1].kind, QStringLiteral("error"));
        EXPECT_TRUE(dialogs->boxes[1].text.startsWith(c.text)) << dialogs->boxes[1].text.toStdString();
        // No series was read, so there is nothing to start.
        EXPECT_FALSE(window->startFileButton->isEnabled());
    }
}

TEST_F(TrainerWindowTest, PageAndPdfOfTheWork)
{
    Pupil();
    window->taskLine->setText(QStringLiteral("2x^2 + 3x - 5 = 0"));
    Enter(window->taskLine);
    Line(QStringLiteral("D = 9 - 40 = -31"));
    // Taken between the two lines, so the page has to show the hint between them as well.
    window->hintAction->trigger();
    Line(QStringLiteral("D = 49"));

    const QString page = TrainerPage(*window->Session(), window->pupilField->text(), window->classField->text(),
                                     QDateTime::currentDateTime())
                             ->toPlainText();
    // The pieces with a line break inside also check the order: the hint stands directly before
    // the line written after it. There is no answer line, so the work ends as not solved.
    for (const QString &piece :
         {QStringLiteral("Иванова Анна, 8 Б класс, "), QStringLiteral("Задание 1. 2x^2 + 3x - 5 = 0"),
          QStringLiteral("✗  D = 9 - 40 = -31\n"), QStringLiteral("Верно: D = 9 + 40 = 49"),
          QStringLiteral("Взята подсказка\n✓  D = 49"), QStringLiteral("Ответа нет."), QStringLiteral("Итог\nНе решено.")})
        EXPECT_TRUE(page.contains(piece)) << piece.toStdString() << "\n---\n" << page.toStdString();

    const QString pdf = files.filePath(QStringLiteral("работа.pdf"));
    dialogs->fileAnswers.push_back(pdf);
    window->pdfAction->trigger();
    QFile written(pdf);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    // A PDF file begins with these five bytes, so this tells a written document from an empty or
    // foreign file.
    EXPECT_TRUE(written.read(5).startsWith("%PDF-"));
    // The print dialog answers no. It must still have been shown, and the keyboard must be back on
    // the input line afterwards.
    dialogs->printAnswers.push_back(false);
    window->printAction->trigger();
    EXPECT_EQ(dialogs->boxes.back().kind, QStringLiteral("print"));
    EXPECT_EQ(QApplication::focusWidget(), window->input);
}

TEST_F(TrainerWindowTest, PageOfAnUnsubmittedTestHoldsTheVerdictsBack)
{
    OpenVariant(SeriesMode::Test, 1);
    // Wrong for x² − 4 = 0: a page that judged the line would show a cross and the right form, so
    // their absence means something here.
    Line(QStringLiteral("x^2 = 5"));
    const QString page = TrainerPage(*window->Session(), QString(), QString(), QDateTime::currentDateTime())
                             ->toPlainText();
    EXPECT_TRUE(page.contains(QStringLiteral("•  x^2 = 5"))) << page.toStdString();
    EXPECT_FALSE(page.contains(QStringLiteral("Верно"))) << page.toStdString();
    EXPECT_FALSE(page.contains(QStringLiteral("Итог"))) << page.toStdString();
}

TEST_F(TrainerWindowTest, HelpOpensItsPageAndAMissingPageIsNoCrash)
{
    // Searches anew at each call, since the help window is a top-level widget that the fixture
    // does not hold. Null means that none is open.
    const auto help = [] {
        for (QWidget *widget : QApplication::topLevelWidgets())
            if (widget->objectName() == QStringLiteral("help"))
                return qobject_cast<QTextBrowser *>(widget);
        return static_cast<QTextBrowser *>(nullptr);
    };
    window->helpAction->trigger();
    ASSERT_NE(help(), nullptr);
    EXPECT_EQ(help()->windowTitle(), QStringLiteral("Справка — Тренажёр"));
    EXPECT_TRUE(help()->toPlainText().contains(QStringLiteral("Контрольная")));
    // Only has to return without a crash; what is shown for an unknown page is not checked.
    ShowHelpPage(QStringLiteral("нет-такой-страницы"));
    QApplication::processEvents();
    // The help window is not part of the fixture, so it is closed here and does not stay open for
    // the next test.
    DestroyWindows();
}

} // namespace
} // namespace tamvel::practice
