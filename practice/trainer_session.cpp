// The trainer's series: tasks, lines, hints, the summary and the result.
#include "trainer_session.h"

#include "check_command.h"
#include "pupil_line.h"
#include "sheet_generator.h"
#include "sheet_key.h"
#include "utf8.h"

#include <QStringList>

#include <algorithm>
#include <map>

namespace tamvel::practice {

using namespace algebra;

// Runs a pupil through a row of equations: it draws or accepts the tasks, hands typed lines to a
// checker, and counts solved, skipped, hinted and wrong work. A task's lines, checker and hint
// positions live together in one TaskState, and index_ picks the one that Add, Hint, Skip and
// RemoveLast act on. Next moves index_ on; HandIn, or Next on the last task in training, closes
// the session, after which lines are refused. The summaries and MakeResult read those states
// afresh, so there are no running totals to keep in step.
bool TrainerTakes(worksheet::Kind kind)
{
    using worksheet::Kind;
    switch (kind) {
    case Kind::Inequality:
    case Kind::Intervals:
    case Kind::Factor:
    case Kind::ReduceFraction: return false;
    default: return true;
    }
}

std::vector<worksheet::Kind> TrainerKinds()
{
    std::vector<worksheet::Kind> kinds;
    for (const worksheet::Kind kind : worksheet::kAllKinds)
        if (TrainerTakes(kind))
            kinds.push_back(kind);
    return kinds;
}

std::vector<std::string> DrawTasks(const std::vector<worksheet::Kind> &kinds, int count, worksheet::IntRange roots,
                                   std::uint64_t seed)
{
    if (kinds.empty())
        throw worksheet::SheetError("Отметьте хотя бы один вид уравнений.");
    worksheet::Settings settings;
    settings.variants = 1;
    settings.tasks.clear();
    // Kinds are dealt out in rotation: five tasks over three kinds take kinds 0, 1, 2, 0, 1. The
    // modulo needs a non-empty list, which the check at the top ensures.
    for (int i = 0; i < count; ++i)
        settings.tasks.push_back(kinds[static_cast<std::size_t>(i) % kinds.size()]);
    settings.roots = roots;
    settings.seed = seed;
    settings.key = false;
    const worksheet::Sheet sheet = worksheet::generateSheet(settings);
    std::vector<std::string> tasks;
    for (const worksheet::Task &task : sheet.variants.front().tasks)
        tasks.push_back(worksheet::taskText(task));
    return tasks;
}

QString DrawnSeriesTitle(int count)
{
    return QStringLiteral("Серия: %1 %2")
        .arg(count)
        .arg(QString::fromUtf8(worksheet::russianPlural(count, "уравнение", "уравнения", "уравнений")));
}

QStringList SummaryLines(const Summary &s)
{
    QStringList lines;
    // A lone task gets a plain yes or no instead of a count out of one.
    if (s.tasks > 1)
        lines << QStringLiteral("Решено: %1 из %2").arg(s.solved).arg(s.tasks);
    else
        lines << (s.solved ? QStringLiteral("Решено.") : QStringLiteral("Не решено."));
    if (s.solvedWithHints > 0)
        lines << QStringLiteral("Решено с подсказкой: %1").arg(s.solvedWithHints);
    if (s.skipped > 0)
        lines << QStringLiteral("Пропущено: %1").arg(s.skipped);
    if (s.hints > 0)
        lines << QStringLiteral("Подсказок: %1").arg(s.hints);
    if (s.errorsByRule.empty()) {
        lines << QStringLiteral("Ошибок нет.");
    } else {
        lines << QStringLiteral("Ошибок: %1").arg(s.errors);
        for (const auto &[rule, count] : s.errorsByRule)
            lines << QStringLiteral("  %1 — %2").arg(QString::fromUtf8(InfoOf(rule).title)).arg(count);
    }
    return lines;
}

// Everything that belongs to one task. Members are initialised in declaration order, so task must
// stay above checker, which is built from it.
struct TrainerSession::TaskState {
    explicit TaskState(std::string_view text) : task(text), checker(std::make_unique<Checker>(task)) {}

    Task task;
    std::unique_ptr<Checker> checker;
    std::vector<std::string> lines;
    // One entry per hint taken: the number of lines entered at that moment, so 0 means before the
    // first line.
    std::vector<int> hints;
    bool skipped = false;

    // Asked of the checker each time and not stored, so taking back the answer line makes the task
    // unsolved again.
    bool Solved() const { return checker->Answer().state == AnswerState::Right; }
};

// The mode keeps its default, Training, and series_ stays false, so a typed equation is never a
// test. An unreadable task throws before the session exists.
TrainerSession::TrainerSession(std::string_view task)
{
    tasks_.push_back(std::make_unique<TaskState>(task));
    info_.tasks = {std::string(task)};
    started_ = QDateTime::currentDateTime();
}

TrainerSession::TrainerSession(SeriesInfo series, QDateTime started)
    : info_(std::move(series)), series_(true), started_(std::move(started))
{
    if (info_.tasks.empty())
        throw InputError("в серии нет заданий.");
    // Every task is parsed up front, so a bad one stops the series before the pupil starts. The
    // number in the message counts from 1: index 1 is reported as «Задание 2».
    for (std::size_t i = 0; i < info_.tasks.size(); ++i) {
        try {
            tasks_.push_back(std::make_unique<TaskState>(info_.tasks[i]));
        } catch (const InputError &error) {
            throw InputError("Задание " + std::to_string(i + 1) + ": " + error.what());
        }
    }
}

// Defaulted here because unique_ptr needs the complete TaskState to delete it, and the header only
// declares that type.
TrainerSession::~TrainerSession() = default;

TrainerSession::TaskState &TrainerSession::Current() { return *tasks_[index_]; }
const TrainerSession::TaskState &TrainerSession::Current() const { return *tasks_[index_]; }

const std::string &TrainerSession::TaskText() const { return info_.tasks[index_]; }
const std::vector<std::string> &TrainerSession::Lines() const { return Current().lines; }
// The reference leads into the current checker, which RemoveLast replaces: fetch it again after
// taking a line back.
const std::vector<LineVerdict> &TrainerSession::Verdicts() const { return Current().checker->Verdicts(); }
const std::vector<int> &TrainerSession::Hints() const { return Current().hints; }

Refusal TrainerSession::Add(std::string_view line)
{
    if (finished_)
        return {QStringLiteral("Работа закончена: строки больше не проверяются.")};
    TaskState &state = Current();
    if (state.skipped)
        return {QStringLiteral("Задание пропущено.")};
    // A test goes on taking lines after a right answer, since a refusal here would give the
    // verdict away before the work is handed in.
    if (!IsTest() && state.Solved())
        return {series_ ? QStringLiteral("Задание решено: Enter на пустой строке — следующее задание.")
                        : QStringLiteral("Задание решено.")};
    if (line.find_first_not_of(" \t") == std::string_view::npos)
        return {QStringLiteral("Строка пуста.")};
    // The limit is in characters; line.size() would count UTF-8 bytes, three of them for a single
    // √.
    if (CharacterCount(line) > kMaxPupilLine)
        return {QStringLiteral("Строка длиннее %1 знаков.").arg(kMaxPupilLine)};
    if (state.lines.size() >= kMaxCheckLines)
        return {QStringLiteral("В решении уже %1 строк — больше не проверяется.").arg(kMaxCheckLines)};
    // Text and checker are fed together, so that verdict i belongs to line i; the window indexes
    // both lists with one number.
    state.lines.emplace_back(line);
    state.checker->Add(line);
    return {};
}

// Costs a fresh check of the remaining lines. Hints stay counted: with hints at {1, 3} and three
// lines, removal leaves two lines and hints at {1, 2}.
bool TrainerSession::RemoveLast()
{
    TaskState &state = Current();
    if (finished_ || state.skipped || state.lines.empty())
        return false;
    state.lines.pop_back();
    // The checker cannot forget a line: a new one reads the others again.
    state.checker = std::make_unique<Checker>(state.task);
    for (const std::string &line : state.lines)
        state.checker->Add(line);
    // A hint taken after the removed line no longer stands after it.
    for (int &hint : state.hints)
        hint = std::min(hint, static_cast<int>(state.lines.size()));
    return true;
}

std::optional<std::string> TrainerSession::Hint()
{
    TaskState &state = Current();
    if (IsTest() || finished_ || state.skipped || state.Solved())
        return std::nullopt;
    std::string hint = state.checker->Hint();
    // An empty string means the checker has nothing to offer; it is not counted as a hint taken.
    if (hint.empty())
        return std::nullopt;
    state.hints.push_back(static_cast<int>(state.lines.size()));
    return hint;
}

bool TrainerSession::Solved() const { return Current().Solved(); }
bool TrainerSession::Skipped() const { return Current().skipped; }

// A test lets the pupil move on from unsolved work, so the answer to this question reveals nothing
// about the verdict.
bool TrainerSession::CanGoOn() const
{
    return !finished_ && (IsTest() || Solved() || Skipped());
}

bool TrainerSession::Skip()
{
    if (finished_ || Solved() || Skipped())
        return false;
    Current().skipped = true;
    return true;
}

bool TrainerSession::Next()
{
    if (!CanGoOn())
        return false;
    // On the last task index_ stays where it is, so Current() remains valid after the session is
    // finished.
    if (index_ + 1 < tasks_.size())
        ++index_;
    else if (!IsTest())
        Finish(QDateTime::currentDateTime());
    else
        return false; // «Контрольная» ends when handed in
    return true;
}

void TrainerSession::HandIn(const QDateTime &when)
{
    handedIn_ = true;
    Finish(when);
}

// The first finishing time wins; a later call leaves it unchanged.
void TrainerSession::Finish(const QDateTime &when)
{
    if (finished_)
        return;
    finished_ = true;
    finishedAt_ = when;
}

Summary TrainerSession::TaskSummary(std::size_t task) const
{
    const TaskState &state = *tasks_.at(task);
    Summary s;
    s.tasks = 1;
    s.solved = state.Solved() ? 1 : 0;
    s.solvedWithHints = state.Solved() && !state.hints.empty() ? 1 : 0;
    s.skipped = state.skipped ? 1 : 0;
    s.hints = static_cast<int>(state.hints.size());
    std::map<Rule, int> byRule;
    for (const LineVerdict &v : state.checker->Verdicts()) {
        if (v.verdict != Verdict::Error)
            continue;
        ++s.errors;
        // An error for which the checker names no rule is counted under Arithmetic.
        ++byRule[v.rule.value_or(Rule::Arithmetic)];
    }
    // Walking the catalogue instead of the map gives the errors its order, and rules without
    // errors are left out.
    for (const RuleInfo &info : TypicalErrors())
        if (const auto found = byRule.find(info.rule); found != byRule.end())
            s.errorsByRule.emplace_back(info.rule, found->second);
    return s;
}

// Adds up the task summaries. Errors are regrouped by rule first, so a rule broken in two tasks,
// once and twice, appears once with 3.
Summary TrainerSession::SeriesSummary() const
{
    Summary total;
    std::map<Rule, int> byRule;
    for (std::size_t i = 0; i < tasks_.size(); ++i) {
        const Summary one = TaskSummary(i);
        total.tasks += one.tasks;
        total.solved += one.solved;
        total.solvedWithHints += one.solvedWithHints;
        total.skipped += one.skipped;
        total.hints += one.hints;
        total.errors += one.errors;
        for (const auto &[rule, count] : one.errorsByRule)
            byRule[rule] += count;
    }
    for (const RuleInfo &info : TypicalErrors())
        if (const auto found = byRule.find(info.rule); found != byRule.end())
            total.errorsByRule.emplace_back(info.rule, found->second);
    return total;
}

// The view holds references into the session and must not outlive it or a RemoveLast; an index out
// of range throws from at().
TrainerSession::TaskView TrainerSession::TaskAt(std::size_t task) const
{
    const TaskState &state = *tasks_.at(task);
    return {info_.tasks[task], state.lines, state.checker->Verdicts(), state.hints, state.checker->Answer(),
            state.skipped};
}

Result TrainerSession::MakeResult(const QString &pupil, const QString &className, const QString &program) const
{
    Result result;
    result.pupil = pupil;
    result.className = className;
    result.seriesId = info_.id;
    result.seriesTitle = info_.title;
    result.mode = info_.mode;
    result.variant = info_.variant;
    result.started = started_;
    // A session still in progress has no finishing time, so the present moment stands in for it.
    result.finished = finishedAt_.isValid() ? finishedAt_ : QDateTime::currentDateTime();
    result.program = program;
    for (std::size_t i = 0; i < tasks_.size(); ++i) {
        const TaskState &state = *tasks_[i];
        result.tasks.push_back(CheckedTask(info_.tasks[i], state.lines, *state.checker, state.hints));
    }
    return result;
}

} // namespace tamvel::practice
