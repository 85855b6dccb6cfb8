// Documents a user keeps (PDF, ODT, …): written completely or not at all,
// and never in place of a device, a pipe or a folder.
#pragma once

#include <QByteArray>
#include <QString>

#include <chrono>
#include <stdexcept>

namespace tamvel {

// A document that could not be written; what() is the whole Russian message,
// naming the file and the reason.
class DocumentFileError : public std::runtime_error {
public:
    DocumentFileError(const QString &path, const QString &reason);
};

// How long a pipe, a socket or a device may keep the writer waiting without
// taking a single byte.
constexpr int kDocumentStallMilliseconds = 10000;

// Writes `bytes` as the file `path`. A missing or regular file (or the one a
// symbolic link names) gets a new file beside it that takes its name once
// complete and on disk, with the old file's owner and mode; a character or
// block device, a FIFO or a socket is written through, never replaced; a
// folder is refused. Throws DocumentFileError; the old file then keeps its
// contents and no new file is left behind.
void WriteDocumentFile(const QString &path, const QByteArray &bytes);

// Writes `bytes` as a new file in `folder`, named `stem` + `suffix` or, when
// that name is taken, `stem (2)` + `suffix`, `stem (3)` + … : never over any
// file, whoever made it. The name appears only once the file is complete and
// on disk. Returns the path written; throws DocumentFileError, and then no
// file is left behind.
QString WriteNewDocumentFile(const QString &folder, const QString &stem, const QString &suffix,
                             const QByteArray &bytes);

// A small file a user keeps (a result, a series) that could not be read;
// Reason() is the Russian note, without the file's name: «файл пуст».
class KeptFileError : public std::runtime_error {
public:
    enum class Kind { Vanished, NotOpened, NotRegular, TooLarge, Stalled, Unreadable, Empty };
    KeptFileError(Kind kind, int error, QString reason);
    Kind kind() const { return kind_; }
    int error() const { return error_; }
    const QString &Reason() const { return reason_; }

private:
    Kind kind_;
    int error_;
    QString reason_;
};

// Reads a regular file of at most `maxBytes` whole, giving up on a share or
// a device that keeps the reader waiting past `limit`: a pipe, a socket or a
// device is refused without a read, and a file that grows while read is
// capped all the same. Throws KeptFileError.
QByteArray ReadKeptFile(const QString &path, qint64 maxBytes, std::chrono::milliseconds limit);

// The Russian words for a system error code (an errno), in lower case and
// without a full stop: «на устройстве не осталось места».
QString SystemErrorText(int error);

} // namespace tamvel
