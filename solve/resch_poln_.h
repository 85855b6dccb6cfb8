// The complete-equation window: ax² + bx + c = 0 over the reals.
// Controls: Edit1 a, Edit2 b, Edit3 c, Label5 D, Label9 x1, Label10 x2,
// Button2 счет, Button3 считаем еще ?, Button1 выход, Label8 the exponent of x².
#pragma once

#include "ui_resch_poln_.h"

#include <QWidget>

class TForm3 : public QWidget, public Ui::TForm3 {
    Q_OBJECT

public:
    explicit TForm3(QWidget *parent = nullptr);

    void Button1Click();
    void Button2Click();
    void Button3Click();
    void KeyPress1(char32_t &key);
    void KeyPress2(char32_t &key);
    void KeyPress3(char32_t &key);
};

extern TForm3 *Form3;

// Solves ax² + bx + c = 0, shows the verdict (and refuses a = 0 after it) and
// stores a, b, c, D = b² − 4ac and the roots in CurrentResult.
void SolveComplete(double a, double b, double c);
