// Reading the help-file format and finding the file. The scanner is written
// by hand rather than with regular expressions: lazy patterns over text that
// opens many topics or comments and never closes them take quadratic time,
// and the file may be anything up to its size bound.
#include "help_file.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringDecoder>

namespace tamvel {

namespace {

const QString kSignature = QStringLiteral("<!-- TAMVEL-HLP");

bool IsAsciiLetter(char16_t ch) { return (ch >= u'a' && ch <= u'z') || (ch >= u'A' && ch <= u'Z'); }
bool IsAsciiDigit(char16_t ch) { return ch >= u'0' && ch <= u'9'; }
bool IsNameChar(char16_t ch) { return IsAsciiLetter(ch) || IsAsciiDigit(ch) || ch == u'-'; }
bool IsWordChar(char16_t ch) { return IsAsciiLetter(ch) || IsAsciiDigit(ch) || ch == u'_'; }
bool IsBlank(char16_t ch)
{
    return ch == u' ' || ch == u'\t' || ch == u'\n' || ch == u'\v' || ch == u'\f' || ch == u'\r';
}

char16_t AsciiLower(char16_t ch) { return ch >= u'A' && ch <= u'Z' ? char16_t(ch - u'A' + u'a') : ch; }

// Whether `text` holds `word` (lower-case ASCII) at `at`, in any letter case.
bool HasWordAt(const QString &text, qsizetype at, QLatin1StringView word)
{
    if (at + word.size() > text.size())
        return false;
    for (qsizetype i = 0; i < word.size(); ++i) {
        if (AsciiLower(text.at(at + i).unicode()) != char16_t(word.at(i).unicode()))
            return false;
    }
    return true;
}

qsizetype SkipBlanks(const QString &text, qsizetype at)
{
    while (at < text.size() && IsBlank(text.at(at).unicode()))
        ++at;
    return at;
}

// The text with every comment "<!-- ... -->" taken out; a comment that never
// ends is left as it stands.
QString WithoutComments(const QString &text)
{
    QString result;
    result.reserve(text.size());
    qsizetype from = 0;
    for (;;) {
        const qsizetype open = text.indexOf(QLatin1String("<!--"), from);
        const qsizetype close = open < 0 ? -1 : text.indexOf(QLatin1String("-->"), open + 4);
        if (close < 0)
            break;
        result += QStringView(text).mid(from, open - from);
        from = close + 3;
    }
    result += QStringView(text).mid(from);
    return result;
}

// Where the next "<topic" that stands as a word begins, at or after `from`.
qsizetype FindOpening(const QString &text, qsizetype from)
{
    static const QLatin1StringView tag("<topic");
    for (qsizetype at = text.indexOf(u'<', from); at >= 0; at = text.indexOf(u'<', at + 1)) {
        const qsizetype after = at + tag.size();
        if (HasWordAt(text, at, tag) && (after == text.size() || !IsWordChar(text.at(after).unicode())))
            return at;
    }
    return -1;
}

// Where the next "</topic>" (blanks allowed before ">") begins, at or after
// `from`; `end` is set just past it.
qsizetype FindClosing(const QString &text, qsizetype from, qsizetype &end)
{
    static const QLatin1StringView tag("</topic");
    for (qsizetype at = text.indexOf(u'<', from); at >= 0; at = text.indexOf(u'<', at + 1)) {
        if (!HasWordAt(text, at, tag))
            continue;
        const qsizetype bracket = SkipBlanks(text, at + tag.size());
        if (bracket < text.size() && text.at(bracket) == u'>') {
            end = bracket + 1;
            return at;
        }
    }
    return -1;
}

QString DecodeAttribute(QString value)
{
    value.replace(QLatin1String("&quot;"), QLatin1String("\""));
    value.replace(QLatin1String("&lt;"), QLatin1String("<"));
    value.replace(QLatin1String("&gt;"), QLatin1String(">"));
    value.replace(QLatin1String("&amp;"), QLatin1String("&"));
    return value.trimmed();
}

void SetAttribute(HelpTopic &topic, const QString &name, const QString &value)
{
    if (name == QLatin1String("id")) {
        topic.id = value;
    } else if (name == QLatin1String("context")) {
        bool ok = false;
        const int context = value.toInt(&ok);
        topic.context = ok && context > 0 ? context : 0;
    } else if (name == QLatin1String("keywords")) {
        for (const QString &keyword : value.split(u';', Qt::SkipEmptyParts)) {
            if (!keyword.trimmed().isEmpty())
                topic.keywords << keyword.trimmed();
        }
    } else if (name == QLatin1String("title")) {
        topic.title = value;
    }
}

// Reads the attributes name="value" of an opening tag; anything that is not
// one is skipped.
void ReadAttributes(HelpTopic &topic, const QString &text, qsizetype from, qsizetype to)
{
    qsizetype at = from;
    while (at < to) {
        if (!IsAsciiLetter(text.at(at).unicode())) {
            ++at;
            continue;
        }
        const qsizetype nameStart = at;
        while (at < to && IsNameChar(text.at(at).unicode()))
            ++at;
        const qsizetype nameEnd = at;
        qsizetype equals = nameEnd;
        while (equals < to && IsBlank(text.at(equals).unicode()))
            ++equals;
        if (equals >= to || text.at(equals) != u'=')
            continue;
        qsizetype quote = equals + 1;
        while (quote < to && IsBlank(text.at(quote).unicode()))
            ++quote;
        if (quote >= to || text.at(quote) != u'"')
            continue;
        const qsizetype closing = text.indexOf(u'"', quote + 1);
        if (closing < 0 || closing >= to)
            return; // no later attribute can be complete either
        SetAttribute(topic, text.mid(nameStart, nameEnd - nameStart).toLower(),
                     DecodeAttribute(text.mid(quote + 1, closing - quote - 1)));
        at = closing + 1;
    }
}

} // namespace

std::optional<std::vector<HelpTopic>> ParseHelpText(const QByteArray &bytes)
{
    QStringDecoder decoder(QStringDecoder::Utf8);
    QString text = decoder.decode(bytes);
    if (decoder.hasError())
        return std::nullopt;
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    if (!text.trimmed().startsWith(kSignature))
        return std::nullopt;

    // The header comment shows example topics; comments are never topics.
    text = WithoutComments(text);

    std::vector<HelpTopic> topics;
    // A topic that is opened but never closed ends the search: no later one
    // could be closed either.
    for (qsizetype from = 0;;) {
        const qsizetype open = FindOpening(text, from);
        const qsizetype tagEnd = open < 0 ? -1 : text.indexOf(u'>', open);
        qsizetype end = 0;
        const qsizetype close = tagEnd < 0 ? -1 : FindClosing(text, tagEnd + 1, end);
        if (close < 0)
            break;
        HelpTopic topic;
        ReadAttributes(topic, text, open + 6, tagEnd);
        if (topic.id.isEmpty())
            topic.id = QStringLiteral("topic-%1").arg(topics.size() + 1);
        topic.html = text.mid(tagEnd + 1, close - tagEnd - 1);
        topics.push_back(std::move(topic));
        from = end;
    }
    if (topics.empty())
        return std::nullopt;
    return topics;
}

const HelpTopic *TopicWithContext(const std::vector<HelpTopic> &topics, int context)
{
    for (const HelpTopic &topic : topics) {
        if (topic.context == context)
            return &topic;
    }
    return nullptr;
}

const HelpTopic *TopicWithKeyword(const std::vector<HelpTopic> &topics, const QString &keyword)
{
    for (const HelpTopic &topic : topics) {
        if (topic.keywords.contains(keyword.trimmed(), Qt::CaseInsensitive))
            return &topic;
    }
    return nullptr;
}

QStringList HelpSearchFolders(const QString &programDir)
{
    return {QDir::cleanPath(programDir),
            QDir::cleanPath(programDir + QStringLiteral("/../share/tamvel01"))};
}

QString FindHelpFile(const QString &file, const QStringList &folders)
{
    if (file.contains(u'/') || QDir::isAbsolutePath(file))
        return file;
    for (const QString &folder : folders) {
        const QString candidate = QDir(folder).filePath(file);
        if (QFileInfo::exists(candidate))
            return candidate;
    }
    // Name filters are wildcards that ignore case; a name that is itself a
    // wildcard must not match other files.
    static const QRegularExpression wildcard(QStringLiteral(R"([*?\[\]])"));
    if (file.contains(wildcard))
        return {};
    for (const QString &folder : folders) {
        const QStringList names = QDir(folder).entryList({file}, QDir::Files | QDir::Hidden);
        if (!names.isEmpty())
            return QDir(folder).filePath(names.front());
    }
    return {};
}

} // namespace tamvel
