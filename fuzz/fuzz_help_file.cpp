// Fuzzes the help-file reader. The first byte chooses how the rest is used:
// - as a help file built from the bytes, topic by topic, with comments and
//   junk between them and attributes in any order, spacing and letter case;
//   the reader must return exactly those topics with their context numbers,
//   titles, keywords, ids and text;
// - as the bytes of a file, read as they are or repeated up to the size a
//   help file may have (so slow scanning shows as a timeout); whatever the
//   reader returns must be well formed.
#include "help_file.h"

#include <QByteArray>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <cstdlib>
#include <vector>

using tamvel::HelpTopic;

namespace {

[[noreturn]] void Fail() { std::abort(); }

class Reader {
public:
    Reader(const uint8_t *data, size_t size) : at_(data), end_(data + size) {}
    bool AtEnd() const { return at_ == end_; }
    uint8_t Byte() { return at_ == end_ ? 0 : *at_++; }
    // The bytes up to the next zero byte, as UTF-8 text.
    QString Text()
    {
        const uint8_t *start = at_;
        while (at_ != end_ && *at_ != 0)
            ++at_;
        const QString text = QString::fromUtf8(reinterpret_cast<const char *>(start), at_ - start);
        if (at_ != end_)
            ++at_;
        return text;
    }

private:
    const uint8_t *at_;
    const uint8_t *end_;
};

QString Escaped(QString value)
{
    value.replace(u'&', QLatin1String("&amp;"));
    value.replace(u'<', QLatin1String("&lt;"));
    value.replace(u'>', QLatin1String("&gt;"));
    value.replace(u'"', QLatin1String("&quot;"));
    return value;
}

// Text that cannot end the comment it stands in.
QString CommentBody(QString text) { return text.replace(QLatin1String("-->"), QLatin1String("- ->")); }

void CheckBuiltFile(Reader &reader)
{
    const uint8_t fileFlags = reader.Byte();
    QString file = (fileFlags & 1) ? QStringLiteral("\uFEFF \n") : QString();
    file += QStringLiteral("<!-- TAMVEL-HLP 1\n") + CommentBody(reader.Text()) + QStringLiteral("\n-->\n");

    std::vector<HelpTopic> expected;
    while (!reader.AtEnd() && expected.size() < 50) {
        const uint8_t flags = reader.Byte();
        HelpTopic topic;
        topic.context = reader.Byte() | reader.Byte() << 8;
        topic.title = reader.Text().trimmed();
        for (const QString &keyword : reader.Text().split(u';')) {
            if (!keyword.trimmed().isEmpty())
                topic.keywords << keyword.trimmed();
        }
        for (const QChar ch : reader.Text()) {
            if (ch.isLetterOrNumber() && ch.unicode() < 128)
                topic.id += ch;
            else if (ch == u'-' || ch == u'_')
                topic.id += ch;
        }
        topic.html = reader.Text().replace(u'<', QLatin1String("&lt;"));
        const QString junk = reader.Text();

        const QString equals = (flags & 4) ? QStringLiteral(" =\n ") : QStringLiteral("=");
        QStringList attributes;
        if (topic.context != 0 || (flags & 8))
            attributes << QStringLiteral("context%1\" %2 \"").arg(equals).arg(topic.context, (flags & 8) ? 4 : 0, 10, QChar(u'0'));
        if (!topic.title.isEmpty())
            attributes << QStringLiteral("Title%1\"%2\"").arg(equals, Escaped(topic.title));
        if (!topic.keywords.isEmpty())
            attributes << QStringLiteral("KEYWORDS%1\" %2 ;\"").arg(equals, Escaped(topic.keywords.join(QStringLiteral("; "))));
        if (!topic.id.isEmpty())
            attributes << QStringLiteral("id%1\"%2\"").arg(equals, topic.id);
        if (flags & 16)
            attributes << QStringLiteral("data-note=\"%1\"").arg(Escaped(junk));
        // Any order of the attributes.
        for (int turn = (flags >> 5) % (attributes.size() + 1); turn > 0; --turn)
            attributes.move(0, attributes.size() - 1);

        file += (flags & 2) ? QStringLiteral("<TOPIC") : QStringLiteral("<topic");
        for (const QString &attribute : attributes)
            file += ((flags & 128) ? QStringLiteral("\t") : QStringLiteral(" ")) + attribute;
        file += u'>' + topic.html + ((flags & 2) ? QStringLiteral("</Topic \n>") : QStringLiteral("</topic>"));
        // Between topics: a comment, which may show topics of its own, or
        // plain text.
        if (flags & 1)
            file += QStringLiteral("<!--") + CommentBody(junk) + QStringLiteral("-->");
        else
            file += QString(junk).replace(u'<', QLatin1String("&lt;"));

        if (topic.id.isEmpty())
            topic.id = QStringLiteral("topic-%1").arg(expected.size() + 1);
        expected.push_back(std::move(topic));
    }

    const auto topics = tamvel::ParseHelpText(file.toUtf8());
    if (expected.empty()) {
        if (topics)
            Fail();
        return;
    }
    if (!topics || topics->size() != expected.size())
        Fail();
    for (size_t i = 0; i < expected.size(); ++i) {
        const HelpTopic &got = (*topics)[i];
        const HelpTopic &want = expected[i];
        if (got.id != want.id || got.context != want.context || got.title != want.title ||
            got.keywords != want.keywords || got.html != want.html)
            Fail();
    }
    // The first topic with a context number or keyword is the one found.
    const HelpTopic *byContext = tamvel::TopicWithContext(*topics, expected.back().context);
    if (!byContext || byContext->context != expected.back().context || byContext > &topics->back())
        Fail();
    for (const HelpTopic *earlier = &topics->front(); earlier != byContext; ++earlier) {
        if (earlier->context == expected.back().context)
            Fail();
    }
}

void CheckAnyBytes(const QByteArray &bytes)
{
    const auto topics = tamvel::ParseHelpText(bytes);
    if (!topics)
        return;
    if (topics->empty())
        Fail();
    static const QRegularExpression closing(QStringLiteral(R"(</topic\s*>)"),
                                            QRegularExpression::CaseInsensitiveOption);
    const QString text = QString::fromUtf8(bytes);
    for (const HelpTopic &topic : *topics) {
        if (topic.id.isEmpty() || topic.context < 0 || topic.title != topic.title.trimmed() ||
            topic.html.contains(closing))
            Fail();
        // A context number is written in the file.
        if (topic.context > 0 && !text.contains(QString::number(topic.context)))
            Fail();
        for (const QString &keyword : topic.keywords) {
            if (keyword.isEmpty() || keyword != keyword.trimmed() || keyword.contains(u';'))
                Fail();
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 2)
        return 0;
    const int mode = data[0] % 16;
    if (mode < 7) {
        Reader reader(data + 1, size - 1);
        CheckBuiltFile(reader);
    } else if (mode < 14) {
        CheckAnyBytes(QByteArray(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1)));
    } else {
        // A signature, then the rest over and over, up to the size bound;
        // mostly far less, as each run of a large file takes a while.
        const QByteArray unit(reinterpret_cast<const char *>(data + 2), qsizetype(size - 2));
        const qsizetype steps = data[1] + 1;
        const qsizetype length = steps * steps * steps * (tamvel::kLargestHelpFile / (256 * 256 * 256));
        QByteArray bytes = QByteArrayLiteral("<!-- TAMVEL-HLP -->");
        if (!unit.isEmpty()) {
            bytes.reserve(length);
            while (bytes.size() < length)
                bytes += unit;
            bytes.truncate(length);
        }
        CheckAnyBytes(bytes);
    }
    return 0;
}
