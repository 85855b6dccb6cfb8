// The answer line: the roots claimed, in any order and any equal form,
// compared with the task's; what makes a wrong answer wrong.
#include "judge_state.h"

#include <algorithm>

namespace tamvel::algebra {

// Judges the «Ответ:» line: the pupil's parts are read into a claim (values, floats, no roots or
// any number), the claim is compared with the roots of the solved task in both directions, and a
// wrong one gets the most specific reason found. JudgeAnswer leaves its outcome in answerLine_,
// answerRight_ and answerMessage_; Answer turns these, with verdicts_ and firstError_, into the
// final verdict, so it has to run after the lines are judged. A later answer line overwrites what
// an earlier one left.
void Checker::Judge::JudgeAnswer(Parts parts)
{
    // «Ответ:» with nothing after it is a heading, not an answer.
    const ClauseWords said = ReadWords(parts);
    if (!said.noRoots && !said.anyNumber &&
        std::none_of(parts.begin(), parts.end(), [](const LinePart &p) { return p.kind == PartKind::Formula; }))
        return;
    // Counts from 1: Answer reads this line's verdict back at answerLine_ − 1, so that verdict
    // must already be in verdicts_. firstError_, in contrast, is an index from 0.
    answerLine_ = verdicts_.size();
    const Roots &truth = task_.Solved().working.roots;
    const std::string right = AnswerText(truth);
    const NameValues env = Env(goals_.front());
    // The values claimed: «x₁ = 3», «x = ±√2», or the values alone.
    struct Read {
        Claim claim;
        // Points into the tree of the parts that were read, so those parts must outlive the Read.
        const SchoolExpr *first = nullptr;
        bool simple = true;
    };
    const auto read = [&env](Parts what) {
        Read r;
        const ClauseWords words = ReadWords(what);
        if (words.anyNumber) {
            r.claim.every = true;
            return r;
        }
        if (words.noRoots)
            return r;
        for (const LinePart &part : what) {
            if (part.kind != PartKind::Formula)
                continue;
            // The claimed value is the last side of a chain: x = 6/2 = 3 claims 3. A chain with a
            // link other than equality claims nothing.
            const Formula &f = part.formula;
            const SchoolExpr &value = f.sides.back();
            if (f.sides.size() > 1 && !std::all_of(f.links.begin(), f.links.end(), IsEquality))
                continue;
            const Evaluation e = Evaluate(value, env);
            // A value with no exact form is kept as floats, which sends the comparison down the
            // float branch of correctClaim. If that fails too, the claim is marked unjudged below.
            if (e.failure == Failure::NotExact) {
                if (const auto floats = EvaluateFloat(value, env, kFloatBits)) {
                    r.claim.floats.insert(r.claim.floats.end(), floats->begin(), floats->end());
                    if (!r.first)
                        r.first = &value;
                    continue;
                }
            }
            if (e.failure != Failure::None) {
                r.claim.unjudged = true;
                continue;
            }
            if (!r.first)
                r.first = &value;
            r.simple = r.simple && (IsSimplified(value) || TypedDecimals(value));
            // values and decimals grow together: entry i of one belongs to entry i of the other,
            // and correctClaim indexes both with the same i.
            for (const Surd &v : e.values) {
                r.claim.values.push_back(v);
                r.claim.decimals.push_back(TypedDecimals(value));
            }
        }
        return r;
    };
    const auto correctClaim = [&truth, this](const Claim &claim) {
        if (claim.every || truth.kind == Roots::Kind::Every)
            return claim.every && truth.kind == Roots::Kind::Every;
        if (!truth.nested.empty() || !claim.floats.empty()) {
            // Roots under roots: compared as floats of many more digits than written.
            std::vector<std::pair<mpf_class, mpf_class>> written; // value, half a unit of its last digit
            for (std::size_t i = 0; i < claim.values.size(); ++i) {
                // A typed decimal stands for anything within half a unit of its last digit: 1,41
                // has two decimals, so half becomes 0.005, and √2 = 1.41421… is about 0.0042 away
                // and matches. Without decimals half stays 0 and Close decides.
                mpf_class half(0, kFloatBits);
                if (claim.decimals[i]) {
                    half = 0.5;
                    for (int d = 0; d < *claim.decimals[i]; ++d)
                        half /= 10;
                }
                written.push_back({ToFloat(claim.values[i], kFloatBits), half});
            }
            for (const mpf_class &f : claim.floats)
                written.push_back({f, mpf_class(0, kFloatBits)});
            const auto same = [](const std::pair<mpf_class, mpf_class> &w, const mpf_class &x) {
                return sgn(w.second) > 0 ? abs(w.first - x) <= w.second : Close(w.first, x, kFloatBits);
            };
            // Both directions are needed: the first test catches a root left out, the second a
            // value that is no root. Order and repeated values make no difference.
            return std::all_of(truthFloats_.begin(), truthFloats_.end(), [&](const mpf_class &x) {
                       return std::any_of(written.begin(), written.end(), [&](const auto &w) { return same(w, x); });
                   }) &&
                   std::all_of(written.begin(), written.end(), [&](const auto &w) {
                       return std::any_of(truthFloats_.begin(), truthFloats_.end(),
                                          [&](const mpf_class &x) { return same(w, x); });
                   });
        }
        const auto stands = [&](const Surd &exact) {
            for (std::size_t i = 0; i < claim.values.size(); ++i)
                if (Stands(exact, claim.values[i], claim.decimals[i]))
                    return true;
            return false;
        };
        // The same two-way test on exact values. With no roots and no values claimed both passes
        // hold, which is how «решений нет» comes out right.
        bool correct = std::all_of(truth.values.begin(), truth.values.end(), stands);
        for (std::size_t i = 0; correct && i < claim.values.size(); ++i)
            correct = std::any_of(truth.values.begin(), truth.values.end(),
                                  [&](const Surd &x) { return Stands(x, claim.values[i], claim.decimals[i]); });
        return correct;
    };
    Read r = read(parts);
    PupilLine again; // keeps the trees of a second reading alive
    if (!correctClaim(r.claim) && text_.find(',') != std::string::npos) {
        // «1,2» is a decimal, unless the answer is the list 1 and 2.
        std::string listed = text_;
        std::replace(listed.begin(), listed.end(), ',', ';');
        try {
            again = ReadPupilLine(listed);
            const auto word = std::find_if(again.parts.begin(), again.parts.end(),
                                           [](const LinePart &p) { return p.kind == PartKind::Word; });
            // The values follow the first word, so reading starts just after it. The second
            // reading replaces the first only if it is right; a wrong answer is therefore reported
            // as it was first read.
            if (word != again.parts.end()) {
                Read second = read(Parts(&*word + 1, again.parts.data() + again.parts.size()));
                if (correctClaim(second.claim))
                    r = second;
            }
        } catch (const SchoolInputError &) {
            // Not a list either: the first reading stands.
        }
    }
    const Claim &claim = r.claim;
    const SchoolExpr *firstWritten = r.first;
    const bool simple = r.simple;
    answerRight_ = false;
    answerMessage_.clear();
    // One value that could not be evaluated stops the judging here, even if the others match. The
    // line gets no Fail, and Answer shows this message instead.
    if (claim.unjudged) {
        answerMessage_ = "Ответ записан в виде, который проверка не умеет сравнивать; верный ответ: " + right;
        return;
    }
    const Values &truthValues = truth.values;
    const bool correct = correctClaim(claim);
    answerRight_ = correct;
    if (correct) {
        Simplified("x");
        if (!simple && firstWritten)
            Note("Ответ верный, но его можно упростить.", right, firstWritten->begin, "x");
        return;
    }
    // Where to point: the first value written, else the start of the line's first part, else
    // position 1.
    const std::size_t at = firstWritten ? firstWritten->begin : parts.empty() ? 1 : parts.front().position;
    // A forbidden value is looked for before the other reasons, being the most specific one.
    // rejected_ holds the values the pupil has rightly thrown out earlier, so claiming one again
    // counts here as well.
    for (std::size_t i = 0; i < claim.values.size(); ++i) {
        const Surd &v = claim.values[i];
        const bool rejected = std::find(rejected_.begin(), rejected_.end(), v) != rejected_.end();
        if (IsRestrictionZero(v) || rejected) {
            Fail(Rule::ExtraneousRoot,
                 "x = " + ShowValue(v) + " не входит в ОДЗ: при x = " + ShowValue(v) + " знаменатель " +
                     DenominatorAt(v) + " равен нулю, это посторонний корень.",
                 right, at);
            break;
        }
    }
    // With an error on an earlier line no new reason is sought: Answer then traces the wrong
    // answer back to that line.
    if (!Failed() && !firstError_) {
        const Goal &root = goals_.front();
        const auto k = Candidates(root);
        std::optional<Explanation> why;
        if (truth.kind == Roots::Kind::Listed)
            why = ExplainRootSet(truthValues, claim.values, std::nullopt);
        // Falls back on the root formula, using the first candidate a, b, c and D = b² − 4ac; for
        // x² − 5x + 6 = 0 that is 25 − 24 = 1.
        if (!why && !k.empty() && !claim.every) {
            const Coefficients &c = k.front();
            why = ExplainRoots(c, c.b * c.b - 4 * c.a * c.c, false, claim.values, true, std::nullopt);
        }
        if (why)
            Fail(why->rule, why->message, right, at);
        else if (claim.values.empty() && !claim.every)
            Fail(Rule::Arithmetic, "Корни у уравнения есть: " + ShowValues(truthValues) + ".", right, at);
        else
            Fail(Rule::Arithmetic, "Ответ неверен: корни уравнения — " +
                                       (truthValues.empty() ? std::string("их нет") : ShowValues(truthValues)) + ".",
                 right, at);
    }
}

AnswerVerdict Checker::Judge::Answer() const
{
    AnswerVerdict verdict;
    const std::string right = AnswerText(task_.Solved().working.roots);
    // Without an answer line the verdict keeps its default state and line, and gets just the
    // message.
    if (!answerLine_) {
        verdict.message = "Нет строки «Ответ: …». Верно: " + right;
        return verdict;
    }
    verdict.line = *answerLine_;
    if (answerRight_) {
        verdict.state = AnswerState::Right;
        verdict.message = "Ответ верный.";
        return verdict;
    }
    verdict.state = AnswerState::Wrong;
    const LineVerdict &line = verdicts_[*answerLine_ - 1];
    // The reasons go from the most direct to the most general: the message kept by JudgeAnswer,
    // the error on the answer line itself, an earlier error, and last a plain statement that the
    // answer is wrong.
    if (!answerMessage_.empty()) {
        verdict.message = answerMessage_;
    } else if (line.verdict == Verdict::Error) {
        verdict.rule = line.rule;
        verdict.message = line.message + " Верно: " + right;
    } else if (firstError_ && *firstError_ + 1 < *answerLine_) {
        verdict.rule = verdicts_[*firstError_].rule;
        verdict.message = "Ответ неверен из-за ошибки в строке " + std::to_string(*firstError_ + 1) + ". Верно: " + right;
    } else {
        verdict.message = "Ответ неверен. Верно: " + right;
    }
    return verdict;
}

} // namespace tamvel::algebra
