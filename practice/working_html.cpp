// A formula is first flattened into a line of pieces, text and fractions,
// because a fraction cannot sit inside running text in QTextDocument: a line
// that holds one becomes a table row, and each fraction a two-row table.
#include "working_html.h"

#include "plain_text.h"
#include "typography.h"

#include <QStringList>

#include <algorithm>
#include <memory>
#include <variant>
#include <vector>

namespace tamvel::practice {

using tamvel::algebra::Expr;
using tamvel::algebra::ExprKind;
using tamvel::algebra::Run;
using tamvel::algebra::Step;
using tamvel::algebra::StepKind;
using tamvel::algebra::Working;

namespace {

struct Fraction;

// Where a long line may be broken: a blank between words or after "=".
// Every other blank in a formula is a no-break space.
constexpr QChar kBreak(0xE000);
// About this many characters fit on a line of the working, on screen and on
// paper; longer lines that hold a fraction are broken, since a table row
// cannot wrap by itself.
constexpr int kLineCharacters = 46;

// Inline HTML, or a fraction with lines of its own above and below the bar.
using Piece = std::variant<QString, std::shared_ptr<Fraction>>;

class Line {
public:
    void Text(const QString &html)
    {
        if (pieces_.empty() || !std::holds_alternative<QString>(pieces_.back()))
            pieces_.emplace_back(QString());
        std::get<QString>(pieces_.back()) += html;
    }
    void Text(std::string_view utf8) { Text(QString::fromUtf8(utf8.data(), qsizetype(utf8.size())).toHtmlEscaped()); }
    // Russian words: the line may break at any of their blanks.
    void Words(std::string_view utf8)
    {
        QString html = QString::fromUtf8(utf8.data(), qsizetype(utf8.size())).toHtmlEscaped();
        html.replace(u' ', kBreak);
        Text(html);
    }
    const std::vector<Piece> &Pieces() const { return pieces_; }
    void Add(std::shared_ptr<Fraction> fraction) { pieces_.emplace_back(std::move(fraction)); }

    bool HasFraction() const
    {
        for (const Piece &piece : pieces_) {
            if (!std::holds_alternative<QString>(piece))
                return true;
        }
        return false;
    }

    QString ToHtml() const;

private:
    std::vector<Piece> pieces_;
};

struct Fraction {
    Line top;
    Line bottom;
};

// Cells drop their outer blanks; the blanks around "=" and "−" must stay.
QString KeepOuterBlanks(QString html)
{
    if (html.startsWith(u' '))
        html.replace(0, 1, QStringLiteral("&nbsp;"));
    if (html.endsWith(u' '))
        html.replace(html.size() - 1, 1, QStringLiteral("&nbsp;"));
    return html;
}

QString FractionHtml(const Fraction &fraction)
{
    return QStringLiteral(
               "<table cellspacing=\"0\" cellpadding=\"0\"><tr><td align=\"center\" "
               "style=\"border-bottom: 1px solid; padding: 0px 3px 1px 3px;\">%1</td></tr>"
               "<tr><td align=\"center\" style=\"padding: 1px 3px 0px 3px;\">%2</td></tr></table>")
        .arg(fraction.top.ToHtml(), fraction.bottom.ToHtml());
}

QString Line::ToHtml() const
{
    if (!HasFraction())
        return pieces_.empty() ? QString() : QString(std::get<QString>(pieces_.front())).replace(kBreak, u' ');
    QString html = QStringLiteral("<table cellspacing=\"0\" cellpadding=\"0\"><tr>");
    for (const Piece &piece : pieces_) {
        html += QStringLiteral("<td valign=\"middle\">");
        if (const auto *text = std::get_if<QString>(&piece))
            html += KeepOuterBlanks(QString(*text).replace(kBreak, u' '));
        else
            html += FractionHtml(*std::get<std::shared_ptr<Fraction>>(piece));
        html += QStringLiteral("</td>");
    }
    return html + QStringLiteral("</tr></table>");
}

void Write(const Expr &e, Line &out);

void WriteBracketed(const Expr &e, bool bracket, Line &out)
{
    if (bracket)
        out.Text(QStringLiteral("("));
    Write(e, out);
    if (bracket)
        out.Text(QStringLiteral(")"));
}

// Digits (perhaps negative) go up as the characters ², ³, ⁻¹; anything
// else as a raised run.
void WriteExponent(const Expr &exponent, Line &out)
{
    static const char16_t superscripts[] = u"⁰¹²³⁴⁵⁶⁷⁸⁹";
    const bool negative = exponent.kind == ExprKind::Negate;
    const Expr &digits = negative ? exponent.children.front() : exponent;
    if (digits.kind == ExprKind::Number
        && digits.text.find_first_not_of("0123456789") == std::string::npos && !digits.text.empty()) {
        QString text = negative ? QStringLiteral("⁻") : QString();
        for (char c : digits.text)
            text += QChar(superscripts[c - '0']);
        out.Text(text);
        return;
    }
    Line raised;
    Write(exponent, raised);
    out.Text(QStringLiteral("<sup>%1</sup>").arg(raised.ToHtml()));
}

void Write(const Expr &e, Line &out)
{
    switch (e.kind) {
    case ExprKind::Number:
        out.Text(e.text);
        break;
    case ExprKind::Symbol: {
        out.Text(QStringLiteral("<i>%1</i>").arg(QString::fromStdString(e.text).toHtmlEscaped()));
        if (!e.subscript.empty())
            out.Text(QStringLiteral("<sub>%1</sub>").arg(QString::fromStdString(e.subscript).toHtmlEscaped()));
        break;
    }
    case ExprKind::Negate:
        out.Text(tamvel::algebra::kMinus);
        WriteBracketed(e.children.front(), IsBinary(e.children.front()), out);
        break;
    case ExprKind::Sum:
        for (std::size_t i = 0; i < e.children.size(); ++i) {
            const Expr &term = e.children[i];
            if (i > 0 && term.kind == ExprKind::Negate) {
                out.Text(QStringLiteral("\u00A0−\u00A0"));
                WriteBracketed(term.children.front(), IsBinary(term.children.front()), out);
                continue;
            }
            if (i > 0)
                out.Text(QStringLiteral("\u00A0+\u00A0"));
            WriteBracketed(term, term.kind == ExprKind::Relation, out);
        }
        break;
    case ExprKind::PlusMinus:
        if (e.children.size() == 1) {
            out.Text(tamvel::algebra::kPlusMinus);
            WriteBracketed(e.children.front(), IsBinary(e.children.front()), out);
        } else {
            Write(e.children[0], out);
            out.Text(QStringLiteral("\u00A0±\u00A0"));
            WriteBracketed(e.children[1], IsBinary(e.children[1]), out);
        }
        break;
    case ExprKind::Product:
    case ExprKind::Juxtapose:
        for (std::size_t i = 0; i < e.children.size(); ++i) {
            const Expr &factor = e.children[i];
            if (i > 0 && e.kind == ExprKind::Product)
                out.Text(tamvel::algebra::kTimes);
            // A fraction with a bar needs no brackets to be a factor.
            const bool leadingMinus = i == 0 && factor.kind == ExprKind::Negate;
            WriteBracketed(factor, !IsAtom(factor) && !leadingMinus && factor.kind != ExprKind::Power
                                       && factor.kind != ExprKind::Fraction
                                       && !(e.kind == ExprKind::Product && factor.kind == ExprKind::Juxtapose),
                           out);
        }
        break;
    case ExprKind::Power:
        WriteBracketed(e.children[0], !IsAtom(e.children[0]), out);
        WriteExponent(e.children[1], out);
        break;
    case ExprKind::Fraction: {
        auto fraction = std::make_shared<Fraction>();
        Write(e.children[0], fraction->top);
        Write(e.children[1], fraction->bottom);
        out.Add(std::move(fraction));
        break;
    }
    case ExprKind::Root: {
        // The bar over the radicand, as in print; a stacked fraction cannot
        // go under it, so that one gets brackets instead.
        Line radicand;
        Write(e.children.front(), radicand);
        out.Text(tamvel::algebra::kRoot);
        if (radicand.HasFraction()) {
            WriteBracketed(e.children.front(), true, out);
        } else {
            out.Text(QStringLiteral("<span style=\"text-decoration: overline;\">%1</span>")
                         .arg(radicand.ToHtml()));
        }
        break;
    }
    case ExprKind::Parens:
        WriteBracketed(e.children.front(), true, out);
        break;
    case ExprKind::Point:
        out.Text(QStringLiteral("("));
        Write(e.children[0], out);
        out.Text(QStringLiteral("; "));
        Write(e.children[1], out);
        out.Text(QStringLiteral(")"));
        break;
    case ExprKind::Relation:
        for (std::size_t i = 0; i < e.children.size(); ++i) {
            if (i > 0) {
                static const char16_t *const signs[] = {u"\u00A0=\uE000", u"\u00A0≈\uE000", u"\u00A0&lt;\uE000",
                                                        u"\u00A0&gt;\uE000", u"\u00A0≠\uE000", u"\u00A0≤\uE000",
                                                        u"\u00A0≥\uE000"};
                out.Text(QString::fromUtf16(signs[static_cast<int>(e.relations[i - 1])]));
            }
            Write(e.children[i], out);
        }
        break;
    }
}

// Characters that `html` shows, each tag left out and each entity one.
int VisibleWidth(const QString &html)
{
    int width = 0;
    bool inTag = false, inEntity = false;
    for (QChar c : html) {
        if (inTag) {
            inTag = c != u'>';
        } else if (inEntity) {
            inEntity = c != u';';
        } else if (c == u'<') {
            inTag = true;
        } else {
            inEntity = c == u'&';
            ++width;
        }
    }
    return width;
}

int Width(const Line &line);

int Width(const Piece &piece)
{
    if (const auto *text = std::get_if<QString>(&piece))
        return VisibleWidth(*text);
    const Fraction &fraction = *std::get<std::shared_ptr<Fraction>>(piece);
    return std::max(Width(fraction.top), Width(fraction.bottom)) + 1;
}

int Width(const Line &line)
{
    int width = 0;
    for (const Piece &piece : line.Pieces())
        width += Width(piece);
    return width;
}

// The line cut into rows of about kLineCharacters, only at its break points.
std::vector<Line> Rows(const Line &line)
{
    // Groups of pieces with no break point inside, each ending at one.
    std::vector<Line> groups(1);
    for (const Piece &piece : line.Pieces()) {
        if (const auto *text = std::get_if<QString>(&piece)) {
            const QStringList chunks = text->split(kBreak);
            for (qsizetype i = 0; i < chunks.size(); ++i) {
                if (!chunks[i].isEmpty())
                    groups.back().Text(chunks[i]);
                if (i + 1 < chunks.size()) {
                    groups.back().Text(QString(kBreak));
                    groups.emplace_back();
                }
            }
        } else {
            groups.back().Add(std::get<std::shared_ptr<Fraction>>(piece));
        }
    }
    std::vector<Line> rows(1);
    int used = 0;
    for (const Line &group : groups) {
        const int width = Width(group);
        if (used > 0 && used + width > kLineCharacters) {
            rows.emplace_back();
            used = 0;
        }
        used += width;
        for (const Piece &piece : group.Pieces()) {
            if (const auto *text = std::get_if<QString>(&piece))
                rows.back().Text(*text);
            else
                rows.back().Add(std::get<std::shared_ptr<Fraction>>(piece));
        }
    }
    return rows;
}

QString StepClass(StepKind kind)
{
    switch (kind) {
    case StepKind::Equation:
        return QStringLiteral("equation");
    case StepKind::Answer:
        return QStringLiteral("answer");
    default:
        return QStringLiteral("step");
    }
}

} // namespace

QString Html(const Expr &formula)
{
    Line line;
    Write(formula, line);
    return line.ToHtml();
}

QString Html(const Step &step)
{
    const QString kind = StepClass(step.kind);
    if (step.kind == StepKind::Answer) {
        // The answer stays in the one form scripts and keys read.
        const std::string text = tamvel::algebra::PlainText(step);
        return QStringLiteral("<p class=\"%1\">%2</p>")
            .arg(kind, QString::fromUtf8(text.data(), qsizetype(text.size())).toHtmlEscaped());
    }
    Line line;
    for (const Run &run : step.runs) {
        if (const auto *words = std::get_if<std::string>(&run))
            line.Words(*words);
        else
            Write(std::get<Expr>(run), line);
    }
    if (!line.HasFraction())
        return QStringLiteral("<p class=\"%1\">%2</p>").arg(kind, line.ToHtml());
    QString html;
    for (const Line &row : Rows(line)) {
        html += row.HasFraction() ? row.ToHtml() : QStringLiteral("<p>%1</p>").arg(row.ToHtml());
    }
    return QStringLiteral("<div class=\"%1\">%2</div>").arg(kind, html);
}

QString Html(const Working &working)
{
    QString html;
    for (const Step &step : working.steps)
        html += Html(step);
    return html;
}

} // namespace tamvel::practice
