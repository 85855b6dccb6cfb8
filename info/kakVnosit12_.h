// The window Form12.
#pragma once

#include "ui_kakVnosit12_.h"

#include <QWidget>

class TForm12 : public QWidget, public Ui::TForm12 {
    Q_OBJECT

public:
    explicit TForm12(QWidget *parent = nullptr);
};

extern TForm12 *Form12;
