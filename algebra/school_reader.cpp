// The reader of school notation: recursive descent over code points, one
// level of recursion per bracket, so its depth is bounded by kMaxBrackets.
//
// Grammar (blanks anywhere between tokens):
//   line    = side [relation side]
//   side    = [sign] chain {("+" | "-") chain}
//   chain   = unit {("·" | "*" | "×") unit | ("/" | ":") factor}
//   unit    = factor {factor starting with x or a bracket}     (2x, x(x + 1))
//   factor  = primary [("^" digits) | superscript digits]
//   primary = number | x | "(" side ")" | "[" side "]"
// A sign stands only at the start of a side, so −−x and 2·−3 are refused
// (school writes 2·(−3)) and no chain of signs can nest. Products and
// quotients go from left to right; a divisor followed by a factor without a
// sign (x/2x) is refused as ambiguous. An integer over an integer at the
// start of a unit (3/4 in 3/4x) is one number, a fraction, as the coefficient
// fields read it. A power of a power needs brackets: x^2^3 is refused.
//
// The notation of a working adds, on top of that:
//   a sign may also be "±" or "+-";
//   primary = … | name | ("√" | "sqrt") factor
//   unit    = factor {factor starting with x, a bracket, a name or a root}
//   a divisor followed by a name or a root takes the whole unit (b/2a)
// where a name is one of the letters a, b, c, k, p, q, D, t, x, perhaps with
// a subscript (1 … 4, ₁ … ₄, _1, or 1,2 and 3,4 for a pair of roots). Plain x stays
// the unknown, so an equation reads into the same tree in both notations.
#include "school.h"

#include "typography.h"
#include "utf8.h"

#include <algorithm>
#include <array>
#include <utility>

namespace tamvel::algebra {

namespace {

constexpr char32_t kEnd = 0xFFFFFFFE; // past the last character

// Quoted digit runs in messages stop here, as in the coefficient fields.
constexpr std::size_t kQuotedCharacters = 40;

struct RelationToken {
    std::u32string_view text;
    Relation relation;
    std::string_view shown;
};

// Every relation sign; two-character spellings before their first character.
constexpr std::array<RelationToken, 7> kRelations = {{
    {U"<=", Relation::LessEqual, "≤"},
    {U">=", Relation::GreaterEqual, "≥"},
    {U"\u2264", Relation::LessEqual, "≤"},
    {U"\u2265", Relation::GreaterEqual, "≥"},
    {U"=", Relation::Equal, "="},
    {U"<", Relation::Less, "<"},
    {U">", Relation::Greater, ">"},
}};

bool IsBlank(char32_t c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == 0xA0 || (c >= 0x2000 && c <= 0x200A) ||
           c == 0x202F || c == 0x205F || c == 0x3000;
}

bool IsDigit(char32_t c) { return c >= '0' && c <= '9'; }
bool IsUnknown(char32_t c) { return c == 'x' || c == 0x0445; } // Latin x, Cyrillic х
bool IsOpening(char32_t c) { return c == '(' || c == '['; }
bool IsClosing(char32_t c) { return c == ')' || c == ']'; }
bool IsPlus(char32_t c) { return c == '+'; }
bool IsMinus(char32_t c) { return c == '-' || c == 0x2212; }
bool IsTimes(char32_t c) { return c == '*' || c == 0xB7 || c == 0xD7; }
bool IsDivide(char32_t c) { return c == '/' || c == ':'; }
bool IsSeparator(char32_t c) { return c == ',' || c == '.'; }
bool IsRootSign(char32_t c) { return c == 0x221A; }
bool IsNameLetter(char32_t c)
{
    return c == 'a' || c == 'b' || c == 'c' || c == 'k' || c == 'p' || c == 'q' || c == 'D' || c == 't';
}

// 0 … 4 typed as a subscript of a name (x1, x₁; x₃,₄ for the second pair
// of a biquadratic's roots), or −1.
int SubscriptDigit(char32_t c)
{
    if (c >= '0' && c <= '4')
        return static_cast<int>(c - '0');
    if (c >= 0x2080 && c <= 0x2084)
        return static_cast<int>(c - 0x2080);
    return -1;
}

// Letters a pupil may type for an unknown: Latin, Greek, Cyrillic.
bool IsLetter(char32_t c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= 0xC0 && c <= 0x24F && c != 0xD7 && c != 0xF7) ||
           (c >= 0x370 && c <= 0x3FF) || (c >= 0x400 && c <= 0x4FF);
}

// ⁰ … ⁹ as digits, or −1.
int SuperscriptDigit(char32_t c)
{
    switch (c) {
    case 0x2070: return 0;
    case 0xB9: return 1;
    case 0xB2: return 2;
    case 0xB3: return 3;
    default: return c >= 0x2074 && c <= 0x2079 ? static_cast<int>(c - 0x2070) : -1;
    }
}

// A character as a message shows it: «+», or «пробел» for a blank; control
// characters become U+FFFD, so the message stays one clean line.
std::string Quote(char32_t c)
{
    if (IsBlank(c))
        return "пробел";
    std::string out = "«";
    if (c < 0x20 || c == 0x7F || (c >= 0x80 && c < 0xA0))
        out += "\uFFFD";
    else
        AppendUtf8(out, c);
    return out + "»";
}

std::string ClosingFor(char32_t opening) { return opening == '[' ? "«]»" : "«)»"; }

// "100 001": positions group thousands as the coefficient messages write 100 000.
std::string Grouped(std::size_t n)
{
    std::string digits = std::to_string(n);
    if (digits.size() <= 4)
        return digits;
    for (std::size_t at = digits.size(); at > 3;) {
        at -= 3;
        digits.insert(at, " ");
    }
    return digits;
}

struct Opening {
    char32_t bracket;
    std::size_t position;
};

// A node with the height of its tree, which the parser keeps in bounds.
struct Parsed {
    SchoolExpr e;
    int height = 1;
};

class Parser {
public:
    Parser(std::u32string chars, Expect expect, Notation notation)
        : chars_(std::move(chars)), expect_(expect), working_(notation == Notation::Working)
    {
    }

    SchoolLine Line()
    {
        if (Peek() == kEnd)
            throw SchoolInputError(1, "Запись пуста.");
        SchoolLine line;
        line.left = Side(nullptr).e;
        const RelationToken *sign = PeekRelation();
        if (!sign) {
            if (Peek() != kEnd)
                AfterOperand(nullptr);
            if (expect_ == Expect::Equation)
                throw SchoolInputError(Position(), "В записи нет знака «=» — это выражение, а не уравнение.");
            return line;
        }
        line.relationAt = Position();
        if (expect_ == Expect::Expression)
            Refuse(std::string("здесь нужно выражение, без знака «") + std::string(sign->shown) + "».");
        if (expect_ == Expect::Equation && sign->relation != Relation::Equal)
            Refuse(std::string("здесь нужно уравнение — со знаком «=», а не «") + std::string(sign->shown) + "».");
        line.relation = sign->relation;
        pos_ += sign->text.size();
        relationSeen_ = true;
        if (Peek() == kEnd || PeekRelation())
            RefuseAt(line.relationAt, std::string("после знака «") + std::string(sign->shown) + "» ничего нет.");
        line.right = Side(nullptr).e;
        if (const RelationToken *second = PeekRelation()) {
            const std::string shown(second->shown);
            if (expect_ == Expect::Equation)
                Refuse("второй знак «" + shown + "» — в уравнении только один знак «=».");
            Refuse("второй знак «" + shown + "» — знак равенства или неравенства может быть только один.");
        }
        if (Peek() != kEnd)
            AfterOperand(nullptr);
        return line;
    }

private:
    // The next character that is not a blank; the blanks are skipped.
    char32_t Peek()
    {
        while (pos_ < chars_.size() && IsBlank(chars_[pos_]))
            ++pos_;
        return At(pos_);
    }
    char32_t At(std::size_t i) const { return i < chars_.size() ? chars_[i] : kEnd; }
    std::size_t Position() const { return pos_ + 1; }

    // The length of a ± typed here (after the blanks), 0 when there is none
    // or the notation has no ±.
    std::size_t PlusMinusHere()
    {
        if (!working_)
            return 0;
        const char32_t c = Peek();
        if (c == 0xB1)
            return 1;
        return IsPlus(c) && IsMinus(At(pos_ + 1)) ? 2 : 0;
    }
    bool SqrtHere() const { return working_ && std::u32string_view(chars_).substr(pos_).starts_with(U"sqrt"); }
    bool RootHere() const { return working_ && (IsRootSign(At(pos_)) || SqrtHere()); }
    // Whether a factor written side by side with the one before starts here.
    bool FactorHere(char32_t c) const
    {
        return IsUnknown(c) || IsOpening(c) || (working_ && (IsNameLetter(c) || RootHere()));
    }

    const RelationToken *PeekRelation()
    {
        Peek();
        for (const RelationToken &token : kRelations) {
            if (std::u32string_view(chars_).substr(pos_).starts_with(token.text))
                return &token;
        }
        return nullptr;
    }

    [[noreturn]] static void RefuseAt(std::size_t position, std::string_view problem)
    {
        throw SchoolInputError(position, AtPosition(position, problem));
    }
    [[noreturn]] void Refuse(std::string_view problem) const { RefuseAt(Position(), problem); }

    // "…, а не «c»." or "…, а запись закончилась." for the character here.
    [[noreturn]] void Expected(std::string_view what)
    {
        const char32_t c = At(pos_);
        if (IsLetter(c) && !IsUnknown(c) && working_)
            Refuse("буквы " + Quote(c) + " в решении нет: пишут x, t и буквы формул a, b, c, k, D.");
        if (IsLetter(c) && !IsUnknown(c))
            Refuse("неизвестная — только x, а не " + Quote(c) + ".");
        if (c == kEnd)
            Refuse(std::string(what) + ", а запись закончилась.");
        Refuse(std::string(what) + ", а не " + Quote(c) + ".");
    }

    [[noreturn]] void Operand() { Expected("ожидалось число, x или «(»"); }

    // Something other than the next action stands after a complete operand.
    [[noreturn]] void AfterOperand(const Opening *open)
    {
        const char32_t c = Peek();
        if (IsClosing(c) && !open)
            Refuse("лишняя скобка " + Quote(c) + ": открывающей скобки для неё нет.");
        if (open)
            Expected("ожидался знак действия или " + ClosingFor(open->bracket));
        if (!relationSeen_ && expect_ != Expect::Expression)
            Expected("ожидался знак действия или «=»");
        Expected("ожидался знак действия");
    }

    void Bound(const Parsed &node, std::size_t position) const
    {
        if (node.height > kMaxNesting)
            RefuseAt(position, "слишком много действий, вложенных друг в друга.");
    }

    // A node of `kind` from `begin` with `first` as its first child.
    static Parsed Wrap(SchoolKind kind, Parsed first, std::size_t begin)
    {
        Parsed node;
        node.e.kind = kind;
        node.e.begin = begin;
        Adopt(node, std::move(first));
        return node;
    }

    static void Adopt(Parsed &node, Parsed child)
    {
        node.height = std::max(node.height, child.height + 1);
        node.e.end = child.e.end;
        node.e.children.push_back(std::move(child.e));
    }

    Parsed Signed(SchoolKind kind, Parsed term, std::size_t sign) const
    {
        Parsed signed_ = Wrap(kind, std::move(term), sign);
        Bound(signed_, sign);
        return signed_;
    }
    Parsed Negated(Parsed term, std::size_t sign) const { return Signed(SchoolKind::Negate, std::move(term), sign); }

    Parsed Side(const Opening *open)
    {
        char32_t c = Peek();
        const std::size_t begin = Position();
        if (!open && PeekRelation()) {
            const std::string shown(PeekRelation()->shown);
            Refuse("перед знаком «" + shown + "» ничего нет.");
        }
        if (open && c == (open->bracket == '[' ? U']' : U')'))
            Refuse("в скобках ничего нет.");
        bool negative = false;
        const std::size_t plusMinus = PlusMinusHere();
        if (plusMinus > 0) {
            pos_ += plusMinus;
        } else if (IsPlus(c) || IsMinus(c)) {
            negative = IsMinus(c);
            ++pos_;
        }
        Parsed first = Chain();
        if (negative)
            first = Negated(std::move(first), begin);
        if (plusMinus > 0)
            first = Signed(SchoolKind::PlusMinus, std::move(first), begin);
        c = Peek();
        if (!IsPlus(c) && !IsMinus(c) && PlusMinusHere() == 0)
            return first;
        Parsed sum = Wrap(SchoolKind::Sum, std::move(first), begin);
        for (; IsPlus(c) || IsMinus(c) || PlusMinusHere() > 0; c = Peek()) {
            const std::size_t sign = Position();
            const std::size_t both = PlusMinusHere();
            pos_ += both > 0 ? both : 1;
            Parsed term = Chain();
            Adopt(sum, both > 0      ? Signed(SchoolKind::PlusMinus, std::move(term), sign)
                       : IsMinus(c) ? Negated(std::move(term), sign)
                                    : std::move(term));
        }
        Bound(sum, begin);
        return sum;
    }

    Parsed Chain()
    {
        Peek();
        const std::size_t begin = Position();
        Parsed chain = Unit();
        bool product = false; // `chain` is a product of this chain, to be extended
        for (char32_t c = Peek(); IsTimes(c) || IsDivide(c); c = Peek()) {
            const std::size_t sign = Position();
            ++pos_;
            if (IsTimes(c)) {
                Parsed factor = Unit();
                if (!product)
                    chain = Wrap(SchoolKind::Product, std::move(chain), begin);
                Adopt(chain, std::move(factor));
                product = true;
            } else {
                Peek();
                const std::size_t divisorAt = Position();
                Parsed divisor = Factor(false);
                if (divisor.e.kind == SchoolKind::Number && divisor.e.value == 0)
                    RefuseAt(divisorAt, "на нуль делить нельзя.");
                char32_t next = Peek();
                if (working_ && (IsNameLetter(next) || RootHere())) {
                    // −b/2a: a pupil means the whole 2a.
                    divisor = Wrap(SchoolKind::Product, std::move(divisor), divisorAt);
                    divisor.e.implicit = true;
                    for (; FactorHere(next); next = Peek())
                        Adopt(divisor, Factor(false));
                    Bound(divisor, divisorAt);
                }
                if (IsUnknown(next) || IsOpening(next))
                    Refuse("неясно, входит ли этот множитель в знаменатель, — поставьте скобки.");
                chain = Wrap(SchoolKind::Quotient, std::move(chain), begin);
                Adopt(chain, std::move(divisor));
                chain.e.colon = c == ':';
                product = false;
            }
            Bound(chain, sign);
        }
        return chain;
    }

    Parsed Unit()
    {
        Peek();
        const std::size_t begin = Position();
        Parsed first = Factor(true);
        char32_t c = Peek();
        if (!FactorHere(c))
            return first;
        Parsed product = Wrap(SchoolKind::Product, std::move(first), begin);
        product.e.implicit = true;
        for (; FactorHere(c); c = Peek())
            Adopt(product, Factor(false));
        Bound(product, begin);
        return product;
    }

    Parsed Factor(bool fraction)
    {
        Parsed base = Primary();
        if (fraction && base.e.kind == SchoolKind::Number && base.e.form == NumberForm::Integer)
            TakeFraction(base.e);
        const char32_t c = Peek();
        const bool caret = c == '^';
        if (!caret && SuperscriptDigit(c) < 0 && c != 0x207A && c != 0x207B)
            return base;
        if (caret)
            ++pos_;
        Peek();
        const std::size_t exponentAt = Position();
        const std::size_t first = pos_;
        const auto digit = [caret](char32_t d) { return caret ? (IsDigit(d) ? static_cast<int>(d - '0') : -1) : SuperscriptDigit(d); };
        int exponent = 0; // stops growing once it is too large
        for (; digit(At(pos_)) >= 0; ++pos_) {
            if (exponent <= kMaxExponent)
                exponent = exponent * 10 + digit(At(pos_));
        }
        if (pos_ == first)
            Expected("ожидался показатель степени — натуральное число от 1 до 8");
        if (exponent > kMaxExponent || exponent == 0) {
            std::string typed;
            for (std::size_t i = first; i < pos_ && i - first < kQuotedCharacters; ++i)
                AppendUtf8(typed, chars_[i]);
            if (pos_ - first > kQuotedCharacters)
                typed += "…";
            RefuseAt(exponentAt, "показатель степени — натуральное число от 1 до 8, а не «" + typed + "».");
        }
        const std::size_t begin = base.e.begin;
        Parsed power = Wrap(SchoolKind::Power, std::move(base), begin);
        power.e.exponent = exponent;
        power.e.end = pos_ + 1;
        Bound(power, exponentAt);
        const char32_t after = Peek();
        if (after == '^' || SuperscriptDigit(after) >= 0)
            Refuse("степень степени записывают со скобками, например (x²)³.");
        return power;
    }

    // 3/4 right after an integer, when the 4 is a whole integer of its own
    // (not 4² or 4,5): the integer becomes that fraction.
    void TakeFraction(SchoolExpr &number)
    {
        const std::size_t save = pos_;
        const char32_t sign = Peek();
        if (!IsDivide(sign)) {
            pos_ = save;
            return;
        }
        ++pos_;
        if (!IsDigit(Peek())) {
            pos_ = save;
            return;
        }
        const std::size_t first = pos_;
        std::size_t last = pos_;
        while (IsDigit(At(last)))
            ++last;
        if (IsSeparator(At(last))) {
            pos_ = save;
            return;
        }
        pos_ = last;
        const char32_t after = Peek();
        if (after == '^' || SuperscriptDigit(after) >= 0 || after == 0x207A || after == 0x207B) {
            pos_ = save;
            return;
        }
        std::string denominator;
        for (std::size_t i = first; i < last; ++i)
            denominator += static_cast<char>(chars_[i]);
        const Integer d(denominator, 10);
        if (d == 0)
            RefuseAt(first + 1, "на нуль делить нельзя.");
        number.value = Rational(number.value.get_num(), d);
        number.value.canonicalize();
        number.form = NumberForm::Fraction;
        number.denominator = std::move(denominator);
        number.colon = sign == ':';
        number.end = last + 1;
    }

    Parsed Primary()
    {
        const char32_t c = Peek();
        Parsed node;
        node.e.begin = Position();
        if (IsDigit(c)) {
            node.e = Number();
            return node;
        }
        if (working_ && RootHere())
            return Root();
        if (working_ && (IsNameLetter(c) || (IsUnknown(c) && Subscript(pos_ + 1) > 0)))
            return Name();
        if (IsUnknown(c)) {
            node.e.kind = SchoolKind::Unknown;
            node.e.end = node.e.begin + 1;
            ++pos_;
            return node;
        }
        if (!IsOpening(c))
            Operand();
        if (depth_ == kMaxBrackets)
            Refuse("больше 200 скобок, вложенных друг в друга.");
        const Opening open{c, Position()};
        ++pos_;
        ++depth_;
        Parsed inner = Side(&open);
        --depth_;
        const char32_t close = Peek();
        const char32_t match = c == '[' ? U']' : U')';
        if (close != match) {
            if (IsClosing(close))
                Refuse("скобку " + Quote(c) + " из позиции " + Grouped(open.position) + " закрывает " +
                       ClosingFor(c) + ", а не " + Quote(close) + ".");
            if (close == kEnd || PeekRelation())
                Refuse("ожидалась " + ClosingFor(c) + ": скобка " + Quote(c) + " в позиции " + Grouped(open.position) +
                       " не закрыта.");
            AfterOperand(&open);
        }
        ++pos_;
        node = Wrap(SchoolKind::Brackets, std::move(inner), open.position);
        node.e.bracket = c == '[' ? Bracket::Square : Bracket::Round;
        node.e.end = pos_ + 1;
        Bound(node, open.position);
        return node;
    }

    // √ or sqrt and its radicand; roots inside roots count as brackets.
    Parsed Root()
    {
        const std::size_t begin = Position();
        if (depth_ == kMaxBrackets)
            Refuse("больше 200 скобок и корней, вложенных друг в друга.");
        pos_ += SqrtHere() ? 4 : 1;
        ++depth_;
        Parsed radicand = Factor(false);
        --depth_;
        Parsed root = Wrap(SchoolKind::Root, std::move(radicand), begin);
        Bound(root, begin);
        return root;
    }

    // How many characters a subscript 0 … 4 takes at `i` (x1, x₁, x_1), or 0.
    std::size_t Subscript(std::size_t i) const
    {
        if (SubscriptDigit(At(i)) >= 0)
            return 1;
        return At(i) == '_' && SubscriptDigit(At(i + 1)) >= 0 ? 2 : 0;
    }

    // A letter of the formulas; x, t and D take the subscripts they have in a working.
    Parsed Name()
    {
        Parsed node;
        node.e.kind = SchoolKind::Name;
        node.e.begin = Position();
        const char32_t letter = IsUnknown(At(pos_)) ? U'x' : At(pos_);
        node.e.name = static_cast<char>(letter);
        ++pos_;
        const std::size_t length = Subscript(pos_);
        const int digit = length > 0 ? SubscriptDigit(At(pos_ + length - 1)) : -1;
        const bool allowed = (letter == 'x' && digit >= 0) || (letter == 't' && digit >= 1) || (letter == 'D' && digit == 1);
        if (allowed) {
            pos_ += length;
            node.e.name += static_cast<char>('0' + digit);
            // x₁,₂ and x₃,₄: a pair of roots, unless the comma is a decimal one (x1,25).
            const char32_t next = At(pos_ + 1);
            if ((digit == 1 || digit == 3) && letter != 'D' && At(pos_) == ',' && SubscriptDigit(next) == digit + 1 &&
                (next >= 0x2080 || !IsDigit(At(pos_ + 2)))) {
                pos_ += 2;
                node.e.name += "," + std::string(1, static_cast<char>('0' + digit + 1));
            }
        }
        node.e.end = pos_ + 1;
        return node;
    }

    // Digits, perhaps with one decimal comma or point and digits after it.
    SchoolExpr Number()
    {
        SchoolExpr number;
        number.begin = Position();
        const std::size_t first = pos_;
        while (IsDigit(At(pos_)))
            ++pos_;
        std::size_t fraction = 0;
        const char32_t separator = At(pos_);
        if (IsSeparator(separator)) {
            ++pos_;
            const std::string name = separator == ',' ? "запятой" : "точки";
            if (!IsDigit(At(pos_)))
                Expected("после " + name + " ожидалась цифра");
            while (IsDigit(At(pos_))) {
                ++pos_;
                ++fraction;
            }
            if (IsSeparator(At(pos_)))
                Refuse(separator == ',' ? "в числе уже есть запятая." : "в числе уже есть точка.");
        }
        std::string digits;
        digits.reserve(pos_ - first);
        for (std::size_t i = first; i < pos_; ++i)
            digits += IsDigit(chars_[i]) ? static_cast<char>(chars_[i]) : ',';
        number.end = pos_ + 1;
        if (fraction == 0) {
            number.value = Rational(Integer(digits, 10));
        } else {
            std::string whole = digits;
            whole.erase(whole.size() - fraction - 1, 1);
            Integer scale;
            mpz_ui_pow_ui(scale.get_mpz_t(), 10, fraction);
            number.value = Rational(Integer(whole, 10), scale);
            number.value.canonicalize();
            number.form = NumberForm::Decimal;
        }
        number.digits = std::move(digits);
        return number;
    }

    std::u32string chars_;
    Expect expect_;
    bool working_;
    std::size_t pos_ = 0;
    int depth_ = 0;
    bool relationSeen_ = false;
};

std::u32string Decode(std::string_view text)
{
    // Four bytes at most per character: a longer text is too long for sure.
    if (text.size() > 4 * kMaxSchoolText)
        throw SchoolInputError(kMaxSchoolText + 1, "Запись длиннее 100 000 знаков.");
    std::u32string chars;
    chars.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        if (chars.size() == kMaxSchoolText)
            throw SchoolInputError(kMaxSchoolText + 1, "Запись длиннее 100 000 знаков.");
        const char32_t c = DecodeUtf8(text, i);
        if (c == kNotUtf8)
            throw SchoolInputError(chars.size() + 1, AtPosition(chars.size() + 1, "текст не в кодировке UTF-8."));
        chars.push_back(c);
    }
    return chars;
}

} // namespace

std::string AtPosition(std::size_t position, std::string_view problem)
{
    std::string message = "Позиция " + Grouped(position) + ": ";
    message += problem;
    return message;
}

SchoolLine ReadSchoolLine(std::string_view text, Expect expect, Notation notation)
{
    return Parser(Decode(text), expect, notation).Line();
}

SchoolLine ReadEquation(std::string_view text) { return ReadSchoolLine(text, Expect::Equation); }

SchoolExpr ReadExpression(std::string_view text) { return ReadSchoolLine(text, Expect::Expression).left; }

} // namespace tamvel::algebra
