// The picture of y = ax² + bx + c, or of any other equation's y = L − R: the
// curve on a grid, its roots, vertex and axis of symmetry, or its excluded
// points and asymptotes, marked and labelled. One painter routine serves
// the screen, the printed page and the PDF.
#pragma once

#include "number_line_sketch.h"
#include "parabola_frame.h"

#include <QRectF>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <optional>

class QPainter;

namespace tamvel::practice {

// What the picture shows; the labels are written by whoever knows the exact
// values, so the picture never rounds them itself.
struct ParabolaPicture {
    Curve curve;
    QStringList rootLabels; // one per root offset, in the same order
    QStringList gapLabels;  // one per gap of a quotient, in the same order
    QString vertexLabel;    // beside the vertex; parabolas only
    QString axisLabel;      // beside the axis of symmetry; parabolas only
    // Shown instead of the curve when there is nothing to draw, or when the
    // numbers do not fit in doubles.
    QString note;
    // An inequality is drawn as the sketch instead of the curve.
    std::optional<NumberLineSketch> sketch;
};

// Draws `picture` filling `area` (in the painter's coordinates).
void PaintParabola(QPainter &painter, const QRectF &area, const ParabolaPicture &picture);

// The tick label of a grid line: at most six significant digits, the given
// decimal separator and a real minus sign; empty when it would need more
// than `longest` characters.
QString TickLabel(double value, double step, QChar separator, int longest = 7);

class ParabolaWidget : public QWidget {
public:
    explicit ParabolaWidget(QWidget *parent = nullptr);

    void SetPicture(const ParabolaPicture &picture);
    const ParabolaPicture &Picture() const { return picture_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    ParabolaPicture picture_;
};

} // namespace tamvel::practice
