// Text files as the windows know them: Windows-1251 bytes on disk, failures
// reported with the platform's error codes, and a rewrite that never loses the
// previous contents.
#pragma once

#include <QByteArray>
#include <QString>

namespace tamvel {

// The text-file error code for a POSIX errno met on `path`: ENOENT is 2, or 3
// when the folder itself is missing; ENOTDIR 3; EMFILE/ENFILE 4;
// EACCES/EPERM/EROFS 5; EIO 1117; any other errno is its own code.
int InOutErrorCode(int error, const QByteArray &path);

// `text` in Windows-1251. Raises Error naming the first character the code
// page cannot hold, instead of letting the converter replace it.
QByteArray EncodeWindows1251(const QString &text);
QString DecodeWindows1251(const QByteArray &bytes);

// How long a pipe or a device may keep a read or a write waiting, in all,
// before it fails with ETIMEDOUT ("I/O error 110").
constexpr int kDeviceWaitMilliseconds = 3000;

// The longest first line ReadFirstLine reads, in bytes: an endless source such
// as /dev/zero must not eat all memory.
constexpr qsizetype kLongestFirstLine = qsizetype(64) << 20;

// Replaces the whole contents of the existing file `path` by `text` in
// Windows-1251. Raises EInOutError when the file does not exist, may not be
// read or written, is marked read-only for everyone (even for root) or is a
// folder, and for any failure while writing; the previous contents then stay
// as they were. The file keeps its owner, mode, ACLs and extended attributes.
// Returns only once every byte is on disk.
void RewriteTextFile(const QString &path, const QString &text);

// The first line of a file's bytes, decoded from Windows-1251: every byte up
// to the first LF, Ctrl+Z or the end, without any CR (so CR LF ends the line
// and a lone CR is dropped).
QString FirstLineOfBytes(const QByteArray &bytes);

// The first line of the file `path`, as FirstLineOfBytes gives it; nothing
// past it is read. Raises EInOutError when the file cannot be opened, read or
// closed, or keeps the reader waiting too long, and Error when the line is
// longer than kLongestFirstLine.
QString ReadFirstLine(const QString &path);

} // namespace tamvel
