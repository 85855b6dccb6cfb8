// The about window: its exit button.
#include "about_.h"

#include "application.h"
#include "controls.h"

using namespace tamvel;

// Builds the about window from its generated form, gives it a fixed place, colour and font, and
// lets Button1 close it.
TForm10 *Form10 = nullptr;

TForm10::TForm10(QWidget *parent) : QWidget(parent)
{
    // Must come first: it creates Button1, which connect uses below.
    setupUi(this);
    MakeSecondary(this);
    PlaceWindow(this, 192, 107, 278, 401);
    setWindowIcon(QIcon(QStringLiteral(":/icons/form10.png")));
    SetColor(this, clOlive);
    SetFont(this, QStringLiteral("MS Sans Serif"), 11, false);
    FinishDesign(this);

    connect(Button1, &QPushButton::clicked, this, Guarded(this, &TForm10::Button1Click));
}

void TForm10::Button1Click() { close(); }
