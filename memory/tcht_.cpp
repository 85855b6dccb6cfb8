// The window Form11.
#include "tcht_.h"

#include "controls.h"

TForm11 *Form11 = nullptr;

TForm11::TForm11(QWidget *parent) : QWidget(parent)
{
    setupUi(this);
    tamvel::MakeSecondary(this);
    tamvel::PlaceWindow(this, 192, 107, 471, 123);
    tamvel::FinishDesign(this);
}
