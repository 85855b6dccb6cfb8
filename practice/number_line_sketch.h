// The textbook's sketch of an inequality: the number line, not to scale,
// with its points evenly spaced in order, the parabola's sketch or the signs
// on each interval, and the answer shaded above the line.
#pragma once

#include <QRectF>
#include <QString>

#include <vector>

class QColor;
class QPainter;

namespace tamvel::practice {

struct NumberLineSketch {
    struct Point {
        QString label; // the number as the roots of an equation are labelled
        bool filled = false;

        friend bool operator==(const Point &, const Point &) = default;
    };
    // An interval of the answer by the points it runs between: −1 stands for
    // −∞ and the number of points for +∞; one number alone has from == to.
    struct Band {
        int from = -1;
        int to = 0;

        friend bool operator==(const Band &, const Band &) = default;
    };

    std::vector<Point> points; // in increasing order
    // The sign of the expression on each interval, one more than the points;
    // empty when the sketch shows no signs (the parabola shows them itself).
    std::vector<int> signs;
    // A schematic parabola through the points (none: above or below the
    // line, one: touching it): 1 branches up, −1 down, 0 no parabola.
    int branches = 0;
    std::vector<Band> answer; // increasing
};

// Draws `sketch` filling `area` (in the painter's coordinates), with the
// painter's font for the labels.
void PaintSketch(QPainter &painter, const QRectF &area, const NumberLineSketch &sketch);

// A label on a light box, so it reads over grid lines and the curve; the
// graph and the sketch label their points alike.
void PaintLabel(QPainter &painter, const QRectF &box, const QString &text, const QColor &ink);

} // namespace tamvel::practice
