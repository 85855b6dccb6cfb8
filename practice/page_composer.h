// Pages made of blocks that are never cut: a block goes on a page whole, or
// starts the next page. What a block holds is up to whoever makes it.
#pragma once

#include <QPointF>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

class QPagedPaintDevice;
class QPaintDevice;
class QPainter;
class QTextDocument;

namespace tamvel::practice {

struct PageBlock {
    qreal height = 0; // in the device's pixels
    // Paints the block with its top left corner at (0, 0), as wide as the page.
    std::function<void(QPainter &)> paint;
    bool newPage = false;      // starts a page even when there is room left
    bool keepWithNext = false; // a heading goes to the next page with what follows it
};

// The index of the first block of each page. A block taller than a page
// gets a page to itself and runs over it: whoever makes the blocks splits
// what may be taller than a page.
std::vector<std::size_t> PageStarts(const std::vector<PageBlock> &blocks, qreal pageHeight);

// Paints the pages on `device` (a PDF writer or a printer), all of them or
// the range chosen in a print dialog. Throws std::runtime_error with a
// Russian message when the device refuses to paint.
void PaintPages(const std::vector<PageBlock> &blocks, QPagedPaintDevice &device);

// A piece of text laid out for a device at a given width: a small
// QTextDocument that `fill` writes. A line wider than the room that cannot
// wrap (one marked so, or a long word where lines wrap between words only)
// shrinks the whole piece to fit: nothing is cut, nothing runs into the
// margin. A piece measures with the device, so it must not outlive it.
class TextPiece {
public:
    using Fill = std::function<void(QTextDocument &)>;
    TextPiece(QPaintDevice &device, qreal width, const Fill &fill);

    qreal Height() const { return natural_ * scale_; }
    // 1, or less when the piece had to shrink to fit its width.
    qreal Scale() const { return scale_; }
    // Shrinks the piece further, to go with others in one size.
    void ShrinkTo(qreal scale) { scale_ = std::min(scale_, scale); }
    void Paint(QPainter &painter, QPointF at) const;
    // The piece alone as a block.
    PageBlock Block() const;

private:
    std::shared_ptr<QTextDocument> document_;
    qreal scale_ = 1;
    qreal above_ = 0;
    qreal natural_ = 0; // the height before shrinking
};

} // namespace tamvel::practice
