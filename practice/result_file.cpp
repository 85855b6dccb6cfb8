// The series and result files as indented JSON, and a reader that names what
// is wrong with a file instead of guessing at it.
#include "result_file.h"

#include "check_command.h"
#include "document_file.h"
#include "pupil_line.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>

#include <cmath>

namespace tamvel::practice {

namespace {

// The two format names keep the file kinds apart: Open() takes one as its own and the other as the
// likely mix-up, so a result opened as a series is named for what it is.
constexpr char kSeriesFormat[] = "tamvel-series";
constexpr char kResultFormat[] = "tamvel-result";
// Names, titles and the program's version; a task and a line have the checker's limit.
constexpr qsizetype kMaxText = 1000;
constexpr qsizetype kMaxRecipe = 4000;

// Every refusal in this file is thrown from here, with the note as UTF-8. The noreturn mark
// matters: Get() and Mode() count on control not coming back after a bad value.
[[noreturn]] void Bad(const QString &note) { throw ResultFormatError(note.toStdString()); }

// The words must match those Fields::Mode() accepts; any mode other than Test is written as
// training.
QString ModeWord(SeriesMode mode) { return mode == SeriesMode::Test ? QStringLiteral("test") : QStringLiteral("training"); }

// With the offset written out (Z for UTC), so a teacher in another time zone
// reads the pupil's own clock; to the second.
QString DateText(const QDateTime &time)
{
    // An unset time becomes an empty string, which Fields::Date() refuses as not a date.
    if (!time.isValid())
        return {};
    // Qt::ISODate writes no offset for a plain local time, so the time is first pinned to its own
    // offset. The clock reading stays: noon three hours ahead of UTC ends in 12:00:00+03:00.
    return time.toOffsetFromUtc(time.offsetFromUtc()).toString(Qt::ISODate);
}

QJsonArray Strings(const std::vector<std::string> &texts)
{
    QJsonArray array;
    for (const std::string &text : texts)
        array.append(QString::fromStdString(text));
    return array;
}

QByteArray Document(const QJsonObject &object) { return QJsonDocument(object).toJson(QJsonDocument::Indented); }

// Counts code points, not UTF-16 units, so that limits match what a person sees as characters: a
// letter followed by a surrogate pair is three units but counts as 2.
qsizetype Characters(const QString &text)
{
    qsizetype count = 0;
    for (qsizetype i = 0; i < text.size(); ++i)
        count += !text.at(i).isLowSurrogate();
    return count;
}

// One object of the file, read field by field; `path` names it in a note
// ("series", "tasks[2]").
class Fields {
public:
    Fields(const QJsonObject &object, QString path) : object_(object), path_(std::move(path)) {}

    // The top level has an empty path, so its fields are named plainly, as "id"; inside "series"
    // the same key becomes "series.id".
    QString Name(const QString &key) const { return path_.isEmpty() ? key : path_ + u'.' + key; }

    QJsonValue Get(const QString &key) const
    {
        // Only an absent key is undefined. A JSON null passes here and is refused by the caller's
        // type check, so the two mistakes get different notes.
        const QJsonValue value = object_.value(key);
        if (value.isUndefined())
            Bad(QStringLiteral("в файле нет поля «%1»").arg(Name(key)));
        return value;
    }

    QString Text(const QString &key, qsizetype limit = kMaxText, bool required = true) const
    {
        // An optional field may be absent, but once present it must still be a string within the
        // limit.
        if (!required && !object_.contains(key))
            return {};
        return TextOf(Get(key), Name(key), limit);
    }

    int Integer(const QString &key, int low, int high) const { return IntegerOf(Get(key), Name(key), low, high); }

    // Checks the kind and the length of the list, not its elements, which the caller must check.
    // `items` is the noun that ends the note after the number.
    QJsonArray Array(const QString &key, int most, const QString &items) const
    {
        const QJsonValue value = Get(key);
        if (!value.isArray())
            Bad(QStringLiteral("поле «%1» должно быть списком").arg(Name(key)));
        const QJsonArray array = value.toArray();
        if (array.size() > most)
            Bad(QStringLiteral("в поле «%1» больше %2 %3").arg(Name(key)).arg(most).arg(items));
        return array;
    }

    Fields Object(const QString &key) const
    {
        const QJsonValue value = Get(key);
        if (!value.isObject())
            Bad(QStringLiteral("поле «%1» должно быть объектом").arg(Name(key)));
        // The nested reader gets the full path, so its notes name a field from the top of the file
        // down.
        return Fields(value.toObject(), Name(key));
    }

    QDateTime Date(const QString &key) const
    {
        const QString text = Text(key);
        const QDateTime time = QDateTime::fromString(text, Qt::ISODate);
        if (!time.isValid())
            Bad(QStringLiteral("в поле «%1» не дата: «%2»").arg(Name(key), text));
        return time;
    }

    SeriesMode Mode(const QString &key) const
    {
        const QString word = Text(key);
        if (word == u"training")
            return SeriesMode::Training;
        if (word == u"test")
            return SeriesMode::Test;
        // Words are compared exactly, case included. No return follows, because Bad() always
        // throws.
        Bad(QStringLiteral("в поле «%1» неизвестный режим «%2»: бывают training и test").arg(Name(key), word));
    }

    // Static, because list elements have no key of their own: the caller passes the value with a
    // name it has built, such as "tasks[0].lines[3]".
    static QString TextOf(const QJsonValue &value, const QString &name, qsizetype limit)
    {
        if (!value.isString())
            Bad(QStringLiteral("поле «%1» должно быть строкой").arg(name));
        const QString text = value.toString();
        if (Characters(text) > limit)
            Bad(QStringLiteral("поле «%1» длиннее %2 знаков").arg(name).arg(limit));
        return text;
    }

    // JSON numbers arrive as doubles, so wholeness is tested by hand: 2.0 passes as 2, while 2.5,
    // "2" and null are refused. Both bounds are inclusive.
    static int IntegerOf(const QJsonValue &value, const QString &name, int low, int high)
    {
        const double number = value.toDouble(std::nan(""));
        if (!value.isDouble() || number != std::floor(number) || number < low || number > high) {
            // A range of a single value gets its own wording instead of "from 0 to 0", as for a
            // hint in a task without lines.
            if (low == high)
                Bad(QStringLiteral("в поле «%1» должно быть число %2").arg(name).arg(low));
            Bad(QStringLiteral("поле «%1» должно быть целым числом от %2 до %3").arg(name).arg(low).arg(high));
        }
        // The cast cannot overflow, since the number has already been held between two ints.
        return int(number);
    }

private:
    // Held by value, so a reader returned from Open() or Object() outlives the document it was
    // taken from.
    QJsonObject object_;
    QString path_;
};

// The array's length must already be limited by the caller. The index goes into the name, so a
// note points at the exact element.
std::vector<std::string> StringList(const QJsonArray &array, const QString &name, qsizetype limit)
{
    std::vector<std::string> texts;
    texts.reserve(std::size_t(array.size()));
    for (qsizetype i = 0; i < array.size(); ++i)
        texts.push_back(Fields::TextOf(array.at(i), QStringLiteral("%1[%2]").arg(name).arg(i), limit).toStdString());
    return texts;
}

// The checks every file of ours passes before its own fields are read.
Fields Open(const QByteArray &bytes, const char *format, const char *otherFormat, const QString &kind,
            const QString &otherKind, int version)
{
    const QString foreign = QStringLiteral("это не файл %1 Тамвел").arg(kind);
    // The size is tested before any parsing, so a huge file is turned away cheaply.
    if (bytes.size() > kMaxResultFileBytes)
        Bad(QStringLiteral("файл больше 4 МиБ — %1").arg(foreign));
    QByteArrayView text(bytes);
    // Some editors put a UTF-8 byte order mark in front. Trimming does not count it as white
    // space, so left in place it would fail the test for the opening brace.
    if (text.startsWith("\xEF\xBB\xBF"))
        text = text.sliced(3);
    // After this, a file of nothing but a mark and blanks counts as empty rather than foreign.
    text = text.trimmed();
    if (text.isEmpty())
        Bad(QStringLiteral("файл пуст"));
    // The first character separates two notes: text that does not begin as an object is some other
    // file, while one that begins with a brace and then fails to parse is reported as cut short or
    // damaged.
    if (!text.startsWith('{'))
        Bad(foreign);
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(text.toByteArray(), &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        Bad(QStringLiteral("файл обрезан или повреждён"));
    const QJsonObject object = document.object();
    // A missing format, or one that is not a string, gives an empty string here and falls through
    // to the foreign-file note.
    const QString found = object.value(QLatin1String("format")).toString();
    // Must come before the general mismatch test below, which would otherwise swallow the more
    // helpful note.
    if (found == QLatin1String(otherFormat))
        Bad(QStringLiteral("%1: это файл %2").arg(foreign, otherKind));
    if (found != QLatin1String(format))
        Bad(foreign);
    const QJsonValue number = object.value(QLatin1String("version"));
    const double value = number.toDouble(std::nan(""));
    // Only a believable newer version, whole and under a billion, gets the advice to update; the
    // upper bound also keeps the cast to qint64 in range. A missing, fractional, zero or absurd
    // version is left to the Integer() call below.
    if (number.isDouble() && value == std::floor(value) && value > version && value < 1e9)
        Bad(QStringLiteral("файл версии %1, а программа читает до версии %2: обновите программу")
                .arg(qint64(value))
                .arg(version));
    Fields fields(object, QString());
    // Called for its check alone: the value is dropped, so callers do not learn which accepted
    // version the file has.
    fields.Integer(QStringLiteral("version"), 1, version);
    return fields;
}

} // namespace

// ReadResult() compares with the same four words, so a new verdict has to be added in both places.
// The switch has no default, which lets a compiler warn about an unhandled enumerator; the final
// return serves values outside the named ones.
std::string_view VerdictWord(algebra::Verdict verdict)
{
    switch (verdict) {
    case algebra::Verdict::Ok: return "ok";
    case algebra::Verdict::Error: return "error";
    case algebra::Verdict::Note: return "note";
    case algebra::Verdict::Unreadable: return "unreadable";
    }
    return "ok";
}

// These words too are repeated in ReadResult(), which refuses any other.
std::string_view AnswerWord(algebra::AnswerState state)
{
    switch (state) {
    case algebra::AnswerState::Right: return "right";
    case algebra::AnswerState::Wrong: return "wrong";
    case algebra::AnswerState::Missing: return "missing";
    }
    return "missing";
}

// The stored form is the word, then for an error or a note with a known rule a space and the
// rule's id. ReadResult() relies on that space to find the word again; a rule attached to any
// other verdict is not stored.
std::string StoredVerdict(const algebra::LineVerdict &verdict)
{
    std::string word(VerdictWord(verdict.verdict));
    if (verdict.rule && (verdict.verdict == algebra::Verdict::Error || verdict.verdict == algebra::Verdict::Note))
        word += ' ' + std::string(algebra::InfoOf(*verdict.rule).id);
    return word;
}

// Nothing is checked here: the verdicts and the answer are taken from the checker as it stands. It
// must therefore have worked through these same lines, since ReadResult() refuses a task whose
// verdicts and lines differ in number.
TaskResult CheckedTask(std::string task, std::vector<std::string> lines, const algebra::Checker &checker,
                       std::vector<int> hints)
{
    TaskResult result;
    result.task = std::move(task);
    result.lines = std::move(lines);
    for (const algebra::LineVerdict &v : checker.Verdicts())
        result.verdicts.push_back(StoredVerdict(v));
    result.hints = std::move(hints);
    result.answer = std::string(AnswerWord(checker.Answer().state));
    return result;
}

QByteArray WriteSeries(const Series &series)
{
    QJsonArray variants;
    for (const std::vector<std::string> &tasks : series.variants)
        variants.append(Strings(tasks));
    // QJsonObject keeps its keys sorted, so the file lists them alphabetically, whatever the order
    // here.
    return Document(QJsonObject{
        {QStringLiteral("format"), QLatin1String(kSeriesFormat)},
        {QStringLiteral("version"), kSeriesVersion},
        {QStringLiteral("id"), series.id},
        {QStringLiteral("title"), series.title},
        {QStringLiteral("mode"), ModeWord(series.mode)},
        {QStringLiteral("created"), DateText(series.created)},
        {QStringLiteral("recipe"), series.recipe},
        {QStringLiteral("variants"), variants},
    });
}

// Stops at the first problem by throwing ResultFormatError, so a caller gets either a whole series
// or none. The order of the reads decides which of several mistakes is named.
Series ReadSeries(const QByteArray &bytes)
{
    const Fields file = Open(bytes, kSeriesFormat, kResultFormat, QStringLiteral("серии заданий"),
                             QStringLiteral("результата ученика"), kSeriesVersion);
    Series series;
    series.id = file.Text(QStringLiteral("id"));
    // The id may not be blank, while an empty title is accepted.
    if (series.id.isEmpty())
        Bad(QStringLiteral("поле «id» пусто"));
    series.title = file.Text(QStringLiteral("title"));
    series.mode = file.Mode(QStringLiteral("mode"));
    series.created = file.Date(QStringLiteral("created"));
    series.recipe = file.Text(QStringLiteral("recipe"), kMaxRecipe, false);
    const QJsonArray variants = file.Array(QStringLiteral("variants"), kMaxSeriesVariants, QStringLiteral("вариантов"));
    if (variants.isEmpty())
        Bad(QStringLiteral("в поле «variants» нет ни одного варианта"));
    // Variants may differ in their number of tasks; each needs at least one and has the same upper
    // limit.
    for (qsizetype v = 0; v < variants.size(); ++v) {
        const QString name = QStringLiteral("variants[%1]").arg(v);
        if (!variants.at(v).isArray())
            Bad(QStringLiteral("поле «%1» должно быть списком").arg(name));
        const QJsonArray tasks = variants.at(v).toArray();
        if (tasks.isEmpty())
            Bad(QStringLiteral("в поле «%1» нет ни одного задания").arg(name));
        if (tasks.size() > kMaxSeriesTasks)
            Bad(QStringLiteral("в поле «%1» больше %2 заданий").arg(name).arg(kMaxSeriesTasks));
        series.variants.push_back(StringList(tasks, name, qsizetype(algebra::kMaxPupilLine)));
    }
    return series;
}

// Writes the values as given, without the checks ReadResult() makes, so limits and matching counts
// are up to whoever fills the Result.
QByteArray WriteResult(const Result &result)
{
    QJsonArray tasks;
    for (const TaskResult &task : result.tasks) {
        QJsonArray hints;
        for (const int hint : task.hints)
            hints.append(hint);
        tasks.append(QJsonObject{
            {QStringLiteral("task"), QString::fromStdString(task.task)},
            {QStringLiteral("lines"), Strings(task.lines)},
            {QStringLiteral("verdicts"), Strings(task.verdicts)},
            {QStringLiteral("hints"), hints},
            {QStringLiteral("answer"), QString::fromStdString(task.answer)},
        });
    }
    return Document(QJsonObject{
        {QStringLiteral("format"), QLatin1String(kResultFormat)},
        {QStringLiteral("version"), kResultVersion},
        {QStringLiteral("pupil"), result.pupil},
        {QStringLiteral("class"), result.className},
        {QStringLiteral("series"),
         QJsonObject{
             {QStringLiteral("id"), result.seriesId},
             {QStringLiteral("title"), result.seriesTitle},
             {QStringLiteral("mode"), ModeWord(result.mode)},
             {QStringLiteral("variant"), result.variant},
         }},
        {QStringLiteral("started"), DateText(result.started)},
        {QStringLiteral("finished"), DateText(result.finished)},
        {QStringLiteral("program"), result.program},
        {QStringLiteral("tasks"), tasks},
    });
}

Result ReadResult(const QByteArray &bytes)
{
    const Fields file = Open(bytes, kResultFormat, kSeriesFormat, QStringLiteral("результата"),
                             QStringLiteral("серии заданий"), kResultVersion);
    Result result;
    result.pupil = file.Text(QStringLiteral("pupil"));
    result.className = file.Text(QStringLiteral("class"));
    const Fields series = file.Object(QStringLiteral("series"));
    result.seriesId = series.Text(QStringLiteral("id"));
    if (result.seriesId.isEmpty())
        Bad(QStringLiteral("поле «series.id» пусто"));
    result.seriesTitle = series.Text(QStringLiteral("title"));
    result.mode = series.Mode(QStringLiteral("mode"));
    // Variants are numbered from 1 here, unlike the zero-based index in notes about a series file.
    result.variant = series.Integer(QStringLiteral("variant"), 1, kMaxSeriesVariants);
    result.started = file.Date(QStringLiteral("started"));
    result.finished = file.Date(QStringLiteral("finished"));
    result.program = file.Text(QStringLiteral("program"));
    // Unlike the variants of a series, this list may be empty.
    const QJsonArray tasks = file.Array(QStringLiteral("tasks"), kMaxSeriesTasks, QStringLiteral("заданий"));
    const auto lineLimit = qsizetype(algebra::kMaxPupilLine);
    for (qsizetype t = 0; t < tasks.size(); ++t) {
        const QString name = QStringLiteral("tasks[%1]").arg(t);
        if (!tasks.at(t).isObject())
            Bad(QStringLiteral("поле «%1» должно быть объектом").arg(name));
        const Fields fields(tasks.at(t).toObject(), name);
        TaskResult task;
        task.task = fields.Text(QStringLiteral("task"), lineLimit).toStdString();
        task.lines = StringList(fields.Array(QStringLiteral("lines"), int(kMaxCheckLines), QStringLiteral("строк")),
                                fields.Name(QStringLiteral("lines")), lineLimit);
        task.verdicts = StringList(fields.Array(QStringLiteral("verdicts"), int(kMaxCheckLines), QStringLiteral("вердиктов")),
                                   fields.Name(QStringLiteral("verdicts")), kMaxText);
        // The two lists run in parallel, verdict i belonging to line i, so unequal lengths would
        // leave a line without its verdict or the reverse.
        if (task.verdicts.size() != task.lines.size())
            Bad(QStringLiteral("в поле «%1» %2 вердиктов на %3 строк")
                    .arg(fields.Name(QStringLiteral("verdicts")))
                    .arg(task.verdicts.size())
                    .arg(task.lines.size()));
        for (std::size_t v = 0; v < task.verdicts.size(); ++v) {
            const std::string &verdict = task.verdicts[v];
            // Without a space, find() gives npos and substr() takes the whole string, so a bare
            // "ok" works as well as "error" with an id. The id itself is not checked.
            const std::string word = verdict.substr(0, verdict.find(' '));
            if (word != "ok" && word != "note" && word != "error" && word != "unreadable")
                Bad(QStringLiteral("в поле «%1[%2]» неизвестный вердикт «%3»")
                        .arg(fields.Name(QStringLiteral("verdicts")))
                        .arg(v)
                        .arg(QString::fromStdString(verdict)));
        }
        const QJsonArray hints = fields.Array(QStringLiteral("hints"), int(kMaxCheckLines), QStringLiteral("подсказок"));
        for (qsizetype h = 0; h < hints.size(); ++h)
            task.hints.push_back(Fields::IntegerOf(hints.at(h), QStringLiteral("%1[%2]").arg(fields.Name(QStringLiteral("hints"))).arg(h),
                                                   0, int(task.lines.size())));
        task.answer = fields.Text(QStringLiteral("answer")).toStdString();
        if (task.answer != "right" && task.answer != "wrong" && task.answer != "missing")
            Bad(QStringLiteral("в поле «%1» неизвестный ответ «%2»: бывают right, wrong и missing")
                    .arg(fields.Name(QStringLiteral("answer")), QString::fromStdString(task.answer)));
        result.tasks.push_back(std::move(task));
    }
    return result;
}

// Makes one part of a file name from free text, at most `bytes` long in UTF-8. The steps depend on
// their order: replace, tidy blanks, shorten, fall back, and only then look at the first
// character. `otherwise` is used as given, without the replacing or shortening.
QString FileNamePart(const QString &text, qsizetype bytes, const QString &otherwise)
{
    QString part;
    for (const QChar c : text) {
        // Control characters include tab and line feed, so these turn into underscores here and
        // are not merged as blanks by simplified() below.
        const bool forbidden = QStringView(u"/\\:*?\"<>|").contains(c) || c.category() == QChar::Other_Control ||
                               c == QChar::LineSeparator || c == QChar::ParagraphSeparator;
        part += forbidden ? QChar(u'_') : c;
    }
    part = part.simplified();
    // The limit is in UTF-8 bytes but the cutting goes by UTF-16 units, so the size is measured
    // anew each time. Sixty Cyrillic letters take 120 bytes and are cut to fifty for a limit of
    // 100.
    while (part.toUtf8().size() > bytes) {
        // A surrogate pair is removed whole; half of one would not be valid text.
        part.chop(part.size() >= 2 && part.back().isLowSurrogate() ? 2 : 1);
        // A cut can expose a space at the end, which must not remain in the name.
        part = part.trimmed();
    }
    if (part.isEmpty())
        part = otherwise;
    // A leading dot would hide the file on Unix systems. Replacing it keeps the length, so the
    // limit still holds.
    if (part.startsWith(u'.'))
        part[0] = u'_';
    return part;
}

QString ResultFileName(const Result &result)
{
    // Class and pupil, then the title, 100 bytes each: with the date, the
    // suffix and « (999)» the name stays under the 255 bytes of a file system.
    QString name = FileNamePart((result.className + u' ' + result.pupil), 100, QStringLiteral("Без имени")) +
                   QStringLiteral(" — ") + FileNamePart(result.seriesTitle, 100, QStringLiteral("Без названия"));
    // A result without a finish time is dated by its start; with neither, the name has no date.
    const QDateTime time = result.finished.isValid() ? result.finished : result.started;
    // The time uses hyphens because Windows forbids colons in file names. The date takes 19 bytes
    // and each separator 5, so two full parts of 100 come to 229, leaving 26 for the suffix and a
    // number.
    if (time.isValid())
        name += QStringLiteral(" — ") + time.toString(QStringLiteral("yyyy-MM-dd HH-mm-ss"));
    return name + QLatin1String(kResultSuffix);
}

QString SaveResult(const QString &folder, const Result &result)
{
    const QString name = ResultFileName(result);
    // sizeof counts the closing zero of the suffix array, hence the minus one. The suffix is taken
    // off the name because it is passed separately; kResultSuffix must stay an array, as sizeof a
    // pointer would cut the wrong length.
    return WriteNewDocumentFile(folder, name.chopped(qsizetype(sizeof kResultSuffix) - 1), QLatin1String(kResultSuffix),
                                WriteResult(result));
}

} // namespace tamvel::practice
