// Copying from a view of formulas: plain text only, since the drawn
// fractions mean nothing to another program's rich text.
#include "formula_view.h"

#include "formula_document.h"

#include <QMimeData>

namespace tamvel::practice {

QMimeData *FormulaView::createMimeDataFromSelection() const
{
    auto *data = new QMimeData;
    data->setText(FormulaText(textCursor()));
    return data;
}

} // namespace tamvel::practice
