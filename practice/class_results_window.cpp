// The window «Итоги класса»: its controls, menus and handlers.
#include "class_results_window.h"

#include "class_output.h"
#include "dialogs.h"
#include "document_file.h"
#include "error_chart.h"
#include "page_output.h"
#include "practice_windows.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollArea>
#include <QSettings>
#include <QSpinBox>
#include <QSplitter>
#include <QStandardPaths>
#include <QTableWidget>
#include <QTabWidget>
#include <QTextBrowser>
#include <QTextDocument>
#include <QVBoxLayout>

namespace tamvel::practice {

namespace {

// Shows a folder of pupils' result files as a table of verdicts per series, an error chart and a
// list of skipped files, and exports them. Opening a folder clears the view and starts a
// background job; its reading comes back to Show, or to Failed with a message. The folder watcher
// and a periodic timer both lead to Rescan, which repeats the reading, and the signature of the
// last listing tells whether the files need judging again. The widgets are refilled from results_,
// so new thresholds or another series need no new reading. The controls and menus must be built
// before Connect ties them together.
const QString kTitle = QStringLiteral("Итоги класса");
constexpr int kChangePauseMs = 300;

// Returned by value though QSettings cannot be copied: the object is built straight in the caller.
// Each call opens the same store, and what was set is written out at the latest when that object
// goes.
QSettings Store() { return QSettings(QStringLiteral("tamvel"), QStringLiteral("tamvel-practice")); }

// The range is set before the value because a spin box starts with 0 to 99 and would cut a stored
// 100 down to 99. A stored value outside 0 to 100 is brought to the nearer end.
QSpinBox *PercentBox(int value, QWidget *parent)
{
    auto *box = new QSpinBox(parent);
    box->setRange(0, 100);
    box->setSuffix(QStringLiteral(" %"));
    box->setValue(value);
    return box;
}

// Plain text, not HTML: DetailHtml escapes it. Ok and Unreadable return at once, while Error and
// Note share the tail below, which adds the rule's id in brackets and the correct line only where
// the checker gave them.
QString VerdictText(const algebra::LineVerdict &verdict)
{
    switch (verdict.verdict) {
    case algebra::Verdict::Ok: return verdict.carried ? QStringLiteral("верно (по своим значениям)") : QStringLiteral("верно");
    case algebra::Verdict::Unreadable: return QStringLiteral("не читается: ") + QString::fromStdString(verdict.message);
    case algebra::Verdict::Error:
    // These two differ only in their first word, so they leave the switch and are put together
    // below.
    case algebra::Verdict::Note: break;
    }
    QString text = verdict.verdict == algebra::Verdict::Error ? QStringLiteral("ошибка") : QStringLiteral("замечание");
    if (verdict.rule)
        text += QStringLiteral(" (") + QString::fromUtf8(algebra::InfoOf(*verdict.rule).id) + QLatin1Char(')');
    text += QStringLiteral(": ") + QString::fromStdString(verdict.message);
    if (!verdict.correct.empty())
        text += QStringLiteral(" Верно: ") + QString::fromStdString(verdict.correct);
    return text;
}

// One task of one pupil: the lines with what the checker says of each now.
QString DetailHtml(const PupilRow &row, int task)
{
    // The index is not checked here: CellChosen lets through only a task that lies within the
    // series and was not left out of the result.
    const TaskCell &cell = row.cells[std::size_t(task)];
    QString html = QStringLiteral("<p><b>%1</b>, %2 — задание %3</p><p>%4</p>")
                       .arg(row.pupil.toHtmlEscaped(), row.className.toHtmlEscaped())
                       .arg(task + 1)
                       .arg(QString::fromStdString(cell.task).toHtmlEscaped());
    // With an unread task there are no verdicts to set beside the lines, so the note on why takes
    // the place of the table.
    if (cell.state == CellState::TaskUnread)
        return html + QStringLiteral("<p>") + cell.note.toHtmlEscaped() + QStringLiteral("</p>");
    html += QStringLiteral("<table cellpadding='2'>");
    for (std::size_t i = 0; i < cell.lines.size(); ++i) {
        // The checker's list may be shorter than the pupil's. A line beyond its end is still
        // shown, with an empty verdict and no red.
        const QString verdict = i < cell.checked.lines.size() ? VerdictText(cell.checked.lines[i]) : QString();
        const bool wrong = i < cell.checked.lines.size() && cell.checked.lines[i].verdict == algebra::Verdict::Error;
        // All three values go into a single arg call, which fills the places in one pass, so a
        // pupil's own «%2» is not taken for a place to fill. Escaping keeps a line such as «x < 3»
        // from being read as a tag.
        html += QStringLiteral("<tr><td>%1</td><td%2>%3</td></tr>")
                    .arg(QString::fromStdString(cell.lines[i]).toHtmlEscaped(),
                         wrong ? QStringLiteral(" style='color:#b00000'") : QString(), verdict.toHtmlEscaped());
    }
    html += QStringLiteral("</table><p>") + QString::fromStdString(cell.checked.answer.message).toHtmlEscaped();
    if (cell.hints > 0)
        html += QStringLiteral(" Подсказок: %1.").arg(cell.hints);
    return html + QStringLiteral("</p>");
}

} // namespace

// Both callbacks of the job hold this window. The periodic timer is only given its interval here
// and starts in OpenFolder, as there is nothing to read before a folder is chosen.
ClassResultsWindow::ClassResultsWindow(QWidget *parent)
    : QMainWindow(parent),
      job_([this](ClassReading reading) { Show(std::move(reading)); },
           [this](const QString &message) { Failed(message); })
{
    setWindowTitle(kTitle);
    setObjectName(QStringLiteral("classResults"));
    resize(1100, 640);
    // The percent boxes get their stored values here, before Connect listens to them, so filling
    // them neither saves the thresholds again nor fills the table.
    BuildControls();
    BuildMenus();
    Connect();
    // Single shot and started anew by each change, so a burst of changes gives one reading after
    // 300 ms of quiet: changes at 0, 100 and 250 ms lead to one Rescan at about 550 ms.
    changed_.setSingleShot(true);
    changed_.setInterval(kChangePauseMs);
    periodic_.setInterval(kRescanMs);
}

void ClassResultsWindow::BuildControls()
{
    auto *top = new QHBoxLayout;
    auto *openButton = new QPushButton(QStringLiteral("Открыть папку…"));
    openButton->setObjectName(QStringLiteral("openButton"));
    connect(openButton, &QPushButton::clicked, this, &ClassResultsWindow::ChooseFolder);
    folderLabel = new QLabel(QStringLiteral("Папка не выбрана."));
    folderLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    top->addWidget(openButton);
    top->addWidget(folderLabel, 1);

    const QSettings store = Store();
    const MarkThresholds marks;
    // MarkThresholds supplies the defaults until the teacher has changed a box for the first time.
    fiveBox = PercentBox(store.value(QStringLiteral("results/five"), marks.five).toInt(), this);
    fourBox = PercentBox(store.value(QStringLiteral("results/four"), marks.four).toInt(), this);
    threeBox = PercentBox(store.value(QStringLiteral("results/three"), marks.three).toInt(), this);
    auto *thresholds = new QHBoxLayout;
    thresholds->addWidget(new QLabel(QStringLiteral("Решено без ошибок: «5» от")));
    thresholds->addWidget(fiveBox);
    thresholds->addWidget(new QLabel(QStringLiteral("«4» от")));
    thresholds->addWidget(fourBox);
    thresholds->addWidget(new QLabel(QStringLiteral("«3» от")));
    thresholds->addWidget(threeBox);
    thresholds->addStretch(1);
    seriesBox = new QComboBox;
    seriesBox->setObjectName(QStringLiteral("seriesBox"));
    // A long title must not widen the window: the list shows it whole.
    seriesBox->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    seriesBox->setMinimumContentsLength(28);
    seriesLabel = new QLabel(QStringLiteral("С&ерия:"));
    seriesLabel->setBuddy(seriesBox);
    thresholds->addWidget(seriesLabel);
    thresholds->addWidget(seriesBox);
    // Until a folder is read there is no series to choose.
    seriesLabel->hide();
    seriesBox->hide();

    table = new QTableWidget;
    table->setObjectName(QStringLiteral("table"));
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    detail = new QTextBrowser;
    detail->setObjectName(QStringLiteral("detail"));
    detail->setPlaceholderText(QStringLiteral("Щёлкните задание ученика, чтобы увидеть его строки."));
    auto *splitter = new QSplitter;
    splitter->addWidget(table);
    splitter->addWidget(detail);
    splitter->setStretchFactor(0, 4);
    splitter->setStretchFactor(1, 1);
    // The table with its totals and marks first; the lines of a cell need less.
    splitter->setSizes({820, 200});

    chart = new ErrorChart;
    auto *chartScroll = new QScrollArea;
    chartScroll->setWidget(chart);
    // Lets the chart take the full width and height of the tab when it needs less than that.
    chartScroll->setWidgetResizable(true);

    skippedTable = new QTableWidget(0, 2);
    skippedTable->setObjectName(QStringLiteral("skippedTable"));
    skippedTable->setHorizontalHeaderLabels({QStringLiteral("Файл"), QStringLiteral("Почему пропущен")});
    skippedTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    skippedTable->horizontalHeader()->setStretchLastSection(true);

    tabs = new QTabWidget;
    tabs->addTab(splitter, QStringLiteral("Таблица"));
    tabs->addTab(chartScroll, QStringLiteral("Ошибки"));
    // The third tab, index 2: FillSkipped renames it by that number, so the order of these three
    // calls matters.
    tabs->addTab(skippedTable, QStringLiteral("Пропущенные файлы"));

    status = new QLabel;
    status->setObjectName(QStringLiteral("status"));
    auto *form = new QWidget;
    auto *layout = new QVBoxLayout(form);
    layout->addLayout(top);
    layout->addLayout(thresholds);
    layout->addWidget(tabs, 1);
    layout->addWidget(status);
    setCentralWidget(form);
}

void ClassResultsWindow::BuildMenus()
{
    QMenu *file = menuBar()->addMenu(QStringLiteral("&Файл"));
    openAction = file->addAction(QStringLiteral("&Открыть папку…"));
    openAction->setShortcut(QKeySequence::Open);
    file->addSeparator();
    xlsxAction = file->addAction(QStringLiteral("Сохранить &XLSX…"));
    xlsxAction->setShortcut(QKeySequence::Save);
    csvAction = file->addAction(QStringLiteral("Сохранить &CSV…"));
    printAction = file->addAction(QStringLiteral("&Печать…"));
    printAction->setShortcut(QKeySequence::Print);
    pdfAction = file->addAction(QStringLiteral("Сохранить &PDF…"));
    file->addSeparator();
    QAction *close = file->addAction(QStringLiteral("&Закрыть"));
    close->setShortcut(QKeySequence::Close);
    connect(close, &QAction::triggered, this, &QWidget::close);
    // Nothing can be saved or printed before a reading has brought at least one series; Show
    // switches these four on and off.
    for (QAction *action : {xlsxAction, csvAction, printAction, pdfAction})
        action->setEnabled(false);
    AddWindowMenu(this, PracticeWindow::ClassResults);

    QMenu *help = menuBar()->addMenu(QStringLiteral("&Справка"));
    QAction *helpAction = help->addAction(QStringLiteral("&Как пользоваться"));
    helpAction->setShortcut(QKeySequence::HelpContents);
    connect(helpAction, &QAction::triggered, this, [] { ShowHelpPage(QStringLiteral("results")); });
}

void ClassResultsWindow::Connect()
{
    connect(openAction, &QAction::triggered, this, &ClassResultsWindow::ChooseFolder);
    connect(xlsxAction, &QAction::triggered, this, &ClassResultsWindow::SaveXlsx);
    connect(csvAction, &QAction::triggered, this, &ClassResultsWindow::SaveCsv);
    connect(printAction, &QAction::triggered, this, &ClassResultsWindow::Print);
    connect(pdfAction, &QAction::triggered, this, &ClassResultsWindow::SavePdf);
    for (QSpinBox *box : {fiveBox, fourBox, threeBox})
        connect(box, &QSpinBox::valueChanged, this, &ClassResultsWindow::ThresholdsChanged);
    // Fires on changes made by code as well as by the teacher, which is why Show blocks the box's
    // signals while it refills it.
    connect(seriesBox, &QComboBox::currentIndexChanged, this, &ClassResultsWindow::FillTable);
    connect(table, &QTableWidget::cellClicked, this, &ClassResultsWindow::CellChosen);
    // Activation lets the keyboard open a cell too. Where one click sends both signals, the same
    // lines are merely set twice.
    connect(table, &QTableWidget::cellActivated, this, &ClassResultsWindow::CellChosen);
    // The event only restarts the short pause. A file rewritten in place may not be reported as a
    // change of its folder, and the periodic timer catches that through the size and time in the
    // signature.
    connect(&watcher_, &QFileSystemWatcher::directoryChanged, this, [this] { changed_.start(); });
    connect(&changed_, &QTimer::timeout, this, &ClassResultsWindow::Rescan);
    connect(&periodic_, &QTimer::timeout, this, &ClassResultsWindow::Rescan);
}

MarkThresholds ClassResultsWindow::Thresholds() const
{
    // The values are matched by position, so they must stand in the order of the fields of
    // MarkThresholds: five, four, three.
    return {fiveBox->value(), fourBox->value(), threeBox->value()};
}

void ClassResultsWindow::ChooseFolder()
{
    const QString start = folder_.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::HomeLocation) : folder_;
    // A cancelled dialog gives no name, and the folder on screen stays as it was.
    if (const auto chosen = CurrentDialogs().FolderName(this, start))
        OpenFolder(*chosen);
}

// Drops everything of the former folder before the new reading starts, so that one class's table
// never stands under another folder's name.
void ClassResultsWindow::OpenFolder(const QString &folder)
{
    folder_ = folder;
    // An empty signature forces a full reading, even when the same folder is opened again.
    signature_.clear();
    // Emptied before the box below, since clearing the box can call FillTable through its signal,
    // and that must find no series.
    results_ = {};
    seriesBox->clear();
    // Called outright as well, because a box that was already empty sends no signal.
    FillTable();
    FillSkipped();
    chart->SetErrors({});
    folderLabel->setText(QDir::toNativeSeparators(folder));
    Store().setValue(QStringLiteral("results/folder"), folder);
    periodic_.start();
    // Goes to Start rather than Rescan: a reading of the former folder is not worth waiting for,
    // and Show drops it by its folder should it still arrive.
    Start();
}

// A reading under way is left to finish and only marked to be followed by another. A new request
// would ask it to stop, and a folder that keeps changing might then never get shown. However many
// changes come meanwhile, one more reading follows.
void ClassResultsWindow::Rescan()
{
    if (folder_.isEmpty())
        return;
    if (job_.Pending()) {
        again_ = true;
        return;
    }
    Start();
}

void ClassResultsWindow::Start()
{
    // Cleared first: the request made below sees the folder as it is now, which covers the changes
    // noted so far.
    again_ = false;
    status->setText(QStringLiteral("Папка читается…"));
    // The folder and the signature are copied into the task and this is not captured, so the
    // reading touches no member of the window while the window goes on working.
    job_.Request([folder = folder_, known = signature_](const LatestResult<ClassReading>::Cancelled &cancelled) {
        const FolderListing listing = ListResultFiles(folder, cancelled);
        // The signature comes from the listing made before the files are read. A file replaced
        // during the reading gives another signature next time and so is read again.
        ClassReading reading{folder, listing.signature, std::nullopt};
        // Unchanged files leave the results empty, which tells Show to keep what it has. An empty
        // known signature, after opening a folder or a failure, always leads to a full reading.
        if (listing.signature != known || known.isEmpty())
            reading.results = BuildClassResults(ReadListed(listing, cancelled), cancelled);
        return reading;
    });
}

void ClassResultsWindow::Show(ClassReading reading)
{
    // A reading asked for before the teacher opened another folder; the new folder's own reading
    // will fill the window.
    if (reading.folder != folder_)
        return;
    if (reading.results) {
        signature_ = reading.signature;
        results_ = std::move(*reading.results);
        Watch(results_.folders);
        // The series is remembered by its title, because its index may shift when a new file
        // brings another series.
        const QString chosen = seriesBox->currentText();
        {
            // Without the block, clearing the box and adding the first title would each fill the
            // table, before the teacher's choice is restored. FillTable runs once below instead.
            const QSignalBlocker block(seriesBox);
            seriesBox->clear();
            for (const SeriesTable &series : results_.series)
                seriesBox->addItem(series.title);
            // findText gives -1 for a title no longer there, and the first series is taken then.
            // With no series at all the box stays without a current index.
            seriesBox->setCurrentIndex(std::max(0, seriesBox->findText(chosen)));
            // One series is shown too, so the teacher sees which one the table is.
            seriesBox->setVisible(!results_.series.empty());
            seriesLabel->setVisible(!results_.series.empty());
        }
        FillTable();
        FillSkipped();
        chart->SetErrors(results_.errors);
        for (QAction *action : {xlsxAction, csvAction, printAction, pdfAction})
            action->setEnabled(!results_.series.empty());
    }
    // Counted even when nothing has changed, since the status line must replace «Папка читается…».
    // Two series with 12 and 9 rows give 21 results.
    std::size_t rows = 0;
    for (const SeriesTable &series : results_.series)
        rows += series.rows.size();
    status->setText(QStringLiteral("Результатов: %1, пропущено файлов: %2.").arg(rows).arg(results_.skipped.size()));
    // The folder changed while this reading ran, so the next one starts now, and its status text
    // replaces the one just set.
    if (again_)
        Start();
    Q_EMIT ResultsShown();
}

// A stick pulled out or a share gone keeps what was read last on screen.
void ClassResultsWindow::Failed(const QString &message)
{
    // Makes the next reading a full one even if the same files come back, so that Show replaces
    // the error text with fresh results and watches the folders again. The periodic timer is left
    // running and makes that next attempt.
    signature_.clear();
    // The messages begin with a small letter so as to fit inside a sentence; here one stands
    // alone.
    status->setText(message.left(1).toUpper() + message.mid(1));
    if (again_)
        Start();
    Q_EMIT ResultsShown();
}

// Folders come and go: the watcher follows exactly those of the last reading.
void ClassResultsWindow::Watch(const std::vector<QString> &folders)
{
    const QStringList watched = watcher_.directories();
    // Qt prints a warning when given an empty list to remove or to add, hence both checks.
    if (!watched.isEmpty())
        watcher_.removePaths(watched);
    QStringList paths;
    for (const QString &folder : folders)
        paths << folder;
    if (!paths.isEmpty())
        watcher_.addPaths(paths);
}

// Relies on the box holding the titles in the order of results_.series. Null when nothing is
// chosen. The pointer leads into results_ and must not be kept past the next reading.
const SeriesTable *ClassResultsWindow::ShownSeries() const
{
    const int index = seriesBox->currentIndex();
    return index >= 0 && std::size_t(index) < results_.series.size() ? &results_.series[std::size_t(index)] : nullptr;
}

void ClassResultsWindow::FillTable()
{
    // Also removes the header items, so a blank number left by a totals row does not end up beside
    // a pupil when the row count changes.
    table->clear();
    // The lines shown may belong to a cell that is no longer in the table.
    detail->clear();
    const SeriesTable *series = ShownSeries();
    if (!series) {
        table->setRowCount(0);
        table->setColumnCount(0);
        return;
    }
    const QStringList header = TableHeader(*series);
    // The columns must exist before their labels are set, since labels beyond the column count are
    // dropped.
    table->setColumnCount(int(header.size()));
    table->setHorizontalHeaderLabels(header);
    const std::vector<QStringList> totals = TotalsRows(*series);
    // The totals follow the pupils directly: with 25 pupils they begin at row index 25. CellChosen
    // relies on this to tell the two apart.
    table->setRowCount(int(series->rows.size() + totals.size()));
    // The table takes ownership of each item and deletes the one it replaces. A list shorter than
    // the header leaves the remaining cells without an item.
    const auto put = [this](int row, const QStringList &cells, bool bold) {
        for (int column = 0; column < cells.size(); ++column) {
            auto *item = new QTableWidgetItem(cells[column]);
            if (bold) {
                QFont font = item->font();
                font.setBold(true);
                item->setFont(font);
            }
            table->setItem(row, column, item);
        }
    };
    const MarkThresholds marks = Thresholds();
    for (std::size_t row = 0; row < series->rows.size(); ++row) {
        put(int(row), TableRow(series->rows[row], marks), false);
        for (int task = 0; task < series->taskCount; ++task) {
            const TaskCell &cell = series->rows[row].cells[std::size_t(task)];
            // Task 0 stands in column 4, after the pupil, class, variant and time. The item exists
            // only because put has just filled this row; for an unfilled cell it would be null.
            QTableWidgetItem *item = table->item(int(row), kTaskColumn + task);
            if (cell.state == CellState::Errors || cell.state == CellState::NoAnswer)
                item->setForeground(QColor(0xb0, 0, 0));
            if (cell.state == CellState::TaskUnread)
                item->setToolTip(cell.note);
            else if (!item->text().isEmpty())
                item->setToolTip(QStringLiteral("Щёлкните, чтобы увидеть строки ученика"));
        }
    }
    for (std::size_t i = 0; i < totals.size(); ++i) {
        put(int(series->rows.size() + i), totals[i], true);
        // Rows are numbered to count pupils; a total is not one of them.
        table->setVerticalHeaderItem(int(series->rows.size() + i), new QTableWidgetItem(QString()));
    }
    table->resizeColumnsToContents();
}

void ClassResultsWindow::FillSkipped()
{
    skippedTable->setRowCount(int(results_.skipped.size()));
    for (std::size_t i = 0; i < results_.skipped.size(); ++i) {
        skippedTable->setItem(int(i), 0, new QTableWidgetItem(QDir::toNativeSeparators(results_.skipped[i].path)));
        skippedTable->setItem(int(i), 1, new QTableWidgetItem(results_.skipped[i].note));
    }
    skippedTable->resizeColumnToContents(0);
    tabs->setTabText(2, results_.skipped.empty()
                            ? QStringLiteral("Пропущенные файлы")
                            : QStringLiteral("Пропущенные файлы (%1)").arg(results_.skipped.size()));
}

// Clicks on the leading columns, on the totals and mark, and on the rows below the pupils change
// nothing. Column 6 is task 2; column 3 gives -1 and is refused. The row is checked for being
// negative before it is cast to an unsigned type.
void ClassResultsWindow::CellChosen(int row, int column)
{
    const SeriesTable *series = ShownSeries();
    const int task = column - kTaskColumn;
    if (!series || row < 0 || std::size_t(row) >= series->rows.size() || task < 0 || task >= series->taskCount ||
        series->rows[std::size_t(row)].cells[std::size_t(task)].state == CellState::None)
        return;
    detail->setHtml(DetailHtml(series->rows[std::size_t(row)], task));
}

// Marks are worked out as the table is filled, so a new threshold needs no reading. With «4»
// lowered from 75 to 70, a pupil with 72 per cent moves up from a 3 at once. All three values are
// stored whichever box changed.
void ClassResultsWindow::ThresholdsChanged()
{
    QSettings store = Store();
    store.setValue(QStringLiteral("results/five"), fiveBox->value());
    store.setValue(QStringLiteral("results/four"), fourBox->value());
    store.setValue(QStringLiteral("results/three"), threeBox->value());
    FillTable();
}

void ClassResultsWindow::Report(const std::exception &error)
{
    // The text is decoded as UTF-8, since the messages are in Russian.
    CurrentDialogs().ErrorBox(kTitle, QString::fromUtf8(error.what()));
}

// Shared by the three formats: asks for a name, starting in the documents folder, and does nothing
// when the teacher cancels. The writer is called before this returns, so it may capture the
// window; what it throws ends in a message box instead of leaving the handler.
void ClassResultsWindow::SaveAs(const QString &proposed, const QString &filter,
                                const std::function<void(const QString &)> &write)
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    const auto path = CurrentDialogs().NewFileName(this, QDir(folder).filePath(proposed), filter);
    if (!path)
        return;
    try {
        write(*path);
    } catch (const std::exception &error) {
        Report(error);
    }
}

void ClassResultsWindow::SaveXlsx()
{
    SaveAs(QStringLiteral("итоги.xlsx"), QStringLiteral("Книга Excel (*.xlsx)"),
           [this](const QString &path) { WriteClassWorkbook(results_, Thresholds(), path); });
}

void ClassResultsWindow::SaveCsv()
{
    SaveAs(QStringLiteral("итоги.csv"), QStringLiteral("CSV (*.csv)"),
           [this](const QString &path) { WriteDocumentFile(path, ClassCsv(results_)); });
}

void ClassResultsWindow::SavePdf()
{
    SaveAs(QStringLiteral("итоги.pdf"), QStringLiteral("PDF (*.pdf)"),
           [this](const QString &path) { WriteClassPdf(results_, Thresholds(), path); });
}

void ClassResultsWindow::Print()
{
    const auto document = ClassDocument(results_, Thresholds());
    try {
        PrintWithDialog(this, *document, ClassTitle(results_), ClassPageOrientation(results_));
    } catch (const std::exception &error) {
        Report(error);
    }
}

// The window deletes itself when closed, so the caller must not delete it after that or keep the
// pointer. It is returned without being shown.
QWidget *MakeClassResultsWindow()
{
    auto *window = new ClassResultsWindow;
    window->setAttribute(Qt::WA_DeleteOnClose);
    const QString folder = Store().value(QStringLiteral("results/folder")).toString();
    // The last folder may be on a stick that is not plugged in. The window then opens empty, and
    // the stored path stays for another time.
    if (!folder.isEmpty() && QFileInfo(folder).isDir())
        window->OpenFolder(folder);
    return window;
}

} // namespace tamvel::practice
