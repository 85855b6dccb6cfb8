// The window Form5.
#include "podbor_poln_.h"

#include "controls.h"

TForm5 *Form5 = nullptr;

TForm5::TForm5(QWidget *parent) : QWidget(parent)
{
    setupUi(this);
    tamvel::MakeSecondary(this);
    tamvel::PlaceWindow(this, 141, 93, 465, 425);
    tamvel::FinishDesign(this);
}
