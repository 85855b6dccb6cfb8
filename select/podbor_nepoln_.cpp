// The window Form4.
#include "podbor_nepoln_.h"

#include "controls.h"

TForm4 *Form4 = nullptr;

TForm4::TForm4(QWidget *parent) : QWidget(parent)
{
    setupUi(this);
    tamvel::MakeSecondary(this);
    tamvel::PlaceWindow(this, 192, 107, 429, 361);
    tamvel::FinishDesign(this);
}
