// Helpers for tests on real files: contents, errors, a child process with
// less power (another user, a smaller file size limit), a folder of one file.
#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <grp.h>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

inline constexpr uid_t kNobody = 65534;

inline QByteArray Contents(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArrayLiteral("<unreadable>");
    return file.readAll();
}

inline void Put(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

// The error message a call raised, or "" when it finished.
inline std::string ErrorOf(const std::function<void()> &body)
{
    try {
        body();
    } catch (const std::exception &error) {
        return error.what();
    }
    return {};
}

struct ChildLimits {
    bool asNobody = false;
    rlim_t maxFileSize = RLIM_INFINITY;
};

// Runs `body` in a child process, as the unprivileged user 65534 when asked
// (root ignores file modes, so refusals need a real user), and returns what
// ErrorOf gives there.
inline std::string InChild(const ChildLimits &limits, const std::function<void()> &body)
{
    int channel[2];
    if (::pipe(channel) != 0)
        return "<no pipe>";
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(channel[0]);
        std::string result;
        if (limits.asNobody && ::getuid() == 0 &&
            (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0))
            result = "<cannot drop privileges>";
        if (limits.maxFileSize != RLIM_INFINITY) {
            std::signal(SIGXFSZ, SIG_IGN);
            const rlimit limit{limits.maxFileSize, limits.maxFileSize};
            ::setrlimit(RLIMIT_FSIZE, &limit);
        }
        if (result.empty())
            result = ErrorOf(body);
        (void)!::write(channel[1], result.data(), result.size());
        ::_exit(0);
    }
    ::close(channel[1]);
    std::string result;
    char buffer[256];
    for (ssize_t got; (got = ::read(channel[0], buffer, sizeof buffer)) > 0;)
        result.append(buffer, size_t(got));
    ::close(channel[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (!WIFEXITED(status))
        return "<child died>";
    return result;
}

// A folder under /tmp holding the file data.txt with kOld in it.
class FileFolder : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir_.isValid());
        // The unprivileged child must reach the folder.
        ::chmod(QFile::encodeName(dir_.path()).constData(), 0755);
        path_ = dir_.filePath(QStringLiteral("data.txt"));
        Put(path_, kOld);
    }

    void TearDown() override { ::chmod(QFile::encodeName(dir_.path()).constData(), 0755); }

    QString Path(const QString &name) const { return dir_.filePath(name); }
    // No new file can be made in the folder by anyone but root.
    void LockFolder() { ::chmod(QFile::encodeName(dir_.path()).constData(), 0555); }
    // Everything in the folder, hidden files included: no leftovers allowed.
    QStringList Entries() const
    {
        return QDir(dir_.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    }

    const QByteArray kOld = QByteArrayLiteral("old record\r\nsecond line\r\n");
    // Under /tmp, which the unprivileged child can reach whatever TMPDIR says.
    QTemporaryDir dir_{QStringLiteral("/tmp/tamvel-files-XXXXXX")};
    QString path_;
};
