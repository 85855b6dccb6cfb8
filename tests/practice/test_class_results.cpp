// «Итоги класса»: a generated class folder read and judged again (the table,
// the error map, the skipped files and marks), and the window on Qt's
// offscreen platform following the folder as results arrive.
#include "class_results.h"
#include "class_results_window.h"
#include "dialogs.h"
#include "error_chart.h"
#include "practice_windows.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QSettings>
#include <QSpinBox>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>

#include <sys/stat.h>

namespace tamvel::practice {
namespace {

// One pupil's attempt in plain text: the task and the lines written under it. Done() turns it into
// a stored TaskResult, so the constants below hold no verdicts of their own.
struct Working {
    std::string task;
    std::vector<std::string> lines;
};

// The roots are 3 and 1/2, and the answer gives them in the other order than the line before it;
// the tests still expect «верно».
const Working kRight{"2x^2 - 7x + 3 = 0",
                     {"a = 2, b = -7, c = 3", "D = b^2 - 4ac = 49 - 24 = 25", "x1,2 = (7 +- 5)/4",
                      "x1 = 1/2, x2 = 3", "Ответ: 3; 1/2"}};
// Later lines follow from the pupil's own D: only the first is the error.
const Working kCarried{"2x^2 + 3x - 5 = 0", {"D = 9 - 40 = -31", "корней нет", "Ответ: корней нет"}};
// x^2 = 9 has the roots -3 and 3, so a lone 3 is expected to come out as missing-root.
const Working kMissingRoot{"x^2 - 9 = 0", {"Ответ: 3"}};
// Correct work in typographic signs, ± and the long minus, which the tests expect to be read like
// the plain ones.
const Working kSquare{"x^2 - 9 = 0", {"x^2 = 9", "x = ±3", "Ответ: −3; 3"}};
// A correct step with no answer line: the cell reads «нет ответа» and the task is counted among
// the wrong ones.
const Working kNoAnswer{"x^2 - 9 = 0", {"x^2 = 9"}};
// An equation of the fifth degree gets the cell «задание не читается». It counts neither for the
// pupil nor against, unlike a missing answer.
const Working kUnreadTask{"x^5 + x + 1 = 0", {"Ответ: 1"}};

// As the trainer would have stored it; the stored verdicts say «all right»,
// so only judging again can tell.
TaskResult Done(const Working &working, int hints = 0)
{
    TaskResult task;
    task.task = working.task;
    task.lines = working.lines;
    // One verdict for each line, since a result whose verdicts and lines differ in number is
    // refused on reading.
    task.verdicts.assign(working.lines.size(), "ok");
    // Each hint is stored as a line number, so two hints become {1, 1}. The tests care that there
    // were hints, not where they were taken.
    task.hints.assign(std::size_t(hints), 1);
    task.answer = "right";
    return task;
}

// Wraps tasks into a whole result. Tests vary the pupil, the finishing time and the series; the
// class, the start and the program stay fixed, so files with the default series land in one table.
Result Pupil(const QString &name, std::vector<TaskResult> tasks, const QString &finished = "2026-12-16T10:20:00+03:00",
             const QString &series = "s1")
{
    Result result;
    result.pupil = name;
    result.className = QStringLiteral("8 Б");
    result.seriesId = series;
    result.seriesTitle = QStringLiteral("Серия ") + series;
    result.started = QDateTime::fromString("2026-12-16T10:00:00+03:00", Qt::ISODate);
    result.finished = QDateTime::fromString(finished, Qt::ISODate);
    result.program = QStringLiteral("tamvel-practice 1.0");
    result.tasks = std::move(tasks);
    return result;
}

// Makes the parent folder first, which is how «later» comes to exist. The ASSERT leaves only this
// helper when the file can't be opened; the calling test goes on. The bytes reach the disk when
// the QFile goes out of scope and closes.
void Put(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// The suffix is what makes the folder reader look at a file at all: notes.txt, which lacks it,
// shows up neither as a result nor as skipped.
QString Name(const QString &base) { return base + QLatin1String(kResultSuffix); }

// A class of three pupils (one of them twice, in a subfolder) and every kind
// of file that is not a result.
void MakeClass(const QString &folder)
{
    // One plain solution, one in typographic signs and one with a lost root: 2 of 3 right, the
    // share that the mark tests rely on.
    Put(folder + "/" + Name("ivanov"),
        WriteResult(Pupil("Иванов Пётр", {Done(kRight), Done(kSquare), Done(kMissingRoot)})));
    // A wrong D, a right answer reached with two hints and a working without an answer: no task is
    // right without help.
    Put(folder + "/" + Name("petrov"),
        WriteResult(Pupil("Петров Олег", {Done(kCarried), Done(kSquare, 2), Done(kNoAnswer)})));
    Put(folder + "/" + Name("sidorova"),
        WriteResult(Pupil("Сидорова Анна", {Done(kRight), Done(kUnreadTask), Done(kMissingRoot)},
                          "2026-12-16T10:30:00+03:00")));
    // Same pupil and series, finished half an hour after the file above. It must become a second
    // row, and it proves that subfolders are read.
    Put(folder + "/later/" + Name("sidorova (2)"),
        WriteResult(Pupil("Сидорова Анна", {Done(kRight), Done(kSquare), Done(kRight)}, "2026-12-16T11:00:00+03:00")));
    // A valid result that serves as raw material for the cut, the future and the hidden file. Its
    // pupil must not turn up in any row.
    const QByteArray whole = WriteResult(Pupil("Обрезанный", {Done(kRight)}));
    Put(folder + "/" + Name("empty"), {});
    Put(folder + "/" + Name("truncated"), whole.left(whole.size() / 2));
    // The length is given because the data starts with a zero byte: measured as a C string it
    // would be empty and would only repeat the case of the empty file.
    Put(folder + "/" + Name("corrupt"), QByteArray("\x00\x01{{garbage", 12));
    // Sound JSON of the program's other format, so it has to be refused by its format field and
    // not by a parse error.
    Put(folder + "/" + Name("foreign"), R"({"format": "tamvel-series", "version": 1})");
    QByteArray future = whole;
    // Edits the text directly, so it depends on the writer putting exactly one space after the
    // colon. With other spacing nothing would be replaced and the file would count as a good
    // result.
    future.replace("\"version\": 1", "\"version\": 7");
    Put(folder + "/" + Name("future"), future);
    Put(folder + "/notes.txt", "not a result");
    // A leading dot marks a save in progress. The content is valid, yet the file must be neither
    // read as a result nor listed as skipped.
    Put(folder + "/." + Name("being saved"), whole);
    // The link leads from the subfolder back to the top, so a reader that followed links without
    // remembering where it had been would go round in circles.
    QFile::link("..", folder + "/later/loop");
}

// Flattens a row into its cell texts in task order, so that one comparison covers the whole row
// and a failure prints both lists.
QStringList Cells(const PupilRow &row)
{
    QStringList cells;
    for (const TaskCell &cell : row.cells)
        cells << CellText(cell);
    return cells;
}

// Each test gets a fresh copy of the class in its own temporary folder, which is removed with the
// fixture, so a test may add files freely.
class ClassFolderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        MakeClass(dir.path());
    }
    QTemporaryDir dir;
};

// Every stored verdict says «ok» and every stored answer «right», so an error in the table can
// only come from judging the lines anew.
TEST_F(ClassFolderTest, EveryWorkingIsJudgedAgainFromItsLines)
{
    const ClassResults results = ReadClassFolder(dir.path());
    // Fatal on purpose: the next line takes a reference to the first series, which must exist.
    ASSERT_EQ(results.series.size(), 1u);
    const SeriesTable &table = results.series[0];
    EXPECT_EQ(table.title, "Серия s1");
    EXPECT_EQ(table.taskCount, 3);
    ASSERT_EQ(table.rows.size(), 4u);
    // The three numbers need not add up to the number of cells: a task that can't be read is in
    // none of them.
    struct Expected {
        QString pupil;
        QStringList cells;
        int right, hinted, wrong;
    };
    // Rows go by pupil and then by finishing time, not by file name or folder. In the second row
    // the missing answer is the second wrong task, next to sign-4ac.
    const Expected expected[] = {
        {"Иванов Пётр", {"верно", "верно", "missing-root"}, 2, 0, 1},
        // Hand-edited files would say all right: the lines say otherwise.
        {"Петров Олег", {"sign-4ac", "верно с подсказкой", "нет ответа"}, 0, 1, 2},
        {"Сидорова Анна", {"верно", "задание не читается", "missing-root"}, 1, 0, 1},
        // The same pupil again, later: a row of its own, never merged.
        {"Сидорова Анна", {"верно", "верно", "верно"}, 3, 0, 0},
    };
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        SCOPED_TRACE(i);
        const PupilRow &row = table.rows[i];
        EXPECT_EQ(row.pupil, expected[i].pupil);
        EXPECT_EQ(Cells(row), expected[i].cells);
        EXPECT_EQ(row.right, expected[i].right);
        EXPECT_EQ(row.hinted, expected[i].hinted);
        EXPECT_EQ(row.wrong, expected[i].wrong);
    }
    EXPECT_LT(table.rows[2].finished, table.rows[3].finished);
    // Three tasks, but one can't be read: 1 right and 1 wrong make 2 counted, and the mark is
    // taken from that number.
    EXPECT_EQ(table.rows[2].counted, 2);
    EXPECT_FALSE(table.rows[2].cells[1].note.isEmpty());
    // The error is carried forward: later lines are right by the pupil's own D.
    const TaskCell &carried = table.rows[1].cells[0];
    ASSERT_EQ(carried.checked.lines.size(), 3u);
    // With a = 2, b = 3, c = -5 the value of 4ac is -40, so D = 9 + 40 = 49. The pupil lost the
    // sign and got -31, from which «корней нет» follows correctly.
    EXPECT_EQ(carried.checked.lines[0].verdict, algebra::Verdict::Error);
    EXPECT_EQ(carried.checked.lines[1].verdict, algebra::Verdict::Ok);
    EXPECT_EQ(carried.rules, std::vector<algebra::Rule>{algebra::Rule::Sign4ac});

    // One total for each task, over rows and not pupils. For the first task three rows are right
    // and one wrong; in the second the unread task is missing from the sum, which leaves 2 right
    // and 1 hinted.
    ASSERT_EQ(table.totals.size(), 3u);
    EXPECT_EQ(table.totals[0].right, 3);
    EXPECT_EQ(table.totals[0].wrong, 1);
    EXPECT_EQ(table.totals[1].right, 2);
    EXPECT_EQ(table.totals[1].hinted, 1);
    EXPECT_EQ(table.totals[2].wrong, 3);
}

TEST_F(ClassFolderTest, ErrorMapCountsPupilsNotFilesMostFrequentFirst)
{
    // A third file for the same pupil, with two spaces inside the name. The extra space must not
    // make a new person in the error map.
    Put(dir.path() + "/" + Name("sidorova (3)"),
        WriteResult(Pupil("Сидорова  Анна", {Done(kMissingRoot)}, "2026-12-16T12:00:00+03:00")));
    const ClassResults results = ReadClassFolder(dir.path());
    // Only the two recognised rules appear. The missing answer and the unread task have no rule,
    // so they add no entry.
    ASSERT_EQ(results.errors.size(), 2u);
    EXPECT_EQ(results.errors[0].rule, algebra::Rule::MissingRoot);
    EXPECT_EQ(results.errors[0].pupils, 2); // Иванов and Сидорова, twice
    // The example is the pupil's own line, taken from the first row in table order that has the
    // error.
    EXPECT_EQ(results.errors[0].example, "Ответ: 3");
    EXPECT_EQ(results.errors[0].examplePupil, "Иванов Пётр");
    EXPECT_EQ(results.errors[1].rule, algebra::Rule::Sign4ac);
    EXPECT_EQ(results.errors[1].pupils, 1);
    EXPECT_EQ(results.errors[1].example, "D = 9 - 40 = -31");
}

TEST_F(ClassFolderTest, BadFilesAreSkippedWithANoteAndNothingIsWritten)
{
    // Hidden entries are listed too, so that a temporary file left behind by the reader would show
    // up in the comparison at the end.
    const QStringList before = QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    const ClassResults results = ReadClassFolder(dir.path());
    std::map<QString, QString> notes;
    // Keyed by the name without its suffix, so the order in which files were skipped doesn't
    // matter. Five keys are the five broken files.
    for (const SkippedFile &file : results.skipped)
        notes[QFileInfo(file.path).completeBaseName()] = file.note;
    ASSERT_EQ(notes.size(), 5u);
    EXPECT_EQ(notes["empty"], "файл пуст");
    for (const char *name : {"truncated", "corrupt", "foreign", "future"})
        EXPECT_FALSE(notes[name].isEmpty()) << name;
    // The note has to name the version found, which tells the teacher that the program is old and
    // not that the file is damaged.
    EXPECT_TRUE(notes["future"].contains("7")) << notes["future"].toStdString();
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), before);
    // The folder and its subfolder, once each despite the loop.
    EXPECT_EQ(results.folders.size(), 2u);
}

// Rows as a class register lists them: ё in its place in the alphabet, and
// numbers by their value in classes and names alike.
TEST(ClassFolder, RowsInTheOrderOfAClassRegister)
{
    QTemporaryDir dir;
    // Each pair breaks a plain comparison of characters: Ё has a code before А, «10» sorts before
    // «9» as text, and class 10 would come before class 8.
    const std::pair<const char *, const char *> pupils[] = {
        {"Яковлев Олег", "8 Б"}, {"Ёлкина Вера", "8 Б"}, {"Ежов Иван", "8 Б"},
        {"Ученик 10", "8 Б"},    {"Ученик 9", "8 Б"},    {"Абрамов Лев", "10 А"},
    };
    int n = 0;
    for (const auto &[name, className] : pupils) {
        Result result = Pupil(QString::fromUtf8(name), {Done(kRight)});
        result.className = QString::fromUtf8(className);
        // Files are numbered in the order of the array, which differs from the expected order, so
        // sorting by file name would fail here.
        Put(dir.filePath(Name(QString::number(n++))), WriteResult(result));
    }
    const ClassResults results = ReadClassFolder(dir.path());
    ASSERT_EQ(results.series.size(), 1u);
    QStringList order;
    for (const PupilRow &row : results.series[0].rows)
        order << row.className + QStringLiteral(" ") + row.pupil;
    // The class decides before the name: the pupil of 10 А comes last although the surname begins
    // with А.
    EXPECT_EQ(order, QStringList({"8 Б Ежов Иван", "8 Б Ёлкина Вера", "8 Б Ученик 9", "8 Б Ученик 10",
                                  "8 Б Яковлев Олег", "10 А Абрамов Лев"}));
}

TEST(ResultFileRead, FilesThatAreNotResultsAreRefusedWithoutWaiting)
{
    QTemporaryDir dir;
    const QString fifo = dir.filePath(Name("fifo"));
    // Opening a FIFO for reading normally blocks until someone opens it for writing, and nobody
    // does here. The kind of file has to be checked without such a wait, or the test would hang.
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString large = dir.filePath(Name("large"));
    // One byte over the cap, and nothing but spaces: the note must speak of the size, not of an
    // empty file.
    Put(large, QByteArray(kMaxResultFileBytes + 1, ' '));
    const struct {
        const char *name;
        QString path;
        QString note;
    } cases[] = {
        {"vanished", dir.filePath(Name("gone")), "файл исчез, пока папка читалась"},
        {"fifo", fifo, "это не обычный файл"},
        {"folder", dir.path(), "это не обычный файл"},
        {"larger than the cap", large, "файл больше 4 МиБ — это не файл результата Тамвел"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        try {
            ReadResultFile(c.path);
            // Reached only if the file was accepted. An exception of another type is not caught
            // here and fails the test as well.
            ADD_FAILURE() << "read";
        } catch (const ResultFormatError &error) {
            EXPECT_EQ(QString::fromUtf8(error.what()), c.note);
        }
    }
}

// A broken file inside the folder is skipped with a note, but a folder that is missing, or is
// really a file, leaves nothing to show and throws.
TEST(ClassFolder, AFolderThatCannotBeReadIsAnError)
{
    QTemporaryDir dir;
    Put(dir.filePath("file"), "x");
    EXPECT_THROW(ScanFolder(dir.filePath("missing")), ClassFolderError);
    EXPECT_THROW(ScanFolder(dir.filePath("file")), ClassFolderError);
}

// A threshold is met by reaching it exactly: 9 of 10 is a five, while 8 of 9, about 88.9 per cent,
// is a four. With nothing counted there is no share to take, hence an empty mark and not a two.
TEST(Marks, FromTheShareSolvedWithoutErrors)
{
    const struct {
        const char *name;
        int right, counted;
        MarkThresholds thresholds;
        std::optional<int> mark;
    } cases[] = {
        {"exactly 90 per cent is a five", 9, 10, {}, 5},
        {"just under is a four", 8, 9, {}, 4},
        {"exactly three quarters", 3, 4, {}, 4},
        {"half is a three", 1, 2, {}, 3},
        {"under half is a two", 4, 9, {}, 2},
        {"nothing judged gives no mark", 0, 0, {}, std::nullopt},
        {"a teacher's own thresholds", 3, 5, {60, 40, 20}, 5},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Only the two numbers of the share are filled in; the mark has to come from them without
        // any cells.
        PupilRow row;
        row.right = c.right;
        row.counted = c.counted;
        EXPECT_EQ(MarkOf(row, c.thresholds), c.mark);
    }
}

class ClassResultsWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(config.isValid());
        // Set before the window is made, so that QSettings keeps its file in the temporary folder
        // and a test neither reads nor changes the settings of whoever runs it.
        qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
        auto scripted = std::make_unique<ScriptedDialogs>();
        // Ownership goes to SetDialogs() on the next line; this plain pointer stays for queueing
        // answers and looking at the boxes, and is good only until TearDown().
        dialogs = scripted.get();
        previous = SetDialogs(std::move(scripted));
        MakeClass(folder.path());
        window = std::make_unique<ClassResultsWindow>();
        window->show();
    }
    void TearDown() override
    {
        // The window goes first, while the scripted dialogs are still installed; putting the old
        // ones back earlier would take them from under a living window.
        window.reset();
        SetDialogs(std::move(previous));
    }

    // Runs the event loop until the window has caught up with the folder, for at most 30 seconds.
    // Looking at the table without it could show a half-finished reading.
    void Settle() const { ASSERT_TRUE(QTest::qWaitFor([&] { return window->UpToDate(); }, 30000)); }
    void Open()
    {
        // The answer must be queued before the action is triggered, since the dialog is asked for
        // during the trigger.
        dialogs->fileAnswers.push_back(folder.path());
        window->openAction->trigger();
        Settle();
    }
    QString Cell(int row, int column) const
    {
        const QTableWidgetItem *item = window->table->item(row, column);
        return item ? item->text() : QString();
    }
    // The mark stands after the task columns, so its index depends on the series and is worked out
    // each time.
    int MarkColumn() const { return window->table->columnCount() - 1; }

    QTemporaryDir config;
    QTemporaryDir folder;
    ScriptedDialogs *dialogs = nullptr;
    std::unique_ptr<Dialogs> previous;
    std::unique_ptr<ClassResultsWindow> window;
};

TEST_F(ClassResultsWindowTest, ShowsTheTableTheSkippedFilesAndTheErrorMap)
{
    Open();
    ASSERT_EQ(dialogs->boxes.size(), 1u);
    EXPECT_EQ(dialogs->boxes[0].kind, "folder");
    // Four results and three rows of totals.
    ASSERT_EQ(window->table->rowCount(), 7);
    EXPECT_EQ(Cell(0, 0), "Иванов Пётр");
    EXPECT_EQ(Cell(1, kTaskColumn), "sign-4ac");
    // Two of three is about 67 per cent, short of a four; the row below with three of three gets a
    // five.
    EXPECT_EQ(Cell(0, MarkColumn()), "3"); // 2 of 3
    EXPECT_EQ(Cell(3, MarkColumn()), "5");
    EXPECT_EQ(Cell(4, 0), "Решили без ошибок");
    // Pupils are counted down the side; the totals are not counted with them.
    const QAbstractItemModel &model = *window->table->model();
    // Headers count from 1 and rows from 0, so the fourth pupil is row 3 and the totals begin at
    // row 4 with an empty header.
    EXPECT_EQ(model.headerData(3, Qt::Vertical).toString(), "4");
    EXPECT_EQ(model.headerData(4, Qt::Vertical).toString(), "");
    EXPECT_EQ(model.headerData(6, Qt::Vertical).toString(), "");
    EXPECT_EQ(window->skippedTable->rowCount(), 5);
    ASSERT_EQ(window->chart->Errors().size(), 2u);
    EXPECT_EQ(window->chart->Errors()[0].rule, algebra::Rule::MissingRoot);
    EXPECT_TRUE(window->xlsxAction->isEnabled());
    // The one series is named, though there is nothing else to choose.
    EXPECT_TRUE(window->seriesBox->isVisible());
    EXPECT_FALSE(window->seriesBox->currentText().isEmpty());
    // Read through a separate QSettings object, which shows that the chosen folder was really
    // stored and is not just remembered by the window.
    EXPECT_EQ(QSettings(QStringLiteral("tamvel"), QStringLiteral("tamvel-practice")).value("results/folder").toString(),
              folder.path());
}

TEST_F(ClassResultsWindowTest, BeforeAFolderNothingIsOfferedButHelp)
{
    EXPECT_FALSE(window->seriesBox->isVisible());
    EXPECT_FALSE(window->xlsxAction->isEnabled());
    // A key press reaches a shortcut only in the active window, so the window is made active and
    // waited for before F1 is sent.
    QApplication::setActiveWindow(window.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    QTest::keyClick(window.get(), Qt::Key_F1);
    ASSERT_TRUE(QTest::qWaitFor([] {
        const QWidget *active = QApplication::activeWindow();
        return active && active->objectName() == QStringLiteral("help");
    }));
    const auto *help = qobject_cast<QTextBrowser *>(QApplication::activeWindow());
    ASSERT_NE(help, nullptr);
    EXPECT_EQ(help->documentTitle(), QStringLiteral("Итоги класса"));
    EXPECT_TRUE(help->toPlainText().contains(QStringLiteral("Пропущенные файлы")));
    // TearDown() resets only the results window, and the help opened by this test is not among the
    // fixture's members.
    DestroyWindows();
}

TEST_F(ClassResultsWindowTest, ACellShowsThePupilsLinesWithTheirVerdicts)
{
    Open();
    const QRect cell = window->table->visualItemRect(window->table->item(1, kTaskColumn));
    // visualItemRect() answers in coordinates of the viewport, so the click goes there; sent to
    // the table itself it would be shifted by the headers.
    QTest::mouseClick(window->table->viewport(), Qt::LeftButton, {}, cell.center());
    const QString text = window->detail->toPlainText();
    EXPECT_TRUE(text.contains("Петров Олег")) << text.toStdString();
    EXPECT_TRUE(text.contains("D = 9 - 40 = -31")) << text.toStdString();
    EXPECT_TRUE(text.contains("ошибка (sign-4ac)")) << text.toStdString();
    EXPECT_TRUE(text.contains("верно (по своим значениям)")) << text.toStdString();
}

TEST_F(ClassResultsWindowTest, ThresholdsChangeTheMarksAtOnce)
{
    Open();
    EXPECT_EQ(Cell(0, MarkColumn()), "3");
    // The share of about 67 per cent now reaches the lowered bound, and the mark is compared with
    // no waiting in between: nothing has to be read from disk again.
    window->fourBox->setValue(60);
    EXPECT_EQ(Cell(0, MarkColumn()), "4");
    // A bound of zero is met by any share, so even the pupil with two wrong tasks rises to a
    // three.
    window->threeBox->setValue(0);
    EXPECT_EQ(Cell(1, MarkColumn()), "3");
}

TEST_F(ClassResultsWindowTest, AResultThatArrivesIsShownWithoutARestart)
{
    Open();
    ASSERT_EQ(window->table->rowCount(), 7);
    // Written as the trainer does: a hidden temporary file, then renamed.
    const QString temporary = folder.filePath("later/." + Name("new"));
    Put(temporary, WriteResult(Pupil("Абрамов Илья", {Done(kRight)})));
    // The rename happens in the subfolder, so following only the top folder would miss it. Until
    // then the dot keeps the file out of the table.
    ASSERT_TRUE(QFile::rename(temporary, folder.filePath("later/" + Name("new"))));
    // Waits for the row itself: 5 results and 3 rows of totals. Settle() might return at once,
    // before the change in the folder has been noticed.
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->table->rowCount() == 8; }, 20000));
    EXPECT_EQ(Cell(0, 0), "Абрамов Илья");
}

TEST_F(ClassResultsWindowTest, SavesTheCsvAndTheWorkbookWhereAsked)
{
    Open();
    QTemporaryDir out;
    dialogs->fileAnswers.push_back(out.filePath("итоги.csv"));
    window->csvAction->trigger();
    QFile csv(out.filePath("итоги.csv"));
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
    // Byte for byte what ClassCsv() makes of the results on show, so the saving itself may add or
    // convert nothing.
    EXPECT_EQ(csv.readAll(), ClassCsv(window->Results()));
    dialogs->fileAnswers.push_back(out.filePath("итоги.xlsx"));
    window->xlsxAction->trigger();
    QFile xlsx(out.filePath("итоги.xlsx"));
    ASSERT_TRUE(xlsx.open(QIODevice::ReadOnly));
    // An xlsx workbook is a ZIP archive, and those begin with the letters PK.
    EXPECT_TRUE(xlsx.read(2) == "PK");
    // A folder in the way is reported, not written over.
    dialogs->fileAnswers.push_back(out.path());
    window->pdfAction->trigger();
    EXPECT_EQ(dialogs->boxes.back().kind, "error");
}

} // namespace
} // namespace tamvel::practice
