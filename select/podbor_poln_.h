// The complete-equation selection window: b and c of ax² + bx + c = 0 from two roots and a.
// Controls: Edit1 x1, Edit2 x2, Edit3 a, Label9 a, Label10 b, Label11 c,
// Label13 verdict (возможно / невозможно), Button2 счет, Button3 считаем еще?,
// Button1 выход, Label2 the exponent of x²; Label5 is a caption only.
#pragma once

#include "ui_podbor_poln_.h"

#include <QWidget>

class TForm5 : public QWidget, public Ui::TForm5 {
    Q_OBJECT

public:
    explicit TForm5(QWidget *parent = nullptr);

    void Button1Click();
    void Button2Click();
    void Button3Click();
    void KeyPress1(char32_t &key);
    void KeyPress2(char32_t &key);
    void KeyPress3(char32_t &key);
};

extern TForm5 *Form5;

// b·b − (4·a)·c, formed at extended precision and rounded once to a double.
double DiscriminantOf(double a, double b, double c);
