// The reduced-equation selection window: p and q of x² + px + q = 0 from two roots.
// Controls: Edit1 x1, Edit2 x2, Label8 p, Label9 q, Label5 D, Button2 подбор
// (then ПОДОБРАЛ!, счет!), Button3 считаем еще?, Button1 выход, Label2 the
// exponent of x².
#pragma once

#include "ui_podbor_nepoln_.h"

#include <QWidget>

class TForm4 : public QWidget, public Ui::TForm4 {
    Q_OBJECT

public:
    explicit TForm4(QWidget *parent = nullptr);

    void Button1Click();
    void Button2Click();
    void Button3Click();
    void KeyPress1(char32_t &key);
    void KeyPress2(char32_t &key);
};

extern TForm4 *Form4;

// Selects p = −(x1 + x2) and q = x1·x2 and stores the reduced equation (a = 0,
// b = p, c = q), D = (p/2)² − q and the two roots in CurrentResult.
void FitReduced(double x1, double x2);
