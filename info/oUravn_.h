// The window Form9.
#pragma once

#include "ui_oUravn_.h"

#include <QWidget>

class TForm9 : public QWidget, public Ui::TForm9 {
    Q_OBJECT

public:
    explicit TForm9(QWidget *parent = nullptr);
};

extern TForm9 *Form9;
