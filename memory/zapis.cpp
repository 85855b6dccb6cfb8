// The result record window's handlers and the record line.
#include "zapis.h"

#include "application.h"
#include "controls.h"
#include "dialogs.h"
#include "glob_perem_.h"
#include "numbers.h"
#include "textfile.h"

#include <QResizeEvent>
#include <QTextDocument>

using namespace tamvel;

// Shows the solved equation's numbers as one line of text and saves that line to a file.
// Button4Click copies the shared glob_perem_ values, formats them and puts the result both in
// RecordLine and in the memo. Button1Click then saves what the memo holds at that moment, not
// RecordLine, so the line has to be built before there is a record to save. Only the memo's first
// line goes to the file.
TForm6 *Form6 = nullptr;
QString RecordLine;

namespace {

// Every character before the first line break, however the memo wraps it.
QString FirstLine(const QTextDocument &document)
{
    // The raw text keeps no-break spaces, which the plain text would turn
    // into blanks.
    const QString text = document.toRawText();
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t ch = text.at(i).unicode();
        // Qt's raw text parts paragraphs with U+2029 and soft breaks with U+2028 rather than with
        // line feeds, so all four marks count as a line's end.
        if (ch == u'\n' || ch == u'\r' || ch == QChar::ParagraphSeparator || ch == QChar::LineSeparator)
            return text.left(i);
    }
    return text;
}

} // namespace

TForm6::TForm6(QWidget *parent) : QWidget(parent)
{
    setupUi(this);
    MakeSecondary(this);
    PlaceWindow(this, 192, 107, 540, 170);
    SetColor(this, clGradientActiveCaption);
    SetColor(Panel1, clSkyBlue);
    SetFont(this, QStringLiteral("MS Sans Serif"), 16, true);
    SetFont(Memo1, QStringLiteral("MS Sans Serif"), 11, false);
    FinishDesign(this);
    PlaceExponent(Label13, Label14);

    connect(Button1, &QPushButton::clicked, this, Guarded(this, &TForm6::Button1Click));
    connect(Button3, &QPushButton::clicked, this, Guarded(this, &TForm6::Button3Click));
    connect(Button4, &QPushButton::clicked, this, Guarded(this, &TForm6::Button4Click));
    // The dialog's filter is set during construction, so it is in place before Button1Click can
    // open the dialog.
    Application->Guard([this] { FormCreate(); });
}

void TForm6::resizeEvent(QResizeEvent *event)
{
    // The button panel keeps to the bottom edge at the window's full width.
    Panel1->setGeometry(0, event->size().height() - Panel1->height(), event->size().width(), Panel1->height());
    QWidget::resizeEvent(event);
}

QString FormatRecordLine(double a, double b, double c, double x1, double x2, double D)
{
    return QStringLiteral(" a  = ") + FormatFixed(a, 5, 2) + QStringLiteral(";  b = ") + FormatFixed(b, 5, 2) +
           QStringLiteral(";  c = ") + FormatFixed(c, 5, 2) + QStringLiteral(";  x1 = ") + FormatFixed(x1, 5, 2) +
           QStringLiteral(";  x2 = ") + FormatFixed(x2, 5, 2) + QStringLiteral(";   Дискриминант = ") +
           FormatFixed(D, 5, 2);
}

void TForm6::FormCreate() { SaveDialog1.Filter = QStringLiteral("Текст|*.txt"); }

void TForm6::Button4Click()
{
    const double a = glob_perem_::a, b = glob_perem_::b, c = glob_perem_::c;
    const double x1 = glob_perem_::x1, x2 = glob_perem_::x2, D = glob_perem_::D;
    SetCaption(Label4, QStringLiteral("0"));
    RecordLine = FormatRecordLine(a, b, c, x1, x2, D);
    // The added line break leaves an empty second line in the memo; FirstLine stops before it, so
    // it never reaches the file.
    Memo1->setPlainText(RecordLine + u'\n');
}

void TForm6::Button1Click()
{
    // A cancelled dialog ends here: no file is written and no message shown.
    if (!SaveDialog1.Execute(this))
        return;
    // FirstLine cuts the break off, so one CR LF is put back. An empty first line still writes
    // that CR LF alone.
    RewriteTextFile(SaveDialog1.FileName, FirstLine(*Memo1->document()) + QStringLiteral("\r\n"));
    MessageDlgInformation(QStringLiteral("Данные записаны в файл"));
}

void TForm6::Button3Click() { close(); }
