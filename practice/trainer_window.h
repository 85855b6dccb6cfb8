// The window «Тренажёр»: a task typed, drawn or opened from the teacher's
// series, solved line by line as in an exercise book, each line checked when
// Enter is pressed; the result saved into the teacher's folder.
#pragma once

#include "result_file.h"
#include "trainer_session.h"

#include <QMainWindow>
#include <QString>

#include <memory>
#include <optional>
#include <set>
#include <vector>

class QAction;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QSpinBox;
class QTextBrowser;
class QToolButton;

namespace tamvel::practice {

// The working's items hold their line's mark (✓, ✗, !, ?, •) under this role.
inline constexpr int kMarkRole = Qt::UserRole + 1;

class TrainerWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit TrainerWindow(QWidget *parent = nullptr);
    ~TrainerWindow() override;

    // What the window works on now, or nothing before a task is given.
    const TrainerSession *Session() const { return session_.get(); }
    // A result not yet in the folder: kept until it is.
    const std::optional<Result> &Unsaved() const { return unsaved_; }
    QString LastSaved() const { return lastSaved_; }

    QLineEdit *pupilField;
    QLineEdit *classField;
    QLineEdit *taskLine;
    QPushButton *taskButton;
    QSpinBox *countBox;
    QListWidget *kindList;
    QSpinBox *rootsFrom;
    QSpinBox *rootsTo;
    QPushButton *drawButton;
    QLabel *fileLabel;
    QSpinBox *variantBox;
    QPushButton *startFileButton;
    QLabel *progress;
    QTextBrowser *taskView;
    QListWidget *working;
    QLabel *problem;
    QLineEdit *input;
    std::vector<QToolButton *> symbolButtons;
    QPushButton *correctButton;
    QPushButton *removeButton;
    QPushButton *hintButton;
    QPushButton *skipButton;
    QPushButton *nextButton;
    QPushButton *handInButton;
    QPushButton *saveButton;
    QLabel *summary;
    QAction *openAction;
    QAction *folderAction;
    QAction *saveAction;
    QAction *printAction;
    QAction *pdfAction;
    QAction *correctAction;
    QAction *removeAction;
    QAction *hintAction;
    QAction *skipAction;
    QAction *nextAction;
    QAction *handInAction;
    QAction *helpAction;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void BuildControls();
    void BuildMenus();
    void Connect();
    // Runs a handler so that no exception reaches Qt: it shows in the error box.
    template <class F>
    void Guard(F &&handler);

    void StartTyped();
    void StartDrawn();
    void OpenSeries();
    void StartOpened();
    void Start(std::unique_ptr<TrainerSession> session);
    bool PupilKnown();
    void InputEntered();
    void ShowCorrect();
    void RemoveLine();
    void TakeHint();
    void SkipTask();
    void NextTask();
    void HandIn();
    void SeriesOver();
    void SaveResultNow();
    void ChooseFolder();
    void Print();
    void SavePdf();
    void ShowHelp();
    void Insert(const QString &symbol);

    // Shows the session afresh: the task, its lines, hints and verdicts, the
    // buttons that apply now, the summary.
    void Render();
    void Refuse(const QString &message);
    void KeepKeyboard();
    void RememberPupil() const;

    std::unique_ptr<TrainerSession> session_;
    std::optional<Series> opened_;
    std::optional<Result> unsaved_;
    QString lastSaved_;
    // Lines of the current task whose right form the pupil asked to see.
    std::set<std::size_t> revealed_;
    std::vector<std::string> hintsShown_; // the texts of the current task's hints
    std::string shownTask_;              // the task the formula above the working shows
};

// The program's trainer window; deleted when closed.
QWidget *MakeTrainerWindow();

} // namespace tamvel::practice
