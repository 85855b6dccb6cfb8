// The main window's menu commands.
#include "Tamvel01_.h"

#include "Tamvel01.h"

#include "about_.h"
#include "application.h"
#include "controls.h"
#include "kakVnosit12_.h"
#include "oUravn_.h"
#include "podbor_nepoln_.h"
#include "podbor_poln_.h"
#include "resch_nepoln_.h"
#include "resch_poln_.h"
#include "tcht_.h"
#include "zapis.h"

using namespace tamvel;

TForm1 *Form1 = nullptr;

namespace {

// Shows a window and brings it to the front; never resets it.
// By reference: CreateRemainingForms may create the window first, and the
// global it sets must be the one read after it.
template <class Window>
void Show(Window *&window)
{
    CreateRemainingForms();
    window->show();
    window->raise();
    window->activateWindow();
}

} // namespace

TForm1::TForm1(QWidget *parent) : QMainWindow(parent)
{
    setupUi(this);
    PlaceWindow(this, 192, 107, 437, 249);
    setWindowIcon(QIcon(QStringLiteral(":/icons/form1.png")));
    SetColor(this, clCream);

    connect(N2, &QAction::triggered, this, Guarded(this, &TForm1::N2Click));
    connect(N3, &QAction::triggered, this, Guarded(this, &TForm1::N3Click));
    connect(N5, &QAction::triggered, this, Guarded(this, &TForm1::N5Click));
    connect(N6, &QAction::triggered, this, Guarded(this, &TForm1::N6Click));
    connect(N8, &QAction::triggered, this, Guarded(this, &TForm1::N8Click));
    connect(N9, &QAction::triggered, this, Guarded(this, &TForm1::N9Click));
    connect(N11, &QAction::triggered, this, Guarded(this, &TForm1::N11Click));
    connect(N12, &QAction::triggered, this, Guarded(this, &TForm1::N12Click));
    connect(N13, &QAction::triggered, this, Guarded(this, &TForm1::N13Click));
}

void TForm1::N2Click() { Show(Form2); }
void TForm1::N3Click() { Show(Form3); }
void TForm1::N5Click() { Show(Form4); }
void TForm1::N6Click() { Show(Form5); }
void TForm1::N8Click() { Show(Form6); }
void TForm1::N9Click() { Show(Form11); }
void TForm1::N11Click() { Show(Form12); }
void TForm1::N12Click() { Show(Form9); }
void TForm1::N13Click() { Show(Form10); }
