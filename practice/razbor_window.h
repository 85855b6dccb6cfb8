// The window «Разбор уравнения»: three coefficient fields, the equation as
// typed, its working as in an exercise book and its parabola, all updated
// as the user types.
#pragma once

#include "razbor_view.h"

#include <QMainWindow>
#include <QString>

#include <functional>
#include <memory>

class QAction;
class QLabel;
class QLineEdit;
class QTextBrowser;
class QTextDocument;

namespace tamvel::practice {

class ParabolaWidget;

class RazborWindow : public QMainWindow {
public:
    explicit RazborWindow(QWidget *parent = nullptr);

    // Puts the coefficients into the fields, works the equation out and
    // brings the window to the front; for the cards' «Разобрать».
    void showEquation(const QString &a, const QString &b, const QString &c);

    // The page that print and PDF put on paper: the equation, its working
    // and its parabola.
    std::unique_ptr<QTextDocument> PageDocument() const;

    const RazborView &View() const { return view_; }

    QLineEdit *fieldA;
    QLineEdit *fieldB;
    QLineEdit *fieldC;
    QLabel *equation;
    QLabel *problem;
    QTextBrowser *working;
    ParabolaWidget *parabola;
    QAction *copyAction;
    QAction *printAction;
    QAction *pdfAction;
    QAction *odtAction;
    QAction *docxAction;
    QAction *helpAction;
    QAction *cardsAction;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void BuildControls();
    void BuildMenus();
    void Connect();

    void FieldsChanged();
    void Update();
    void NextField(QLineEdit *field);
    void Copy();
    void Print();
    void SavePdf();
    void SaveOdt();
    void SaveDocx();
    // The save dialog for `suffix` files, then `write` with the chosen name.
    void SaveAs(const QString &suffix, const QString &filter, const std::function<void(const QString &)> &write);
    void ShowHelp();
    // «Разбор уравнения» and the equation: the title of the printed and saved documents.
    QString DocumentTitle() const;

    RazborView view_;
    bool updatePending_ = false;
};

} // namespace tamvel::practice
