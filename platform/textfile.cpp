// Windows-1251 text files over plain POSIX calls, so every failure has its
// errno and a failed rewrite leaves the old file whole.
#include "textfile.h"

#include "errors.h"

#include <QChar>
#include <QFile>
#include <QStringDecoder>
#include <QStringEncoder>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <ctime>
#include <fcntl.h>
#include <functional>
#include <optional>
#include <poll.h>
#include <random>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace tamvel {

namespace {

const char kCodePage[] = "windows-1251";
// The platform's code for "an I/O device error".
constexpr int kDeviceIoError = 1117;

class Fd {
public:
    // `readable` is false for a descriptor opened with O_PATH, which only names a file.
    explicit Fd(int fd = -1, bool readable = true) : fd_(fd), readable_(readable) {}
    Fd(const Fd &) = delete;
    Fd &operator=(const Fd &) = delete;
    Fd(Fd &&other) noexcept : fd_(std::exchange(other.fd_, -1)), readable_(other.readable_) {}
    Fd &operator=(Fd &&other) noexcept
    {
        std::swap(fd_, other.fd_);
        readable_ = other.readable_;
        return *this;
    }
    ~Fd()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }

    int get() const { return fd_; }
    bool readable() const { return fd_ >= 0 && readable_; }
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
    bool readable_;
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
// without letting a terminal become ours. The descriptor stays non-blocking,
// so a pipe or a device that never answers is waited for with a time limit.
int OpenExisting(const QByteArray &path, int access)
{
    int fd;
    do
        fd = ::open(path.constData(), access | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    while (fd < 0 && errno == EINTR);
    return fd;
}

// One time limit for every wait of one read or write.
class Deadline {
public:
    Deadline() : end_(std::chrono::steady_clock::now() + std::chrono::milliseconds(kDeviceWaitMilliseconds)) {}

    // Waits until `fd` is ready for `events`: 0, ETIMEDOUT once the time is
    // up, or the errno of poll.
    int WaitFor(int fd, short events) const
    {
        for (;;) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end_ - std::chrono::steady_clock::now());
            if (left.count() <= 0)
                return ETIMEDOUT;
            pollfd one{fd, events, 0};
            const int ready = ::poll(&one, 1, int(left.count()) + 1);
            if (ready > 0)
                return 0; // readiness or a hang-up: the next call tells which
            if (ready < 0 && errno != EINTR)
                return errno;
        }
    }

private:
    std::chrono::steady_clock::time_point end_;
};

// 0, or the errno of the write that failed.
int WriteAll(int fd, const QByteArray &bytes)
{
    const Deadline deadline;
    const char *data = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, data, size_t(left));
        if (written < 0) {
            if (errno == EINTR)
                continue;
            if (errno != EAGAIN)
                return errno;
            if (const int error = deadline.WaitFor(fd, POLLOUT))
                return error;
            continue;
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

// Rewrites the file where it is, so it keeps everything the file system
// attaches to it; used when no new file can take its place. On a failure the
// old contents are put back before the error is raised.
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

// The folder that holds a file, opened so that names in it can be made and
// renamed relative to it: the target's full path may be too long to add to.
class Folder {
public:
    explicit Folder(const QByteArray &path)
    {
        fd_ = Fd(::open(path.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        // A folder we may write but not list still takes new names; it just
        // cannot be synced.
        if (!fd_ && errno == EACCES)
            fd_ = Fd(::open(path.constData(), O_PATH | O_DIRECTORY | O_CLOEXEC), false);
        error_ = fd_ ? 0 : errno;
    }

    int error() const { return error_; }
    int get() const { return fd_.get(); }
    // 0, or the errno of a failed sync; renames are durable only after it.
    int Sync() const
    {
        if (!fd_.readable() || ::fsync(fd_.get()) == 0 || errno == EINVAL)
            return 0;
        return errno;
    }

private:
    Fd fd_;
    int error_ = 0;
};

// A new file in the target's folder that disappears unless it was renamed.
class TemporaryFile {
public:
    TemporaryFile(const Folder &folder, const QByteArray &base) : folder_(folder)
    {
        // Short enough for any name length the folder allows.
        const QByteArray stem = "." + base.left(200) + ".";
        std::random_device random;
        for (int attempt = 0; attempt < 100; ++attempt) {
            name_ = stem + QByteArray::number(quint64(random()) << 32 | random(), 36);
            fd_ = Fd(::openat(folder.get(), name_.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600));
            if (fd_ || errno != EEXIST)
                break;
        }
        error_ = fd_ ? 0 : errno;
    }
    ~TemporaryFile()
    {
        if (error_ == 0 && !renamed_)
            ::unlinkat(folder_.get(), name_.constData(), 0);
    }

    // 0 when the file was created, else the errno.
    int error() const { return error_; }
    Fd &fd() { return fd_; }
    // 0, or the errno of the rename.
    int RenameTo(const QByteArray &base)
    {
        if (::renameat(folder_.get(), name_.constData(), folder_.get(), base.constData()) != 0)
            return errno;
        renamed_ = true;
        return 0;
    }

private:
    const Folder &folder_;
    QByteArray name_;
    Fd fd_;
    int error_ = 0;
    bool renamed_ = false;
};

bool CannotReplace(int error)
{
    return error == EACCES || error == EPERM || error == EROFS || error == EBUSY || error == EXDEV ||
           error == ENAMETOOLONG;
}

// The names of a file's extended attributes (ACLs included, as
// system.posix_acl_access); empty where the file system keeps none.
std::optional<std::vector<QByteArray>> AttributeNames(const std::function<ssize_t(char *, size_t)> &list)
{
    QByteArray names;
    for (;;) {
        const ssize_t size = list(nullptr, 0);
        if (size < 0)
            return errno == ENOTSUP ? std::optional(std::vector<QByteArray>()) : std::nullopt;
        names.resize(size);
        const ssize_t got = list(names.data(), size_t(size));
        if (got >= 0) {
            names.resize(got);
            break;
        }
        if (errno != ERANGE)
            return std::nullopt;
    }
    std::vector<QByteArray> result;
    for (const QByteArray &name : names.split('\0'))
        if (!name.isEmpty())
            result.push_back(name);
    return result;
}

// Gives the new file `fd` exactly the extended attributes of `target`;
// false when that cannot be done, and the file must be rewritten in place.
bool CopyAttributes(const QByteArray &target, int fd)
{
    const auto wanted = AttributeNames([&](char *list, size_t size) { return ::listxattr(target.constData(), list, size); });
    const auto present = AttributeNames([&](char *list, size_t size) { return ::flistxattr(fd, list, size); });
    if (!wanted || !present)
        return false;
    // A default ACL of the folder, or a security label, may have come with
    // the new file; the old file's own set is what counts.
    for (const QByteArray &name : *present)
        if (std::find(wanted->begin(), wanted->end(), name) == wanted->end() && ::fremovexattr(fd, name.constData()) != 0)
            return false;
    for (const QByteArray &name : *wanted) {
        QByteArray value;
        for (;;) {
            const ssize_t size = ::getxattr(target.constData(), name.constData(), nullptr, 0);
            if (size < 0)
                return false;
            value.resize(size);
            const ssize_t got = ::getxattr(target.constData(), name.constData(), value.data(), size_t(size));
            if (got >= 0) {
                value.resize(got);
                break;
            }
            if (errno != ERANGE)
                return false;
        }
        if (::fsetxattr(fd, name.constData(), value.constData(), size_t(value.size()), 0) != 0)
            return false;
    }
    return true;
}

// The new contents go to a new file beside the target, which replaces it
// once complete and on disk; the target's owner, group, mode, ACLs and
// extended attributes carry over. Where any of them cannot, the file is
// rewritten in place instead.
void ReplaceRegularFile(const QByteArray &path, const struct stat &old, const QByteArray &bytes)
{
    char *resolved = ::realpath(path.constData(), nullptr);
    if (!resolved) {
        if (errno == ENAMETOOLONG)
            return RewriteInPlace(path, bytes);
        Fail(errno, path);
    }
    const QByteArray target(resolved);
    std::free(resolved);

    // Other names of the same file would keep the old contents.
    if (old.st_nlink > 1)
        return RewriteInPlace(target, bytes);

    const QByteArray base = target.mid(target.lastIndexOf('/') + 1);
    const Folder folder(FolderOf(target));
    if (const int error = folder.error()) {
        if (CannotReplace(error))
            return RewriteInPlace(target, bytes);
        Fail(error, path);
    }
    TemporaryFile temporary(folder, base);
    if (const int error = temporary.error()) {
        if (CannotReplace(error))
            return RewriteInPlace(target, bytes);
        Fail(error, path);
    }
    const int fd = temporary.fd().get();
    if (::fchown(fd, old.st_uid, old.st_gid) != 0 || !CopyAttributes(target, fd))
        return RewriteInPlace(target, bytes);
    // After the ACL, whose mask the group bits of the mode are.
    if (::fchmod(fd, old.st_mode & 07777) != 0)
        Fail(errno, path);
    if (const int error = WriteAll(fd, bytes))
        Fail(error, path);
    if (::fsync(fd) != 0)
        Fail(errno, path);
    if (const int error = temporary.fd().Close())
        Fail(error, path);
    if (const int error = temporary.RenameTo(base)) {
        if (CannotReplace(error))
            return RewriteInPlace(target, bytes);
        Fail(error, path);
    }
    if (const int error = folder.Sync())
        Fail(error, path);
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

// One character as text. QString::fromUcs4 would drop U+FEFF, reading it
// as a byte-order mark.
QString CharacterText(char32_t codePoint) { return QStringView(QChar::fromUcs4(codePoint)).toString(); }

[[noreturn]] void Unwritable(char32_t codePoint)
{
    const QString code = QStringLiteral("U+") + QString::number(uint(codePoint), 16).toUpper().rightJustified(4, u'0');
    const bool surrogate = codePoint >= 0xD800 && codePoint <= 0xDFFF;
    // An invisible character is named by its code alone.
    const QString character = !surrogate && QChar::isPrint(codePoint)
                                  ? u'«' + CharacterText(codePoint) + QStringLiteral("» (") + code + u')'
                                  : code;
    throw Error(QStringLiteral("Символ %1 нельзя записать в файл в кодировке Windows-1251").arg(character).toStdString());
}

bool Encodable(char32_t codePoint)
{
    // A fresh converter each time: its error flag survives resetState().
    QStringEncoder encoder(kCodePage);
    // The conversion runs only when its result is taken.
    const QByteArray bytes = encoder.encode(CharacterText(codePoint));
    return !encoder.hasError();
}

// The converter's own table, taken once: going through it a character at a
// time made a first line of 50 MB take seconds.
const std::array<char16_t, 256> &Windows1251Table()
{
    static const std::array<char16_t, 256> table = [] {
        QStringDecoder decoder(kCodePage);
        if (!decoder.isValid())
            throw Error("The Windows-1251 converter is not available");
        QByteArray all(256, '\0');
        for (int byte = 0; byte < 256; ++byte)
            all[byte] = char(byte);
        const QString decoded = decoder.decode(all);
        // Every byte of the code page is one UTF-16 unit.
        if (decoded.size() != 256)
            throw Error("The Windows-1251 converter is not available");
        std::array<char16_t, 256> result{};
        for (int byte = 0; byte < 256; ++byte)
            result[size_t(byte)] = decoded.at(byte).unicode();
        return result;
    }();
    return table;
}

// The first `length` bytes decoded, without any CR when `dropCr`.
QString FirstLineOfBytes(const QByteArray &bytes, qsizetype length, bool dropCr)
{
    const std::array<char16_t, 256> &table = Windows1251Table();
    QString text(length, Qt::Uninitialized);
    char16_t *out = reinterpret_cast<char16_t *>(text.data());
    const char *in = bytes.constData();
    qsizetype kept = 0;
    for (qsizetype i = 0; i < length; ++i) {
        const unsigned char byte = static_cast<unsigned char>(in[i]);
        if (dropCr && byte == '\r')
            continue;
        out[kept++] = table[byte];
    }
    text.truncate(kept);
    return text;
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
    case EISDIR: // the platform denies access to a folder opened as a file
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
    // surrogates are judged here, in their place among the other characters.
    const auto isSurrogate = [](char32_t codePoint) { return codePoint >= 0xD800 && codePoint <= 0xDFFF; };
    bool loneSurrogate = false;
    for (qsizetype i = 0, length = 0; i < text.size() && !loneSurrogate; i += length)
        loneSurrogate = isSurrogate(CodePointAt(text, i, length));
    QStringEncoder encoder(kCodePage);
    if (!encoder.isValid())
        throw Error("The Windows-1251 converter is not available");
    if (!loneSurrogate) {
        QByteArray bytes = encoder.encode(text);
        if (!encoder.hasError())
            return bytes;
    }
    for (qsizetype i = 0, length = 0; i < text.size(); i += length) {
        const char32_t codePoint = CodePointAt(text, i, length);
        if (isSurrogate(codePoint) || !Encodable(codePoint))
            Unwritable(codePoint);
    }
    // Only a sequence can have failed, never one of its characters alone.
    throw Error("Текст нельзя записать в файл в кодировке Windows-1251");
}

QString DecodeWindows1251(const QByteArray &bytes) { return FirstLineOfBytes(bytes, bytes.size(), false); }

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
    struct stat status;
    if (::fstat(target.get(), &status) != 0)
        Fail(errno, name);
    // Read-only for everyone is a promise that root keeps too, as the
    // read-only mark of a file is for every user elsewhere.
    if ((status.st_mode & 0222) == 0)
        Fail(EACCES, name);
    const QByteArray bytes = EncodeWindows1251(text);

    if (!S_ISREG(status.st_mode))
        return WriteThrough(target, bytes, name);
    target.Close();
    ReplaceRegularFile(name, status, bytes);
}

QString FirstLineOfBytes(const QByteArray &bytes)
{
    qsizetype end = 0;
    while (end < bytes.size() && bytes.at(end) != '\n' && bytes.at(end) != '\x1a')
        ++end;
    return FirstLineOfBytes(bytes, end, true);
}

QString ReadFirstLine(const QString &path)
{
    const QByteArray name = QFile::encodeName(path);
    Fd fd(OpenExisting(name, O_RDONLY));
    if (!fd)
        Fail(errno, name);
    const Deadline deadline;
    QByteArray line;
    // One allocation for a file, instead of copies as the line grows.
    struct stat status;
    if (::fstat(fd.get(), &status) == 0 && S_ISREG(status.st_mode))
        line.reserve(qsizetype(std::min<off_t>(status.st_size, kLongestFirstLine)));
    char buffer[65536];
    for (bool done = false; !done;) {
        const ssize_t got = ::read(fd.get(), buffer, sizeof buffer);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            if (errno != EAGAIN)
                Fail(errno, name);
            if (const int error = deadline.WaitFor(fd.get(), POLLIN))
                Fail(error, name);
            continue;
        }
        if (got == 0)
            break;
        qsizetype end = 0;
        while (end < got && buffer[end] != '\n' && buffer[end] != '\x1a')
            ++end;
        done = end < got;
        if (line.size() + end > kLongestFirstLine)
            throw Error(QStringLiteral("Первая строка файла длиннее %1 МБ, такую строку программа не читает")
                            .arg(kLongestFirstLine >> 20)
                            .toStdString());
        line.append(buffer, end);
    }
    if (const int error = fd.Close())
        Fail(error, name);
    return FirstLineOfBytes(line);
}

} // namespace tamvel
