// The window Form11.
#pragma once

#include "ui_tcht_.h"

#include <QWidget>

class TForm11 : public QWidget, public Ui::TForm11 {
    Q_OBJECT

public:
    explicit TForm11(QWidget *parent = nullptr);
};

extern TForm11 *Form11;
