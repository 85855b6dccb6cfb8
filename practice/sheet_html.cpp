// HTML of the cards and the key. QTextDocument understands a subset of HTML
// 4 and CSS: tables carry the layout and the cut lines, and a page break
// before the key keeps it on pages a teacher can leave out when printing.
// Margins are in px: QTextDocument ignores them in pt.
#include "sheet_html.h"

#include "setting_table.h"
#include "sheet_key.h"
#include "sheet_text.h"

#include <QStringList>

namespace tamvel::practice {

using namespace worksheet;

namespace {

QString Escaped(const std::string &text) { return QString::fromStdString(text).toHtmlEscaped(); }

// Letters of a formula are italic, and its blanks do not break: an
// equation is read as one piece.
QString UnbrokenFormula(const std::string &plain)
{
    return FormulaHtml(plain).replace(u' ', QChar(0x00A0));
}

QString CardHtml(const Sheet &sheet, std::size_t v, bool links)
{
    QString html = CardHeadHtml(sheet, v);
    for (std::size_t k = 0; k < sheet.variants[v].tasks.size(); ++k)
        html += TaskHtml(sheet, v, k, links);
    return html;
}

QString CardsHtml(const Sheet &sheet, bool links)
{
    // Two cards a row; the dashed borders of the cells are where to cut.
    const std::size_t columns = sheet.variants.size() > 1 ? 2 : 1;
    QString html = QStringLiteral("<table width=\"100%\" border=\"1\" cellspacing=\"0\" cellpadding=\"10\" "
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
    return html + RecipeHtml(sheet.settings);
}

// Paragraphs rather than a table: a key with its working runs to dozens of
// pages, and QTextDocument lays paragraphs out far faster than table cells.
QString KeyHtml(const Sheet &sheet, const Key &key)
{
    QString html = KeyHeadHtml(sheet);
    for (std::size_t v = 0; v < key.variants.size(); ++v) {
        html += KeyVariantHtml(v);
        for (std::size_t k = 0; k < key.variants[v].size(); ++k) {
            html += KeyLineHtml(sheet, key, v, k);
            for (const std::string &step : key.variants[v][k].working)
                html += WorkingLineHtml(step);
        }
    }
    return html;
}

} // namespace

QString FormulaHtml(const std::string &plain)
{
    // Only the letters of the formulas are italic; Russian words stay upright.
    QString html;
    for (const QChar ch : QString::fromStdString(plain)) {
        if (ch == u'x' || ch == u'D' || ch == u'k' || ch == u'y' || ch == u'p' || ch == u'q' || ch == u'a' ||
            ch == u'b' || ch == u'c')
            html += QStringLiteral("<i>%1</i>").arg(ch);
        else if (ch == u'<')
            html += QStringLiteral("&lt;");
        else if (ch == u'>')
            html += QStringLiteral("&gt;");
        else if (ch == u'&')
            html += QStringLiteral("&amp;");
        else
            html += ch;
    }
    return html;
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
                          "<p style=\"font-size:10pt; margin:8px 0 0 0\">Решите уравнения:</p>")
        .arg(Escaped(sheet.settings.title))
        .arg(v + 1);
}

QString CardContinuedHtml(std::size_t v)
{
    return QStringLiteral("<p style=\"font-size:13pt; font-weight:bold; margin:0\">Вариант %1 (продолжение)</p>")
        .arg(v + 1);
}

QString TaskHtml(const Sheet &sheet, std::size_t v, std::size_t k, bool links)
{
    QString equation = FormulaHtml(equationText(sheet.variants[v].tasks[k].equation));
    if (links)
        equation = QStringLiteral("<a href=\"task:%1:%2\" style=\"color:#000000; text-decoration:none\">%3</a>")
                       .arg(v)
                       .arg(k)
                       .arg(equation);
    return QStringLiteral("<p style=\"font-size:13pt; margin:5px 0 0 0; white-space:nowrap\">"
                          "%1)&nbsp;&nbsp;%2</p>")
        .arg(k + 1)
        .arg(equation);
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

QString KeyLineHtml(const Sheet &sheet, const Key &key, std::size_t v, std::size_t k)
{
    // A long line breaks between its parts, never inside a formula.
    const KeyEntry &entry = key.variants[v][k];
    QStringList parts{QStringLiteral("%1)&nbsp;&nbsp;%2")
                          .arg(k + 1)
                          .arg(UnbrokenFormula(equationText(sheet.variants[v].tasks[k].equation)))};
    if (!entry.discriminant.empty())
        parts << UnbrokenFormula(entry.discriminant);
    parts << QStringLiteral("<b>Ответ:</b>&nbsp;%1").arg(UnbrokenFormula(entry.roots));
    QString line = parts.join(QStringLiteral("&nbsp;&nbsp;&nbsp; "));
    for (const std::string &decimals : entry.decimals)
        line += QStringLiteral("&nbsp; (%1)").arg(UnbrokenFormula(decimals));
    return QStringLiteral("<p style=\"font-size:11pt; margin:8px 0 0 0\">%1</p>").arg(line);
}

QString WorkingLineHtml(const std::string &step)
{
    return QStringLiteral("<p style=\"font-size:9pt; margin:0 0 0 32px\">%1</p>").arg(FormulaHtml(step));
}

QString SheetHtml(const Sheet &sheet, const Key &key, bool links)
{
    QString html = CardsHtml(sheet, links);
    if (sheet.settings.key)
        html += KeyHtml(sheet, key);
    return HtmlPart(html);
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
