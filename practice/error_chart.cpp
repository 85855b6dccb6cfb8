// Painted by hand: a bar chart this simple needs no chart library.
#include "error_chart.h"

#include <QPainter>
#include <QPalette>

#include <algorithm>

namespace tamvel::practice {

namespace {

// Paints a list of error entries as horizontal bars, each in a row of three text lines: title, bar
// with its count, example. SetErrors replaces the list and asks for a new layout and repaint.
// sizeHint and paintEvent share RowHeight, so the space asked for matches the drawing. Bars are
// scaled to the first entry, so the list must arrive with most pupils first.
constexpr int kMargin = 8;
constexpr int kCountWidth = 36;

} // namespace

ErrorChart::ErrorChart(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("errorChart"));
    // Qt fills the background before paintEvent, which therefore clears nothing itself.
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Base);
}

void ErrorChart::SetErrors(std::vector<ErrorEntry> errors)
{
    errors_ = std::move(errors);
    // The size hint depends on the number of entries, so the layout must ask again.
    updateGeometry();
    update();
}

int ErrorChart::RowHeight() const { return fontMetrics().height() * 3 + kMargin; }

QSize ErrorChart::sizeHint() const
{
    // At least one row, leaving room for the message shown when there are no errors.
    const int rows = std::max<int>(1, int(errors_.size()));
    return {fontMetrics().averageCharWidth() * 60, kMargin + rows * RowHeight()};
}

void ErrorChart::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QFontMetrics metrics = fontMetrics();
    const int line = metrics.height();
    if (errors_.empty()) {
        painter.setPen(palette().color(QPalette::PlaceholderText));
        painter.drawText(rect().adjusted(kMargin, kMargin, -kMargin, -kMargin), Qt::AlignLeft | Qt::AlignTop,
                         QStringLiteral("Ошибок нет."));
        return;
    }
    const int most = errors_.front().pupils;
    // At width 300 the bars get 300 − 16 − 36 = 248 pixels; a narrow widget still gets one line
    // height.
    const int barSpace = std::max(line, width() - 2 * kMargin - kCountWidth);
    QFont italic = font();
    italic.setItalic(true);
    for (std::size_t i = 0; i < errors_.size(); ++i) {
        const ErrorEntry &entry = errors_[i];
        const int top = kMargin + int(i) * RowHeight();
        const algebra::RuleInfo &info = algebra::InfoOf(entry.rule);
        painter.setPen(palette().color(QPalette::Text));
        painter.setFont(font());
        painter.drawText(QRect(kMargin, top, width() - 2 * kMargin, line), Qt::AlignLeft | Qt::AlignVCenter,
                         metrics.elidedText(QString::fromUtf8(info.title) + QStringLiteral(" (") +
                                                QString::fromUtf8(info.id) + QLatin1Char(')'),
                                            Qt::ElideRight, width() - 2 * kMargin));
        // Multiplying first keeps the integer division exact enough: 248 * 3 / 12 = 62. Small
        // counts still show 2 pixels.
        const int bar = std::max(2, barSpace * entry.pupils / std::max(1, most));
        painter.fillRect(QRect(kMargin, top + line, bar, line - 2), palette().color(QPalette::Highlight));
        painter.drawText(QRect(kMargin + bar + 4, top + line, kCountWidth, line), Qt::AlignLeft | Qt::AlignVCenter,
                         QString::number(entry.pupils));
        // Without an example the third line stays blank, keeping rows evenly spaced.
        if (!entry.example.empty()) {
            painter.setFont(italic);
            painter.setPen(palette().color(QPalette::PlaceholderText));
            const QString example = entry.examplePupil + QStringLiteral(": ") + QString::fromStdString(entry.example);
            painter.drawText(QRect(kMargin, top + 2 * line, width() - 2 * kMargin, line),
                             Qt::AlignLeft | Qt::AlignVCenter,
                             QFontMetrics(italic).elidedText(example, Qt::ElideRight, width() - 2 * kMargin));
        }
    }
}

} // namespace tamvel::practice
