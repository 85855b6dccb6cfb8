// The main window: its menu is the only way into the other windows.
// Controls: N2 неполное уравнение (Form2), N3 полное уравнение (Form3),
// N5 Неполное уравнение (Form4), N6 Полное уравнение (Form5), N8 Запись
// результатов (Form6), N9 Чтение ранее решенного (Form11), N12 О квадратичный
// уравнениях (Form9), N11 Работа с программой (Form12), N13 О программе (Form10).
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
