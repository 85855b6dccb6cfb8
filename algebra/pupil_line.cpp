// A line of a working split into formulas, words and separators. A comma
// between digits is a decimal comma, and one in x₁,₂ a subscript; elsewhere it
// parts the line. Cyrillic letters make words, except a run of letters that
// look like the Latin ones of a formula (а, в, с, к, Д, т, х) written close to
// it: 4ас, в² and «с = 3» are what a pupil on a Russian keyboard types.
#include "pupil_line.h"

#include "utf8.h"

#include <algorithm>
#include <array>
#include <optional>
#include <utility>

namespace tamvel::algebra {

namespace {

constexpr char32_t kEnd = 0xFFFFFFFE;

bool IsCyrillic(char32_t c) { return c >= 0x400 && c <= 0x4FF; }
bool IsDigit(char32_t c) { return c >= '0' && c <= '9'; }
bool IsBlank(char32_t c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == 0xA0 || (c >= 0x2000 && c <= 0x200A) ||
           c == 0x202F || c == 0x205F || c == 0x3000;
}
bool IsDash(char32_t c) { return c == 0x2014 || c == 0x2013; }
bool IsSubscriptDigit(char32_t c) { return c >= 0x2080 && c <= 0x2089; }

// The Latin letter a Cyrillic one stands for in a formula, or 0.
char32_t LatinLookalike(char32_t c)
{
    switch (c) {
    case 0x430: return 'a'; // а
    case 0x432: return 'b'; // в
    case 0x441: return 'c'; // с
    case 0x43A: return 'k'; // к
    case 0x414: return 'D'; // Д
    case 0x442: return 't'; // т
    case 0x445: return 'x'; // х
    default: return 0;
    }
}

char32_t Lower(char32_t c)
{
    if (c >= 0x410 && c <= 0x42F)
        return c + 0x20;
    if (c == 0x401)
        return 0x451;
    return c;
}

struct RelationSign {
    std::u32string_view text;
    Link link;
    std::string_view shown;
};

constexpr std::array<RelationSign, 12> kSigns = {{
    {U"<=", Link::LessEqual, "≤"},
    {U">=", Link::GreaterEqual, "≥"},
    {U"!=", Link::NotEqual, "≠"},
    {U"~=", Link::Approx, "≈"},
    {U"\u2264", Link::LessEqual, "≤"},
    {U"\u2265", Link::GreaterEqual, "≥"},
    {U"\u2260", Link::NotEqual, "≠"},
    {U"\u2248", Link::Approx, "≈"},
    {U"~", Link::Approx, "≈"},
    {U"=", Link::Equal, "="},
    {U"<", Link::Less, "<"},
    {U">", Link::Greater, ">"},
}};

class LineReader {
public:
    explicit LineReader(std::u32string chars) : chars_(std::move(chars)), aside_(chars_.size(), false)
    {
        // Brackets around a relation are words' brackets: «(a = 1)».
        std::vector<std::size_t> open;
        std::vector<bool> relation;
        for (std::size_t i = 0; i < chars_.size(); ++i) {
            const char32_t c = chars_[i];
            if (c == '(' || c == '[') {
                open.push_back(i);
                relation.push_back(false);
            } else if ((c == ')' || c == ']') && !open.empty()) {
                if (relation.back())
                    aside_[open.back()] = aside_[i] = true;
                open.pop_back();
                relation.pop_back();
            } else if (!relation.empty() && std::any_of(kSigns.begin(), kSigns.end(), [c](const RelationSign &s) {
                           return s.text.front() == c;
                       })) {
                relation.back() = true;
            }
        }
    }

    PupilLine Read()
    {
        while (i_ < chars_.size()) {
            const char32_t c = chars_[i_];
            if (IsCyrillic(c)) {
                const std::size_t end = RunEnd();
                if (Lookalikes(end)) {
                    if (!formulaStart_)
                        formulaStart_ = i_;
                    i_ = end;
                } else {
                    Word();
                }
            } else if (const std::size_t length = SeparatorHere()) {
                EndFormula();
                parts_.push_back({PartKind::Separator, {}, {}, c == '=' ? U'⇒' : c, i_ + 1});
                i_ += length;
            } else if (c == 0x2205) {
                EndFormula();
                parts_.push_back({PartKind::EmptySet, {}, {}, 0, i_ + 1});
                ++i_;
            } else {
                if (!formulaStart_ && !IsBlank(c))
                    formulaStart_ = i_;
                ++i_;
            }
        }
        EndFormula();
        return {std::move(parts_)};
    }

private:
    char32_t At(std::size_t i) const { return i < chars_.size() ? chars_[i] : kEnd; }

    // The last character before `i` that is not a blank, or kEnd.
    char32_t Before(std::size_t i) const
    {
        while (i > 0 && IsBlank(chars_[i - 1]))
            --i;
        return i > 0 ? chars_[i - 1] : kEnd;
    }
    std::size_t NextNonBlank(std::size_t i) const
    {
        while (i < chars_.size() && IsBlank(chars_[i]))
            ++i;
        return i;
    }

    static bool IsFormulaCharacter(char32_t c)
    {
        return c != kEnd && !IsBlank(c) && !IsCyrillic(c) && c != ',' && c != ';' && c != '.' && !IsDash(c) &&
               c != 0x21D2 && c != 0x2192 && c != '{' && c != '}';
    }

    std::size_t RunEnd() const
    {
        std::size_t end = i_;
        while (end < chars_.size() && IsCyrillic(chars_[end]))
            ++end;
        return end;
    }

    // Whether the run of Cyrillic letters up to `end` is made of letters that
    // look like Latin ones and touches a formula or stands before a relation
    // sign: the letters of a formula.
    bool Lookalikes(std::size_t end) const
    {
        for (std::size_t i = i_; i < end; ++i)
            if (!LatinLookalike(chars_[i]))
                return false;
        if ((i_ > 0 && IsFormulaCharacter(chars_[i_ - 1])) || IsFormulaCharacter(At(end)))
            return true;
        const char32_t next = At(NextNonBlank(end));
        return std::any_of(kSigns.begin(), kSigns.end(), [next](const RelationSign &s) { return s.text.front() == next; });
    }

    void Word()
    {
        EndFormula();
        const std::size_t begin = i_;
        std::string word;
        while (i_ < chars_.size() &&
               (IsCyrillic(chars_[i_]) || (chars_[i_] == '-' && IsCyrillic(At(i_ + 1)) && i_ > begin))) {
            AppendUtf8(word, Lower(chars_[i_]));
            ++i_;
        }
        parts_.push_back({PartKind::Word, {}, std::move(word), 0, begin + 1});
    }

    // The length of a separator here, 0 for a character of a formula.
    std::size_t SeparatorHere() const
    {
        const char32_t c = chars_[i_];
        const char32_t before = i_ > 0 ? chars_[i_ - 1] : kEnd;
        const char32_t after = At(i_ + 1);
        if (aside_[i_])
            return 1;
        switch (c) {
        case ',':
            // 0,5, x₁,₂ and x₃,₄ belong to the formula.
            return (IsDigit(before) && IsDigit(after)) || (IsSubscriptDigit(before) && IsSubscriptDigit(after)) ? 0 : 1;
        case '.':
            return IsDigit(before) && IsDigit(after) ? 0 : 1;
        case ';':
        case '{':
        case '}':
        case 0x21D2: // ⇒
        case 0x2192: // →
            return 1;
        case ':':
            // «Ответ:», «… k = 2:» and «множитель 4x: 4x(x − 1)» end a part, as in
            // print; 6 : 3 and 6:3 divide.
            if (!formulaStart_ || !IsFormulaCharacter(At(NextNonBlank(i_ + 1))))
                return 1;
            return IsBlank(after) && !IsBlank(before) ? 1 : 0;
        case '=':
            return after == '>' ? 2 : 0;
        default:
            break;
        }
        if (IsDash(c)) {
            // A dash between two operands is a minus typed as a dash.
            const char32_t next = At(NextNonBlank(i_ + 1));
            const bool operandBefore = formulaStart_ && (IsDigit(Before(i_)) || Before(i_) == ')' ||
                                                          (!IsCyrillic(Before(i_)) && Before(i_) != kEnd &&
                                                           std::u32string_view(U"+-−*/:·×=<>≠≤≥≈(^").find(Before(i_)) == std::u32string_view::npos));
            return operandBefore && IsFormulaCharacter(next) ? 0 : 1;
        }
        return 0;
    }

    void EndFormula()
    {
        if (!formulaStart_)
            return;
        std::size_t end = i_;
        while (end > *formulaStart_ && IsBlank(chars_[end - 1]))
            --end;
        LinePart part;
        part.kind = PartKind::Formula;
        part.position = *formulaStart_ + 1;
        part.formula = ReadFormula(*formulaStart_, end);
        parts_.push_back(std::move(part));
        formulaStart_.reset();
    }

    Formula ReadFormula(std::size_t begin, std::size_t end) const
    {
        Formula formula;
        formula.begin = begin + 1;
        formula.end = end + 1;
        std::size_t sideBegin = begin;
        const RelationSign *before = nullptr;
        for (std::size_t i = begin; i <= end;) {
            const RelationSign *sign = nullptr;
            if (i < end)
                for (const RelationSign &s : kSigns)
                    if (std::u32string_view(chars_).substr(i, end - i).starts_with(s.text)) {
                        sign = &s;
                        break;
                    }
            if (!sign && i < end) {
                ++i;
                continue;
            }
            if (NextNonBlank(sideBegin) >= i) {
                if (sign)
                    Refuse(i + 1, "перед знаком «" + std::string(sign->shown) + "» ничего нет.");
                Refuse(formula.linkAt.back(), "после знака «" + std::string(before->shown) + "» ничего нет.");
            }
            formula.sides.push_back(ReadSide(sideBegin, i));
            if (!sign)
                break;
            formula.links.push_back(sign->link);
            formula.linkAt.push_back(i + 1);
            before = sign;
            i += sign->text.size();
            sideBegin = i;
        }
        return formula;
    }

    [[noreturn]] static void Refuse(std::size_t position, std::string_view problem)
    {
        throw SchoolInputError(position, AtPosition(position, problem));
    }

    // Characters [begin, end) read as an expression, blanks standing in for
    // what comes before so that positions count from the start of the line.
    SchoolExpr ReadSide(std::size_t begin, std::size_t end) const
    {
        std::string text(begin, ' ');
        for (std::size_t i = begin; i < end; ++i) {
            char32_t c = chars_[i];
            if (IsDash(c))
                c = 0x2212;
            else if (const char32_t latin = LatinLookalike(c))
                c = latin;
            AppendUtf8(text, c);
        }
        return ReadSchoolLine(text, Expect::Expression, Notation::Working).left;
    }

    std::u32string chars_;
    std::vector<bool> aside_; // a bracket that only sets words apart
    std::size_t i_ = 0;
    std::optional<std::size_t> formulaStart_;
    std::vector<LinePart> parts_;
};

} // namespace

PupilLine ReadPupilLine(std::string_view text)
{
    std::u32string chars;
    for (std::size_t i = 0; i < text.size();) {
        if (chars.size() == kMaxPupilLine)
            throw SchoolInputError(kMaxPupilLine + 1, "Строка длиннее 1000 знаков.");
        const char32_t c = DecodeUtf8(text, i);
        if (c == kNotUtf8)
            throw SchoolInputError(chars.size() + 1, AtPosition(chars.size() + 1, "текст не в кодировке UTF-8."));
        chars.push_back(c);
    }
    return LineReader(std::move(chars)).Read();
}

} // namespace tamvel::algebra
