// The series and result files: a round trip keeps every text, every kind of
// bad file gets its own note, and a save never writes over anything.
#include "result_file.h"

#include "document_file.h"
#include "file_fixture.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTimeZone>

#include <gtest/gtest.h>

#include <functional>

namespace tamvel::practice {
namespace {

// A fixed offset of three hours, not a named zone: the tests need no time zone data, and the files
// must show +03:00.
QDateTime Moscow(int hour, int minute = 0, int second = 0)
{
    return QDateTime(QDate(2026, 12, 16), QTime(hour, minute, second), Qt::OffsetFromUTC, 3 * 3600);
}

// The mode is Test here and Training in SampleResult(), so the two round trips cover both names.
// Superscripts, a long minus and guillemets check that the texts pass through UTF-8 unharmed.
Series SampleSeries()
{
    Series series;
    series.id = QStringLiteral("4f1c2a9e7b3d4e6f8a0b1c2d3e4f5a6b");
    series.title = QStringLiteral("Квадратные уравнения, «вариант» по карточкам");
    series.mode = SeriesMode::Test;
    series.created = Moscow(10);
    series.recipe = QStringLiteral("--variants 2 --tasks full");
    series.variants = {{"2x^2 - 7x + 3 = 0", "x² − 5x + 6 = 0"}, {"3x^2 + x - 2 = 0", "x^2 = 9"}};
    return series;
}

// The finishing time, 10:41:07, returns in the expected file names below, so changing it means
// changing those too.
Result SampleResult()
{
    Result result;
    result.pupil = QStringLiteral("Иванов Пётр");
    result.className = QStringLiteral("8 Б");
    result.seriesId = QStringLiteral("4f1c2a9e7b3d4e6f8a0b1c2d3e4f5a6b");
    result.seriesTitle = QStringLiteral("Квадратные уравнения");
    result.mode = SeriesMode::Training;
    result.variant = 2;
    result.started = Moscow(10, 5);
    result.finished = Moscow(10, 41, 7);
    result.program = QStringLiteral("tamvel-practice 1.2.0");
    // The first task has quotes, a backslash and a tab, which JSON must escape, and hints at 0 and
    // 3, both ends of the range for three lines. The second is a task left untouched: empty lists
    // are valid.
    result.tasks = {
        {"2x^2 - 7x + 3 = 0",
         {"D = 49 - 24 = 25", "x₁,₂ = (7 ± √25)/4", "Ответ: 1/2; 3 \"\\ \t"},
         {"error sign-4ac", "ok", "note not-simplified"},
         {0, 3},
         "wrong"},
        {"x^2 = 9", {}, {}, {}, "missing"},
    };
    return result;
}

TEST(ResultFile, SeriesRoundTripKeepsEveryText)
{
    const Series series = SampleSeries();
    const QByteArray bytes = WriteSeries(series);
    EXPECT_TRUE(bytes.contains("\"format\": \"tamvel-series\"")) << bytes.constData();
    // A teacher's text editor shows the Russian, not escapes.
    EXPECT_TRUE(bytes.contains("Квадратные уравнения")) << bytes.constData();
    EXPECT_TRUE(bytes.contains("\"2026-12-16T10:00:00+03:00\"")) << bytes.constData();

    const Series back = ReadSeries(bytes);
    EXPECT_EQ(back.id, series.id);
    EXPECT_EQ(back.title, series.title);
    EXPECT_EQ(back.mode, SeriesMode::Test);
    EXPECT_EQ(back.created, series.created);
    // Checked apart from the time because QDateTime compares moments: 07:00Z would equal
    // 10:00+03:00 and hide a lost offset.
    EXPECT_EQ(back.created.offsetFromUtc(), 3 * 3600);
    EXPECT_EQ(back.recipe, series.recipe);
    EXPECT_EQ(back.variants, series.variants);
}

TEST(ResultFile, ResultRoundTripKeepsLinesVerdictsAndHints)
{
    const Result result = SampleResult();
    const Result back = ReadResult(WriteResult(result));
    EXPECT_EQ(back.pupil, result.pupil);
    EXPECT_EQ(back.className, result.className);
    EXPECT_EQ(back.seriesId, result.seriesId);
    EXPECT_EQ(back.seriesTitle, result.seriesTitle);
    EXPECT_EQ(back.mode, SeriesMode::Training);
    EXPECT_EQ(back.variant, 2);
    EXPECT_EQ(back.started, result.started);
    EXPECT_EQ(back.finished, result.finished);
    EXPECT_EQ(back.program, result.program);
    // Fatal, since the loop below indexes both tasks.
    ASSERT_EQ(back.tasks.size(), 2u);
    for (std::size_t t = 0; t < 2; ++t) {
        EXPECT_EQ(back.tasks[t].task, result.tasks[t].task);
        EXPECT_EQ(back.tasks[t].lines, result.tasks[t].lines);
        EXPECT_EQ(back.tasks[t].verdicts, result.tasks[t].verdicts);
        EXPECT_EQ(back.tasks[t].hints, result.tasks[t].hints);
        EXPECT_EQ(back.tasks[t].answer, result.tasks[t].answer);
    }
}

TEST(ResultFile, UtcIsWrittenAsZAndTimesToTheSecond)
{
    Result result = SampleResult();
    // The 600 milliseconds are there to be dropped: the file must say 05 seconds, where rounding
    // would give 06.
    result.started = QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5, 600), Qt::UTC);
    const QByteArray bytes = WriteResult(result);
    EXPECT_TRUE(bytes.contains("\"started\": \"2026-01-02T03:04:05Z\"")) << bytes.constData();
    // Compared in whole seconds, because the fraction is lost in writing and the two times are no
    // longer equal.
    EXPECT_EQ(ReadResult(bytes).started.toSecsSinceEpoch(), result.started.toSecsSinceEpoch());
}

// A good file with one change made to its JSON.
QByteArray Changed(const QByteArray &good, const std::function<void(QJsonObject &)> &change)
{
    QJsonObject object = QJsonDocument::fromJson(good).object();
    change(object);
    return QJsonDocument(object).toJson();
}

QByteArray ResultWith(const std::function<void(QJsonObject &)> &change) { return Changed(WriteResult(SampleResult()), change); }
QByteArray SeriesWith(const std::function<void(QJsonObject &)> &change) { return Changed(WriteSeries(SampleSeries()), change); }

// Changes the first task of a result.
std::function<void(QJsonObject &)> FirstTask(const std::function<void(QJsonObject &)> &change)
{
    // The change is captured by value: the returned function is called later, when the argument it
    // was made from may be gone.
    return [change](QJsonObject &file) {
        QJsonArray tasks = file[QStringLiteral("tasks")].toArray();
        // toArray() and toObject() give copies, so the changed task is put back into the array and
        // the array into the file; without both steps the edit would be lost.
        QJsonObject task = tasks[0].toObject();
        change(task);
        tasks[0] = task;
        file[QStringLiteral("tasks")] = tasks;
    };
}

// Makes lists one longer than a limit allows, 101 or 301 entries, from one value that is valid by
// itself.
QJsonArray Repeated(const QJsonValue &value, int count)
{
    QJsonArray array;
    for (int i = 0; i < count; ++i)
        array.append(value);
    return array;
}

// A row of the tables below: «what» names the case when it fails, and the note is the full text
// expected, not a part of it.
struct BadFile {
    const char *what;
    QByteArray bytes;
    std::string note;
};

std::string NoteOfResult(const QByteArray &bytes)
{
    return ErrorOf([&] { ReadResult(bytes); });
}

TEST(ResultFile, EveryKindOfBadResultGetsItsNote)
{
    const QByteArray good = WriteResult(SampleResult());
    // One letter over the limit of 1000 characters.
    const QString longLine = QString(1001, QChar(u'ж'));
    // The cases go from the outside in: bytes, JSON, format, version, then single fields with the
    // path to the faulty one. Limits are passed by one where the count matters. The last row adds
    // only spaces to a good file, which JSON permits, so nothing but the size can refuse it.
    const std::vector<BadFile> rows = {
        {"empty", "", "файл пуст"},
        {"blank", " \n\t\n", "файл пуст"},
        {"another program's file", "%PDF-1.7\n%âãÏÓ\n", "это не файл результата Тамвел"},
        {"cut in the middle", good.left(good.size() / 2), "файл обрезан или повреждён"},
        {"not JSON after the brace", "{ pupil: Иванов }", "файл обрезан или повреждён"},
        {"other JSON", R"({"name": "tamvel", "version": 1})", "это не файл результата Тамвел"},
        {"a series", WriteSeries(SampleSeries()), "это не файл результата Тамвел: это файл серии заданий"},
        {"newer version", ResultWith([](QJsonObject &f) { f[QStringLiteral("version")] = 3; }),
         "файл версии 3, а программа читает до версии 1: обновите программу"},
        {"version as text", ResultWith([](QJsonObject &f) { f[QStringLiteral("version")] = QStringLiteral("1"); }),
         "в поле «version» должно быть число 1"},
        {"version zero", ResultWith([](QJsonObject &f) { f[QStringLiteral("version")] = 0; }),
         "в поле «version» должно быть число 1"},
        {"no pupil", ResultWith([](QJsonObject &f) { f.remove(QStringLiteral("pupil")); }), "в файле нет поля «pupil»"},
        {"class as a number", ResultWith([](QJsonObject &f) { f[QStringLiteral("class")] = 8; }),
         "поле «class» должно быть строкой"},
        {"series as text", ResultWith([](QJsonObject &f) { f[QStringLiteral("series")] = QStringLiteral("x"); }),
         "поле «series» должно быть объектом"},
        {"variant 0",
         ResultWith([](QJsonObject &f) {
             // The inner object is a copy as well, so it's changed and stored back. The note gives
             // the dotted path, «series.variant».
             QJsonObject s = f[QStringLiteral("series")].toObject();
             s[QStringLiteral("variant")] = 0;
             f[QStringLiteral("series")] = s;
         }),
         "поле «series.variant» должно быть целым числом от 1 до 100"},
        {"unknown mode",
         ResultWith([](QJsonObject &f) {
             QJsonObject s = f[QStringLiteral("series")].toObject();
             // A word that is neither of the two known modes; the note repeats it and lists the
             // ones that exist.
             s[QStringLiteral("mode")] = QStringLiteral("exam");
             f[QStringLiteral("series")] = s;
         }),
         "в поле «series.mode» неизвестный режим «exam»: бывают training и test"},
        {"date without time", ResultWith([](QJsonObject &f) { f[QStringLiteral("finished")] = QStringLiteral("вчера"); }),
         "в поле «finished» не дата: «вчера»"},
        {"101 tasks", ResultWith([](QJsonObject &f) {
             // Copies the second task, which has no lines and is valid, so the number of tasks is
             // the only thing wrong.
             f[QStringLiteral("tasks")] = Repeated(f[QStringLiteral("tasks")].toArray()[1], 101);
         }),
         "в поле «tasks» больше 100 заданий"},
        {"task as text", ResultWith([](QJsonObject &f) { f[QStringLiteral("tasks")] = QJsonArray{QStringLiteral("x^2 = 9")}; }),
         "поле «tasks[0]» должно быть объектом"},
        {"lines as text", ResultWith(FirstTask([](QJsonObject &t) { t[QStringLiteral("lines")] = QStringLiteral("D = 25"); })),
         "поле «tasks[0].lines» должно быть списком"},
        {"301 lines", ResultWith(FirstTask([](QJsonObject &t) {
             t[QStringLiteral("lines")] = Repeated(QStringLiteral("D = 25"), 301);
             // The verdicts grow along with the lines. Otherwise the two counts would differ and
             // the file would have two faults, not one.
             t[QStringLiteral("verdicts")] = Repeated(QStringLiteral("ok"), 301);
         })),
         "в поле «tasks[0].lines» больше 300 строк"},
        // Characters, not bytes: 1001 Cyrillic letters are 2002 bytes.
        {"line of 1001 characters", ResultWith(FirstTask([&](QJsonObject &t) {
             // Three lines again, to match the three verdicts left in the sample; the long one is
             // in the middle, so the note must find index 1.
             t[QStringLiteral("lines")] = QJsonArray{QStringLiteral("D = 25"), longLine, QStringLiteral("x")};
         })),
         "поле «tasks[0].lines[1]» длиннее 1000 знаков"},
        {"line as a number", ResultWith(FirstTask([](QJsonObject &t) {
             // JSON keeps 25 as a number, and the reader must refuse it and not turn it into text.
             t[QStringLiteral("lines")] = QJsonArray{QStringLiteral("D = 25"), 25, QStringLiteral("x")};
         })),
         "поле «tasks[0].lines[1]» должно быть строкой"},
        {"a verdict missing", ResultWith(FirstTask([](QJsonObject &t) { t[QStringLiteral("verdicts")] = QJsonArray{QStringLiteral("ok")}; })),
         "в поле «tasks[0].verdicts» 1 вердиктов на 3 строк"},
        {"unknown verdict", ResultWith(FirstTask([](QJsonObject &t) {
             // The number of verdicts is right, so the check reaches the words themselves and
             // stops at the second.
             t[QStringLiteral("verdicts")] = QJsonArray{QStringLiteral("ok"), QStringLiteral("good"), QStringLiteral("ok")};
         })),
         "в поле «tasks[0].verdicts[1]» неизвестный вердикт «good»"},
        {"hint after the last line", ResultWith(FirstTask([](QJsonObject &t) { t[QStringLiteral("hints")] = QJsonArray{0, 4}; })),
         "поле «tasks[0].hints[1]» должно быть целым числом от 0 до 3"},
        {"hint of half a line", ResultWith(FirstTask([](QJsonObject &t) { t[QStringLiteral("hints")] = QJsonArray{1.5}; })),
         "поле «tasks[0].hints[0]» должно быть целым числом от 0 до 3"},
        {"unknown answer", ResultWith(FirstTask([](QJsonObject &t) { t[QStringLiteral("answer")] = QStringLiteral("maybe"); })),
         "в поле «tasks[0].answer» неизвестный ответ «maybe»: бывают right, wrong и missing"},
        {"over 4 MiB", good + QByteArray(kMaxResultFileBytes, ' '), "файл больше 4 МиБ — это не файл результата Тамвел"},
    };
    // EXPECT and not ASSERT, so one wrong note doesn't hide the rest of the table.
    for (const BadFile &row : rows)
        EXPECT_EQ(NoteOfResult(row.bytes), row.note) << row.what;
}

// The counterpart for series: the note for a file of the other kind says which kind it is, and an
// empty list of variants or tasks is refused along with the overlong ones.
TEST(ResultFile, EveryKindOfBadSeriesGetsItsNote)
{
    const std::vector<BadFile> rows = {
        {"a result", WriteResult(SampleResult()), "это не файл серии заданий Тамвел: это файл результата ученика"},
        {"newer version", SeriesWith([](QJsonObject &f) { f[QStringLiteral("version")] = 2; }),
         "файл версии 2, а программа читает до версии 1: обновите программу"},
        {"empty id", SeriesWith([](QJsonObject &f) { f[QStringLiteral("id")] = QString(); }), "поле «id» пусто"},
        {"no variants", SeriesWith([](QJsonObject &f) { f[QStringLiteral("variants")] = QJsonArray(); }),
         "в поле «variants» нет ни одного варианта"},
        {"an empty variant", SeriesWith([](QJsonObject &f) { f[QStringLiteral("variants")] = QJsonArray{QJsonArray()}; }),
         "в поле «variants[0]» нет ни одного задания"},
        {"101 tasks", SeriesWith([](QJsonObject &f) {
             // A single variant with 101 tasks breaks the limit inside a variant, hence the index
             // in the note.
             f[QStringLiteral("variants")] = QJsonArray{Repeated(QStringLiteral("x^2 = 9"), 101)};
         }),
         "в поле «variants[0]» больше 100 заданий"},
        {"101 variants", SeriesWith([](QJsonObject &f) {
             // Here each variant is fine with its one task, and the outer list is the one that is
             // too long.
             f[QStringLiteral("variants")] = Repeated(QJsonArray{QStringLiteral("x^2 = 9")}, 101);
         }),
         "в поле «variants» больше 100 вариантов"},
        {"task as a number", SeriesWith([](QJsonObject &f) { f[QStringLiteral("variants")] = QJsonArray{QJsonArray{9}}; }),
         "поле «variants[0][0]» должно быть строкой"},
    };
    for (const BadFile &row : rows)
        EXPECT_EQ(ErrorOf([&] { ReadSeries(row.bytes); }), row.note) << row.what;
    // The recipe may be left out; the cards' settings are not the only way to make a series.
    EXPECT_NO_THROW(ReadSeries(SeriesWith([](QJsonObject &f) { f.remove(QStringLiteral("recipe")); })));
}

TEST(ResultFile, ANewerFileWithAByteOrderMarkAndUnknownFieldsIsRead)
{
    // Three bytes of a UTF-8 mark, as some editors put in front of the text, and a field the
    // reader doesn't know. The version stays 1, so the file has to be read as usual.
    const QByteArray bytes = "\xEF\xBB\xBF" + ResultWith([](QJsonObject &f) { f[QStringLiteral("comment")] = QStringLiteral("от учителя"); });
    EXPECT_EQ(ReadResult(bytes).pupil, QStringLiteral("Иванов Пётр"));
}

// The three typed texts that go into a file name and the whole name expected from them.
struct NameCase {
    const char *what;
    QString className, pupil, title;
    QString name;
};

TEST(ResultFile, FileNameTakesOnlyWhatFileSystemsTake)
{
    const std::vector<NameCase> rows = {
        {"plain", QStringLiteral("8 Б"), QStringLiteral("Иванов Пётр"), QStringLiteral("Квадратные уравнения"),
         QStringLiteral("8 Б Иванов Пётр — Квадратные уравнения — 2026-12-16 10-41-07.tamvel-result")},
        {"forbidden characters", QStringLiteral("8/Б"), QStringLiteral("Иванов\tПётр\n"), QStringLiteral("a\\b:c*d?e\"f<g>h|i"),
         QStringLiteral("8_Б Иванов_Пётр_ — a_b_c_d_e_f_g_h_i — 2026-12-16 10-41-07.tamvel-result")},
        {"nothing typed", QString(), QStringLiteral("  "), QString(),
         QStringLiteral("Без имени — Без названия — 2026-12-16 10-41-07.tamvel-result")},
        {"hidden", QString(), QStringLiteral(".Иванов"), QStringLiteral(".."),
         QStringLiteral("_Иванов — _. — 2026-12-16 10-41-07.tamvel-result")},
    };
    for (const NameCase &row : rows) {
        // A fresh sample each time, so the finishing time and with it the end of the name stay the
        // same for every row.
        Result result = SampleResult();
        result.className = row.className;
        result.pupil = row.pupil;
        result.seriesTitle = row.title;
        EXPECT_EQ(ResultFileName(result), row.name) << row.what;
    }
}

TEST(ResultFile, LongNamesAreCutAtACharacterWithinTheFileSystemsLimit)
{
    Result result = SampleResult();
    // 300 letters of two bytes each make 600 bytes, far more than one file name may take.
    result.pupil = QString(300, QChar(u'ё'));
    // A letter outside the BMP straddles the cut unless the cut minds it.
    result.seriesTitle = QString(49, QChar(u'ж')) + QString::fromUcs4(U"𝑥𝑥𝑥𝑥𝑥𝑥𝑥𝑥");
    const QString name = ResultFileName(result);
    // Room is kept for a number such as « (999)», added when the name is taken: sizeof counts the
    // closing zero, so 7 - 1 = 6 bytes, and the name itself may take 249 of the 255.
    EXPECT_LE(name.toUtf8().size() + qsizetype(sizeof " (999)") - 1, 255) << name.toStdString();
    EXPECT_FALSE(name.contains(QChar::ReplacementCharacter));
    // Half of a surrogate pair can't be written in UTF-8 and wouldn't survive the way there and
    // back, so a cut through a letter shows up as a difference.
    EXPECT_EQ(QString::fromUtf8(name.toUtf8()), name);
    // Shortening must spare the end: the time tells two results apart, and the suffix is how the
    // file is recognised.
    EXPECT_TRUE(name.endsWith(QStringLiteral(" — 2026-12-16 10-41-07.tamvel-result"))) << name.toStdString();
}

// Gives these tests a suite name of their own; the folder, its data.txt and the helpers come from
// FileFolder.
class ResultFolder : public FileFolder {};

TEST_F(ResultFolder, TwoSavesOfOnePupilAndSeriesAreTwoFiles)
{
    const Result result = SampleResult();
    const QString first = SaveResult(dir_.path(), result);
    // The same result saved again has the same name down to the second, so the number in brackets
    // is all that separates the files. It goes before the suffix, which must stay last.
    const QString second = SaveResult(dir_.path(), result);
    EXPECT_EQ(first, Path(ResultFileName(result)));
    EXPECT_EQ(second, Path(QStringLiteral("8 Б Иванов Пётр — Квадратные уравнения — 2026-12-16 10-41-07 (2).tamvel-result")));
    // Both files are compared with the full bytes, so neither save may have cut or changed the
    // other.
    EXPECT_EQ(Contents(first), WriteResult(result));
    EXPECT_EQ(Contents(second), WriteResult(result));
    EXPECT_EQ(Entries().size(), 3); // data.txt and the two results, no temporary file
}

TEST_F(ResultFolder, NeverWritesOverAFileOrThroughALink)
{
    const Result result = SampleResult();
    // The first name is taken by a file with other content, which must come through untouched.
    Put(Path(ResultFileName(result)), kOld);
    const QString elsewhere = Path(QStringLiteral("elsewhere"));
    const QString second = Path(QStringLiteral("8 Б Иванов Пётр — Квадратные уравнения — 2026-12-16 10-41-07 (2).tamvel-result"));
    // The second name is a link to a file that doesn't exist. A check that follows links would
    // call the name free, and a write would then create «elsewhere»; the save has to pass on to
    // (3).
    ASSERT_EQ(::symlink(QFile::encodeName(elsewhere).constData(), QFile::encodeName(second).constData()), 0);

    const QString written = SaveResult(dir_.path(), result);
    EXPECT_EQ(written, Path(QStringLiteral("8 Б Иванов Пётр — Квадратные уравнения — 2026-12-16 10-41-07 (3).tamvel-result")));
    EXPECT_EQ(Contents(Path(ResultFileName(result))), kOld);
    // Still missing, so nothing was written through the link.
    EXPECT_FALSE(QFile::exists(elsewhere));
    EXPECT_EQ(ReadResult(Contents(written)).pupil, result.pupil);
}

TEST_F(ResultFolder, AFailedSaveLeavesNothingBehind)
{
    const Result result = SampleResult();
    // Too small a file size limit fails the write after the temporary file was made.
    const std::string full = InChild({.maxFileSize = 100}, [&] { SaveResult(dir_.path(), result); });
    // The message names the file the pupil was to get, not the temporary one in which the write
    // failed.
    EXPECT_EQ(full, "Не удалось записать файл «" + Path(ResultFileName(result)).toStdString() + "»: файл слишком велик.");
    // Locked only after the first case, so that one fails for the size and the next for the access
    // rights.
    LockFolder();
    // Run as another user because access rights don't hold back root, and under root the save
    // would succeed.
    const std::string locked = InChild({.asNobody = true}, [&] { SaveResult(dir_.path(), result); });
    EXPECT_EQ(locked, "Не удалось записать файл «" + Path(ResultFileName(result)).toStdString() + "»: доступ запрещён.");
    // After both failures only the fixture's own file is left, so the temporary file of the first
    // case was removed.
    EXPECT_EQ(Entries(), QStringList{QStringLiteral("data.txt")});
}

TEST_F(ResultFolder, AMissingFolderOrAFileInItsPlaceIsNamed)
{
    const Result result = SampleResult();
    // The folder must not be created on the way: a wrong path is reported with its name, and the
    // listing at the end shows nothing new.
    const QString missing = Path(QStringLiteral("нет такой"));
    EXPECT_EQ(ErrorOf([&] { SaveResult(missing, result); }),
              "Не удалось записать файл «" + (missing + u'/' + ResultFileName(result)).toStdString() + "»: папки «" +
                  missing.toStdString() + "» нет.");
    // A file stands where the folder should be, and its note differs from that of a missing
    // folder, because the user has to do something else about it.
    EXPECT_EQ(ErrorOf([&] { SaveResult(path_, result); }),
              "Не удалось записать файл «" + (path_ + u'/' + ResultFileName(result)).toStdString() + "»: «" +
                  path_.toStdString() + "» — не папка.");
    EXPECT_EQ(Entries(), QStringList{QStringLiteral("data.txt")});
}

} // namespace
} // namespace tamvel::practice
