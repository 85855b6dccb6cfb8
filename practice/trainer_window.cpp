// The window «Тренажёр»: its controls, menus and handlers.
#include "trainer_window.h"

#include "dialogs.h"
#include "document_file.h"
#include "filedialog.h"
#include "formula_document.h"
#include "formula_view.h"
#include "page_output.h"
#include "practice_windows.h"
#include "razbor_view.h"
#include "sheet_document.h"
#include "trainer_page.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QRandomGenerator>
#include <QScrollArea>
#include <QSettings>
#include <QSpinBox>
#include <QSplitter>
#include <QStyledItemDelegate>
#include <QStandardPaths>
#include <QTextBrowser>
#include <QTextCursor>
#include <QToolButton>
#include <QUuid>
#include <QVBoxLayout>

#include <exception>

namespace tamvel::practice {

namespace {

// Shows a trainer session in a window and turns clicks, keys and menu choices into calls on it. A
// start handler builds a TrainerSession and gives it to Start, which replaces the old one; later
// handlers change session_ and then call Render, which rebuilds the visible state from it. Buttons
// trigger menu actions, and Connect runs the handlers behind those actions inside Guard, so
// exceptions end in a message box. When a series ends, its result is held in unsaved_ until a file
// has been written. The controls must exist before the menus, and both before the connections and
// the first Render.
const QString kTitle = QStringLiteral("Тренажёр");
// Caps both the equation field and the solution field; QLineEdit cuts longer pasted text to this
// length. The session applies its own limit to a solution line as well.
constexpr int kLongestLine = 1000;
constexpr int kDefaultCount = 5;

// QSettings cannot be copied; returning it straight from the constructor call builds it in place
// at the caller.
QSettings Store() { return QSettings(QStringLiteral("tamvel"), QStringLiteral("tamvel-practice")); }

// The trainer's own settings, beside the other windows' in the same file.
QString Key(const char *name) { return QStringLiteral("trainer/") + QLatin1String(name); }

// The serif hint makes Qt look for another serif face where this family is not installed.
QFont BookFont(int points)
{
    QFont font(QStringLiteral("DejaVu Serif"));
    font.setStyleHint(QFont::Serif);
    font.setPointSize(points);
    return font;
}

// Makes a button that has no handler of its own yet: BuildMenus ties it to the menu action of the
// same meaning, and Render decides when it is visible.
QPushButton *ActionButton(const QString &text, QWidget *parent)
{
    auto *button = new QPushButton(text, parent);
    // The pupil types on; a click must not take the keyboard from the line.
    button->setFocusPolicy(Qt::NoFocus);
    // Render shows those that apply; counted before that, all of them side by
    // side would set the window's first width.
    button->hide();
    return button;
}

QString ModeText(SeriesMode mode)
{
    return mode == SeriesMode::Test ? QStringLiteral("контрольная") : QStringLiteral("тренировка");
}

// The symbols a school keyboard lacks, with what each button types.
struct Symbol {
    const char *label;
    // Goes into the button's "insert" property, from where Insert puts it at the cursor.
    const char *text;
    const char *tip;
};
constexpr Symbol kSymbols[] = {
    {"√", "√", "Корень: √25 или √(b² − 4ac)"},
    {"±", "±", "Плюс-минус"},
    {"²", "²", "Квадрат"},
    {"x₁", "x₁", "Первый корень"},
    {"x₂", "x₂", "Второй корень"},
    {"D", "D", "Дискриминант"},
    {"D₁", "D₁", "Дискриминант, делённый на 4"},
    {"≠", "≠", "Не равно"},
    {"∅", "∅", "Пустое множество: корней нет"},
};

// Draws a mark into a square as high as the font's line, on a transparent ground so the list's own
// background shows through. The font is taken by value, so making it bold here leaves the caller's
// font alone.
QIcon MarkIcon(const QString &mark, const QColor &colour, QFont font)
{
    const int side = QFontMetrics(font).height();
    QPixmap picture(side, side);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(colour);
    painter.drawText(picture.rect(), Qt::AlignCenter, mark);
    return QIcon(picture);
}

// Marks stand at the top of their item, beside the line and not its message.
class TopMarks : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        // The base call fills the option from the model, alignments included, so it has to run
        // before they are overridden.
        QStyledItemDelegate::initStyleOption(option, index);
        option->decorationAlignment = Qt::AlignLeft | Qt::AlignTop;
        option->displayAlignment = Qt::AlignLeft | Qt::AlignTop;
    }
};

} // namespace

// Wraps a handler called from a Qt signal or event. An exception must not travel up through Qt's
// event loop, so it is turned into a message here and the window stays open. Handlers catch for
// themselves only the errors they want to word differently.
template <class F>
void TrainerWindow::Guard(F &&handler)
{
    try {
        handler();
    } catch (const std::exception &error) {
        CurrentDialogs().ErrorBox(kTitle, QString::fromUtf8(error.what()));
    } catch (...) {
        CurrentDialogs().ErrorBox(kTitle, QStringLiteral("Непредвиденная ошибка."));
    }
}

TrainerWindow::TrainerWindow(QWidget *parent) : QMainWindow(parent)
{
    setWindowTitle(kTitle);
    setObjectName(QStringLiteral("trainer"));
    BuildControls();
    BuildMenus();
    Connect();
    QSettings store = Store();
    // Setting text from code does not emit editingFinished, so restoring the fields does not write
    // them straight back to the settings.
    pupilField->setText(store.value(Key("pupil")).toString());
    classField->setText(store.value(Key("class")).toString());
    // Needs every control and action to exist, since it sets the state of them all even without a
    // session.
    Render();
    // The minimum size set while every action button still counted would
    // widen the window: Render has hidden most of them since.
    resize(1100, 720);
    taskLine->setFocus(Qt::TabFocusReason);
}

TrainerWindow::~TrainerWindow() = default;

// Builds the left column, where a task or series is chosen, and the right side, where it is
// solved. It sets no state that depends on a session; Render does that. Object names give the main
// controls a stable handle for lookup.
void TrainerWindow::BuildControls()
{
    auto *side = new QWidget;
    auto *column = new QVBoxLayout(side);

    auto *pupilBox = new QGroupBox(QStringLiteral("Ученик"), side);
    auto *pupilForm = new QFormLayout(pupilBox);
    pupilField = new QLineEdit(pupilBox);
    pupilField->setObjectName(QStringLiteral("pupil"));
    pupilField->setMaxLength(100);
    pupilField->setPlaceholderText(QStringLiteral("Иванов Пётр"));
    classField = new QLineEdit(pupilBox);
    classField->setObjectName(QStringLiteral("class"));
    classField->setMaxLength(20);
    classField->setPlaceholderText(QStringLiteral("8 Б"));
    pupilForm->addRow(QStringLiteral("&Фамилия и имя:"), pupilField);
    pupilForm->addRow(QStringLiteral("&Класс:"), classField);
    column->addWidget(pupilBox);

    auto *typedBox = new QGroupBox(QStringLiteral("Своё уравнение"), side);
    auto *typed = new QHBoxLayout(typedBox);
    taskLine = new QLineEdit(typedBox);
    taskLine->setObjectName(QStringLiteral("taskLine"));
    taskLine->setMaxLength(kLongestLine);
    taskLine->setPlaceholderText(QStringLiteral("например: 2x^2 − 7x + 3 = 0"));
    taskLine->setToolTip(QStringLiteral("Уравнение так, как его пишут в тетради; Enter — решать"));
    taskButton = new QPushButton(QStringLiteral("&Решать"), typedBox);
    taskButton->setAutoDefault(true);
    typed->addWidget(taskLine, 1);
    typed->addWidget(taskButton);
    column->addWidget(typedBox);

    auto *drawBox = new QGroupBox(QStringLiteral("Серия заданий"), side);
    auto *drawForm = new QFormLayout(drawBox);
    countBox = new QSpinBox(drawBox);
    countBox->setObjectName(QStringLiteral("count"));
    countBox->setRange(1, worksheet::kMaxTasks);
    countBox->setValue(kDefaultCount);
    drawForm->addRow(QStringLiteral("&Заданий:"), countBox);
    kindList = new QListWidget(drawBox);
    kindList->setObjectName(QStringLiteral("kinds"));
    for (const worksheet::Kind kind : TrainerKinds()) {
        auto *item = new QListWidgetItem(QString::fromUtf8(worksheet::kindTitle(kind)), kindList);
        // The kind travels with its item as an int, so StartDrawn reads it back from the data and
        // does not depend on titles or row numbers.
        item->setData(Qt::UserRole, static_cast<int>(kind));
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        // These three kinds start ticked, so a series can be drawn without touching the list.
        const bool usual = kind == worksheet::Kind::Reduced || kind == worksheet::Kind::Integer ||
                           kind == worksheet::Kind::Rational;
        item->setCheckState(usual ? Qt::Checked : Qt::Unchecked);
    }
    kindList->setMinimumHeight(150);
    kindList->setMinimumWidth(280);
    kindList->setWordWrap(true);
    kindList->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *kindsLabel = new QLabel(QStringLiteral("&Виды:"), drawBox);
    kindsLabel->setBuddy(kindList);
    drawForm->addRow(kindsLabel, kindList);
    auto *roots = new QHBoxLayout;
    rootsFrom = new QSpinBox(drawBox);
    rootsTo = new QSpinBox(drawBox);
    // Both ends take the same symmetric range, zero included, and get their starting values of -10
    // and 10 only after it is set: a spin box starts at 0 to 99 and would turn -10 into 0.
    for (QSpinBox *box : {rootsFrom, rootsTo})
        box->setRange(-static_cast<int>(worksheet::kRootLimit), static_cast<int>(worksheet::kRootLimit));
    rootsFrom->setValue(-10);
    rootsTo->setValue(10);
    roots->addWidget(rootsFrom);
    roots->addWidget(new QLabel(QStringLiteral("до"), drawBox));
    roots->addWidget(rootsTo);
    auto *rootsLabel = new QLabel(QStringLiteral("Корни &от:"), drawBox);
    rootsLabel->setBuddy(rootsFrom);
    drawForm->addRow(rootsLabel, roots);
    drawButton = new QPushButton(QStringLiteral("&Начать серию"), drawBox);
    drawButton->setAutoDefault(true);
    drawForm->addRow(drawButton);
    column->addWidget(drawBox);

    auto *fileBox = new QGroupBox(QStringLiteral("Серия учителя"), side);
    auto *fileForm = new QFormLayout(fileBox);
    fileLabel = new QLabel(QStringLiteral("Откройте файл серии: Файл → Открыть серию… (Ctrl+O)"), fileBox);
    fileLabel->setObjectName(QStringLiteral("fileLabel"));
    fileLabel->setWordWrap(true);
    // The label later shows a title read from a file; plain text keeps QLabel from treating tags
    // in it as formatting.
    fileLabel->setTextFormat(Qt::PlainText);
    fileForm->addRow(fileLabel);
    variantBox = new QSpinBox(fileBox);
    variantBox->setObjectName(QStringLiteral("variant"));
    // There is nothing to choose until OpenSeries sets the real number of variants.
    variantBox->setRange(1, 1);
    fileForm->addRow(QStringLiteral("В&ариант:"), variantBox);
    startFileButton = new QPushButton(QStringLiteral("Начать &вариант"), fileBox);
    startFileButton->setAutoDefault(true);
    fileForm->addRow(startFileButton);
    column->addWidget(fileBox);
    column->addStretch();

    auto *scroll = new QScrollArea;
    scroll->setWidget(side);
    scroll->setWidgetResizable(true);
    // The scroll area is made a little wider than the column wants to be, leaving room for the
    // vertical scroll bar beside it.
    scroll->setMinimumWidth(side->sizeHint().width() + 24);

    auto *main = new QWidget;
    auto *right = new QVBoxLayout(main);
    progress = new QLabel(main);
    progress->setObjectName(QStringLiteral("progress"));
    right->addWidget(progress);
    taskView = new FormulaView(main);
    taskView->setObjectName(QStringLiteral("task"));
    taskView->document()->setDefaultFont(BookFont(17));
    taskView->document()->setDocumentMargin(2);
    taskView->setFrameShape(QFrame::NoFrame);
    taskView->viewport()->setAutoFillBackground(false);
    taskView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    taskView->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    taskView->setLineWrapMode(QTextEdit::NoWrap);
    taskView->setFocusPolicy(Qt::NoFocus);
    // Two text lines and 8 pixels: a 30-pixel line gives 68. The height is fixed so that the list
    // below does not jump when a task with a fraction follows one without.
    taskView->setFixedHeight(QFontMetrics(BookFont(17)).height() * 2 + 8);
    // Ignoring the width hint keeps a long equation from forcing the window wider.
    taskView->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    right->addWidget(taskView);

    working = new QListWidget(main);
    working->setObjectName(QStringLiteral("working"));
    working->setFont(BookFont(13));
    working->setWordWrap(true);
    working->setTextElideMode(Qt::ElideNone);
    working->setSpacing(2);
    // The same measure as in MarkIcon for the same font, so marks are shown at the size they were
    // drawn and not scaled.
    const int markSide = QFontMetrics(BookFont(13)).height();
    working->setIconSize(QSize(markSide, markSide));
    // A view does not take ownership of its delegate; the parent given here is what deletes it.
    working->setItemDelegate(new TopMarks(working));
    // A click can select a line for ShowCorrect, while Tab passes the list by.
    working->setFocusPolicy(Qt::ClickFocus);
    right->addWidget(working, 1);

    problem = new QLabel(main);
    problem->setObjectName(QStringLiteral("problem"));
    problem->setTextFormat(Qt::PlainText);
    problem->setWordWrap(true);
    problem->setStyleSheet(QStringLiteral("color: #c0261b;"));
    right->addWidget(problem);

    auto *inputRow = new QHBoxLayout;
    input = new QLineEdit(main);
    input->setObjectName(QStringLiteral("input"));
    input->setMaxLength(kLongestLine);
    input->setFont(BookFont(14));
    input->setPlaceholderText(QStringLiteral("Строка решения; Enter — проверить"));
    input->setToolTip(QStringLiteral("Пишут x1 или x₁, D1 или D₁, sqrt(…) или √, +- или ±, ^2 или ², "
                                     "запятую или точку в дробях. Enter на пустой строке — дальше, "
                                     "↑ — вернуть последнюю строку."));
    // Lets eventFilter see the keys before the field does, for Ctrl+Backspace and the Up arrow on
    // an empty line.
    input->installEventFilter(this);
    auto *inputLabel = new QLabel(QStringLiteral("&Строка:"), main);
    inputLabel->setBuddy(input);
    inputRow->addWidget(inputLabel);
    inputRow->addWidget(input, 1);
    right->addLayout(inputRow);

    auto *symbols = new QHBoxLayout;
    for (const Symbol &symbol : kSymbols) {
        auto *button = new QToolButton(main);
        button->setText(QString::fromUtf8(symbol.label));
        button->setToolTip(QString::fromUtf8(symbol.tip));
        // The cursor has to stay in the solution line while symbols are clicked in, so these
        // buttons never take focus.
        button->setFocusPolicy(Qt::NoFocus);
        button->setFont(BookFont(12));
        button->setMinimumWidth(36);
        button->setProperty("insert", QString::fromUtf8(symbol.text));
        symbolButtons.push_back(button);
        symbols->addWidget(button);
    }
    symbols->addStretch();
    right->addLayout(symbols);

    auto *buttons = new QHBoxLayout;
    correctButton = ActionButton(QStringLiteral("Верная строка"), main);
    removeButton = ActionButton(QStringLiteral("Убрать строку"), main);
    hintButton = ActionButton(QStringLiteral("Подсказка"), main);
    skipButton = ActionButton(QStringLiteral("Пропустить"), main);
    nextButton = ActionButton(QStringLiteral("Дальше"), main);
    handInButton = ActionButton(QStringLiteral("Сдать работу"), main);
    saveButton = ActionButton(QStringLiteral("Сохранить результат"), main);
    // The order here is the order on screen. Buttons hidden by Render take no room in the layout,
    // so the visible ones close up.
    for (QPushButton *b : {correctButton, removeButton, hintButton, skipButton, nextButton, handInButton, saveButton})
        buttons->addWidget(b);
    buttons->addStretch();
    right->addLayout(buttons);

    summary = new QLabel(main);
    summary->setObjectName(QStringLiteral("summary"));
    summary->setTextFormat(Qt::PlainText);
    summary->setWordWrap(true);
    summary->setTextInteractionFlags(Qt::TextSelectableByMouse);
    right->addWidget(summary);

    auto *splitter = new QSplitter;
    splitter->addWidget(scroll);
    splitter->addWidget(main);
    // Extra width goes to the working on the right; the column of settings keeps its own.
    splitter->setStretchFactor(1, 1);
    splitter->setChildrenCollapsible(false);
    setCentralWidget(splitter);

    // Tab goes from the equation straight to the solution line and then through the settings,
    // which differs from the order the controls were created in.
    setTabOrder(taskLine, taskButton);
    setTabOrder(taskButton, input);
    setTabOrder(input, pupilField);
    setTabOrder(pupilField, classField);
    setTabOrder(classField, countBox);
    setTabOrder(countBox, kindList);
    setTabOrder(kindList, rootsFrom);
    setTabOrder(rootsFrom, rootsTo);
    setTabOrder(rootsTo, drawButton);
    setTabOrder(drawButton, variantBox);
    setTabOrder(variantBox, startFileButton);
}

// Creates the actions and joins the buttons to them. An action is the one place where a command is
// wired, so menu, shortcut and button cannot drift apart. What an action does is set later, in
// Connect.
void TrainerWindow::BuildMenus()
{
    QMenu *file = menuBar()->addMenu(QStringLiteral("&Файл"));
    openAction = file->addAction(QStringLiteral("&Открыть серию…"));
    openAction->setShortcut(QKeySequence::Open);
    file->addSeparator();
    saveAction = file->addAction(QStringLiteral("&Сохранить результат"));
    saveAction->setShortcut(QKeySequence::Save);
    folderAction = file->addAction(QStringLiteral("Папка для &результатов…"));
    file->addSeparator();
    printAction = file->addAction(QStringLiteral("&Печать результата…"));
    printAction->setShortcut(QKeySequence::Print);
    pdfAction = file->addAction(QStringLiteral("Сохранить результат в &PDF…"));
    pdfAction->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
    file->addSeparator();
    QAction *close = file->addAction(QStringLiteral("&Закрыть"));
    close->setShortcut(QKeySequence::Close);
    // Closing needs no handler of the trainer's own, so it is connected here directly and not
    // through Connect.
    connect(close, &QAction::triggered, this, &QWidget::close);

    QMenu *solution = menuBar()->addMenu(QStringLiteral("&Решение"));
    correctAction = solution->addAction(QStringLiteral("&Верная строка"));
    correctAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_R));
    removeAction = solution->addAction(QStringLiteral("&Убрать строку"));
    removeAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Backspace));
    hintAction = solution->addAction(QStringLiteral("&Подсказка"));
    hintAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_H));
    solution->addSeparator();
    nextAction = solution->addAction(QStringLiteral("&Дальше"));
    nextAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Return));
    skipAction = solution->addAction(QStringLiteral("П&ропустить задание"));
    skipAction->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Return));
    handInAction = solution->addAction(QStringLiteral("&Сдать работу…"));
    handInAction->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_D));
    // The buttons say what the menu says, with its shortcut in the tooltip.
    const std::pair<QPushButton *, QAction *> pairs[] = {
        {correctButton, correctAction}, {removeButton, removeAction}, {hintButton, hintAction},
        {nextButton, nextAction},       {skipButton, skipAction},     {handInButton, handInAction},
        {saveButton, saveAction}};
    for (const auto &[button, action] : pairs) {
        button->setToolTip(action->shortcut().toString(QKeySequence::NativeText));
        // A click triggers the action instead of the handler, so a disabled action does nothing
        // however it is reached.
        connect(button, &QPushButton::clicked, action, &QAction::trigger);
    }

    AddWindowMenu(this, PracticeWindow::Trainer);

    QMenu *help = menuBar()->addMenu(QStringLiteral("&Справка"));
    helpAction = help->addAction(QStringLiteral("&Как пользоваться"));
    helpAction->setShortcut(QKeySequence::HelpContents);
}

// Joins signals to handlers, each call passing through Guard. It has to run after BuildControls
// and BuildMenus, because it reads the pointers they set.
void TrainerWindow::Connect()
{
    const auto on = [this](auto *sender, auto signal, void (TrainerWindow::*handler)()) {
        // The lambda takes no arguments, so the bool sent by clicked and triggered is dropped and
        // one helper serves all these signals. The handler pointer is copied, since the helper's
        // own parameter is gone by the time the signal comes.
        connect(sender, signal, this, [this, handler] { Guard([&] { (this->*handler)(); }); });
    };
    on(taskLine, &QLineEdit::returnPressed, &TrainerWindow::StartTyped);
    on(taskButton, &QPushButton::clicked, &TrainerWindow::StartTyped);
    on(drawButton, &QPushButton::clicked, &TrainerWindow::StartDrawn);
    on(startFileButton, &QPushButton::clicked, &TrainerWindow::StartOpened);
    on(input, &QLineEdit::returnPressed, &TrainerWindow::InputEntered);
    on(openAction, &QAction::triggered, &TrainerWindow::OpenSeries);
    on(saveAction, &QAction::triggered, &TrainerWindow::SaveResultNow);
    on(folderAction, &QAction::triggered, &TrainerWindow::ChooseFolder);
    on(printAction, &QAction::triggered, &TrainerWindow::Print);
    on(pdfAction, &QAction::triggered, &TrainerWindow::SavePdf);
    on(correctAction, &QAction::triggered, &TrainerWindow::ShowCorrect);
    on(removeAction, &QAction::triggered, &TrainerWindow::RemoveLine);
    on(hintAction, &QAction::triggered, &TrainerWindow::TakeHint);
    on(nextAction, &QAction::triggered, &TrainerWindow::NextTask);
    on(skipAction, &QAction::triggered, &TrainerWindow::SkipTask);
    on(handInAction, &QAction::triggered, &TrainerWindow::HandIn);
    on(helpAction, &QAction::triggered, &TrainerWindow::ShowHelp);
    // One handler serves every symbol; which text to insert is read from the clicked button's
    // property.
    for (QToolButton *button : symbolButtons)
        connect(button, &QToolButton::clicked, this,
                [this, button] { Guard([&] { Insert(button->property("insert").toString()); }); });
    // The signal comes on Enter or when the field loses focus, so the settings are not written at
    // every keystroke.
    for (QLineEdit *field : {pupilField, classField})
        connect(field, &QLineEdit::editingFinished, this, [this] { Guard([&] { RememberPupil(); }); });
}

// Catches two keys in the solution line while it is empty. Returning true stops the key there;
// other events go on to the base class.
bool TrainerWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == input && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        // Ctrl+Backspace deletes a word while there is one; on an empty line it
        // takes back the last line of the working.
        if (key->key() == Qt::Key_Backspace && key->modifiers() == Qt::ControlModifier && input->text().isEmpty()) {
            Guard([&] { RemoveLine(); });
            return true;
        }
        // Copies the last line into the field for reuse and leaves the working as it is: entering
        // it again adds another line. Without a session, or without lines, the key keeps its usual
        // effect.
        if (key->key() == Qt::Key_Up && key->modifiers() == Qt::NoModifier && input->text().isEmpty() && session_ &&
            !session_->Lines().empty()) {
            input->setText(QString::fromStdString(session_->Lines().back()));
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

// Needs no name or class, because a single equation produces no result file.
void TrainerWindow::StartTyped()
{
    const QString text = taskLine->text().trimmed();
    if (text.isEmpty()) {
        Refuse(QStringLiteral("Впишите уравнение, например 2x^2 − 7x + 3 = 0."));
        return;
    }
    std::unique_ptr<TrainerSession> session;
    try {
        // Built before Start is called, so an equation that cannot be read leaves the session in
        // progress untouched.
        session = std::make_unique<TrainerSession>(text.toStdString());
    } catch (const algebra::InputError &error) {
        Refuse(QStringLiteral("Уравнение не прочитано. ") + QString::fromUtf8(error.what()));
        taskLine->setFocus(Qt::OtherFocusReason);
        return;
    }
    Start(std::move(session));
}

// Checks the name, then the class, and puts the cursor in the first empty one. Fields holding
// nothing but spaces count as empty. When both are filled they are also stored, as a start by
// shortcut may come before the field has lost focus.
bool TrainerWindow::PupilKnown()
{
    for (QLineEdit *field : {pupilField, classField}) {
        if (field->text().trimmed().isEmpty()) {
            CurrentDialogs().ErrorBox(kTitle, QStringLiteral("Перед серией впишите фамилию и имя и класс: "
                                                             "без них результат не сохранить."));
            field->setFocus(Qt::OtherFocusReason);
            return false;
        }
    }
    RememberPupil();
    return true;
}

// Collects the ticked kinds and the ranges, has the tasks drawn, and starts them as a training
// series. An empty selection is not checked here: DrawTasks throws for it, and its message is
// shown under the working.
void TrainerWindow::StartDrawn()
{
    std::vector<worksheet::Kind> kinds;
    for (int i = 0; i < kindList->count(); ++i)
        if (kindList->item(i)->checkState() == Qt::Checked)
            kinds.push_back(static_cast<worksheet::Kind>(kindList->item(i)->data(Qt::UserRole).toInt()));
    if (!PupilKnown())
        return;
    SeriesInfo info;
    // A new identifier for each drawn series, so two series with the same title can still be told
    // apart in their results.
    info.id = QUuid::createUuid().toString(QUuid::WithoutBraces);
    info.title = DrawnSeriesTitle(countBox->value());
    info.mode = SeriesMode::Training;
    info.variant = 1;
    try {
        // A fresh random seed each time, so the same settings are not tied to one set of tasks.
        info.tasks = DrawTasks(kinds, countBox->value(), {rootsFrom->value(), rootsTo->value()},
                               QRandomGenerator::global()->generate64());
    } catch (const worksheet::SheetError &error) {
        Refuse(QString::fromUtf8(error.what()));
        return;
    }
    Start(std::make_unique<TrainerSession>(std::move(info), QDateTime::currentDateTime()));
}

// Reads a series file and offers its variants, without starting anything: the session in progress
// goes on until StartOpened. The result is assigned after reading has succeeded, so a failed
// attempt leaves the series opened earlier in place.
void TrainerWindow::OpenSeries()
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // The documents location can come back empty; the home folder is used then.
    FileDialog dialog{FileDialog::Kind::Open, folder.isEmpty() ? QDir::homePath() : folder,
                      QStringLiteral("Серия заданий|*") + QString::fromLatin1(kSeriesSuffix)};
    if (!dialog.Execute(this))
        return;
    const QString name = QFileInfo(dialog.FileName).fileName();
    try {
        // A pipe or a share that never answers must not hold the window for long.
        opened_ = ReadSeries(ReadKeptFile(dialog.FileName, kMaxResultFileBytes, std::chrono::seconds(2)));
    } catch (const KeptFileError &error) {
        CurrentDialogs().ErrorBox(kTitle, QStringLiteral("Файл «%1»: %2.").arg(name, error.Reason()));
        return;
    } catch (const ResultFormatError &error) {
        CurrentDialogs().ErrorBox(kTitle, QStringLiteral("Файл «%1»: %2").arg(name, QString::fromUtf8(error.what())));
        return;
    }
    const int variants = static_cast<int>(opened_->variants.size());
    fileLabel->setText(QStringLiteral("%1\n%2, вариантов: %3").arg(opened_->title, ModeText(opened_->mode)).arg(variants));
    // Keeps the range valid for a series without variants; StartOpened then finds variant 1 beyond
    // the list and does nothing.
    variantBox->setRange(1, std::max(1, variants));
    variantBox->setValue(1);
    // Has to come before the focus is set: Render enables the variant box, and a disabled widget
    // cannot take the keyboard.
    Render();
    variantBox->setFocus(Qt::TabFocusReason);
}

void TrainerWindow::StartOpened()
{
    if (!opened_)
        return;
    if (!PupilKnown())
        return;
    const int variant = variantBox->value();
    if (variant < 1 || variant > static_cast<int>(opened_->variants.size()))
        return;
    // Variants count from 1 on screen and from 0 in the list: variant 3 is element 2. The data is
    // copied, so opened_ can be used to start another variant afterwards.
    SeriesInfo info{opened_->id, opened_->title, opened_->mode, variant,
                    opened_->variants[static_cast<std::size_t>(variant - 1)]};
    std::unique_ptr<TrainerSession> session;
    try {
        session = std::make_unique<TrainerSession>(std::move(info), QDateTime::currentDateTime());
    } catch (const algebra::InputError &error) {
        CurrentDialogs().ErrorBox(kTitle, QStringLiteral("Серию не начать. ") + QString::fromUtf8(error.what()));
        return;
    }
    Start(std::move(session));
}

// The single way a new session enters the window. Both questions come before anything is changed,
// so answering no keeps the old session, its lines and its unsaved result. unsaved_ is set when a
// series has finished, and the second question is for one that has not, so at most one of them is
// asked.
void TrainerWindow::Start(std::unique_ptr<TrainerSession> session)
{
    if (unsaved_ && !CurrentDialogs().Question(kTitle, QStringLiteral("Результат прошлой серии не сохранён. "
                                                                      "Начать новое задание без него?")))
        return;
    if (session_ && session_->IsSeries() && !session_->Finished() &&
        !CurrentDialogs().Question(kTitle, QStringLiteral("Серия не закончена. Бросить её и начать другое задание?")))
        return;
    // Destroys the previous session; the sets cleared below hold line numbers and hint texts that
    // belonged to it.
    session_ = std::move(session);
    unsaved_.reset();
    revealed_.clear();
    hintsShown_.clear();
    problem->clear();
    input->clear();
    Render();
    input->setFocus(Qt::OtherFocusReason);
}

// Handles Enter in the solution line: with text it adds a line, without text it moves on. A
// refused line stays in the field so it can be corrected.
void TrainerWindow::InputEntered()
{
    if (!session_) {
        Refuse(QStringLiteral("Сначала задайте уравнение или начните серию."));
        return;
    }
    const QString text = input->text();
    if (text.trimmed().isEmpty()) {
        // In a test an empty Enter moves on only after at least one line was written, so a stray
        // key press does not pass over an untouched task. The menu command has no such condition.
        if (session_->IsSeries() && session_->CanGoOn() && (!session_->IsTest() || !session_->Lines().empty()))
            NextTask();
        return;
    }
    if (const Refusal refusal = session_->Add(text.toStdString())) {
        Refuse(refusal.message);
        return;
    }
    problem->clear();
    input->clear();
    Render();
    // Follows Render, which may just have disabled the field because the equation is solved.
    KeepKeyboard();
}

void TrainerWindow::ShowCorrect()
{
    if (!session_ || !session_->VerdictsShown())
        return;
    const auto &verdicts = session_->Verdicts();
    const auto wrong = [&](std::size_t i) {
        return i < verdicts.size() && !verdicts[i].correct.empty() &&
               (verdicts[i].verdict == algebra::Verdict::Error || verdicts[i].verdict == algebra::Verdict::Note);
    };
    std::optional<std::size_t> line;
    // Hint rows carry no line number, so a selected hint fails the isValid test and the search
    // below takes over.
    if (const QListWidgetItem *item = working->currentItem(); item && item->data(Qt::UserRole).isValid()) {
        const auto chosen = static_cast<std::size_t>(item->data(Qt::UserRole).toInt());
        if (wrong(chosen))
            line = chosen;
    }
    // The index runs one ahead of the line it looks at, so the unsigned counter stops at 0 without
    // wrapping round.
    for (std::size_t i = verdicts.size(); !line && i > 0; --i)
        if (wrong(i - 1))
            line = i - 1;
    if (!line) {
        Refuse(QStringLiteral("Неверных строк нет."));
        return;
    }
    // Adding a line already revealed changes nothing, as the set keeps it once.
    revealed_.insert(*line);
    Render();
}

void TrainerWindow::RemoveLine()
{
    if (!session_ || !session_->RemoveLast())
        return;
    // After the removal the new size equals the index of the line that went: from three lines, two
    // remain and index 2 is dropped. Otherwise the next line typed in that place would show its
    // correction at once.
    revealed_.erase(session_->Lines().size());
    problem->clear();
    Render();
}

void TrainerWindow::TakeHint()
{
    if (!session_)
        return;
    const std::optional<std::string> hint = session_->Hint();
    if (!hint) {
        Refuse(QStringLiteral("Подсказки нет."));
        return;
    }
    // The session keeps positions and the window keeps texts, so both lists must grow together:
    // Render pairs them by index.
    hintsShown_.push_back(*hint);
    problem->clear();
    Render();
}

// Leaves the pupil on the skipped task, with its summary shown; moving on is a separate step
// through NextTask.
void TrainerWindow::SkipTask()
{
    if (!session_ || !session_->IsSeries() || !session_->Skip())
        return;
    Render();
}

// Next decides whether moving is allowed, and nothing is cleared if it refuses. Finishing this way
// happens in training alone, because Next returns false on a test's last task; a test ends through
// HandIn.
void TrainerWindow::NextTask()
{
    if (!session_ || !session_->IsSeries() || !session_->Next())
        return;
    revealed_.clear();
    hintsShown_.clear();
    problem->clear();
    input->clear();
    if (session_->Finished())
        SeriesOver();
    Render();
    KeepKeyboard();
}

// Can be used from any task of the series, not just the last, since a test may be handed in
// unfinished. Asks first because a finished session refuses further lines.
void TrainerWindow::HandIn()
{
    if (!session_ || !session_->IsSeries() || session_->Finished())
        return;
    if (!CurrentDialogs().Question(kTitle, QStringLiteral("Сдать работу? После этого строки больше не вписать.")))
        return;
    session_->HandIn(QDateTime::currentDateTime());
    SeriesOver();
    Render();
    KeepKeyboard();
}

// Call it after Render, which sets whether the input field is enabled.
void TrainerWindow::KeepKeyboard()
{
    // A task or a series over takes no more lines: the keyboard goes where
    // the next equation is typed, its text selected to be typed over.
    if (input->isEnabled())
        input->setFocus(Qt::OtherFocusReason);
    else
        taskLine->setFocus(Qt::TabFocusReason);
}

// Takes a copy of the finished work with the name and class as they stand now; later edits to
// those fields do not alter it. Saving is tried at once, and a failure leaves unsaved_ set for
// another try.
void TrainerWindow::SeriesOver()
{
    unsaved_ = session_->MakeResult(pupilField->text().trimmed(), classField->text().trimmed(),
                                    QStringLiteral("tamvel-practice " TAMVEL_VERSION));
    SaveResultNow();
}

// Writes the waiting result, asking for a folder if none is remembered. With nothing waiting it
// does nothing, so it can be called at the end of a series and again by the pupil.
void TrainerWindow::SaveResultNow()
{
    if (!unsaved_)
        return;
    QString folder = Store().value(Key("folder")).toString();
    if (folder.isEmpty()) {
        ChooseFolder();
        // ChooseFolder returns nothing, so reading the setting again is how a cancelled dialog is
        // noticed.
        folder = Store().value(Key("folder")).toString();
        if (folder.isEmpty()) {
            Refuse(QStringLiteral("Результат не сохранён: выберите папку для результатов "
                                  "(Файл → Папка для результатов…), затем «Сохранить результат» (Ctrl+S)."));
            Render();
            return;
        }
    }
    try {
        lastSaved_ = SaveResult(folder, *unsaved_);
        // Cleared only after SaveResult has returned: if it throws, the result is still here and
        // the save button stays visible.
        unsaved_.reset();
        problem->clear();
    } catch (const std::exception &error) {
        CurrentDialogs().ErrorBox(kTitle, QString::fromUtf8(error.what()));
        Refuse(QStringLiteral("Результат не сохранён. Выберите другую папку или попробуйте ещё раз: "
                              "«Сохранить результат» (Ctrl+S)."));
    }
    Render();
}

// Cancelling leaves the remembered folder as it was. Choosing one does not save a waiting result
// by itself, except when SaveResultNow made the call.
void TrainerWindow::ChooseFolder()
{
    const QString remembered = Store().value(Key("folder")).toString();
    FileDialog dialog{FileDialog::Kind::Folder, remembered.isEmpty() ? QDir::homePath() : remembered, QString()};
    if (!dialog.Execute(this))
        return;
    QSettings store = Store();
    store.setValue(Key("folder"), dialog.FileName);
}

// Prints the session as it stands, finished or not. The page is built for this one call and freed
// when the handler returns.
void TrainerWindow::Print()
{
    if (!session_)
        return;
    const auto page = TrainerPage(*session_, pupilField->text().trimmed(), classField->text().trimmed(),
                                  QDateTime::currentDateTime());
    PrintWithDialog(this, *page, kTitle);
    input->setFocus(Qt::OtherFocusReason);
}

void TrainerWindow::SavePdf()
{
    if (!session_)
        return;
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    const QString proposed = QDir(folder.isEmpty() ? QDir::homePath() : folder).filePath(kTitle + QStringLiteral(".pdf"));
    // No value means the dialog was cancelled, and then no page is built.
    const std::optional<QString> path = CurrentDialogs().NewFileName(this, proposed, QStringLiteral("PDF (*.pdf)"));
    if (!path)
        return;
    const auto page = TrainerPage(*session_, pupilField->text().trimmed(), classField->text().trimmed(),
                                  QDateTime::currentDateTime());
    WriteSheetPdf(*page, *path, kTitle);
}

void TrainerWindow::ShowHelp() { ShowHelpPage(QStringLiteral("trainer")); }

// Replaces selected text or inserts at the cursor.
void TrainerWindow::Insert(const QString &symbol)
{
    if (!input->isEnabled())
        return;
    input->insert(symbol);
    // With this focus reason QLineEdit keeps the cursor where it is; a Tab reason would select the
    // whole line, and the next key would erase it.
    input->setFocus(Qt::OtherFocusReason);
}

// The message stays under the working until a handler clears it; Render does not touch it.
void TrainerWindow::Refuse(const QString &message) { problem->setText(message); }

void TrainerWindow::RememberPupil() const
{
    QSettings store = Store();
    store.setValue(Key("pupil"), pupilField->text().trimmed());
    store.setValue(Key("class"), classField->text().trimmed());
}

// Brings the window in line with session_, opened_, unsaved_ and the revealed lines, and changes
// nothing in the session. It rebuilds the list from scratch, so the selection in it is lost.
// Handlers call it after a change and need not update single controls.
void TrainerWindow::Render()
{
    const TrainerSession *s = session_.get();
    const bool open = s && !s->Finished();
    const bool shown = s && s->VerdictsShown();
    const bool test = s && s->IsTest();
    // Left false in a test, where a finished-looking task would tell the pupil that the answer is
    // right.
    const bool over = s && !test && (s->Solved() || s->Skipped());

    startFileButton->setEnabled(opened_.has_value());
    variantBox->setEnabled(opened_.has_value());

    QStringList where;
    if (!s) {
        where << QStringLiteral("Задайте уравнение или начните серию.");
    } else {
        where << (s->IsSeries() ? QStringLiteral("Задание %1 из %2").arg(s->Index() + 1).arg(s->Count())
                                : QStringLiteral("Своё уравнение"));
        if (s->IsSeries())
            where << s->Info().title;
        if (test)
            where << QStringLiteral("контрольная: проверка после сдачи");
        else if (!s->Hints().empty())
            where << QStringLiteral("подсказок: %1").arg(s->Hints().size());
    }
    progress->setText(where.join(QStringLiteral(" · ")));

    // The document is emptied when the task changes, and the block below fills it only if it is
    // empty; after a typed line the formula therefore stays as it is.
    if (!s || s->TaskText() != shownTask_) {
        // Worked out once a task: the window follows every line typed.
        shownTask_ = s ? s->TaskText() : std::string();
        taskView->document()->clear();
    }
    if (s && taskView->document()->isEmpty()) {
        QTextCursor cursor(taskView->document());
        const RazborView view = ViewOfEquation(QString::fromStdString(s->TaskText()));
        // Where the equation cannot be laid out as a formula, its text is shown as it was given.
        if (view.problem.isEmpty())
            InsertFormula(cursor, view.equation);
        else
            cursor.insertText(QString::fromStdString(s->TaskText()));
    }

    working->clear();
    if (s) {
        const auto &lines = s->Lines();
        const auto &verdicts = s->Verdicts();
        const auto &hints = s->Hints();
        std::size_t hint = 0;
        // Runs one step past the last line so that hints taken after it are shown too. Two lines
        // with hints at {0, 2} give: hint, line, line, hint.
        for (std::size_t i = 0; i <= lines.size(); ++i) {
            // Positions never decrease, as a new hint is placed at the current end and RemoveLast
            // lowers later ones to it, so a single pass finds them all. Several hints at one place
            // come out in the order taken.
            for (; hint < hints.size() && static_cast<std::size_t>(hints[hint]) == i; ++hint) {
                auto *item = new QListWidgetItem(working);
                const QString text = hint < hintsShown_.size() ? QString::fromStdString(hintsShown_[hint])
                                                                : QString();
                item->setText(QStringLiteral("Подсказка: ") + text);
                item->setForeground(kHintColour);
                item->setIcon(MarkIcon(QStringLiteral("→"), kHintColour, working->font()));
                QFont italic = working->font();
                italic.setItalic(true);
                item->setFont(italic);
            }
            if (i == lines.size())
                break;
            // The verdict is passed even while it is held back; the flag tells ShowLine to keep
            // the line neutral.
            const ShownLine line = ShowLine(lines[i], verdicts[i], shown);
            QString text = line.text;
            if (!line.aside.isEmpty())
                text += QStringLiteral("     · ") + line.aside;
            if (!line.note.isEmpty())
                text += u'\n' + line.note;
            if (shown && revealed_.count(i) && !verdicts[i].correct.empty())
                text += QStringLiteral("\nВерно: ") + QString::fromStdString(verdicts[i].correct);
            auto *item = new QListWidgetItem(text, working);
            item->setForeground(line.colour);
            // The mark stands left of the text as an icon, so a long message
            // wraps under the line and not under the mark.
            item->setIcon(MarkIcon(line.mark, line.colour, working->font()));
            // Gives ShowCorrect the line's index, which differs from the row number as soon as a
            // hint stands above it.
            item->setData(Qt::UserRole, static_cast<int>(i));
            item->setData(kMarkRole, line.mark);
        }
        working->scrollToBottom();
    }

    QStringList result;
    if (s && shown) {
        // A finished series gets totals for all its tasks. Otherwise a solved or skipped task gets
        // its own summary, and a task in progress gets none.
        if (s->Finished() && s->IsSeries()) {
            result << QStringLiteral("Серия закончена.") << SummaryLines(s->SeriesSummary());
        } else if (over) {
            result << (s->Solved() ? QStringLiteral("Ответ верный!") : QStringLiteral("Задание пропущено."));
            result << SummaryLines(s->TaskSummary(s->Index()));
            if (s->IsSeries())
                result << QStringLiteral("Enter — следующее задание.");
        }
    }
    if (unsaved_)
        result << QStringLiteral("Результат ещё не сохранён.");
    else if (!lastSaved_.isEmpty() && s && s->Finished())
        result << QStringLiteral("Результат сохранён: ") + QDir::toNativeSeparators(lastSaved_);
    // Set even when empty, which removes the previous task's text.
    summary->setText(result.join(u'\n'));

    // The same condition as in ShowCorrect, so the button is enabled when there is a line to
    // reveal.
    bool anyWrong = false;
    if (s)
        for (const algebra::LineVerdict &v : s->Verdicts())
            anyWrong = anyWrong || ((v.verdict == algebra::Verdict::Error || v.verdict == algebra::Verdict::Note) &&
                                    !v.correct.empty());
    const bool takesLines = open && !over;
    // In a series the field stays enabled on a finished task, because Enter on an empty line leads
    // to the next one. A solved single equation has no next task and the field is closed.
    input->setEnabled(takesLines || (open && s->IsSeries() && s->CanGoOn()));
    for (QToolButton *button : symbolButtons)
        button->setEnabled(takesLines);
    // Button and action change together: hiding just the button would leave its shortcut working.
    const auto set = [](QPushButton *button, QAction *action, bool visible, bool enabled) {
        button->setVisible(visible);
        action->setVisible(visible);
        button->setEnabled(enabled);
        action->setEnabled(enabled);
    };
    set(correctButton, correctAction, true, shown && anyWrong);
    set(removeButton, removeAction, true, open && s && !s->Lines().empty() && !s->Skipped());
    set(hintButton, hintAction, !test, takesLines && s && !test);
    set(skipButton, skipAction, !test && s && s->IsSeries(), takesLines && s && s->IsSeries());
    set(nextButton, nextAction, s && s->IsSeries(),
        open && s->IsSeries() && s->CanGoOn() && (!test || s->Index() + 1 < s->Count()));
    set(handInButton, handInAction, test, open && test);
    set(saveButton, saveAction, unsaved_.has_value(), unsaved_.has_value());
    // Any session can be printed, with or without lines; without one there is nothing to put on
    // the page.
    printAction->setEnabled(s != nullptr);
    pdfAction->setEnabled(s != nullptr);
}

// The window deletes itself when closed, so the caller must not delete it after that or use the
// pointer any longer.
QWidget *MakeTrainerWindow()
{
    auto *window = new TrainerWindow;
    window->setAttribute(Qt::WA_DeleteOnClose);
    return window;
}

} // namespace tamvel::practice
