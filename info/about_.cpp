// The window Form10.
#include "about_.h"

#include "controls.h"

TForm10 *Form10 = nullptr;

TForm10::TForm10(QWidget *parent) : QWidget(parent)
{
    setupUi(this);
    tamvel::MakeSecondary(this);
    tamvel::PlaceWindow(this, 192, 107, 278, 401);
    tamvel::FinishDesign(this);
}
