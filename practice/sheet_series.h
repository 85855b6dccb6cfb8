// A sheet of cards as a series for «Тренажёр»: the equations the checker
// takes, variant by variant; the rest is left out and counted.
#pragma once

#include "result_file.h"
#include "sheet_model.h"

namespace tamvel::practice {

struct SheetSeries {
    Series series;
    std::vector<int> leftOut; // the places on a card (from 1) the checker cannot take
};

// Whether the checker can judge a working of this task: an equation it reads
// and solves; inequalities, factorisation and fractions to reduce are not.
bool TrainerTakes(const worksheet::Task &task);

// The series of `sheet` with a new random id, created now; the recipe is the
// sheet's settings as the sheet command takes them. A place is left out of
// every variant when the checker cannot take its task in one of them, so the
// variants stay parallel and numbered as on the printed cards; when every
// place is left out, the series has no variants.
SheetSeries SeriesOfSheet(const worksheet::Sheet &sheet, const QString &title, SeriesMode mode);

// «Задания 5 и 6 в серию не вошли: …», for the places left out.
QString LeftOutNote(const std::vector<int> &places);

} // namespace tamvel::practice
