// The window «Разбор уравнения»: a line for any equation of the chapter and
// three coefficient fields for ax² + bx + c = 0, the equation as typed, its
// working as in an exercise book and its graph, all updated as the user types.
//
// Whichever way in was edited last is worked out; once its working is
// shown, the other way shows the same equation: the fields write their
// equation into the line (typed over, so Ctrl+Z brings back what the line
// held), and a line in standard form fills the fields, any other empties them.
#pragma once

#include "latest_result.h"
#include "razbor_view.h"

#include <QImage>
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
    bool fromLine = false; // of the line's text, not the fields'
};

class RazborWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit RazborWindow(QWidget *parent = nullptr);

    // Puts the coefficients into the fields, works the equation out and
    // brings the window to the front; for the cards' «Разобрать».
    void showEquation(const QString &a, const QString &b, const QString &c);
    // The same for an equation on one line, as a pupil writes it.
    void showEquation(const QString &text);

    // The page that print and PDF put on paper: the equation, its working
    // and its graph.
    std::unique_ptr<QTextDocument> PageDocument() const;
    // The graph as the page and the documents show it.
    QImage GraphImage() const;

    // What the window shows. It is worked out away from the window's thread,
    // so it follows the typing a moment later; ViewShown tells when.
    const RazborView &View() const { return view_; }
    // The window shows what the fields hold now: nothing is being worked out.
    bool UpToDate() const { return !updatePending_ && !job_.Pending(); }

    QLineEdit *line; // the equation as a pupil writes it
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

Q_SIGNALS:
    // The typed text has been worked out and shown: its working, or the
    // message that says why it cannot be read.
    void ViewShown();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void BuildControls();
    void BuildMenus();
    void Connect();

    void LineChanged();
    void FieldsChanged();
    void Schedule();
    void Update();
    void Show(RazborShown shown);
    void MirrorInFields();
    void MirrorInLine();
    void LineEntered();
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
    bool fromLine_ = true; // the line was edited last, not the fields
    std::size_t problemPosition_ = 0; // of the message shown, in the line's characters
    bool updatePending_ = false;
    LatestResult<RazborShown> job_;
};

} // namespace tamvel::practice
