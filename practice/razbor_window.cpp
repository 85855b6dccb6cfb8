// The window «Разбор уравнения»: its controls, menus and handlers.
#include "razbor_window.h"

#include "dialogs.h"
#include "formula_document.h"
#include "formula_view.h"
#include "office_output.h"
#include "page_output.h"
#include "parabola_widget.h"
#include "practice_windows.h"
#include "sheet_document.h"
#include "text_handover.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QEvent>
#include <QGridLayout>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenuBar>
#include <QPainter>
#include <QSignalBlocker>
#include <QSplitter>
#include <QStandardPaths>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFormat>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <exception>

namespace tamvel::practice {

namespace {

// Turns typed text into a worked equation on screen, on paper and in files. An edit in the line or
// a coefficient field notes which way in was used and queues one Update, which hands copies of the
// texts to job_; Worked builds the view and its document there, and Show puts them on screen. Show
// keeps the last readable result in view_, which copying, printing and saving all read. It also
// mirrors the equation into the other way in with signals blocked, so that the mirror does not
// count as typing. Controls and menus must exist before Connect and the first Show.
const QString kTitle = QStringLiteral("Разбор уравнения");
// QLineEdit stops at 32767 characters unless told otherwise, which would cut a long pasted
// coefficient.
constexpr int kLongestField = 1000000;

// The serif hint lets Qt pick another serif face where DejaVu Serif is not installed.
QFont BookFont(int points)
{
    QFont font(QStringLiteral("DejaVu Serif"));
    font.setStyleHint(QFont::Serif);
    font.setPointSize(points);
    return font;
}

// A step of the working, on screen and on paper alike.
QTextBlockFormat StepFormat()
{
    QTextBlockFormat step;
    step.setTopMargin(2);
    step.setBottomMargin(2);
    return step;
}

// What stands in for the equation and the working before anything is typed.
const QColor kEquationPlaceholder(0x8a, 0x93, 0x9c);
const QColor kWorkingPlaceholder(0x6a, 0x74, 0x80);

// Takes the format by value and changes nothing but the colour, so a size the caller has set on
// the cursor survives.
QTextCharFormat Coloured(QTextCharFormat format, bool blank, const QColor &colour)
{
    if (blank)
        format.setForeground(colour);
    return format;
}

// Starts from the cursor's own format: the 17-point document on screen and the 16-point block on
// the page both keep their size.
void WriteEquation(QTextCursor &cursor, const algebra::Box &equation, bool blank)
{
    cursor.setCharFormat(Coloured(cursor.charFormat(), blank, kEquationPlaceholder));
    InsertFormula(cursor, equation);
}

void WriteWorking(QTextCursor &cursor, const std::vector<algebra::Line> &steps, bool blank)
{
    cursor.setCharFormat(Coloured(cursor.charFormat(), blank, kWorkingPlaceholder));
    InsertWorking(cursor, steps, StepFormat());
}

// The browser's document written afresh, in its own default font.
void Refill(QTextBrowser *browser, const std::function<void(QTextCursor &)> &write)
{
    QTextDocument *document = browser->document();
    document->clear();
    QTextCursor cursor(document);
    write(cursor);
}

// The document of a view's working, made on whichever thread calls this.
RazborShown Worked(RazborView view, bool fromLine, const std::function<bool()> &cancelled)
{
    // A problem or a cancelled run leaves the document null. Show does not touch the document when
    // there is a problem, so none is laid out for it.
    RazborShown shown{std::move(view), nullptr, fromLine};
    if (!shown.view.problem.isEmpty() || (cancelled && cancelled()))
        return shown;
    auto document = std::make_unique<QTextDocument>();
    document->setDefaultFont(BookFont(12));
    document->setDocumentMargin(10);
    // The document is generated, not edited, so no undo history is kept for its insertions.
    document->setUndoRedoEnabled(false);
    QTextCursor cursor(document.get());
    WriteWorking(cursor, shown.view.steps, shown.view.blank);
    // The document may have been made off the GUI thread, so it is given up here and goes to the
    // view only through ShowDocument.
    shown.working = Released(std::move(document));
    return shown;
}

// The name serves twice: as the object name, and as the letter BuildControls reads back for the
// label in front of the field.
QLineEdit *CoefficientField(const QString &name, QWidget *parent)
{
    auto *field = new QLineEdit(parent);
    field->setObjectName(name);
    field->setPlaceholderText(QStringLiteral("0"));
    field->setMaxLength(kLongestField);
    field->setFont(BookFont(13));
    field->setMinimumWidth(110);
    return field;
}

// The line holds whatever the fields may make, so a mirrored equation is never cut.
constexpr int kLongestLine = 3 * kLongestField + 100;

QLabel *FieldName(const QString &name, QLineEdit *field, QWidget *parent)
{
    auto *label = new QLabel(QStringLiteral("<i>%1</i> =").arg(name), parent);
    label->setFont(BookFont(13));
    label->setBuddy(field);
    return label;
}

} // namespace

// The first Show runs after Connect, yet queues no update, because the mirroring it does blocks
// the fields' signals. It bypasses job_, so the hint is there before the event loop starts.
RazborWindow::RazborWindow(QWidget *parent)
    : QMainWindow(parent),
      job_([this](RazborShown shown) { Show(std::move(shown)); },
           [this](const QString &error) { CurrentDialogs().ErrorBox(kTitle, error); })
{
    setWindowTitle(kTitle);
    setObjectName(QStringLiteral("razbor"));
    BuildControls();
    BuildMenus();
    Connect();
    // An empty line needs no working out: the window opens with its hint.
    Show(Worked(ViewOfEquation({}), true, {}));
    resize(1000, 680);
    line->setFocus(Qt::TabFocusReason);
}

void RazborWindow::BuildControls()
{
    auto *central = new QWidget(this);
    auto *column = new QVBoxLayout(central);
    column->setContentsMargins(12, 10, 12, 10);
    column->setSpacing(8);

    auto *typed = new QHBoxLayout;
    typed->setSpacing(6);
    line = new QLineEdit(central);
    line->setObjectName(QStringLiteral("line"));
    line->setPlaceholderText(QStringLiteral("например: x(x + 4) = 12,  x^4 − 5x^2 + 4 = 0,  3/(x − 1) + 1/(x + 1) = 2"));
    line->setMaxLength(kLongestLine);
    line->setFont(BookFont(13));
    line->setToolTip(QStringLiteral("Уравнение, неравенство (< > <= >= ≤ ≥), квадратный трёхчлен или дробь "
                                    "так, как их пишут в тетради: x или х, степень ^ или ², "
                                    "умножение * · × или без знака, деление / или :, десятичная запятая, "
                                    "скобки ( ) и [ ]. Enter при ошибке ставит курсор туда, где она."));
    // The filter sits on the line and on each coefficient field, so the keypad's decimal key acts
    // alike in all four.
    line->installEventFilter(this);
    auto *lineName = new QLabel(QStringLiteral("&Уравнение:"), central);
    lineName->setBuddy(line);
    typed->addWidget(lineName);
    typed->addWidget(line, 1);
    column->addLayout(typed);

    auto *fields = new QHBoxLayout;
    fields->setSpacing(6);
    auto *fieldsName = new QLabel(QStringLiteral("или коэффициенты <i>a</i><i>x</i>² + <i>b</i><i>x</i> + <i>c</i> = 0:"),
                                  central);
    fields->addWidget(fieldsName);
    fields->addSpacing(8);
    fieldA = CoefficientField(QStringLiteral("a"), central);
    fieldB = CoefficientField(QStringLiteral("b"), central);
    fieldC = CoefficientField(QStringLiteral("c"), central);
    for (QLineEdit *field : {fieldA, fieldB, fieldC}) {
        fields->addWidget(FieldName(field->objectName(), field, central));
        fields->addWidget(field, 1);
        fields->addSpacing(14);
        field->installEventFilter(this);
    }
    column->addLayout(fields);

    // The equation is set off above the working without frame, background or scroll bars, so it
    // reads as part of the window. Show fits its height to the document.
    equation = new FormulaView(central);
    equation->setObjectName(QStringLiteral("equation"));
    equation->document()->setDefaultFont(BookFont(17));
    equation->document()->setDocumentMargin(2);
    equation->setFrameShape(QFrame::NoFrame);
    equation->viewport()->setAutoFillBackground(false);
    equation->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    equation->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    equation->setLineWrapMode(QTextEdit::NoWrap);
    // Reached by a click, for selecting text, but left out of the Tab chain set at the end of this
    // method.
    equation->setFocusPolicy(Qt::ClickFocus);
    equation->setMinimumHeight(QFontMetrics(BookFont(17)).height() * 2);
    // A pasted coefficient of thousands of digits must not widen the window
    // past the screen: the line is clipped here and shown whole in the working.
    equation->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    column->addWidget(equation);

    problem = new QLabel(central);
    problem->setObjectName(QStringLiteral("problem"));
    // The message quotes what the user typed, which must show as typed.
    problem->setTextFormat(Qt::PlainText);
    problem->setWordWrap(true);
    problem->setStyleSheet(QStringLiteral("color: #c0261b;"));
    problem->hide();
    column->addWidget(problem);

    auto *split = new QSplitter(Qt::Horizontal, central);
    working = new FormulaView(split);
    working->setObjectName(QStringLiteral("working"));
    // A QTextBrowser would otherwise follow a clicked link and replace the working with its
    // target.
    working->setOpenLinks(false);
    // A coefficient of a thousand digits has no blank to break at.
    working->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    parabola = new ParabolaWidget(split);
    split->addWidget(working);
    split->addWidget(parabola);
    split->setStretchFactor(0, 3);
    split->setStretchFactor(1, 2);
    split->setChildrenCollapsible(false);
    // Starting widths. The window's 1000 pixels less two margins of 12 leave 976, so the splitter
    // scales 580 and 400 down slightly; later resizing shares the change 3 to 2.
    split->setSizes({580, 400});
    column->addWidget(split, 1);

    setCentralWidget(central);
    // Tab runs from the line through a, b and c to the working. The calls must go in this order,
    // each one continuing from the widget the last one placed.
    setTabOrder(line, fieldA);
    setTabOrder(fieldA, fieldB);
    setTabOrder(fieldB, fieldC);
    setTabOrder(fieldC, working);
}

// Keeps the actions that Connect wires up later; only the quit command is connected here. Menus
// stand in the order they are added, so «Окно» comes between «Файл» and «Справка».
void RazborWindow::BuildMenus()
{
    QMenu *file = menuBar()->addMenu(QStringLiteral("&Файл"));
    copyAction = file->addAction(QStringLiteral("&Копировать разбор"));
    copyAction->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C));
    printAction = file->addAction(QStringLiteral("&Печать…"));
    printAction->setShortcut(QKeySequence::Print);
    pdfAction = file->addAction(QStringLiteral("&Сохранить в PDF…"));
    pdfAction->setShortcut(QKeySequence::Save);
    odtAction = file->addAction(QStringLiteral("Сохранить в &ODT…"));
    docxAction = file->addAction(QStringLiteral("Сохранить как &DOCX…"));
    file->addSeparator();
    QAction *quit = file->addAction(QStringLiteral("&Выход"));
    quit->setShortcut(QKeySequence::Quit);
    // Closing the windows, rather than quitting outright, sends each its close event.
    connect(quit, &QAction::triggered, qApp, &QApplication::closeAllWindows);

    AddWindowMenu(this, std::nullopt);

    QMenu *help = menuBar()->addMenu(QStringLiteral("&Справка"));
    helpAction = help->addAction(QStringLiteral("&Как пользоваться"));
    helpAction->setShortcut(QKeySequence::HelpContents);
}

// Listens to textChanged, not textEdited, so that text set by showEquation or inserted by the
// event filter is worked out too. The price is that code which must not start an update has to
// block the signals itself, as the two mirroring methods do.
void RazborWindow::Connect()
{
    connect(line, &QLineEdit::textChanged, this, &RazborWindow::LineChanged);
    connect(line, &QLineEdit::returnPressed, this, &RazborWindow::LineEntered);
    for (QLineEdit *field : {fieldA, fieldB, fieldC}) {
        connect(field, &QLineEdit::textChanged, this, &RazborWindow::FieldsChanged);
        connect(field, &QLineEdit::returnPressed, this, [this, field] { NextField(field); });
    }
    connect(copyAction, &QAction::triggered, this, &RazborWindow::Copy);
    connect(printAction, &QAction::triggered, this, &RazborWindow::Print);
    connect(pdfAction, &QAction::triggered, this, &RazborWindow::SavePdf);
    connect(odtAction, &QAction::triggered, this, &RazborWindow::SaveOdt);
    connect(docxAction, &QAction::triggered, this, &RazborWindow::SaveDocx);
    connect(helpAction, &QAction::triggered, this, &RazborWindow::ShowHelp);
}

// Each setText that changes a field runs FieldsChanged, but they share one queued update. The
// direct call to Update asks for the working before the window comes forward.
void RazborWindow::showEquation(const QString &a, const QString &b, const QString &c)
{
    fieldA->setText(a);
    fieldB->setText(b);
    fieldC->setText(c);
    Update();
    BringToFront(this);
    // With the Tab reason QLineEdit selects its whole text, so the next key typed replaces it.
    fieldA->setFocus(Qt::TabFocusReason);
}

// The one-line counterpart: setText runs LineChanged, which makes the line the way in before
// Update looks.
void RazborWindow::showEquation(const QString &text)
{
    line->setText(text);
    Update();
    BringToFront(this);
    line->setFocus(Qt::TabFocusReason);
}

bool RazborWindow::eventFilter(QObject *watched, QEvent *event)
{
    // The keypad's decimal key types the separator of the user's locale,
    // whatever the key map puts on it.
    if (event->type() == QEvent::KeyPress) {
        // The event type was checked just above, which is what makes this cast valid.
        auto *key = static_cast<QKeyEvent *>(event);
        auto *field = qobject_cast<QLineEdit *>(watched);
        if (field && (key->modifiers() & Qt::KeypadModifier)
            && (key->key() == Qt::Key_Period || key->key() == Qt::Key_Comma)) {
            // With a Russian locale the key gives a comma even where the key map sends a point.
            // The insertion replaces a selection and emits textChanged, as typing does.
            field->insert(QLocale().decimalPoint());
            // The key is used up here; passing it on would type a second separator.
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

// A change of locale works the current text out again. fromLine_ is left alone, so the same way in
// is read.
void RazborWindow::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LocaleChange)
        Schedule();
    QMainWindow::changeEvent(event);
}

void RazborWindow::LineChanged()
{
    // Set before the update is queued. Update reads the flag when it runs, so if both ways in were
    // edited meanwhile, the last edit decides.
    fromLine_ = true;
    Schedule();
}

void RazborWindow::FieldsChanged()
{
    fromLine_ = false;
    Schedule();
}

void RazborWindow::Schedule()
{
    // Typing fast changes the text faster than a huge equation is worked
    // out: one update serves all the keys that came in meanwhile.
    if (updatePending_)
        return;
    updatePending_ = true;
    // A zero timer fires once control is back in the event loop. With this window as its context,
    // it does not fire after the window is gone.
    QTimer::singleShot(0, this, &RazborWindow::Update);
}

void RazborWindow::Update()
{
    // Cleared before the request, so an edit that comes while the job is working queues an update
    // of its own.
    updatePending_ = false;
    if (fromLine_) {
        // The texts are copied here, on the GUI thread; the job must not read the widgets, which
        // belong to that thread.
        job_.Request([text = line->text()](const auto &cancelled) {
            return Worked(ViewOfEquation(text, cancelled), true, cancelled);
        });
    } else {
        job_.Request([a = fieldA->text(), b = fieldB->text(), c = fieldC->text()](const auto &cancelled) {
            return Worked(ViewOf(a, b, c, cancelled), false, cancelled);
        });
    }
}

// Takes a finished result, from job_ or from the constructor. A problem changes only the message,
// so view_ and everything made from it still match the equation on screen.
void RazborWindow::Show(RazborShown shown)
{
    // Stored for good and bad results alike: a readable equation brings 0, which clears the place
    // of an earlier message.
    problemPosition_ = shown.view.problemPosition;
    if (!shown.view.problem.isEmpty()) {
        // Everything else keeps showing the last equation that could be read.
        problem->setText(shown.view.problem);
        problem->show();
    } else {
        problem->hide();
        problem->clear();
        // The view moves first, since the equation, the picture and the mirrors below all read
        // view_. The document and fromLine are separate members of `shown` and remain usable.
        view_ = std::move(shown.view);
        Refill(equation, [this](QTextCursor &cursor) { WriteEquation(cursor, view_.equation, view_.blank); });
        equation->setFixedHeight(
            std::max(equation->minimumHeight(), int(std::ceil(equation->document()->size().height()))));
        ShowDocument(*working, std::move(shown.working));
        parabola->SetPicture(view_.picture);
        setWindowTitle(view_.heading);
        // The result's own flag is used, not fromLine_, which tells of the latest edit and may
        // have changed since this result was asked for.
        if (shown.fromLine)
            MirrorInFields();
        else
            MirrorInLine();
    }
    // Sent for a problem too, so a listener learns of every result that was shown.
    Q_EMIT ViewShown();
}

void RazborWindow::MirrorInFields()
{
    // A line in standard form shows its coefficients; any other leaves the
    // fields empty, without the zeros an empty field stands for.
    const bool standard = view_.fields.size() == 3;
    QLineEdit *const fields[3] = {fieldA, fieldB, fieldC};
    for (int i = 0; i < 3; ++i) {
        QLineEdit *field = fields[i];
        // Without this, setText would run FieldsChanged, make the fields the way in and work the
        // equation out again from its own mirror.
        const QSignalBlocker quiet(field);
        // Equal text is left alone, because setText moves the cursor and drops the field's undo
        // history. A line such as 2x² + 3x = 0 leaves c empty, with 0 as its placeholder.
        if (field->text() != (standard ? view_.fields[i] : QString()))
            field->setText(standard ? view_.fields[i] : QString());
        field->setPlaceholderText(standard ? QStringLiteral("0") : QString());
    }
}

void RazborWindow::MirrorInLine()
{
    // An earlier line not in standard form may have emptied the placeholders; now that the fields
    // are the way in, an empty one counts as 0 again.
    for (QLineEdit *field : {fieldA, fieldB, fieldC})
        field->setPlaceholderText(QStringLiteral("0"));
    if (line->text() == view_.line)
        return;
    // Typed over rather than set, so Ctrl+Z in the line brings back the
    // equation it held.
    const QSignalBlocker quiet(line);
    // Selecting everything lets the insertion below replace the old text. The line to show is
    // empty when all three fields are, and then the selection is just deleted.
    line->selectAll();
    if (view_.line.isEmpty())
        line->del();
    else
        line->insert(view_.line);
    // Shows the start of a long equation rather than its end.
    line->setCursorPosition(0);
}

// The position counts from 1 and the cursor from 0: a message naming character 5 puts the cursor
// at 4, just before it. Position 0 names no place, so the whole line is selected.
void RazborWindow::LineEntered()
{
    // The working follows the typing already; Enter takes the cursor to
    // the place a message names, or makes the line ready for the next equation.
    // Every character before the one a message names was read, so none is
    // beyond the Basic Multilingual Plane: positions and indexes agree.
    if (problem->isVisible() && problemPosition_ > 0)
        line->setCursorPosition(int(problemPosition_) - 1);
    else
        line->selectAll();
}

// Enter goes round from a to b to c and back to a; the Tab reason selects the text of the field it
// reaches.
void RazborWindow::NextField(QLineEdit *field)
{
    QLineEdit *next = field == fieldA ? fieldB : field == fieldB ? fieldC : fieldA;
    next->setFocus(Qt::TabFocusReason);
}

// Builds the page for print and PDF afresh from view_: heading, equation, graph, then the working.
// The steps come from PageOf, not from view_.steps, whose long numbers are cut for the screen.
std::unique_ptr<QTextDocument> RazborWindow::PageDocument() const
{
    auto document = std::make_unique<QTextDocument>();
    document->setDefaultFont(BookFont(12));
    document->setDocumentMargin(0);
    document->setUndoRedoEnabled(false);
    QTextOption wrap = document->defaultTextOption();
    wrap.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    document->setDefaultTextOption(wrap);

    const QImage picture = GraphImage();
    // The size in layout units, 300 by 256, not the 900 by 768 pixels of the image; with the pixel
    // size the graph would be three times too large on the page.
    const QSizeF shown = picture.deviceIndependentSize();
    const QUrl source(QStringLiteral("razbor://parabola.png"));
    // The image format below names this same URL; that is how the document finds the picture
    // without any file.
    document->addResource(QTextDocument::ImageResource, source, picture);

    const RazborPage page = PageOf(view_);
    // A third-level heading, as HTML would set it.
    QTextCursor cursor(document.get());
    QTextBlockFormat heading;
    heading.setHeadingLevel(3);
    heading.setTopMargin(14);
    heading.setBottomMargin(12);
    QTextCharFormat headingText;
    headingText.setFontWeight(QFont::Bold);
    // One step above the normal size, relative to the document's 12-point font.
    headingText.setProperty(QTextFormat::FontSizeAdjustment, 1);
    cursor.setBlockFormat(heading);
    cursor.insertText(view_.heading, headingText);

    QTextCharFormat large;
    large.setFontPointSize(16);
    cursor.insertBlock(StepFormat(), large);
    WriteEquation(cursor, page.equation, view_.blank);
    // An empty character format drops the 16 points of the equation, so the working returns to the
    // default font.
    cursor.insertBlock(StepFormat(), QTextCharFormat());
    if (!view_.blank) {
        QTextImageFormat image;
        image.setName(source.toString());
        image.setWidth(shown.width());
        image.setHeight(shown.height());
        // Inserted ahead of the steps and floated right, so that the working runs down beside the
        // graph.
        cursor.insertImage(image, QTextFrameFormat::FloatRight);
    }
    WriteWorking(cursor, page.steps, view_.blank);
    return document;
}

QImage RazborWindow::GraphImage() const
{
    // Three times as sharp as the screen's, for paper.
    const QSize shown(300, 256);
    // 300 by 256 times 3 gives 900 by 768 pixels. With the pixel ratio set before the painter
    // starts, drawing still uses coordinates up to 300 by 256.
    constexpr int sharper = 3;
    QImage picture(shown * sharper, QImage::Format_RGB32);
    picture.setDevicePixelRatio(sharper);
    // A new QImage holds uninitialised pixels, so it is filled before painting.
    picture.fill(Qt::white);
    QPainter painter(&picture);
    QFont labels = font();
    labels.setPointSizeF(9);
    painter.setFont(labels);
    PaintParabola(painter, QRectF(QPointF(0, 0), QSizeF(shown)), view_.picture);
    return picture;
}

void RazborWindow::Copy()
{
    QApplication::clipboard()->setText(view_.workingText);
}

void RazborWindow::Print()
{
    // Building the page or printing may throw, and an exception must not leave a slot for Qt's
    // event loop; it becomes an error box instead.
    try {
        const std::unique_ptr<QTextDocument> document = PageDocument();
        PrintWithDialog(this, *document, DocumentTitle());
    } catch (const std::exception &error) {
        CurrentDialogs().ErrorBox(kTitle, QString::fromUtf8(error.what()));
    }
}

void RazborWindow::SavePdf()
{
    // The page is built inside the callback, so a cancelled file dialog costs no layout, and an
    // exception from building or writing reaches the handler in SaveAs.
    SaveAs(QStringLiteral("pdf"), QStringLiteral("PDF (*.pdf)"), [this](const QString &path) {
        const std::unique_ptr<QTextDocument> document = PageDocument();
        WriteSheetPdf(*document, path, DocumentTitle());
    });
}

void RazborWindow::SaveOdt()
{
    SaveAs(QStringLiteral("odt"), QStringLiteral("OpenDocument (*.odt)"), [this](const QString &path) {
        // Written from the working itself rather than from the page document. With nothing typed,
        // a null image goes in place of the graph.
        WriteWorkingOdt(view_.working, view_.heading, DocumentTitle(), view_.blank ? QImage() : GraphImage(), path);
    });
}

void RazborWindow::SaveDocx()
{
    SaveAs(QStringLiteral("docx"), QStringLiteral("Документ Word (*.docx)"), [this](const QString &path) {
        WriteWorkingDocx(view_.working, view_.heading, DocumentTitle(), view_.blank ? QImage() : GraphImage(), path);
    });
}

// The common path of the three save commands: propose a name, ask, write, report. `write` is
// called before this returns, so the callbacks may capture `this`.
void RazborWindow::SaveAs(const QString &suffix, const QString &filter,
                          const std::function<void(const QString &)> &write)
{
    // The location can come back empty; the home folder is proposed then. For an inequality saved
    // as PDF the name offered is «Разбор неравенства.pdf».
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    const QString proposed = QDir(folder.isEmpty() ? QDir::homePath() : folder)
                                 .filePath(view_.heading + QStringLiteral(".") + suffix);
    const std::optional<QString> path = CurrentDialogs().NewFileName(this, proposed, filter);
    // No path means the user cancelled, which is not an error and shows no message.
    if (!path)
        return;
    try {
        write(*path);
    } catch (const std::exception &error) {
        CurrentDialogs().ErrorBox(kTitle, QString::fromUtf8(error.what()));
    }
}

// Uses the shortened equation text, so a coefficient of thousands of digits does not end up whole
// in a print job's name.
QString RazborWindow::DocumentTitle() const { return view_.heading + QStringLiteral(" ") + view_.equationTitle; }

void RazborWindow::ShowHelp() { ShowHelpPage(QStringLiteral("razbor")); }

} // namespace tamvel::practice
