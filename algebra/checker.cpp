// The checker's state between lines: the task and the equations on the way,
// a line taken apart into its parts, and the verdicts.
#include "checker.h"

#include "judge_state.h"
#include "plain_text.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace tamvel::algebra {

namespace {

// Judges a pupil's working one line at a time. Add opens a verdict, Interpret cuts the read line
// into clauses, and JudgeClause hands their formulas on; results come back through Fail, Note and
// Kind, which write to the newest verdict. The goals hold the equations under way with the names
// written for them, and Candidates, FormulaRoots and Env turn these into the values a line is
// compared with. Lines must be added in order, because goals, known values and pending notes carry
// over from one to the next.
bool StartsWith(const std::string &word, std::string_view prefix) { return word.starts_with(prefix); }

} // namespace

ClauseWords ReadWords(std::span<const LinePart> parts)
{
    ClauseWords words;
    // These three flags last for the whole clause, so «не» turns the verbs of acceptance after it
    // into rejections even with other words in between, while one before it still accepts.
    bool no = false;
    bool roots = false;
    bool none = false;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const LinePart &part = parts[i];
        if (part.kind == PartKind::EmptySet)
            words.noRoots = true;
        if (part.kind != PartKind::Word)
            continue;
        const std::string &w = part.word;
        if (w == "не")
            no = true;
        else if (StartsWith(w, "входит") || StartsWith(w, "подходит") || StartsWith(w, "удовлетвор") ||
                 StartsWith(w, "принадлеж"))
            (no ? words.reject : words.accept) = true;
        else if (StartsWith(w, "посторон"))
            words.reject = true;
        else if (StartsWith(w, "корн") || StartsWith(w, "корен") || StartsWith(w, "решени"))
            roots = true;
        else if (w == "нет")
            none = true;
        else if (w == "два" || w == "две")
            words.count = 2;
        else if (w == "один" || w == "одно" || StartsWith(w, "единствен"))
            words.count = 1;
        else if (w == "или" || w == "и")
            words.either = true;
        else if (w == "если" || w == "при" || w == "пусть")
            words.oneCase = true;
        else if (StartsWith(w, "любое") || StartsWith(w, "любой"))
            words.anyNumber = true;
    }
    if (roots && none)
        words.noRoots = true;
    // A number word counts roots only beside a word for roots or solutions. Otherwise «два» or
    // «один» in ordinary prose would be judged as a claim about how many there are.
    if (!roots)
        words.count.reset();
    return words;
}

namespace {

// "2 корня": a count written in digits before the word.
std::optional<int> CountInDigits(std::span<const LinePart> parts)
{
    for (std::size_t i = 0; i + 1 < parts.size(); ++i) {
        const LinePart &part = parts[i];
        // A lone number is read as a formula with one side, so the count and its noun arrive as
        // two neighbouring parts. Stopping the loop at i + 1 < size keeps the look ahead inside
        // the span.
        if (part.kind != PartKind::Formula || part.formula.sides.size() != 1 || parts[i + 1].kind != PartKind::Word ||
            !StartsWith(parts[i + 1].word, "корн"))
            continue;
        const SchoolExpr &n = part.formula.sides.front();
        if (n.kind == SchoolKind::Number && n.form == NumberForm::Integer && n.value >= 0 && n.value <= 4)
            return static_cast<int>(n.value.get_num().get_si());
    }
    return std::nullopt;
}

bool IsSeparator(const LinePart &part) { return part.kind == PartKind::Separator; }

} // namespace

// ---- the task ---------------------------------------------------------------

Task::Task(std::string_view text) : text_(text), solved_(SolveEquation(text))
{
    // SolveEquation has already run in the initializer list, so an equation it refuses throws
    // before this second reading. The sides are kept for the judge, which needs the written
    // denominators and the line itself.
    equation_ = std::make_unique<ReadEquationSides>(ReadEquation(text));
}

Task::~Task() = default;

// ---- the judge: state and verdicts --------------------------------------------

Checker::Judge::Judge(const Task &task) : task_(task)
{
    const ReadEquationSides &eq = task.Equation();
    for (const auto *side : {&eq.left, &eq.right})
        for (const Denominator &d : side->denominators)
            restrictions_ = restrictions_ * d.zero;
    Goal goal;
    // Cross-multiplying can bring in zeros of the denominators, so they are taken out below. For
    // x²/(x − 2) = 4/(x − 2) this is (x − 2)²(x + 2); dropping the forbidden 2 leaves x + 2 as the
    // goal's set.
    const Poly numerator = eq.left.numerator * eq.right.denominator - eq.right.numerator * eq.left.denominator;
    const Roots &roots = task.Solved().working.roots;
    goal.every = roots.kind == Roots::Kind::Every;
    if (!goal.every) {
        goal.set = SquareFree(WithoutRootsOf(numerator, restrictions_));
        // Roots under roots are not Surds: the set stands for them.
        if (roots.nested.empty())
            goal.roots = roots.values;
    }
    for (const Surd &x : roots.values)
        truthFloats_.push_back(ToFloat(x, kFloatBits));
    for (const NestedRoot &x : roots.nested) {
        // Computes (p + q√radicand)/s. Each operand is given kFloatBits explicitly, because an
        // mpf_class made without a precision takes GMP's default one.
        mpf_class root = ToFloat(x.radicand(), kFloatBits);
        mpf_sqrt(root.get_mpf_t(), root.get_mpf_t());
        truthFloats_.push_back(mpf_class((mpf_class(x.p(), kFloatBits) + mpf_class(x.q(), kFloatBits) * root) /
                                             mpf_class(x.s(), kFloatBits),
                                         kFloatBits));
    }
    goal.left = eq.line.left;
    goal.right = eq.line.right;
    goal.difference = eq.difference;
    if (auto value = EquationOf(eq.line.left, eq.line.right, 'x')) {
        // A product written equal to zero: each factor is a way on.
        const SchoolExpr &l = WithoutBrackets(eq.line.left), &r = WithoutBrackets(eq.line.right);
        // Zero may stand on either side, so 0 = x(3x − 2) is split like x(3x − 2) = 0. Both give
        // the branches x and 3x − 2; a constant factor has degree 0 and gives none.
        const SchoolExpr *product = r.kind == SchoolKind::Number && r.value == 0 ? &l
                                    : l.kind == SchoolKind::Number && l.value == 0 ? &r
                                                                                    : nullptr;
        if (product && product->kind == SchoolKind::Product)
            for (const SchoolExpr &factor : product->children)
                if (auto f = Expand(factor, 'x'); f && f->denominator.IsConstant() && f->numerator.Degree() >= 1)
                    goal.branches.push_back(SquareFree(WithoutRootsOf(f->numerator, restrictions_)));
    }
    goals_.push_back(std::move(goal));
}

const LineVerdict &Checker::Judge::Add(std::string_view text)
{
    // The verdict is added before anything is read, because Fail, Note and Kind write to
    // verdicts_.back(). A blank line keeps this default one, Ok and Empty.
    verdicts_.emplace_back();
    text_ = text;
    const bool blank = std::all_of(text.begin(), text.end(), [](char c) { return c == ' ' || c == '\t' || c == '\r'; });
    if (!blank) {
        verdicts_.back().kind = LineKind::Text;
        try {
            const PupilLine line = ReadPupilLine(text);
            Interpret(line);
        } catch (const SchoolInputError &error) {
            LineVerdict &v = verdicts_.back();
            // Starts again from a fresh verdict, so nothing set before the exception survives
            // beside the reader's message. Errors thrown while a clause is judged are caught in
            // Interpret and do not reach this point.
            v = LineVerdict{};
            v.verdict = Verdict::Unreadable;
            v.kind = LineKind::Text;
            v.message = error.what();
            v.position = error.position();
        }
    }
    LineVerdict &v = verdicts_.back();
    if (v.verdict == Verdict::Error && !firstError_)
        firstError_ = verdicts_.size() - 1;
    else if (v.verdict != Verdict::Error && v.verdict != Verdict::Unreadable && firstError_) {
        // Judged by the pupil's own values only when the truth alone would
        // not take it: a line right either way (D = 25 after a wrong b whose
        // square is the same) is simply right.
        Judge alone(task_);
        // The second judge has seen no earlier line, so its firstError_ is empty and its own Add
        // cannot come to this branch: the nesting stops at one level.
        v.carried = alone.Add(text).verdict == Verdict::Error;
    }
    // The reference points into a vector that the next Add may move, so a caller that needs the
    // verdict longer must copy it.
    return v;
}

void Checker::Judge::Interpret(const PupilLine &line)
{
    const std::vector<LinePart> &parts = line.parts;
    const auto firstWord = std::find_if(parts.begin(), parts.end(), [](const LinePart &p) { return !IsSeparator(p); });
    // Leading separators are skipped to find the first word. An answer line is judged as a whole
    // from the part after that word and never goes through the clause loop below.
    if (firstWord != parts.end() && firstWord->kind == PartKind::Word && StartsWith(firstWord->word, "ответ")) {
        Kind(LineKind::Answer);
        JudgeAnswer(Parts(&*firstWord + 1, parts.data() + parts.size()));
        return;
    }
    if (firstWord != parts.end() && firstWord->kind == PartKind::Word && firstWord->word == "одз") {
        Kind(LineKind::Restriction);
        // The size counts the verdict just added, so this is a line number from 1. Note and
        // firstError_ store size − 1, an index from 0; the two must not be mixed.
        restrictionLines_.push_back(verdicts_.size());
    }
    if (firstWord != parts.end() && firstWord->kind == PartKind::Word && firstWord->word == "проверка")
        checkLines_.push_back(verdicts_.size());
    std::size_t begin = 0;
    // Runs one step past the last part so that the final clause is judged without a closing
    // separator. For the parts A, separator, B, clauses are cut at i = 1 and i = 3; neighbouring
    // separators give an empty clause, which is skipped.
    for (std::size_t i = 0; i <= parts.size(); ++i) {
        if (i < parts.size() && !IsSeparator(parts[i]))
            continue;
        if (i > begin) {
            // Each clause has its own try, so one that cannot be judged does not keep the rest of
            // the line from being judged.
            try {
                JudgeClause(Parts(parts.data() + begin, i - begin));
            } catch (const std::domain_error &) {
                // Values this exact arithmetic cannot hold: the clause is not judged.
            } catch (const SchoolInputError &) {
                // Past the limits on expanding: the clause is not judged.
            }
        }
        begin = i + 1;
    }
}

void Checker::Judge::JudgeClause(Parts parts)
{
    ClauseWords words = ReadWords(parts);
    // A count in digits takes precedence over one in words. It is read separately because
    // ReadWords looks at words and the empty-set sign, not at formulas.
    if (const auto digits = CountInDigits(parts))
        words.count = digits;
    // The pointers lead into the caller's parts and last only for this call. A formula with a
    // single side states no relation, so there is nothing in it to judge.
    std::vector<const Formula *> formulas;
    for (const LinePart &part : parts)
        if (part.kind == PartKind::Formula && part.formula.sides.size() > 1)
            formulas.push_back(&part.formula);
    // «Корней нет» has no count and is judged as 0. There is no return here: in «D > 0, два корня»
    // the formulas of the same clause must still be judged. Interpret passes no empty clause, so
    // parts.front() exists.
    if (words.count || (words.noRoots && formulas.empty())) {
        Kind(LineKind::Conclusion);
        JudgeCount(words.count.value_or(0), parts.front().position);
    }
    // x = 0 или 3x − 2 = 0: one equation made of parts.
    const auto inX = [](const Formula *f) {
        return std::all_of(f->links.begin(), f->links.end(), IsEquality) &&
               std::any_of(f->sides.begin(), f->sides.end(), [](const SchoolExpr &s) { return Contains(s, SchoolKind::Unknown); });
    };
    // The formulas are judged together because each alone gives only some of the roots, as x = 0
    // does for x(3x − 2) = 0. Words of rejection or acceptance turn the clause into a statement
    // about values, so those go one by one.
    if (words.either && formulas.size() >= 2 && std::all_of(formulas.begin(), formulas.end(), inX) &&
        !words.reject && !words.accept) {
        Kind(LineKind::Equation);
        JudgeEquation(formulas, 'x');
        return;
    }
    for (const Formula *f : formulas)
        JudgeFormula(*f, words);
}

// The first error on a line stands and later ones are dropped; a note gives way to an error. The
// pending note has to go too, or a later Simplified would reset this verdict to Ok and lose the
// error.
void Checker::Judge::Fail(Rule rule, std::string message, std::string correct, std::size_t position)
{
    LineVerdict &v = verdicts_.back();
    if (v.verdict == Verdict::Error)
        return;
    v.verdict = Verdict::Error;
    v.rule = rule;
    v.message = std::move(message);
    v.correct = std::move(correct);
    v.position = position;
    // A note the error replaces is not waiting any more.
    std::erase_if(notes_, [this](const Pending &p) { return p.line == verdicts_.size() - 1; });
}

// Takes effect only on a line that is still Ok, so it hides neither an error nor an earlier note.
// The line's index and the family are kept so that Simplified can take the note back.
void Checker::Judge::Note(std::string message, std::string correct, std::size_t position, std::string family)
{
    LineVerdict &v = verdicts_.back();
    if (v.verdict != Verdict::Ok)
        return;
    v.verdict = Verdict::Note;
    v.rule = Rule::NotSimplified;
    v.message = std::move(message);
    v.correct = std::move(correct);
    v.position = position;
    notes_.push_back({verdicts_.size() - 1, std::move(family)});
}

void Checker::Judge::Simplified(const std::string &family)
{
    // The predicate both picks the pending notes and clears their lines. Each such verdict is
    // rebuilt as Ok with no rule or message, keeping only its kind and whether it was carried.
    std::erase_if(notes_, [&](const Pending &p) {
        if (p.family != family)
            return false;
        LineVerdict &v = verdicts_[p.line];
        const bool carried = v.carried;
        const LineKind kind = v.kind;
        v = LineVerdict{};
        v.kind = kind;
        v.carried = carried;
        return true;
    });
}

void Checker::Judge::Kind(LineKind kind)
{
    LineVerdict &v = verdicts_.back();
    // The first specific kind wins. A line opened by «ОДЗ» stays a Restriction even if a formula
    // in it later asks for another kind.
    if (v.kind == LineKind::Text || v.kind == LineKind::Empty)
        v.kind = kind;
}

void Checker::Judge::Record(const std::string &name, const Values &values, bool wrong)
{
    const std::string shown = Shown(name);
    const KnownValue known{shown, ShowValues(values), wrong};
    // A name written again changes its entry in place, so the list keeps the order in which names
    // were first met. writtenNames_ gains an entry each time, with the line number from 1.
    const auto at = std::find_if(known_.begin(), known_.end(), [&](const KnownValue &k) { return k.name == shown; });
    if (at == known_.end())
        known_.push_back(known);
    else
        *at = known;
    writtenNames_.push_back({verdicts_.size(), name});
}

// ---- the equations on the way -----------------------------------------------

Goal *Checker::Judge::TopOf(char letter)
{
    // Goes from the newest goal back, so the latest equation in this letter is the one found. The
    // pointer leads into goals_ and must not be kept across a change of that list.
    for (std::size_t i = goals_.size(); i-- > 0;)
        if (goals_[i].letter == letter)
            return &goals_[i];
    return nullptr;
}

Goal Checker::Judge::MakeGoal(const Poly &set, char letter) const
{
    Goal goal;
    goal.letter = letter;
    goal.set = set;
    goal.roots = RealRoots(set);
    return goal;
}

std::vector<Coefficients> Checker::Judge::Candidates(const Goal &g) const
{
    // A goal whose coefficients are already chosen offers just those. Otherwise a difference of
    // degree 2 is required, which also makes the division by p.At(2) below possible.
    if (g.chosen)
        return {*g.chosen};
    if (!g.difference || g.difference->Degree() != 2)
        return {};
    const Poly &p = *g.difference;
    // The coefficients as written and as a pupil may have made them without
    // writing the equation again: cleared of fractions and common factors,
    // divided by a, times 10 or 100 for decimals; each also times −1.
    const Coefficients written{p.At(2), p.At(1), p.At(0)};
    const Coefficients textbook = Normalized(p);
    std::vector<Coefficients> scaled{written, textbook, {1, p.At(1) / p.At(2), p.At(0) / p.At(2)}};
    for (const Rational &ten : {Rational(10), Rational(100)}) {
        const Coefficients k{written.a * ten, written.b * ten, written.c * ten};
        // Kept only if the factor clears every fraction and there was one to clear. For 0,1x² +
        // 0,25x − 1 ten leaves 2,5 and is dropped, while a hundred gives 10, 25, −100.
        if (k.a.get_den() == 1 && k.b.get_den() == 1 && k.c.get_den() == 1 &&
            (written.a.get_den() != 1 || written.b.get_den() != 1 || written.c.get_den() != 1))
            scaled.push_back(k);
    }
    std::vector<Coefficients> all;
    for (const Coefficients &k : scaled) {
        all.push_back(k);
        all.push_back({-k.a, -k.b, -k.c});
    }
    const auto given = [&g](const char *name) -> std::optional<Surd> {
        const auto at = g.names.find(name);
        if (at == g.names.end() || at->second.size() != 1)
            return std::nullopt;
        return at->second.front();
    };
    std::vector<Coefficients> fit;
    // Drops the sets that contradict what the pupil wrote. For −x² + 5x − 6 = 0 with a = 1
    // written, (1, −5, 6) remains. The equation's own coefficients are tried first and so lead the
    // list if they fit, which matters because callers use front().
    for (const Coefficients &k : all) {
        const auto a = given("a"), b = given("b"), c = given("c");
        if ((a && *a != Surd(k.a)) || (b && *b != Surd(k.b)) || (c && *c != Surd(k.c)))
            continue;
        if (std::none_of(fit.begin(), fit.end(), [&k](const Coefficients &f) { return f.a == k.a && f.b == k.b && f.c == k.c; }))
            fit.push_back(k);
    }
    if (fit.empty()) {
        // The pupil's own coefficients, wrong as they are, with the rest from the equation.
        Coefficients own = written;
        // With 2x² − 7x + 3 = 0 and both a = 2 and b = 7 written, no set fits, so the result is
        // (2, 7, 3). A zero a is refused because FormulaRoots divides by it.
        for (auto [name, member] : {std::pair{"a", &Coefficients::a}, {"b", &Coefficients::b}, {"c", &Coefficients::c}})
            if (const auto v = given(name); v && v->IsRational())
                own.*member = v->ToRational();
        if (own.a != 0)
            fit.push_back(own);
    }
    return fit;
}

std::optional<Values> Checker::Judge::FormulaRoots(const Goal &g) const
{
    // No value means the roots cannot be told yet; an empty list means the discriminant is
    // negative and there are none. Callers must keep the two apart.
    if (!g.disc)
        return std::nullopt;
    const auto k = Candidates(g);
    if (k.empty())
        return std::nullopt;
    const Rational &d = g.disc->value;
    if (sgn(d) < 0)
        return Values{};
    // The half form uses b/2 and a in place of b and 2a. For x² − 6x + 5 with D₁ = 4 it gives 3 ∓
    // 2, and with D = 16 the full form gives (6 ∓ 4)/2: 1 and 5 both times.
    const Rational b = g.disc->half ? Rational(k.front().b / 2) : k.front().b;
    const Rational den = g.disc->half ? k.front().a : Rational(2 * k.front().a);
    const Surd r = Surd::SquareRoot(d);
    const Surd scale(Rational(1 / den));
    // The stored discriminant is used as it is, not worked out again from the coefficients, so a
    // wrong one carries into the roots. With a negative a the first root is the larger; for zero
    // both are equal and one is dropped.
    Values roots{(Surd(Rational(-b)) - r) * scale, (Surd(Rational(-b)) + r) * scale};
    if (d == 0)
        roots.pop_back();
    return roots;
}

std::vector<Values> Checker::Judge::RootOptions(const Goal &g) const
{
    // Gathers the root lists a line may be measured against: by the formula, from the goal's
    // equation, and as claimed. Nothing removes repeats, so the same list may occur twice.
    std::vector<Values> options;
    if (auto formula = FormulaRoots(g))
        options.push_back(std::move(*formula));
    if (g.roots)
        options.push_back(*g.roots);
    if (!g.claimed.empty())
        options.push_back(g.claimed);
    return options;
}

NameValues Checker::Judge::Env(const Goal &g, bool swapRoots) const
{
    NameValues env = g.names;
    // Adds a name only if it is absent, so what the goal already holds is never replaced by a
    // computed value.
    const auto fill = [&env](const std::string &name, Values v) {
        if (!env.contains(name))
            env.emplace(name, std::move(v));
    };
    const auto k = Candidates(g);
    if (!k.empty()) {
        const auto one = [&env](const char *name) -> std::optional<Rational> {
            const auto at = env.find(name);
            if (at == env.end() || at->second.size() != 1 || !at->second.front().IsRational())
                return std::nullopt;
            return at->second.front().ToRational();
        };
        fill("a", {Surd(k.front().a)});
        fill("b", {Surd(k.front().b)});
        fill("c", {Surd(k.front().c)});
        // Read back from the environment, not from the candidate, so the pupil's own values feed
        // what follows. For 2, −7, 3 this gives k = −7/2, D = 49 − 24 = 25, p = −7/2 and q = 3/2;
        // a written k likewise feeds D1.
        const auto a = one("a"), b = one("b"), c = one("c");
        if (a && b && c && *a != 0) {
            fill("k", {Surd(Rational(*b / 2))});
            const auto half = one("k");
            fill("D", {Surd(Rational(*b * *b - 4 * *a * *c))});
            if (half)
                fill("D1", {Surd(Rational(*half * *half - *a * *c))});
            fill("p", {Surd(Rational(*b / *a))});
            fill("q", {Surd(Rational(*c / *a))});
        }
    }
    Values roots;
    if (const auto formula = FormulaRoots(g); formula && g.disc)
        roots = *formula;
    else if (g.roots)
        roots = *g.roots;
    const std::string letter(1, g.letter);
    // swapRoots exchanges the first and second names, for a pupil who numbers the roots the other
    // way; the joint name holds both regardless. A single root answers to all three names, and any
    // other number of roots adds none.
    if (roots.size() == 2) {
        fill(letter + "1", {roots[swapRoots ? 1 : 0]});
        fill(letter + "2", {roots[swapRoots ? 0 : 1]});
        fill(letter + "1,2", roots);
    } else if (roots.size() == 1) {
        fill(letter + "1", roots);
        fill(letter + "2", roots);
        fill(letter + "1,2", roots);
    }
    return env;
}

std::vector<Poly> Checker::Judge::Branches(const Goal &g) const
{
    std::vector<Poly> branches = g.branches;
    // Each rational value of t leads back to an equation in the first letter: with x² substituted,
    // t = 4 gives x² − 4. An irrational t is passed over because Poly has rational coefficients.
    if (g.substitution)
        for (const Surd &t : g.tValues)
            if (t.IsRational())
                branches.push_back(SquareFree(WithoutRootsOf(*g.substitution - Poly(t.ToRational()), restrictions_)));
    return branches;
}

bool Checker::Judge::FindGoal(char letter, const std::function<bool(const Values &)> &fits, const Poly *set)
{
    // Tries the newest goal first and compares either by the polynomial's real roots, if a set is
    // given, or by the predicate. A match drops the goals after it, which makes it current again;
    // without a match goals_ is unchanged.
    for (std::size_t i = goals_.size(); i-- > 0;) {
        Goal &g = goals_[i];
        if (g.letter != letter || g.opaque)
            continue;
        if ((set && !g.every && SameRealRoots(*set, g.set)) || (!set && g.roots && fits(*g.roots))) {
            goals_.resize(i + 1);
            return true;
        }
        // Branches returns a new list, so branch stays valid while goals_ is resized and pushed
        // to. The reference g may not, and must not be used after that.
        for (const Poly &branch : Branches(g)) {
            const auto roots = RealRoots(branch);
            if ((set && SameRealRoots(*set, branch)) || (!set && roots && fits(*roots))) {
                goals_.resize(i + 1);
                goals_.push_back(MakeGoal(branch, letter));
                return true;
            }
        }
    }
    return false;
}

Values Checker::Judge::WithoutRestrictions(Values values) const
{
    std::erase_if(values, [this](const Surd &x) { return IsRestrictionZero(x); });
    return values;
}

bool Checker::Judge::IsRestrictionZero(const Surd &x) const
{
    // restrictions_ is the product of the denominators' polynomials, so it vanishes at x exactly
    // when one of them does. A constant product forbids nothing.
    return !restrictions_.IsConstant() && restrictions_.Value(x).IsZero();
}

std::string Checker::Judge::DenominatorAt(const Surd &x) const
{
    const ReadEquationSides &eq = task_.Equation();
    // Searches the left side before the right and returns the first written denominator that
    // vanishes at x; empty text means none does.
    for (const auto *side : {&eq.left, &eq.right})
        for (const Denominator &d : side->denominators)
            if (d.zero.Value(x).IsZero())
                return ShowExpr(WithoutBrackets(*d.written));
    return "";
}

std::string Checker::Judge::StandardForm(const Goal &g) const
{
    if (g.difference && !g.difference->IsZero()) {
        Poly p = *g.difference;
        // Shown with a positive leading coefficient: −x² + 5x − 6 becomes x² − 5x + 6 = 0. If the
        // difference is missing or zero, the two sides are shown as written instead.
        if (sgn(p.Leading()) < 0)
            p = -p;
        return PlainText(Eq(ToExpr(p, std::string(1, g.letter)), Digits("0")));
    }
    if (g.left && g.right)
        return ShowExpr(*g.left) + " = " + ShowExpr(*g.right);
    return "";
}

std::optional<std::string> Checker::Judge::Slip(const SchoolExpr &right, const SchoolExpr &wrong,
                                                const NameValues &env) const
{
    const auto d = FirstDifference(right, wrong, env);
    if (!d)
        return std::nullopt;
    // A plain number needs no value beside it, so the message just sets it against what was
    // written. Any other expression is shown with its value, as in b² = 49 against −49.
    if (d->right->kind == SchoolKind::Number)
        return ShowExpr(*d->right) + ", а не " + ShowExpr(*d->wrong) + ".";
    return ShowExpr(*d->right) + " = " + ShowValues(d->rightValues) + ", а не " + ShowValues(d->wrongValues) + ".";
}

std::string Checker::Judge::Slip(const std::string &head, const SchoolExpr &wrong, const Values &right,
                                 const Values &got, const std::optional<ChainLinks> &links, const SchoolExpr *before,
                                 const NameValues &env) const
{
    // Goes from the most exact explanation to the most general: a difference from the expression
    // before, then one from the textbook's link, and at the end just the right and wrong values
    // under the head.
    if (before)
        if (auto slip = Slip(*before, wrong, env))
            return *slip;
    if (links) {
        // The textbook's link one stage before the pupil's, on the same numbers.
        const Stage stage = StageOf(wrong);
        // Looks back from the stage before the pupil's and skips stages without a link. The break
        // after the first link present means earlier ones are not tried, even if that one shows no
        // difference. A signed index lets the loop end below 0.
        for (int s = static_cast<int>(stage) - 1; s >= 0; --s) {
            const auto &text = links->stages[static_cast<std::size_t>(s)];
            if (!text)
                continue;
            if (const auto link = ReadLink(*text))
                if (auto slip = Slip(*link, wrong, env))
                    return *slip;
            break;
        }
    }
    return head + " = " + ShowValues(right) + ", а не " + ShowValues(got) + ".";
}

// ---- the checker -------------------------------------------------------------------

Checker::Checker(const Task &task) : judge_(std::make_unique<Judge>(task)) {}
// Defined here because the header only declares Judge, and unique_ptr needs the complete type to
// destroy it.
Checker::~Checker() = default;

const LineVerdict &Checker::Add(std::string_view line) { return judge_->Add(line); }
const std::vector<LineVerdict> &Checker::Verdicts() const { return judge_->Verdicts(); }
AnswerVerdict Checker::Answer() const { return judge_->Answer(); }
std::vector<KnownValue> Checker::Known() const { return judge_->Known(); }
std::string Checker::Hint() const { return judge_->Hint(); }

CheckedWorking CheckWorking(const Task &task, std::span<const std::string> lines)
{
    Checker checker(task);
    for (const std::string &line : lines)
        checker.Add(line);
    // Collected after the last line, because a later line can still take back a note on an earlier
    // one. The verdicts are copied out, since the checker ends with this call.
    return {checker.Verdicts(), checker.Answer()};
}

} // namespace tamvel::algebra
