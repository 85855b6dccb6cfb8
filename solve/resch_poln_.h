// The window Form3.
#pragma once

#include "ui_resch_poln_.h"

#include <QWidget>

class TForm3 : public QWidget, public Ui::TForm3 {
    Q_OBJECT

public:
    explicit TForm3(QWidget *parent = nullptr);
};

extern TForm3 *Form3;
