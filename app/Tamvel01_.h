// The main window: its menu is the only way into the other windows.
#pragma once

#include "ui_Tamvel01_.h"

#include <QMainWindow>

class TForm1 : public QMainWindow, public Ui::TForm1 {
    Q_OBJECT

public:
    explicit TForm1(QWidget *parent = nullptr);

    void N2Click();
    void N3Click();
    void N5Click();
    void N6Click();
    void N8Click();
    void N9Click();
    void N11Click();
    void N12Click();
    void N13Click();
};

extern TForm1 *Form1;
