// Fuzzes the viewer's first-line reader with any bytes a file may hold: the
// line stops at the first LF or Ctrl+Z, holds no CR, LF or Ctrl+Z, is the
// Windows-1251 reading of exactly those bytes, and every byte sequence reads
// and writes back to itself.
#include "errors.h"
#include "textfile.h"

#include <QByteArray>
#include <QString>
#include <QStringDecoder>

#include <cstdint>
#include <cstdlib>

namespace {

// The character one byte stands for, read on its own.
QChar DecodedByte(char byte)
{
    static const QString table = [] {
        QString characters;
        for (int code = 0; code < 256; ++code) {
            QStringDecoder decoder("windows-1251");
            const QString text = decoder.decode(QByteArray(1, char(code)));
            if (text.size() != 1)
                std::abort();
            characters += text;
        }
        return characters;
    }();
    return table.at(uint8_t(byte));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const QString line = tamvel::FirstLineOfBytes(bytes);

    QByteArray kept;
    for (const char byte : bytes) {
        if (byte == '\n' || byte == '\x1a')
            break;
        if (byte != '\r')
            kept += byte;
    }
    if (line.size() != kept.size())
        std::abort();
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar ch = line.at(i);
        if (ch == u'\r' || ch == u'\n' || ch == QChar(0x1a) || ch != DecodedByte(kept.at(i)))
            std::abort();
    }

    try {
        if (tamvel::EncodeWindows1251(line) != kept)
            std::abort();
        const QString whole = tamvel::DecodeWindows1251(bytes);
        if (tamvel::EncodeWindows1251(whole) != bytes || tamvel::DecodeWindows1251(bytes) != whole)
            std::abort();
    } catch (const tamvel::Error &) {
        // Whatever was read from the code page must write back to it.
        std::abort();
    }
    return 0;
}
