// The window Form10.
#pragma once

#include "ui_about_.h"

#include <QWidget>

class TForm10 : public QWidget, public Ui::TForm10 {
    Q_OBJECT

public:
    explicit TForm10(QWidget *parent = nullptr);
};

extern TForm10 *Form10;
