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

// Replaces the whole contents of the existing file `path` by `text` in
// Windows-1251. Raises EInOutError when the file does not exist or may not be
// read or written, and for any failure while writing; the previous contents
// then stay as they were. Returns only once every byte is on disk.
void RewriteTextFile(const QString &path, const QString &text);

// The first line of the file `path`, decoded from Windows-1251: every byte up
// to the first LF, Ctrl+Z or the end of the file, without any CR. Raises
// EInOutError when the file cannot be opened, read or closed.
QString ReadFirstLine(const QString &path);

} // namespace tamvel
