// Pages are composed from measured blocks rather than by slicing one long
// document at page heights, which cuts a line that straddles the boundary in
// two and paints it on both pages.
#include "page_composer.h"

#include <QAbstractTextDocumentLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPrinter>
#include <QTextBlock>
#include <QTextDocument>

#include <algorithm>
#include <stdexcept>

namespace tamvel::practice {

namespace {

// Heights are sums of measured reals; a block that fits to a hair fits.
constexpr qreal kSlack = 0.01;

// How much has to fit for block `i` to go on the current page: the block with
// the blocks it keeps with, unless they would not fit on any page.
qreal Needed(const std::vector<PageBlock> &blocks, std::size_t i, qreal pageHeight)
{
    qreal chain = blocks[i].height;
    for (std::size_t j = i; blocks[j].keepWithNext && j + 1 < blocks.size(); ++j)
        chain += blocks[j + 1].height;
    return chain <= pageHeight + kSlack ? chain : blocks[i].height;
}

} // namespace

std::vector<std::size_t> PageStarts(const std::vector<PageBlock> &blocks, qreal pageHeight)
{
    std::vector<std::size_t> starts;
    qreal used = 0;
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        const bool pageEmpty = starts.empty() || starts.back() == i;
        if (starts.empty() ||
            (!pageEmpty && (blocks[i].newPage || used + Needed(blocks, i, pageHeight) > pageHeight + kSlack))) {
            starts.push_back(i);
            used = 0;
        }
        used += blocks[i].height;
    }
    return starts;
}

void PaintPages(const std::vector<PageBlock> &blocks, QPagedPaintDevice &device)
{
    const std::vector<std::size_t> starts = PageStarts(blocks, device.height());
    QPainter painter(&device);
    if (!painter.isActive())
        throw std::runtime_error("Не удалось начать вывод страниц.");
    // The print dialog's page range, so a teacher can leave the key out.
    int first = 1, last = int(starts.size());
    if (const auto *printer = dynamic_cast<const QPrinter *>(&device); printer && printer->fromPage() > 0) {
        first = std::max(first, printer->fromPage());
        last = std::min(last, printer->toPage() > 0 ? printer->toPage() : last);
    }
    for (int page = first; page <= last; ++page) {
        if (page > first && !device.newPage())
            throw std::runtime_error("Не удалось начать новую страницу.");
        const std::size_t end = std::size_t(page) < starts.size() ? starts[page] : blocks.size();
        qreal top = 0;
        for (std::size_t i = starts[page - 1]; i < end; ++i) {
            painter.save();
            painter.translate(0, top);
            blocks[i].paint(painter);
            painter.restore();
            top += blocks[i].height;
        }
    }
}

TextPiece::TextPiece(QPaintDevice &device, qreal width, const Fill &fill)
    : document_(std::make_shared<QTextDocument>())
{
    document_->setDocumentMargin(0);
    // Measured in the device's own units and fonts, as it will be painted.
    document_->documentLayout()->setPaintDevice(&device);
    document_->setTextWidth(width);
    fill(*document_);
    if (const qreal natural = document_->idealWidth(); natural > width) {
        document_->setTextWidth(natural);
        scale_ = width / natural;
    }
    // A document drops the top margin of its first paragraph and the bottom
    // one of its last; pieces stacked one under the other keep them, as
    // paragraphs of one document would. Margins are CSS pixels, 1/96 inch.
    const qreal pixel = device.logicalDpiY() / 96.0;
    above_ = document_->firstBlock().blockFormat().topMargin() * pixel;
    const qreal below = document_->lastBlock().blockFormat().bottomMargin() * pixel;
    natural_ = above_ + document_->size().height() + below;
}

void TextPiece::Paint(QPainter &painter, QPointF at) const
{
    painter.save();
    painter.translate(at);
    painter.scale(scale_, scale_);
    painter.translate(0, above_);
    document_->drawContents(&painter);
    painter.restore();
}

PageBlock TextPiece::Block() const
{
    return {Height(), [piece = *this](QPainter &painter) { piece.Paint(painter, {}); }};
}

} // namespace tamvel::practice
