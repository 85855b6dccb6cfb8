// Documents from the office back ends, saved like every companion document.
#include "office_output.h"

#include "cards_document.h"
#include "document_file.h"
#include "docx.h"
#include "odt.h"
#include "sheet_html.h"
#include "working_document.h"

#include <QBuffer>
#include <QByteArray>

#include <string>

namespace tamvel::practice {

namespace {

using Writer = std::string (*)(const office::Document &);

// The back end builds the whole document in memory before the path is touched, so an exception
// from it leaves an existing file alone. The length is passed explicitly because the bytes may
// contain zeros.
void Write(Writer write, const office::Document &document, const QString &path)
{
    const std::string bytes = write(document);
    WriteDocumentFile(path, QByteArray(bytes.data(), qsizetype(bytes.size())));
}

// Both formats start from this one document, so DOCX and ODT sheets differ only in the back end
// that writes them.
office::Document Cards(const worksheet::Sheet &sheet, const worksheet::Key &key)
{
    return office::CardsDocument(sheet, key, RecipeText(sheet.settings).toStdString());
}

office::Document Working(const tamvel::algebra::Working &working, const QString &heading, const QString &title,
                         const QImage &graph)
{
    std::optional<office::Picture> picture;
    // A null graph leaves the picture unset, and the document is made without one.
    if (!graph.isNull()) {
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        graph.save(&buffer, "PNG");
        // Its size on the screen, at 96 pixels to the inch.
        const QSizeF shown = graph.deviceIndependentSize();
        // 96 pixels and 72 points both make an inch, hence 0.75. An image 800 pixels wide with a
        // device pixel ratio of 2 shows as 400 and becomes 300 points.
        picture = office::Picture{png.toStdString(), shown.width() * 0.75, shown.height() * 0.75, "График"};
    }
    return office::WorkingDocument(working, heading.toStdString(), title.toStdString(), std::move(picture));
}

} // namespace

void WriteSheetDocx(const worksheet::Sheet &sheet, const worksheet::Key &key, const QString &path)
{
    Write(office::Docx, Cards(sheet, key), path);
}

void WriteSheetOdt(const worksheet::Sheet &sheet, const worksheet::Key &key, const QString &path)
{
    Write(office::Odt, Cards(sheet, key), path);
}

// Shares Working() with the ODT version, so a change there reaches both formats.
void WriteWorkingDocx(const tamvel::algebra::Working &working, const QString &heading, const QString &title,
                      const QImage &graph, const QString &path)
{
    Write(office::Docx, Working(working, heading, title, graph), path);
}

void WriteWorkingOdt(const tamvel::algebra::Working &working, const QString &heading, const QString &title,
                     const QImage &graph, const QString &path)
{
    Write(office::Odt, Working(working, heading, title, graph), path);
}

} // namespace tamvel::practice
