// Writing the sheet: PDF through QPdfWriter, ODT through QTextDocumentWriter,
// both into memory first and then into the file by WriteDocumentFile, so that
// a failure never leaves half a file behind.
#include "sheet_document.h"

#include "document_file.h"
#include "sheet_html.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QFileInfo>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QTextDocument>
#include <QTextDocumentWriter>

#include <algorithm>
#include <stdexcept>

namespace tamvel::practice {

std::unique_ptr<QTextDocument> SheetDocument(const worksheet::Sheet &sheet, const worksheet::Key &key)
{
    auto document = std::make_unique<QTextDocument>();
    document->setDocumentMargin(0);
    document->setHtml(SheetHtml(sheet, key));
    document->setMetaInformation(QTextDocument::DocumentTitle, QString::fromStdString(sheet.settings.title));
    return document;
}

// QTextDocument::print would clone the document, add margins of its own on
// top of the page's and number the pages; laying the document out on the
// device's own printable area once is faster and keeps the page as designed.
void PaintSheetPages(QTextDocument &document, QPagedPaintDevice &device)
{
    QAbstractTextDocumentLayout *layout = document.documentLayout();
    layout->setPaintDevice(&device);
    const QSizeF page(device.width(), device.height());
    document.setPageSize(page);
    QPainter painter(&device);
    if (!painter.isActive())
        throw std::runtime_error("Не удалось начать вывод страниц.");
    // The print dialog's page range, so a teacher can leave the key out.
    int first = 1, last = document.pageCount();
    if (const auto *printer = dynamic_cast<const QPrinter *>(&device); printer && printer->fromPage() > 0) {
        first = std::max(first, printer->fromPage());
        last = std::min(last, printer->toPage() > 0 ? printer->toPage() : last);
    }
    for (int i = first - 1; i < last; ++i) {
        if (i > first - 1 && !device.newPage())
            throw std::runtime_error("Не удалось начать новую страницу.");
        painter.save();
        painter.translate(0, -i * page.height());
        QAbstractTextDocumentLayout::PaintContext context;
        context.clip = QRectF(0, i * page.height(), page.width(), page.height());
        layout->draw(&painter, context);
        painter.restore();
    }
}

void WriteSheetPdf(QTextDocument &document, const QString &path, const QString &title)
{
    QByteArray bytes;
    {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        writer.setTitle(title);
        writer.setCreator(QStringLiteral("tamvel-practice"));
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(15, 12, 15, 12),
                                         QPageLayout::Millimeter));
        writer.setResolution(300);
        PaintSheetPages(document, writer);
    }
    WriteDocumentFile(path, bytes);
}

void WriteSheetOdt(QTextDocument &document, const QString &path)
{
    QByteArray bytes;
    {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QTextDocumentWriter writer(&buffer, "odf");
        if (!writer.write(&document))
            throw std::runtime_error(
                QStringLiteral("Не удалось составить ODT для «%1».").arg(QFileInfo(path).fileName()).toStdString());
    }
    WriteDocumentFile(path, bytes);
}

} // namespace tamvel::practice
