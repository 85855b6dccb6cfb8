// Descriptors, timed writes and temporary files over plain POSIX calls, so
// every failure keeps its errno.
#include "posix_file.h"

#include <QByteArrayList>

#include <algorithm>
#include <cerrno>
#include <cstdio>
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
#include <vector>

namespace tamvel::posix {

Fd::~Fd()
{
    if (fd_ >= 0)
        ::close(fd_);
}

int Fd::Close()
{
    const int fd = fd_;
    fd_ = -1;
    return ::close(fd) == 0 ? 0 : errno;
}

QByteArray FolderOf(const QByteArray &path)
{
    const qsizetype slash = path.lastIndexOf('/');
    if (slash < 0)
        return QByteArrayLiteral(".");
    if (slash == 0)
        return QByteArrayLiteral("/");
    return path.left(slash);
}

int OpenExisting(const QByteArray &path, int access)
{
    int fd;
    do
        fd = ::open(path.constData(), access | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    while (fd < 0 && errno == EINTR);
    return fd;
}

Deadline::Deadline(std::chrono::milliseconds limit) : end_(std::chrono::steady_clock::now() + limit) {}

int Deadline::WaitFor(int fd, short events) const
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

int WriteAll(int fd, const QByteArray &bytes, std::chrono::milliseconds limit, WaitLimit kind)
{
    Deadline deadline(limit);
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
        if (kind == WaitLimit::WithoutProgress)
            deadline = Deadline(limit);
    }
    return 0;
}

SigpipeBlocked::SigpipeBlocked()
{
    sigemptyset(&pipe_);
    sigaddset(&pipe_, SIGPIPE);
    sigset_t pending;
    sigpending(&pending);
    alreadyPending_ = sigismember(&pending, SIGPIPE) == 1;
    pthread_sigmask(SIG_BLOCK, &pipe_, &previous_);
}

SigpipeBlocked::~SigpipeBlocked()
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

int WriteThrough(Fd &fd, const QByteArray &bytes, std::chrono::milliseconds limit, WaitLimit kind)
{
    SigpipeBlocked blocked;
    if (const int error = WriteAll(fd.get(), bytes, limit, kind))
        return error;
    if (::fsync(fd.get()) != 0 && errno != EINVAL && errno != EROFS && errno != ENOTSUP)
        return errno;
    return fd.Close();
}

Folder::Folder(const QByteArray &path)
{
    fd_ = Fd(::open(path.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    // A folder we may write but not list still takes new names; it just
    // cannot be synced.
    if (!fd_ && errno == EACCES)
        fd_ = Fd(::open(path.constData(), O_PATH | O_DIRECTORY | O_CLOEXEC), false);
    error_ = fd_ ? 0 : errno;
}

int Folder::Sync() const
{
    if (!fd_.readable() || ::fsync(fd_.get()) == 0 || errno == EINVAL)
        return 0;
    return errno;
}

TemporaryFile::TemporaryFile(const Folder &folder, const QByteArray &base, mode_t mode) : folder_(folder)
{
    // Short enough for any name length the folder allows.
    const QByteArray stem = "." + base.left(200) + ".";
    std::random_device random;
    for (int attempt = 0; attempt < 100; ++attempt) {
        name_ = stem + QByteArray::number(quint64(random()) << 32 | random(), 36);
        fd_ = Fd(::openat(folder.get(), name_.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode));
        if (fd_ || errno != EEXIST)
            break;
    }
    error_ = fd_ ? 0 : errno;
}

TemporaryFile::~TemporaryFile()
{
    if (error_ == 0 && !renamed_)
        ::unlinkat(folder_.get(), name_.constData(), 0);
}

int TemporaryFile::RenameTo(const QByteArray &base)
{
    if (::renameat(folder_.get(), name_.constData(), folder_.get(), base.constData()) != 0)
        return errno;
    renamed_ = true;
    return 0;
}

int TemporaryFile::LinkTo(const QByteArray &base)
{
    if (::linkat(folder_.get(), name_.constData(), folder_.get(), base.constData(), 0) == 0)
        return 0;
    // FAT on a pupil's flash drive has no hard links; a rename that refuses
    // to replace does the same there.
    if (errno != EPERM && errno != ENOTSUP && errno != EOPNOTSUPP && errno != ENOSYS && errno != EMLINK)
        return errno;
    if (::renameat2(folder_.get(), name_.constData(), folder_.get(), base.constData(), RENAME_NOREPLACE) == 0) {
        renamed_ = true;
        return 0;
    }
    if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP && errno != EOPNOTSUPP)
        return errno;
    // A file system that knows neither: the name is looked at just before.
    struct stat status;
    if (::fstatat(folder_.get(), base.constData(), &status, AT_SYMLINK_NOFOLLOW) == 0)
        return EEXIST;
    if (errno != ENOENT)
        return errno;
    return RenameTo(base);
}

namespace {

// A regular file is always ready: this limit is never waited for.
constexpr std::chrono::milliseconds kRegularFileWait(3000);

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
    if (const int error = WriteAll(fd, bytes, kRegularFileWait))
        return error;
    if (::ftruncate(fd, bytes.size()) != 0)
        return errno;
    return ::fsync(fd) == 0 ? 0 : errno;
}

// Rewrites the file where it is, so it keeps everything the file system
// attaches to it; used when no new file can take its place. On a failure the
// old contents are put back before the error is returned.
int RewriteInPlace(const QByteArray &target, const QByteArray &bytes)
{
    Fd fd(OpenExisting(target, O_RDWR));
    if (!fd)
        return errno;
    QByteArray old;
    if (const int error = ReadAll(fd.get(), old))
        return error;
    if (const int error = Overwrite(fd.get(), bytes)) {
        Overwrite(fd.get(), old);
        return error;
    }
    return fd.Close();
}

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

// Every byte of the new file on disk, and the file closed; 0 or the errno.
int Fill(TemporaryFile &temporary, const QByteArray &bytes)
{
    const int fd = temporary.fd().get();
    if (const int error = WriteAll(fd, bytes, kRegularFileWait))
        return error;
    if (::fsync(fd) != 0)
        return errno;
    return temporary.fd().Close();
}

} // namespace

int ReplaceRegularFile(const QByteArray &path, const struct stat &old, const QByteArray &bytes)
{
    char *resolved = ::realpath(path.constData(), nullptr);
    if (!resolved)
        return errno == ENAMETOOLONG ? RewriteInPlace(path, bytes) : errno;
    const QByteArray target(resolved);
    std::free(resolved);

    // Other names of the same file would keep the old contents.
    if (old.st_nlink > 1)
        return RewriteInPlace(target, bytes);

    const QByteArray base = target.mid(target.lastIndexOf('/') + 1);
    const Folder folder(FolderOf(target));
    if (const int error = folder.error())
        return CannotReplace(error) ? RewriteInPlace(target, bytes) : error;
    TemporaryFile temporary(folder, base);
    if (const int error = temporary.error())
        return CannotReplace(error) ? RewriteInPlace(target, bytes) : error;
    const int fd = temporary.fd().get();
    if (::fchown(fd, old.st_uid, old.st_gid) != 0 || !CopyAttributes(target, fd))
        return RewriteInPlace(target, bytes);
    // After the ACL, whose mask the group bits of the mode are.
    if (::fchmod(fd, old.st_mode & 07777) != 0)
        return errno;
    if (const int error = Fill(temporary, bytes))
        return error;
    if (const int error = temporary.RenameTo(base))
        return CannotReplace(error) ? RewriteInPlace(target, bytes) : error;
    return folder.Sync();
}

int CreateRegularFile(const QByteArray &path, const QByteArray &bytes)
{
    const Folder folder(FolderOf(path));
    if (const int error = folder.error())
        return error;
    const QByteArray base = path.mid(path.lastIndexOf('/') + 1);
    // As any new file is made: the folder's default ACL and the umask decide.
    TemporaryFile temporary(folder, base, 0666);
    if (const int error = temporary.error())
        return error;
    if (const int error = Fill(temporary, bytes))
        return error;
    if (const int error = temporary.RenameTo(base))
        return error;
    return folder.Sync();
}

} // namespace tamvel::posix
