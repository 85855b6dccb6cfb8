// The sheet's pages put together from the parts of sheet_html: every card and
// every task made into a piece of its own, so a row of cards can be measured
// and, if need be, split between tasks without cutting a line.
#include "sheet_pages.h"

#include "sheet_html.h"

#include <QPagedPaintDevice>
#include <QPainter>
#include <QTextDocument>
#include <QTextOption>

#include <algorithm>

namespace tamvel::practice {

using namespace worksheet;

namespace {

// Words wrap whole by default: QTextDocument would cut a word too long for a
// narrow card anywhere, where the piece should rather shrink.
TextPiece::Fill Html(const SheetMarkup &paragraphs, QTextOption::WrapMode wrap = QTextOption::WordWrap)
{
    return [paragraphs, wrap](QTextDocument &document) {
        QTextOption option = document.defaultTextOption();
        option.setWrapMode(wrap);
        document.setDefaultTextOption(option);
        WriteMarkup(document, paragraphs);
    };
}

// A card's equations in one size: the size the longest of them fits in.
void OneSize(std::vector<TextPiece> &pieces)
{
    qreal scale = 1;
    for (const TextPiece &piece : pieces)
        scale = std::min(scale, piece.Scale());
    for (TextPiece &piece : pieces)
        piece.ShrinkTo(scale);
}

qreal Sum(const std::vector<TextPiece> &pieces)
{
    qreal height = 0;
    for (const TextPiece &piece : pieces)
        height += piece.Height();
    return height;
}

class SheetComposer {
public:
    SheetComposer(const Sheet &sheet, QPaintDevice &device, qreal pageHeight)
        : sheet_(sheet), device_(device), width_(device.width()), pageHeight_(pageHeight),
          columns_(sheet.variants.size() > 1 ? 2 : 1), padding_(Points(7)), pen_(Points(0.5))
    {
    }

    TextPiece Piece(const SheetMarkup &paragraphs, qreal width, QTextOption::WrapMode wrap = QTextOption::WordWrap) const
    {
        return TextPiece(device_, width, Html(paragraphs, wrap));
    }
    qreal Width() const { return width_; }
    qreal PageHeight() const { return pageHeight_; }

    // Two cards a row, or one when there is one variant.
    void AddCards(std::vector<PageBlock> &blocks) const
    {
        for (std::size_t v = 0; v < sheet_.variants.size(); v += columns_)
            AddRow(v, blocks);
    }

private:
    // The cards of variants [first, first + columns) side by side.
    void AddRow(std::size_t first, std::vector<PageBlock> &blocks) const
    {
        std::vector<std::size_t> variants;
        for (std::size_t v = first; v < std::min(first + columns_, sheet_.variants.size()); ++v)
            variants.push_back(v);
        std::vector<TextPiece> heads;
        std::vector<std::vector<TextPiece>> tasks(variants.size());
        std::size_t count = 0;
        for (std::size_t c = 0; c < variants.size(); ++c) {
            heads.push_back(Piece(CardHeadHtml(sheet_, variants[c]), CardWidth()));
            for (std::size_t k = 0; k < sheet_.variants[variants[c]].tasks.size(); ++k)
                tasks[c].push_back(Piece(TaskHtml(sheet_, variants[c], k), CardWidth()));
            OneSize(tasks[c]);
            count = std::max(count, tasks[c].size());
        }
        PageBlock whole = Framed(heads, tasks, 0, count);
        if (whole.height <= pageHeight_) {
            blocks.push_back(std::move(whole));
            return;
        }
        // Taller than a page: as many tasks on each page as fit under the head.
        for (std::size_t from = 0; from < count;) {
            if (from > 0) {
                for (std::size_t c = 0; c < variants.size(); ++c)
                    heads[c] = Piece(CardContinuedHtml(variants[c]), CardWidth());
            }
            std::vector<qreal> used;
            for (const TextPiece &head : heads)
                used.push_back(2 * padding_ + head.Height());
            std::size_t to = from;
            for (; to < count; ++to) {
                bool fits = true;
                for (std::size_t c = 0; c < variants.size(); ++c)
                    fits = fits && (to >= tasks[c].size() || used[c] + tasks[c][to].Height() <= pageHeight_);
                if (!fits)
                    break;
                for (std::size_t c = 0; c < variants.size(); ++c)
                    used[c] += to < tasks[c].size() ? tasks[c][to].Height() : 0;
            }
            to = std::max(to, from + 1); // a single task taller than the page still goes somewhere
            PageBlock part = Framed(heads, tasks, from, to);
            part.newPage = true;
            blocks.push_back(std::move(part));
            from = to;
        }
    }

    qreal Points(qreal points) const { return points * device_.logicalDpiY() / 72.0; }
    qreal ColumnWidth() const { return width_ / qreal(columns_); }
    qreal CardWidth() const { return ColumnWidth() - 2 * padding_; }

    // Cards with tasks [from, to) under their heads, each in a dashed frame
    // along which the cards are cut apart.
    PageBlock Framed(const std::vector<TextPiece> &heads, const std::vector<std::vector<TextPiece>> &tasks,
                     std::size_t from, std::size_t to) const
    {
        std::vector<std::vector<TextPiece>> columns;
        qreal content = 0;
        for (std::size_t c = 0; c < heads.size(); ++c) {
            std::vector<TextPiece> column{heads[c]};
            for (std::size_t k = from; k < std::min(to, tasks[c].size()); ++k)
                column.push_back(tasks[c][k]);
            content = std::max(content, Sum(column));
            columns.push_back(std::move(column));
        }
        const qreal height = content + 2 * padding_;
        return {height, [columns, height, width = ColumnWidth(), padding = padding_, pen = pen_](QPainter &painter) {
                    painter.setPen(QPen(QColor(0x88, 0x88, 0x88), pen, Qt::DashLine));
                    painter.setBrush(Qt::NoBrush);
                    for (std::size_t c = 0; c < columns.size(); ++c) {
                        const qreal left = qreal(c) * width;
                        painter.drawRect(QRectF(left, 0, width, height).adjusted(pen / 2, pen / 2, -pen / 2, -pen / 2));
                        qreal top = padding;
                        for (const TextPiece &piece : columns[c]) {
                            piece.Paint(painter, {left + padding, top});
                            top += piece.Height();
                        }
                    }
                }};
    }

    const Sheet &sheet_;
    QPaintDevice &device_;
    qreal width_;
    qreal pageHeight_;
    std::size_t columns_;
    qreal padding_;
    qreal pen_;
};

void AddKey(const SheetComposer &composer, const Sheet &sheet, const Key &key, std::vector<PageBlock> &blocks)
{
    const qreal width = composer.Width();
    PageBlock head = composer.Piece(KeyHeadHtml(sheet), width).Block();
    head.newPage = head.keepWithNext = true;
    blocks.push_back(std::move(head));
    for (std::size_t v = 0; v < key.variants.size(); ++v) {
        PageBlock variant = composer.Piece(KeyVariantHtml(v), width).Block();
        variant.keepWithNext = true;
        blocks.push_back(std::move(variant));
        for (std::size_t k = 0; k < key.variants[v].size(); ++k) {
            const std::vector<tamvel::algebra::Line> &working = key.variants[v][k].workingLines;
            SheetMarkup answer = KeyLineHtml(sheet, key, v, k);
            for (const tamvel::algebra::Line &step : working)
                answer += WorkingLineHtml(step);
            const TextPiece whole = composer.Piece(answer, width);
            if (whole.Height() <= composer.PageHeight()) {
                blocks.push_back(whole.Block());
                continue;
            }
            // A working longer than a page goes on line by line.
            PageBlock line = composer.Piece(KeyLineHtml(sheet, key, v, k), width).Block();
            line.keepWithNext = true;
            blocks.push_back(std::move(line));
            for (const tamvel::algebra::Line &step : working)
                blocks.push_back(composer.Piece(WorkingLineHtml(step), width).Block());
        }
    }
}

} // namespace

std::vector<PageBlock> SheetBlocks(const Sheet &sheet, const Key &key, QPaintDevice &device, qreal pageHeight)
{
    const SheetComposer composer(sheet, device, pageHeight);
    std::vector<PageBlock> blocks;
    composer.AddCards(blocks);
    // Rather the last row on the next page than the small line alone there.
    if (!blocks.empty())
        blocks.back().keepWithNext = true;
    // The kinds of tasks are one long word, which may break anywhere.
    blocks.push_back(
        composer.Piece(RecipeHtml(sheet.settings), composer.Width(), QTextOption::WrapAtWordBoundaryOrAnywhere).Block());
    if (sheet.settings.key)
        AddKey(composer, sheet, key, blocks);
    return blocks;
}

void PaintSheetPages(const Sheet &sheet, const Key &key, QPagedPaintDevice &device)
{
    PaintPages(SheetBlocks(sheet, key, device, device.height()), device);
}

} // namespace tamvel::practice
