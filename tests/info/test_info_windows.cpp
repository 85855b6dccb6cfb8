// The three information windows: their texts, the HELP button and the memo.
#include "window_test.h"

#include "Tamvel01.h"
#include "Tamvel01_.h"
#include "about_.h"
#include "application.h"
#include "controls.h"
#include "kakVnosit12_.h"
#include "oUravn_.h"
#include "resch_nepoln_.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>

#include <iterator>

// Stays outside the unnamed namespace so that argument-dependent lookup finds it beside QString.
// GoogleTest would otherwise print the string as a container of single characters.
void PrintTo(const QString &text, std::ostream *out) { *out << '"' << text.toStdString() << '"'; }

namespace {

// Look-alike letters are spelled out: "Усли" begins with a Cyrillic U, HELP
// is Latin, and "Р.S." is a Cyrillic Er before a Latin S.
const QString kForm9Note = QStringLiteral("Квадратичные уравнения известны давно.\u0423сли вы хотите "
                                          "побольше узнать о них, то нажмите клавише \"HELP\"");
// Compared exactly, so the spelling and the double spaces, as after "учителей", are part of the
// expectation.
const QString kForm10Paragraph = QStringLiteral(
    "Программа написана, чтобы поднять настроение учителей  математики, бывшим учителем "
    "математики. Работая в школе я затруднялся сразу подставить коеффициенты в квадратное "
    "уравнение, чтобы решение, которое ищет ребенок выглядело \"красиво\", т.е. было в целых.  "
    "Эта воспоминание подвигло меня на сочинение этой учебной в общем-то программы. Удачи Вам!");
// One entry for each paragraph of the memo. Leading blanks, and trailing ones such as that after
// "принтере,", count in the comparison.
const QStringList kForm12Lines = {
    QStringLiteral("Для работы программы нужно следовать только нескольким правилам:"),
    QStringLiteral("- не оставлять пустых мест в заполняемых полях;"),
    QStringLiteral("- следовать указания;"),
    QStringLiteral("- при записи результатов в файл искать файл записи результатов"),
    QStringLiteral("  в той директории, в которой находится программа"),
    QStringLiteral("- помнить, что печатает результаты программа на принтере, "),
    QStringLiteral("  установленном \"по умолчанию\""),
    QStringLiteral("  \u0420.S. Пока печатаем только один результат. "),
    QStringLiteral("         Буду стараться сделать так, чтобы результаты \"накапливались\","),
    QStringLiteral("         но пока этого не получается."),
};

// Walks the document by text blocks. A block is a paragraph, so a line that wraps on screen still
// gives one entry, and an empty line gives an empty entry.
QStringList Lines(const QPlainTextEdit *memo)
{
    QStringList lines;
    for (QTextBlock block = memo->document()->begin(); block.isValid(); block = block.next())
        lines << block.text();
    return lines;
}

class InfoWindowsTest : public WindowTest {};

TEST_F(InfoWindowsTest, Texts)
{
    EXPECT_EQ(Form9->Label1->text(), kForm9Note);
    EXPECT_EQ(Form9->Button1->text(), QStringLiteral("выход"));
    // This button carries an icon and no caption.
    EXPECT_TRUE(Form9->BitBtn1->text().isEmpty());
    EXPECT_EQ(Lines(Form12->Memo1), kForm12Lines);
    EXPECT_EQ(Form12->Button1->text(), QStringLiteral("выход"));
    EXPECT_EQ(Form10->Label2->text(), kForm10Paragraph);
    // Checks that there is some text without fixing its wording.
    EXPECT_FALSE(Form10->Label1->text().isEmpty());
    EXPECT_EQ(Form10->Button1->text(), QStringLiteral("выход"));
}

// The labels have a fixed size and clip: every text must fit in its box.
TEST_F(InfoWindowsTest, FixedLabelsHoldTheirWholeText)
{
    struct Row {
        const char *name;
        QLabel *label;
        // The box in pixels, and the most lines the text may wrap to at that width.
        int width, height, maxLines;
    };
    const Row rows[] = {
        {"Form9 note", Form9->Label1, 206, 41, 3},
        {"Form10 Label1", Form10->Label1, 89, 41, 3},
        {"Form10 paragraph", Form10->Label2, 209, 145, 11},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // The measurement below wraps at words, so it describes the label only if the label wraps
        // too.
        EXPECT_TRUE(row.label->wordWrap());
        EXPECT_EQ(row.label->size(), QSize(row.width, row.height));
        const QFontMetrics metrics(row.label->font());
        // The width is that of the label, but the height is far larger than needed, so the result
        // is the height the text wants rather than a clipped one.
        const QRect needed = metrics.boundingRect(QRect(0, 0, row.width, 100000),
                                                  Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop,
                                                  row.label->text());
        EXPECT_LE(needed.height(), row.height);
        // The height of one line, measured by the same function on a single letter that cannot
        // wrap.
        const int line = metrics.boundingRect(QRect(0, 0, 1000, 1000), Qt::TextWordWrap, QStringLiteral("Ж")).height();
        // A second limit, independent of the box: the note in Form9 may take three lines even if a
        // smaller font would let a fourth fit into 41 pixels.
        EXPECT_LE(needed.height(), row.maxLines * line);
    }
}

TEST_F(InfoWindowsTest, MemoShowsAllTenLinesWithoutScrolling)
{
    // Shown first, because the layout and the viewport size are settled when the window appears.
    ShowWindow(Form12);
    QPlainTextEdit *memo = Form12->Memo1;
    EXPECT_EQ(memo->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_EQ(memo->lineWrapMode(), QPlainTextEdit::WidgetWidth);
    EXPECT_FALSE(memo->isReadOnly());
    // Every line, wrapped or not, lies inside the visible area.
    QTextCursor end(memo->document());
    end.movePosition(QTextCursor::End);
    // The cursor rectangle is in viewport coordinates, so its bottom tells where the last line
    // ends on screen.
    EXPECT_LE(memo->cursorRect(end).bottom(), memo->viewport()->height());
    // Needed with the check above: in a scrolled memo the last line would also be inside while the
    // first ones were not.
    EXPECT_EQ(memo->verticalScrollBar()->value(), 0);
}

TEST_F(InfoWindowsTest, HelpButtonSetsTheFileAndAsksForContextOne)
{
    ShowWindow(Form9);
    // The starting state matters; with a name already set the check after the click would prove
    // nothing.
    EXPECT_TRUE(tamvel::Application->HelpFile.isEmpty());
    Click(Form9->BitBtn1);
    EXPECT_EQ(tamvel::Application->HelpFile, QStringLiteral("TAMVEL.HLP"));
    // Stops before the indexing below if the request was not recorded.
    ASSERT_EQ(Help().requests.size(), 1u);
    EXPECT_EQ(Help().requests[0].file, QStringLiteral("TAMVEL.HLP"));
    EXPECT_EQ(Help().requests[0].context, 1);
    // A request by context number carries no keyword; the F1 help is the one that fills it.
    EXPECT_TRUE(Help().requests[0].keyword.isEmpty());
    EXPECT_TRUE(Form9->isVisible());

    // Every press names the file again before it asks.
    tamvel::Application->HelpFile = QStringLiteral("OTHER.HLP");
    Click(Form9->BitBtn1);
    EXPECT_EQ(tamvel::Application->HelpFile, QStringLiteral("TAMVEL.HLP"));
    // Requests add up within a test, so the second press is found at index 1.
    ASSERT_EQ(Help().requests.size(), 2u);
    EXPECT_EQ(Help().requests[1].file, QStringLiteral("TAMVEL.HLP"));
    EXPECT_EQ(Help().requests[1].context, 1);
    EXPECT_TRUE(Dialogs().boxes.empty());
}

TEST_F(InfoWindowsTest, HelpButtonLooksAndTabsAsDesigned)
{
    QPushButton *help = Form9->BitBtn1;
    EXPECT_EQ(help->cursor().shape(), Qt::PointingHandCursor);
    EXPECT_EQ(help->iconSize(), QSize(78, 83));
    // QIcon does not enlarge a pixmap beyond its source, so a full-size result shows that the
    // picture is at least that large.
    EXPECT_EQ(help->icon().pixmap(QSize(78, 83)).size(), QSize(78, 83));
    EXPECT_EQ(Form9->Image1->pixmap().size(), QSize(121, 117));
    EXPECT_EQ(Form10->Image1->pixmap().size(), QSize(84, 113));

    ShowWindow(Form9);
    // The exit button has the focus at first, and a single Tab has to reach the HELP button.
    EXPECT_EQ(Focused(), Form9->Button1);
    Press(Qt::Key_Tab);
    EXPECT_EQ(Focused(), help);
    // The key on the focused button must make the same request as a click.
    Press(Qt::Key_Return);
    ASSERT_EQ(Help().requests.size(), 1u);
    EXPECT_EQ(Help().requests[0].context, 1);
}

// The keyword help of the reduced-equation window finds no file until the
// HELP button has named one.
TEST_F(InfoWindowsTest, KeywordHelpUsesTheFileThatHelpNamed)
{
    ShowWindow(Form2);
    // F1 goes to the focused control, so the focus is set before the key is pressed.
    tamvel::FocusControl(Form2->Button1);
    Press(Qt::Key_F1);
    // HelpFile is still empty, and the key press leads to no request.
    EXPECT_TRUE(Help().requests.empty());

    ShowWindow(Form9);
    Click(Form9->BitBtn1);
    // Form9 was shown last, so Form2 is brought back before the key is pressed again.
    ShowWindow(Form2);
    tamvel::FocusControl(Form2->Button1);
    Press(Qt::Key_F1);
    // Index 0 is the request of the HELP click and index 1 that of F1. The file name passes
    // between the two windows through the shared Application object.
    ASSERT_EQ(Help().requests.size(), 2u);
    EXPECT_EQ(Help().requests[1].file, QStringLiteral("TAMVEL.HLP"));
    EXPECT_EQ(Help().requests[1].keyword, QStringLiteral("F1"));
}

TEST_F(InfoWindowsTest, MemoEditsSurviveHidingUntilTheEnd)
{
    ShowWindow(Form12);
    // The click goes to the viewport, the child widget that receives the mouse events of a
    // QPlainTextEdit.
    QTest::mouseClick(Form12->Memo1->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    ASSERT_EQ(Focused(), Form12->Memo1);
    // The click left the cursor near the top, and the typed text has to follow the last line.
    Form12->Memo1->moveCursor(QTextCursor::End);
    Type(QStringLiteral(" Мои заметки"));
    const QString edited = Form12->Memo1->toPlainText();
    // Proves that the typing arrived; otherwise the later comparisons would pass on an unedited
    // memo.
    ASSERT_TRUE(edited.endsWith(QStringLiteral("не получается. Мои заметки")));

    Form12->close(); // the close box
    EXPECT_FALSE(Form12->isVisible());
    ShowWindow(Form12);
    EXPECT_EQ(Form12->Memo1->toPlainText(), edited);

    // The second way out, after the close box: both must hide the window and keep its text.
    Click(Form12->Button1);
    EXPECT_FALSE(Form12->isVisible());
    ShowWindow(Form12);
    EXPECT_EQ(Form12->Memo1->toPlainText(), edited);

    // A new program run starts from the design again.
    tamvel::DestroyForms();
    // Form12 is read again after this call, so the memo checked next belongs to the newly created
    // form.
    tamvel::CreateForms();
    EXPECT_EQ(Lines(Form12->Memo1), kForm12Lines);
}

TEST_F(InfoWindowsTest, ExitHidesOnlyItsOwnWindow)
{
    struct Row {
        QWidget *window;
        QPushButton *exit;
    };
    // The main window takes no part in the closing and has to stay visible throughout.
    ShowWindow(Form1);
    const Row rows[] = {{Form9, Form9->Button1}, {Form12, Form12->Button1}, {Form10, Form10->Button1}};
    for (const Row &row : rows)
        ShowWindow(row.window);
    // Closes the windows in the order of the table. After the first, the second and third must
    // still be visible; after the second, the third.
    for (size_t closed = 0; closed < std::size(rows); ++closed) {
        SCOPED_TRACE(rows[closed].window->windowTitle().toStdString());
        Click(rows[closed].exit);
        EXPECT_FALSE(rows[closed].window->isVisible());
        EXPECT_TRUE(Form1->isVisible());
        for (size_t other = closed + 1; other < std::size(rows); ++other)
            EXPECT_TRUE(rows[other].window->isVisible());
    }
    // Leaving a window must not bring up a message box.
    EXPECT_TRUE(Dialogs().boxes.empty());
}

} // namespace
