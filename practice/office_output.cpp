// Documents from the office back ends, saved like every companion document.
#include "office_output.h"

#include "cards_document.h"
#include "document_file.h"
#include "docx.h"
#include "odt.h"
#include "sheet_html.h"
#include "working_document.h"

#include <QByteArray>

#include <string>

namespace tamvel::practice {

namespace {

using Writer = std::string (*)(const office::Document &);

void Write(Writer write, const office::Document &document, const QString &path)
{
    const std::string bytes = write(document);
    WriteDocumentFile(path, QByteArray(bytes.data(), qsizetype(bytes.size())));
}

office::Document Cards(const worksheet::Sheet &sheet, const worksheet::Key &key)
{
    return office::CardsDocument(sheet, key, RecipeText(sheet.settings).toStdString());
}

office::Document Working(const tamvel::algebra::Working &working, const QString &heading, const QString &title)
{
    return office::WorkingDocument(working, heading.toStdString(), title.toStdString());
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

void WriteWorkingDocx(const tamvel::algebra::Working &working, const QString &heading, const QString &title,
                      const QString &path)
{
    Write(office::Docx, Working(working, heading, title), path);
}

void WriteWorkingOdt(const tamvel::algebra::Working &working, const QString &heading, const QString &title,
                     const QString &path)
{
    Write(office::Odt, Working(working, heading, title), path);
}

} // namespace tamvel::practice
