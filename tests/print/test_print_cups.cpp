// A real print job from the viewer: through the print command, a CUPS server
// and its virtual PDF printer, to a PDF that carries the text and the title.
#include "window_test.h"

#include "tcht_.h"

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QPrinterInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

QString Output(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    process.waitForFinished(30000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The newest PDF in `folder` written after `since`, once the server has no
// job left to do.
QString WaitForPdf(const QString &folder, const QDateTime &since)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < 60000) {
        const bool queueEmpty = Output(QStringLiteral("lpstat"), {QStringLiteral("-o")}).trimmed().isEmpty();
        const QFileInfoList pdfs =
            QDir(folder).entryInfoList({QStringLiteral("*.pdf")}, QDir::Files, QDir::Time);
        if (queueEmpty && !pdfs.isEmpty() && pdfs.front().lastModified() >= since)
            return pdfs.front().absoluteFilePath();
        QTest::qWait(200);
    }
    return QString();
}

class PrintThroughCups : public WindowTest {};

TEST_F(PrintThroughCups, TheViewersTextAndTitleReachTheJob)
{
    const QString folder = qEnvironmentVariable("TAMVEL_PDF_FOLDER");
    ASSERT_FALSE(folder.isEmpty()) << "run this test through run-with-cups";
    ASSERT_FALSE(QPrinterInfo::defaultPrinter().isNull()) << "the CUPS server has no default printer";

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("result.txt"));
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(" a  = 1.00;  b = -3.00;  c = 2.00;  x1 = 2.00;  x2 = 1.00\r\nsecond line\r\n");
    }
    ShowWindow(Form11);
    Dialogs().fileAnswers = {path};
    Form11->Button1Click();
    ASSERT_EQ(Form11->LoadedFileName, path);

    const QDateTime since = QDateTime::currentDateTime().addSecs(-1);
    Dialogs().Clear();
    Dialogs().printAnswers = {true};
    Form11->Button2Click();
    ASSERT_EQ(Dialogs().boxes.size(), 1u) << Dialogs().boxes.back().text.toStdString();
    EXPECT_EQ(Dialogs().boxes[0].kind, QStringLiteral("print"));

    const QString pdf = WaitForPdf(folder, since);
    ASSERT_FALSE(pdf.isEmpty()) << "no PDF arrived in " << folder.toStdString();
    const QString text = Output(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")}).simplified();
    EXPECT_EQ(text, QStringLiteral("a = 1.00; b = -3.00; c = 2.00; x1 = 2.00; x2 = 1.00"));
    QString title;
    for (const QString &line : Output(QStringLiteral("pdfinfo"), {pdf}).split(u'\n')) {
        if (line.startsWith(QStringLiteral("Title:")))
            title = line.mid(6).trimmed();
    }
    // cups-pdf writes the job title as a PostScript string, parentheses kept.
    if (title.startsWith(u'(') && title.endsWith(u')'))
        title = title.mid(1, title.size() - 2);
    EXPECT_EQ(title, path);
    QFile::remove(pdf);
}

} // namespace
