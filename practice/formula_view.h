// A read-only view of a document with formulas whose selection copies as
// the text a reader reads (stacked fractions as a/b), not as object marks.
#pragma once

#include <QTextBrowser>

namespace tamvel::practice {

class FormulaView : public QTextBrowser {
public:
    using QTextBrowser::QTextBrowser;

protected:
    QMimeData *createMimeDataFromSelection() const override;
};

} // namespace tamvel::practice
