// Printing goes through the program's dialogs, so tests answer the print
// dialog from a script; the pages are painted as for a PDF.
#include "page_output.h"

#include "dialogs.h"
#include "sheet_document.h"

#include <QPageLayout>
#include <QPrinter>

#include <stdexcept>

namespace tamvel::practice {

bool PrintWithDialog(QWidget *parent, QTextDocument &document, const QString &title,
                     QPageLayout::Orientation orientation)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(title);
    printer.setPageMargins(QMarginsF(15, 12, 15, 12), QPageLayout::Millimeter);
    printer.setPageOrientation(orientation);
    if (!CurrentDialogs().PrintDialog(parent, printer))
        return false;
    PaintSheetPages(document, printer);
    if (printer.printerState() == QPrinter::Error)
        throw std::runtime_error("Печать не удалась.");
    return true;
}

} // namespace tamvel::practice
