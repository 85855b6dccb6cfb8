// Files a careful or an unlucky user may pick in the two memory windows: each
// one ends in a message, never a hang, and the file chosen keeps its bytes and
// everything the file system attaches to it.
#include "window_test.h"

#include "tcht_.h"
#include "textfile.h"
#include "zapis.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <cerrno>
#include <fcntl.h>
#include <functional>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

// Failures show texts, not UTF-16 units.
void PrintTo(const QString &text, std::ostream *out) { *out << '"' << text.toStdString() << '"'; }

namespace {

const QByteArray kOld = QByteArrayLiteral("old record\r\nsecond line\r\n");
const QString kMemo = QStringLiteral("x = 1; Дискриминант = 0");
const QByteArray kMemoBytes = QByteArrayLiteral("x = 1; \xC4\xE8\xF1\xEA\xF0\xE8\xEC\xE8\xED\xE0\xED\xF2 = 0\r\n");

QByteArray Name(const QString &path) { return QFile::encodeName(path); }

// What a file is beyond its bytes: its kind, owner, mode, ACLs and extended
// attributes, as one text so a difference shows at a glance.
QString Metadata(const QString &path)
{
    struct stat status;
    if (::lstat(Name(path).constData(), &status) != 0)
        return QStringLiteral("<missing>");
    QString text = QStringLiteral("mode %1 owner %2:%3")
                       .arg(QString::number(status.st_mode, 8))
                       .arg(status.st_uid)
                       .arg(status.st_gid);
    QByteArray names(65536, '\0');
    const ssize_t size = ::llistxattr(Name(path).constData(), names.data(), size_t(names.size()));
    names.resize(size < 0 ? 0 : size);
    QList<QByteArray> sorted = names.split('\0');
    std::sort(sorted.begin(), sorted.end());
    for (const QByteArray &name : sorted) {
        if (name.isEmpty())
            continue;
        QByteArray value(65536, '\0');
        const ssize_t got = ::lgetxattr(Name(path).constData(), name.constData(), value.data(), size_t(value.size()));
        value.resize(got < 0 ? 0 : got);
        text += QStringLiteral("; %1=%2").arg(QString::fromUtf8(name), QString::fromLatin1(value.toHex()));
    }
    return text;
}

QByteArray Contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArrayLiteral("<unreadable>");
}

bool Run(const QString &program, const QStringList &arguments)
{
    return QProcess::execute(program, arguments) == 0;
}

class HostileFiles;

enum class Window { Record, Viewer };

struct Target {
    const char *name;
    Window window;
    // Makes the target in the test's folder and returns its path.
    std::function<QString(HostileFiles &)> make;
    // The error box's text, or empty where the command must succeed.
    QString error;
};

void PrintTo(const Target &target, std::ostream *out) { *out << target.name; }

class HostileFiles : public WindowTest, public ::testing::WithParamInterface<Target> {
public:
    QString Path(const QString &name) const { return dir_.filePath(name); }
    QString Folder() const { return dir_.path(); }

    QString RegularFile(mode_t mode)
    {
        const QString path = Path(QStringLiteral("data.txt"));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(kOld);
        file.close();
        ::chmod(Name(path).constData(), mode);
        return path;
    }

    // A file with a short name whose full path is exactly `length` bytes, in
    // folders as deep as that takes: no name beside it can be longer.
    QString FileWithPathOf(qsizetype length)
    {
        const QString name = QStringLiteral("data.txt");
        QString folder = dir_.path();
        while (length - qsizetype(name.size()) - 1 - folder.size() > 255) {
            folder += u'/' + QString(200, u'd');
            EXPECT_EQ(::mkdir(Name(folder).constData(), 0755), 0);
        }
        folder += u'/' + QString(length - name.size() - 2 - folder.size(), u'e');
        EXPECT_EQ(::mkdir(Name(folder).constData(), 0755), 0);
        const QString path = folder + u'/' + name;
        EXPECT_EQ(Name(path).size(), length);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(kOld);
        return path;
    }

    // A FIFO whose reader holds it open but reads nothing, with the pipe
    // already full of `filler_`.
    QString FullFifo()
    {
        const QString path = Fifo();
        reader_ = ::open(Name(path).constData(), O_RDONLY | O_NONBLOCK);
        const int writer = ::open(Name(path).constData(), O_WRONLY | O_NONBLOCK);
        const QByteArray chunk(4096, 'f');
        for (ssize_t written; (written = ::write(writer, chunk.constData(), size_t(chunk.size()))) > 0;)
            filler_ += chunk.left(written);
        ::close(writer);
        return path;
    }

    // A FIFO whose writer holds it open but writes nothing.
    QString SilentFifo()
    {
        const QString path = Fifo();
        const int reader = ::open(Name(path).constData(), O_RDONLY | O_NONBLOCK);
        writer_ = ::open(Name(path).constData(), O_WRONLY | O_NONBLOCK);
        ::close(reader);
        return path;
    }

protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        ASSERT_TRUE(dir_.isValid());
    }

    void TearDown() override
    {
        for (const int fd : {reader_, writer_})
            if (fd >= 0)
                ::close(fd);
        WindowTest::TearDown();
    }

    // "файл записи" with `path` chosen, the memo holding kMemo.
    void Save(const QString &path)
    {
        ShowWindow(Form6);
        Form6->Memo1->setPlainText(kMemo);
        Dialogs().Clear();
        Dialogs().fileAnswers.push_back(path);
        Click(Form6->Button1);
    }

    // "поиск" with `path` chosen, after a good read of another file.
    void Read(const QString &path)
    {
        ShowWindow(Form11);
        const QString good = Path(QStringLiteral("good.txt"));
        QFile file(good);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("good\r\n");
        file.close();
        Dialogs().fileAnswers.push_back(good);
        Click(Form11->Button1);
        ASSERT_EQ(Form11->RichEdit1->toPlainText(), QStringLiteral("good"));
        Dialogs().Clear();
        Dialogs().fileAnswers.push_back(path);
        Click(Form11->Button1);
    }

    QString Fifo()
    {
        const QString path = Path(QStringLiteral("fifo.txt"));
        EXPECT_EQ(::mkfifo(Name(path).constData(), 0644), 0);
        return path;
    }

    QTemporaryDir dir_;
    QByteArray filler_;
    int reader_ = -1;
    int writer_ = -1;
};

TEST_P(HostileFiles, EndInAMessageAndKeepTheFile)
{
    const Target &target = GetParam();
    const QString path = target.make(*this);
    ASSERT_FALSE(path.isEmpty());
    const QString before = Metadata(path);
    const bool regular = QFileInfo(path).isFile();

    if (target.window == Window::Record)
        Save(path);
    else
        Read(path);

    const QStringList texts = Dialogs().Texts();
    if (target.error.isEmpty()) {
        EXPECT_EQ(texts.last(), QStringLiteral("Данные записаны в файл"));
        EXPECT_EQ(Contents(path), kMemoBytes);
    } else {
        ASSERT_EQ(Dialogs().boxes.back().kind, QStringLiteral("error"));
        EXPECT_EQ(texts.last(), target.error);
        if (regular) {
            EXPECT_EQ(Contents(path), kOld);
        }
    }
    EXPECT_EQ(Metadata(path), before);
    if (target.window == Window::Viewer && !target.error.isEmpty()) {
        EXPECT_EQ(Form11->RichEdit1->toPlainText(), QStringLiteral("good")) << "a failed read changes nothing";
        EXPECT_EQ(Form11->LoadedFileName, Path(QStringLiteral("good.txt")));
    }
    if (!filler_.isEmpty()) {
        // Nothing of the record went into the pipe, whole or in part.
        QByteArray left(filler_.size() + 4096, '\0');
        const ssize_t got = ::read(reader_, left.data(), size_t(left.size()));
        left.resize(got < 0 ? 0 : got);
        EXPECT_EQ(left, filler_);
    }
    // No temporary file is left behind.
    if (regular) {
        EXPECT_EQ(QDir(QFileInfo(path).path()).entryList(QDir::Files | QDir::Hidden | QDir::System).size(), 1);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Targets, HostileFiles,
    ::testing::Values(
        Target{"AclGrantingAnotherUserWrite", Window::Record,
               [](HostileFiles &t) {
                   const QString path = t.RegularFile(0600);
                   return Run(QStringLiteral("setfacl"), {QStringLiteral("-m"), QStringLiteral("u:nobody:rw"), path})
                              ? path
                              : QString();
               },
               {}},
        Target{"ExtendedAttribute", Window::Record,
               [](HostileFiles &t) {
                   const QString path = t.RegularFile(0640);
                   return Run(QStringLiteral("setfattr"),
                              {QStringLiteral("-n"), QStringLiteral("user.origin"), QStringLiteral("-v"),
                               QStringLiteral("class 9b"), path})
                              ? path
                              : QString();
               },
               {}},
        Target{"FullPathOf4088Bytes", Window::Record, [](HostileFiles &t) { return t.FileWithPathOf(4088); }, {}},
        Target{"FullPathOf4095Bytes", Window::Record, [](HostileFiles &t) { return t.FileWithPathOf(4095); }, {}},
        Target{"FifoWhoseReaderDoesNotRead", Window::Record, [](HostileFiles &t) { return t.FullFifo(); },
               QStringLiteral("I/O error 110.")},
        Target{"FifoWhoseWriterNeverWrites", Window::Viewer, [](HostileFiles &t) { return t.SilentFifo(); },
               QStringLiteral("I/O error 110.")},
        Target{"EndlessDevZero", Window::Viewer, [](HostileFiles &) { return QStringLiteral("/dev/zero"); },
               QStringLiteral("Первая строка файла длиннее 64 МБ, такую строку программа не читает.")},
        // Whoever runs the test, root included.
        Target{"ReadOnlyForEveryone", Window::Record, [](HostileFiles &t) { return t.RegularFile(0444); },
               QStringLiteral("File access denied.")},
        Target{"FolderAsRecordFile", Window::Record, [](HostileFiles &t) { return t.Folder(); },
               QStringLiteral("File access denied.")},
        Target{"FolderAsFileToRead", Window::Viewer, [](HostileFiles &t) { return t.Folder(); },
               QStringLiteral("File access denied.")}),
    [](const ::testing::TestParamInfo<Target> &info) { return std::string(info.param.name); });

} // namespace
