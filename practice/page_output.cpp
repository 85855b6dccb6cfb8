// Pages are painted by hand rather than by QTextDocument::print, which adds
// page numbers and says nothing when its painter cannot start.
#include "page_output.h"

#include "dialogs.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QSaveFile>
#include <QTextDocument>

#include <stdexcept>

namespace tamvel::practice {

namespace {

// The window shows the document at 96 dots per inch; paper keeps that
// scale, so a page looks like the screen.
constexpr qreal kScreenDpi = 96.0;

std::runtime_error Failure(const QString &text) { return std::runtime_error(text.toStdString()); }

} // namespace

void WritePages(QTextDocument &document, QPagedPaintDevice &device)
{
    const qreal scale = device.logicalDpiX() / kScreenDpi;
    const QRect printable = device.pageLayout().paintRectPixels(device.logicalDpiX());
    const QSizeF page(printable.width() / scale, printable.height() / scale);
    document.setPageSize(page);
    const int pages = document.pageCount();

    QPainter painter;
    if (!painter.begin(&device))
        throw Failure(QStringLiteral("Не удалось начать печать."));
    painter.scale(scale, scale);
    for (int index = 0; index < pages; ++index) {
        if (index > 0 && !device.newPage())
            throw Failure(QStringLiteral("Не удалось начать новую страницу."));
        painter.save();
        painter.translate(0, -index * page.height());
        document.drawContents(&painter, QRectF(QPointF(0, index * page.height()), page));
        painter.restore();
    }
    if (!painter.end())
        throw Failure(QStringLiteral("Печать не удалась."));
}

void SavePdf(QTextDocument &document, const QString &path, const QString &title)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw Failure(QStringLiteral("Не удалось записать файл «%1»: %2.").arg(path, file.errorString()));
    {
        QPdfWriter writer(&file);
        writer.setTitle(title);
        writer.setCreator(QStringLiteral("tamvel-practice"));
        writer.setResolution(300);
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                         QMarginsF(20, 15, 15, 15), QPageLayout::Millimeter));
        WritePages(document, writer);
    }
    if (!file.commit())
        throw Failure(QStringLiteral("Не удалось записать файл «%1»: %2.").arg(path, file.errorString()));
}

bool PrintWithDialog(QWidget *parent, QTextDocument &document, const QString &title)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(title);
    printer.setPageMargins(QMarginsF(20, 15, 15, 15), QPageLayout::Millimeter);
    if (!tamvel::CurrentDialogs().PrintDialog(parent, printer))
        return false;
    WritePages(document, printer);
    if (printer.printerState() == QPrinter::Error)
        throw Failure(QStringLiteral("Печать не удалась."));
    return true;
}

} // namespace tamvel::practice
