// The window «Итоги класса»: a folder of the trainer's results, read away
// from the window's thread and read again as files arrive, shown as a
// table with marks, the skipped files and the error map.
#pragma once

#include "class_results.h"
#include "latest_result.h"

#include <QFileSystemWatcher>
#include <QMainWindow>
#include <QString>
#include <QTimer>

#include <optional>

class QAction;
class QComboBox;
class QLabel;
class QSpinBox;
class QTableWidget;
class QTabWidget;
class QTextBrowser;

namespace tamvel::practice {

class ErrorChart;

// What a reading of the folder found: nothing new when the files are as
// they were (`results` empty then).
struct ClassReading {
    QString folder;
    QByteArray signature;
    std::optional<ClassResults> results;
};

class ClassResultsWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit ClassResultsWindow(QWidget *parent = nullptr);

    // Reads `folder` and from now on follows it.
    void OpenFolder(const QString &folder);
    // Reads the folder again (as the watcher and the timer do); nothing is
    // shown anew when no file changed.
    void Rescan();

    const QString &Folder() const { return folder_; }
    const ClassResults &Results() const { return results_; }
    MarkThresholds Thresholds() const;
    // The table of the series chosen in `seriesBox`, or none.
    const SeriesTable *ShownSeries() const;
    // No reading is under way.
    bool UpToDate() const { return !job_.Pending(); }

    QLabel *folderLabel;
    QLabel *status;
    QComboBox *seriesBox;
    QLabel *seriesLabel;
    QTableWidget *table;
    QTextBrowser *detail;
    QTableWidget *skippedTable;
    ErrorChart *chart;
    QTabWidget *tabs;
    QSpinBox *fiveBox;
    QSpinBox *fourBox;
    QSpinBox *threeBox;
    QAction *openAction;
    QAction *xlsxAction;
    QAction *csvAction;
    QAction *printAction;
    QAction *pdfAction;

    // How often the folder is read again when no change was reported: a
    // network share does not always tell.
    static constexpr int kRescanMs = 5000;

Q_SIGNALS:
    // A reading of the folder has been shown (or its failure reported).
    void ResultsShown();

private:
    void BuildControls();
    void BuildMenus();
    void Connect();

    void Start();
    void ChooseFolder();
    void Show(ClassReading reading);
    void Failed(const QString &message);
    void Watch(const std::vector<QString> &folders);
    void FillTable();
    void FillSkipped();
    void CellChosen(int row, int column);
    void ThresholdsChanged();
    void SaveXlsx();
    void SaveCsv();
    void Print();
    void SavePdf();
    void SaveAs(const QString &proposed, const QString &filter, const std::function<void(const QString &)> &write);
    void Report(const std::exception &error);

    QString folder_;
    QByteArray signature_;
    ClassResults results_;
    QFileSystemWatcher watcher_;
    QTimer changed_; // a burst of changes read once
    QTimer periodic_;
    // A change came while a reading was under way: read once more after it,
    // rather than cancel a reading that a slow share may never let finish.
    bool again_ = false;
    LatestResult<ClassReading> job_;
};

// The program's «Итоги класса», opening the folder it had last; deleted when closed.
QWidget *MakeClassResultsWindow();

} // namespace tamvel::practice
