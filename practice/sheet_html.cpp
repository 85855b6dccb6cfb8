// HTML of the cards and the key. QTextDocument understands a subset of HTML
// 4 and CSS: tables carry the layout and the cut lines, and a page break
// before the key keeps it on pages a teacher can leave out when printing.
// Margins are in px: QTextDocument ignores them in pt.
#include "sheet_html.h"

#include "setting_table.h"
#include "sheet_key.h"
#include "sheet_text.h"

#include <QStringList>
#include <QTextCursor>
#include <QTextDocument>

namespace tamvel::practice {

using namespace worksheet;
using tamvel::algebra::Line;

namespace {

// A teacher's text never holds a formula's mark.
QString Escaped(const std::string &text)
{
    return QString::fromStdString(text).remove(FormulaMark()).toHtmlEscaped();
}

// A formula read as one piece: no break after its relation signs, nor
// between its words.
void Unbreak(tamvel::algebra::Box &box)
{
    box.breakAfter = false;
    for (tamvel::algebra::Box &child : box.children)
        Unbreak(child);
}

Line Unbroken(Line line)
{
    for (tamvel::algebra::LinePiece &piece : line.pieces) {
        if (piece.formula) {
            Unbreak(piece.box);
            continue;
        }
        for (std::size_t at = piece.words.find(' '); at != std::string::npos; at = piece.words.find(' ', at))
            piece.words.replace(at, 1, "\u00A0");
    }
    return line;
}

Line Unbroken(tamvel::algebra::Box box)
{
    Line line;
    line.pieces.push_back({true, {}, std::move(box)});
    return Unbroken(std::move(line));
}

// A mark for `line`, to be written in `medium`.
SheetMarkup Formula(Line line, FormulaMedium medium = FormulaMedium::Stacked)
{
    SheetMarkup markup(FormulaMark());
    markup.formulas.push_back({std::move(line), medium});
    return markup;
}

SheetMarkup Formula(tamvel::algebra::Box box)
{
    Line line;
    line.pieces.push_back({true, {}, std::move(box)});
    return Formula(std::move(line));
}

// `format` with %1, %2… in it and the markup of each argument in its place.
SheetMarkup Arranged(const QString &format, const std::vector<SheetMarkup> &parts)
{
    QString html = format;
    SheetMarkup markup;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        html = html.arg(parts[i].html);
        markup.formulas.insert(markup.formulas.end(), parts[i].formulas.begin(), parts[i].formulas.end());
    }
    markup.html = html;
    return markup;
}

SheetMarkup CardHtml(const Sheet &sheet, std::size_t v, bool links)
{
    SheetMarkup markup = CardHeadHtml(sheet, v);
    for (std::size_t k = 0; k < sheet.variants[v].tasks.size(); ++k)
        markup += TaskHtml(sheet, v, k, links);
    return markup;
}

SheetMarkup CardsHtml(const Sheet &sheet, bool links)
{
    // Two cards a row; the dashed borders of the cells are where to cut.
    const std::size_t columns = sheet.variants.size() > 1 ? 2 : 1;
    SheetMarkup html = QStringLiteral("<table width=\"100%\" border=\"1\" cellspacing=\"0\" cellpadding=\"10\" "
                                      "style=\"border-style:dashed; border-color:#888888\">");
    for (std::size_t v = 0; v < sheet.variants.size(); v += columns) {
        html += QStringLiteral("<tr>");
        for (std::size_t c = 0; c < columns; ++c) {
            html += QStringLiteral("<td width=\"%1%\" valign=\"top\">").arg(100 / columns);
            if (v + c < sheet.variants.size())
                html += CardHtml(sheet, v + c, links);
            html += QStringLiteral("</td>");
        }
        html += QStringLiteral("</tr>");
    }
    html += QStringLiteral("</table>");
    html += RecipeHtml(sheet.settings);
    return html;
}

// Paragraphs rather than a table: a key with its working runs to dozens of
// pages, and QTextDocument lays paragraphs out far faster than table cells.
SheetMarkup KeyHtml(const Sheet &sheet, const Key &key)
{
    SheetMarkup html = KeyHeadHtml(sheet);
    for (std::size_t v = 0; v < key.variants.size(); ++v) {
        html += KeyVariantHtml(v);
        for (std::size_t k = 0; k < key.variants[v].size(); ++k) {
            html += KeyLineHtml(sheet, key, v, k);
            for (const Line &step : key.variants[v][k].workingLines)
                html += WorkingLineHtml(step);
        }
    }
    return html;
}

} // namespace

SheetMarkup &SheetMarkup::operator+=(const SheetMarkup &more)
{
    html += more.html;
    formulas.insert(formulas.end(), more.formulas.begin(), more.formulas.end());
    return *this;
}

QString RecipeText(const Settings &s)
{
    // The values as the command line takes them, to make the sheet again;
    // ranges with the sheet's minus, which the command line accepts too.
    const auto text = [&s](std::string_view key) { return QString::fromStdString(settingByKey(key).write(s)); };
    const auto range = [](IntRange r) {
        return QStringLiteral("%1..%2").arg(QString::fromStdString(signedText(r.min)), QString::fromStdString(signedText(r.max)));
    };
    return QStringLiteral("Зерно %1 · вариантов %2 · задания %3 · корни %4 · |a| %5%6")
        .arg(text("seed"), text("variants"), text("tasks"), range(s.roots), range(s.leading),
             s.negativeLeading ? QStringLiteral(", a < 0 допускается") : QString());
}

QString HtmlPart(const QString &paragraphs)
{
    return QStringLiteral("<html><body style=\"font-family:'DejaVu Serif'\">%1</body></html>").arg(paragraphs);
}

QString CardHeadHtml(const Sheet &sheet, std::size_t v)
{
    return QStringLiteral("<p style=\"font-size:11pt; font-weight:bold; margin:0\">%1</p>"
                          "<p style=\"font-size:13pt; font-weight:bold; margin:4px 0 0 0\">Вариант %2</p>"
                          "<p style=\"font-size:10pt; margin:8px 0 0 0\">Фамилия, имя ________________ Класс _____</p>"
                          "%3")
        .arg(Escaped(sheet.settings.title))
        .arg(v + 1)
        .arg(asksForEquations(sheet)
                 ? QStringLiteral("<p style=\"font-size:10pt; margin:8px 0 0 0\">Решите уравнения:</p>")
                 : QString());
}

QString CardContinuedHtml(std::size_t v)
{
    return QStringLiteral("<p style=\"font-size:13pt; font-weight:bold; margin:0\">Вариант %1 (продолжение)</p>")
        .arg(v + 1);
}

SheetMarkup TaskHtml(const Sheet &sheet, std::size_t v, std::size_t k, bool links)
{
    SheetMarkup equation = Formula(taskBox(sheet.variants[v].tasks[k]));
    if (links)
        equation = Arranged(QStringLiteral("<a href=\"task:%1:%2\" style=\"color:#000000; text-decoration:none\">%3</a>")
                                .arg(v)
                                .arg(k),
                            {equation});
    // An inequality or an expression says what to do with it, on a line of
    // its own: the formula after it stays whole and never overruns the card.
    const std::string_view instruction = taskInstruction(sheet.variants[v].tasks[k]);
    if (!instruction.empty())
        return Arranged(QStringLiteral("<p style=\"font-size:13pt; margin:5px 0 0 0; white-space:nowrap\">"
                                       "%1)&nbsp;&nbsp;%2<br/>&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;%3</p>")
                            .arg(k + 1)
                            .arg(QString::fromUtf8(instruction.data(), static_cast<qsizetype>(instruction.size()))
                                     .toHtmlEscaped()),
                        {equation});
    return Arranged(QStringLiteral("<p style=\"font-size:13pt; margin:5px 0 0 0; white-space:nowrap\">"
                                   "%1)&nbsp;&nbsp;%2</p>")
                        .arg(k + 1),
                    {equation});
}

QString RecipeHtml(const Settings &settings)
{
    return QStringLiteral("<p style=\"font-size:7pt; color:#555555; margin:6px 0 0 0\">%1</p>").arg(RecipeText(settings).toHtmlEscaped());
}

QString KeyHeadHtml(const Sheet &sheet)
{
    return QStringLiteral("<h2 style=\"page-break-before:always; margin:0\">Ответы</h2><p style=\"font-size:10pt; margin:8px 0 0 0\">%1</p>")
        .arg(Escaped(sheet.settings.title));
}

QString KeyVariantHtml(std::size_t v)
{
    return QStringLiteral("<h3 style=\"margin:13px 0 0 0\">Вариант %1</h3>").arg(v + 1);
}

SheetMarkup KeyLineHtml(const Sheet &sheet, const Key &key, std::size_t v, std::size_t k)
{
    // A long line breaks between its parts, never inside a formula; the
    // answer keeps the one-line form of the key's text.
    const KeyEntry &entry = key.variants[v][k];
    SheetMarkup line = Arranged(QStringLiteral("%1)&nbsp;&nbsp;%2").arg(k + 1),
                                {Formula(Unbroken(taskBox(sheet.variants[v].tasks[k])))});
    const QString gap = QStringLiteral("&nbsp;&nbsp;&nbsp; ");
    if (!entry.discriminantLine.pieces.empty())
        line += Arranged(gap + QStringLiteral("%1"), {Formula(Unbroken(entry.discriminantLine))});
    line += Arranged(gap + QStringLiteral("<b>Ответ:</b>&nbsp;%1"),
                     {Formula(Unbroken(entry.rootsLine), FormulaMedium::OneLine)});
    for (const Line &decimals : entry.decimalLines)
        line += Arranged(QStringLiteral("&nbsp; (%1)"), {Formula(Unbroken(decimals))});
    if (!entry.rejectedLine.pieces.empty())
        line += Arranged(QStringLiteral("&nbsp; (%1)"), {Formula(Unbroken(entry.rejectedLine))});
    return Arranged(QStringLiteral("<p style=\"font-size:11pt; margin:8px 0 0 0\">%1</p>"), {line});
}

SheetMarkup WorkingLineHtml(const Line &step)
{
    return Arranged(QStringLiteral("<p style=\"font-size:9pt; margin:0 0 0 32px\">%1</p>"), {Formula(step)});
}

SheetMarkup SheetHtml(const Sheet &sheet, const Key &key, bool links)
{
    SheetMarkup markup = CardsHtml(sheet, links);
    if (sheet.settings.key)
        markup += KeyHtml(sheet, key);
    return markup;
}

void WriteMarkup(QTextDocument &document, const SheetMarkup &markup)
{
    // One edit for the HTML and its formulas: a document laid out already
    // (as the pages' pieces are) is laid out once, with both in it.
    document.setUndoRedoEnabled(false);
    QTextCursor whole(&document);
    whole.beginEditBlock();
    document.setHtml(HtmlPart(markup.html));
    PlaceFormulas(document, markup.formulas);
    whole.endEditBlock();
}

void WriteSheet(QTextDocument &document, const Sheet &sheet, const Key &key, bool links)
{
    WriteMarkup(document, SheetHtml(sheet, key, links));
}

std::optional<std::pair<std::size_t, std::size_t>> TaskOfLink(const QString &link)
{
    const QStringList parts = link.split(u':');
    bool vOk = false, kOk = false;
    if (parts.size() != 3 || parts[0] != QStringLiteral("task"))
        return std::nullopt;
    const qulonglong v = parts[1].toULongLong(&vOk), k = parts[2].toULongLong(&kOk);
    if (!vOk || !kOk)
        return std::nullopt;
    return std::pair{static_cast<std::size_t>(v), static_cast<std::size_t>(k)};
}

} // namespace tamvel::practice
