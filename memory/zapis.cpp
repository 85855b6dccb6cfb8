// The window Form6.
#include "zapis.h"

#include "controls.h"

TForm6 *Form6 = nullptr;

TForm6::TForm6(QWidget *parent) : QWidget(parent)
{
    setupUi(this);
    tamvel::MakeSecondary(this);
    tamvel::PlaceWindow(this, 192, 107, 540, 170);
    tamvel::FinishDesign(this);
}
