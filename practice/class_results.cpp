// The class's folder read defensively (a share may stall, a file may vanish
// or be anything), then every working judged again on all cores.
#include "class_results.h"

#include "document_file.h"

#include <QCollator>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>

#include <algorithm>
#include <atomic>
#include <map>
#include <memory>
#include <set>
#include <sys/stat.h>
#include <thread>
#include <utility>

namespace tamvel::practice {

namespace {

using algebra::AnswerState;
using algebra::Rule;
using algebra::Verdict;

// Throws the type that ReadListed catches, so the file lands in the skipped list with this note
// and the scan goes on to the next one.
[[noreturn]] void Skip(const QString &note) { throw ResultFormatError(note.toStdString()); }

// An empty function means that the work cannot be cancelled.
bool Stop(const ScanCancelled &cancelled) { return cancelled && cancelled(); }

// Calls `work(i)` for every i below `count` on every core; the first
// exception is passed on once all threads are done.
template <class Work>
void ParallelFor(std::size_t count, const Work &work)
{
    // hardware_concurrency() may return 0, hence the floor of one. There are never more threads
    // than items: 3 items on 8 cores take 3 threads, and no items take none.
    const std::size_t threads = std::min<std::size_t>(std::max(1u, std::thread::hardware_concurrency()), count);
    // Each thread draws the next free index from this counter, so one slow item holds up a single
    // thread and not a fixed share of the work.
    std::atomic<std::size_t> next{0};
    std::exception_ptr failure;
    // Lets exactly one thread write `failure`, so the pointer needs no lock; it is read only after
    // the others have been joined.
    std::atomic_flag failed;
    const auto run = [&] {
        try {
            for (std::size_t i = next++; i < count; i = next++)
                work(i);
        } catch (...) {
            if (!failed.test_and_set())
                failure = std::current_exception();
            // Makes the other threads stop after the item they are on, because their next index is
            // no longer below `count`.
            next = count;
        }
    };
    // Declared after everything `run` refers to. If starting a thread throws, the pool is
    // destroyed first and joins its threads while those variables still exist.
    std::vector<std::jthread> pool;
    // Starts at 1 because the calling thread takes a share of the work itself.
    for (std::size_t t = 1; t < threads; ++t)
        pool.emplace_back(run);
    if (threads > 0)
        run();
    // Destroying a jthread joins it, so past this line no thread is running and `failure` can be
    // read.
    pool.clear();
    if (failure)
        std::rethrow_exception(failure);
}

using FolderId = std::pair<dev_t, ino_t>;

// Walks down recursively, adding to `listing`. A folder is known by device and inode rather than
// by path, so a link back to a parent does not loop and a folder reached in two ways is listed
// once.
void ListFolder(const QString &folder, std::set<FolderId> &seen, FolderListing &listing,
                const ScanCancelled &cancelled)
{
    struct stat status;
    // stat follows links, so a link counts as the folder it points to. A folder that has vanished
    // or cannot be examined is passed over without an error.
    if (::stat(QFile::encodeName(folder).constData(), &status) != 0 ||
        !seen.insert({status.st_dev, status.st_ino}).second)
        return;
    listing.folders.push_back(folder);
    // Hidden names are left out: a result being saved is a hidden temporary file.
    const QFileInfoList entries =
        QDir(folder).entryInfoList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    for (const QFileInfo &entry : entries) {
        // Leaves the listing as far as it got; the callers up the recursion stop at their own next
        // entry.
        if (Stop(cancelled))
            return;
        // Tested before the suffix, so a folder whose name ends like a result file is entered, not
        // listed as a file.
        if (entry.isDir())
            ListFolder(entry.filePath(), seen, listing, cancelled);
        else if (entry.fileName().endsWith(QLatin1String(kResultSuffix)))
            listing.files.push_back(entry.filePath());
    }
}

// Keeps each rule once, in the order first met, which is also the order CellText shows them in.
void AddRule(std::vector<Rule> &rules, Rule rule)
{
    if (std::find(rules.begin(), rules.end(), rule) == rules.end())
        rules.push_back(rule);
}

// Needs `checked` and `hints` filled in and `rules` still empty. Collects the rules of the wrong
// lines and of a wrong answer, then draws the state from them; an error without a rule counts as
// Arithmetic.
void Judge(TaskCell &cell)
{
    for (const algebra::LineVerdict &line : cell.checked.lines)
        if (line.verdict == Verdict::Error)
            AddRule(cell.rules, line.rule.value_or(Rule::Arithmetic));
    const algebra::AnswerVerdict &answer = cell.checked.answer;
    if (answer.state == AnswerState::Wrong)
        AddRule(cell.rules, answer.rule.value_or(Rule::Arithmetic));
    // Errors outweigh everything else: a working with a wrong line and no answer is Errors, not
    // NoAnswer. A wrong answer has always added a rule, so it never reaches the branches below.
    // Hints matter only when nothing is wrong.
    if (!cell.rules.empty())
        cell.state = CellState::Errors;
    else if (answer.state == AnswerState::Missing)
        cell.state = CellState::NoAnswer;
    else
        cell.state = cell.hints > 0 ? CellState::RightWithHint : CellState::Right;
}

// A task read once for every pupil who had it, or why it cannot be.
struct ReadTask {
    // After ReadTasks this is null exactly when reading failed, and then `note` says why.
    std::unique_ptr<algebra::Task> task;
    QString note;
};

// Collects the distinct task texts first and reads them in parallel after that, so thirty pupils
// with the same task cost one reading.
std::map<std::string, ReadTask> ReadTasks(const std::vector<LoadedResult> &results)
{
    std::map<std::string, ReadTask> tasks;
    for (const LoadedResult &loaded : results)
        for (const TaskResult &task : loaded.result.tasks)
            tasks.try_emplace(task.task);
    // A map cannot be indexed by number, so pointers to its entries stand in a vector. Map entries
    // do not move, and nothing is inserted while the threads run.
    std::vector<std::pair<const std::string, ReadTask> *> list;
    for (auto &entry : tasks)
        list.push_back(&entry);
    // Each thread changes only its own entry, so no lock is needed. The exception is turned into a
    // note here; let out, it would make ParallelFor give up the remaining tasks.
    ParallelFor(list.size(), [&](std::size_t i) {
        try {
            list[i]->second.task = std::make_unique<algebra::Task>(list[i]->first);
        } catch (const std::exception &error) {
            list[i]->second.note = QStringLiteral("задание не читается: ") + QString::fromUtf8(error.what());
        }
    });
    return tasks;
}

// Copies what the file says and judges nothing; CheckRow fills in states and counts later. Names
// are simplified so that stray spaces do not split one pupil or class into two.
PupilRow RowOf(const LoadedResult &loaded)
{
    const Result &r = loaded.result;
    PupilRow row;
    row.path = loaded.path;
    row.pupil = r.pupil.simplified();
    row.className = r.className.simplified();
    row.seriesId = r.seriesId;
    row.seriesTitle = r.seriesTitle;
    row.variant = r.variant;
    row.finished = r.finished;
    for (const TaskResult &task : r.tasks) {
        TaskCell cell;
        cell.task = task.task;
        cell.lines = task.lines;
        cell.hints = int(task.hints.size());
        row.cells.push_back(std::move(cell));
    }
    return row;
}

// Runs on several threads at once, each with its own row; the shared tasks are only read.
void CheckRow(PupilRow &row, const std::map<std::string, ReadTask> &tasks)
{
    for (TaskCell &cell : row.cells) {
        // at() finds every task, because ReadTasks entered the tasks of these same results.
        const ReadTask &read = tasks.at(cell.task);
        if (!read.task) {
            cell.state = CellState::TaskUnread;
            cell.note = read.note;
            continue;
        }
        try {
            // A working that cannot be checked gets the same state as an unreadable task, and only
            // the note tells them apart. The pupil's other tasks are still judged.
            cell.checked = algebra::CheckWorking(*read.task, cell.lines);
        } catch (const std::exception &error) {
            cell.state = CellState::TaskUnread;
            cell.note = QStringLiteral("решение не проверено: ") + QString::fromUtf8(error.what());
            continue;
        }
        Judge(cell);
    }
    for (const TaskCell &cell : row.cells) {
        // A comparison adds 0 or 1. Unread tasks stay out of `counted`, so they do not lower the
        // mark: 3 right, 1 with a hint and 1 unread give right 3, hinted 1, counted 4.
        row.right += cell.state == CellState::Right;
        row.hinted += cell.state == CellState::RightWithHint;
        row.wrong += cell.state == CellState::Errors || cell.state == CellState::NoAnswer;
        row.counted += cell.state != CellState::TaskUnread && cell.state != CellState::None;
    }
}

// As a class register lists pupils: by the Russian alphabet (ё after е, not
// after я), numbers by their value (8 Б before 10 А).
class RowOrder {
public:
    RowOrder() : collator_(QLocale(QLocale::Russian, QLocale::Russia))
    {
        collator_.setCaseSensitivity(Qt::CaseInsensitive);
        collator_.setNumericMode(true);
    }

    // Compares class, name, time of finishing, then path. The path settles ties, so the same files
    // come out in the same order every time.
    bool operator()(const PupilRow &a, const PupilRow &b) const
    {
        if (const int c = collator_.compare(a.className, b.className))
            return c < 0;
        if (const int c = collator_.compare(a.pupil, b.pupil))
            return c < 0;
        if (a.finished != b.finished)
            return a.finished < b.finished;
        return a.path < b.path;
    }

private:
    QCollator collator_;
};

// Sorts the rows into one table per series, then evens out the row lengths and adds up each task's
// column.
std::vector<SeriesTable> GroupBySeries(std::vector<PupilRow> rows)
{
    std::map<QString, SeriesTable> series;
    for (PupilRow &row : rows) {
        // Results without a series id are grouped by title instead, so that they do not all fall
        // into one table.
        const QString key = row.seriesId.isEmpty() ? row.seriesTitle : row.seriesId;
        SeriesTable &table = series[key];
        // The first row names the whole table; later rows do not change it, even if their title
        // differs.
        if (table.rows.empty()) {
            table.id = row.seriesId;
            table.title = row.seriesTitle.isEmpty() ? row.seriesId : row.seriesTitle;
        }
        table.rows.push_back(std::move(row));
    }
    std::vector<SeriesTable> tables;
    for (auto &[key, table] : series) {
        std::sort(table.rows.begin(), table.rows.end(), RowOrder());
        for (const PupilRow &row : table.rows)
            table.taskCount = std::max(table.taskCount, int(row.cells.size()));
        table.totals.resize(std::size_t(table.taskCount));
        for (PupilRow &row : table.rows) {
            // Shorter rows are filled up with default cells. Every row then has a cell under each
            // task column, and `i` stays within `totals`.
            row.cells.resize(std::size_t(table.taskCount));
            for (std::size_t i = 0; i < row.cells.size(); ++i) {
                const CellState state = row.cells[i].state;
                table.totals[i].right += state == CellState::Right;
                table.totals[i].hinted += state == CellState::RightWithHint;
                table.totals[i].wrong += state == CellState::Errors || state == CellState::NoAnswer;
            }
        }
        tables.push_back(std::move(table));
    }
    // Stable, so series with equal titles keep the order of their keys in the map.
    std::stable_sort(tables.begin(), tables.end(),
                     [](const SeriesTable &a, const SeriesTable &b) { return a.title.compare(b.title) < 0; });
    return tables;
}

// The pupil's line that shows `rule`: the first line judged wrong by it, or
// the answer line when only the answer carries it.
std::string ExampleOf(const TaskCell &cell, Rule rule)
{
    // Uses the same Arithmetic fallback as Judge; otherwise a wrong line without a rule would
    // never be found as an example.
    for (std::size_t i = 0; i < cell.checked.lines.size() && i < cell.lines.size(); ++i) {
        const algebra::LineVerdict &line = cell.checked.lines[i];
        if (line.verdict == Verdict::Error && line.rule.value_or(Rule::Arithmetic) == rule)
            return cell.lines[i];
    }
    const std::size_t answer = cell.checked.answer.line;
    return answer > 0 && answer <= cell.lines.size() ? cell.lines[answer - 1] : std::string();
}

// Counts pupils, not mistakes: one who breaks the same rule in five tasks, or in two series, adds
// 1.
std::vector<ErrorEntry> ErrorMap(const std::vector<SeriesTable> &series)
{
    struct Seen {
        std::set<QString> pupils;
        ErrorEntry entry;
    };
    std::map<Rule, Seen> rules;
    for (const SeriesTable &table : series)
        for (const PupilRow &row : table.rows)
            for (const TaskCell &cell : row.cells)
                for (const Rule rule : cell.rules) {
                    Seen &seen = rules[rule];
                    // Letter case is ignored. The line end between name and class cannot occur in
                    // either, as both were simplified, so two different pairs never give the same
                    // key.
                    seen.pupils.insert(row.pupil.toCaseFolded() + QLatin1Char('\n') + row.className.toCaseFolded());
                    // The first non-empty example stays, together with its pupil. While the text
                    // is still empty, the next cell with this rule gets its turn.
                    if (seen.entry.example.empty()) {
                        seen.entry.example = ExampleOf(cell, rule);
                        seen.entry.examplePupil = row.pupil;
                    }
                }
    // The rule's place in TypicalErrors; a rule not listed there gets the end position and comes
    // after the listed ones.
    const auto order = [](Rule rule) {
        const auto all = algebra::TypicalErrors();
        return std::find_if(all.begin(), all.end(), [rule](const algebra::RuleInfo &i) { return i.rule == rule; }) -
               all.begin();
    };
    std::vector<ErrorEntry> entries;
    for (auto &[rule, seen] : rules) {
        seen.entry.rule = rule;
        seen.entry.pupils = int(seen.pupils.size());
        entries.push_back(std::move(seen.entry));
    }
    // The most widespread errors come first; with equal counts the order of TypicalErrors decides.
    std::sort(entries.begin(), entries.end(), [&](const ErrorEntry &a, const ErrorEntry &b) {
        return a.pupils != b.pupils ? a.pupils > b.pupils : order(a.rule) < order(b.rule);
    });
    return entries;
}

// A field with the separator, a quote or a line break is put in quotes, and quotes inside are
// doubled: a;"b" becomes "a;""b""". Other fields stay bare.
QByteArray CsvField(const QString &text)
{
    QByteArray bytes = text.toUtf8();
    if (bytes.contains(';') || bytes.contains('"') || bytes.contains('\n') || bytes.contains('\r'))
        bytes = '"' + bytes.replace("\"", "\"\"") + '"';
    return bytes;
}

} // namespace

QByteArray ReadResultFile(const QString &path)
{
    // Turns each failure of reading into the error that skips one file. The cases need no break,
    // because Skip never returns.
    try {
        return ReadKeptFile(path, kMaxResultFileBytes, kResultReadLimit);
    } catch (const KeptFileError &error) {
        switch (error.kind()) {
        case KeptFileError::Kind::Vanished: Skip(QStringLiteral("файл исчез, пока папка читалась"));
        case KeptFileError::Kind::TooLarge: Skip(error.Reason() + QStringLiteral(" — это не файл результата Тамвел"));
        default: Skip(error.Reason());
        }
    }
}

// A problem with the chosen folder itself is thrown as ClassFolderError, while trouble with
// folders inside it is passed over by ListFolder.
FolderListing ListResultFiles(const QString &folder, const ScanCancelled &cancelled)
{
    const QFileInfo info(folder);
    if (!info.exists())
        throw ClassFolderError("папки «" + folder.toStdString() + "» нет.");
    if (!info.isDir())
        throw ClassFolderError("«" + folder.toStdString() + "» — не папка.");
    // A folder needs the execute right as well: without it the names could be listed but the files
    // not opened.
    if (!info.isReadable() || !info.isExecutable())
        throw ClassFolderError("папка «" + folder.toStdString() + "» не читается: нет прав.");
    FolderListing listing;
    std::set<FolderId> seen;
    ListFolder(folder, seen, listing, cancelled);
    // Sorted by full path, so that the signature and the order of the results do not depend on how
    // the folders were walked.
    std::sort(listing.files.begin(), listing.files.end());
    for (const QString &path : listing.files) {
        const QFileInfo file(path);
        // Path, size and time of change of each file. A file added, removed, resized or saved
        // later changes the signature, and no file has to be opened to notice it.
        listing.signature += QFile::encodeName(path) + '\0' + QByteArray::number(file.size()) + '\0' +
                             QByteArray::number(file.lastModified().toMSecsSinceEpoch()) + '\n';
    }
    return listing;
}

FolderScan ReadListed(const FolderListing &listing, const ScanCancelled &cancelled)
{
    FolderScan scan;
    scan.folders = listing.folders;
    for (const QString &path : listing.files) {
        // Cancelling takes effect between files; what has been read so far is still returned.
        if (Stop(cancelled))
            break;
        try {
            // Only ResultFormatError is caught, from the reading or from the parsing. Any other
            // exception ends the whole scan.
            scan.results.push_back({path, ReadResult(ReadResultFile(path))});
        } catch (const ResultFormatError &error) {
            scan.skipped.push_back({path, QString::fromUtf8(error.what())});
        }
    }
    return scan;
}

FolderScan ScanFolder(const QString &folder, const ScanCancelled &cancelled)
{
    return ReadListed(ListResultFiles(folder, cancelled), cancelled);
}

// Tasks are read first, then every row is judged against them, and only then are rows grouped and
// errors counted. `scan` is taken by value because its lists are moved into the results.
ClassResults BuildClassResults(FolderScan scan, const ScanCancelled &cancelled)
{
    const std::map<std::string, ReadTask> tasks = ReadTasks(scan.results);
    std::vector<PupilRow> rows(scan.results.size());
    // The vector already has its full size and each thread writes only rows[i], so no lock is
    // needed and the rows keep the order of the files.
    ParallelFor(rows.size(), [&](std::size_t i) {
        // Rows not reached stay empty but are still grouped below, so the results of a cancelled
        // call are incomplete.
        if (Stop(cancelled))
            return;
        rows[i] = RowOf(scan.results[i]);
        CheckRow(rows[i], tasks);
    });
    ClassResults results;
    results.series = GroupBySeries(std::move(rows));
    // Has to follow the grouping: the rows have been moved into the tables, and ErrorMap walks
    // them there.
    results.errors = ErrorMap(results.series);
    results.skipped = std::move(scan.skipped);
    results.folders = std::move(scan.folders);
    return results;
}

ClassResults ReadClassFolder(const QString &folder, const ScanCancelled &cancelled)
{
    return BuildClassResults(ScanFolder(folder, cancelled), cancelled);
}

QString CellText(const TaskCell &cell)
{
    switch (cell.state) {
    case CellState::None: return {};
    case CellState::Right: return QStringLiteral("верно");
    case CellState::RightWithHint: return QStringLiteral("верно с подсказкой");
    case CellState::NoAnswer: return QStringLiteral("нет ответа");
    case CellState::TaskUnread: return QStringLiteral("задание не читается");
    // Errors have no fixed text: the cell shows the ids of its rules, joined by commas below.
    case CellState::Errors: break;
    }
    QStringList ids;
    for (const Rule rule : cell.rules)
        ids << QString::fromUtf8(algebra::InfoOf(rule).id);
    return ids.join(QLatin1Char(','));
}

std::optional<int> MarkOf(const PupilRow &row, const MarkThresholds &thresholds)
{
    // With nothing counted, both sides of each comparison below would be 0 and the pupil would get
    // a five.
    if (row.counted == 0)
        return std::nullopt;
    // Whole per cent compared exactly: 9 of 10 is 90 %, never 89.99…
    const long long share = 100LL * row.right;
    if (share >= 1LL * thresholds.five * row.counted)
        return 5;
    if (share >= 1LL * thresholds.four * row.counted)
        return 4;
    if (share >= 1LL * thresholds.three * row.counted)
        return 3;
    return 2;
}

// Four columns before the tasks and four after, matching TableRow field for field: 5 tasks make 13
// columns. ClassDocument refers to the name and the time by their indexes 0 and 3.
QStringList TableHeader(const SeriesTable &table)
{
    QStringList header{QStringLiteral("Ученик"), QStringLiteral("Класс"), QStringLiteral("Вариант"),
                       QStringLiteral("Завершено")};
    for (int task = 1; task <= table.taskCount; ++task)
        header << QString::number(task);
    header << QStringLiteral("Без ошибок") << QStringLiteral("С подсказкой") << QStringLiteral("С ошибками")
           << QStringLiteral("Оценка");
    return header;
}

QStringList TableRow(const PupilRow &row, const MarkThresholds &thresholds)
{
    QStringList fields{row.pupil, row.className, QString::number(row.variant),
                       row.finished.toString(QStringLiteral("dd.MM.yyyy HH:mm"))};
    for (const TaskCell &cell : row.cells)
        fields << CellText(cell);
    const std::optional<int> mark = MarkOf(row, thresholds);
    // A pupil without a mark gets an empty field, so the row keeps its full length.
    fields << QString::number(row.right) << QString::number(row.hinted) << QString::number(row.wrong)
           << (mark ? QString::number(*mark) : QString());
    return fields;
}

std::vector<QStringList> TotalsRows(const SeriesTable &table)
{
    std::vector<QStringList> rows{{QStringLiteral("Решили без ошибок")},
                                  {QStringLiteral("Решили с подсказкой")},
                                  {QStringLiteral("С ошибками")}};
    // Fills the columns for class, variant and time, so that the first task's total lands in
    // column 4, under that task.
    for (QStringList &row : rows)
        row << QString() << QString() << QString();
    for (const TaskTotals &totals : table.totals) {
        rows[0] << QString::number(totals.right);
        rows[1] << QString::number(totals.hinted);
        rows[2] << QString::number(totals.wrong);
    }
    return rows;
}

QByteArray ClassCsv(const ClassResults &results)
{
    // The UTF-8 byte order mark, by which spreadsheet programs recognise the encoding; without it
    // Cyrillic text may be misread.
    QByteArray csv = "\xEF\xBB\xBF";
    for (std::size_t s = 0; s < results.series.size(); ++s) {
        const SeriesTable &table = results.series[s];
        // An empty line parts the series, with none before the first.
        if (s > 0)
            csv += "\n";
        // With several series, each block says which it is; one series
        // keeps the plain table a script expects.
        if (results.series.size() > 1)
            csv += CsvField(QStringLiteral("Серия")) + ';' + CsvField(table.title) + "\n";
        // A narrower table than TableHeader gives: no variant, time, hint count or mark. The
        // fields of each pupil below must keep this order.
        QList<QByteArray> header{CsvField(QStringLiteral("Ученик")), CsvField(QStringLiteral("Класс"))};
        for (int task = 1; task <= table.taskCount; ++task)
            header << QByteArray::number(task);
        header << CsvField(QStringLiteral("Решено без ошибок"));
        csv += header.join(';') + "\n";
        for (const PupilRow &row : table.rows) {
            QList<QByteArray> fields{CsvField(row.pupil), CsvField(row.className)};
            for (const TaskCell &cell : row.cells)
                fields << CsvField(CellText(cell));
            fields << QByteArray::number(row.right);
            csv += fields.join(';') + "\n";
        }
    }
    return csv;
}

} // namespace tamvel::practice
