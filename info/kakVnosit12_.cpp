// The information window on how the program works: its exit button.
#include "kakVnosit12_.h"

#include "application.h"
#include "controls.h"

using namespace tamvel;

TForm12 *Form12 = nullptr;

TForm12::TForm12(QWidget *parent) : QWidget(parent)
{
    setupUi(this);
    MakeSecondary(this);
    PlaceWindow(this, 192, 107, 412, 270);
    setWindowIcon(QIcon(QStringLiteral(":/icons/form12.png")));
    SetFont(this, QStringLiteral("MS Sans Serif"), 11, false);
    FinishDesign(this);

    connect(Button1, &QPushButton::clicked, this, Guarded(this, &TForm12::Button1Click));
}

// Hiding keeps the memo's edits; nothing saves them.
void TForm12::Button1Click() { close(); }
