// The class's error map as bars: one a rule, most pupils first, with the
// count, the rule's title and one pupil's line that shows it.
#pragma once

#include "class_results.h"

#include <QWidget>

#include <vector>

namespace tamvel::practice {

class ErrorChart : public QWidget {
    Q_OBJECT
public:
    explicit ErrorChart(QWidget *parent = nullptr);

    void SetErrors(std::vector<ErrorEntry> errors);
    const std::vector<ErrorEntry> &Errors() const { return errors_; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int RowHeight() const;

    std::vector<ErrorEntry> errors_;
};

} // namespace tamvel::practice
