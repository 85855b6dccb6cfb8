// Every modal box and dialog of the program goes through this interface, so
// tests can replace the real, blocking ones with a script.
#pragma once

#include <QString>
#include <QStringList>

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QDialog;
class QPrintDialog;
class QPrinter;
class QWidget;

namespace tamvel {

// What a small question dialog asks: a line of text and one check box.
struct TextAndChoice {
    QString text;
    bool checked = false;
};

class Dialogs {
public:
    virtual ~Dialogs() = default;

    // The error box: stop icon, one OK button, captioned with the title.
    virtual void ErrorBox(const QString &caption, const QString &text) = 0;
    // The plain message box: no icon, one OK button, centred.
    virtual void ShowMessage(const QString &caption, const QString &text) = 0;
    // The typed message dialog of the information type, titled "Information".
    virtual void InformationDlg(const QString &text) = 0;

    // File dialogs: the chosen full name, or nothing when cancelled.
    // `filter` is in Qt's form ("Текст (*.txt)").
    virtual std::optional<QString> SaveFileName(QWidget *parent, const QString &proposed,
                                                const QString &filter) = 0;
    // A save dialog for documents the user makes anew (a PDF, an ODT): unlike
    // the record file, an existing file here may be someone's edited work, so
    // the dialog asks before replacing it.
    virtual std::optional<QString> NewFileName(QWidget *parent, const QString &proposed,
                                               const QString &filter) = 0;
    virtual std::optional<QString> OpenFileName(QWidget *parent, const QString &proposed,
                                                const QString &filter) = 0;
    // A folder to read, starting at `proposed`: its full name, or nothing when cancelled.
    virtual std::optional<QString> FolderName(QWidget *parent, const QString &proposed) = 0;
    // The print dialog on `printer`; false when cancelled.
    virtual bool PrintDialog(QWidget *parent, QPrinter &printer) = 0;
    // A line of text under `label` (OK only while it is not blank) and the
    // check box `choice`, both set from `proposed`; nothing when cancelled.
    virtual std::optional<TextAndChoice> AskTextAndChoice(QWidget *parent, const QString &caption,
                                                          const QString &label, const QString &choice,
                                                          const TextAndChoice &proposed) = 0;
    // A question with «Да» and «Нет», «Нет» the default: true for «Да».
    virtual bool Question(const QString &caption, const QString &text) = 0;
};

// The dialogs in use: the real ones unless a test installed others.
Dialogs &CurrentDialogs();
// Installs `dialogs` and returns the previous ones.
std::unique_ptr<Dialogs> SetDialogs(std::unique_ptr<Dialogs> dialogs);

// Qt's modal boxes and dialogs.
class RealDialogs : public Dialogs {
public:
    void ErrorBox(const QString &caption, const QString &text) override;
    void ShowMessage(const QString &caption, const QString &text) override;
    void InformationDlg(const QString &text) override;
    std::optional<QString> SaveFileName(QWidget *parent, const QString &proposed,
                                        const QString &filter) override;
    std::optional<QString> NewFileName(QWidget *parent, const QString &proposed,
                                       const QString &filter) override;
    std::optional<QString> OpenFileName(QWidget *parent, const QString &proposed,
                                        const QString &filter) override;
    std::optional<QString> FolderName(QWidget *parent, const QString &proposed) override;
    bool PrintDialog(QWidget *parent, QPrinter &printer) override;
    std::optional<TextAndChoice> AskTextAndChoice(QWidget *parent, const QString &caption, const QString &label,
                                                  const QString &choice, const TextAndChoice &proposed) override;
    bool Question(const QString &caption, const QString &text) override;
};

// Records every box in order and answers dialogs from queues; for tests and
// for random-use runs. An empty queue answers "cancel".
class ScriptedDialogs : public Dialogs {
public:
    struct Box {
        QString kind; // "error", "message", "information", "save", "save-new", "open", "folder", "print", "ask", "question"
        QString caption;
        QString text;
    };

    std::vector<Box> boxes;
    // File names the file dialogs answer with, in order; a null QString, or
    // an empty queue, is a cancelled dialog.
    std::deque<QString> fileAnswers;
    std::deque<bool> printAnswers;
    // What AskTextAndChoice answers, in order; nothing, or an empty queue, is a cancel.
    std::deque<std::optional<TextAndChoice>> askAnswers;
    // The answers to questions, in order; an empty queue answers «Нет».
    std::deque<bool> questionAnswers;
    // Called while a box is "open", before it returns: lets a test look at
    // the windows at that moment.
    std::function<void(const Box &)> onBox;

    QStringList Texts() const;
    void Clear() { boxes.clear(); }

    void ErrorBox(const QString &caption, const QString &text) override;
    void ShowMessage(const QString &caption, const QString &text) override;
    void InformationDlg(const QString &text) override;
    std::optional<QString> SaveFileName(QWidget *parent, const QString &proposed,
                                        const QString &filter) override;
    std::optional<QString> NewFileName(QWidget *parent, const QString &proposed,
                                       const QString &filter) override;
    std::optional<QString> OpenFileName(QWidget *parent, const QString &proposed,
                                        const QString &filter) override;
    std::optional<QString> FolderName(QWidget *parent, const QString &proposed) override;
    bool PrintDialog(QWidget *parent, QPrinter &printer) override;
    // Recorded with the text "label|proposed text|x", the x when the box was proposed checked.
    std::optional<TextAndChoice> AskTextAndChoice(QWidget *parent, const QString &caption, const QString &label,
                                                  const QString &choice, const TextAndChoice &proposed) override;
    bool Question(const QString &caption, const QString &text) override;

private:
    void Record(Box box);
    std::optional<QString> NextFileAnswer();
};

enum class BoxIcon { None,
                     Stop,
                     Information };

// The real boxes, built but not shown: `text` as plain text, wrapped at
// blanks or, in a word longer than the line, anywhere, at most half the
// screen wide, the box never larger than the screen; the icon left of the
// text; one plain "OK" that Enter and Esc press; centred on the screen when
// it runs.
std::unique_ptr<QDialog> MakeMessageBox(BoxIcon icon, const QString &caption, const QString &text);

// The real question dialog of AskTextAndChoice, built but not shown; its line
// is named "text", its check box "choice".
std::unique_ptr<QDialog> MakeTextAndChoiceDialog(QWidget *parent, const QString &caption, const QString &label,
                                                 const QString &choice, const TextAndChoice &proposed);

// The real print dialog on `printer`: printer and settings only, every page
// printed, no print range, selection or file.
std::unique_ptr<QPrintDialog> MakePrintDialog(QWidget *parent, QPrinter &printer);

// The plain message box captioned with the application's title.
void ShowMessage(const QString &text);
// MessageDlg of the information type with one OK button.
void MessageDlgInformation(const QString &text);

} // namespace tamvel
