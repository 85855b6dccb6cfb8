// The files «Тренажёр» shares with the teacher: a series of tasks the teacher
// hands out, and the result of one pupil working through one series.
//
// Both are UTF-8 JSON objects, so a teacher can look into one with any text
// editor; the fields are named in English, the texts are the pupil's and the
// teacher's own. A result keeps every line exactly as typed: the teacher's side
// judges again from those lines and never trusts the verdicts stored beside
// them, which are there for a reader without this program.
//
//   series:  {"format": "tamvel-series", "version": 1, "id": "...", "title": "...",
//             "mode": "training" | "test", "created": "2026-12-16T10:00:00+03:00",
//             "recipe": "...", "variants": [["2x^2 - 7x + 3 = 0", ...], ...]}
//   result:  {"format": "tamvel-result", "version": 1, "pupil": "Иванов Пётр", "class": "8 Б",
//             "series": {"id": "...", "title": "...", "mode": "training", "variant": 2},
//             "started": "...", "finished": "...", "program": "tamvel-practice 1.x",
//             "tasks": [{"task": "2x^2 - 7x + 3 = 0",
//                        "lines": ["D = 49 - 24 = 25", ...],
//                        "verdicts": ["ok", "error sign-4ac", ...],
//                        "hints": [0, 3],
//                        "answer": "right" | "wrong" | "missing"}, ...]}
//
// "hints" holds, for each hint taken, how many of the pupil's lines stood
// before it. A reader accepts any version up to its own and names a newer one.
#pragma once

#include "checker.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace tamvel::practice {

inline constexpr int kSeriesVersion = 1;
inline constexpr int kResultVersion = 1;
// File name endings: the trainer opens the first, the class view reads the second.
inline constexpr char kSeriesSuffix[] = ".tamvel-series";
inline constexpr char kResultSuffix[] = ".tamvel-result";

// What a reader takes at most; anything larger is refused with a note. The
// lines of a task and their length are those of the check command.
inline constexpr qsizetype kMaxResultFileBytes = 4 << 20;
inline constexpr int kMaxSeriesVariants = 100;
inline constexpr int kMaxSeriesTasks = 100; // of a variant, and of a result

enum class SeriesMode {
    Training, // hints and a verdict on every line
    Test,     // «Контрольная»: no hints, no verdicts until the series is handed in
};

struct Series {
    QString id;    // the same for every pupil who works through this series
    QString title; // «Квадратные уравнения, вариант по карточкам»
    SeriesMode mode = SeriesMode::Training;
    QDateTime created;
    QString recipe; // how the tasks were drawn (the cards' settings line), or empty
    std::vector<std::vector<std::string>> variants; // [variant][task]: the task as text
};

struct TaskResult {
    std::string task;               // the task as text, as the checker's Task reads it
    std::vector<std::string> lines; // the pupil's lines, exactly as typed, empty ones dropped
    std::vector<std::string> verdicts; // per line: "ok", "note RULE", "error RULE", "unreadable"
    std::vector<int> hints;         // per hint taken: how many lines stood before it
    std::string answer;             // "right", "wrong" or "missing", as the trainer judged it
};

struct Result {
    QString pupil;     // surname and name, as the pupil typed them
    QString className; // «8 Б»
    QString seriesId;
    QString seriesTitle;
    SeriesMode mode = SeriesMode::Training;
    int variant = 1; // from 1
    QDateTime started;
    QDateTime finished;
    QString program; // "tamvel-practice 1.2.0"
    std::vector<TaskResult> tasks;
};

// The words of a verdict and of an answer, as `check` prints them and a
// result keeps them: ok, note, error, unreadable; right, wrong, missing.
std::string_view VerdictWord(algebra::Verdict verdict);
std::string_view AnswerWord(algebra::AnswerState state);
// A line's verdict as a result keeps it: "ok", "note RULE", "error RULE", "unreadable".
std::string StoredVerdict(const algebra::LineVerdict &verdict);
// One task of a result: the lines as typed, `checker`'s verdicts on them, the
// hints taken and its answer; the trainer and `check --save` alike.
TaskResult CheckedTask(std::string task, std::vector<std::string> lines, const algebra::Checker &checker,
                       std::vector<int> hints = {});

// A file that is not what its reader expects; what() is a Russian note for
// the teacher: «файл обрезан», «это не файл результата», «файл версии 3 —
// обновите программу».
class ResultFormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

QByteArray WriteSeries(const Series &series);
Series ReadSeries(const QByteArray &bytes); // throws ResultFormatError

QByteArray WriteResult(const Result &result);
Result ReadResult(const QByteArray &bytes); // throws ResultFormatError

// A part of a file name from a user's text: characters no file system takes
// become «_», blanks are simplified, the part is cut at a character to at
// most `bytes` bytes of UTF-8, never starts with a dot and is `otherwise`
// when nothing is left.
QString FileNamePart(const QString &text, qsizetype bytes, const QString &otherwise);

// The file name a result gets in the teacher's folder: class, pupil, series
// and the time it was finished, with characters no file system takes
// replaced; it ends in kResultSuffix.
QString ResultFileName(const Result &result);

// Writes `result` into `folder` under ResultFileName, completely or not at
// all, never over an existing file (a second result of the same pupil and
// series gets « (2)», « (3)», … before the suffix). Returns the path written;
// throws DocumentFileError.
QString SaveResult(const QString &folder, const Result &result);

} // namespace tamvel::practice
