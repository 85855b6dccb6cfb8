// The saved result viewer: the first line of a chosen file, shown and printed.
// Controls: RichEdit1 the line read, Button1 поиск (reads a file), Button2
// печать (prints it), Button3 выход.
#pragma once

#include "ui_tcht_.h"

#include "filedialog.h"

#include <QString>
#include <QWidget>

class TForm11 : public QWidget, public Ui::TForm11 {
    Q_OBJECT

public:
    explicit TForm11(QWidget *parent = nullptr);

    void Button1Click();
    void Button2Click();
    void Button3Click();

    // The full name of the file last read successfully; the print job's title.
    QString LoadedFileName;
    tamvel::FileDialog OpenDialog1{tamvel::FileDialog::Kind::Open, QString(), QStringLiteral("Текстовые файлы|*.txt")};

protected:
    void resizeEvent(QResizeEvent *event) override;
};

extern TForm11 *Form11;
