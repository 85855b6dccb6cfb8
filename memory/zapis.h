// The result record window: the record line built from CurrentResult, and
// the memo's first line written into an existing result file.
// Controls: Memo1 the record line, Button4 посмотрим результаты? (builds it),
// Button1 файл записи (writes it), Button3 EXIT, Label4 the record number,
// Label13 the equation, Label14 its exponent of x².
#pragma once

#include "ui_zapis.h"

#include "filedialog.h"

#include <QString>
#include <QWidget>

class TForm6 : public QWidget, public Ui::TForm6 {
    Q_OBJECT

public:
    explicit TForm6(QWidget *parent = nullptr);

    void FormCreate();
    void Button1Click();
    void Button3Click();
    void Button4Click();

    tamvel::FileDialog SaveDialog1{tamvel::FileDialog::Kind::Save, QStringLiteral("data.txt"), QString()};

protected:
    void resizeEvent(QResizeEvent *event) override;
};

extern TForm6 *Form6;

// The last record line built by "посмотрим результаты?".
extern QString RecordLine;

// The record line of an equation: its six numbers with FormatFixed(…, 5, 2)
// between the fixed labels, in the order a, b, c, x1, x2, D.
QString FormatRecordLine(double a, double b, double c, double x1, double x2, double D);
