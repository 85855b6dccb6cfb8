// The information window about quadratic equations, with the HELP button.
// Controls: Label1 the text, BitBtn1 HELP (opens the help file), Button1 выход.
#pragma once

#include "ui_oUravn_.h"

#include <QWidget>

class TForm9 : public QWidget, public Ui::TForm9 {
    Q_OBJECT

public:
    explicit TForm9(QWidget *parent = nullptr);

    void BitBtn1Click();
    void Button1Click();
};

extern TForm9 *Form9;
