// The about window: why the program was written.
// Controls: Label1 and Label2 the text, Button1 выход.
#pragma once

#include "ui_about_.h"

#include <QWidget>

class TForm10 : public QWidget, public Ui::TForm10 {
    Q_OBJECT

public:
    explicit TForm10(QWidget *parent = nullptr);

    void Button1Click();
};

extern TForm10 *Form10;
