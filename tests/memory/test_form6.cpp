// The result record window: the record line, and the result file it writes,
// byte for byte, through the buttons and the scripted save dialog.
#include "window_test.h"

#include "glob_perem_.h"
#include "numeric.h"
#include "zapis.h"

#include <QFile>
#include <QFontMetrics>
#include <QFileInfo>
#include <QTemporaryDir>

// Failures show texts, not UTF-16 units.
void PrintTo(const QString &text, std::ostream *out) { *out << '"' << text.toStdString() << '"'; }

namespace {

const QString kWritten = QStringLiteral("Данные записаны в файл");
// Written out as bytes, so the expected file contents do not pass through the program's own
// encoder, and a mistake there would show.
const QByteArray kWord1251 = QByteArrayLiteral("\xC4\xE8\xF1\xEA\xF0\xE8\xEC\xE8\xED\xE0\xED\xF2");

// The order of the fields matters: the tables and Store calls fill them by position, so {1, -3, 2,
// 2, 1, 1} means a, b, c, then x1 and x2, then D.
struct Result {
    double a, b, c, x1, x2, D;
};

// Changes only the shared values. The memo and RecordLine follow when Button4 is clicked.
void Store(const Result &r)
{
    glob_perem_::a = r.a;
    glob_perem_::b = r.b;
    glob_perem_::c = r.c;
    glob_perem_::x1 = r.x1;
    glob_perem_::x2 = r.x2;
    glob_perem_::D = r.D;
}

// What the file must hold for a record line: its ASCII as it is, the one
// Russian word as its twelve Windows-1251 bytes, then CR LF.
QByteArray FileBytesOf(const QString &line)
{
    // Only the one word is translated. Any other letter outside ASCII would stay in UTF-8 here and
    // make the comparison fail, so this suits record lines but not free text.
    return line.toUtf8().replace(QStringLiteral("Дискриминант").toUtf8(), kWord1251) + "\r\n";
}

QByteArray Contents(const QString &path)
{
    QFile file(path);
    // The marker keeps a file that cannot be opened apart from one that is empty.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArrayLiteral("<unreadable>");
}

class Form6Test : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        ASSERT_TRUE(dir_.isValid());
        path_ = dir_.filePath(QStringLiteral("data.txt"));
        // The file has to exist before a save, because the window reports "File not found." for a
        // missing one and creates nothing.
        Put(path_, kOld);
        ShowWindow(Form6);
    }

    // Returns nothing because ASSERT_TRUE needs a void function. A failed assertion leaves only
    // Put, and the calling test goes on.
    static void Put(const QString &path, const QByteArray &bytes)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    }

    // "файл записи" with `path` chosen in the save dialog.
    void SaveAs(const QString &path)
    {
        Dialogs().Clear();
        Dialogs().fileAnswers.push_back(path);
        Click(Form6->Button1);
    }

    // The kinds of the boxes in the order they appeared, so one comparison checks their number and
    // sequence before a test reads boxes[1].
    QStringList Kinds()
    {
        QStringList kinds;
        for (const auto &box : Dialogs().boxes)
            kinds << box.kind;
        return kinds;
    }

    // At 27 bytes it is longer than a short record such as "first line" with its line end, 12
    // bytes, so a save that did not cut off the old rest would show.
    const QByteArray kOld = QByteArrayLiteral("previous record\r\nand more\r\n");
    QTemporaryDir dir_;
    QString path_;
};

TEST_F(Form6Test, DesignAtStart)
{
    EXPECT_EQ(Form6->windowTitle(), QStringLiteral("запись решения и подобранных коефф. в файл"));
    EXPECT_EQ(Form6->size(), QSize(532, 143));
    EXPECT_EQ(Form6->Panel1->geometry(), QRect(0, 102, 532, 41));
    EXPECT_EQ(Form6->Label13->text(), QStringLiteral("Запись коеффициентов уравнение вида   ax   + bx + c = 0"));
    EXPECT_EQ(Form6->Label4->text(), QStringLiteral("N"));
    // The exponent stands in the gap after "ax", whatever face is in use.
    const QFontMetrics metrics = Form6->Label13->fontMetrics();
    const QString caption = Form6->Label13->text();
    // Three blanks stand between "ax" and the plus sign, so the text up to three characters before
    // the plus ends right after "ax". The exponent must fit between this point and plusStarts.
    const int axEnds = Form6->Label13->x() + metrics.horizontalAdvance(caption.left(caption.indexOf(u'+') - 3));
    const int plusStarts = Form6->Label13->x() + metrics.horizontalAdvance(caption.left(caption.indexOf(u'+')));
    EXPECT_GE(Form6->Label14->x(), axEnds);
    EXPECT_LE(Form6->Label14->x() + Form6->Label14->fontMetrics().horizontalAdvance(u'2'), plusStarts);
    EXPECT_LT(Form6->Label14->y(), Form6->Label13->y());
    EXPECT_TRUE(Form6->Memo1->toPlainText().isEmpty());
    EXPECT_EQ(Form6->Memo1->font().pixelSize(), 11);
    EXPECT_FALSE(Form6->Memo1->font().bold());
    EXPECT_EQ(Form6->Button4->font().pixelSize(), 16);
    EXPECT_TRUE(Form6->Button4->font().bold());

    // The memo comes first; Tab then runs through the panel's buttons.
    ExpectTabChain(Form6->Memo1, {Form6->Button1, Form6->Button3, Form6->Button4, Form6->Memo1});

    // The panel keeps to the bottom edge.
    Form6->resize(600, 200);
    // The window is 57 taller, so the panel moves from 102 to 159, keeps its height of 41 and
    // takes the full width of 600.
    EXPECT_EQ(Form6->Panel1->geometry(), QRect(0, 159, 600, 41));
}

struct RecordCase {
    const char *name;
    char32_t separator;
    Result result;
    // UTF-8 text, to be read with fromUtf8() before it is compared.
    const char *line;
};

const RecordCase kRecords[] = {
    {"worked example", U',', {1, -3, 2, 2, 1, 1},
     " a  = 1,00;  b = -3,00;  c = 2,00;  x1 = 2,00;  x2 = 1,00;   Дискриминант = 1,00"},
    {"all zero after start-up", U',', {0, 0, -0.0, 0, -0.0, 0},
     " a  = 0,00;  b = 0,00;  c = 0,00;  x1 = 0,00;  x2 = 0,00;   Дискриминант = 0,00"},
    {"exponent form from 99999.5 on", U',', {100000, -123456, 99999.5, 99999.4, 1e300, -0.004},
     " a  = 1E05;  b = -1,2346E05;  c = 1E05;  x1 = 99999,00;  x2 = 1E300;   Дискриминант = 0,00"},
    {"point separator, five significant digits", U'.', {0, -2.5, 1.23456, 0.005, -1234.567, 6.25},
     " a  = 0.00;  b = -2.50;  c = 1.23;  x1 = 0.01;  x2 = -1234.60;   Дискриминант = 6.25"},
};

TEST_F(Form6Test, RecordLineShownAndWrittenByteForByte)
{
    for (const RecordCase &row : kRecords) {
        SCOPED_TRACE(row.name);
        // Has to be set before Button4 is clicked, since the line is put together at that click.
        tamvel::SetDecimalSeparator(row.separator);
        Store(row.result);
        Click(Form6->Button4);
        const QString line = QString::fromUtf8(row.line);
        EXPECT_EQ(RecordLine, line);
        // The memo holds the record and a line end, so an empty second line follows it. Only the
        // first line goes to the file.
        EXPECT_EQ(Form6->Memo1->toPlainText(), line + u'\n');
        EXPECT_EQ(Form6->Label4->text(), QStringLiteral("0"));

        // The old contents are put back for every row, so a save that wrote nothing could not pass
        // on the previous row's result.
        Put(path_, kOld);
        SaveAs(path_);
        EXPECT_EQ(Contents(path_), FileBytesOf(line));
        ASSERT_EQ(Kinds(), (QStringList{QStringLiteral("save"), QStringLiteral("information")}));
        EXPECT_EQ(Dialogs().boxes[1].caption, QStringLiteral("Information"));
        EXPECT_EQ(Dialogs().boxes[1].text, kWritten);
        EXPECT_EQ(glob_perem_::D, row.result.D) << "writing never changes CurrentResult";
    }
    // Counted in characters. In UTF-8 the same line takes 92 bytes, as each of the twelve Russian
    // letters needs two.
    EXPECT_EQ(QString::fromUtf8(kRecords[0].line).size(), 80);
    EXPECT_TRUE(Contents(path_).contains(kWord1251));
}

TEST_F(Form6Test, OnlyTheMemosFirstLineIsWritten)
{
    // The text is set in the memo directly, without Button4, which shows that the memo and not
    // RecordLine is what gets saved. The third row's bytes are split after \xA0 because the zeros
    // that follow would be read as part of the hex escape.
    struct Row {
        const char *name;
        QString memo;
        QByteArray file;
    } rows[] = {
        {"several lines", QStringLiteral("first line\nsecond\nthird"), "first line\r\n"},
        {"a line wider than the memo", QString(300, u'7'), QByteArray(300, '7') + "\r\n"},
        {"no-break space kept", QStringLiteral("1\u00A0000 № ё"), "1\xA0" "000 \xB9 \xB8\r\n"},
        {"empty first line", QStringLiteral("\nsecond"), "\r\n"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        Form6->Memo1->setPlainText(row.memo);
        SaveAs(path_);
        EXPECT_EQ(Contents(path_), row.file);
        EXPECT_EQ(Kinds(), (QStringList{QStringLiteral("save"), QStringLiteral("information")}));
    }

    // What the user types is what gets written.
    Click(Form6->Button4);
    // The record from Button4 is cleared and the memo given the focus, so the keys pressed next
    // are all it contains. Return starts a second line, which must not be written.
    Form6->Memo1->clear();
    Form6->Memo1->setFocus();
    Type(QStringLiteral("x = 1 и 2"));
    Press(Qt::Key_Return);
    Type(QStringLiteral("not this"));
    SaveAs(path_);
    EXPECT_EQ(Contents(path_), QByteArray("x = 1 \xE8 2\r\n"));
}

TEST_F(Form6Test, BeforeAnyRecordAnEmptyLineIsWritten)
{
    // Button4 has not been clicked, so the memo is empty. The save still succeeds and replaces the
    // old record with a bare line end.
    SaveAs(path_);
    EXPECT_EQ(Contents(path_), QByteArray("\r\n"));
    EXPECT_EQ(Dialogs().Texts().last(), kWritten);
    EXPECT_EQ(Form6->Label4->text(), QStringLiteral("N"));
}

TEST_F(Form6Test, SaveDialogProposesDataTxtThenTheLastChoice)
{
    Click(Form6->Button1); // cancelled: the queue is empty
    ASSERT_EQ(Dialogs().boxes.size(), 1u);
    EXPECT_EQ(Dialogs().boxes[0].kind, QStringLiteral("save"));
    EXPECT_EQ(Dialogs().boxes[0].caption, QStringLiteral("Текст (*.txt)"));
    EXPECT_EQ(Dialogs().boxes[0].text, QStringLiteral("data.txt"));
    EXPECT_EQ(Contents(path_), kOld) << "a cancel changes nothing";

    const QString missing = dir_.filePath(QStringLiteral("missing.txt"));
    SaveAs(missing);
    SaveAs(path_);
    // A box's text is the name proposed when the dialog opened, so this second dialog shows the
    // choice made in the first.
    EXPECT_EQ(Dialogs().boxes[0].text, missing) << "a confirmed dialog keeps its choice, even when writing failed";
    Dialogs().Clear();
    Click(Form6->Button1);
    EXPECT_EQ(Dialogs().boxes[0].text, path_);
}

TEST_F(Form6Test, FailuresShowTheErrorAndKeepThePreviousRecord)
{
    Click(Form6->Button4);
    // /dev/full is a Linux device on which every write fails for lack of space, error number 28.
    // It can be opened, so unlike the other two rows the failure comes while writing.
    struct Row {
        const char *name;
        QString path;
        QString error;
    } rows[] = {
        {"missing file", dir_.filePath(QStringLiteral("absent.txt")), QStringLiteral("File not found.")},
        {"missing folder", dir_.filePath(QStringLiteral("absent/data.txt")), QStringLiteral("Invalid filename.")},
        {"write fails midway", QStringLiteral("/dev/full"), QStringLiteral("I/O error 28.")},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        SaveAs(row.path);
        ASSERT_EQ(Kinds(), (QStringList{QStringLiteral("save"), QStringLiteral("error")}));
        EXPECT_EQ(Dialogs().boxes[1].caption, QStringLiteral("Tamvel01"));
        EXPECT_EQ(Dialogs().boxes[1].text, row.error);
        // The device exists before the test and after it, so the check that nothing was created
        // applies only to the other rows.
        if (row.path != QStringLiteral("/dev/full")) {
            EXPECT_FALSE(QFileInfo::exists(row.path)) << "nothing is created";
        }
    }
    EXPECT_EQ(Contents(path_), kOld);
}

TEST_F(Form6Test, ACharacterWindows1251CannotHoldIsRefusedNotReplaced)
{
    // Neither "²" nor the minus sign U+2212 exists in Windows-1251. The message names the first
    // one met, and the old contents must survive, so the refusal has to come before the file is
    // touched.
    Form6->Memo1->setPlainText(QStringLiteral("x² − 4 = 0"));
    SaveAs(path_);
    ASSERT_EQ(Kinds(), (QStringList{QStringLiteral("save"), QStringLiteral("error")}));
    EXPECT_EQ(Dialogs().boxes[1].text,
              QStringLiteral("Символ «²» (U+00B2) нельзя записать в файл в кодировке Windows-1251."));
    EXPECT_EQ(Contents(path_), kOld);
}

TEST_F(Form6Test, WritingAgainReplacesTheRecord)
{
    Store({0, -3, 2, 2, 1, 0.25});
    Click(Form6->Button4);
    SaveAs(path_);
    // A copy is needed, because the next click on Button4 changes RecordLine.
    const QString first = RecordLine;

    Store({1, 2, 1, -1, -1, 0});
    // Saved without clicking Button4 in between, so the memo still holds the first record although
    // the shared values have changed.
    SaveAs(path_);
    EXPECT_EQ(Contents(path_), FileBytesOf(first)) << "the memo does not follow CurrentResult by itself";

    // Clicked twice to show that Label4 does not count the records: it still reads 0.
    Click(Form6->Button4);
    Click(Form6->Button4);
    EXPECT_EQ(Form6->Label4->text(), QStringLiteral("0"));
    SaveAs(path_);
    EXPECT_EQ(Contents(path_), FileBytesOf(RecordLine));
    // Makes sure the two records really differ; otherwise the comparison before it would also pass
    // with the old file.
    EXPECT_NE(RecordLine, first);
}

TEST_F(Form6Test, ExitHidesAndKeepsEverything)
{
    Store({1, -3, 2, 2, 1, 1});
    Click(Form6->Button4);
    SaveAs(path_);
    const QString memo = Form6->Memo1->toPlainText();
    // The button only hides the window. The memo, the label and the dialog's last file name must
    // all be there when it is shown again.
    Click(Form6->Button3);
    EXPECT_FALSE(Form6->isVisible());
    ShowWindow(Form6);
    EXPECT_EQ(Form6->Memo1->toPlainText(), memo);
    EXPECT_EQ(Form6->Label4->text(), QStringLiteral("0"));
    EXPECT_EQ(Form6->SaveDialog1.FileName, path_);
}

} // namespace
