// Writing the sheet as PDF through QPdfWriter, into memory first and then
// into the file by WriteDocumentFile, so that a failure never leaves half a
// file behind.
#include "sheet_document.h"

#include "document_file.h"
#include "formula_document.h"
#include "sheet_html.h"
#include "sheet_pages.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTextDocument>

#include <functional>
#include <stdexcept>

namespace tamvel::practice {

std::unique_ptr<QTextDocument> SheetDocument(const worksheet::Sheet &sheet, const worksheet::Key &key)
{
    auto document = std::make_unique<QTextDocument>();
    document->setDocumentMargin(0);
    WriteSheet(*document, sheet, key);
    document->setMetaInformation(QTextDocument::DocumentTitle, QString::fromStdString(sheet.settings.title));
    return document;
}

// QTextDocument::print would clone the document, add margins of its own on
// top of the page's and number the pages; laying the document out on the
// device's own printable area once is faster and keeps the page as designed.
// Each page is the document's own page, as its layout breaks them: right for
// a page or two of working, while a sheet's many pages are composed in
// sheet_pages.
void PaintSheetPages(QTextDocument &document, QPagedPaintDevice &device)
{
    QAbstractTextDocumentLayout *layout = document.documentLayout();
    layout->setPaintDevice(&device);
    const QSizeF page(device.width(), device.height());
    document.setPageSize(page);
    std::vector<PageBlock> pages;
    for (int i = 0; i < document.pageCount(); ++i) {
        pages.push_back({page.height(), [layout, page, i](QPainter &painter) {
                             painter.translate(0, -i * page.height());
                             QAbstractTextDocumentLayout::PaintContext context;
                             context.clip = QRectF(0, i * page.height(), page.width(), page.height());
                             layout->draw(&painter, context);
                         }});
    }
    PaintPages(pages, device);
}

namespace {

void WritePdf(const std::function<void(QPagedPaintDevice &)> &paint, const QString &path, const QString &title,
              QPageLayout::Orientation orientation = QPageLayout::Portrait)
{
    QByteArray bytes;
    {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        writer.setTitle(title);
        writer.setCreator(QStringLiteral("tamvel-practice"));
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), orientation, QMarginsF(15, 12, 15, 12),
                                         QPageLayout::Millimeter));
        writer.setResolution(300);
        paint(writer);
    }
    WriteDocumentFile(path, bytes);
}

} // namespace

void WriteSheetPdf(QTextDocument &document, const QString &path, const QString &title,
                   QPageLayout::Orientation orientation)
{
    WritePdf([&](QPagedPaintDevice &device) { PaintSheetPages(document, device); }, path, title, orientation);
}

void WriteSheetPdf(const worksheet::Sheet &sheet, const worksheet::Key &key, const QString &path,
                   const QString &title)
{
    WritePdf([&](QPagedPaintDevice &device) { PaintSheetPages(sheet, key, device); }, path, title);
}

} // namespace tamvel::practice
