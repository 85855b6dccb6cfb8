// Documents go through a new file and a rename, or straight into a device,
// a pipe or a socket; every failure is told in Russian from its errno.
#include "document_file.h"

#include "posix_file.h"

#include <QFile>

#include <cerrno>
#include <chrono>
#include <climits>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace tamvel {

namespace {

using posix::Fd;

// The limit of the kernel's own link resolution.
constexpr int kMostLinks = 40;

// Turns an errno value into the exception that callers of the document writers see. The posix
// helpers return such a value, 0 meaning success, while direct system calls leave it in errno. The
// path is the one the caller asked for, even when a link led elsewhere.
[[noreturn]] void Fail(const QString &path, int error) { throw DocumentFileError(path, SystemErrorText(error)); }

// A user who saves through a symbolic link means the file it names, even
// when that file is not there yet. Empty, with errno set, for a chain of
// links that does not end.
QByteArray LinkedName(QByteArray path)
{
    // Follows one link per turn. Any failure of readlink ends the walk, including a name that does
    // not exist yet, which is exactly the file to be created.
    for (int hop = 0; hop < kMostLinks; ++hop) {
        char buffer[PATH_MAX];
        const ssize_t size = ::readlink(path.constData(), buffer, sizeof buffer);
        if (size < 0)
            return path; // not a link
        // readlink cuts a long target without an error, so a completely filled buffer may hold
        // only part of the name.
        if (size_t(size) == sizeof buffer) {
            errno = ENAMETOOLONG;
            return {};
        }
        // readlink adds no terminating zero, so the length has to be given.
        const QByteArray next(buffer, size);
        // A relative target counts from the link's own folder, not from the working directory:
        // /data/a.txt pointing to old/b.txt leads to /data/old/b.txt.
        path = next.startsWith('/') ? next : posix::FolderOf(path) + '/' + next;
    }
    errno = ELOOP;
    return {};
}

// A Unix socket cannot be opened, only connected to.
Fd ConnectSocket(const QByteArray &path)
{
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // Equal length is refused too, because the zero after the name needs a byte. With Linux's 108
    // bytes, a path of 107 fits.
    if (size_t(path.size()) >= sizeof address.sun_path) {
        errno = ENAMETOOLONG;
        return Fd();
    }
    std::memcpy(address.sun_path, path.constData(), size_t(path.size()));
    Fd fd(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
    if (fd && ::connect(fd.get(), reinterpret_cast<const sockaddr *>(&address), sizeof address) != 0) {
        // Closing the socket may change errno, so the reason for the failed connect is kept across
        // it.
        const int error = errno;
        fd = Fd();
        errno = error;
    }
    return fd;
}

} // namespace

// The reason stands between a colon and the final full stop, so reasons begin in lower case and
// carry no stop. Both values go into one arg call, so a "%2" inside a path is not taken for a
// placeholder.
DocumentFileError::DocumentFileError(const QString &path, const QString &reason)
    : std::runtime_error(QStringLiteral("Не удалось записать файл «%1»: %2.").arg(path, reason).toStdString())
{
}

// Opens the name first and lets the result choose the way: a name not found is created, a regular
// file is replaced, and anything else is written through the open descriptor. Failure is reported
// only by exception.
void WriteDocumentFile(const QString &path, const QByteArray &bytes)
{
    const QByteArray name = QFile::encodeName(path);
    if (name.isEmpty())
        Fail(path, ENOENT);
    // Opening tells a file from a folder, and a FIFO that nobody reads
    // refuses at once instead of waiting for a reader.
    Fd fd(posix::OpenExisting(name, O_WRONLY));
    if (!fd) {
        // The stat call below would overwrite errno.
        const int error = errno;
        struct stat status;
        // Either nothing has this name or it is a link to a file not there yet. LinkedName returns
        // a plain name unchanged, so both cases create the file at the end of the chain.
        if (error == ENOENT) {
            const QByteArray target = LinkedName(name);
            if (target.isEmpty())
                Fail(path, errno);
            if (const int failure = posix::CreateRegularFile(target, bytes))
                Fail(path, failure);
            return;
        }
        // ENXIO is what opening for writing gives for a FIFO without a reader, for a socket, and
        // for a device file with no device behind it. The type of the file tells them apart.
        if (error != ENXIO || ::stat(name.constData(), &status) != 0)
            Fail(path, error);
        if (S_ISFIFO(status.st_mode))
            throw DocumentFileError(path, QStringLiteral("канал никто не читает"));
        if (!S_ISSOCK(status.st_mode))
            Fail(path, error);
        fd = ConnectSocket(name);
        if (!fd)
            Fail(path, errno);
    }
    struct stat status;
    // Asks the descriptor rather than the name, so the answer describes what was really opened or
    // connected.
    if (::fstat(fd.get(), &status) != 0)
        Fail(path, errno);
    if (S_ISREG(status.st_mode)) {
        // Nothing was written through this descriptor, so its close result does not matter.
        fd.Close();
        if (const int error = posix::ReplaceRegularFile(name, status, bytes))
            Fail(path, error);
        return;
    }
    // A device, a pipe or a socket: there is nothing to rename over.
    if (const int error = posix::WriteThrough(fd, bytes, std::chrono::milliseconds(kDocumentStallMilliseconds),
                                              posix::WaitLimit::WithoutProgress))
        Fail(path, error);
}

// Writes the whole document under a temporary name in the target folder, then links it to the
// first free name and returns that path. A name already taken is skipped, not replaced, and no
// finished name appears before the contents are complete.
QString WriteNewDocumentFile(const QString &folder, const QString &stem, const QString &suffix,
                             const QByteArray &bytes)
{
    const QString where = folder.isEmpty() ? QStringLiteral(".") : folder;
    // Avoids a double slash: "out" and "out/" both give "out/".
    const QString prefix = where.endsWith(u'/') ? where : where + u'/';
    const QString first = prefix + stem + suffix;
    const posix::Folder place(QFile::encodeName(where));
    if (const int error = place.error()) {
        if (error == ENOENT)
            throw DocumentFileError(first, QStringLiteral("папки «%1» нет").arg(where));
        if (error == ENOTDIR)
            throw DocumentFileError(first, QStringLiteral("«%1» — не папка").arg(where));
        Fail(first, error);
    }
    posix::TemporaryFile temporary(place, QFile::encodeName(stem + suffix), 0666);
    if (const int error = temporary.error())
        Fail(first, error);
    if (const int error = posix::WriteAll(temporary.fd().get(), bytes, std::chrono::milliseconds(kDocumentStallMilliseconds)))
        Fail(first, error);
    // The contents go to disk before the file gets its real name, so a crash cannot leave that
    // name on a half-written document.
    if (::fsync(temporary.fd().get()) != 0)
        Fail(first, errno);
    // Some file systems, NFS among them, report a failed write only on close.
    if (const int error = temporary.fd().Close())
        Fail(first, error);
    // Past a thousand copies something else is wrong.
    for (int copy = 1; copy <= 1000; ++copy) {
        // Stem "report" and suffix ".pdf" give "report.pdf", then "report (2).pdf", then "report
        // (3).pdf".
        const QString name = copy == 1 ? stem + suffix : QStringLiteral("%1 (%2)%3").arg(stem).arg(copy).arg(suffix);
        const QString path = prefix + name;
        // Linking is both the test and the claim of the name, so another program cannot take it
        // between the two.
        const int error = temporary.LinkTo(QFile::encodeName(name));
        if (error == EEXIST)
            continue;
        if (error)
            Fail(path, error);
        // The new entry in the folder has to reach the disk as well. If that fails, the name is
        // taken back before the error is reported.
        if (const int failure = place.Sync()) {
            ::unlinkat(place.get(), QFile::encodeName(name).constData(), 0);
            Fail(path, failure);
        }
        return path;
    }
    Fail(first, EEXIST);
}

QString SystemErrorText(int error)
{
    switch (error) {
    case ENOSPC:
        return QStringLiteral("на устройстве не осталось места");
    case EDQUOT:
        return QStringLiteral("превышена дисковая квота");
    case EACCES:
        return QStringLiteral("доступ запрещён");
    case EPERM:
        return QStringLiteral("операция не разрешена");
    case EROFS:
        return QStringLiteral("файловая система доступна только для чтения");
    case EISDIR:
        return QStringLiteral("это папка, а не файл");
    case ENOENT:
        return QStringLiteral("нет такого файла или папки");
    case ENOTDIR:
        return QStringLiteral("часть пути — не папка");
    case ENAMETOOLONG:
        return QStringLiteral("слишком длинное имя");
    case ELOOP:
        return QStringLiteral("слишком много символических ссылок подряд");
    case EFBIG:
        return QStringLiteral("файл слишком велик");
    case EIO:
        return QStringLiteral("ошибка ввода-вывода");
    case ENXIO:
        return QStringLiteral("нет такого устройства или адреса");
    case ENODEV:
        return QStringLiteral("нет такого устройства");
    case EPIPE:
        return QStringLiteral("читающая сторона канала закрыта");
    case EMFILE:
        return QStringLiteral("программа открыла слишком много файлов");
    case ENFILE:
        return QStringLiteral("в системе открыто слишком много файлов");
    case ETIMEDOUT:
        return QStringLiteral("истекло время ожидания");
    case EAGAIN:
        return QStringLiteral("ресурс временно недоступен");
    case EBUSY:
        return QStringLiteral("устройство или ресурс занято");
    case ETXTBSY:
        return QStringLiteral("файл занят");
    case ENOMEM:
        return QStringLiteral("не хватает памяти");
    case EINVAL:
        return QStringLiteral("недопустимый аргумент");
    case EEXIST:
        return QStringLiteral("файл уже существует");
    case EXDEV:
        return QStringLiteral("файлы на разных файловых системах");
    // On Linux EOPNOTSUPP has the same value, so a separate case for it would not compile.
    case ENOTSUP:
        return QStringLiteral("операция не поддерживается");
    case ECONNREFUSED:
        return QStringLiteral("в соединении отказано");
    case ECONNRESET:
        return QStringLiteral("соединение сброшено");
    case EPROTOTYPE:
        return QStringLiteral("неподходящий тип сокета");
    case ESTALE:
        return QStringLiteral("файл на сетевом диске больше недоступен");
    default:
        return QStringLiteral("системная ошибка номер %1").arg(error);
    }
}

// The base class is initialised first and copies the text before it is moved into the member.
KeptFileError::KeptFileError(Kind kind, int error, QString reason)
    : std::runtime_error(reason.toStdString()), kind_(kind), error_(error), reason_(std::move(reason))
{
}

// Returns the complete contents or throws a KeptFileError whose kind says what went wrong. A
// result is never empty and never longer than maxBytes.
QByteArray ReadKeptFile(const QString &path, qint64 maxBytes, std::chrono::milliseconds limit)
{
    using Kind = KeptFileError::Kind;
    // This throws on every call, so the code after a call to it is not reached.
    const auto fail = [](Kind kind, int error, const QString &reason) { throw KeptFileError(kind, error, reason); };
    posix::Fd fd(posix::OpenExisting(QFile::encodeName(path), O_RDONLY));
    if (!fd) {
        const int error = errno;
        if (error == ENOENT)
            fail(Kind::Vanished, error, QStringLiteral("файла нет"));
        fail(Kind::NotOpened, error, QStringLiteral("файл не открывается: ") + SystemErrorText(error));
    }
    struct stat status;
    if (::fstat(fd.get(), &status) != 0)
        fail(Kind::Unreadable, errno, QStringLiteral("файл не читается: ") + SystemErrorText(errno));
    // A folder can be opened for reading, so it has to be turned away here. The error is 0 because
    // no system call failed.
    if (!S_ISREG(status.st_mode))
        fail(Kind::NotRegular, 0, QStringLiteral("это не обычный файл"));
    // The shift rounds down to whole mebibytes: 5242880 and 6000000 are both told as 5.
    const QString tooLarge = QStringLiteral("файл больше %1 МиБ").arg(maxBytes >> 20);
    if (status.st_size > maxBytes)
        fail(Kind::TooLarge, 0, tooLarge);
    // One deadline serves the whole loop; it is not renewed when data arrives.
    const posix::Deadline deadline(limit);
    const QString stalled = QStringLiteral("файл не прочитан за %1 с: папка не отвечает")
                                .arg(std::chrono::duration_cast<std::chrono::seconds>(limit).count());
    QByteArray bytes;
    char buffer[1 << 16];
    for (;;) {
        const ssize_t got = ::read(fd.get(), buffer, sizeof buffer);
        if (got > 0) {
            bytes.append(buffer, got);
            // The file may have grown since fstat, so the size is checked again as it is read. At
            // most one buffer of 65536 bytes is held beyond the limit.
            if (bytes.size() > maxBytes)
                fail(Kind::TooLarge, 0, tooLarge);
            // Time is checked after successful reads too, or a file that trickles in would never
            // run out of it. Other errors are left for the next read to report.
            if (deadline.WaitFor(fd.get(), POLLIN) == ETIMEDOUT)
                fail(Kind::Stalled, ETIMEDOUT, stalled);
            continue;
        }
        if (got == 0)
            break;
        if (errno == EINTR)
            continue;
        if (errno == EAGAIN || errno == EWOULDBLOCK) {
            // Here there is nothing to read, so any failed wait ends the reading, not just a
            // timeout.
            if (const int error = deadline.WaitFor(fd.get(), POLLIN))
                fail(error == ETIMEDOUT ? Kind::Stalled : Kind::Unreadable, error,
                     error == ETIMEDOUT ? stalled : QStringLiteral("файл не читается: ") + SystemErrorText(error));
            continue;
        }
        fail(Kind::Unreadable, errno, QStringLiteral("файл не читается: ") + SystemErrorText(errno));
    }
    if (bytes.isEmpty())
        fail(Kind::Empty, 0, QStringLiteral("файл пуст"));
    return bytes;
}

} // namespace tamvel
