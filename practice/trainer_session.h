// What «Тренажёр» decides without a window: the tasks of a series and where
// the pupil is in it, each line checked as it is entered, hints counted, the
// verdicts held back in «Контрольная» until the work is handed in, the
// summary and the result file's contents.
#pragma once

#include "checker.h"
#include "result_file.h"
#include "sheet_settings.h"
#include "task_kinds.h"

#include <QDateTime>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tamvel::practice {

// The kinds of the cards whose tasks the checker takes: equations, not
// inequalities, trinomials to factorise or fractions to reduce.
bool TrainerTakes(worksheet::Kind kind);
std::vector<worksheet::Kind> TrainerKinds();

// `count` tasks of `kinds` in turn, drawn by the cards' generator as one
// variant. Throws worksheet::SheetError with the generator's Russian reason.
std::vector<std::string> DrawTasks(const std::vector<worksheet::Kind> &kinds, int count,
                                   worksheet::IntRange roots, std::uint64_t seed);

// «Серия: 5 уравнений».
QString DrawnSeriesTitle(int count);

// What the pupil did, counted on their own lines.
struct Summary {
    int tasks = 0;
    int solved = 0;            // answer right, hints or not
    int solvedWithHints = 0;   // of those, with at least one hint
    int skipped = 0;
    int hints = 0;
    int errors = 0;
    std::vector<std::pair<algebra::Rule, int>> errorsByRule; // in the catalogue's order
    bool operator==(const Summary &) const = default;
};

// The summary in Russian, a line each: «Решено: 2 из 3», «С подсказкой: 1»,
// then the errors by the titles of their rules.
QStringList SummaryLines(const Summary &summary);

// Where the series comes from and what it is called.
struct SeriesInfo {
    QString id;
    QString title;
    SeriesMode mode = SeriesMode::Training;
    int variant = 1;
    std::vector<std::string> tasks;
};

// Why a line was not taken; empty when it was.
struct Refusal {
    QString message;
    explicit operator bool() const { return !message.isEmpty(); }
};

class TrainerSession {
public:
    // One task the pupil typed, or a series. Throws algebra::InputError for a
    // task the checker does not take (a series names the task: «Задание 2: …»).
    explicit TrainerSession(std::string_view task);
    TrainerSession(SeriesInfo series, QDateTime started);
    ~TrainerSession();
    TrainerSession(const TrainerSession &) = delete;
    TrainerSession &operator=(const TrainerSession &) = delete;

    bool IsSeries() const { return series_; }
    const SeriesInfo &Info() const { return info_; }
    bool IsTest() const { return info_.mode == SeriesMode::Test; }
    // Verdicts, answers and the summary may be shown: always in training,
    // in «Контрольная» once handed in.
    bool VerdictsShown() const { return !IsTest() || handedIn_; }

    std::size_t Count() const { return tasks_.size(); }
    std::size_t Index() const { return index_; }
    const std::string &TaskText() const;
    const std::vector<std::string> &Lines() const;
    const std::vector<algebra::LineVerdict> &Verdicts() const;
    const std::vector<int> &Hints() const;

    // Checks one more line of the current task; refuses an empty line, one
    // longer than the checker reads, one past the limit of lines, and any
    // once the task or the series is over.
    Refusal Add(std::string_view line);
    // Takes back the last line; the lines before it are checked afresh.
    bool RemoveLast();
    // The next line of the working for the pupil, counted; nothing in
    // «Контрольная» or once the task is over.
    std::optional<std::string> Hint();

    // The current task's answer line is right.
    bool Solved() const;
    bool Skipped() const;
    // The task is over (solved or skipped), or in «Контрольная» the pupil may
    // go on whatever they wrote.
    bool CanGoOn() const;
    bool Skip();
    // Moves to the next task; at the last one the series is over.
    bool Next();
    bool Finished() const { return finished_; }
    // «Сдать работу»: the series is over, every verdict may be shown.
    void HandIn(const QDateTime &when);
    bool HandedIn() const { return handedIn_; }
    QDateTime StartedAt() const { return started_; }
    QDateTime FinishedAt() const { return finishedAt_; }

    Summary TaskSummary(std::size_t task) const;
    Summary SeriesSummary() const;

    // The result of this series for the file: every task, reached or not.
    Result MakeResult(const QString &pupil, const QString &className, const QString &program) const;

    // The lines, verdicts and hints of task `task`, for the page and the window.
    struct TaskView {
        const std::string &text;
        const std::vector<std::string> &lines;
        const std::vector<algebra::LineVerdict> &verdicts;
        const std::vector<int> &hints;
        algebra::AnswerVerdict answer;
        bool skipped;
    };
    TaskView TaskAt(std::size_t task) const;

private:
    struct TaskState;
    TaskState &Current();
    const TaskState &Current() const;
    void Finish(const QDateTime &when);

    SeriesInfo info_;
    bool series_ = false;
    std::vector<std::unique_ptr<TaskState>> tasks_;
    std::size_t index_ = 0;
    bool finished_ = false;
    bool handedIn_ = false;
    QDateTime started_;
    QDateTime finishedAt_;
};

} // namespace tamvel::practice
