// The real message boxes and print dialog, built as the program shows them,
// and Qt's own texts in the user's language.
#include "window_test.h"

#include "application.h"
#include "dialogs.h"

#include <QAbstractPrintDialog>
#include <QAction>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextEdit>
#include <QTextLayout>
#include <QTimer>

#include <memory>

namespace {

using tamvel::BoxIcon;

const BoxIcon kIcons[] = {BoxIcon::None, BoxIcon::Stop, BoxIcon::Information};

// Looks the field up by object name through the whole box; with no such child it gives null, so
// the tests check the result before they use it.
QTextEdit *MessageOf(QDialog *box) { return box->findChild<QTextEdit *>(QStringLiteral("message")); }

// Every line of the laid-out message fits the width it is shown in, and the
// message is either shown at its full height or scrolls to it.
void ExpectWhollyVisible(QDialog *box)
{
    // A failed ASSERT here leaves only this helper: the calling test goes on with its next line
    // and next row.
    QTextEdit *message = MessageOf(box);
    ASSERT_NE(message, nullptr);
    // The viewport is the part that shows text, without the field's frame and scroll bar, so a
    // line hidden under the bar counts as cut.
    const int width = message->viewport()->width();
    // A block is one paragraph of the text, and its layout holds the lines that paragraph was
    // wrapped into. Text with 400 line feeds gives 401 blocks, the last one empty. The line number
    // in a failure starts again at 0 in each block.
    for (QTextBlock block = message->document()->begin(); block.isValid(); block = block.next()) {
        const QTextLayout *layout = block.layout();
        for (int i = 0; i < layout->lineCount(); ++i)
            ASSERT_LE(layout->lineAt(i).naturalTextWidth(), width) << "line " << i << " is cut";
    }
    const int height = int(message->document()->size().height());
    // What does not fit must be reachable by scrolling. With a document 900 high in a viewport of
    // 400, the bar has to go to at least 500, or the last lines could never be brought into view.
    if (height > message->viewport()->height()) {
        EXPECT_GE(message->verticalScrollBar()->maximum(), height - message->viewport()->height());
    }
}

class BoxTest : public WindowTest {};

// Reading the text back as plain text shows whether it was taken literally: had it been parsed as
// HTML, the tags would be gone, the entities decoded and the runs of blanks collapsed.
TEST_F(BoxTest, TheTextIsShownAsItIs)
{
    const char *texts[] = {
        "'<b>12</b>3' is not a valid floating point value.",
        "&OK &amp; <br> <!-- -->",
        "Данные записаны в файл",
        "two\nlines",
        "   blanks   around   ",
    };
    for (const BoxIcon icon : kIcons) {
        for (const char *text : texts) {
            SCOPED_TRACE(text);
            const auto box = tamvel::MakeMessageBox(icon, QStringLiteral("Tamvel01"), QString::fromUtf8(text));
            ASSERT_NE(MessageOf(box.get()), nullptr);
            EXPECT_EQ(MessageOf(box.get())->toPlainText(), QString::fromUtf8(text));
            EXPECT_EQ(box->windowTitle(), QStringLiteral("Tamvel01"));
        }
    }
}

TEST_F(BoxTest, ALongTextIsWrappedAnywhereAndTheBoxFitsTheScreen)
{
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    struct Row {
        const char *name;
        QString text;
    };
    // The first three rows hold runs of 300 or more characters with no blank to break at, so
    // wrapping at words alone would leave a line too wide. The last row tests height instead, with
    // many lines that need no wrapping.
    const Row rows[] = {
        {"300 characters without a blank", QString(300, u'1')},
        {"a long word among short ones",
         QStringLiteral("'") + QString(301, u'9') + QStringLiteral("-' is not a valid floating point value.")},
        {"100 000 characters", QString(100'000, u'0')},
        {"many short lines", QStringLiteral("line\n").repeated(400)},
    };
    for (const BoxIcon icon : kIcons) {
        for (const Row &row : rows) {
            SCOPED_TRACE(row.name);
            const auto box = tamvel::MakeMessageBox(icon, QStringLiteral("Tamvel01"), row.text);
            box->show();
            // The lines are measured against the viewport, so the window has to be up and laid out
            // before any size is read.
            ASSERT_TRUE(QTest::qWaitForWindowExposed(box.get()));
            EXPECT_LE(box->width(), screen.width());
            EXPECT_LE(box->height(), screen.height());
            // Half the screen at most, with room for a scroll bar.
            EXPECT_LE(MessageOf(box.get())->viewport()->width(), screen.width() / 2);
            ExpectWhollyVisible(box.get());
            box->hide();
        }
    }
}

TEST_F(BoxTest, OnePlainOkThatEnterAndEscPress)
{
    for (const BoxIcon icon : kIcons) {
        // Qt gives the main Enter key and the keypad one different codes, so both are tried. Each
        // key closes its box, hence a new box for every pair of icon and key.
        for (const int key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape}) {
            const auto box = tamvel::MakeMessageBox(icon, QStringLiteral("Tamvel01"), QStringLiteral("Text"));
            // The search goes through all levels of the box, so a second push button anywhere in
            // it fails the count.
            const QList<QPushButton *> buttons = box->findChildren<QPushButton *>();
            ASSERT_EQ(buttons.size(), 1);
            EXPECT_EQ(buttons[0]->text(), QStringLiteral("OK"));
            EXPECT_TRUE(buttons[0]->icon().isNull());
            // The icon left of the text, or none.
            const auto *picture = box->findChild<QLabel *>(QStringLiteral("icon"));
            // The label must exist exactly when an icon was asked for: BoxIcon::None may not leave
            // an empty one behind.
            EXPECT_EQ(picture != nullptr, icon != BoxIcon::None);
            if (picture) {
                EXPECT_FALSE(picture->pixmap().isNull());
            }

            box->show();
            // Qt reports a focus widget only for the active window, so being exposed is not enough
            // here.
            ASSERT_TRUE(QTest::qWaitForWindowActive(box.get()));
            EXPECT_EQ(QApplication::focusWidget(), buttons[0]);
            // The key goes to the focused button, as a user's would. Escape means nothing to a
            // button and passes on to the dialog, which closes on it.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
            EXPECT_FALSE(box->isVisible()) << "key " << key;
        }
    }
}

TEST_F(BoxTest, TheBoxOpensCentredOnTheScreen)
{
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    for (const QString &text : {QStringLiteral("Short"), QString(5000, u'x')}) {
        const auto box = tamvel::MakeMessageBox(BoxIcon::None, QStringLiteral("Tamvel01"), text);
        QRect shown;
        // exec() blocks until the box is closed, so this must be queued first. It runs inside
        // exec()'s own event loop, once the box is shown, notes the frame and ends the loop with
        // accept().
        QTimer::singleShot(0, box.get(), [&] {
            shown = box->frameGeometry();
            box->accept();
        });
        box->exec();
        // One pixel is allowed for whole-number rounding. On a screen 1920 wide starting at 0 the
        // centre is 959; a frame 401 wide would need to start at 759.5, and placed at 760 its
        // centre is 960.
        EXPECT_LE(std::abs(shown.center().x() - screen.center().x()), 1) << shown.width();
        EXPECT_LE(std::abs(shown.center().y() - screen.center().y()), 1) << shown.height();
    }
}

TEST_F(BoxTest, ThePrintDialogOffersNoRange)
{
    QPrinter printer;
    // Starts from a range of pages 2 to 3, since a new printer already has AllPages and the last
    // check would then prove nothing.
    printer.setPrintRange(QPrinter::PageRange);
    printer.setFromTo(2, 3);
    const auto dialog = tamvel::MakePrintDialog(nullptr, printer);
    for (const auto option : {QAbstractPrintDialog::PrintPageRange, QAbstractPrintDialog::PrintSelection,
                              QAbstractPrintDialog::PrintCurrentPage, QAbstractPrintDialog::PrintToFile})
        EXPECT_FALSE(dialog->testOption(option)) << option;
    dialog->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
    // Qt's range group ("Pages from", "Pages", "Page Set"), under the
    // dialog's "Options" part, shows with a CUPS-enabled Qt all the same.
    for (QPushButton *button : dialog->findChildren<QPushButton *>()) {
        if (button->text().contains(QStringLiteral("Options")))
            button->click();
    }
    // These object names belong to Qt's own dialog. The ASSERT keeps a missing group from passing
    // as a hidden one.
    const QWidget *range = dialog->findChild<QWidget *>(QStringLiteral("gbPrintRange"));
    ASSERT_NE(range, nullptr);
    // isVisibleTo is also false when a parent between the widget and the dialog is hidden, which
    // is why the options are opened first.
    EXPECT_FALSE(range->isVisibleTo(dialog.get()));
    EXPECT_TRUE(dialog->findChild<QWidget *>(QStringLiteral("copies"))->isVisibleTo(dialog.get()));
    dialog->accept();
    EXPECT_EQ(printer.printRange(), QPrinter::AllPages);
}

// Qt's own texts follow the user's language; the program's own do not.
class TranslationTest : public WindowTest {
protected:
    // Translations hold for the whole application, and TearDown runs even after a failed ASSERT,
    // so Russian texts cannot reach later tests that look for English ones.
    void TearDown() override
    {
        tamvel::LoadQtTranslations(QLocale::c());
        WindowTest::TearDown();
    }
};

TEST_F(TranslationTest, QtSpeaksRussianAndTheProgramsTextsStay)
{
    ASSERT_TRUE(tamvel::LoadQtTranslations(QLocale(QLocale::Russian, QLocale::Russia)))
        << "Qt's Russian translations are missing (Debian: qt6-translations-l10n)";

    // The fields' context menu.
    QLineEdit field;
    const QMenu *menu = field.createStandardContextMenu(); // the field owns it
    QStringList entries;
    for (const QAction *action : menu->actions()) {
        if (!action->isSeparator())
            entries << action->text();
    }
    // Without this an empty menu would pass, as the loop below would check nothing.
    ASSERT_FALSE(entries.isEmpty());
    for (const QString &entry : entries) {
        // One Cyrillic letter is enough, because an entry may also carry its shortcut in Latin
        // letters.
        EXPECT_TRUE(entry.contains(QRegularExpression(QStringLiteral("[А-Яа-я]")))) << entry.toStdString();
    }

    // The file dialogs' own title; the filter stays the program's.
    QFileDialog save(nullptr, QString(), QString(), QStringLiteral("Текстовые файлы (*.txt)"));
    save.setAcceptMode(QFileDialog::AcceptSave);
    // A native dialog would bring the platform's own texts; Qt's translations show only in Qt's
    // own dialog.
    save.setOption(QFileDialog::DontUseNativeDialog);
    save.show();
    EXPECT_NE(save.windowTitle(), QStringLiteral("Save As"));
    EXPECT_EQ(save.nameFilters(), QStringList{QStringLiteral("Текстовые файлы (*.txt)")});
    save.hide();

    // The boxes keep their "OK" and "Information".
    const auto box = tamvel::MakeMessageBox(BoxIcon::Information, QStringLiteral("Information"),
                                            QStringLiteral("Данные записаны в файл"));
    // Russian is still loaded at this point, so a button text taken from Qt could come out
    // translated.
    EXPECT_EQ(box->findChild<QPushButton *>()->text(), QStringLiteral("OK"));
    EXPECT_EQ(box->windowTitle(), QStringLiteral("Information"));

    // Back to English where Qt has no translation.
    EXPECT_FALSE(tamvel::LoadQtTranslations(QLocale::c()));
    // A new field and menu, because the texts of the first menu were fixed when it was made.
    QLineEdit englishField;
    const QMenu *english = englishField.createStandardContextMenu();
    EXPECT_TRUE(english->actions().front()->text().contains(QStringLiteral("Undo")));
}

} // namespace

namespace {

// The question of a title and a check box: set from what is proposed, and OK
// only while the line holds more than blanks.
TEST(TextAndChoiceDialog, ShowsWhatIsProposedAndOkNeedsText)
{
    auto parent = std::make_unique<QWidget>();
    const auto dialog = tamvel::MakeTextAndChoiceDialog(parent.get(), QStringLiteral("Серия для тренажёра"),
                                                        QStringLiteral("&Название:"), QStringLiteral("&Контрольная"),
                                                        {QStringLiteral("Карточки"), true});
    auto *text = dialog->findChild<QLineEdit *>(QStringLiteral("text"));
    auto *choice = dialog->findChild<QCheckBox *>(QStringLiteral("choice"));
    auto *buttons = dialog->findChild<QDialogButtonBox *>();
    // The three lookups give null when nothing matches, so this comes before the first use of any
    // of them.
    ASSERT_TRUE(text && choice && buttons);
    QPushButton *ok = buttons->button(QDialogButtonBox::Ok);
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Серия для тренажёра"));
    EXPECT_EQ(text->text(), QStringLiteral("Карточки"));
    EXPECT_TRUE(choice->isChecked());
    EXPECT_TRUE(ok->isEnabled());
    // setText sends textChanged but not textEdited, so OK has to follow changes made by code as
    // well as typing.
    text->setText(QStringLiteral("   "));
    EXPECT_FALSE(ok->isEnabled());
    // Blanks around a word do no harm, and OK comes back after having been switched off.
    text->setText(QStringLiteral(" Зачёт "));
    EXPECT_TRUE(ok->isEnabled());
}

} // namespace
