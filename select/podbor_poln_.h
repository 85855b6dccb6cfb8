// The window Form5.
#pragma once

#include "ui_podbor_poln_.h"

#include <QWidget>

class TForm5 : public QWidget, public Ui::TForm5 {
    Q_OBJECT

public:
    explicit TForm5(QWidget *parent = nullptr);
};

extern TForm5 *Form5;
