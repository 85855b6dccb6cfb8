// Documents made on a pool thread and shown by a window's text view: Qt
// takes a while to read HTML into a document, even a short one with tables,
// and that need not hold up the window.
#pragma once

#include <QTextDocument>

#include <memory>

class QTextEdit;

namespace tamvel::practice {

// Lets a document go of the thread that made it, so that a window's thread
// can take it over; called on the thread that made it.
std::unique_ptr<QTextDocument> Released(std::unique_ptr<QTextDocument> document);

// The view's thread takes `document` over, and the view shows and owns it;
// a document it showed before from here is deleted.
void ShowDocument(QTextEdit &view, std::unique_ptr<QTextDocument> document);

} // namespace tamvel::practice
