// The saved result viewer: reading a first line through the open dialog,
// printing it as a real job, and a record going round through both windows.
#include "window_test.h"

#include "glob_perem_.h"
#include "numeric.h"
#include "printing.h"
#include "tcht_.h"
#include "textfile.h"
#include "zapis.h"

#include <QFile>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextDocument>

// Failures show texts, not UTF-16 units.
void PrintTo(const QString &text, std::ostream *out) { *out << '"' << text.toStdString() << '"'; }

namespace {

// The scripted dialogs, answering the print dialog as a user who picked a
// PDF file as the printer.
class PdfDialogs : public tamvel::ScriptedDialogs {
public:
    // Where a confirmed print job is written. Form11Test points it into its temporary folder, and
    // the print test checks whether this file exists to tell a printed job from a cancelled one.
    QString pdf;

    bool PrintDialog(QWidget *parent, QPrinter &printer) override
    {
        // The printer is redirected only after a confirmed answer. A cancelled dialog leaves it as
        // it was passed in, so no file can appear at `pdf` because of the dialog.
        const bool confirmed = ScriptedDialogs::PrintDialog(parent, printer);
        if (confirmed) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(pdf);
        }
        return confirmed;
    }
};

// Runs a command-line tool and returns what it printed, read as UTF-8. A tool that fails gives a
// marker text naming it, so a failed comparison shows the reason instead of an empty string.
QString Output(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    // The limit is in milliseconds, one minute. waitForFinished() is also false when the program
    // could not be started at all, for instance because it is not installed.
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return QStringLiteral("<%1 failed>").arg(program);
    return QString::fromUtf8(process.readAllStandardOutput());
}

QString PdfText(const QString &pdf)
{
    // The final "-" sends the text to standard output. simplified() then turns line ends, page
    // breaks and runs of blanks into single spaces, so the expected texts do not depend on where
    // the page wraps.
    return Output(QStringLiteral("pdftotext"), {QStringLiteral("-enc"), QStringLiteral("UTF-8"), pdf, QStringLiteral("-")})
        .simplified();
}

// Picks one "Field: value" line out of pdfinfo's output. `field` goes into the pattern unescaped,
// so it must be a plain word. A field that is not found, or a failed pdfinfo, gives an empty
// string, which toInt() turns into 0.
QString PdfInfo(const QString &pdf, const QString &field)
{
    const QString info = Output(QStringLiteral("pdfinfo"), {QStringLiteral("-enc"), QStringLiteral("UTF-8"), pdf});
    const QRegularExpression line(QStringLiteral("^%1:\\s*(.*)$").arg(field), QRegularExpression::MultilineOption);
    return line.match(info).captured(1);
}

class Form11Test : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        auto dialogs = std::make_unique<PdfDialogs>();
        // The plain pointer has to be taken before the move, which leaves `dialogs` empty. It only
        // borrows the object, so Boxes() is good from here until TearDown.
        dialogs_ = dialogs.get();
        // SetDialogs hands back the dialogs installed before. They are kept so that TearDown can
        // put them in place again before WindowTest cleans up.
        fixtureDialogs_ = tamvel::SetDialogs(std::move(dialogs));
        ASSERT_TRUE(dir_.isValid());
        dialogs_->pdf = dir_.filePath(QStringLiteral("job.pdf"));
        ShowWindow(Form11);
    }

    void TearDown() override
    {
        tamvel::SetDialogs(std::move(fixtureDialogs_));
        WindowTest::TearDown();
    }

    PdfDialogs &Boxes() { return *dialogs_; }

    // Writes `bytes` as they are and returns the full path. Truncation lets one name serve several
    // rows of a table, and the QFile closes on return, so the window reads complete contents.
    QString File(const QString &name, const QByteArray &bytes)
    {
        const QString path = dir_.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
        return path;
    }

    // "поиск" with `path` chosen in the open dialog.
    void Open(const QString &path)
    {
        // Clearing first makes the box numbers count from this click: boxes[0] is the open dialog
        // and boxes[1], if there is one, the error.
        Boxes().Clear();
        Boxes().fileAnswers.push_back(path);
        Click(Form11->Button1);
    }

    // Raw text keeps U+2029 between paragraphs and leaves no-break spaces alone. toPlainText()
    // would turn them into line feeds and ordinary blanks and hide the differences tested below.
    static QString Shown() { return Form11->RichEdit1->document()->toRawText(); }

    QTemporaryDir dir_;

private:
    PdfDialogs *dialogs_ = nullptr;
    std::unique_ptr<tamvel::Dialogs> fixtureDialogs_;
};

TEST_F(Form11Test, DesignAtStart)
{
    EXPECT_EQ(Form11->windowTitle(), QStringLiteral("чтение"));
    EXPECT_EQ(Form11->size(), QSize(463, 96));
    EXPECT_EQ(Form11->RichEdit1->geometry(), QRect(1, 1, 461, 53));
    EXPECT_EQ(Form11->Panel2->geometry(), QRect(0, 55, 463, 41));
    EXPECT_EQ(Form11->RichEdit1->font().pixelSize(), 13);
    EXPECT_TRUE(Shown().isEmpty());
    EXPECT_TRUE(Form11->LoadedFileName.isEmpty());

    // The list closes with RichEdit1 itself: after the third button, Tab has to lead back into the
    // text area.
    ExpectTabChain(Form11->RichEdit1, {Form11->Button1, Form11->Button2, Form11->Button3, Form11->RichEdit1});

    // The window grows by 37 across and 54 down. The text area takes all of it, 461 + 37 = 498 and
    // 53 + 54 = 107, while the panel keeps its height of 41 and moves from 55 to 109.
    Form11->resize(500, 150);
    EXPECT_EQ(Form11->RichEdit1->geometry(), QRect(1, 1, 498, 107));
    EXPECT_EQ(Form11->Panel2->geometry(), QRect(0, 109, 500, 41));
}

TEST_F(Form11Test, ShowsTheFirstLineOfTheFile)
{
    // The explicit length is needed, because a literal starting with a zero byte would otherwise
    // count as empty.
    QByteArray binary("\0", 1);
    for (int byte = 1; byte < 256; ++byte) {
        // These three bytes are left out because they end the line or are dropped, as the rows
        // below show. The other 253 must all come through as text.
        if (byte != '\n' && byte != '\r' && byte != 0x1A)
            binary.append(char(byte));
    }
    // Each row pairs file bytes with the text expected in the window. The Ctrl+Z literal is split
    // because "\x1Acd" would be read as one long hex escape. In the last row the two letters of
    // "Да" are four bytes in UTF-8, so four Windows-1251 characters appear.
    struct Row {
        const char *name;
        QByteArray bytes;
        QString shown;
    } rows[] = {
        {"CR LF", "first\r\nsecond\r\n", QStringLiteral("first")},
        {"LF alone", "first\nsecond\n", QStringLiteral("first")},
        {"a lone CR is dropped", "fi\rrst\r\nsecond", QStringLiteral("first")},
        {"CR CR LF", "first\r\r\n", QStringLiteral("first")},
        {"no line break", " a  = 1;  b", QStringLiteral(" a  = 1;  b")},
        {"empty file", "", QString()},
        {"empty first line", "\r\nsecond", QString()},
        {"Ctrl+Z ends the file", "ab\x1A" "cd\r\n", QStringLiteral("ab")},
        {"Windows-1251", "\xC4\xE8\xF1\xEA = 1,00\r\n", QStringLiteral("Диск = 1,00")},
        {"UTF-8 read as Windows-1251", "\xD0\x94\xD0\xB0\n", QStringLiteral("Р”Р°")},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        const QString path = File(QStringLiteral("f.txt"), row.bytes);
        Open(path);
        EXPECT_EQ(Boxes().boxes.size(), 1u) << "only the open dialog";
        EXPECT_EQ(Shown(), row.shown);
        // The name changes even where nothing is shown: an empty file still counts as a successful
        // read.
        EXPECT_EQ(Form11->LoadedFileName, path);
    }

    Open(File(QStringLiteral("binary.bin"), binary + "\r\ntail"));
    // One character for each byte, the zero byte included; a text cut at the zero would be empty.
    EXPECT_EQ(Shown().size(), binary.size());
    EXPECT_TRUE(Shown().endsWith(QStringLiteral("юя")));

    // A megabyte without a break is shown whole, as paragraphs that the
    // text area lays out only when they come into view.
    Open(File(QStringLiteral("huge.txt"), QByteArray(1 << 20, '7') + "\r\nnext"));
    Form11->grab(); // paints, so the line is laid out
    // The separators come out first, because the viewer put them there itself. What remains must
    // be the 1,048,576 sevens, without "next" from the second line.
    EXPECT_EQ(Shown().remove(QChar::ParagraphSeparator), QString(1 << 20, u'7'));
    EXPECT_GT(Form11->RichEdit1->document()->blockCount(), 100);
    EXPECT_EQ(Boxes().boxes.size(), 1u);
    // With blanks, a paragraph ends after one, as a wrapped line would.
    QByteArray words;
    // The size counts UTF-8 bytes, 31 for each 19-character phrase. The loop stops after 3226
    // phrases, which makes 61,294 bytes once encoded as Windows-1251.
    while (words.size() < 100000)
        words += "Дискриминант 12,5; ";
    words = tamvel::EncodeWindows1251(QString::fromUtf8(words));
    Open(File(QStringLiteral("words.txt"), words));
    const QStringList paragraphs = Shown().split(QChar::ParagraphSeparator);
    EXPECT_GT(paragraphs.size(), 10);
    // The last paragraph is skipped, since it ends where the text does and not at a break the
    // viewer chose.
    for (qsizetype i = 0; i + 1 < paragraphs.size(); ++i)
        EXPECT_TRUE(paragraphs[i].endsWith(u' ')) << "paragraph " << i;
    // Joined without separators, the paragraphs must give the line back exactly, so splitting
    // neither loses nor doubles a blank.
    EXPECT_EQ(paragraphs.join(QString()), tamvel::DecodeWindows1251(words));

    // An ordinary line still wraps between words.
    Open(File(QStringLiteral("f.txt"), "short words"));
    // Checked after the very long lines on the same widget, so a wrap mode changed for them and
    // not restored would show here.
    EXPECT_EQ(Form11->RichEdit1->wordWrapMode(), QTextOption::WrapAtWordBoundaryOrAnywhere);
}

TEST_F(Form11Test, ASecondReadReplacesTextAndTitle)
{
    const QString first = File(QStringLiteral("first.txt"), "one\r\n");
    const QString second = File(QStringLiteral("second.txt"), "two\r\n");
    Open(first);
    Open(second);
    EXPECT_EQ(Shown(), QStringLiteral("two"));
    EXPECT_EQ(Form11->LoadedFileName, second);
}

TEST_F(Form11Test, OpenDialogProposesNothingThenTheLastChoice)
{
    Click(Form11->Button1); // cancelled: the queue is empty
    ASSERT_EQ(Boxes().boxes.size(), 1u);
    EXPECT_EQ(Boxes().boxes[0].kind, QStringLiteral("open"));
    EXPECT_EQ(Boxes().boxes[0].caption, QStringLiteral("Текстовые файлы (*.txt)"));
    EXPECT_EQ(Boxes().boxes[0].text, QString());

    const QString missing = dir_.filePath(QStringLiteral("missing.txt"));
    // The read fails, but the dialog was confirmed, so its choice is still the one proposed next
    // time.
    Open(missing);
    Boxes().Clear();
    Click(Form11->Button1);
    EXPECT_EQ(Boxes().boxes[0].text, missing);
}

TEST_F(Form11Test, CancelAndFailedReadsKeepTextAndTitle)
{
    const QString path = File(QStringLiteral("data.txt"), "record\r\n");
    Open(path);
    // The typed text has to land after "record" in the text area, so both the focus and the cursor
    // are set first. The edited text then tells an untouched window from one that was reloaded.
    Form11->RichEdit1->setFocus();
    Form11->RichEdit1->moveCursor(QTextCursor::End);
    Type(QStringLiteral(" и ещё"));
    const QString typed = QStringLiteral("record и ещё");
    ASSERT_EQ(Shown(), typed);

    Boxes().Clear();
    Click(Form11->Button1); // cancelled
    EXPECT_EQ(Boxes().boxes.size(), 1u);
    EXPECT_EQ(Shown(), typed);
    EXPECT_EQ(Form11->LoadedFileName, path);

    // A missing file and a missing folder give different messages, so the two rows must stay
    // apart.
    struct Row {
        const char *name;
        QString path;
        QString error;
    } rows[] = {
        {"missing file", dir_.filePath(QStringLiteral("absent.txt")), QStringLiteral("File not found.")},
        {"missing folder", dir_.filePath(QStringLiteral("absent/data.txt")), QStringLiteral("Invalid filename.")},
        {"a folder", dir_.path(), QStringLiteral("File access denied.")},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        Open(row.path);
        // Two boxes are expected, the open dialog and then the error. The assertion stops the test
        // before boxes[1] is read from a shorter list.
        ASSERT_EQ(Boxes().boxes.size(), 2u);
        EXPECT_EQ(Boxes().boxes[1].kind, QStringLiteral("error"));
        EXPECT_EQ(Boxes().boxes[1].text, row.error);
        EXPECT_EQ(Shown(), typed);
        EXPECT_EQ(Form11->LoadedFileName, path);
    }
}

TEST_F(Form11Test, PrintingNeedsADefaultPrinterAndPrintsOneTitledJob)
{
    const QString path = File(QStringLiteral("запись.txt"), "record line\r\n");
    Open(path);
    Boxes().Clear();
    Boxes().printAnswers = {true};
    Click(Form11->Button2);
    // The outcome depends on the machine. Without a default printer the print answer queued above
    // is not used, and the test ends in this branch.
    if (QPrinterInfo::defaultPrinter().isNull()) {
        // No printer on this machine: refused before any dialog.
        ASSERT_EQ(Boxes().boxes.size(), 1u);
        EXPECT_EQ(Boxes().boxes[0].kind, QStringLiteral("error"));
        EXPECT_EQ(Boxes().boxes[0].text, QStringLiteral("There is no default printer currently selected."));
        EXPECT_FALSE(QFile::exists(Boxes().pdf));
        return;
    }
    ASSERT_EQ(Boxes().boxes.size(), 1u);
    EXPECT_EQ(Boxes().boxes[0].kind, QStringLiteral("print"));
    EXPECT_EQ(PdfText(Boxes().pdf), QStringLiteral("record line"));
    // The job's title is the full path held in LoadedFileName, not the bare file name.
    EXPECT_EQ(PdfInfo(Boxes().pdf, QStringLiteral("Title")), path);

    // The first job's file has to go, or the check after the cancelled dialog would find it and
    // fail.
    QFile::remove(Boxes().pdf);
    Boxes().Clear();
    Click(Form11->Button2); // the print dialog cancelled
    EXPECT_FALSE(QFile::exists(Boxes().pdf));
}

// The printing routine the print command uses, on a PDF printer: the text
// and the title must reach the job.
TEST_F(Form11Test, PrintedJobCarriesTheTextAndTheTitle)
{
    tamvel::SetDecimalSeparator(U',');
    // The values belong together: x² - 3x + 2 has the discriminant 9 - 8 = 1 and the roots 2 and
    // 1.
    glob_perem_::a = 1, glob_perem_::b = -3, glob_perem_::c = 2;
    glob_perem_::x1 = 2, glob_perem_::x2 = 1, glob_perem_::D = 1;
    // The file is created empty beforehand because Form6 refuses to save to a missing one with
    // "File not found."
    const QString path = File(QStringLiteral("результат.txt"), QByteArray());
    // Form6 is used without being shown, so its handlers are called directly. Button4Click has to
    // come first: it fills the memo whose first line Button1Click saves.
    Form6->Button4Click();
    Boxes().fileAnswers = {path};
    Form6->Button1Click();
    Open(path);
    Form11->RichEdit1->moveCursor(QTextCursor::End);
    Form11->RichEdit1->insertPlainText(QStringLiteral(" — проверено"));

    const QString pdf = Boxes().pdf;
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(Form11->LoadedFileName);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    tamvel::PrintDocument(*Form11->RichEdit1->document(), printer);
    // RecordLine starts with a blank and has double blanks inside, so it needs the same
    // simplified() that PdfText applies.
    EXPECT_EQ(PdfText(pdf), (RecordLine + QStringLiteral(" — проверено")).simplified());
    EXPECT_EQ(PdfInfo(pdf, QStringLiteral("Title")), path);
    EXPECT_EQ(PdfInfo(pdf, QStringLiteral("Pages")), QStringLiteral("1"));

    // A text longer than a page goes on over as many pages as it needs.
    QString lines;
    for (int i = 1; i <= 150; ++i)
        lines += QStringLiteral("строка %1\n").arg(i);
    QTextDocument longText(lines);
    // The same printer and file name are used again, so from here on `pdf` holds the long text and
    // no longer the record.
    tamvel::PrintDocument(longText, printer);
    EXPECT_GT(PdfInfo(pdf, QStringLiteral("Pages")).toInt(), 1);
    const QString text = PdfText(pdf);
    // The first two and the last two lines are checked, so pages lost at either end would show.
    EXPECT_TRUE(text.startsWith(QStringLiteral("строка 1 строка 2 ")));
    EXPECT_TRUE(text.endsWith(QStringLiteral("строка 149 строка 150")));

    // Qt's own printing would print nothing here and say nothing.
    printer.setOutputFileName(dir_.filePath(QStringLiteral("absent/job.pdf")));
    // PrintDocument must throw because the folder "absent" does not exist. ADD_FAILURE is reached
    // only if it returns normally.
    try {
        tamvel::PrintDocument(longText, printer);
        ADD_FAILURE() << "no error";
    } catch (const std::exception &error) {
        EXPECT_STREQ(error.what(), "Printing could not be started");
    }
}

TEST_F(Form11Test, ARecordWrittenByForm6IsShownAsItWasWritten)
{
    tamvel::SetDecimalSeparator(U',');
    // The values take in both number forms and a negative zero, so the line read back covers more
    // than plain decimals.
    glob_perem_::a = 2, glob_perem_::b = -123456, glob_perem_::c = 0.125;
    glob_perem_::x1 = 99999.5, glob_perem_::x2 = -0.0, glob_perem_::D = 1.5e10;
    const QString path = File(QStringLiteral("data.txt"), "old\r\n");
    Form6->Button4Click();
    Boxes().fileAnswers = {path};
    Form6->Button1Click();
    Open(path);
    EXPECT_EQ(Shown(), RecordLine);
    EXPECT_EQ(Shown().size(), RecordLine.size());

    // Characters outside ASCII that Windows-1251 can hold, with a no-break space among them. The
    // second line must stay out of the file, and the no-break space must come back as one.
    Form6->Memo1->setPlainText(QStringLiteral("Ёлка № 5\u00A0— «ответ»\nвторая"));
    Boxes().fileAnswers = {path};
    Form6->Button1Click();
    Open(path);
    EXPECT_EQ(Shown(), QStringLiteral("Ёлка № 5\u00A0— «ответ»"));
}

} // namespace
