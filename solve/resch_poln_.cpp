// The window Form3.
#include "resch_poln_.h"

#include "controls.h"

TForm3 *Form3 = nullptr;

TForm3::TForm3(QWidget *parent) : QWidget(parent)
{
    setupUi(this);
    tamvel::MakeSecondary(this);
    tamvel::PlaceWindow(this, 192, 107, 403, 317);
    tamvel::FinishDesign(this);
}
