// The window Form9.
#include "oUravn_.h"

#include "controls.h"

TForm9 *Form9 = nullptr;

TForm9::TForm9(QWidget *parent) : QWidget(parent)
{
    setupUi(this);
    tamvel::MakeSecondary(this);
    tamvel::PlaceWindow(this, 192, 107, 260, 257);
    tamvel::FinishDesign(this);
}
