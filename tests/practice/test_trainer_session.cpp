// The trainer's decisions without a window: a series worked through with a
// right task, an error put right, a hint and a skip; the lines it refuses;
// «Контрольная» holding its verdicts back; the result's words.
#include "trainer_session.h"

#include "sheet_model.h"

#include <gtest/gtest.h>

#include <string>

namespace tamvel::practice {
namespace {

using algebra::Rule;
using algebra::Verdict;

// Drives TrainerSession by its calls alone and compares its answers, counts and stored result. Add
// returns something that tests true when the line is refused, while Hint, Skip and Next test true
// when the step was made. In training Next works only from a solved or skipped task, and the one
// after the last task finishes the series; in a test Next is free but only HandIn finishes. The
// later tests cover tasks refused at construction, the drawing of tasks and the wording of
// results.
SeriesInfo FourTasks(SeriesMode mode = SeriesMode::Training)
{
    return {QStringLiteral("id-1"), QStringLiteral("Серия"), mode, 2,
            {"x^2 - 5x + 6 = 0", "2x^2 + 3x - 5 = 0", "2x^2 - 7x + 3 = 0", "x^2 - 9 = 0"}};
}

// For lines that must be accepted. The second Add is in the failure message and runs only when the
// first was refused, so an accepted line is entered once. A failed ASSERT leaves this helper but
// not the test that called it.
void Type(TrainerSession &session, std::initializer_list<const char *> lines)
{
    for (const char *line : lines)
        ASSERT_FALSE(session.Add(line)) << line << ": " << session.Add(line).message.toStdString();
}

TEST(TrainerSession, SeriesWithRightErrorHintAndSkip)
{
    TrainerSession session(FourTasks(), QDateTime::currentDateTime());
    ASSERT_EQ(session.Count(), 4u);

    // Right at once; once solved, no more lines and no hint.
    EXPECT_FALSE(session.CanGoOn());
    // The roots are (5 ± 1) / 2, that is 2 and 3.
    Type(session, {"D = 25 - 24 = 1", "Ответ: 2; 3"});
    EXPECT_TRUE(session.Solved());
    EXPECT_TRUE(session.Add("x = 2"));
    EXPECT_FALSE(session.Hint());
    EXPECT_FALSE(session.Skip());
    ASSERT_TRUE(session.Next());

    // An error, then the line written right.
    Type(session, {"D = 9 - 40 = -31"});
    // Here 4ac = 4·2·(−5) = −40, so D = 9 + 40 = 49; the line lost that sign. It stays in the
    // working and is counted even after the right line follows.
    ASSERT_EQ(session.Verdicts().back().verdict, Verdict::Error);
    EXPECT_FALSE(session.Next()) << "an unsolved task is not left without a skip";
    // The roots are (−3 ± 7) / 4, that is 1 and −5/2.
    Type(session, {"D = 9 + 40 = 49", "Ответ: -5/2; 1"});
    ASSERT_TRUE(session.Solved());
    ASSERT_TRUE(session.Next());

    // A hint after one line of the pupil's, then solved.
    Type(session, {"a = 2, b = -7, c = 3"});
    // The pupil has already written out a, b and c, so the hint gives the next step, the
    // discriminant.
    const auto hint = session.Hint();
    ASSERT_TRUE(hint);
    EXPECT_EQ(*hint, "D = b² − 4ac = (−7)² − 4·2·3 = 49 − 24 = 25;");
    Type(session, {"D = 25", "Ответ: 1/2; 3"});
    ASSERT_TRUE(session.Solved());
    ASSERT_TRUE(session.Next());

    // Skipped after a wrong answer; the series then ends.
    Type(session, {"Ответ: 3"});
    // The equation also has the root −3, so the answer 3 alone does not solve it.
    EXPECT_FALSE(session.Solved());
    ASSERT_TRUE(session.Skip());
    EXPECT_TRUE(session.Add("x = 3")) << "a skipped task takes no more lines";
    // Skip only marks the task; it takes the Next after it to end the series.
    EXPECT_FALSE(session.Finished());
    ASSERT_TRUE(session.Next());
    EXPECT_TRUE(session.Finished());
    EXPECT_TRUE(session.FinishedAt().isValid());

    const Summary summary = session.SeriesSummary();
    // The 4 tasks are 3 solved and 1 skipped. The task solved with a hint is counted in solved and
    // again in solvedWithHints.
    EXPECT_EQ(summary.tasks, 4);
    EXPECT_EQ(summary.solved, 3);
    EXPECT_EQ(summary.solvedWithHints, 1);
    EXPECT_EQ(summary.skipped, 1);
    EXPECT_EQ(summary.hints, 1);
    // The skipped task's wrong answer is the pupil's own error too.
    EXPECT_EQ(summary.errors, 2);
    ASSERT_FALSE(summary.errorsByRule.empty());
    EXPECT_EQ(summary.errorsByRule.front(), std::make_pair(Rule::Sign4ac, 1));

    // One task, one solved, and zeros for hints, skips and errors: the same structure as for the
    // series, filled from one task.
    EXPECT_EQ(session.TaskSummary(0), (Summary{1, 1, 0, 0, 0, 0, {}}));
    const Summary second = session.TaskSummary(1);
    EXPECT_EQ(second.errors, 1);
    EXPECT_EQ(second.solved, 1);

    const Result result = session.MakeResult(QStringLiteral("Иванов Пётр"), QStringLiteral("8 Б"),
                                             QStringLiteral("tamvel-practice 1.0"));
    EXPECT_EQ(result.pupil, QStringLiteral("Иванов Пётр"));
    EXPECT_EQ(result.className, QStringLiteral("8 Б"));
    EXPECT_EQ(result.seriesId, QStringLiteral("id-1"));
    EXPECT_EQ(result.variant, 2);
    EXPECT_EQ(result.mode, SeriesMode::Training);
    EXPECT_EQ(result.finished, session.FinishedAt());
    ASSERT_EQ(result.tasks.size(), 4u);
    EXPECT_EQ(result.tasks[0].task, "x^2 - 5x + 6 = 0");
    EXPECT_EQ(result.tasks[0].lines, (std::vector<std::string>{"D = 25 - 24 = 1", "Ответ: 2; 3"}));
    EXPECT_EQ(result.tasks[0].verdicts, (std::vector<std::string>{"ok", "ok"}));
    // One entry for each line in the order typed, made of the verdict's word and, for an error,
    // the rule's id.
    EXPECT_EQ(result.tasks[1].verdicts, (std::vector<std::string>{"error sign-4ac", "ok", "ok"}));
    // A hint is stored as the number of lines written before it was taken, here one.
    EXPECT_EQ(result.tasks[2].hints, (std::vector<int>{1}));
    EXPECT_EQ(result.tasks[0].answer, "right");
    EXPECT_EQ(result.tasks[3].answer, "wrong");
}

TEST(TrainerSession, LinesRefused)
{
    // Built from a bare equation, a session is a single task and not a series.
    TrainerSession session("x^2 - 5x + 6 = 0");
    EXPECT_FALSE(session.IsSeries());
    struct Case {
        const char *name;
        std::string line;
        const char *message;
    };
    const Case cases[] = {
        {"Empty", "", "Строка пуста."},
        {"Blanks", "  \t ", "Строка пуста."},
        {"LongerThanTheCheckerReads", std::string(1001, '1'), "Строка длиннее 1000 знаков."},
    };
    for (const Case &c : cases) {
        // A refused line must leave no trace in the working, or the next case would start from it.
        EXPECT_EQ(session.Add(c.line).message.toStdString(), c.message) << c.name;
        EXPECT_TRUE(session.Lines().empty()) << c.name;
    }
    // A thousand Cyrillic letters are a thousand characters, not two thousand.
    std::string cyrillic;
    // Each of these letters takes two bytes in UTF-8, so the string has 2000 bytes. It is exactly
    // at the limit of 1000 characters and is accepted.
    for (int i = 0; i < 1000; ++i)
        cyrillic += "ж";
    EXPECT_FALSE(session.Add(cyrillic));

    // Counting starts at 1 because the Cyrillic line is already in: 1 + 299 = 300 lines, the most
    // a solution may hold.
    for (int i = 1; i < 300; ++i)
        ASSERT_FALSE(session.Add("Решение"));
    EXPECT_EQ(session.Add("D = 1").message.toStdString(), "В решении уже 300 строк — больше не проверяется.");
    EXPECT_EQ(session.Lines().size(), 300u);
}

TEST(TrainerSession, RemovingTheLastLineChecksTheRestAfresh)
{
    TrainerSession session("2x^2 + 3x - 5 = 0");
    // With no lines there is nothing to take back, and the call says so.
    EXPECT_FALSE(session.RemoveLast());
    Type(session, {"a = 2, b = 3, c = -5", "D = 9 - 40 = -31"});
    ASSERT_TRUE(session.Hint());
    EXPECT_EQ(session.Hints(), (std::vector<int>{2}));
    ASSERT_TRUE(session.RemoveLast());
    EXPECT_EQ(session.Lines(), (std::vector<std::string>{"a = 2, b = 3, c = -5"}));
    ASSERT_EQ(session.Verdicts().size(), 1u);
    // The error goes with its line: the counts come from the lines that are left.
    EXPECT_EQ(session.TaskSummary(0).errors, 0);
    // The hint now stands after the lines that are left.
    EXPECT_EQ(session.Hints(), (std::vector<int>{1}));
    Type(session, {"D = 49", "Ответ: 1; -2,5"});
    EXPECT_TRUE(session.Solved());
    // Removing a line does not undo the hint, so the task still counts as solved with one.
    EXPECT_EQ(session.TaskSummary(0).solvedWithHints, 1);
}

TEST(TrainerSession, TestHoldsVerdictsUntilHandedIn)
{
    TrainerSession session(FourTasks(SeriesMode::Test), QDateTime::currentDateTime());
    EXPECT_TRUE(session.IsTest());
    EXPECT_FALSE(session.VerdictsShown());
    EXPECT_FALSE(session.Hint());
    // The pupil moves on without being told whether the task is solved.
    Type(session, {"a = 1, b = -5, c = 6", "D = 25 + 24 = 49"});
    EXPECT_TRUE(session.CanGoOn());
    // Three steps lead from the first of the four tasks to the last.
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(session.Next());
    EXPECT_FALSE(session.Next()) << "the last task ends only by handing the work in";
    EXPECT_FALSE(session.Finished());
    // Kept in a variable so that the time in the result can be compared exactly.
    const QDateTime when = QDateTime::currentDateTime();
    session.HandIn(when);
    EXPECT_TRUE(session.Finished());
    EXPECT_TRUE(session.VerdictsShown());
    EXPECT_TRUE(session.Add("x = 3"));

    const Result result = session.MakeResult(QStringLiteral("П"), QStringLiteral("8"), QStringLiteral("p"));
    EXPECT_EQ(result.mode, SeriesMode::Test);
    EXPECT_EQ(result.finished, when);
    EXPECT_EQ(result.tasks[0].verdicts, (std::vector<std::string>{"ok", "error sign-4ac"}));
    // Lines without an answer among them are stored as missing, not as wrong.
    EXPECT_EQ(result.tasks[0].answer, "missing");
    EXPECT_TRUE(result.tasks[1].lines.empty());
    EXPECT_EQ(session.SeriesSummary().solved, 0);
}

TEST(TrainerSession, TasksTheCheckerDoesNotTakeAreNamed)
{
    SeriesInfo info = FourTasks();
    // Index 1 is the second task, and the message counts from one: it must begin with task 2.
    info.tasks[1] = "x^2 - 5x + 6 > 0";
    try {
        TrainerSession session(info, QDateTime::currentDateTime());
        FAIL() << "an inequality was taken";
    } catch (const algebra::InputError &error) {
        EXPECT_TRUE(std::string(error.what()).starts_with("Задание 2: ")) << error.what();
    }
    EXPECT_THROW(TrainerSession("x^2 - = 0"), algebra::InputError);
    // A series without tasks is refused as well.
    EXPECT_THROW(TrainerSession(SeriesInfo{}, QDateTime()), algebra::InputError);
}

TEST(TrainerSession, EveryKindOfferedDrawsTasksTheCheckerTakes)
{
    const std::vector<worksheet::Kind> kinds = TrainerKinds();
    // Inequalities can be drawn for a sheet, but the checker refuses them, so the trainer must not
    // offer them.
    EXPECT_EQ(std::count(kinds.begin(), kinds.end(), worksheet::Kind::Inequality), 0);
    EXPECT_EQ(std::count(kinds.begin(), kinds.end(), worksheet::Kind::Fractional), 1);
    for (const worksheet::Kind kind : kinds) {
        const std::vector<std::string> tasks = DrawTasks({kind}, 2, {-10, 10}, 7);
        ASSERT_EQ(tasks.size(), 2u);
        // The braces matter: TrainerSession(task) as a statement would declare a new variable
        // named task instead of checking this one.
        for (const std::string &task : tasks)
            EXPECT_NO_THROW(TrainerSession{task}) << worksheet::kindName(kind) << ": " << task;
    }
    // Five tasks from two kinds do not divide evenly, and the number asked for must still come
    // out.
    EXPECT_EQ(DrawTasks({worksheet::Kind::Reduced, worksheet::Kind::NoLinear}, 5, {-10, 10}, 3).size(), 5u);
    EXPECT_THROW(DrawTasks({}, 5, {-10, 10}, 3), worksheet::SheetError);
}

TEST(TrainerSession, WordsOfTheResultAndTheSummary)
{
    // The Russian noun takes a different form after 1, after 3 and after 5, so each form has a
    // case.
    EXPECT_EQ(DrawnSeriesTitle(1), QStringLiteral("Серия: 1 уравнение"));
    EXPECT_EQ(DrawnSeriesTitle(3), QStringLiteral("Серия: 3 уравнения"));
    EXPECT_EQ(DrawnSeriesTitle(5), QStringLiteral("Серия: 5 уравнений"));
    algebra::LineVerdict note;
    note.verdict = Verdict::Note;
    note.rule = Rule::NotSimplified;
    EXPECT_EQ(StoredVerdict(note), "note not-simplified");
    algebra::LineVerdict unreadable;
    unreadable.verdict = Verdict::Unreadable;
    unreadable.message = "Позиция 3: …";
    // An unreadable line is stored by its word alone; the checker's message is left out.
    EXPECT_EQ(StoredVerdict(unreadable), "unreadable");

    // In order: 3 tasks, 2 solved, 1 of them with a hint, 1 skipped, 2 hints and 3 errors, which
    // the two rules share as 2 + 1.
    Summary s{3, 2, 1, 1, 2, 3, {{Rule::Sign4ac, 2}, {Rule::Arithmetic, 1}}};
    const QStringList lines = SummaryLines(s);
    EXPECT_EQ(lines.value(0), QStringLiteral("Решено: 2 из 3"));
    EXPECT_TRUE(lines.contains(QStringLiteral("Решено с подсказкой: 1")));
    EXPECT_TRUE(lines.contains(QStringLiteral("Пропущено: 1")));
    EXPECT_TRUE(lines.contains(
        QStringLiteral("  %1 — 2").arg(QString::fromUtf8(algebra::InfoOf(Rule::Sign4ac).title))));
}

} // namespace
} // namespace tamvel::practice
