// The judge behind Checker: what it carries between lines and how each kind
// of line is judged (the kinds are split across files, all members of one
// class, so they share the state without passing it around).
#pragma once

#include "judge.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace tamvel::algebra {

// Words of a part of a line between separators, and what they say.
struct ClauseWords {
    bool reject = false;     // «не входит в ОДЗ», «не подходит», «посторонний»
    bool accept = false;     // «входит в ОДЗ», «подходит»
    bool noRoots = false;    // «корней нет», ∅
    bool anyNumber = false;  // «x — любое число»
    std::optional<int> count; // «два корня», «один корень»
    bool either = false;     // «или», «и» between equations
    bool oneCase = false;    // «если», «при», «пусть»: one value, not all of them
};

ClauseWords ReadWords(std::span<const LinePart> parts);

// Digits for comparing what exact arithmetic cannot: far more than any
// typed answer carries, so two different roots never pass for one.
constexpr mp_bitcnt_t kFloatBits = 320;

class Checker::Judge {
public:
    explicit Judge(const Task &task);

    const LineVerdict &Add(std::string_view text);
    const std::vector<LineVerdict> &Verdicts() const { return verdicts_; }
    AnswerVerdict Answer() const;
    std::vector<KnownValue> Known() const { return known_; }
    std::string Hint() const;

private:
    // A part of a line: formulas, words and the empty set between separators.
    using Parts = std::span<const LinePart>;

    void Interpret(const PupilLine &line);
    void JudgeClause(Parts parts);
    void JudgeFormula(const Formula &f, const ClauseWords &words);
    void JudgeEquation(const std::vector<const Formula *> &parts, char letter);
    // A term moved without its sign, a square of a sum without 2ab: the
    // equation `mine` (left minus right) made from g's by exactly that slip.
    bool ExplainTransform(const Goal &g, const Poly &mine, char letter, std::size_t at);
    // f₁·f₂ = N with N ≠ 0, each factor set equal to N: roots `set` from that.
    std::optional<Explanation> ExplainProductEqualsNumber(const Goal &g, const Poly &set) const;
    void JudgeRoots(const Formula &f, std::size_t heads, char letter, bool whole);
    void JudgeQuantity(const Formula &f);
    void JudgeCompound(const Formula &f);
    void JudgeIdentity(const Formula &f, std::size_t from);
    void JudgeCondition(const Formula &f);
    void JudgeRestriction(const Formula &f);
    void JudgeSubstitution(const Formula &f);
    void JudgeRejection(const Formula &f, bool rejected);
    void JudgeCount(int claimed, std::size_t position);
    void JudgeAnswer(Parts parts);

    // The verdict of the line being judged: the first error wins; a note
    // stands only on a line without one.
    void Fail(Rule rule, std::string message, std::string correct, std::size_t position);
    void Note(std::string message, std::string correct, std::size_t position, std::string family);
    void Kind(LineKind kind);
    bool Failed() const { return verdicts_.back().verdict == Verdict::Error; }
    // A value the pupil has now: recorded for Known() and for taking back notes.
    void Record(const std::string &name, const Values &values, bool wrong);
    void Simplified(const std::string &family);
    // A right value written last in a chain: a note when it is not in its
    // simplest form, else the notes on its family taken back.
    void Written(const std::string &name, const std::string &family, const Values &value, bool simple, std::size_t at);

    // The equations on the way.
    Goal &Top() { return goals_.back(); }
    Goal *TopOf(char letter);
    Goal MakeGoal(const Poly &set, char letter) const;
    std::vector<Coefficients> Candidates(const Goal &g) const;
    NameValues Env(const Goal &g, bool swapRoots = false) const;
    std::vector<Values> RootOptions(const Goal &g) const;
    std::optional<Values> FormulaRoots(const Goal &g) const;
    std::vector<Poly> Branches(const Goal &g) const;
    // Moves to the goal whose roots (or a branch's) are these: a factor
    // taken up, or the whole equation again. False when none is.
    bool FindGoal(char letter, const std::function<bool(const Values &)> &fits, const Poly *set);
    Values WithoutRestrictions(Values values) const;
    bool IsRestrictionZero(const Surd &x) const;
    std::string DenominatorAt(const Surd &x) const;
    std::string StandardForm(const Goal &g) const;

    // A link that differs from a right one: the smallest part that differs,
    // as «4·2·3 = 24, а не 26».
    std::optional<std::string> Slip(const SchoolExpr &right, const SchoolExpr &wrong, const NameValues &env) const;
    std::string Slip(const std::string &head, const SchoolExpr &wrong, const Values &right, const Values &got,
                     const std::optional<ChainLinks> &links, const SchoolExpr *before, const NameValues &env) const;

    const Task &task_;
    std::vector<Goal> goals_; // [0] the task; a factor or the equation in t above it
    Poly restrictions_ = Poly(1);
    Values rejected_;
    std::vector<LineVerdict> verdicts_;
    std::optional<std::size_t> firstError_;
    struct Pending {
        std::size_t line;
        std::string family;
    };
    std::vector<Pending> notes_;
    std::vector<KnownValue> known_;
    // For the hint: what the pupil has written so far, each with its line
    // (from 1), so that a step counts as reached only by what comes at or
    // after the line that reached the step before it: the a, b, c of the
    // equation in t do not reach those of an equation in x further on.
    template <class T> struct At {
        std::size_t line;
        T what;
    };
    std::vector<At<Poly>> writtenSets_;
    std::vector<At<std::string>> writtenNames_;
    std::vector<std::size_t> restrictionLines_;      // ОДЗ: x ≠ 0
    std::vector<std::size_t> substitutionLines_;     // t = x², t ≥ 0
    std::vector<At<CheckedValue>> checked_;          // x = 2 не входит в ОДЗ, t = −4 не подходит
    std::vector<std::size_t> conclusionLines_;       // D > 0, два корня
    std::vector<std::size_t> checkLines_;            // Проверка: …
    std::vector<At<char>> relations_;                // x₁ + x₂ = 5, x₁·x₂ = 6: Vieta's theorem, or a check by it
    std::optional<std::size_t> answerLine_;
    struct Claim {
        bool every = false;
        bool unjudged = false;
        Values values;
        std::vector<std::optional<int>> decimals;
        std::vector<mpf_class> floats; // values exact arithmetic cannot hold
    };
    // The task's roots as floats, roots under roots among them.
    std::vector<mpf_class> truthFloats_;
    std::string text_; // the line being judged
    bool answerRight_ = false;
    std::string answerMessage_; // an answer that could not be compared
};

} // namespace tamvel::algebra
