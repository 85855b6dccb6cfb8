// The real modal boxes and dialogs, and the scripted stand-in for tests.
#include "dialogs.h"

#include "application.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTextDocument>
#include <QTextEdit>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace tamvel {

namespace {

// Keeps the one Dialogs object that the program's boxes go through. CurrentDialogs hands out what
// is stored here and SetDialogs swaps it, so a caller reaches either RealDialogs, which builds a
// Qt dialog and blocks in exec, or ScriptedDialogs, which records the request and answers at once
// from a queue. The message, print and text-and-choice dialogs are built by Make functions and run
// separately, so they can be examined without being opened. Both classes report a cancel alike: no
// value for a name or text, false for a yes-or-no answer.
std::unique_ptr<Dialogs> &Slot()
{
    // Built on the first call, so even a call made during static initialisation finds the real
    // dialogs.
    static std::unique_ptr<Dialogs> dialogs = std::make_unique<RealDialogs>();
    return dialogs;
}

// Opens centred on the screen, as the system's message boxes do, wherever
// the program's windows are.
class CentredBox : public QDialog {
public:
    using QDialog::QDialog;

    // QDialog::exec is virtual, so the centring also happens for callers that hold the box as a
    // plain QDialog. The size has to be settled before the frame is read, and the move has to come
    // before the base exec shows the box.
    int exec() override
    {
        adjustSize();
        winId(); // the platform knows the frame's size once the window exists
        // The difference between centre and top left is half the frame. A 400 by 200 frame at the
        // origin has its centre at (199, 99); on a 1920 by 1080 area centred at (959, 539) the box
        // moves to (760, 440).
        const QRect frame = frameGeometry();
        if (const QScreen *where = screen())
            move(where->availableGeometry().center() - (frame.center() - frame.topLeft()));
        return QDialog::exec();
    }
};

// Anything but Stop gets the information picture. MakeMessageBox does not call this for
// BoxIcon::None.
QStyle::StandardPixmap PixmapOf(BoxIcon icon)
{
    return icon == BoxIcon::Stop ? QStyle::SP_MessageBoxCritical : QStyle::SP_MessageBoxInformation;
}

// Qt's mixed wrapping (at blanks, anywhere in a word longer than the line)
// scans the rest of a word again for every line it fills: a field of 100 000
// digits in an error message took seconds. A word that long fills whole lines
// anyway, so such a message simply wraps anywhere.
constexpr qsizetype kLongWord = 2000;

// Length of the longest run without white space, found in one pass: the run restarts at 0 on a
// blank or line break. "ab cde" counts 1, 2, 0, 1, 2, 3 and gives 3; an empty text gives 0.
qsizetype LongestWord(const QString &text)
{
    qsizetype longest = 0;
    qsizetype current = 0;
    for (const QChar ch : text) {
        current = ch.isSpace() ? 0 : current + 1;
        longest = std::max(longest, current);
    }
    return longest;
}

// The message as plain text, wrapped at blanks and, where a word is longer
// than the line, anywhere inside it; at most half the screen wide, and the
// whole box at most three quarters of the screen high (a longer text
// scrolls).
QTextEdit *MessageText(QDialog *box, const QString &text, int reservedHeight)
{
    auto *area = new QTextEdit(box);
    area->setObjectName(QStringLiteral("message"));
    area->setReadOnly(true);
    area->setFrameShape(QFrame::NoFrame);
    area->setFocusPolicy(Qt::ClickFocus); // OK keeps the focus, as in every box
    area->setContextMenuPolicy(Qt::NoContextMenu);
    // Both wrap modes can break inside a word, so no line needs sideways scrolling.
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setLineWrapMode(QTextEdit::WidgetWidth);
    area->setWordWrapMode(LongestWord(text) <= kLongWord ? QTextOption::WrapAtWordBoundaryOrAnywhere
                                                         : QTextOption::WrapAnywhere);
    area->viewport()->setAutoFillBackground(false);
    QPalette palette = area->palette();
    // A text edit paints its background with Base; giving it the window's colour makes the message
    // look like part of the box.
    palette.setColor(QPalette::Base, palette.color(QPalette::Window));
    area->setPalette(palette);
    // The measuring document below also has no margin. The two must agree in margin, font and
    // wrapping, or the computed height would not fit the text shown.
    area->document()->setDocumentMargin(0);
    area->setPlainText(text);

    // Measured apart from the widget, whose document follows its own width.
    QTextDocument measure;
    measure.setDocumentMargin(0);
    measure.setDefaultFont(area->font());
    measure.setDefaultTextOption(area->document()->defaultTextOption());
    measure.setPlainText(text);
    // Starting at 1 keeps the width positive for an empty message. The extra pixel per line keeps
    // a line that fits exactly from being wrapped by rounding.
    int longest = 1;
    for (const QString &line : text.split(u'\n'))
        longest = std::max(longest, area->fontMetrics().horizontalAdvance(line) + 1);
    // The fixed rectangle only serves a box that has no screen to ask.
    const QRect screen = box->screen() ? box->screen()->availableGeometry() : QRect(0, 0, 1024, 768);
    // Short messages keep their natural width. On a screen 1024 wide the limit is 512, so a line
    // of 300 stays at 300 and one of 900 is wrapped at 512.
    const int width = std::min(longest, screen.width() / 2);
    measure.setTextWidth(width);
    int height = int(std::ceil(measure.size().height()));
    int scrollBar = 0;
    // The height left for text once the rest of the box has its share, but at least three lines
    // however small the screen. With 768 pixels and 54 reserved it is 576 - 54 = 522.
    const int room = std::max(screen.height() * 3 / 4 - reservedHeight, 3 * area->fontMetrics().lineSpacing());
    if (height > room) {
        height = room;
        // The scroll bar takes its width from the text area. Adding that width keeps the lines as
        // wide as they were measured, so the wrapping does not change.
        scrollBar = area->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, area);
    }
    area->setFixedSize(width + scrollBar, height);
    return area;
}

} // namespace

// Builds the box without showing it; the caller owns it, and the child widgets go with it. The
// grid has the picture and the message in the first row and the button centred below both.
std::unique_ptr<QDialog> MakeMessageBox(BoxIcon icon, const QString &caption, const QString &text)
{
    auto box = std::make_unique<CentredBox>();
    box->setWindowTitle(caption);
    box->setModal(true);
    auto *layout = new QGridLayout(box.get());
    // The box always follows its contents' size, so the user cannot resize it. MessageText
    // therefore has to fix the message's size beforehand.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    const QStyle *style = box->style();
    const int spacing = 2 * style->pixelMetric(QStyle::PM_LayoutHorizontalSpacing, nullptr, box.get());
    // A style may answer -1 when it has no single spacing value; doubled that is -2, and 12 is
    // used instead. A spacing of 8 gives 16.
    layout->setHorizontalSpacing(std::max(spacing, 12));
    layout->setVerticalSpacing(10);

    // A plain "OK" of our own: Qt's standard button would take an icon from
    // the style and its text from the translations.
    auto *ok = new QPushButton(QStringLiteral("OK"), box.get());
    ok->setObjectName(QStringLiteral("ok"));
    ok->setIcon(QIcon());
    ok->setDefault(true);
    ok->setAutoDefault(true);
    QObject::connect(ok, &QPushButton::clicked, box.get(), &QDialog::accept);

    const QMargins margins = layout->contentsMargins();
    // What the box needs vertically besides the message. It is computed before MessageText, which
    // subtracts it from three quarters of the screen's height.
    const int reserved = margins.top() + margins.bottom() + layout->verticalSpacing() + ok->sizeHint().height();
    QTextEdit *message = MessageText(box.get(), text, reserved);

    // Column of the message. With a picture it becomes 1 and the button spans two columns; without
    // one it stays 0 and the button spans one, so OK is centred under the whole content either
    // way.
    int column = 0;
    if (icon != BoxIcon::None) {
        const int size = style->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, box.get());
        auto *picture = new QLabel(box.get());
        picture->setObjectName(QStringLiteral("icon"));
        picture->setPixmap(style->standardIcon(PixmapOf(icon), nullptr, box.get()).pixmap(size, size));
        layout->addWidget(picture, 0, column++, Qt::AlignTop);
    }
    layout->addWidget(message, 0, column, Qt::AlignVCenter);
    layout->addWidget(ok, 1, 0, 1, column + 1, Qt::AlignHCenter);
    ok->setFocus();
    return box;
}

Dialogs &CurrentDialogs() { return *Slot(); }

// After the swap the parameter holds the previous object, which goes back to the caller, who can
// reinstall it later. The argument must not be null, because CurrentDialogs dereferences the slot
// without a check.
std::unique_ptr<Dialogs> SetDialogs(std::unique_ptr<Dialogs> dialogs)
{
    std::swap(Slot(), dialogs);
    return dialogs;
}

void RealDialogs::ErrorBox(const QString &caption, const QString &text)
{
    // The temporary box lives until the end of this statement, so it is destroyed only after exec
    // has returned.
    MakeMessageBox(BoxIcon::Stop, caption, text)->exec();
}

void RealDialogs::ShowMessage(const QString &caption, const QString &text)
{
    MakeMessageBox(BoxIcon::None, caption, text)->exec();
}

void RealDialogs::InformationDlg(const QString &text)
{
    MakeMessageBox(BoxIcon::Information, QStringLiteral("Information"), text)->exec();
}

std::optional<QString> RealDialogs::SaveFileName(QWidget *parent, const QString &proposed,
                                                 const QString &filter)
{
    // No overwrite question: the chosen file is meant to be replaced.
    const QString name = QFileDialog::getSaveFileName(parent, QString(), proposed, filter, nullptr,
                                                      QFileDialog::DontConfirmOverwrite);
    // Qt reports a cancelled dialog as an empty name.
    if (name.isEmpty())
        return std::nullopt;
    return name;
}

std::optional<QString> RealDialogs::NewFileName(QWidget *parent, const QString &proposed,
                                                const QString &filter)
{
    // Without the option used in SaveFileName, Qt itself asks before an existing file is chosen.
    const QString name = QFileDialog::getSaveFileName(parent, QString(), proposed, filter);
    if (name.isEmpty())
        return std::nullopt;
    return name;
}

bool RealDialogs::Question(const QString &caption, const QString &text)
{
    QMessageBox box(QMessageBox::Question, caption, text, QMessageBox::NoButton);
    // Plain text keeps Qt from reading markup in a message that happens to contain tags.
    box.setTextFormat(Qt::PlainText);
    QPushButton *yes = box.addButton(QStringLiteral("&Да"), QMessageBox::YesRole);
    QPushButton *no = box.addButton(QStringLiteral("&Нет"), QMessageBox::NoRole);
    box.setDefaultButton(no);
    // Esc and closing the window count as the second button, so only a deliberate press of the
    // first gives true.
    box.setEscapeButton(no);
    box.exec();
    return box.clickedButton() == yes;
}

std::optional<QString> RealDialogs::OpenFileName(QWidget *parent, const QString &proposed,
                                                 const QString &filter)
{
    // The file need not exist for the dialog; opening it reports what is wrong.
    QFileDialog dialog(parent, QString(), proposed, filter);
    // AnyFile accepts a typed name that does not exist, where ExistingFile would refuse it within
    // the dialog.
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    if (!proposed.isEmpty())
        dialog.selectFile(proposed);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().front();
}

std::optional<QString> RealDialogs::FolderName(QWidget *parent, const QString &proposed)
{
    // Here the proposal is the starting directory, not a preselected entry.
    QFileDialog dialog(parent, QString(), proposed);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().front();
}

// The dialog keeps a pointer to the printer, so the printer must outlive it. The settings the user
// accepts are written into that same printer.
std::unique_ptr<QPrintDialog> MakePrintDialog(QWidget *parent, QPrinter &printer)
{
    printer.setPrintRange(QPrinter::AllPages);
    auto dialog = std::make_unique<QPrintDialog>(&printer, parent);
    // The printer and its settings only: every page, never to a file.
    dialog->setOptions(QAbstractPrintDialog::PrintShowPageSize | QAbstractPrintDialog::PrintCollateCopies);
    // With a CUPS printer, Qt 6.4 offers its page-range group all the same
    // (pages "from/to", a page list and the all/odd/even page set, sent to the
    // server) and shows it again each time the dialog opens. Kept in a hidden
    // holder, the group stays at "all pages" and is never seen.
    if (auto *range = dialog->findChild<QWidget *>(QStringLiteral("gbPrintRange"))) {
        // A child of a hidden widget stays invisible even when show is called on it, which is why
        // the group is moved rather than just hidden. The dialog owns the holder and, through it,
        // the group.
        auto *holder = new QWidget(dialog.get());
        holder->hide();
        range->setParent(holder);
    }
    return dialog;
}

bool RealDialogs::PrintDialog(QWidget *parent, QPrinter &printer)
{
    return MakePrintDialog(parent, printer)->exec() == QDialog::Accepted;
}

// Builds the dialog without running it. The object names set here are what AskTextAndChoice uses
// to find the two answers again, so they must change together.
std::unique_ptr<QDialog> MakeTextAndChoiceDialog(QWidget *parent, const QString &caption, const QString &label,
                                                 const QString &choice, const TextAndChoice &proposed)
{
    auto dialog = std::make_unique<QDialog>(parent);
    dialog->setWindowTitle(caption);
    auto *layout = new QVBoxLayout(dialog.get());
    auto *prompt = new QLabel(label, dialog.get());
    auto *text = new QLineEdit(proposed.text, dialog.get());
    text->setObjectName(QStringLiteral("text"));
    text->setMinimumWidth(text->fontMetrics().averageCharWidth() * 50);
    prompt->setBuddy(text);
    auto *box = new QCheckBox(choice, dialog.get());
    box->setObjectName(QStringLiteral("choice"));
    box->setChecked(proposed.checked);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, dialog.get());
    layout->addWidget(prompt);
    layout->addWidget(text);
    layout->addWidget(box);
    layout->addWidget(buttons);
    QPushButton *ok = buttons->button(QDialogButtonBox::Ok);
    const auto blank = [text] { return text->text().trimmed().isEmpty(); };
    // The text was set before the signal is connected, so the first state of OK has to be set by
    // hand; later edits go through textChanged. A proposal of blanks alone leaves OK disabled.
    ok->setEnabled(!blank());
    QObject::connect(text, &QLineEdit::textChanged, ok, [ok, blank] { ok->setEnabled(!blank()); });
    QObject::connect(buttons, &QDialogButtonBox::accepted, dialog.get(), &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog.get(), &QDialog::reject);
    text->selectAll();
    text->setFocus();
    return dialog;
}

std::optional<TextAndChoice> RealDialogs::AskTextAndChoice(QWidget *parent, const QString &caption,
                                                           const QString &label, const QString &choice,
                                                           const TextAndChoice &proposed)
{
    const auto dialog = MakeTextAndChoiceDialog(parent, caption, label, choice, proposed);
    if (dialog->exec() != QDialog::Accepted)
        return std::nullopt;
    // Read while the dialog still exists, since it owns both widgets. The text is trimmed as in
    // the check on OK, so " a " comes back as "a".
    return TextAndChoice{dialog->findChild<QLineEdit *>(QStringLiteral("text"))->text().trimmed(),
                         dialog->findChild<QCheckBox *>(QStringLiteral("choice"))->isChecked()};
}

QStringList ScriptedDialogs::Texts() const
{
    QStringList texts;
    for (const Box &box : boxes)
        texts << box.text;
    return texts;
}

// The box is stored before the callback runs, and the callers take their answer only after this
// returns. A callback can therefore inspect the list and still queue the answer to the very box it
// is called for.
void ScriptedDialogs::Record(Box box)
{
    boxes.push_back(box);
    if (onBox)
        onBox(boxes.back());
}

// Takes one answer per dialog. A null entry is consumed and cancels just that dialog: with null
// and then "a.txt" queued, the first dialog is cancelled and the second gets "a.txt".
std::optional<QString> ScriptedDialogs::NextFileAnswer()
{
    if (fileAnswers.empty())
        return std::nullopt;
    const QString answer = fileAnswers.front();
    fileAnswers.pop_front();
    if (answer.isNull())
        return std::nullopt;
    return answer;
}

void ScriptedDialogs::ErrorBox(const QString &caption, const QString &text)
{
    Record({QStringLiteral("error"), caption, text});
}

void ScriptedDialogs::ShowMessage(const QString &caption, const QString &text)
{
    Record({QStringLiteral("message"), caption, text});
}

void ScriptedDialogs::InformationDlg(const QString &text)
{
    Record({QStringLiteral("information"), QStringLiteral("Information"), text});
}

std::optional<QString> ScriptedDialogs::SaveFileName(QWidget *, const QString &proposed,
                                                     const QString &filter)
{
    // File dialogs have no caption of their own, so the filter is kept in that place and the
    // proposed name in the text.
    Record({QStringLiteral("save"), filter, proposed});
    return NextFileAnswer();
}

std::optional<QString> ScriptedDialogs::NewFileName(QWidget *, const QString &proposed,
                                                    const QString &filter)
{
    Record({QStringLiteral("save-new"), filter, proposed});
    return NextFileAnswer();
}

std::optional<QString> ScriptedDialogs::OpenFileName(QWidget *, const QString &proposed,
                                                     const QString &filter)
{
    Record({QStringLiteral("open"), filter, proposed});
    return NextFileAnswer();
}

std::optional<QString> ScriptedDialogs::FolderName(QWidget *, const QString &proposed)
{
    Record({QStringLiteral("folder"), QString(), proposed});
    return NextFileAnswer();
}

bool ScriptedDialogs::Question(const QString &caption, const QString &text)
{
    Record({QStringLiteral("question"), caption, text});
    if (questionAnswers.empty())
        return false;
    const bool answer = questionAnswers.front();
    questionAnswers.pop_front();
    return answer;
}

bool ScriptedDialogs::PrintDialog(QWidget *, QPrinter &)
{
    // The printer is left untouched; only the request and its answer matter here.
    Record({QStringLiteral("print"), QString(), QString()});
    if (printAnswers.empty())
        return false;
    const bool answer = printAnswers.front();
    printAnswers.pop_front();
    return answer;
}

std::optional<TextAndChoice> ScriptedDialogs::AskTextAndChoice(QWidget *, const QString &caption, const QString &label,
                                                               const QString &, const TextAndChoice &proposed)
{
    // Label "Name" with "abc" proposed and checked is recorded as "Name|abc|x", unchecked as
    // "Name|abc|". The check box's own label is not recorded.
    Record({QStringLiteral("ask"), caption, label + u'|' + proposed.text + (proposed.checked ? QStringLiteral("|x") : QStringLiteral("|"))});
    if (askAnswers.empty())
        return std::nullopt;
    const auto answer = askAnswers.front();
    askAnswers.pop_front();
    return answer;
}

// Reads the title at the time of the call, so Application must already be set. Going through
// CurrentDialogs lets a script catch this box too.
void ShowMessage(const QString &text) { CurrentDialogs().ShowMessage(Application->Title, text); }

void MessageDlgInformation(const QString &text) { CurrentDialogs().InformationDlg(text); }

} // namespace tamvel
