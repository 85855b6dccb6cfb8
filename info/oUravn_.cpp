// The information window about quadratic equations: its HELP and exit buttons.
#include "oUravn_.h"

#include "application.h"
#include "controls.h"

using namespace tamvel;

TForm9 *Form9 = nullptr;

TForm9::TForm9(QWidget *parent) : QWidget(parent)
{
    setupUi(this);
    MakeSecondary(this);
    PlaceWindow(this, 192, 107, 260, 257);
    setWindowIcon(QIcon(QStringLiteral(":/icons/form9.png")));
    SetColor(this, clCream);
    SetFont(this, QStringLiteral("MS Sans Serif"), 11, false);
    FinishDesign(this);

    connect(BitBtn1, &QPushButton::clicked, this, Guarded(this, &TForm9::BitBtn1Click));
    connect(Button1, &QPushButton::clicked, this, Guarded(this, &TForm9::Button1Click));
}

void TForm9::BitBtn1Click()
{
    // A bare name: the help viewer decides where the file is found. Set on
    // every press, so the keyword help of the other windows finds it too.
    Application->HelpFile = QStringLiteral("TAMVEL.HLP");
    Application->HelpContext(1);
}

void TForm9::Button1Click() { close(); }
