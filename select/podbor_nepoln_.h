// The window Form4.
#pragma once

#include "ui_podbor_nepoln_.h"

#include <QWidget>

class TForm4 : public QWidget, public Ui::TForm4 {
    Q_OBJECT

public:
    explicit TForm4(QWidget *parent = nullptr);
};

extern TForm4 *Form4;
