// The window Form12.
#include "kakVnosit12_.h"

#include "controls.h"

TForm12 *Form12 = nullptr;

TForm12::TForm12(QWidget *parent) : QWidget(parent)
{
    setupUi(this);
    tamvel::MakeSecondary(this);
    tamvel::PlaceWindow(this, 192, 107, 412, 270);
    tamvel::FinishDesign(this);
}
