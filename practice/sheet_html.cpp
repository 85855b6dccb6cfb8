// HTML of the cards and the key. QTextDocument understands a subset of HTML
// 4 and CSS: tables carry the layout and the cut lines, and a page break
// before the key keeps it on pages a teacher can leave out when printing.
#include "sheet_html.h"

#include "sheet_key.h"
#include "sheet_text.h"

#include <QStringList>

namespace tamvel::practice {

using namespace worksheet;

namespace {

QString Escaped(const std::string &text) { return QString::fromStdString(text).toHtmlEscaped(); }

QString CardHtml(const Sheet &sheet, std::size_t v, bool links)
{
    QString html = QStringLiteral("<p style=\"font-size:11pt; font-weight:bold; margin:0\">%1</p>")
                       .arg(Escaped(sheet.settings.title));
    html += QStringLiteral("<p style=\"font-size:13pt; font-weight:bold; margin-top:4pt\">Вариант %1</p>").arg(v + 1);
    html += QStringLiteral("<p style=\"font-size:10pt; margin-bottom:6pt\">Фамилия, имя "
                           "________________ Класс _____</p>");
    html += QStringLiteral("<p style=\"font-size:10pt\">Решите уравнения:</p>");
    const auto &tasks = sheet.variants[v].tasks;
    for (std::size_t k = 0; k < tasks.size(); ++k) {
        QString equation = FormulaHtml(equationText(tasks[k].equation));
        if (links)
            equation = QStringLiteral("<a href=\"task:%1:%2\" style=\"color:#000000; text-decoration:none\">%3</a>")
                           .arg(v)
                           .arg(k)
                           .arg(equation);
        html += QStringLiteral("<p style=\"font-size:13pt; margin-top:3pt\">%1)&nbsp;&nbsp;%2</p>").arg(k + 1).arg(equation);
    }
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
    html += QStringLiteral("<p style=\"font-size:7pt; color:#555555\">%1</p>").arg(RecipeText(sheet.settings).toHtmlEscaped());
    return html;
}

// Paragraphs rather than a table: a key with its working runs to dozens of
// pages, and QTextDocument lays paragraphs out far faster than table cells.
QString KeyHtml(const Sheet &sheet, const Key &key)
{
    QString html = QStringLiteral("<h2 style=\"page-break-before:always\">Ответы</h2>"
                                  "<p style=\"font-size:10pt\">%1</p>")
                       .arg(Escaped(sheet.settings.title));
    for (std::size_t v = 0; v < key.variants.size(); ++v) {
        html += QStringLiteral("<h3 style=\"margin-top:10pt\">Вариант %1</h3>").arg(v + 1);
        const auto &entries = key.variants[v];
        for (std::size_t k = 0; k < entries.size(); ++k) {
            const KeyEntry &entry = entries[k];
            QString line = QStringLiteral("%1)&nbsp;&nbsp;%2&nbsp;&nbsp;&nbsp;&nbsp;%3&nbsp;&nbsp;&nbsp;&nbsp;"
                                          "<b>Ответ:</b> %4")
                               .arg(k + 1)
                               .arg(FormulaHtml(equationText(sheet.variants[v].tasks[k].equation)),
                                    FormulaHtml(entry.discriminant), FormulaHtml(entry.roots));
            for (const std::string &decimals : entry.decimals)
                line += QStringLiteral("&nbsp;&nbsp;(%1)").arg(FormulaHtml(decimals));
            html += QStringLiteral("<p style=\"font-size:11pt; margin-top:6pt\">%1</p>").arg(line);
            for (const std::string &step : entry.working)
                html += QStringLiteral("<p style=\"font-size:9pt; margin:0 0 0 24pt\">%1</p>").arg(FormulaHtml(step));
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
    QStringList kinds;
    for (Kind kind : s.tasks)
        kinds << QString::fromUtf8(kindName(kind));
    const auto range = [](IntRange r) {
        return QStringLiteral("%1..%2").arg(QString::fromStdString(signedText(r.min)), QString::fromStdString(signedText(r.max)));
    };
    return QStringLiteral("Зерно %1 · вариантов %2 · задания %3 · корни %4 · |a| %5%6")
        .arg(QString::number(s.seed))
        .arg(s.variants)
        .arg(kinds.join(u','), range(s.roots), range(s.leading),
             s.negativeLeading ? QStringLiteral(", a < 0 допускается") : QString());
}

QString SheetHtml(const Sheet &sheet, const Key &key, bool links)
{
    QString html = QStringLiteral("<html><body style=\"font-family:'DejaVu Serif'\">");
    html += CardsHtml(sheet, links);
    if (sheet.settings.key)
        html += KeyHtml(sheet, key);
    html += QStringLiteral("</body></html>");
    return html;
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
