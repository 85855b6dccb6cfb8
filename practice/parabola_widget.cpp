// Painting the parabola in the frame chosen for it.
#include "parabola_widget.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace tamvel::practice {

namespace {

// Paints a ParabolaPicture in one of three ways: as a sketch, as a centred note, or as a plotted
// curve. For the plot, FrameFor picks the window onto the plane and Plot turns its coordinates
// into painter coordinates. Plot's methods share the painter and a list of taken boxes, so their
// order matters: grid, axes and curve first, then the marks, then the text labels, and last the
// axis numbers, which fill the room left over. ParabolaWidget only stores a picture and runs the
// same routine on each paint event.
const QColor kPaper(0xFF, 0xFF, 0xFF);
const QColor kGrid(0xDD, 0xE6, 0xF0);
const QColor kAxes(0x3C, 0x46, 0x50);
const QColor kTicks(0x6A, 0x74, 0x80);
const QColor kCurve(0x1F, 0x5F, 0xBF);
const QColor kRoot(0xD0, 0x39, 0x2B);
const QColor kVertex(0x2E, 0x8B, 0x57);
const QColor kSymmetry(0xE0, 0x8A, 0x00);
const QColor kInk(0x20, 0x28, 0x30);
const QColor kExcluded(0x4A, 0x55, 0x62);
const QColor kAsymptote(0x9A, 0xA4, 0xB0);

// Grid lines beyond this many mean a step that lost its meaning in rounding.
constexpr int kMostGridLines = 400;
// Points of the curve are kept this far outside the plot at most, so the
// raster engine never sees coordinates it cannot handle.
constexpr double kFarOutside = 1e5;

// Where each label goes from its point: -1 left or up, 0 centred, +1 right or down.
struct Side {
    int across;
    int down;
};

class Plot {
public:
    Plot(QPainter &painter, const QRectF &area, const Frame &frame, const practice::Curve &curve)
        : painter_(painter), area_(area), frame_(frame)
    {
        // The margin follows the font: a height of 15 gives 5, and it is never under 4. Curve and
        // axes stay inside plot_, while labels may use the margin too, up to area_.
        const QFontMetricsF metrics(painter.font());
        const qreal margin = std::max<qreal>(4, metrics.height() / 3);
        plot_ = area.adjusted(margin, margin, -margin, -margin);
        // Grid lines across fall on round values of x when x itself is known
        // well enough; far from the origin they are counted from the vertex.
        const double multiples = std::round(curve.centre / frame.stepU);
        // gridBase_ is the u of the round x nearest the centre. With centre 2.3 and step 1,
        // multiples is 2 and gridBase_ is −0.3, the place of x = 2. From 1e7 steps on it stays
        // empty, and then the grid counts from u = 0 and no numbers are written across.
        if (frame.stepU > 0 && std::abs(multiples) < 1e7) {
            gridBase_ = multiples * frame.stepU - curve.centre;
            firstMultiple_ = multiples;
        }
    }


    qreal X(double u) const { return plot_.left() + (u - frame_.left) / frame_.Width() * plot_.width(); }
    // Painter coordinates grow downwards, so the height is subtracted from the bottom edge. With
    // bottom −5, top 5 and a plot 300 high, y = 0 lies 150 above the lower edge.
    qreal Y(double y) const
    {
        return plot_.bottom() - (y - frame_.bottom) / frame_.Height() * plot_.height();
    }
    const QRectF &Area() const { return plot_; }

    // Calls `draw(value)` for each multiple of `step` between `from` and `to`,
    // counted from `base`.
    template <class Draw>
    static void Multiples(double base, double step, double from, double to, Draw draw)
    {
        // Written as a negation so that a NaN step is turned away as well as zero and negative
        // ones.
        if (!(step > 0))
            return;
        // From −5 to 5 with base −0.3 and step 1, first is ceil(−4.7) = −4 and last is floor(5.3)
        // = 5, so the values run from −4.3 to 4.7.
        const double first = std::ceil((from - base) / step);
        const double last = std::floor((to - base) / step);
        // The negated test also stops a NaN or infinite count, which would otherwise reach the
        // loop.
        if (!(last - first < kMostGridLines))
            return;
        // Each value is computed afresh from k, so rounding errors do not add up along the axis.
        // The callback gets k as well, to tell the zero line or work out x without going through
        // u.
        for (double k = first; k <= last; ++k)
            draw(base + k * step, k);
    }

    void Grid()
    {
        painter_.setPen(QPen(kGrid, 1));
        const double base = gridBase_ ? *gridBase_ : 0;
        Multiples(base, frame_.stepU, frame_.left, frame_.right,
                  [&](double u, double) { painter_.drawLine(QPointF(X(u), plot_.top()), QPointF(X(u), plot_.bottom())); });
        Multiples(0, frame_.stepY, frame_.bottom, frame_.top,
                  [&](double y, double) { painter_.drawLine(QPointF(plot_.left(), Y(y)), QPointF(plot_.right(), Y(y))); });
    }

    void Axes()
    {
        const QFontMetricsF metrics(painter_.font());
        painter_.setPen(QPen(kAxes, 1.2));
        // The brush fills the arrowheads that Arrow draws. It is taken off again at the end,
        // because drawPath would otherwise fill the curve as a closed shape.
        painter_.setBrush(kAxes);
        const qreal axisY = Y(0);
        Arrow(QPointF(plot_.left(), axisY), QPointF(plot_.right(), axisY));
        AxisName(QStringLiteral("x"), QPointF(plot_.right() - metrics.height() * 0.6, axisY + metrics.height() * 0.15), true);
        if (frame_.originU) {
            const qreal axisX = X(*frame_.originU);
            // Drawn from bottom to top, since Arrow puts the head at its second point.
            Arrow(QPointF(axisX, plot_.bottom()), QPointF(axisX, plot_.top()));
            AxisName(QStringLiteral("y"), QPointF(axisX + metrics.height() * 0.4, plot_.top()), false);
        }
        painter_.setBrush(Qt::NoBrush);
    }

    void Curve(const practice::Curve &curve)
    {
        QPainterPath path;
        // Two samples per unit of plot width, and at least 64 for a very narrow plot: a width of
        // 400 asks for 800.
        for (const std::vector<CurvePoint> &piece : CurvePieces(curve, frame_, std::max(64, int(plot_.width() * 2)))) {
            for (std::size_t i = 0; i < piece.size(); ++i) {
                const QPointF at(X(piece[i].u), std::clamp<qreal>(Y(piece[i].y), plot_.top() - kFarOutside,
                                                                   plot_.bottom() + kFarOutside));
                // Each piece starts with moveTo, so no stroke joins the two sides of a hole or an
                // asymptote.
                if (i == 0)
                    path.moveTo(at);
                else
                    path.lineTo(at);
            }
        }
        // The clip cuts off the parts that run beyond the plot. It must be undone here, because
        // marks and labels drawn later may reach into the margin.
        painter_.save();
        painter_.setClipRect(plot_);
        painter_.setPen(QPen(kCurve, 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter_.drawPath(path);
        painter_.restore();
    }

    // A vertical asymptote, dashed and faint, behind the curve.
    void Asymptote(double u)
    {
        painter_.setPen(QPen(kAsymptote, 1.2, Qt::DashLine));
        painter_.drawLine(QPointF(X(u), plot_.top()), QPointF(X(u), plot_.bottom()));
    }

    void SymmetryAxis()
    {
        QPen pen(kSymmetry, 1.4, Qt::DashLine);
        painter_.setPen(pen);
        // A parabola's centre is its vertex, so the axis is at u = 0. For other curves that place
        // has no such meaning, and the caller checks IsParabola first.
        painter_.drawLine(QPointF(X(0), plot_.top()), QPointF(X(0), plot_.bottom()));
    }

    void Dot(QPointF at, const QColor &colour)
    {
        // The paper-coloured rim sets the dot off from the curve beneath it.
        painter_.setPen(QPen(kPaper, 1.5));
        painter_.setBrush(colour);
        painter_.drawEllipse(at, 4.5, 4.5);
        painter_.setBrush(Qt::NoBrush);
        // The box reserves 6 each way: the radius 4.5 and half the pen, 0.75, reach 5.25, which
        // leaves a little air before a label.
        occupied_.push_back(QRectF(at - QPointF(6, 6), QSizeF(12, 12)));
    }

    // A point the curve leaves out: a ring around paper.
    void Hollow(QPointF at, const QColor &colour)
    {
        painter_.setPen(QPen(colour, 2));
        // The paper fill hides the curve inside the ring, so this has to come after the curve is
        // drawn.
        painter_.setBrush(kPaper);
        painter_.drawEllipse(at, 4.5, 4.5);
        painter_.setBrush(Qt::NoBrush);
        occupied_.push_back(QRectF(at - QPointF(6.5, 6.5), QSizeF(13, 13)));
    }

    // A label on a pale patch beside `at`, kept inside the picture: on the
    // first of `sides` where it covers no other label or mark, or on the
    // first side when there is no such place.
    QRectF Label(QPointF at, const QString &text, std::initializer_list<Side> sides, const QColor &colour)
    {
        // An empty text reserves no room, so a missing label does not push others aside.
        if (text.isEmpty() || sides.size() == 0)
            return {};
        const QFontMetricsF metrics(painter_.font());
        const QSizeF size(metrics.horizontalAdvance(text) + 6, metrics.height() + 2);
        // With the point at x = 100 and a label 40 wide, across −1 puts the left edge at 53, 0 at
        // 80 and +1 at 107. The vertical placing works the same way.
        const auto place = [&](Side side) {
            const qreal gap = 7;
            qreal left = at.x() - size.width() / 2;
            if (side.across < 0)
                left = at.x() - gap - size.width();
            else if (side.across > 0)
                left = at.x() + gap;
            qreal top = at.y() - size.height() / 2;
            if (side.down < 0)
                top = at.y() - gap - size.height();
            else if (side.down > 0)
                top = at.y() + gap;
            // std::clamp needs its lower bound not above the upper one. The inner max keeps that
            // true for a label wider than the area, which then starts at the left edge.
            left = std::clamp(left, area_.left(), std::max(area_.left(), area_.right() - size.width()));
            top = std::clamp(top, area_.top(), std::max(area_.top(), area_.bottom() - size.height()));
            return QRectF(QPointF(left, top), size);
        };
        QRectF box = place(*sides.begin());
        for (const Side &side : sides) {
            // The candidate is tested after it has been pushed inside the area, so a side near the
            // border that would slide back over its own mark is passed over.
            const QRectF candidate = place(side);
            if (Free(candidate)) {
                box = candidate;
                break;
            }
        }
        PaintLabel(painter_, box, text, colour);
        // Recorded even when the label had to overlap something, so that later labels and numbers
        // still keep away from it.
        occupied_.push_back(box);
        return box;
    }

private:
    // A number on a faint patch of paper, readable where the curve passes.
    void Tick(const QRectF &box, Qt::Alignment align, const QString &text)
    {
        painter_.save();
        painter_.setPen(Qt::NoPen);
        // The patch is partly transparent (190 of 255), so a curve or grid line under a number
        // fades but does not break off.
        painter_.setBrush(QColor(255, 255, 255, 190));
        painter_.drawRect(box.adjusted(-1, 0, 1, 0));
        // Brings back the caller's pen, which the text on the next line is drawn with.
        painter_.restore();
        painter_.drawText(box, align, text);
    }

    bool Free(const QRectF &box) const
    {
        // Boxes that only touch along an edge do not count as intersecting. Axis numbers are
        // checked here but never added to the list; their own spacing keeps them apart.
        return std::none_of(occupied_.begin(), occupied_.end(),
                            [&](const QRectF &taken) { return taken.intersects(box); });
    }

    // Draws the line and a head 8 long and 7 wide at `to`, filled with the current brush. The two
    // points must differ, because the direction is divided by their distance.
    void Arrow(QPointF from, QPointF to)
    {
        painter_.drawLine(from, to);
        const QPointF direction = (to - from) / std::hypot(to.x() - from.x(), to.y() - from.y());
        const QPointF normal(-direction.y(), direction.x());
        const qreal length = 8, half = 3.5;
        const QPointF head[] = {to, to - direction * length + normal * half,
                                to - direction * length - normal * half};
        painter_.drawPolygon(head, 3);
    }

    void AxisName(const QString &name, QPointF at, bool below)
    {
        QFont italic = painter_.font();
        italic.setItalic(true);
        painter_.save();
        painter_.setFont(italic);
        const QFontMetricsF metrics(italic);
        // drawText takes the baseline, so the ascent is added to make `at` roughly the top of the
        // letter.
        const QPointF baseline = below ? at + QPointF(0, metrics.ascent()) : at + QPointF(0, metrics.ascent() * 0.8);
        painter_.drawText(baseline, name);
        painter_.restore();
    }

public:
    // Numbers along the axes, where the marks and their labels leave room.
    void TickLabels(QChar separator)
    {
        // Call this after all marks and labels, since a number gives way to whatever is already in
        // occupied_.
        const QFontMetricsF metrics(painter_.font());
        painter_.setPen(kTicks);
        if (gridBase_) {
            // Across, labels under the x axis at round values of x.
            QStringList labels;
            std::vector<qreal> at;
            bool fits = true;
            Plot::Multiples(*gridBase_, frame_.stepU, frame_.left, frame_.right, [&](double u, double k) {
                // Built from whole multiples, not as u + centre, which would bring the centre's
                // rounding back in. With firstMultiple_ 2, step 1 and k = 1 this is exactly 3, and
                // the zero comes out as an exact 0 for the test below.
                const double x = (firstMultiple_ + k) * frame_.stepU;
                // With the y axis in view, the zero is written once for both axes, beside their
                // crossing. Without it, zero is an ordinary number here.
                if (x == 0 && frame_.originU)
                    return;
                const QString text = TickLabel(x, frame_.stepU, separator);
                // One number that cannot be written leaves the whole axis without numbers, so that
                // no row shows unexplained holes.
                fits = fits && !text.isEmpty();
                labels << text;
                at.push_back(X(u));
            });
            const qreal spacing = frame_.stepU / frame_.Width() * plot_.width();
            qreal widest = 0;
            for (const QString &text : labels)
                widest = std::max(widest, metrics.horizontalAdvance(text));
            // Number only each `every`-th line, so neighbours stay at least a text height apart. A
            // widest label of 30, height 15 and spacing 20 give ceil(45 / 20) = 3.
            const int every = spacing > 0 ? int(std::ceil((widest + metrics.height()) / spacing)) : 0;
            if (fits && every > 0) {
                for (qsizetype i = 0; i < labels.size(); ++i) {
                    const qreal x = at[std::size_t(i)];
                    // The position in the list will not do as an index, since the zero may be left
                    // out and the list starts at the frame's edge. Counting steps from gridBase_
                    // keeps the choice tied to the line nearest the centre.
                    const long index = std::lround((x - X(*gridBase_)) / spacing);
                    const qreal width = metrics.horizontalAdvance(labels[i]);
                    const QRectF box(x - width / 2, Y(0) + 2, width, metrics.height());
                    // The last stretch on the right is left to the arrowhead and the axis name.
                    if (index % every != 0 || !Free(box) || x > plot_.right() - metrics.height() * 1.5)
                        continue;
                    Tick(box, Qt::AlignHCenter | Qt::AlignTop, labels[i]);
                }
            }
        }
        if (frame_.originU) {
            const qreal width = metrics.horizontalAdvance(QStringLiteral("0"));
            const QRectF box(X(*frame_.originU) - width - 4, Y(0) + 2, width, metrics.height());
            if (Free(box))
                Tick(box, Qt::AlignRight | Qt::AlignTop, QStringLiteral("0"));
        }
        // Up, labels stand beside the y axis, or along the left edge when it is out of view.
        QStringList labels;
        std::vector<qreal> at;
        bool fits = true;
        Plot::Multiples(0, frame_.stepY, frame_.bottom, frame_.top, [&](double y, double k) {
            // y = 0 is the x axis itself, and its zero is dealt with above.
            if (k == 0)
                return;
            const QString text = TickLabel(y, frame_.stepY, separator);
            fits = fits && !text.isEmpty();
            labels << text;
            at.push_back(Y(y));
        });
        const qreal spacing = frame_.stepY / frame_.Height() * plot_.height();
        // Past this point spacing is positive, as the divisions below need.
        if (!fits || spacing <= 0)
            return;
        const int every = int(std::ceil(metrics.height() * 1.2 / spacing));
        // The right edge of the numbers when they stand beside the y axis, and their left edge
        // when they stand along the border.
        const qreal x = frame_.originU ? X(*frame_.originU) - 4 : plot_.left() + 2;
        const Qt::Alignment align = frame_.originU ? Qt::AlignRight : Qt::AlignLeft;
        for (qsizetype i = 0; i < labels.size(); ++i) {
            const qreal y = at[std::size_t(i)];
            // Recovers k from the position, as the zero is missing from the list. With `every` = 2
            // the numbered lines are ±2, ±4 and so on, counted from the x axis. The top is kept
            // clear for the arrowhead and name only when the y axis is drawn.
            if (std::lround((Y(0) - y) / spacing) % every != 0
                || (frame_.originU && y < plot_.top() + metrics.height() * 1.5))
                continue;
            const qreal width = metrics.horizontalAdvance(labels[i]);
            const QRectF box(align == Qt::AlignRight ? x - width : x, at[std::size_t(i)] - metrics.height() / 2,
                             width, metrics.height());
            if (!Free(box))
                continue;
            Tick(box, align | Qt::AlignVCenter, labels[i]);
        }
    }

private:
    QPainter &painter_;
    QRectF area_;
    QRectF plot_;
    // A reference, so the frame must outlive the Plot.
    const Frame &frame_;
    std::optional<double> gridBase_; // a u where x is a multiple of the step
    double firstMultiple_ = 0;       // that multiple
    // Boxes of the marks and labels drawn so far, in painter coordinates.
    std::vector<QRectF> occupied_;
};

} // namespace

QString TickLabel(double value, double step, QChar separator, int longest)
{
    // A grid value this close to zero is a rounding remainder; it would otherwise print as a zero
    // with decimals or a minus.
    if (std::abs(value) < step / 2)
        return QStringLiteral("0");
    // As many decimals as the step needs: 0.5 gives 1, 20 gives 0. The small addition keeps a step
    // such as 0.01 at 2 if its logarithm comes out a hair under −2.
    const int decimals = std::max(0, int(-std::floor(std::log10(step) + 1e-9)));
    if (decimals > 6 || std::abs(value) >= 1e7)
        return {};
    QString text = QString::number(value, 'f', decimals);
    // 1 rather than 1,0 where the grid has halves.
    if (text.contains(u'.')) {
        // Only after a point has been found, so 100 keeps its zeros while 3.0 becomes 3.
        while (text.endsWith(u'0'))
            text.chop(1);
        if (text.endsWith(u'.'))
            text.chop(1);
    }
    // The separator is replaced after the trimming, which looks for a point.
    text.replace(u'.', separator);
    text.replace(u'-', QChar(0x2212));
    // The sign and the separator count too: −1234,5 has 7 characters and just fits the default,
    // −1234,25 does not.
    return text.size() > longest ? QString() : text;
}

void PaintParabola(QPainter &painter, const QRectF &area, const ParabolaPicture &picture)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.fillRect(area, kPaper);
    if (picture.sketch) {
        PaintSketch(painter, area, *picture.sketch);
        painter.restore();
        return;
    }
    const Curve &curve = picture.curve;
    const std::optional<Frame> frame = FrameFor(curve);
    // A note wins even when the curve could be drawn. With neither a frame nor a note, only the
    // blank paper is left.
    if (!picture.note.isEmpty() || !frame) {
        painter.setPen(kTicks);
        painter.drawText(area.adjusted(12, 12, -12, -12), Qt::AlignCenter | Qt::TextWordWrap,
                         picture.note);
        painter.restore();
        return;
    }

    Plot plot(painter, area, *frame, curve);
    plot.Grid();
    plot.Axes();
    if (curve.IsParabola())
        plot.SymmetryAxis();
    for (const Gap &gap : curve.gaps)
        if (gap.pole)
            plot.Asymptote(gap.u);
    plot.Curve(curve);

    // Every mark first, so that no label covers one.
    const std::vector<double> &roots = curve.rootOffsets;
    // Roots lie on the x axis by definition, so their height is taken as 0 and not computed from
    // the curve.
    for (double root : roots)
        plot.Dot(QPointF(plot.X(root), plot.Y(0)), kRoot);
    // A pole has no height of its own, so its ring sits on the x axis; a hole's ring sits at its
    // limit.
    const auto gapAt = [&](const Gap &gap) { return QPointF(plot.X(gap.u), plot.Y(gap.pole ? 0 : gap.limit)); };
    for (const Gap &gap : curve.gaps)
        plot.Hollow(gapAt(gap), gap.pole ? kExcluded : kCurve);
    if (curve.IsParabola())
        plot.Dot(QPointF(plot.X(0), plot.Y(curve.level)), kVertex);

    // Labels go where the curve is not: outside the roots on the side the
    // arms leave free, the vertex's on the far side from the arms, the axis
    // of symmetry's at the end away from the vertex. Other curves' roots
    // take the corner the curve leaves free as it crosses the axis.
    const int free = curve.IsParabola() ? (curve.a > 0 ? 1 : -1) : (curve.slope > 0 ? 1 : -1);
    // With a double root, the root and the vertex share one point, so the root's label goes left
    // and the vertex's right.
    const bool doubleRoot = curve.IsParabola() && roots.size() == 1;
    if (curve.IsParabola()) {
        const qreal end = curve.a > 0 ? plot.Area().top() + 2 : plot.Area().bottom() - 2;
        plot.Label(QPointF(plot.X(0), end), picture.axisLabel, {{1, curve.a > 0 ? 1 : -1}}, kSymmetry.darker(130));
    }
    // Stops at the shorter list, so a root without a label still has its dot.
    for (std::size_t i = 0; i < roots.size() && i < std::size_t(picture.rootLabels.size()); ++i) {
        const QPointF at(plot.X(roots[i]), plot.Y(0));
        Side side{roots.size() == 2 ? (i == 0 ? -1 : 1) : (doubleRoot ? -1 : 1), free};
        if (curve.IsQuotient()) {
            // A quotient's slope field is not used, so the direction is read from values a
            // millionth of the frame's width to either side. A rising curve leaves the upper left
            // corner free, a falling one the upper right.
            const double h = 1e-6 * frame->Width();
            const bool rising = curve.Value(roots[i] + h) > curve.Value(roots[i] - h);
            side = rising ? Side{-1, -1} : Side{1, -1};
        }
        // The opposite corner comes second because a curve that crosses the axis leaves that one
        // free as well. The remaining places are tried only when both are taken.
        plot.Label(at, picture.rootLabels[int(i)],
                   {side, {-side.across, -side.down}, {0, -side.down}, {0, side.down}, {side.across, -side.down},
                    {-side.across, side.down}},
                   kRoot.darker(120));
    }
    for (std::size_t i = 0; i < curve.gaps.size() && i < std::size_t(picture.gapLabels.size()); ++i)
        plot.Label(gapAt(curve.gaps[i]), picture.gapLabels[int(i)], {{1, -1}, {-1, -1}, {1, 1}, {-1, 1}, {0, -1}, {0, 1}},
                   kExcluded);
    if (curve.IsParabola())
        plot.Label(QPointF(plot.X(0), plot.Y(curve.level)), picture.vertexLabel, {{doubleRoot ? 1 : 0, free}},
                   kVertex.darker(130));
    // Numbers as the working writes them, with a decimal comma.
    plot.TickLabels(u',');
    painter.restore();
}

ParabolaWidget::ParabolaWidget(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("parabola"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void ParabolaWidget::SetPicture(const ParabolaPicture &picture)
{
    picture_ = picture;
    // Only asks for a repaint; the drawing happens later in paintEvent, from the stored picture.
    update();
}

QSize ParabolaWidget::sizeHint() const { return {420, 380}; }

QSize ParabolaWidget::minimumSizeHint() const { return {260, 220}; }

void ParabolaWidget::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setFont(font());
    PaintParabola(painter, rect(), picture_);
}

} // namespace tamvel::practice
