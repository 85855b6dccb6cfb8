// The saved result viewer's handlers.
#include "tcht_.h"

#include "application.h"
#include "controls.h"
#include "printing.h"
#include "textfile.h"

#include <QResizeEvent>

using namespace tamvel;

TForm11 *Form11 = nullptr;

namespace {

// Qt's word wrap takes time growing with the square of an unbroken run's
// length (a megabyte of digits froze the window for minutes); a line this
// long is wrapped anywhere instead, which takes linear time.
constexpr qsizetype kLongLine = 16384;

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
    // The old text goes first, or the new wrap mode would lay it out again.
    RichEdit1->clear();
    RichEdit1->setWordWrapMode(line.size() > kLongLine ? QTextOption::WrapAnywhere
                                                       : QTextOption::WrapAtWordBoundaryOrAnywhere);
    RichEdit1->setPlainText(line);
    LoadedFileName = name;
}

void TForm11::Button2Click() { PrintWithDialog(this, *RichEdit1->document(), LoadedFileName); }

void TForm11::Button3Click() { close(); }
