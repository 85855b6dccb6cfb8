// The information window about quadratic equations, with the HELP button.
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
