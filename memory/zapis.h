// The window Form6.
#pragma once

#include "ui_zapis.h"

#include <QWidget>

class TForm6 : public QWidget, public Ui::TForm6 {
    Q_OBJECT

public:
    explicit TForm6(QWidget *parent = nullptr);
};

extern TForm6 *Form6;
