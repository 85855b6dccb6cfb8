// The result file layer on real files: error codes, the code page, and a
// rewrite that keeps the previous contents through every failure.
#include "errors.h"
#include "filedialog.h"
#include "textfile.h"

#include "file_fixture.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

// Failures show texts, not UTF-16 units.
void PrintTo(const QString &text, std::ostream *out) { *out << '"' << text.toStdString() << '"'; }

namespace {

// A folder with one old file in it.
class ResultFile : public FileFolder {};

TEST(InOutErrorCode, PosixErrorsBecomeThePlatformCodes)
{
    QTemporaryDir dir;
    // ENOENT alone does not say whether the file or its folder is missing, so the code depends on
    // the path too. Here the folder exists and only the file does not, which gives 2; in the next
    // path the folder is missing as well, which gives 3.
    const QByteArray inFolder = QFile::encodeName(dir.filePath(QStringLiteral("x.txt")));
    const QByteArray noFolder = QFile::encodeName(dir.filePath(QStringLiteral("missing/x.txt")));
    struct Row {
        const char *name;
        int error;
        QByteArray path;
        int code;
    } rows[] = {
        {"missing file", ENOENT, inFolder, 2},
        {"missing folder", ENOENT, noFolder, 3},
        {"bare name in the current folder", ENOENT, "x.txt", 2},
        {"a path through a file", ENOTDIR, inFolder, 3},
        {"process out of descriptors", EMFILE, inFolder, 4},
        {"system out of descriptors", ENFILE, inFolder, 4},
        {"permission", EACCES, inFolder, 5},
        {"operation not permitted", EPERM, inFolder, 5},
        {"read-only file system", EROFS, inFolder, 5},
        {"device fault is not access denied", EIO, inFolder, 1117},
        {"disk full", ENOSPC, inFolder, 28},
        {"a folder is access denied, as on the platform", EISDIR, inFolder, 5},
    };
    // Only the number and the path go in. The files need not be in the state the error describes,
    // so faults such as a full disk can be tested without causing them.
    for (const Row &row : rows)
        EXPECT_EQ(tamvel::InOutErrorCode(row.error, row.path), row.code) << row.name;
    // A code without a message of its own is shown by its number.
    EXPECT_EQ(tamvel::EInOutError(1117).what(), std::string("I/O error 1117"));
}

TEST(Windows1251, RussianTextIsItsBytes)
{
    const QByteArray word = tamvel::EncodeWindows1251(QStringLiteral("Дискриминант"));
    EXPECT_EQ(word.toHex(' '), QByteArray("c4 e8 f1 ea f0 e8 ec e8 ed e0 ed f2"));
    // Besides letters and signs this holds U+0098, whose byte 98 the code page leaves unassigned,
    // and 1A, the Ctrl+Z character. Both have to come back unchanged.
    const QString mixed = QStringLiteral("Ёё №€\u00A0-\u0098 a;1,5\x1A");
    EXPECT_EQ(tamvel::DecodeWindows1251(tamvel::EncodeWindows1251(mixed)), mixed);
    QByteArray all;
    for (int byte = 0; byte < 256; ++byte)
        all.append(char(byte));
    // Decoding first and then encoding shows that no two bytes share a character: if they did, one
    // of them would come back as the other.
    EXPECT_EQ(tamvel::EncodeWindows1251(tamvel::DecodeWindows1251(all)), all) << "every byte survives a round trip";
}

TEST(Windows1251, CharactersTheCodePageLacksAreRefusedByName)
{
    // The message quotes the character and gives its code point. A character with nothing to show,
    // such as U+200B or half of a surrogate pair, is given by code alone. A whole pair counts as
    // one character, hence U+1F600, and with several unknown characters the first in the text is
    // named.
    struct Row {
        const char *name;
        QString text;
        std::string error;
    } rows[] = {
        {"superscript two", QStringLiteral("x² + 1"), "Символ «²» (U+00B2) нельзя записать в файл в кодировке Windows-1251"},
        {"first of several", QStringLiteral("é ü"), "Символ «é» (U+00E9) нельзя записать в файл в кодировке Windows-1251"},
        {"beyond the basic plane", QString::fromUtf8("a \U0001F600"),
         "Символ «\U0001F600» (U+1F600) нельзя записать в файл в кодировке Windows-1251"},
        {"invisible character", QStringLiteral("a\u200Bb"), "Символ U+200B нельзя записать в файл в кодировке Windows-1251"},
        {"lone surrogate at the end", QStringLiteral("Да") + QChar(0xD83D),
         "Символ U+D83D нельзя записать в файл в кодировке Windows-1251"},
        {"lone surrogate after another character the code page lacks", QStringLiteral("é") + QChar(0xD800),
         "Символ «é» (U+00E9) нельзя записать в файл в кодировке Windows-1251"},
        {"byte-order mark", QStringLiteral("a\uFEFFb"), "Символ U+FEFF нельзя записать в файл в кодировке Windows-1251"},
        {"combining accent", QStringLiteral("е\u0301"), "Символ «\u0301» (U+0301) нельзя записать в файл в кодировке Windows-1251"},
    };
    for (const Row &row : rows)
        EXPECT_EQ(ErrorOf([&] { tamvel::EncodeWindows1251(row.text); }), row.error) << row.name;
}

TEST(FirstLineOfBytes, EndsAtTheFirstLineBreakOrCtrlZ)
{
    // The line ends before the first LF or Ctrl+Z, whichever comes first, and CR characters are
    // dropped from it. So "o\rne\r\ntwo" gives "one": the lone CR vanishes and the LF ends the
    // line. The last row passes its length of 4, because a plain C string would end at the NUL.
    struct Row {
        const char *name;
        QByteArray bytes;
        QString line;
    } rows[] = {
        {"CR LF", "one\r\ntwo\r\n", QStringLiteral("one")},
        {"LF alone", "one\ntwo", QStringLiteral("one")},
        {"a lone CR is dropped, not a break", "o\rne\r\ntwo", QStringLiteral("one")},
        {"Ctrl+Z is the end of the file", "one\x1atwo\n", QStringLiteral("one")},
        {"no line break at all", "one two", QStringLiteral("one two")},
        {"empty file", "", QString()},
        {"a break first", "\r\none", QString()},
        {"Windows-1251 and NUL", QByteArray("\xC4\0a\n", 4), QStringLiteral("Д") + QChar(0) + u'a'},
    };
    for (const Row &row : rows)
        EXPECT_EQ(tamvel::FirstLineOfBytes(row.bytes), row.line) << row.name;
}

TEST(QtFileFilter, DesignedFormBecomesQtForm)
{
    EXPECT_EQ(tamvel::QtFileFilter(QStringLiteral("Текст|*.txt")), QStringLiteral("Текст (*.txt)"));
    EXPECT_EQ(tamvel::QtFileFilter(QStringLiteral("Текстовые файлы|*.txt")), QStringLiteral("Текстовые файлы (*.txt)"));
    // The designed form alternates names and patterns between bars. Each pair becomes "name
    // (patterns)", the semicolons within a pattern turn into spaces, and the pairs are joined with
    // two semicolons.
    EXPECT_EQ(tamvel::QtFileFilter(QStringLiteral("A|*.a;*.b|B|*.c")), QStringLiteral("A (*.a *.b);;B (*.c)"));
    EXPECT_EQ(tamvel::QtFileFilter(QString()), QString());
}

TEST_F(ResultFile, RewriteReplacesTheWholeFileKeepingItsModeAndOwner)
{
    ::chmod(QFile::encodeName(path_).constData(), 0604);
    // Giving a file to another user takes root, so the owner is checked only when the tests run as
    // root; the mode is checked either way.
    const bool root = ::getuid() == 0;
    if (root) {
        ASSERT_EQ(::chown(QFile::encodeName(path_).constData(), kNobody, kNobody), 0);
    }
    tamvel::RewriteTextFile(path_, QStringLiteral("Дa\r\n"));
    // The literal is split because a hex escape takes in each hex digit that follows: "\xC4a"
    // would be read as one number.
    EXPECT_EQ(Contents(path_), QByteArray("\xC4" "a\r\n"));
    struct stat status;
    ASSERT_EQ(::stat(QFile::encodeName(path_).constData(), &status), 0);
    EXPECT_EQ(status.st_mode & 07777, 0604u);
    if (root) {
        EXPECT_EQ(status.st_uid, kNobody);
    }
    // Nothing is left beside the file, such as a temporary copy.
    EXPECT_EQ(Entries(), QStringList{QStringLiteral("data.txt")});
}

TEST_F(ResultFile, ASymbolicLinkIsFollowedAndStaysALink)
{
    const QString link = Path(QStringLiteral("link.txt"));
    ASSERT_TRUE(QFile::link(path_, link));
    // Renaming a new file over this path would replace the link itself and leave the file it
    // points to with the old text, so the link has to be resolved first.
    tamvel::RewriteTextFile(link, QStringLiteral("new\r\n"));
    EXPECT_EQ(Contents(path_), QByteArray("new\r\n"));
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(Entries(), (QStringList{QStringLiteral("data.txt"), QStringLiteral("link.txt")}));
}

TEST_F(ResultFile, EveryNameOfAHardLinkedFileSeesTheNewRecord)
{
    const QString other = Path(QStringLiteral("other.txt"));
    ASSERT_EQ(::link(QFile::encodeName(path_).constData(), QFile::encodeName(other).constData()), 0);
    // Both names share one inode. Putting a new file in place of path_ would split them, and
    // other.txt would keep the old text, so here the bytes have to go into the existing file.
    tamvel::RewriteTextFile(path_, QStringLiteral("new\r\n"));
    EXPECT_EQ(Contents(path_), QByteArray("new\r\n"));
    EXPECT_EQ(Contents(other), QByteArray("new\r\n"));
}

TEST_F(ResultFile, RefusalsLeaveThePreviousContents)
{
    struct Row {
        const char *name;
        QString path;
        std::string error;
    } rows[] = {
        {"missing file", Path(QStringLiteral("absent.txt")), "File not found"},
        {"missing folder", Path(QStringLiteral("absent/data.txt")), "Invalid filename"},
        {"a file taken for a folder", Path(QStringLiteral("data.txt/x.txt")), "Invalid filename"},
    };
    for (const Row &row : rows) {
        EXPECT_EQ(ErrorOf([&] { tamvel::RewriteTextFile(row.path, QStringLiteral("new\r\n")); }), row.error)
            << row.name;
        // The rewrite needs a file that is already there; it does not create one.
        EXPECT_FALSE(QFileInfo::exists(row.path)) << row.name << ": nothing is created";
    }
    EXPECT_EQ(Contents(path_), kOld);
    EXPECT_EQ(Entries(), QStringList{QStringLiteral("data.txt")});

    // The text cannot be encoded, and that has to come out before the file is changed.
    const std::string refused =
        ErrorOf([&] { tamvel::RewriteTextFile(path_, QStringLiteral("x² new\r\n")); });
    EXPECT_EQ(refused, "Символ «²» (U+00B2) нельзя записать в файл в кодировке Windows-1251");
    EXPECT_EQ(Contents(path_), kOld);
}

TEST_F(ResultFile, AFileTheUserMayNotWriteIsRefusedUntouched)
{
    // Nobody may write it, whoever runs the test.
    ::chmod(QFile::encodeName(path_).constData(), 0444);
    // Root passes permission checks, so the call runs as another user, and its error text comes
    // back as the result.
    const std::string error = InChild({.asNobody = true}, [&] { tamvel::RewriteTextFile(path_, QStringLiteral("new\r\n")); });
    EXPECT_EQ(error, "File access denied");
    EXPECT_EQ(Contents(path_), kOld);
    EXPECT_EQ(Entries(), QStringList{QStringLiteral("data.txt")});

    // Nor is one the user may not read, as the file is opened for reading first.
    ::chmod(QFile::encodeName(path_).constData(), 0222);
    EXPECT_EQ(InChild({.asNobody = true}, [&] { tamvel::RewriteTextFile(path_, QStringLiteral("new\r\n")); }),
              "File access denied");
    EXPECT_EQ(Contents(path_), kOld);
}

TEST_F(ResultFile, AWritableFileInAFolderTheUserMayNotWriteIsRewrittenInPlace)
{
    ::chmod(QFile::encodeName(path_).constData(), 0666);
    LockFolder();
    // No file can be made or renamed in the locked folder, so the new text can get in only through
    // the file itself, which its own mode allows.
    EXPECT_EQ(InChild({.asNobody = true}, [&] { tamvel::RewriteTextFile(path_, QStringLiteral("new\r\n")); }), "");
    EXPECT_EQ(Contents(path_), QByteArray("new\r\n"));
}

TEST_F(ResultFile, AWriteThatFailsMidwayKeepsThePreviousContents)
{
    // 202 bytes against the limit of 100 used below, so the write breaks off partway. The system
    // reports this as EFBIG, number 27.
    const QString longLine = QString(200, u'7') + QStringLiteral("\r\n");
    // Through a new file beside the old one.
    EXPECT_EQ(InChild({.maxFileSize = 100}, [&] { tamvel::RewriteTextFile(path_, longLine); }), "I/O error 27");
    EXPECT_EQ(Contents(path_), kOld);
    EXPECT_EQ(Entries(), QStringList{QStringLiteral("data.txt")});

    // In place, where no new file can be made: the old bytes are put back.
    ::chmod(QFile::encodeName(path_).constData(), 0666);
    LockFolder();
    // Now part of the new line has already gone over the old bytes when the error comes, so the
    // previous contents have to be restored, not merely left alone.
    EXPECT_EQ(InChild({.asNobody = true, .maxFileSize = 100}, [&] { tamvel::RewriteTextFile(path_, longLine); }),
              "I/O error 27");
    EXPECT_EQ(Contents(path_), kOld);
}

TEST_F(ResultFile, DevicesAndPipesAreWrittenThroughNeverReplaced)
{
    // /dev/full answers each write with ENOSPC, number 28, so the error shows that the bytes
    // really went to the device.
    EXPECT_EQ(ErrorOf([] { tamvel::RewriteTextFile(QStringLiteral("/dev/full"), QStringLiteral("x\r\n")); }),
              "I/O error 28");
    EXPECT_EQ(ErrorOf([] { tamvel::RewriteTextFile(QStringLiteral("/dev/null"), QStringLiteral("x\r\n")); }), "");
    struct stat status;
    ASSERT_EQ(::stat("/dev/full", &status), 0);
    // Had the rewrite put a new file in its place, this would be a regular file.
    EXPECT_TRUE(S_ISCHR(status.st_mode));

    const QString fifo = Path(QStringLiteral("fifo"));
    const QByteArray fifoName = QFile::encodeName(fifo);
    ASSERT_EQ(::mkfifo(fifoName.constData(), 0666), 0);
    // Opening a pipe for writing normally waits for a reader. Opened without waiting it fails with
    // ENXIO, number 6.
    EXPECT_EQ(ErrorOf([&] { tamvel::RewriteTextFile(fifo, QStringLiteral("x\r\n")); }), "I/O error 6")
        << "no reader: refused at once instead of waiting";

    QByteArray received;
    // Opening the read end waits for a writer, so it needs a thread of its own. readAll returns
    // once the writer has closed the pipe.
    std::thread reader([&] {
        QFile in(fifo);
        if (in.open(QIODevice::ReadOnly))
            received = in.readAll();
    });
    // The reader may not have opened its end yet; retry as a user would.
    std::string error;
    // Tries up to 500 times, 10 ms apart, about five seconds in all. An error other than 6 ends
    // the loop, as does success.
    for (int attempt = 0; attempt < 500; ++attempt) {
        error = ErrorOf([&] { tamvel::RewriteTextFile(fifo, QStringLiteral("Д\r\n")); });
        if (error != "I/O error 6")
            break;
        ::usleep(10000);
    }
    // The thread fills received, so it may be looked at only after the join.
    reader.join();
    EXPECT_EQ(error, "");
    EXPECT_EQ(received, QByteArray("\xC4\r\n"));
    ASSERT_EQ(::stat(fifoName.constData(), &status), 0);
    EXPECT_TRUE(S_ISFIFO(status.st_mode));
}

TEST_F(ResultFile, ReadFailuresUseThePlatformMessages)
{
    EXPECT_EQ(ErrorOf([&] { tamvel::ReadFirstLine(Path(QStringLiteral("absent.txt"))); }), "File not found");
    EXPECT_EQ(ErrorOf([&] { tamvel::ReadFirstLine(Path(QStringLiteral("absent/x.txt"))); }), "Invalid filename");
    // The system lets a folder be opened for reading, yet it has to be refused with the access
    // message.
    EXPECT_EQ(ErrorOf([&] { tamvel::ReadFirstLine(dir_.path()); }), "File access denied");
    ::chmod(QFile::encodeName(path_).constData(), 0600);
    // Mode 0600 leaves the file to its owner, so another user cannot read it.
    EXPECT_EQ(InChild({.asNobody = true}, [&] { tamvel::ReadFirstLine(path_); }), "File access denied");
}

} // namespace
