// The window «Разбор уравнения»: three coefficient fields, the equation as
// typed, its working as in an exercise book and its parabola, all updated
// as the user types.
#pragma once

#include "latest_result.h"
#include "razbor_view.h"

#include <QMainWindow>
#include <QString>
#include <QTextDocument>

#include <functional>
#include <memory>

class QAction;
class QLabel;
class QLineEdit;
class QTextBrowser;

namespace tamvel::practice {

class ParabolaWidget;

// A view worked out away from the window's thread, with the document of its
// working, made there too.
struct RazborShown {
    RazborView view;
    std::unique_ptr<QTextDocument> working;
};

class RazborWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit RazborWindow(QWidget *parent = nullptr);

    // Puts the coefficients into the fields, works the equation out and
    // brings the window to the front; for the cards' «Разобрать».
    void showEquation(const QString &a, const QString &b, const QString &c);

    // The page that print and PDF put on paper: the equation, its working
    // and its parabola.
    std::unique_ptr<QTextDocument> PageDocument() const;

    // What the window shows. It is worked out away from the window's thread,
    // so it follows the fields a moment later; ViewShown tells when.
    const RazborView &View() const { return view_; }
    // The window shows what the fields hold now: nothing is being worked out.
    bool UpToDate() const { return !updatePending_ && !job_.Pending(); }

    QLineEdit *fieldA;
    QLineEdit *fieldB;
    QLineEdit *fieldC;
    QTextBrowser *equation; // one line of formulas, like a label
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

Q_SIGNALS:
    // The fields' text has been worked out and shown: its working, or the
    // message that says why it cannot be read.
    void ViewShown();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void BuildControls();
    void BuildMenus();
    void Connect();

    void FieldsChanged();
    void Update();
    void Show(RazborShown shown);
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
    LatestResult<RazborShown> job_;
};

} // namespace tamvel::practice
