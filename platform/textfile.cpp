// Windows-1251 text files over plain POSIX calls, so every failure has its
// errno and a failed rewrite leaves the old file whole.
#include "textfile.h"

#include "errors.h"
#include "posix_file.h"

#include <QChar>
#include <QFile>
#include <QStringDecoder>
#include <QStringEncoder>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tamvel {

namespace {

using posix::Deadline;
using posix::Fd;
using posix::FolderOf;
using posix::OpenExisting;

constexpr std::chrono::milliseconds kDeviceWait(kDeviceWaitMilliseconds);
const char kCodePage[] = "windows-1251";
// The platform's code for "an I/O device error".
constexpr int kDeviceIoError = 1117;

[[noreturn]] void Fail(int error, const QByteArray &path) { throw EInOutError(InOutErrorCode(error, path)); }

// A device, a pipe or a socket cannot be replaced by a new file: it is
// written through.
void WriteThrough(Fd &fd, const QByteArray &bytes, const QByteArray &path)
{
    if (const int error = posix::WriteThrough(fd, bytes, kDeviceWait))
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
    if (const int error = posix::ReplaceRegularFile(name, status, bytes))
        Fail(error, name);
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
    const Deadline deadline(kDeviceWait);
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
