// The information window on how the program works: an editable memo.
// Controls: Memo1 the explanation (editable), Button1 выход.
#pragma once

#include "ui_kakVnosit12_.h"

#include <QWidget>

class TForm12 : public QWidget, public Ui::TForm12 {
    Q_OBJECT

public:
    explicit TForm12(QWidget *parent = nullptr);

    void Button1Click();
};

extern TForm12 *Form12;
