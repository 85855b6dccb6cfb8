// «Итоги класса» without a window: a shared folder of result files read,
// every working judged again by the current checker, and the class's table,
// error map and marks built from those verdicts alone.
#pragma once

#include "checker.h"
#include "result_file.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <chrono>
#include <cstddef>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace tamvel::practice {

// How long one file may take to read before a stalled share is given up on.
inline constexpr std::chrono::milliseconds kResultReadLimit{5000};

// The folder itself cannot be read; what() is the Russian message.
class ClassFolderError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A file left out of the table, and why, in Russian: «файл обрезан».
struct SkippedFile {
    QString path;
    QString note;
};

struct LoadedResult {
    QString path;
    Result result;
};

// Newer requests ask the reading to stop between files.
using ScanCancelled = std::function<bool()>;

// The result files under a folder and the folders met, with what tells
// whether anything changed since: every file's name, size and time.
struct FolderListing {
    std::vector<QString> files;   // sorted
    std::vector<QString> folders; // the folder itself and every subfolder read
    QByteArray signature;
};

struct FolderScan {
    std::vector<LoadedResult> results; // in the order of their paths
    std::vector<SkippedFile> skipped;
    std::vector<QString> folders;
};

// The bytes of one result file, read with the size cap and the time limit;
// throws ResultFormatError with the note for the teacher.
QByteArray ReadResultFile(const QString &path);

// Every file ending in kResultSuffix under `folder`, subfolders included (a
// folder met again through a link is not read twice; hidden names, such as
// a result being saved, are left out). Nothing is written there. Throws
// ClassFolderError when `folder` is not a readable folder.
FolderListing ListResultFiles(const QString &folder, const ScanCancelled &cancelled = {});
FolderScan ReadListed(const FolderListing &listing, const ScanCancelled &cancelled = {});
// Both of them.
FolderScan ScanFolder(const QString &folder, const ScanCancelled &cancelled = {});

enum class CellState {
    None,          // the result has fewer tasks than the series' longest
    Right,         // верно
    RightWithHint, // верно, but a hint was taken
    Errors,        // an error in a line or a wrong answer
    NoAnswer,      // no error and no answer line
    TaskUnread,    // the checker cannot read the task's own text
};

// One task of one result, judged again.
struct TaskCell {
    CellState state = CellState::None;
    std::vector<algebra::Rule> rules; // Errors: each rule once, in the order met
    std::string task;
    std::vector<std::string> lines;
    int hints = 0;
    algebra::CheckedWorking checked; // empty for TaskUnread
    QString note;                    // TaskUnread: why the task cannot be read
};

// «верно», «верно с подсказкой», the rule ids joined by «,», «нет ответа».
QString CellText(const TaskCell &cell);

struct PupilRow {
    QString path;
    QString pupil;
    QString className;
    QString seriesId;
    QString seriesTitle;
    int variant = 1;
    QDateTime finished;
    std::vector<TaskCell> cells; // one per column of the series
    int right = 0;   // solved without errors or hints
    int hinted = 0;  // solved without errors, with a hint
    int wrong = 0;   // with errors, a wrong answer or none
    int counted = 0; // tasks the checker could read
};

struct TaskTotals {
    int right = 0;
    int hinted = 0;
    int wrong = 0;
};

struct SeriesTable {
    QString id;
    QString title;
    int taskCount = 0;
    std::vector<PupilRow> rows;     // by class, pupil and time finished
    std::vector<TaskTotals> totals; // per column
};

// A rule of the catalogue and how many pupils made it.
struct ErrorEntry {
    algebra::Rule rule = algebra::Rule::Arithmetic;
    int pupils = 0;         // distinct pupil and class
    QString examplePupil;   // whose line the example is
    std::string example;    // the line as the pupil typed it
};

struct ClassResults {
    std::vector<SeriesTable> series; // by title
    std::vector<ErrorEntry> errors;  // most pupils first, then the catalogue's order
    std::vector<SkippedFile> skipped;
    std::vector<QString> folders; // to watch for new files
};

// Judges every task of every result again from its lines (the verdicts in
// the files are ignored), on several threads, and builds the tables.
ClassResults BuildClassResults(FolderScan scan, const ScanCancelled &cancelled = {});

// ScanFolder and BuildClassResults.
ClassResults ReadClassFolder(const QString &folder, const ScanCancelled &cancelled = {});

// Shares of tasks solved without errors, in per cent, from which a mark is given.
struct MarkThresholds {
    int five = 90;
    int four = 75;
    int three = 50;
};

// The mark of a row on the five-point scale; none when no task could be judged.
std::optional<int> MarkOf(const PupilRow &row, const MarkThresholds &thresholds);

// The table as the window, the workbook and the printed page show it: the
// pupil, class, variant and time finished, a column per task, the totals
// and the mark (empty when none can be given).
QStringList TableHeader(const SeriesTable &table);
QStringList TableRow(const PupilRow &row, const MarkThresholds &thresholds);
// Rows under the table: per task, how many solved it without errors, with a
// hint, and with errors; the first cell names the row.
std::vector<QStringList> TotalsRows(const SeriesTable &table);
// The number of columns before the first task's.
inline constexpr int kTaskColumn = 4;

// The table as CSV (UTF-8 with a byte order mark, «;» between fields): per
// series a header row («Ученик;Класс;1;…;N;Решено без ошибок»), then a row
// per result; several series are separated by an empty line, each after a
// row «Серия;НАЗВАНИЕ».
QByteArray ClassCsv(const ClassResults &results);

} // namespace tamvel::practice
