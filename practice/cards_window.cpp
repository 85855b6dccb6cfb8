// The window «Карточки»: its controls, menus and handlers.
#include "cards_window.h"

#include "dialogs.h"
#include "document_file.h"
#include "filedialog.h"
#include "formula_view.h"
#include "office_output.h"
#include "practice_windows.h"
#include "razbor_window.h"
#include "sheet_document.h"
#include "sheet_generator.h"
#include "sheet_html.h"
#include "sheet_key.h"
#include "sheet_pages.h"
#include "sheet_series.h"
#include "setting_table.h"
#include "text_handover.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPrinter>
#include <QPushButton>
#include <QRandomGenerator>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QScrollBar>
#include <QSettings>
#include <QSpinBox>
#include <QSplitter>
#include <QStandardPaths>
#include <QTextBrowser>
#include <QTextDocument>
#include <QVBoxLayout>

#include <exception>
#include <stdexcept>

namespace tamvel::practice {

using namespace worksheet;

namespace {

// Besides naming the window and its error boxes, this stands in for the series name and its file
// name in SaveSeries when the sheet has no usable title.
const QString kTitle = QStringLiteral("Карточки");
// Long enough for a teacher to finish turning a spin box before the sheet is
// made again, short enough to feel immediate.
constexpr int kPauseMs = 250;

// Keyboard tracking makes the box report while digits are still being typed, so typing 12 can
// report 1 and then 12. The pause timer in SettingsChanged absorbs such half-typed values.
QSpinBox *NumberBox(int min, int max, QWidget *parent)
{
    auto *box = new QSpinBox(parent);
    box->setRange(min, max);
    box->setKeyboardTracking(true);
    return box;
}

QString Label(std::string_view key) { return QString::fromUtf8(settingByKey(key).label); }

// QSettings cannot be copied; returning it as a temporary works because the caller's object is
// constructed in place. Remember and Remembered both open the store here and so look in the same
// place.
QSettings Store() { return QSettings(QStringLiteral("tamvel"), QStringLiteral("tamvel-practice")); }

// How each setting of the table shows in the window's controls.
struct ControlBinding {
    // The key ties a binding to its row in the setting table; BindingOf looks it up. `show` copies
    // one setting into the controls and `take` reads it back, so a pair must agree on which
    // control holds what.
    std::string_view key;
    void (*show)(CardsWindow &window, const Settings &settings);
    void (*take)(const CardsWindow &window, Settings &settings);
};

// The lambdas capture nothing, which lets them convert to the plain function pointers of
// ControlBinding; the window they work on always arrives as an argument.
const ControlBinding kBindings[] = {
    {"variants", [](CardsWindow &w, const Settings &s) { w.variantsBox->setValue(s.variants); },
     [](const CardsWindow &w, Settings &s) { s.variants = w.variantsBox->value(); }},
    {"tasks",
     [](CardsWindow &w, const Settings &s) {
         // The boxes hold a count per kind, not the order of the tasks. Tasks of kinds 2, 0, 0
         // show as the counts 2, 0, 1, and `take` reads them back as 0, 0, 2, grouped in the order
         // of kAllKinds.
         for (std::size_t i = 0; i < kAllKinds.size(); ++i)
             w.kindCounts[i]->setValue(static_cast<int>(std::count(s.tasks.begin(), s.tasks.end(), kAllKinds[i])));
     },
     [](const CardsWindow &w, Settings &s) {
         // The list is emptied first because `take` appends: whatever tasks a fresh Settings
         // starts with would otherwise stay in front of the counted ones.
         s.tasks.clear();
         for (std::size_t i = 0; i < kAllKinds.size(); ++i)
             s.tasks.insert(s.tasks.end(), static_cast<std::size_t>(w.kindCounts[i]->value()), kAllKinds[i]);
     }},
    {"roots",
     [](CardsWindow &w, const Settings &s) {
         w.rootsFrom->setValue(static_cast<int>(s.roots.min));
         w.rootsTo->setValue(static_cast<int>(s.roots.max));
     },
     [](const CardsWindow &w, Settings &s) { s.roots = {w.rootsFrom->value(), w.rootsTo->value()}; }},
    {"leading",
     [](CardsWindow &w, const Settings &s) {
         w.leadingFrom->setValue(static_cast<int>(s.leading.min));
         w.leadingTo->setValue(static_cast<int>(s.leading.max));
     },
     [](const CardsWindow &w, Settings &s) { s.leading = {w.leadingFrom->value(), w.leadingTo->value()}; }},
    {"negativeLeading", [](CardsWindow &w, const Settings &s) { w.negativeBox->setChecked(s.negativeLeading); },
     [](const CardsWindow &w, Settings &s) { s.negativeLeading = w.negativeBox->isChecked(); }},
    // A seed being typed may not read yet; MakeSheet refuses it with the reason.
    {"seed", [](CardsWindow &w, const Settings &s) { w.seedField->setText(QString::number(s.seed)); },
     [](const CardsWindow &w, Settings &s) { s.seed = parseSeed(w.seedField->text().toStdString()).value_or(0); }},
    {"title", [](CardsWindow &w, const Settings &s) { w.titleField->setText(QString::fromStdString(s.title)); },
     [](const CardsWindow &w, Settings &s) { s.title = w.titleField->text().toStdString(); }},
    {"key", [](CardsWindow &w, const Settings &s) { w.keyBox->setChecked(s.key); },
     [](const CardsWindow &w, Settings &s) { s.key = w.keyBox->isChecked(); }},
    {"working", [](CardsWindow &w, const Settings &s) { w.workingBox->setChecked(s.working); },
     [](const CardsWindow &w, Settings &s) { s.working = w.workingBox->isChecked(); }},
};

// A setting the window has no control for is a slip of whoever added its
// row, which every test that opens the window shows.
const ControlBinding &BindingOf(const SettingRow &row)
{
    // The check runs one way: a row without a binding throws below, while a binding whose key has
    // left the table is simply never looked up.
    for (const ControlBinding &binding : kBindings)
        if (binding.key == row.key)
            return binding;
    throw std::logic_error("no control for the setting " + std::string(row.key));
}

// Runs both on a pool thread, from Refresh, and on the caller's thread, from SheetNow, so it must
// work on its arguments alone and never touch a widget. The result holds either a sheet with its
// key or a refusal to show the user.
MadeSheet MakeSheet(const Settings &settings, const QString &seedText)
{
    MadeSheet made;
    const std::string seed = seedText.toStdString();
    // The seed is judged by its text, not by settings.seed: an unreadable field has already become
    // 0 there, which would pass for a real seed and quietly give a sheet.
    if (!parseSeed(seed)) {
        made.refusal = QString::fromStdString(seedRefusal(seed));
        return made;
    }
    try {
        made.sheet = generateSheet(settings);
        made.key = buildKey(*made.sheet);
    } catch (const SheetError &error) {
        // buildKey may throw after the sheet has been stored, so the sheet is dropped here.
        // Callers test only made.sheet and would otherwise print or save a sheet whose key was
        // never finished.
        made.sheet.reset();
        made.refusal = QString::fromUtf8(error.what());
    }
    return made;
}

} // namespace

// The steps depend on their order: the controls must exist before ApplySettings fills them, and
// Connect comes after that, so the filling sets off no handlers. The job's callbacks capture
// `this`; a SheetError arrives as a refusal inside the preview, while the second callback shows
// its error in a box.
CardsWindow::CardsWindow(Analyse analyse, QWidget *parent)
    : QMainWindow(parent),
      analyse_(std::move(analyse)),
      job_([this](CardsPreview preview) { ShowPreview(std::move(preview)); },
           [this](const QString &error) { CurrentDialogs().ErrorBox(kTitle, error); })
{
    setWindowTitle(kTitle);
    setObjectName(QStringLiteral("cards"));
    BuildControls();
    BuildMenus();
    pause_.setSingleShot(true);
    pause_.setInterval(kPauseMs);
    Settings settings = Remembered().value_or(Settings{});
    // With nothing usable remembered, the defaults get a random seed, so that two first starts do
    // not offer the same equations. Remembered settings keep their seed and bring back the same
    // choice.
    if (!Remembered())
        settings.seed = QRandomGenerator::global()->generate64();
    ApplySettings(settings);
    Connect();
    // ApplySettings has just started the pause timer. RefreshNow stops it and asks for the preview
    // at once, so the first sheet neither waits out the pause nor is requested twice.
    RefreshNow();
    resize(1000, 700);
    titleField->setFocus(Qt::OtherFocusReason);
}

// Widgets made without a parent here get one when they are placed: the scroll area takes the form,
// the splitter takes the scroll area and the preview, and the window takes the splitter. Limits
// and most captions come from the setting table, so a change there reaches the controls by itself.
void CardsWindow::BuildControls()
{
    auto *form = new QWidget;
    auto *column = new QVBoxLayout(form);

    auto *sheetBox = new QGroupBox(QStringLiteral("Лист"), form);
    auto *sheetForm = new QFormLayout(sheetBox);
    titleField = new QLineEdit(sheetBox);
    titleField->setObjectName(QStringLiteral("title"));
    titleField->setMaxLength(static_cast<int>(settingByKey("title").max));
    sheetForm->addRow(Label("title"), titleField);
    const SettingRow &variants = settingByKey("variants");
    variantsBox = NumberBox(static_cast<int>(variants.min), static_cast<int>(variants.max), sheetBox);
    variantsBox->setObjectName(QStringLiteral("variants"));
    sheetForm->addRow(Label("variants"), variantsBox);
    column->addWidget(sheetBox);

    auto *tasksBox = new QGroupBox(Label("tasks"), form);
    auto *tasksGrid = new QGridLayout(tasksBox);
    for (std::size_t i = 0; i < kAllKinds.size(); ++i) {
        auto *label = new QLabel(QString::fromUtf8(kindTitle(kAllKinds[i])), tasksBox);
        kindCounts[i] = NumberBox(0, static_cast<int>(settingByKey("tasks").max), tasksBox);
        kindCounts[i]->setObjectName(QStringLiteral("count_%1").arg(QString::fromUtf8(kindName(kAllKinds[i]))));
        label->setBuddy(kindCounts[i]);
        tasksGrid->addWidget(label, static_cast<int>(i), 0);
        tasksGrid->addWidget(kindCounts[i], static_cast<int>(i), 1);
    }
    column->addWidget(tasksBox);

    auto *numbersBox = new QGroupBox(QStringLiteral("Числа"), form);
    auto *numbers = new QGridLayout(numbersBox);
    // One row "label from [ ] to [ ]" of the numbers' ranges.
    const auto rangeRow = [&](int row, std::string_view key, QSpinBox *&from, QSpinBox *&to) {
        const SettingRow &setting = settingByKey(key);
        const QString name = QString::fromUtf8(key);
        from = NumberBox(static_cast<int>(setting.min), static_cast<int>(setting.max), numbersBox);
        to = NumberBox(static_cast<int>(setting.min), static_cast<int>(setting.max), numbersBox);
        from->setObjectName(name + QStringLiteral("From"));
        to->setObjectName(name + QStringLiteral("To"));
        auto *caption = new QLabel(Label(key), numbersBox);
        caption->setBuddy(from);
        numbers->addWidget(caption, row, 0);
        numbers->addWidget(from, row, 1);
        numbers->addWidget(new QLabel(QStringLiteral("до"), numbersBox), row, 2);
        numbers->addWidget(to, row, 3);
    };
    rangeRow(0, "roots", rootsFrom, rootsTo);
    rangeRow(1, "leading", leadingFrom, leadingTo);
    negativeBox = new QCheckBox(Label("negativeLeading"), numbersBox);
    negativeBox->setObjectName(QStringLiteral("negative"));
    numbers->addWidget(negativeBox, 2, 0, 1, 4);
    auto *seedLabel = new QLabel(Label("seed"), numbersBox);
    seedField = new QLineEdit(numbersBox);
    seedField->setObjectName(QStringLiteral("seed"));
    // Twenty digits are enough for the largest 64-bit number, 18446744073709551615, but they also
    // allow larger ones, and the pattern accepts an empty field. The validator therefore only
    // keeps other characters from being typed; MakeSheet still has to parse the text.
    seedField->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,20}")), seedField));
    seedLabel->setBuddy(seedField);
    newSeedButton = new QPushButton(QStringLiteral("&Новый набор"), numbersBox);
    newSeedButton->setToolTip(QStringLiteral("Другие уравнения с теми же настройками"));
    numbers->addWidget(seedLabel, 3, 0);
    numbers->addWidget(seedField, 3, 1, 1, 2);
    numbers->addWidget(newSeedButton, 3, 3);
    column->addWidget(numbersBox);

    auto *keyGroup = new QGroupBox(QStringLiteral("Ответы"), form);
    auto *keyColumn = new QVBoxLayout(keyGroup);
    keyBox = new QCheckBox(Label("key"), keyGroup);
    keyBox->setObjectName(QStringLiteral("key"));
    workingBox = new QCheckBox(Label("working"), keyGroup);
    workingBox->setObjectName(QStringLiteral("working"));
    keyColumn->addWidget(keyBox);
    keyColumn->addWidget(workingBox);
    column->addWidget(keyGroup);

    problem = new QLabel(form);
    problem->setObjectName(QStringLiteral("problem"));
    problem->setWordWrap(true);
    problem->setStyleSheet(QStringLiteral("color: #c0261b;"));
    column->addWidget(problem);

    auto *buttons = new QHBoxLayout;
    printButton = new QPushButton(QStringLiteral("&Печать…"), form);
    pdfButton = new QPushButton(QStringLiteral("&Сохранить PDF…"), form);
    odtButton = new QPushButton(QStringLiteral("Сохранить OD&T…"), form);
    docxButton = new QPushButton(QStringLiteral("Сохранить как &DOCX…"), form);
    for (QPushButton *button : {printButton, pdfButton, odtButton, docxButton}) {
        // Outside a dialog a push button does not react to Enter by default; auto-default lets
        // Enter press the button that has the focus.
        button->setAutoDefault(true);
        buttons->addWidget(button);
    }
    column->addLayout(buttons);
    column->addStretch();

    auto *scroll = new QScrollArea;
    scroll->setWidget(form);
    scroll->setWidgetResizable(true);
    // Asked for only now, when the form has all its controls, since the size hint is computed from
    // its contents. The extra pixels leave room beside the form, so the controls are not cut off
    // at the side.
    scroll->setMinimumWidth(form->sizeHint().width() + 24);

    preview = new FormulaView;
    preview->setObjectName(QStringLiteral("preview"));
    // The browser would otherwise try to load a clicked link as a new document and replace the
    // sheet. anchorClicked is still emitted, and LinkClicked handles it.
    preview->setOpenLinks(false);
    preview->setToolTip(QStringLiteral("Щелчок по уравнению — «Разобрать»"));
    // Makes the preview emit customContextMenuRequested instead of opening its standard menu;
    // PreviewMenu builds the menu from there.
    preview->setContextMenuPolicy(Qt::CustomContextMenu);

    auto *splitter = new QSplitter;
    splitter->addWidget(scroll);
    splitter->addWidget(preview);
    // Only the preview has a stretch factor, so widening the window gives the extra space to the
    // sheet and leaves the controls at their width.
    splitter->setStretchFactor(1, 1);
    setCentralWidget(splitter);
}

// The output actions are kept in members because ShowPreview enables and disables them together
// with the buttons. Connect ties an action and its button to the same handler, so both ways behave
// alike.
void CardsWindow::BuildMenus()
{
    QMenu *file = menuBar()->addMenu(QStringLiteral("&Файл"));
    printAction = file->addAction(QStringLiteral("&Печать…"));
    printAction->setShortcut(QKeySequence::Print);
    pdfAction = file->addAction(QStringLiteral("Сохранить &PDF…"));
    pdfAction->setShortcut(QKeySequence::Save);
    odtAction = file->addAction(QStringLiteral("Сохранить &ODT…"));
    odtAction->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
    docxAction = file->addAction(QStringLiteral("Сохранить как &DOCX…"));
    seriesAction = file->addAction(QStringLiteral("Сохранить &серию для тренажёра…"));
    file->addSeparator();
    QAction *close = file->addAction(QStringLiteral("&Закрыть"));
    close->setShortcut(QKeySequence::Close);
    connect(close, &QAction::triggered, this, &QWidget::close);
    AddWindowMenu(this, PracticeWindow::Cards);
}

// Edits of the settings lead to SettingsChanged, which only starts the pause; the timer's timeout
// then leads to Refresh. A new control for a setting must be connected here as well as bound in
// kBindings, or changing it will not renew the preview.
void CardsWindow::Connect()
{
    connect(titleField, &QLineEdit::textChanged, this, &CardsWindow::SettingsChanged);
    connect(seedField, &QLineEdit::textChanged, this, &CardsWindow::SettingsChanged);
    for (QSpinBox *box : {variantsBox, rootsFrom, rootsTo, leadingFrom, leadingTo})
        connect(box, &QSpinBox::valueChanged, this, &CardsWindow::SettingsChanged);
    for (QSpinBox *box : kindCounts)
        connect(box, &QSpinBox::valueChanged, this, &CardsWindow::SettingsChanged);
    for (QCheckBox *box : {negativeBox, keyBox, workingBox})
        connect(box, &QCheckBox::toggled, this, &CardsWindow::SettingsChanged);
    connect(&pause_, &QTimer::timeout, this, &CardsWindow::Refresh);
    connect(newSeedButton, &QPushButton::clicked, this, &CardsWindow::NewSeed);
    connect(printButton, &QPushButton::clicked, this, &CardsWindow::Print);
    connect(pdfButton, &QPushButton::clicked, this, &CardsWindow::SavePdf);
    connect(odtButton, &QPushButton::clicked, this, &CardsWindow::SaveOdt);
    connect(docxButton, &QPushButton::clicked, this, &CardsWindow::SaveDocx);
    connect(printAction, &QAction::triggered, this, &CardsWindow::Print);
    connect(pdfAction, &QAction::triggered, this, &CardsWindow::SavePdf);
    connect(odtAction, &QAction::triggered, this, &CardsWindow::SaveOdt);
    connect(docxAction, &QAction::triggered, this, &CardsWindow::SaveDocx);
    connect(seriesAction, &QAction::triggered, this, &CardsWindow::SaveSeries);
    connect(preview, &QTextBrowser::anchorClicked, this, &CardsWindow::LinkClicked);
    connect(preview, &QWidget::customContextMenuRequested, this, &CardsWindow::PreviewMenu);
}

// Reads the controls as they stand, without validating them. An unreadable seed comes out as 0,
// which is why Refresh and SheetNow pass the seed's text to MakeSheet alongside these settings.
Settings CardsWindow::FormSettings() const
{
    Settings s;
    for (const SettingRow &row : settingTable())
        BindingOf(row).take(*this, s);
    return s;
}

void CardsWindow::ApplySettings(const Settings &s)
{
    // Filling the controls makes them emit their change signals one after another. The flag
    // silences those, and the single SettingsChanged after the loop starts the pause once, when
    // the form is complete.
    applying_ = true;
    for (const SettingRow &row : settingTable())
        BindingOf(row).show(*this, s);
    applying_ = false;
    SettingsChanged();
}

void CardsWindow::SettingsChanged()
{
    // Starting a running timer begins its interval anew: changes at 0, 100 and 200 ms lead to one
    // refresh at about 450 ms, not to three.
    if (!applying_)
        pause_.start();
}

void CardsWindow::RefreshNow()
{
    // A pause still running would otherwise end later and request the same preview a second time.
    pause_.stop();
    Refresh();
}

// The settings, the seed's text and the font are read from the widgets here and captured by value,
// because the lambda runs on a pool thread, where widgets may not be used. Of analyse_ only its
// presence goes along: without a handler the markup is asked for without links.
void CardsWindow::Refresh()
{
    // A class set with its working runs to a megabyte of HTML, which takes
    // Qt seconds to read: the document is made on a pool thread too.
    job_.Request([settings = FormSettings(), seed = seedField->text(), links = bool(analyse_),
                  font = preview->font()](const auto &cancelled) {
        CardsPreview made{settings, MakeSheet(settings, seed), nullptr};
        // A refused sheet goes back without a document; ShowPreview then uses only the refusal.
        // Asking `cancelled` between the slow steps lets a job that is no longer wanted stop
        // before the next one.
        if (!made.made.sheet || cancelled())
            return made;
        const SheetMarkup markup = SheetHtml(*made.made.sheet, made.made.key, links);
        if (cancelled())
            return made;
        auto document = std::make_unique<QTextDocument>();
        // The document is made apart from the preview and does not know its font, so the font is
        // set before the markup is written.
        document->setDefaultFont(font);
        WriteMarkup(*document, markup);
        // A QTextDocument belongs to the thread that created it, here a pool thread, so it goes
        // through Released before it is handed to the window.
        made.document = Released(std::move(document));
        return made;
    });
}

// Puts a finished job on screen. sheet_, key_ and the text of `problem` are replaced together,
// because SheetNow returns them as one result and LinkClicked looks up its tasks in sheet_.
void CardsWindow::ShowPreview(CardsPreview made)
{
    sheet_ = std::move(made.made.sheet);
    key_ = std::move(made.made.key);
    problem->setText(made.made.refusal);
    for (QWidget *w : std::initializer_list<QWidget *>{printButton, pdfButton, odtButton, docxButton})
        w->setEnabled(sheet_.has_value());
    for (QAction *a : {printAction, pdfAction, odtAction, docxAction, seriesAction})
        a->setEnabled(sheet_.has_value());
    if (!sheet_) {
        preview->clear();
    } else {
        // Stores the settings this preview was made from, not those in the form, which may have
        // been edited since. As this branch needs a sheet, refused settings never replace the last
        // working ones.
        Remember(made.settings);
        // Keep the reader's place while the numbers change under it.
        const int scroll = preview->verticalScrollBar()->value();
        ShowDocument(*preview, std::move(made.document));
        // Swapping the document can move the scroll bar, hence the saved position. If the new
        // sheet is shorter, the bar limits the value to its own range.
        preview->verticalScrollBar()->setValue(scroll);
    }
    // Emitted for a refusal too, so whoever waits for the preview is not left waiting when no
    // sheet can be made.
    Q_EMIT PreviewShown();
}

// Gives printing and saving the sheet of the controls, even when the preview lags behind. In that
// case it requests a new preview and, without waiting for it, makes the sheet again on the calling
// thread. Callers just stop when there is no sheet; the reason reaches the user through the
// preview's `problem` label.
MadeSheet CardsWindow::SheetNow()
{
    if (UpToDate())
        return {sheet_, key_, problem->text()};
    RefreshNow();
    return MakeSheet(FormSettings(), seedField->text());
}

// Changing the text is enough: textChanged leads to SettingsChanged, and the preview follows after
// the usual pause.
void CardsWindow::NewSeed() { seedField->setText(QString::number(QRandomGenerator::global()->generate64())); }

// Prints without a dialog on a printer the caller has set up. Unlike Print it catches nothing, so
// a failure while painting reaches the caller.
void CardsWindow::PrintOn(QPrinter &printer)
{
    const MadeSheet made = SheetNow();
    if (!made.sheet)
        return;
    PaintSheetPages(*made.sheet, made.key, printer);
}

void CardsWindow::Print()
{
    // The sheet is fixed before the dialog opens, so a preview arriving while the dialog is up
    // cannot change what gets printed.
    const MadeSheet made = SheetNow();
    if (!made.sheet)
        return;
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(QString::fromStdString(made.sheet->settings.title));
    // The margins run left, top, right, bottom: an A4 page of 210 by 297 mm keeps 180 by 273 mm
    // for the cards. They are set before the dialog opens, so it starts from them.
    printer.setPageMargins(QMarginsF(15, 12, 15, 12), QPageLayout::Millimeter);
    if (!CurrentDialogs().PrintDialog(this, printer))
        return;
    // Qt does not support exceptions leaving a slot, so failures are turned into a message here.
    try {
        PaintSheetPages(*made.sheet, made.key, printer);
    } catch (const std::exception &error) {
        CurrentDialogs().ErrorBox(kTitle, QString::fromUtf8(error.what()));
    }
}

void CardsWindow::SavePdf()
{
    SaveAs(QStringLiteral("карточки.pdf"), QStringLiteral("PDF (*.pdf)"),
           [](const worksheet::Sheet &sheet, const worksheet::Key &key, const QString &path) {
               WriteSheetPdf(sheet, key, path, QString::fromStdString(sheet.settings.title));
           });
}

void CardsWindow::SaveOdt()
{
    SaveAs(QStringLiteral("карточки.odt"), QStringLiteral("OpenDocument (*.odt)"),
           [](const worksheet::Sheet &sheet, const worksheet::Key &key, const QString &path) {
               WriteSheetOdt(sheet, key, path);
           });
}

void CardsWindow::SaveDocx()
{
    SaveAs(QStringLiteral("карточки.docx"), QStringLiteral("Документ Word (*.docx)"),
           [](const worksheet::Sheet &sheet, const worksheet::Key &key, const QString &path) {
               WriteSheetDocx(sheet, key, path);
           });
}

// The shared course of the three document formats; `write` supplies the format and reports failure
// by throwing. `made` is a copy of the sheet and its key, so what is saved stays the same while
// the file dialog is open.
void CardsWindow::SaveAs(const QString &proposed, const QString &filter,
                         const std::function<void(const worksheet::Sheet &, const worksheet::Key &, const QString &)> &write)
{
    const MadeSheet made = SheetNow();
    if (!made.sheet)
        return;
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    const auto path = CurrentDialogs().NewFileName(this, QDir(folder).filePath(proposed), filter);
    if (!path)
        return;
    try {
        write(*made.sheet, made.key, *path);
    } catch (const std::exception &error) {
        CurrentDialogs().ErrorBox(kTitle, QString::fromUtf8(error.what()));
    }
}

void CardsWindow::SaveSeries()
{
    const MadeSheet made = SheetNow();
    if (!made.sheet)
        return;
    // The empty title and the training mode are provisional; both are replaced once the user has
    // answered. The series is drawn first so that a sheet without equations is refused before any
    // question is asked.
    SheetSeries drawn = SeriesOfSheet(*made.sheet, QString(), SeriesMode::Training);
    Series &series = drawn.series;
    if (series.variants.empty()) {
        CurrentDialogs().ErrorBox(kTitle, QStringLiteral("На листе нет уравнений: тренажёр проверяет решения уравнений, "
                                                         "а не неравенства, разложение на множители и сокращение дробей."));
        return;
    }
    // simplified() trims the ends and turns runs of white space into one space, so a title of
    // spaces alone counts as empty and the window's title is proposed instead.
    const QString sheetTitle = QString::fromStdString(made.sheet->settings.title).simplified();
    const auto answer = CurrentDialogs().AskTextAndChoice(
        this, QStringLiteral("Серия для тренажёра"), QStringLiteral("&Название серии, его увидят ученики:"),
        QStringLiteral("&Контрольная: без подсказок, строки оцениваются после сдачи"),
        {sheetTitle.isEmpty() ? kTitle : sheetTitle, false});
    if (!answer)
        return;
    // `series` refers into `drawn`, so these assignments change the very series that is written
    // below.
    series.title = answer->text;
    series.mode = answer->checked ? SeriesMode::Test : SeriesMode::Training;

    // The folder of the last series, or the documents; the name from the title.
    // Pupils may already hold a series of that name, so replacing it is asked.
    const QString folder = seriesFolder_.isEmpty()
                               ? QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)
                               : seriesFolder_;
    const auto chosen = CurrentDialogs().NewFileName(
        this, QDir(folder).filePath(FileNamePart(series.title, 200, kTitle) + QLatin1String(kSeriesSuffix)),
        QtFileFilter(QStringLiteral("Серия для тренажёра|*") + QLatin1String(kSeriesSuffix)));
    if (!chosen)
        return;
    // The file dialog asks about replacing only the name that was chosen. A new name such as
    // `algebra` gets the suffix, but not when `algebra` with the suffix already exists, since
    // adding it would then overwrite a file nobody was asked about.
    QString path = *chosen;
    // Remembered before writing, so even after a failed save the next attempt starts in the chosen
    // folder.
    seriesFolder_ = QFileInfo(path).path();
    // The trainer looks for its suffix; a name chosen over another file stays as chosen.
    if (!path.endsWith(QLatin1String(kSeriesSuffix)) && !QFileInfo::exists(path + QLatin1String(kSeriesSuffix)) &&
        !QFileInfo::exists(path))
        path += QLatin1String(kSeriesSuffix);
    try {
        // The series is turned into its file contents inside the `try` as well, so a failure there
        // is shown in the same way as one while writing.
        WriteDocumentFile(path, WriteSeries(series));
    } catch (const std::exception &error) {
        CurrentDialogs().ErrorBox(kTitle, QString::fromUtf8(error.what()));
        // Without this return, the note about tasks left out would follow the error as if a series
        // had been saved.
        return;
    }
    if (!drawn.leftOut.empty())
        CurrentDialogs().ShowMessage(kTitle, LeftOutNote(drawn.leftOut));
}

void CardsWindow::LinkClicked(const QUrl &link)
{
    // The link carries two indexes counted from zero, the variant and the task within it. Both are
    // checked against the current sheet_, which may have become smaller since the link was made:
    // with four variants, 0 to 3 pass and 4 is ignored.
    const auto task = TaskOfLink(link.toString());
    if (!task || !sheet_ || !analyse_ || task->first >= sheet_->variants.size() ||
        task->second >= sheet_->variants[task->first].tasks.size())
        return;
    analyse_(sheet_->variants[task->first].tasks[task->second]);
}

// The preview's own menu (copy, select all), with «Разобрать» on top when
// the pointer is on an equation.
void CardsWindow::PreviewMenu(const QPoint &position)
{
    // createStandardContextMenu leaves the menu to its caller, so the unique_ptr deletes it, and
    // the added action with it, once exec returns.
    std::unique_ptr<QMenu> menu(preview->createStandardContextMenu(position));
    const QString link = preview->anchorAt(position);
    if (const auto task = TaskOfLink(link); analyse_ && task) {
        auto *analyse = new QAction(QStringLiteral("&Разобрать"), menu.get());
        // Keeps the link's text rather than a task: the preview can be renewed while the menu is
        // open, and LinkClicked looks the task up again in the sheet of that moment.
        connect(analyse, &QAction::triggered, this, [this, link] { LinkClicked(QUrl(link)); });
        // Inserted before the first entry. That entry then has index 1, so the separator inserted
        // before it falls between the new action and the standard ones.
        menu->insertAction(menu->actions().value(0), analyse);
        menu->insertSeparator(menu->actions().value(1));
    }
    // The position is relative to the viewport, not to the preview's frame, so the viewport has to
    // do the mapping.
    menu->exec(preview->viewport()->mapToGlobal(position));
}

// Stores each setting as the text its table row writes; Remembered reads that text back through
// the same rows, so a row's `write` and `read` must match.
void CardsWindow::Remember(const Settings &s) const
{
    QSettings store = Store();
    store.beginGroup(QStringLiteral("cards"));
    for (const SettingRow &row : settingTable())
        store.setValue(QString::fromUtf8(row.key), QString::fromStdString(row.write(s)));
}

// What was remembered, read with the command line's readers; anything that
// does not read back as valid settings is ignored as a whole.
std::optional<Settings> CardsWindow::Remembered() const
{
    QSettings store = Store();
    store.beginGroup(QStringLiteral("cards"));
    // Remember writes every row, the seed among them, so a missing seed is taken to mean that
    // nothing has been saved yet.
    if (!store.contains(QStringLiteral("seed")))
        return std::nullopt;
    Settings s;
    for (const SettingRow &row : settingTable()) {
        const QString key = QString::fromUtf8(row.key);
        // A key missing from the store keeps its default, so adding a row to the table does not
        // discard what was saved before. `row.read` gives a true value when it refuses the text,
        // and one refusal drops the whole set.
        if (store.contains(key) && row.read(store.value(key).toString().toStdString(), s))
            return std::nullopt;
    }
    // A title from before titles had a limit is cut rather than losing
    // every other setting with it.
    s.title = cutTitle(s.title);
    // Checks the settings as a whole after the rows were read one by one; as with `read`, a true
    // result means refusal.
    if (validate(s))
        return std::nullopt;
    return s;
}

// The window has no parent and deletes itself on closing, so the caller must neither delete it nor
// use the pointer after that.
QWidget *MakeCardsWindow()
{
    // A text task goes in as the card prints it, so «Разбор» reads exactly
    // what the pupil sees; ax² + bx + c = 0 goes into the three fields.
    auto *window = new CardsWindow([](const Task &task) {
        if (!task.text.empty()) {
            Razbor().showEquation(QString::fromStdString(task.text));
            return;
        }
        // The coefficients go over as plain numbers with their signs: 2x² − 5x + 3 = 0 arrives as
        // "2", "-5" and "3".
        const Equation &e = task.equation;
        Razbor().showEquation(QString::number(e.a), QString::number(e.b), QString::number(e.c));
    });
    window->setAttribute(Qt::WA_DeleteOnClose);
    return window;
}

} // namespace tamvel::practice
