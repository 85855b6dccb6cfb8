// The POSIX pieces the file writers share: descriptors that close
// themselves, writes with a time limit, and new files beside a target.
#pragma once

#include <QByteArray>

#include <chrono>
#include <csignal>
#include <sys/stat.h>
#include <sys/types.h>
#include <utility>

namespace tamvel::posix {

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
    ~Fd();

    int get() const { return fd_; }
    bool readable() const { return fd_ >= 0 && readable_; }
    explicit operator bool() const { return fd_ >= 0; }

    // Closes and reports the errno of a failed close (0 when it succeeded):
    // on some file systems the last write error only shows here.
    int Close();

private:
    int fd_;
    bool readable_;
};

// The folder part of a path: "." for a bare name, "/" for a name in the root.
QByteArray FolderOf(const QByteArray &path);

// Opens an existing file without blocking on a FIFO that has no partner and
// without letting a terminal become ours. The descriptor stays non-blocking,
// so a pipe or a device that never answers is waited for with a time limit.
int OpenExisting(const QByteArray &path, int access);

// One time limit for every wait of one read or write.
class Deadline {
public:
    explicit Deadline(std::chrono::milliseconds limit);

    // Waits until `fd` is ready for `events`: 0, ETIMEDOUT once the time is
    // up, or the errno of poll.
    int WaitFor(int fd, short events) const;

private:
    std::chrono::steady_clock::time_point end_;
};

// How long a write through a non-blocking descriptor may wait.
enum class WaitLimit {
    InAll,          // the whole write within the limit
    WithoutProgress // any time, as long as some bytes go through within the limit
};

// Writes every byte; 0, or the errno of the write that failed (ETIMEDOUT
// when the reader keeps it waiting past `limit`).
int WriteAll(int fd, const QByteArray &bytes, std::chrono::milliseconds limit, WaitLimit kind = WaitLimit::InAll);

// A pipe whose reader went away must fail the write with EPIPE, not end the
// program with SIGPIPE; a SIGPIPE raised meanwhile is taken back.
class SigpipeBlocked {
public:
    SigpipeBlocked();
    ~SigpipeBlocked();
    SigpipeBlocked(const SigpipeBlocked &) = delete;
    SigpipeBlocked &operator=(const SigpipeBlocked &) = delete;

private:
    sigset_t pipe_;
    sigset_t previous_;
    bool alreadyPending_ = false;
};

// A device, a pipe or a socket cannot be replaced by a new file: it is
// written through and closed. Syncing does not apply to most of them.
// 0, or the errno of the step that failed.
int WriteThrough(Fd &fd, const QByteArray &bytes, std::chrono::milliseconds limit, WaitLimit kind = WaitLimit::InAll);

// The folder that holds a file, opened so that names in it can be made and
// renamed relative to it: the target's full path may be too long to add to.
class Folder {
public:
    explicit Folder(const QByteArray &path);

    int error() const { return error_; }
    int get() const { return fd_.get(); }
    // 0, or the errno of a failed sync; renames are durable only after it.
    int Sync() const;

private:
    Fd fd_;
    int error_ = 0;
};

// A new file in the target's folder that disappears unless it was renamed.
class TemporaryFile {
public:
    // `mode` is the new file's, less the umask.
    TemporaryFile(const Folder &folder, const QByteArray &base, mode_t mode = 0600);
    ~TemporaryFile();
    TemporaryFile(const TemporaryFile &) = delete;
    TemporaryFile &operator=(const TemporaryFile &) = delete;

    // 0 when the file was created, else the errno.
    int error() const { return error_; }
    Fd &fd() { return fd_; }
    // 0, or the errno of the rename.
    int RenameTo(const QByteArray &base);
    // Gives the complete file the name `base` only where no file has it:
    // 0, EEXIST when one has, or the errno of the step that failed. The
    // temporary name goes with this object.
    int LinkTo(const QByteArray &base);

private:
    const Folder &folder_;
    QByteArray name_;
    Fd fd_;
    int error_ = 0;
    bool renamed_ = false;
};

// Replaces the regular file `path`, whose status is `old`, by `bytes`. The
// new contents go to a new file beside the target, which replaces it once
// complete and on disk; the target's owner, group, mode, ACLs and extended
// attributes carry over. Where any of them cannot, or other names of the
// file would keep the old contents, the file is rewritten in place, and its
// old contents are put back when that fails. 0, or the errno of the step
// that failed.
int ReplaceRegularFile(const QByteArray &path, const struct stat &old, const QByteArray &bytes);

// Makes the file `path`, which does not exist, with `bytes`: it appears
// under its name only once complete and on disk. 0, or the errno of the step
// that failed; no file is left behind then.
int CreateRegularFile(const QByteArray &path, const QByteArray &bytes);

} // namespace tamvel::posix
