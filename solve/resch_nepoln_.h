// The reduced-equation window: x² + px + q = 0 over the reals.
// Controls: Edit1 p, Edit2 q, Label8 D, Label6 x1, Label7 x2, Button2 счет,
// Button3 считаем еще?, Button1 выход (resets, then hides; F1 help), Label9 the
// exponent of x².
#pragma once

#include "ui_resch_nepoln_.h"

#include <QWidget>

class TForm2 : public QWidget, public Ui::TForm2 {
    Q_OBJECT

public:
    explicit TForm2(QWidget *parent = nullptr);

    void Button1Click();
    void Button2Click();
    void Button3Click();
    void KeyPress1(char32_t &key);
    void KeyPress2(char32_t &key);
};

extern TForm2 *Form2;

// Solves x² + px + q = 0, shows the verdict and stores the equation (a = 0,
// b = p, c = q) with its roots and D = (p/2)² − q in CurrentResult.
void SolveReduced(double p, double q);
