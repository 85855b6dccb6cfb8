// The sketch of an inequality drawn as a textbook draws it: the line and its
// points first, the answer shaded above it, labels where nothing else is.
#include "number_line_sketch.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QPainterPathStroker>

#include <algorithm>
#include <cmath>
#include <functional>

namespace tamvel::practice {

namespace {

// Also fills an open point, hiding the line that runs behind its ring.
const QColor kPaper(0xFF, 0xFF, 0xFF);
const QColor kInk(0x20, 0x28, 0x30);
const QColor kCurve(0x1F, 0x5F, 0xBF);
const QColor kAnswer(0xE0, 0x8A, 0x00);
const QColor kPoint(0xD0, 0x39, 0x2B);

// The points and bands keep this far inside the area; the line itself runs closer, to 4 from each
// edge.
constexpr qreal kMargin = 14;
constexpr qreal kBand = 9;     // the shaded band's height above the line
constexpr qreal kRadius = 4.5; // of a point

// Draws one sketch on a borrowed painter, so it must not outlive the painter or the sketch data.
// X() turns slot numbers into positions across, axis_ is the height everything hangs from, and
// each step records the room it took in occupied_ for the labels to avoid.
class Sketch {
public:
    Sketch(QPainter &painter, const QRectF &area, const NumberLineSketch &sketch)
        : painter_(painter), area_(area), sketch_(sketch), left_(area.left() + kMargin),
          right_(area.right() - kMargin)
    {
        // The line sits where the parabola leaves room for its arms and the
        // labels: low when the arms point up and the curve stays above it.
        const std::size_t n = sketch.points.size();
        // A fraction of the height from the top, as y grows downwards. With two points and arms up
        // the line is at 0.55 and the vertex a further 0.25 below, at 0.80 of the height; with
        // arms down they are at 0.48 and 0.23.
        qreal level = 0.55;
        if (sketch.branches > 0)
            level = n == 2 ? 0.55 : 0.72;
        else if (sketch.branches < 0)
            level = n == 2 ? 0.48 : 0.3;
        axis_ = area.top() + level * area.height();
    }

    // The order matters twice: later steps paint over earlier ones, and Label only avoids what is
    // already in occupied_. All points are marked before any label is placed, so a label also
    // keeps clear of the points to its right.
    void Draw()
    {
        const QPainterPath curve = Curve();
        if (!curve.isEmpty()) {
            painter_.save();
            // Curve() lets its path run up to 50 beyond the area; the clip cuts that off, and
            // restore() lifts it for the steps that follow.
            painter_.setClipRect(area_);
            painter_.setPen(QPen(kCurve, 2));
            painter_.setBrush(Qt::NoBrush);
            painter_.drawPath(curve);
            painter_.restore();
            // An open path counts as the area it encloses when tested against a box, which would
            // bar labels from the whole inside of the parabola. The stroke's outline covers only a
            // strip, 3 to each side of the curve.
            QPainterPathStroker stroker;
            stroker.setWidth(6);
            curveOutline_ = stroker.createStroke(curve);
        }
        for (const NumberLineSketch::Band &band : sketch_.answer)
            Shade(band);
        Line();
        Signs();
        for (std::size_t i = 0; i < sketch_.points.size(); ++i)
            Mark(i);
        for (std::size_t i = 0; i < sketch_.points.size(); ++i)
            Label(i);
    }

private:
    // Where slot `i` is across: the points evenly spaced, −1 and n the ends.
    qreal X(int slot) const
    {
        const int n = int(sketch_.points.size());
        // A ray's band stops short of the ends, leaving room for its arrow.
        if (slot < 0)
            return left_ + 6;
        if (slot >= n)
            return right_ - 12;
        // With left_ 14, right_ 314 and two points, the slots fall at 114 and 214, and the ends −1
        // and 2 at 20 and 302. With no points, slot 0 is already the right end.
        return left_ + (right_ - left_) * (slot + 1) / (n + 1);
    }

    // A parabola drawn to no scale: through the two points, touching the
    // line at one, or clear of it with none.
    QPainterPath Curve() const
    {
        QPainterPath path;
        const int branches = sketch_.branches;
        const std::size_t n = sketch_.points.size();
        // An empty path means no parabola, both to Draw and to Free.
        if (branches == 0 || n > 2)
            return path;
        const qreal w = area_.width(), h = area_.height();
        const qreal middle = n == 2 ? (X(0) + X(1)) / 2 : n == 1 ? X(0) : area_.center().x();
        // Makes the arms rise 0.45 of the height at 0.4 of the width from the middle: in an area
        // 500 by 200, 90 at a distance of 200.
        const qreal steep = 0.45 * h / std::pow(0.4 * w, 2);
        std::function<qreal(qreal)> height;
        if (n == 2) {
            const qreal half = (X(1) - X(0)) / 2, depth = 0.25 * h;
            // Zero at both points and −depth halfway. With half 50 and depth 40 it gives −40 in
            // the middle, 0 at 50 from it and 120 at 100.
            height = [=](qreal u) { return depth * ((u - middle) * (u - middle) / (half * half) - 1); };
        } else {
            // Without points the vertex stands off the line by this much, on the side the arms go
            // to.
            const qreal lift = n == 0 ? 0.15 * h : 0;
            height = [=](qreal u) { return lift + steep * (u - middle) * (u - middle); };
        }
        bool first = true;
        for (qreal u = area_.left(); u <= area_.right() + 1; u += 2) {
            // height() counts towards the arms, so branches turns it up or down. The clamp keeps
            // steep arms from running far off, and its flat stretches lie outside the clip.
            const QPointF at(u, std::clamp(axis_ - branches * height(u), area_.top() - 50, area_.bottom() + 50));
            if (first)
                path.moveTo(at);
            else
                path.lineTo(at);
            first = false;
        }
        return path;
    }

    void Line()
    {
        painter_.setPen(QPen(kInk, 1.4));
        painter_.setBrush(kInk);
        const QPointF end(area_.right() - 4, axis_);
        painter_.drawLine(QPointF(area_.left() + 4, axis_), end);
        const QPointF head[] = {end, end + QPointF(-9, -4), end + QPointF(-9, 4)};
        painter_.drawPolygon(head, 3);
        QFont italic = painter_.font();
        italic.setItalic(true);
        // Only the italic font is undone afterwards, so the signs and labels keep the caller's
        // font.
        painter_.save();
        painter_.setFont(italic);
        const QFontMetricsF metrics(italic);
        const QRectF name(QPointF(end.x() - metrics.horizontalAdvance(QStringLiteral("x")) - 2, axis_ + 6),
                          QSizeF(metrics.horizontalAdvance(QStringLiteral("x")) + 2, metrics.height()));
        painter_.drawText(name, Qt::AlignCenter, QStringLiteral("x"));
        painter_.restore();
        occupied_.push_back(name);
    }

    // The answer on one interval: a hatched band above the line, with an
    // arrow where it goes on to infinity.
    void Shade(const NumberLineSketch::Band &band)
    {
        const int n = int(sketch_.points.size());
        qreal from = X(band.from), to = X(band.to);
        // A single number would give a band of no width, so it gets 9 to each side: a point at 114
        // is shaded from 105 to 123.
        if (band.from == band.to) {
            from -= 9;
            to += 9;
        }
        // Stops 1 above the line so that the shading does not touch its centre.
        const QRectF rect(QPointF(from, axis_ - kBand), QPointF(to, axis_ - 1));
        QColor fill = kAnswer;
        fill.setAlpha(70);
        painter_.fillRect(rect, fill);
        painter_.fillRect(rect, QBrush(kAnswer.darker(110), Qt::BDiagPattern));
        painter_.setPen(QPen(kAnswer.darker(120), 1.6));
        painter_.drawLine(rect.topLeft(), rect.topRight());
        painter_.setBrush(kAnswer.darker(120));
        // The arrow of a ray stands on the band's edge, clear of the line's own.
        const qreal edge = axis_ - kBand;
        if (band.from < 0) {
            const QPointF tip(from - 9, edge);
            const QPointF head[] = {tip, tip + QPointF(9, -4.5), tip + QPointF(9, 4.5)};
            painter_.drawPolygon(head, 3);
        }
        if (band.to >= n) {
            const QPointF tip(to + 9, edge);
            const QPointF head[] = {tip, tip + QPointF(-9, -4.5), tip + QPointF(-9, 4.5)};
            painter_.drawPolygon(head, 3);
        }
        painter_.setBrush(Qt::NoBrush);
        // Claims 5 more above the band, up to 14 over the line; a label placed above ends 17 over
        // it and still fits.
        occupied_.push_back(rect.adjusted(0, -5, 0, 0));
    }

    // + or − above the middle of each interval.
    void Signs()
    {
        QFont bold = painter_.font();
        bold.setBold(true);
        bold.setPointSizeF(bold.pointSizeF() * 1.35);
        painter_.save();
        painter_.setFont(bold);
        painter_.setPen(kInk);
        const QFontMetricsF metrics(bold);
        for (std::size_t i = 0; i < sketch_.signs.size(); ++i) {
            const int sign = sketch_.signs[i];
            if (sign == 0)
                continue;
            // Interval i lies between slots i − 1 and i, so the outer ones use the ends. With
            // slots at 20, 114, 214 and 302 the signs stand at 67, 164 and 258.
            const qreal middle = (X(int(i) - 1) + X(int(i))) / 2;
            const QString text = sign > 0 ? QStringLiteral("+") : QStringLiteral("−");
            const QSizeF size(metrics.horizontalAdvance(text) + 4, metrics.height());
            // The box ends 15 above the line, clear of the band and of a ray's arrowhead, which
            // reaches 13.5.
            const QRectF box(QPointF(middle - size.width() / 2, axis_ - kBand - 6 - size.height()), size);
            painter_.drawText(box, Qt::AlignCenter, text);
            occupied_.push_back(box);
        }
        painter_.restore();
    }

    void Mark(std::size_t i)
    {
        const QPointF at(X(int(i)), axis_);
        if (sketch_.points[i].filled) {
            painter_.setPen(QPen(kPoint.darker(120), 1.4));
            painter_.setBrush(kPoint);
        } else {
            painter_.setPen(QPen(kPoint.darker(120), 2));
            painter_.setBrush(kPaper);
        }
        painter_.drawEllipse(at, kRadius, kRadius);
        painter_.setBrush(Qt::NoBrush);
        // Slightly larger than the circle with its outline; a label below starts at 7, just past
        // it.
        occupied_.push_back(QRectF(at - QPointF(6, 6), QSizeF(12, 12)));
    }

    // The number under its point, or beside it or above where the curve or
    // another label is in the way.
    void Label(std::size_t i)
    {
        const QString &text = sketch_.points[i].label;
        const QFontMetricsF metrics(painter_.font());
        const QSizeF size(metrics.horizontalAdvance(text) + 6, metrics.height() + 2);
        const qreal x = X(int(i));
        const qreal below = axis_ + 7, under = below + size.height();
        const qreal above = axis_ - kBand - 8 - size.height();
        // In order of preference. The fourth place is one label height lower, so a label can go
        // right beneath a neighbour's: boxes that only share an edge do not intersect.
        const QPointF places[] = {
            {x - size.width() / 2, below}, {x - size.width() - 3, below}, {x + 3, below},
            {x - size.width() / 2, under}, {x - size.width() / 2, above}, {x - size.width() - 3, above},
            {x + 3, above},
        };
        QRectF box;
        for (const QPointF &place : places) {
            QRectF candidate(place, size);
            candidate.moveLeft(std::clamp(candidate.left(), area_.left(), area_.right() - size.width()));
            // The first place is the fallback: when all are taken, the label still goes under its
            // point, over whatever is there.
            if (box.isNull())
                box = candidate;
            if (Free(candidate)) {
                box = candidate;
                break;
            }
        }
        PaintLabel(painter_, box, text, kInk);
        occupied_.push_back(box);
    }

    bool Free(const QRectF &box) const
    {
        if (!curveOutline_.isEmpty() && curveOutline_.intersects(box))
            return false;
        return std::none_of(occupied_.begin(), occupied_.end(),
                            [&](const QRectF &taken) { return taken.intersects(box); });
    }

    QPainter &painter_;
    QRectF area_;
    const NumberLineSketch &sketch_;
    qreal left_, right_;
    qreal axis_ = 0;
    QPainterPath curveOutline_;
    // Boxes already taken, in painter coordinates, added to as each step draws.
    std::vector<QRectF> occupied_;
};

} // namespace

void PaintSketch(QPainter &painter, const QRectF &area, const NumberLineSketch &sketch)
{
    // Sketch changes the pen, brush and font freely; the caller gets its own back here.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    Sketch(painter, area, sketch).Draw();
    painter.restore();
}

// Leaves the painter with no brush and `ink` as its pen, so a caller that needs its own must save
// them.
void PaintLabel(QPainter &painter, const QRectF &box, const QString &text, const QColor &ink)
{
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 255, 255, 225));
    painter.drawRoundedRect(box, 3, 3);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(ink);
    painter.drawText(box, Qt::AlignCenter, text);
}

} // namespace tamvel::practice
