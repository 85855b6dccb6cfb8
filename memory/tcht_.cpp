// The saved result viewer's handlers.
#include "tcht_.h"

#include "application.h"
#include "controls.h"
#include "printing.h"
#include "textfile.h"

#include <QResizeEvent>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>

using namespace tamvel;

TForm11 *Form11 = nullptr;

namespace {

// A paragraph is laid out whole, and Qt's layout of one takes time and memory
// that grow faster than its length (10 MB took seconds and 450 MB). A longer
// line is shown as paragraphs of about this many characters, of which the
// text area lays out only those in view.
constexpr qsizetype kParagraph = 4096;

// Puts `line` into `document` as paragraphs of at most kParagraph
// characters, each ended after a blank where one is near its end.
void ShowInParagraphs(QTextDocument &document, const QString &line)
{
    const bool undo = document.isUndoRedoEnabled();
    document.setUndoRedoEnabled(false);
    document.clear();
    QTextCursor cursor(&document);
    cursor.beginEditBlock();
    for (qsizetype start = 0; start < line.size();) {
        qsizetype end = std::min(start + kParagraph, line.size());
        if (end < line.size()) {
            // Only the paragraph's last part is searched, or a line without
            // blanks would be searched back to its start for every paragraph.
            const qsizetype from = end - kParagraph / 8;
            const qsizetype blank = QStringView(line).mid(from, end - from).lastIndexOf(u' ');
            if (blank >= 0)
                end = from + blank + 1;
        }
        if (start > 0)
            cursor.insertBlock();
        cursor.insertText(line.mid(start, end - start));
        start = end;
    }
    cursor.endEditBlock();
    document.setUndoRedoEnabled(undo);
}

} // namespace

TForm11::TForm11(QWidget *parent) : QWidget(parent)
{
    setupUi(this);
    MakeSecondary(this);
    PlaceWindow(this, 192, 107, 471, 123);
    SetFont(this, QStringLiteral("MS Sans Serif"), 11, false);
    SetFont(RichEdit1, QStringLiteral("MS Sans Serif"), 13, false);
    FinishDesign(this);

    connect(Button1, &QPushButton::clicked, this, Guarded(this, &TForm11::Button1Click));
    connect(Button2, &QPushButton::clicked, this, Guarded(this, &TForm11::Button2Click));
    connect(Button3, &QPushButton::clicked, this, Guarded(this, &TForm11::Button3Click));
}

void TForm11::resizeEvent(QResizeEvent *event)
{
    // The buttons keep to the bottom edge; the text fills all above them.
    const QSize size = event->size();
    Panel2->setGeometry(0, size.height() - Panel2->height(), size.width(), Panel2->height());
    Panel1->setGeometry(0, 0, size.width(), size.height() - Panel2->height());
    RichEdit1->setGeometry(1, 1, Panel1->width() - 2, Panel1->height() - 2);
    QWidget::resizeEvent(event);
}

void TForm11::Button1Click()
{
    if (!OpenDialog1.Execute(this))
        return;
    const QString name = OpenDialog1.FileName;
    const QString line = ReadFirstLine(name);
    if (line.size() > kParagraph) {
        ShowInParagraphs(*RichEdit1->document(), line);
        RichEdit1->moveCursor(QTextCursor::Start);
    } else {
        RichEdit1->setPlainText(line);
    }
    LoadedFileName = name;
}

void TForm11::Button2Click() { PrintWithDialog(this, *RichEdit1->document(), LoadedFileName); }

void TForm11::Button3Click() { close(); }
