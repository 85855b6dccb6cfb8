// The trainer's help page, compiled in: its table of typical errors is the
// checker's catalogue, row for row, so neither can change without the other.
#include "typical_errors.h"

#include <QFile>
#include <QRegularExpression>
#include <QString>

#include <gtest/gtest.h>

namespace tamvel::practice {
namespace {

QString Escaped(std::string_view text)
{
    QString escaped = QString::fromUtf8(text.data(), qsizetype(text.size()));
    escaped.replace(u'&', QStringLiteral("&amp;")).replace(u'<', QStringLiteral("&lt;")).replace(u'>', QStringLiteral("&gt;"));
    return escaped;
}

QString Page()
{
    QFile file(QStringLiteral(":/practice/help/trainer.html"));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return QString::fromUtf8(file.readAll());
}

TEST(TrainerHelp, ListsEveryTypicalErrorWithItsExamples)
{
    const QString page = Page();
    for (const algebra::RuleInfo &rule : algebra::TypicalErrors()) {
        const QString row = QStringLiteral("<tr><td>%1<br><tt>%2</tt></td><td>%3</td><td>%4</td></tr>")
                                .arg(Escaped(rule.title), Escaped(rule.id), Escaped(rule.wrong), Escaped(rule.right));
        EXPECT_TRUE(page.contains(row)) << "no row for " << rule.id << ": " << row.toStdString();
    }
    // Nor a row of a rule the catalogue no longer has.
    EXPECT_EQ(page.count(QStringLiteral("<tr><td>")), qsizetype(algebra::TypicalErrors().size()));
}

TEST(TrainerHelp, ExplainsTheNotationAndWhereResultsGo)
{
    const QString page = Page();
    for (const char *words : {"x1,2", "x₁,₂", "D1", "sqrt(", "√", "+-", "±", "^2", "x²", "≠", "∅", "с запятой",
                              "Ответ: ", "корней нет", "Контрольная", "подсказк", ".tamvel-result", "Итоги класса"})
        EXPECT_TRUE(page.contains(QString::fromUtf8(words))) << words;
}

} // namespace
} // namespace tamvel::practice
