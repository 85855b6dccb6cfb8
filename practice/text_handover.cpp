// Handing a document from a pool thread to a window's text view.
#include "text_handover.h"

#include "formula_document.h"

#include <QTextEdit>
#include <QThread>

namespace tamvel::practice {

std::unique_ptr<QTextDocument> Released(std::unique_ptr<QTextDocument> document)
{
    // An object of no thread may be pulled into any; one of another thread
    // may only be pushed by that thread.
    document->moveToThread(nullptr);
    return document;
}

void ShowDocument(QTextEdit &view, std::unique_ptr<QTextDocument> document)
{
    document->moveToThread(view.thread());
    // Laid out from here on, and drawing its formulas.
    PrepareFormulas(*document);
    QTextDocument *shown = document.release();
    shown->setParent(&view);
    // The view deletes the document it made itself; ours are deleted here.
    QTextDocument *previous = view.document();
    const bool ours = previous->parent() == &view;
    view.setDocument(shown);
    if (ours)
        delete previous;
}

} // namespace tamvel::practice
