// Fuzzes the encoder that writes the record line in Windows-1251: any text is
// either written so that reading it back gives the same text, or refused with
// the message that names its first character the code page cannot hold.
#include "errors.h"
#include "textfile.h"

#include <QByteArray>
#include <QSet>
#include <QString>
#include <QStringDecoder>

#include <cstdint>
#include <cstdlib>

namespace {

// Every character the code page holds, found by reading each byte: an
// account that owes nothing to the encoder.
const QSet<char32_t> &Repertoire()
{
    static const QSet<char32_t> characters = [] {
        QSet<char32_t> set;
        for (int byte = 0; byte < 256; ++byte) {
            QStringDecoder decoder("windows-1251");
            const QString text = decoder.decode(QByteArray(1, char(byte)));
            if (text.size() == 1)
                set.insert(text.front().unicode());
        }
        return set;
    }();
    return characters;
}

// Mostly characters of the code page, so that whole lines get written,
// with an arbitrary UTF-16 unit after each 0xFF; or nothing but arbitrary
// UTF-16 units.
QString TextOf(const uint8_t *data, size_t size)
{
    QString text;
    if (size == 0)
        return text;
    if (data[0] & 1) {
        for (size_t i = 1; i + 1 < size; i += 2)
            text += QChar(char16_t(data[i] | data[i + 1] << 8));
        return text;
    }
    QStringDecoder decoder("windows-1251");
    for (size_t i = 1; i < size; ++i) {
        if (data[i] == 0xFF && i + 2 < size) {
            text += QChar(char16_t(data[i + 1] | data[i + 2] << 8));
            i += 2;
        } else {
            text += decoder.decode(QByteArray(1, char(data[i])));
        }
    }
    return text;
}

// Finds the first code point of `text` outside the code page; false when
// every one is inside.
bool FirstUnwritable(const QString &text, char32_t &codePoint)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar ch = text.at(i);
        codePoint = ch.unicode();
        if (ch.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
            codePoint = QChar::surrogateToUcs4(ch, text.at(++i));
        if (!Repertoire().contains(codePoint))
            return true;
    }
    return false;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = TextOf(data, size);
    char32_t unwritable = 0;
    const bool refusable = FirstUnwritable(text, unwritable);
    try {
        const QByteArray bytes = tamvel::EncodeWindows1251(text);
        // One byte per character, and they read back as the text.
        if (refusable || bytes.size() != text.size() || tamvel::DecodeWindows1251(bytes) != text)
            std::abort();
    } catch (const tamvel::Error &error) {
        if (!refusable)
            std::abort();
        const QString message = QString::fromUtf8(error.what());
        const QString code = QStringLiteral("U+%1").arg(uint(unwritable), 4, 16, QChar(u'0')).toUpper();
        // The code stands whole: "U+0410" must not be the start of "U+04100".
        const qsizetype at = message.indexOf(code);
        const QChar next = at >= 0 && at + code.size() < message.size() ? message.at(at + code.size()) : QChar();
        if (!message.startsWith(QStringLiteral("Символ ")) ||
            !message.endsWith(QStringLiteral(" нельзя записать в файл в кодировке Windows-1251")) || at < 0 ||
            QStringLiteral("0123456789ABCDEF").contains(next))
            std::abort();
    }
    return 0;
}
