// Walking OMML and MathML elements for the text a reader sees.
#include "office_reading.h"

#include "plain_text.h"

#include <gtest/gtest.h>

#include <zip.h>

namespace tamvel::office::testing {

namespace {

std::string Utf8(const QString &text) { return text.toStdString(); }

// A script as the plain text writes it: ² when every character has a raised
// form, ^(…) otherwise; lowered forms, or the characters as they are.
std::string Raised(const std::string &text)
{
    // For example "2" gives "²", while "1/2" comes back empty from the lookup and is written
    // "^(1/2)".
    const std::string raised = algebra::SuperscriptCharacters(text);
    return raised.empty() ? "^(" + text + ")" : raised;
}

std::string Lowered(const std::string &text)
{
    const std::string lowered = algebra::SubscriptCharacters(text);
    // The fallback carries no marker or brackets, so a script without lowered forms reads as if it
    // stood on the line beside its base.
    return lowered.empty() ? text : lowered;
}

// Joins what `read` returns for the direct child elements, in order. The recursion of OmmlText and
// MathMlText runs through here; text nodes lying between elements are skipped.
template <class Read> std::string Children(const QDomElement &element, Read read)
{
    std::string text;
    for (QDomElement child = element.firstChildElement(); !child.isNull(); child = child.nextSiblingElement())
        text += read(child);
    return text;
}

// Looks at direct children and compares the local name, so the prefix does not matter. A null
// `element` gives a null result, which lets callers chain lookups.
QDomElement FirstChild(const QDomElement &element, const QString &name)
{
    for (QDomElement child = element.firstChildElement(); !child.isNull(); child = child.nextSiblingElement())
        if (child.localName() == name)
            return child;
    return {};
}

// A missing child is recorded as a failure but does not stop the walk: the null element returned
// reads as an empty string further on.
QDomElement Child(const QDomElement &element, const QString &name)
{
    const QDomElement child = FirstChild(element, name);
    EXPECT_FALSE(child.isNull()) << element.tagName().toStdString() << " lacks " << name.toStdString();
    return child;
}

// Counts element children from zero, so n = 1 is the second argument of a fraction or script. The
// loop stops at the first null, and a short element yields null with a failure recorded.
QDomElement NthChild(const QDomElement &element, int n)
{
    QDomElement child = element.firstChildElement();
    for (int i = 0; i < n && !child.isNull(); ++i)
        child = child.nextSiblingElement();
    EXPECT_FALSE(child.isNull()) << element.tagName().toStdString() << " has fewer than " << n + 1 << " children";
    return child;
}

// Turns the brackets off in place through the whole tree, which is why the callers hand in a copy.
// "(7 ± √73)/4" then prints as "7 ± √73/4".
void Clear(algebra::Box &box)
{
    box.inlineBrackets = false;
    for (algebra::Box &child : box.children)
        Clear(child);
}

} // namespace

std::map<std::string, std::string> ZipEntries(const std::string &archive)
{
    std::map<std::string, std::string> entries;
    zip_error_t error;
    zip_error_init(&error);
    // The 0 leaves the buffer with the caller: libzip reads straight from `archive`, which must
    // stay alive until the archive is closed.
    zip_source_t *source = zip_source_buffer_create(archive.data(), archive.size(), 0, &error);
    zip_t *zip = source ? zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error) : nullptr;
    if (!zip) {
        ADD_FAILURE() << "not a ZIP archive: " << zip_error_strerror(&error);
        // A failed open leaves the source with us, so it is freed here; after a successful open it
        // belongs to `zip`.
        zip_source_free(source);
        zip_error_fini(&error);
        return entries;
    }
    for (zip_int64_t i = 0; i < zip_get_num_entries(zip, 0); ++i) {
        zip_stat_t stat;
        zip_file_t *file = zip_stat_index(zip, static_cast<zip_uint64_t>(i), 0, &stat) == 0
                               ? zip_fopen_index(zip, static_cast<zip_uint64_t>(i), 0)
                               : nullptr;
        // An unreadable entry is reported and left out of the map, and the remaining ones are
        // still read.
        if (!file) {
            ADD_FAILURE() << "entry " << i << " unreadable";
            continue;
        }
        // The size is the unpacked one, so one read must fill the string exactly; a short read or
        // an error (-1) fails the comparison.
        std::string bytes(static_cast<std::size_t>(stat.size), '\0');
        EXPECT_EQ(zip_fread(file, bytes.data(), bytes.size()), static_cast<zip_int64_t>(stat.size)) << stat.name;
        zip_fclose(file);
        entries.emplace(stat.name, std::move(bytes));
    }
    // Closes without writing anything back and releases the source along with the archive.
    zip_discard(zip);
    return entries;
}

QDomElement Parse(const std::string &xml)
{
    QDomDocument document;
    QString error;
    // `true` turns namespace processing on. Without it localName() and namespaceURI() would be
    // empty and none of the lookups here would match.
    const bool parsed = document.setContent(QByteArray::fromStdString(xml), true, &error);
    EXPECT_TRUE(parsed) << "not well-formed XML: " << error.toStdString();
    // Qt counts references to nodes, so the element and its subtree outlive the local document.
    return document.documentElement();
}

std::string OmmlText(const QDomElement &e)
{
    const QString name = e.localName();
    const auto child = [&](const char *n) { return OmmlText(Child(e, QString::fromLatin1(n))); };
    // Not trimmed: a run such as "; " keeps its blank, and tests that don't care pass the result
    // through WithoutBlanks.
    if (name == u"t")
        return Utf8(e.text());
    // Property elements such as rPr, radPr and dPr describe looks, and a root's degree is not
    // read, so neither adds text.
    if (name.endsWith(u"Pr") || name == u"deg")
        return {};
    // A delimiter without dPr, or without one of its characters, has the round bracket as its
    // default. A character that is present replaces it: "[" and ")" around "1; 2" read as "[1;
    // 2)".
    if (name == u"d") {
        const QDomElement properties = FirstChild(e, QStringLiteral("dPr"));
        const auto character = [&](const char *n, const char *fallback) {
            const QDomElement c = FirstChild(properties, QString::fromLatin1(n));
            return c.isNull() ? std::string(fallback) : Utf8(c.attributeNS(e.namespaceURI(), QStringLiteral("val")));
        };
        return character("begChr", "(") + child("e") + character("endChr", ")");
    }
    // No brackets are added around the parts, which is what makes the result comparable with
    // StackedText and not with the one-line plain text.
    if (name == u"f")
        return child("num") + "/" + child("den");
    if (name == u"sSup")
        return child("e") + Raised(child("sup"));
    if (name == u"sSub")
        return child("e") + Lowered(child("sub"));
    if (name == u"rad")
        return "√" + child("e");
    // Containers such as oMath, r, e and num add nothing of their own.
    return Children(e, OmmlText);
}

std::string MathMlText(const QDomElement &e)
{
    const QString name = e.localName();
    // Has to come before the general walk: the annotation repeats the formula as StarMath, and
    // reading it would show the formula twice.
    if (name == u"annotation")
        return {};
    const auto nth = [&](int n) { return MathMlText(NthChild(e, n)); };
    if (name == u"mi" || name == u"mn" || name == u"mo" || name == u"mtext")
        return Utf8(e.text().trimmed());
    // MathML tells the arguments apart by position, where OMML names them num and den.
    if (name == u"mfrac")
        return nth(0) + "/" + nth(1);
    if (name == u"msup")
        return nth(0) + Raised(nth(1));
    if (name == u"msub")
        return nth(0) + Lowered(nth(1));
    // msqrt may hold a row of several children without an mrow, so all of them are read as the
    // radicand.
    if (name == u"msqrt")
        return "√" + Children(e, MathMlText);
    return Children(e, MathMlText);
}

namespace {

// A small recursive-descent reader: the constructor splits the text into tokens, then Sequence and
// Group call each other while `next_` moves forward. It never moves back, so one reader serves one
// Read.
class StarMathReader {
public:
    explicit StarMathReader(const std::string &text)
    {
        std::size_t i = 0;
        while (i < text.size()) {
            if (text[i] == ' ') {
                ++i;
                continue;
            }
            std::size_t end = i;
            if (text[i] == '"') {
                // Quoted text runs to the next unescaped quote.
                for (++end; end < text.size() && text[end] != '"'; ++end)
                    end += text[end] == '\\' ? 1 : 0;
                // Steps past the closing quote so that it belongs to the token. An unterminated
                // quote puts `end` past the text; substr clamps the length and the outer loop
                // ends.
                ++end;
            } else {
                end = text.find(' ', i);
                if (end == std::string::npos)
                    end = text.size();
            }
            tokens_.push_back(text.substr(i, end - i));
            i = end;
        }
    }

    std::string Read()
    {
        std::string text = Sequence();
        // Sequence stops at a "}" it did not open, so a stray one leaves tokens over and shows
        // here.
        EXPECT_EQ(next_, tokens_.size()) << "unbalanced braces";
        return text;
    }

private:
    std::string Take()
    {
        EXPECT_LT(next_, tokens_.size()) << "the text ends too soon";
        // Running out gives an empty token after the failure, so the callers unwind without
        // indexing past the end.
        return next_ < tokens_.size() ? tokens_[next_++] : std::string();
    }
    bool Next(std::string_view token) const { return next_ < tokens_.size() && tokens_[next_] == token; }

    std::string Group()
    {
        EXPECT_EQ(Take(), "{");
        std::string text = Sequence();
        EXPECT_EQ(Take(), "}");
        return text;
    }

    std::string Sequence()
    {
        // Signs spelled in ASCII map to the characters of the plain text. The empty ones steer
        // size or slant and show nothing.
        static const std::map<std::string, std::string> signs = {
            {"-", "−"}, {"+-", "±"}, {"approx", "≈"}, {"neq", "≠"}, {"left", ""}, {"right", ""}, {"ital", ""}};
        std::string text;
        // The closing brace is left for Group to take.
        while (next_ < tokens_.size() && !Next("}")) {
            if (Next("{")) {
                const std::string group = Group();
                // Operators are looked for after a braced group, never after a bare token. "{ { 7
                // } over { 4 } }" opens the outer group, reads "7", sees over and returns "7/4".
                if (Next("over")) {
                    ++next_;
                    text += group + "/" + Group();
                } else if (Next("^")) {
                    ++next_;
                    text += group + Raised(Group());
                } else if (Next("_")) {
                    ++next_;
                    text += group + Lowered(Group());
                } else {
                    text += group;
                }
                continue;
            }
            const std::string token = Take();
            if (token == "sqrt") {
                text += "√" + Group();
            } else if (token == "size") {
                // Drops the number after size: "size 13 { { x } _ { 1,2 } }" reads as x with its
                // script.
                Take();
            } else if (token.starts_with('"')) {
                text += token.substr(1, token.size() - 2);
            } else if (const auto sign = signs.find(token); sign != signs.end()) {
                text += sign->second;
            } else {
                text += token;
            }
        }
        return text;
    }

    std::vector<std::string> tokens_;
    std::size_t next_ = 0;
};

} // namespace

std::string StarMathText(const std::string &text) { return StarMathReader(text).Read(); }

std::string StackedText(const algebra::Box &box)
{
    algebra::Box copy = box;
    Clear(copy);
    return algebra::PlainText(copy);
}

std::string StackedText(const algebra::Line &line)
{
    algebra::Line copy = line;
    // Words and formulas alike are cleared, piece by piece.
    for (algebra::LinePiece &piece : copy.pieces)
        Clear(piece.box);
    return algebra::PlainText(copy);
}

std::string WithoutBlanks(const std::string &text)
{
    QString squeezed = QString::fromStdString(text);
    // Other widths of space stay, so both sides of a comparison have to go through this function.
    squeezed.remove(u' ').remove(QChar(0x00A0));
    return squeezed.toStdString();
}

namespace {

// QDomNodeList is live and finds each index afresh: a walk of our own is linear.
void Collect(const QDomElement &element, const QString &ns, const QString &name, std::vector<QDomElement> &found)
{
    for (QDomElement child = element.firstChildElement(); !child.isNull(); child = child.nextSiblingElement()) {
        // A match is stored before its descendants are visited, which gives document order;
        // matches nested in a match are found too.
        if (child.localName() == name && child.namespaceURI() == ns)
            found.push_back(child);
        Collect(child, ns, name, found);
    }
}

} // namespace

// `root` itself is not tested, just what lies below it.
std::vector<QDomElement> Elements(const QDomElement &root, const QString &ns, const QString &name)
{
    std::vector<QDomElement> found;
    Collect(root, ns, name, found);
    return found;
}

} // namespace tamvel::office::testing
