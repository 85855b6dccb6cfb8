// Printing through an explicit painter, so a job that cannot start is an
// error instead of nothing.
#include "printing.h"

#include "dialogs.h"
#include "errors.h"

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTextDocument>

#include <memory>

namespace tamvel {

namespace {

// The windows are laid out at 96 dots per inch; the page keeps that scale,
// so text prints at the size it has on screen.
constexpr qreal kScreenDpi = 96.0;

} // namespace

void RequireDefaultPrinter()
{
    if (QPrinterInfo::defaultPrinter().isNull())
        throw Error("There is no default printer currently selected");
}

void PrintWithDialog(QWidget *parent, const QTextDocument &document, const QString &title)
{
    RequireDefaultPrinter();
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(title);
    if (!CurrentDialogs().PrintDialog(parent, printer))
        return;
    PrintDocument(document, printer);
}

void PrintDocument(const QTextDocument &document, QPrinter &printer)
{
    QPainter painter;
    if (!painter.begin(&printer))
        throw Error("Printing could not be started");

    const std::unique_ptr<QTextDocument> copy(document.clone());
    const qreal scale = printer.resolution() / kScreenDpi;
    const QRectF printable = printer.pageRect(QPrinter::DevicePixel);
    const QSizeF page(printable.width() / scale, printable.height() / scale);
    copy->setPageSize(page);
    const int pages = copy->pageCount();
    // A printer that makes its copies itself was told their number already.
    const int copies = printer.supportsMultipleCopies() ? 1 : printer.copyCount();

    painter.scale(scale, scale);
    bool first = true;
    for (int copyIndex = 0; copyIndex < copies; ++copyIndex) {
        for (int index = 0; index < pages; ++index) {
            if (!first && !printer.newPage())
                throw Error("A new page could not be started");
            first = false;
            painter.save();
            painter.translate(0, -index * page.height());
            copy->drawContents(&painter, QRectF(QPointF(0, index * page.height()), page));
            painter.restore();
        }
    }
    if (!painter.end() || printer.printerState() == QPrinter::Error)
        throw Error("Printing failed");
}

} // namespace tamvel
