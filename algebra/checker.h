// The checker of a pupil's working: each line judged exactly against the
// task, an error carried forward (later lines are judged by the pupil's own
// values), a wrong value explained by the catalogue of typical errors, and
// never a right line called wrong: where it cannot judge, it says ok.
#pragma once

#include "problem_kinds.h"
#include "typical_errors.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tamvel::algebra {

enum class Verdict { Ok, Error, Note, Unreadable };

// What a line was taken for.
enum class LineKind {
    Empty,
    Text,         // words only: «Решение», «Найдём дискриминант»
    Equation,     // x² − 7x = −12, x(3x − 2) = 0, x = 0 или 3x − 2 = 0
    Quantity,     // a = 2, D = b² − 4ac = 25, x₁,₂ = (7 ± 5)/4, x = ±√2, x₁ + x₂ = 7/2
    Conclusion,   // D > 0, два корня; корней нет
    Restriction,  // ОДЗ: x ≠ 2
    Substitution, // t = x², t ≥ 0
    Rejection,    // x = 2 не входит в ОДЗ; t = −4 не подходит
    Answer,       // Ответ: 1/2; 3
};

struct LineVerdict {
    Verdict verdict = Verdict::Ok;
    LineKind kind = LineKind::Empty;
    std::optional<Rule> rule; // Error and Note
    // Error and Note: the explanation on the pupil's own numbers;
    // Unreadable: the reader's «Позиция N: …».
    std::string message;
    std::string correct;      // Error and Note: the line written right
    std::size_t position = 0; // Error: where the wrong part starts; Unreadable: the character named
    // Ok, but judged by the pupil's own values after an earlier error.
    bool carried = false;
};

enum class AnswerState { Right, Wrong, Missing };

struct AnswerVerdict {
    AnswerState state = AnswerState::Missing;
    // Wrong: the answer line's own error, or the first error it carries.
    std::optional<Rule> rule;
    std::string message;
    std::size_t line = 0; // the last answer line, from 1; 0 when there is none
};

// A task read and solved once, for every working checked against it.
class Task {
public:
    // Throws SchoolInputError for text that cannot be read and OutsideChapter
    // for an equation the chapter does not solve.
    explicit Task(std::string_view text);
    ~Task();
    Task(const Task &) = delete;
    Task &operator=(const Task &) = delete;

    const std::string &Text() const { return text_; }
    const SolvedEquation &Solved() const { return solved_; }
    const ReadEquationSides &Equation() const { return *equation_; }

private:
    std::string text_;
    SolvedEquation solved_;
    std::unique_ptr<ReadEquationSides> equation_;
};

// What the checker goes by after the lines so far, for a window to show:
// the pupil's own values where written (right or wrong), in the order met.
struct KnownValue {
    std::string name;  // "D", "x₁"
    std::string value; // "73"
    bool wrong = false; // differs from the task's own value
};

// Checks a working line by line, as a pupil presses Enter.
class Checker {
public:
    explicit Checker(const Task &task);
    ~Checker();
    Checker(const Checker &) = delete;
    Checker &operator=(const Checker &) = delete;

    // Judges one more line against the lines before it and returns its
    // verdict. A later line may only take back an earlier note (a value
    // left unsimplified, then simplified), never an error.
    const LineVerdict &Add(std::string_view line);
    const std::vector<LineVerdict> &Verdicts() const;
    AnswerVerdict Answer() const;
    std::vector<KnownValue> Known() const;
    // «Подсказка»: the next line of «Разбор» for this task after what the
    // pupil has written (the first after the equation when nothing is).
    std::string Hint() const;

private:
    class Judge;
    std::unique_ptr<Judge> judge_;
};

struct CheckedWorking {
    std::vector<LineVerdict> lines;
    AnswerVerdict answer;
};

CheckedWorking CheckWorking(const Task &task, std::span<const std::string> lines);

} // namespace tamvel::algebra
