// The cards' tasks the checker can take, gathered into a series.
#include "sheet_series.h"

#include "checker.h"
#include "setting_table.h"
#include "sheet_key.h"
#include "sheet_settings.h"

#include <QUuid>

#include <algorithm>

namespace tamvel::practice {

// Turns a sheet into a series place by place: a task passes when it has no instruction and the
// checker's constructor reads it, and a place is kept only if its task passes in every variant.
// SeriesOfSheet first fills in the series' details, then marks the places, then copies the texts
// of those kept; the places dropped go to leftOut, which LeftOutNote puts into words.
bool TrainerTakes(const worksheet::Task &task)
{
    if (!worksheet::taskInstruction(task).empty())
        return false;
    try {
        // The object is thrown away at once; all that counts is whether its constructor throws.
        algebra::Task checked(worksheet::taskText(task));
    } catch (const std::exception &) {
        return false;
    }
    return true;
}

namespace {

// The options that drew the tasks, so the same sheet can be made again.
QString Recipe(const worksheet::Settings &settings)
{
    QStringList options;
    for (const worksheet::SettingRow &row : worksheet::settingTable()) {
        if (row.option.empty() || row.placeholder.empty() || row.key == "title")
            continue;
        options << QString::fromUtf8(row.option) + u' ' + QString::fromStdString(row.write(settings));
    }
    return options.join(u' ');
}

} // namespace

SheetSeries SeriesOfSheet(const worksheet::Sheet &sheet, const QString &title, SeriesMode mode)
{
    SheetSeries made;
    Series &series = made.series;
    series.id = QUuid::createUuid().toString(QUuid::Id128);
    series.title = title;
    series.mode = mode;
    series.created = QDateTime::currentDateTime();
    series.recipe = Recipe(sheet.settings);
    std::size_t places = 0;
    for (const worksheet::Variant &variant : sheet.variants)
        places = std::max(places, variant.tasks.size());
    // Each place starts as taken, and one failing variant clears it for good. The length is tested
    // before the task is indexed: with cards of 3 and 2 tasks there are 3 places, and the third is
    // left out.
    std::vector<bool> taken(places, true);
    for (const worksheet::Variant &variant : sheet.variants)
        for (std::size_t k = 0; k < places; ++k)
            taken[k] = taken[k] && k < variant.tasks.size() && TrainerTakes(variant.tasks[k]);
    for (std::size_t k = 0; k < places; ++k)
        if (!taken[k])
            made.leftOut.push_back(int(k) + 1);
    // Also true for a sheet with no tasks at all, where both sides are 0.
    if (made.leftOut.size() == places)
        return made;
    for (const worksheet::Variant &variant : sheet.variants) {
        std::vector<std::string> tasks;
        // No length test is needed here: a taken place exists in every variant.
        for (std::size_t k = 0; k < places; ++k)
            if (taken[k])
                tasks.push_back(worksheet::taskText(variant.tasks[k]));
        series.variants.push_back(std::move(tasks));
    }
    return made;
}

QString LeftOutNote(const std::vector<int> &places)
{
    QStringList numbers;
    for (const int place : places)
        numbers << QString::number(place);
    const QString reason = QStringLiteral("тренажёр проверяет решения уравнений, а не неравенства, разложение на "
                                          "множители и сокращение дробей.");
    if (numbers.size() == 1)
        return QStringLiteral("Задание %1 в серию не вошло: %2").arg(numbers.front(), reason);
    // Taken off before the rest are joined, so 3, 5, 6 reads «3, 5 и 6».
    const QString last = numbers.takeLast();
    return QStringLiteral("Задания %1 и %2 в серию не вошли: %3").arg(numbers.join(QStringLiteral(", ")), last, reason);
}

} // namespace tamvel::practice
