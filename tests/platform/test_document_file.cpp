// Documents on real files: written whole or not at all, devices, pipes and
// sockets written through and never replaced, every failure told in Russian.
#include "document_file.h"

#include "file_fixture.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>

namespace {

// The tests here look at both sides of a write: the text of the error and what the folder holds
// afterwards. A leftover working file would show as an extra name in Entries().
class DocumentFile : public FileFolder {
protected:
    // An empty string stands for success. Otherwise the tests compare the whole sentence with
    // Refusal, so a changed word or a missing full stop fails them too.
    std::string Write(const QString &path, const QByteArray &bytes) const
    {
        return ErrorOf([&] { tamvel::WriteDocumentFile(path, bytes); });
    }
    // The path goes in as the caller gave it. A refusal about a link must therefore name the link,
    // not the place it leads to.
    static std::string Refusal(const QString &path, const std::string &reason)
    {
        return "Не удалось записать файл «" + path.toStdString() + "»: " + reason + ".";
    }
    // lstat does not follow a link in the last part of the path, so the type and mode are those of
    // the entry itself, not of what it points to.
    static struct stat Status(const QString &path)
    {
        // The result of lstat is not looked at, so the zeros matter: if the entry is gone, st_mode
        // stays 0 and the type and mode checks fail instead of reading garbage.
        struct stat status {};
        ::lstat(QFile::encodeName(path).constData(), &status);
        return status;
    }

    const QByteArray kNew = QByteArrayLiteral("%PDF-1.4 new document\n");
};

TEST_F(DocumentFile, ANewFileAppearsWholeWithTheUsualMode)
{
    // The mode of a new file depends on the umask, so it is fixed here and not left to whoever
    // runs the tests. It belongs to the whole process; EXPECT lets the test go on after a failure,
    // so the old value is put back either way.
    const mode_t previous = ::umask(022);
    const QString path = Path(QStringLiteral("карточки.pdf"));
    EXPECT_EQ(Write(path, kNew), "");
    ::umask(previous);
    EXPECT_EQ(Contents(path), kNew);
    // 0666 without the bits of 022 gives 0644. A file made by mkstemp and merely renamed would
    // still have 0600. The mask 07777 drops the file type and keeps the permission and special
    // bits.
    EXPECT_EQ(Status(path).st_mode & 07777, 0644u);
    EXPECT_EQ(Entries(), (QStringList{QStringLiteral("data.txt"), QStringLiteral("карточки.pdf")}));
}

TEST_F(DocumentFile, AnOldFileIsReplacedKeepingItsModeAndOwner)
{
    ::chmod(QFile::encodeName(path_).constData(), 0640);
    // Giving a file to another user needs root. Without it the test still checks the mode: 0640 is
    // not what a new file gets under a umask of 022, so it must come from the old file.
    const bool root = ::getuid() == 0;
    if (root) {
        ASSERT_EQ(::chown(QFile::encodeName(path_).constData(), kNobody, kNobody), 0);
    }
    EXPECT_EQ(Write(path_, kNew), "");
    EXPECT_EQ(Contents(path_), kNew);
    EXPECT_EQ(Status(path_).st_mode & 07777, 0640u);
    if (root) {
        EXPECT_EQ(Status(path_).st_uid, kNobody);
    }
    // The same single name as before: the new contents took over the old entry and nothing was
    // left beside it.
    EXPECT_EQ(Entries(), QStringList{QStringLiteral("data.txt")});
}

TEST_F(DocumentFile, SymbolicLinksAreFollowedAndStayLinks)
{
    const QString link = Path(QStringLiteral("link.pdf"));
    ASSERT_TRUE(QFile::link(path_, link));
    // Renaming a new file over the link would give the right contents under link.pdf but leave
    // data.txt old and turn the link into a plain file. The next two checks catch both.
    EXPECT_EQ(Write(link, kNew), "");
    EXPECT_EQ(Contents(path_), kNew);
    EXPECT_TRUE(QFileInfo(link).isSymLink());

    // A link to a file that is not there yet makes that file.
    const QString dangling = Path(QStringLiteral("dangling.pdf"));
    // The target is relative, so it counts from the folder of the link and not from the working
    // directory; made.pdf must appear beside dangling.pdf.
    ASSERT_EQ(::symlink("made.pdf", QFile::encodeName(dangling).constData()), 0);
    EXPECT_EQ(Write(dangling, kNew), "");
    EXPECT_EQ(Contents(Path(QStringLiteral("made.pdf"))), kNew);
    EXPECT_TRUE(QFileInfo(dangling).isSymLink());
    EXPECT_EQ(Entries(), (QStringList{QStringLiteral("dangling.pdf"), QStringLiteral("data.txt"),
                                      QStringLiteral("link.pdf"), QStringLiteral("made.pdf")}));
}

TEST_F(DocumentFile, RefusalsNameTheFileAndTheReasonInRussian)
{
    ASSERT_TRUE(QDir(dir_.path()).mkdir(QStringLiteral("folder")));
    // Opening a FIFO for writing normally blocks until someone opens it for reading. A writer that
    // waits would hang this test instead of failing it.
    ASSERT_EQ(::mkfifo(QFile::encodeName(Path(QStringLiteral("fifo"))).constData(), 0666), 0);
    // The link names itself, so following it has no end and the system gives up with ELOOP.
    ASSERT_EQ(::symlink("loop.pdf", QFile::encodeName(Path(QStringLiteral("loop.pdf"))).constData()), 0);
    struct Row {
        const char *name;
        QString path;
        std::string reason;
    } rows[] = {
        {"a folder", Path(QStringLiteral("folder")), "это папка, а не файл"},
        {"a missing folder", Path(QStringLiteral("absent/sheet.pdf")), "нет такого файла или папки"},
        {"a path through a file", Path(QStringLiteral("data.txt/sheet.pdf")), "часть пути — не папка"},
        {"a FIFO nobody reads, at once instead of waiting", Path(QStringLiteral("fifo")), "канал никто не читает"},
        {"a link to itself", Path(QStringLiteral("loop.pdf")), "слишком много символических ссылок подряд"},
        {"no name", QString(), "нет такого файла или папки"},
    };
    // The row without a name expects empty quotes in the message and the same reason as a missing
    // folder, because the system answers an empty path with ENOENT.
    for (const Row &row : rows)
        EXPECT_EQ(Write(row.path, kNew), Refusal(row.path, row.reason)) << row.name;
    // One of the paths runs through data.txt as if it were a folder, so its contents are checked
    // after the refusals.
    EXPECT_EQ(Contents(path_), kOld);
    EXPECT_TRUE(S_ISFIFO(Status(Path(QStringLiteral("fifo"))).st_mode));
    EXPECT_TRUE(S_ISDIR(Status(Path(QStringLiteral("folder"))).st_mode));
    // Neither the folder "absent" nor a sheet.pdf may appear: a refusal makes nothing on the way.
    EXPECT_EQ(Entries(), (QStringList{QStringLiteral("data.txt"), QStringLiteral("fifo"), QStringLiteral("folder"),
                                      QStringLiteral("loop.pdf")}));
}

TEST_F(DocumentFile, AUserIsRefusedWhatTheyMayNotWrite)
{
    // Another person's file: never replaced, even from a folder the user may write.
    ::chmod(QFile::encodeName(path_).constData(), 0444);
    ::chmod(QFile::encodeName(dir_.path()).constData(), 0777);
    // Renaming over a file needs write permission on the folder, not on the file. With the folder
    // at 0777 a rename would succeed in spite of 0444, so the writer has to respect the
    // permissions of the file itself.
    EXPECT_EQ(InChild({.asNobody = true}, [&] { tamvel::WriteDocumentFile(path_, kNew); }),
              Refusal(path_, "доступ запрещён"));
    EXPECT_EQ(Contents(path_), kOld);

    LockFolder();
    // Here there is no old file whose mode could refuse the write; the refusal has to come from
    // the folder.
    const QString path = Path(QStringLiteral("sheet.pdf"));
    EXPECT_EQ(InChild({.asNobody = true}, [&] { tamvel::WriteDocumentFile(path, kNew); }),
              Refusal(path, "доступ запрещён"));
    EXPECT_EQ(Entries(), QStringList{QStringLiteral("data.txt")});
}

TEST_F(DocumentFile, AWriteThatFailsMidwayLeavesTheOldFileAndNoOther)
{
    // Ten times the limit of 100 used below, so the failure comes from the amount written and not
    // from opening the file.
    const QByteArray big(1000, 'x');
    EXPECT_EQ(InChild({.maxFileSize = 100}, [&] { tamvel::WriteDocumentFile(path_, big); }),
              Refusal(path_, "файл слишком велик"));
    EXPECT_EQ(Contents(path_), kOld);
    // The same failure with no old file: not even a shortened sheet.pdf may remain.
    const QString path = Path(QStringLiteral("sheet.pdf"));
    EXPECT_EQ(InChild({.maxFileSize = 100}, [&] { tamvel::WriteDocumentFile(path, big); }),
              Refusal(path, "файл слишком велик"));
    EXPECT_EQ(Entries(), QStringList{QStringLiteral("data.txt")});
}

TEST_F(DocumentFile, PipesAndSocketsAreWrittenThroughNeverReplaced)
{
    const QString fifo = Path(QStringLiteral("fifo"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0666), 0);
    QByteArray received;
    // Opening a FIFO for reading waits for a writer, so the reader needs a thread of its own.
    // readAll returns once the writer has closed its end.
    std::thread reader([&] {
        QFile in(fifo);
        if (in.open(QIODevice::ReadOnly))
            received = in.readAll();
    });
    // The reader may not have opened its end yet; try again as a user would.
    std::string error;
    // At most 500 tries with 10 ms between them, about five seconds. Just the "nobody reads"
    // refusal is tried again; success or another error ends the loop and is judged below.
    for (int attempt = 0; attempt < 500; ++attempt) {
        error = Write(fifo, kNew);
        if (error != Refusal(fifo, "канал никто не читает"))
            break;
        ::usleep(10000);
    }
    // Joining comes before the checks because the other thread fills "received".
    reader.join();
    EXPECT_EQ(error, "");
    EXPECT_EQ(received, kNew);
    EXPECT_TRUE(S_ISFIFO(Status(fifo).st_mode));

    const QString socketPath = Path(QStringLiteral("socket"));
    const int listener = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    ASSERT_GE(listener, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray name = QFile::encodeName(socketPath);
    // sun_path is a fixed array, and a long temporary folder may not fit. "Less than" leaves room
    // for the closing zero, which the zeroed structure already holds.
    ASSERT_LT(size_t(name.size()), sizeof address.sun_path);
    std::copy(name.begin(), name.end(), address.sun_path);
    ASSERT_EQ(::bind(listener, reinterpret_cast<const sockaddr *>(&address), sizeof address), 0);
    // Listening starts before the writer runs, so its connection can wait in the queue even if the
    // server thread has not reached accept yet.
    ASSERT_EQ(::listen(listener, 1), 0);
    QByteArray overSocket;
    std::thread server([&] {
        const int connection = ::accept(listener, nullptr, nullptr);
        char buffer[256];
        // A failed accept gives -1 and skips the loop. Otherwise reading goes on until 0, when the
        // writer closes its end, or until an error.
        for (ssize_t got; connection >= 0 && (got = ::read(connection, buffer, sizeof buffer)) > 0;)
            overSocket.append(buffer, got);
        ::close(connection);
    });
    // On Linux a socket file cannot be opened like a plain file; the writer has to connect to it.
    EXPECT_EQ(Write(socketPath, kNew), "");
    server.join();
    ::close(listener);
    EXPECT_EQ(overSocket, kNew);
    EXPECT_TRUE(S_ISSOCK(Status(socketPath).st_mode));
    EXPECT_EQ(Contents(path_), kOld);
}

TEST_F(DocumentFile, DevicesStayDevices)
{
    // Devices of our own, so that a writer that replaces them harms nothing.
    const QString full = Path(QStringLiteral("full"));
    const QString null = Path(QStringLiteral("null"));
    // On Linux 1, 7 is the number of /dev/full and 1, 3 that of /dev/null, so these files behave
    // like the system's own.
    if (::mknod(QFile::encodeName(full).constData(), S_IFCHR | 0666, makedev(1, 7)) != 0 ||
        ::mknod(QFile::encodeName(null).constData(), S_IFCHR | 0666, makedev(1, 3)) != 0)
        GTEST_SKIP() << "making device files needs root: " << std::strerror(errno);
    // This device opens well and fails on writing with ENOSPC, so the error is seen if the writer
    // checks its writes and not just the opening.
    EXPECT_EQ(Write(full, kNew), Refusal(full, "на устройстве не осталось места"));
    EXPECT_EQ(Write(null, kNew), "");
    // A plain file put in place of a device would fail the type check.
    for (const QString &device : {full, null}) {
        EXPECT_TRUE(S_ISCHR(Status(device).st_mode)) << device.toStdString();
        EXPECT_EQ(major(Status(device).st_rdev), 1u) << device.toStdString();
    }
}

TEST(SystemErrorText, CommonCodesHaveRussianWords)
{
    const int common[] = {ENOSPC, EACCES, EPERM,  EROFS, EISDIR, ENOENT, ENOTDIR, ENAMETOOLONG,
                          ELOOP,  EDQUOT, EFBIG,  EIO,   ENXIO,  EPIPE,  EMFILE,  ENFILE,
                          ETIMEDOUT, EAGAIN, EBUSY, ENOMEM, ECONNREFUSED};
    // Texts met so far: two codes with the same words, such as EACCES and EPERM, would fail the
    // check below.
    QStringList seen;
    for (const int error : common) {
        const QString text = tamvel::SystemErrorText(error);
        // A Latin letter would mean that the system's English text, or the name of the code, came
        // through.
        EXPECT_FALSE(text.contains(QRegularExpression(QStringLiteral("[A-Za-z]")))) << text.toStdString();
        EXPECT_FALSE(text.startsWith(QStringLiteral("системная ошибка"))) << error;
        EXPECT_FALSE(seen.contains(text)) << text.toStdString();
        seen << text;
    }
    // A code without words of its own keeps its number, so the reader can still report it.
    EXPECT_EQ(tamvel::SystemErrorText(4242), QStringLiteral("системная ошибка номер 4242"));
}

} // namespace
