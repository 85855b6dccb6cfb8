// Windows-1251 text files over plain POSIX calls, so every failure has its
// errno and a failed rewrite leaves the old file whole.
#include "textfile.h"

#include "errors.h"

#include <QChar>
#include <QFile>
#include <QStringDecoder>
#include <QStringEncoder>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tamvel {

namespace {

const char kCodePage[] = "windows-1251";
// The platform's code for "an I/O device error".
constexpr int kDeviceIoError = 1117;

class Fd {
public:
    explicit Fd(int fd = -1) : fd_(fd) {}
    Fd(const Fd &) = delete;
    Fd &operator=(const Fd &) = delete;
    ~Fd()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }

    int get() const { return fd_; }
    explicit operator bool() const { return fd_ >= 0; }

    // Closes and reports the errno of a failed close (0 when it succeeded):
    // on some file systems the last write error only shows here.
    int Close()
    {
        const int fd = fd_;
        fd_ = -1;
        return ::close(fd) == 0 ? 0 : errno;
    }

private:
    int fd_;
};

[[noreturn]] void Fail(int error, const QByteArray &path) { throw EInOutError(InOutErrorCode(error, path)); }

QByteArray FolderOf(const QByteArray &path)
{
    const qsizetype slash = path.lastIndexOf('/');
    if (slash < 0)
        return QByteArrayLiteral(".");
    if (slash == 0)
        return QByteArrayLiteral("/");
    return path.left(slash);
}

// Opens an existing file without blocking on a FIFO that has no partner and
// without letting a terminal become ours; the descriptor then blocks again.
int OpenExisting(const QByteArray &path, int access)
{
    int fd;
    do
        fd = ::open(path.constData(), access | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    while (fd < 0 && errno == EINTR);
    if (fd >= 0) {
        const int flags = ::fcntl(fd, F_GETFL);
        if (flags >= 0)
            ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    }
    return fd;
}

// 0, or the errno of the write that failed.
int WriteAll(int fd, const QByteArray &bytes)
{
    const char *data = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, data, size_t(left));
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        data += written;
        left -= written;
    }
    return 0;
}

// The whole file from its start; 0 or the errno of the read that failed.
int ReadAll(int fd, QByteArray &bytes)
{
    bytes.clear();
    char buffer[65536];
    for (off_t offset = 0;;) {
        const ssize_t got = ::pread(fd, buffer, sizeof buffer, offset);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        if (got == 0)
            return 0;
        bytes.append(buffer, got);
        offset += got;
    }
}

// Puts `bytes` in place of the file's contents through `fd` and syncs.
int Overwrite(int fd, const QByteArray &bytes)
{
    if (::lseek(fd, 0, SEEK_SET) < 0)
        return errno;
    if (const int error = WriteAll(fd, bytes))
        return error;
    if (::ftruncate(fd, bytes.size()) != 0)
        return errno;
    return ::fsync(fd) == 0 ? 0 : errno;
}

// A pipe whose reader went away must fail the write with EPIPE, not end the
// program with SIGPIPE; a SIGPIPE raised meanwhile is taken back.
class SigpipeBlocked {
public:
    SigpipeBlocked()
    {
        sigemptyset(&pipe_);
        sigaddset(&pipe_, SIGPIPE);
        sigset_t pending;
        sigpending(&pending);
        alreadyPending_ = sigismember(&pending, SIGPIPE) == 1;
        pthread_sigmask(SIG_BLOCK, &pipe_, &previous_);
    }
    ~SigpipeBlocked()
    {
        sigset_t pending;
        sigpending(&pending);
        if (!alreadyPending_ && sigismember(&pending, SIGPIPE) == 1) {
            const timespec zero{0, 0};
            while (sigtimedwait(&pipe_, nullptr, &zero) < 0 && errno == EINTR) {
            }
        }
        pthread_sigmask(SIG_SETMASK, &previous_, nullptr);
    }

private:
    sigset_t pipe_;
    sigset_t previous_;
    bool alreadyPending_ = false;
};

// A device, a pipe or a socket cannot be replaced by a new file: it is
// written through. Syncing does not apply to most of them.
void WriteThrough(Fd &fd, const QByteArray &bytes, const QByteArray &path)
{
    SigpipeBlocked blocked;
    if (const int error = WriteAll(fd.get(), bytes))
        Fail(error, path);
    if (::fsync(fd.get()) != 0 && errno != EINVAL && errno != EROFS && errno != ENOTSUP)
        Fail(errno, path);
    if (const int error = fd.Close())
        Fail(error, path);
}

// Rewrites the file where it is; used only when no new file can take its
// place. On a failure the old contents are put back before the error is raised.
void RewriteInPlace(const QByteArray &target, const QByteArray &bytes)
{
    Fd fd(OpenExisting(target, O_RDWR));
    if (!fd)
        Fail(errno, target);
    QByteArray old;
    if (const int error = ReadAll(fd.get(), old))
        Fail(error, target);
    if (const int error = Overwrite(fd.get(), bytes)) {
        Overwrite(fd.get(), old);
        Fail(error, target);
    }
    if (const int error = fd.Close())
        Fail(error, target);
}

// A new file beside the target that disappears unless it was renamed.
class TemporaryFile {
public:
    explicit TemporaryFile(const QByteArray &target) : name_(NameBeside(target)), fd_(::mkostemp(name_.data(), O_CLOEXEC))
    {
        error_ = fd_ ? 0 : errno;
    }
    ~TemporaryFile()
    {
        if (error_ == 0 && !renamed_)
            ::unlink(name_.constData());
    }

    // 0 when the file was created, else the errno.
    int error() const { return error_; }
    Fd &fd() { return fd_; }
    const QByteArray &name() const { return name_; }
    void Renamed() { renamed_ = true; }

private:
    static QByteArray NameBeside(const QByteArray &target)
    {
        const QByteArray folder = FolderOf(target);
        // Short enough for any name length the folder allows.
        const QByteArray base = target.mid(target.lastIndexOf('/') + 1).left(200);
        return folder + (folder.endsWith('/') ? "." : "/.") + base + ".XXXXXX";
    }

    QByteArray name_;
    Fd fd_;
    int error_ = 0;
    bool renamed_ = false;
};

bool CannotReplace(int error)
{
    return error == EACCES || error == EPERM || error == EROFS || error == EBUSY || error == EXDEV;
}

void SyncFolder(const QByteArray &folder, const QByteArray &path)
{
    Fd dir(::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!dir)
        return; // a folder we may write but not list cannot be synced; the file itself is
    if (::fsync(dir.get()) != 0 && errno != EINVAL)
        Fail(errno, path);
}

// The new contents go to a new file beside the target, which replaces it
// once complete and on disk; the target's owner, group and mode carry over.
void ReplaceRegularFile(const QByteArray &path, const struct stat &old, const QByteArray &bytes)
{
    char *resolved = ::realpath(path.constData(), nullptr);
    if (!resolved)
        Fail(errno, path);
    const QByteArray target(resolved);
    std::free(resolved);

    // Other names of the same file would keep the old contents.
    if (old.st_nlink > 1)
        return RewriteInPlace(target, bytes);

    TemporaryFile temporary(target);
    if (const int error = temporary.error()) {
        if (CannotReplace(error))
            return RewriteInPlace(target, bytes);
        Fail(error, path);
    }
    const int fd = temporary.fd().get();
    if (::fchown(fd, old.st_uid, old.st_gid) != 0)
        return RewriteInPlace(target, bytes);
    if (::fchmod(fd, old.st_mode & 07777) != 0)
        Fail(errno, path);
    if (const int error = WriteAll(fd, bytes))
        Fail(error, path);
    if (::fsync(fd) != 0)
        Fail(errno, path);
    if (const int error = temporary.fd().Close())
        Fail(error, path);
    if (::rename(temporary.name().constData(), target.constData()) != 0) {
        const int error = errno;
        if (CannotReplace(error))
            return RewriteInPlace(target, bytes);
        Fail(error, path);
    }
    temporary.Renamed();
    SyncFolder(FolderOf(target), path);
}

// The first code point of `text` from `index` on, with its length in UTF-16
// units; an unpaired surrogate is returned as itself.
char32_t CodePointAt(const QString &text, qsizetype index, qsizetype &length)
{
    const QChar first = text.at(index);
    if (first.isHighSurrogate() && index + 1 < text.size() && text.at(index + 1).isLowSurrogate()) {
        length = 2;
        return QChar::surrogateToUcs4(first, text.at(index + 1));
    }
    length = 1;
    return first.unicode();
}

[[noreturn]] void Unwritable(char32_t codePoint)
{
    const QString code = QStringLiteral("U+") + QString::number(uint(codePoint), 16).toUpper().rightJustified(4, u'0');
    const bool surrogate = codePoint >= 0xD800 && codePoint <= 0xDFFF;
    // An invisible character is named by its code alone.
    const QString character = !surrogate && QChar::isPrint(codePoint)
                                  ? u'«' + QString::fromUcs4(&codePoint, 1) + QStringLiteral("» (") + code + u')'
                                  : code;
    throw Error(QStringLiteral("Символ %1 нельзя записать в файл в кодировке Windows-1251").arg(character).toStdString());
}

bool Encodable(char32_t codePoint)
{
    // A fresh converter each time: its error flag survives resetState().
    QStringEncoder encoder(kCodePage);
    // The conversion runs only when its result is taken.
    const QByteArray bytes = encoder.encode(QString::fromUcs4(&codePoint, 1));
    return !encoder.hasError();
}

} // namespace

int InOutErrorCode(int error, const QByteArray &path)
{
    switch (error) {
    case ENOENT: {
        struct stat folder;
        const QByteArray name = FolderOf(path);
        if (::stat(name.constData(), &folder) != 0 || !S_ISDIR(folder.st_mode))
            return 3;
        return 2;
    }
    case ENOTDIR:
        return 3;
    case EMFILE:
    case ENFILE:
        return 4;
    case EACCES:
    case EPERM:
    case EROFS:
        return 5;
    case EIO:
        // EIO is 5 on Linux, the code of "File access denied"; a device
        // fault gets the platform's own code for it instead.
        return kDeviceIoError;
    default:
        return error;
    }
}

QByteArray EncodeWindows1251(const QString &text)
{
    // The converter drops a lone surrogate at the end without any error, so
    // surrogates are judged here before it sees them.
    for (qsizetype i = 0, length = 0; i < text.size(); i += length) {
        const char32_t codePoint = CodePointAt(text, i, length);
        if (codePoint >= 0xD800 && codePoint <= 0xDFFF)
            Unwritable(codePoint);
    }
    QStringEncoder encoder(kCodePage);
    if (!encoder.isValid())
        throw Error("The Windows-1251 converter is not available");
    QByteArray bytes = encoder.encode(text);
    if (!encoder.hasError())
        return bytes;
    for (qsizetype i = 0, length = 0; i < text.size(); i += length) {
        const char32_t codePoint = CodePointAt(text, i, length);
        if (!Encodable(codePoint))
            Unwritable(codePoint);
    }
    // Only a sequence can have failed, never one of its characters alone.
    throw Error("Текст нельзя записать в файл в кодировке Windows-1251");
}

QString DecodeWindows1251(const QByteArray &bytes)
{
    QStringDecoder decoder(kCodePage);
    if (!decoder.isValid())
        throw Error("The Windows-1251 converter is not available");
    return decoder.decode(bytes);
}

void RewriteTextFile(const QString &path, const QString &text)
{
    const QByteArray name = QFile::encodeName(path);
    // A file that does not exist is never created, and one that may not be
    // read or written is refused before anything is written anywhere.
    {
        Fd probe(OpenExisting(name, O_RDONLY));
        if (!probe)
            Fail(errno, name);
    }
    Fd target(OpenExisting(name, O_WRONLY));
    if (!target)
        Fail(errno, name);
    const QByteArray bytes = EncodeWindows1251(text);

    struct stat status;
    if (::fstat(target.get(), &status) != 0)
        Fail(errno, name);
    if (!S_ISREG(status.st_mode))
        return WriteThrough(target, bytes, name);
    target.Close();
    ReplaceRegularFile(name, status, bytes);
}

QString ReadFirstLine(const QString &path)
{
    const QByteArray name = QFile::encodeName(path);
    Fd fd(OpenExisting(name, O_RDONLY));
    if (!fd)
        Fail(errno, name);
    QByteArray line;
    char buffer[65536];
    for (bool done = false; !done;) {
        const ssize_t got = ::read(fd.get(), buffer, sizeof buffer);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            Fail(errno, name);
        }
        if (got == 0)
            break;
        qsizetype end = 0;
        while (end < got && buffer[end] != '\n' && buffer[end] != '\x1a')
            ++end;
        done = end < got;
        line.append(buffer, end);
    }
    if (const int error = fd.Close())
        Fail(error, name);
    line.replace("\r", "");
    return DecodeWindows1251(line);
}

} // namespace tamvel
