// Formulas in a QTextDocument. Everything that reads as a line (letters,
// signs, exponents in their Unicode forms, an index, a root's bar as an
// overline) is running text, so the document wraps, selects and searches it
// as text. A fraction is an inline object whose handler lays it out and
// draws it with the document's own fonts, because QTextDocument stacks
// nothing inside a line. Whatever must grow with a fraction (the brackets
// around it, a root over it, its exponent) goes into the same object, and
// so does the rest of its word, from blank to blank: Qt's line breaker may
// end a line on either side of any object, where print keeps "−½," whole.
//
// Brackets the layout marks `inlineBrackets` are not drawn in the stacked
// medium, but the characters around them carry them as properties, so the
// text read back (and copied) is the text the plain-text back end writes.
#include "formula_document.h"

#include "typography.h"

#include <QAbstractTextDocumentLayout>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextObjectInterface>

#include <algorithm>
#include <atomic>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>
#include <variant>

namespace tamvel::practice {

using algebra::Box;
using algebra::BoxKind;
using algebra::TextStyle;

namespace {

// A formula sits on the baseline like a picture, no taller than text: Qt
// makes the line before an object as tall as the object whenever the object
// wraps to the next line. Two empty objects after it, which never wrap
// apart from it, make its line reach as far above the baseline (the lift)
// and below it (the depth, aligned to the middle) as the formula does.
constexpr int kFormulaObject = QTextFormat::UserObject + 7;
constexpr int kLiftObject = QTextFormat::UserObject + 8;
constexpr int kDepthObject = QTextFormat::UserObject + 9;

enum Property {
    kFormulaProperty = QTextFormat::UserProperty + 70, // the Formula an object draws
    kSerialProperty,  // tells objects apart cheaply (QTextFormat hashes a custom type by its name alone)
    kReadBefore,      // read before each character of the run
    kReadAfter,       // read after each character
    kReadAs,          // read instead of each character
};

constexpr QChar kNoBreakSpace(0x00A0);
constexpr QChar kMark(0xE000);

QString Utf8(const std::string &text) { return QString::fromUtf8(text.data(), qsizetype(text.size())); }

bool HasFraction(const Box &box)
{
    if (box.kind == BoxKind::Fraction)
        return true;
    return std::any_of(box.children.begin(), box.children.end(), HasFraction);
}

// A sign's blanks: none break the line but the one after a relation sign.
QString TextOf(const Box &box)
{
    QString text = Utf8(box.text);
    if (box.spaced)
        text = kNoBreakSpace + text + (box.breakAfter ? QChar(u' ') : kNoBreakSpace);
    return text;
}

// A piece of running text in one style, or (with `box`) a fraction and
// whatever grows with it, drawn.
struct Run {
    QString text;
    std::shared_ptr<const Box> box;
    bool italic = false;
    bool overline = false;
    QTextCharFormat::VerticalAlignment script = QTextCharFormat::AlignNormal;
    QString before, after;         // read around it: brackets only a line of text writes
    std::optional<QString> readAs; // read instead of it: an index in its Unicode characters

    QString Reading(const QString &drawn) const { return before + (readAs ? *readAs : drawn) + after; }
};

// ---- Drawn formulas --------------------------------------------------------

// A formula laid out for one font on one device: what to draw, relative to
// the left end of its baseline (y grows downwards), and how it reads.
struct Ink {
    struct Glyphs {
        QPointF at;
        QString text;
        QFont font;
        qreal stretch = 1; // vertical, about the baseline: brackets and root signs grown with their content
    };
    qreal width = 0;
    qreal ascent = 0;
    qreal descent = 0;
    std::vector<Glyphs> glyphs;
    std::vector<QRectF> rules; // fraction bars, root bars
    QString reading;

    void Append(const Ink &other, QPointF offset)
    {
        for (Glyphs g : other.glyphs) {
            g.at += offset;
            glyphs.push_back(std::move(g));
        }
        for (const QRectF &rule : other.rules)
            rules.push_back(rule.translated(offset));
        ascent = std::max(ascent, other.ascent - offset.y());
        descent = std::max(descent, other.descent + offset.y());
        reading += other.reading;
    }
    // Another box to the right, on the same baseline.
    void Follow(const Ink &other)
    {
        Append(other, QPointF(width, 0));
        width += other.width;
    }
};

// What one object draws: runs with drawn boxes and the text that follows
// them up to the next blank.
struct Formula {
    std::vector<Run> runs;
    mutable std::mutex mutex;
    struct Laid {
        QFont font;
        int dpi = 0;
        std::shared_ptr<const Ink> ink;
    };
    mutable std::vector<Laid> inks; // by font and device
};
using SharedFormula = std::shared_ptr<const Formula>;

// One QFont for each face at each resolution: Qt looks a font's engine up
// once for each QFont made, and formulas use a few faces thousands of times.
QFont Shared(const QFont &font, int dpi)
{
    static std::mutex mutex;
    static std::vector<std::pair<int, QFont>> fonts;
    const std::lock_guard lock(mutex);
    for (const auto &[resolution, known] : fonts) {
        if (resolution == dpi && known == font)
            return known;
    }
    fonts.emplace_back(dpi, font);
    return font;
}

class InkMaker {
public:
    InkMaker(const QFont &base, int dpi) : base_(base), dpi_(dpi) {}

    Ink Make(const Formula &formula)
    {
        Ink ink;
        for (const Run &run : formula.runs) {
            if (!run.box) {
                ink.Follow(Text(run));
                continue;
            }
            Ink drawn = Lay(*run.box, base_);
            drawn.reading = run.Reading(drawn.reading);
            ink.Follow(drawn);
        }
        return ink;
    }

private:
    // Running text inside an object, set as Qt sets it outside one.
    Ink Text(const Run &run) const
    {
        QFont font = Styled(base_, run.italic, run.overline);
        if (run.script == QTextCharFormat::AlignNormal) {
            Ink ink = Glyphs(run.text, font);
            ink.reading = run.Reading(ink.reading);
            return ink;
        }
        font = ScriptFont(font);
        const Ink inner = Glyphs(run.text, font);
        const qreal height = QFontMetricsF(font).height();
        Ink ink;
        ink.width = inner.width;
        ink.Append(inner, QPointF(0, run.script == QTextCharFormat::AlignSuperScript ? -height / 2 : height / 6));
        ink.reading = run.Reading(inner.reading);
        return ink;
    }

    Ink Lay(const Box &box, const QFont &font)
    {
        Ink ink;
        switch (box.kind) {
        case BoxKind::Text:
            ink = Glyphs(TextOf(box), Styled(font, box.style == TextStyle::Letter, false));
            break;
        case BoxKind::Row:
            for (const Box &child : box.children)
                ink.Follow(Lay(child, font));
            break;
        case BoxKind::Fenced:
            ink = Fenced(Lay(box.children.front(), font), font);
            break;
        case BoxKind::Fraction:
            ink = Fraction(box, font);
            break;
        case BoxKind::Superscript: {
            ink = Lay(box.children[0], font);
            // Up to the top of a base taller than text: (7/4)².
            const qreal above = std::max(0.0, ink.ascent - QFontMetricsF(font).capHeight());
            const Ink raised = Script(box.children[1], font, true);
            ink.Append(raised, QPointF(ink.width, -above));
            ink.width += raised.width;
            break;
        }
        case BoxKind::Subscript:
            ink = Lay(box.children[0], font);
            ink.Follow(Script(box.children[1], font, false));
            break;
        case BoxKind::Radical:
            ink = Radical(box.children.front(), font);
            break;
        }
        if (box.inlineBrackets)
            ink.reading = u'(' + ink.reading + u')';
        return ink;
    }

    QFont Styled(QFont font, bool italic, bool overline) const
    {
        if (font.italic() == italic && font.overline() == overline)
            return font;
        font.setItalic(italic);
        font.setOverline(overline);
        return Shared(font, dpi_);
    }

    // Scripts as Qt sets a raised or lowered run: two thirds of the size, the
    // baseline half the smaller font's height up or a sixth of it down.
    QFont ScriptFont(const QFont &font) const
    {
        QFont smaller = font;
        if (font.pointSizeF() > 0)
            smaller.setPointSizeF(font.pointSizeF() * 2 / 3);
        else
            smaller.setPixelSize(std::max(1, font.pixelSize() * 2 / 3));
        return Shared(smaller, dpi_);
    }

    static Ink Glyphs(const QString &text, const QFont &font)
    {
        const QFontMetricsF metrics(font);
        Ink ink;
        ink.width = metrics.horizontalAdvance(text);
        const QRectF tight = metrics.tightBoundingRect(text);
        // Tight boxes stack fractions as closely as print does; the capital
        // height keeps numerators of small digits and of letters level.
        ink.ascent = std::max(-tight.top(), metrics.capHeight());
        ink.descent = std::max(0.0, tight.bottom());
        if (font.overline())
            ink.ascent = std::max(ink.ascent, metrics.overlinePos() + metrics.lineWidth());
        ink.glyphs.push_back({QPointF(0, 0), text, font});
        ink.reading = QString(text).replace(kNoBreakSpace, u' ');
        return ink;
    }

    static qreal Gap(const QFontMetricsF &metrics) { return std::max(metrics.lineWidth(), metrics.height() * 0.08); }

    // The height of the minus sign's middle, where the bar of a fraction
    // lies: from its outline, as the font engine's tight boxes of signs reach
    // down to the baseline.
    static qreal Axis(const QFont &font)
    {
        static std::mutex mutex;
        static std::vector<std::pair<QFont, qreal>> axes;
        const std::lock_guard lock(mutex);
        for (const auto &[known, axis] : axes) {
            if (known == font)
                return axis;
        }
        QPainterPath minus;
        minus.addText(0, 0, font, Utf8(std::string(algebra::kMinus)));
        axes.emplace_back(font, -minus.boundingRect().center().y());
        return axes.back().second;
    }

    // A bracket or root sign as tall as `top` above and `bottom` below the
    // baseline: the font's own glyph, stretched when the content is taller.
    static Ink Grown(const QString &sign, const QFont &font, qreal top, qreal bottom)
    {
        Ink ink = Glyphs(sign, font);
        const QRectF tight = QFontMetricsF(ink.glyphs.front().font).tightBoundingRect(sign);
        if (tight.height() <= 0 || (top <= -tight.top() && bottom <= tight.bottom()))
            return ink;
        const qreal stretch = (top + bottom) / tight.height();
        // Stretched about the baseline, then moved so its top meets `top`.
        ink.glyphs.front().stretch = stretch;
        ink.glyphs.front().at.ry() = -top - tight.top() * stretch;
        ink.ascent = top;
        ink.descent = bottom;
        return ink;
    }

    Ink Fenced(const Ink &content, const QFont &font)
    {
        const QFontMetricsF metrics(font);
        const qreal gap = Gap(metrics);
        const qreal top = content.ascent + gap, bottom = content.descent + gap;
        const QFont upright = Styled(font, false, false);
        Ink ink = Grown(QStringLiteral("("), upright, top, bottom);
        ink.Follow(content);
        ink.Follow(Grown(QStringLiteral(")"), upright, top, bottom));
        return ink;
    }

    Ink Fraction(const Box &box, const QFont &font)
    {
        const QFontMetricsF metrics(font);
        const Ink top = Lay(box.children[0], font), bottom = Lay(box.children[1], font);
        const qreal rule = std::max(metrics.lineWidth(), 1.0);
        const qreal gap = Gap(metrics);
        const qreal axis = Axis(font);
        const qreal side = metrics.horizontalAdvance(u' ') * 0.25;
        const qreal width = std::max(top.width, bottom.width) + 2 * side;
        Ink ink;
        ink.width = width;
        ink.Append(top, QPointF((width - top.width) / 2, -(axis + rule / 2 + gap + top.descent)));
        ink.Append(bottom, QPointF((width - bottom.width) / 2, -axis + rule / 2 + gap + bottom.ascent));
        ink.rules.emplace_back(side / 2, -axis - rule / 2, width - side, rule);
        ink.reading = top.reading + u'/' + bottom.reading;
        return ink;
    }

    // An exponent in its Unicode characters where it has them, as in running
    // text; anything else raised (or an index lowered) at script size.
    Ink Script(const Box &script, const QFont &font, bool raised)
    {
        const std::string characters =
            raised ? algebra::SuperscriptCharacters(script) : algebra::SubscriptCharacters(script);
        if (raised && !characters.empty())
            return Glyphs(Utf8(characters), Styled(font, false, false));
        const QFont smaller = ScriptFont(font);
        Ink inner = Lay(script, smaller);
        const QFontMetricsF metrics(smaller);
        const qreal shift = raised ? -metrics.height() / 2 : metrics.height() / 6;
        Ink ink;
        ink.width = inner.width;
        ink.Append(inner, QPointF(0, shift));
        if (raised)
            ink.reading = QStringLiteral("^(") + inner.reading + u')';
        else if (!characters.empty())
            ink.reading = Utf8(characters);
        return ink;
    }

    // The bar goes on from the top of the sign, which grows with a radicand
    // taller than it (a fraction); one bar over the whole radicand, index
    // and all, where an overline would follow each run up and down.
    Ink Radical(const Box &radicand, const QFont &font)
    {
        const QFont upright = Styled(font, false, false);
        const QString sign = Utf8(std::string(algebra::kRoot));
        const QFontMetricsF metrics(upright);
        const QRectF glyph = metrics.tightBoundingRect(sign);
        const Ink under = Lay(radicand, font);
        const qreal rule = std::max(metrics.lineWidth(), 1.0);
        const qreal top = std::max(-glyph.top(), under.ascent + Gap(metrics) + rule);
        Ink ink = Grown(sign, upright, top, std::max(under.descent, glyph.bottom()));
        const qreal start = std::min(ink.width, glyph.right()) - rule / 2;
        ink.Follow(under);
        ink.rules.emplace_back(start, -top, ink.width - start, rule);
        return ink;
    }

    QFont base_;
    int dpi_;
};

// The font the document lays the object's character out in, with every
// attribute its own: a painter would fill the others from its device's font.
QFont FontOf(const QTextDocument *document, const QTextFormat &format, const QPaintDevice *device)
{
    QFont font = format.toCharFormat().font().resolve(document->defaultFont());
    if (device)
        font = QFont(font, device);
    font.setResolveMask(QFont::AllPropertiesResolved);
    return Shared(font, device ? device->logicalDpiY() : 0);
}

QFont FontOf(const QTextDocument *document, const QTextFormat &format)
{
    return FontOf(document, format, document->documentLayout()->paintDevice());
}

std::shared_ptr<const Ink> InkOf(const Formula &formula, const QFont &font, const QPaintDevice *device)
{
    const int dpi = device ? device->logicalDpiY() : 0;
    const std::lock_guard lock(formula.mutex);
    for (const Formula::Laid &laid : formula.inks) {
        if (laid.dpi == dpi && laid.font == font)
            return laid.ink;
    }
    auto ink = std::make_shared<const Ink>(InkMaker(font, dpi).Make(formula));
    formula.inks.push_back({font, dpi, ink});
    return ink;
}

SharedFormula FormulaOf(const QTextFormat &format)
{
    return format.property(kFormulaProperty).value<SharedFormula>();
}

// Room to the lines above and below, as text has above its capitals.
qreal Room(const QFont &font) { return QFontMetricsF(font).height() * 0.2; }

class FormulaObject : public QObject, public QTextObjectInterface {
    Q_OBJECT
    Q_INTERFACES(QTextObjectInterface)

public:
    using QObject::QObject;

    QSizeF intrinsicSize(QTextDocument *document, int, const QTextFormat &format) override
    {
        const SharedFormula formula = FormulaOf(format);
        if (!formula)
            return {};
        const QFont font = FontOf(document, format);
        const Ink &ink = *InkOf(*formula, font, document->documentLayout()->paintDevice());
        const qreal above = ink.ascent + Room(font), below = ink.descent + Room(font);
        switch (format.objectType()) {
        case kFormulaObject:
            return {ink.width, std::min(above, QFontMetricsF(font).ascent())};
        case kLiftObject:
            return {0, above};
        default: {
            // Qt reserves (h − x/2)/2 below the baseline for an object aligned
            // to the middle, x the x-height of its character's font at screen
            // resolution (QTextDocumentLayout::resizeInlineObject).
            const qreal halfX = QFontMetrics(format.toCharFormat().font()).xHeight() / 2.0;
            return {0, 2 * below + halfX};
        }
        }
    }

    void drawObject(QPainter *painter, const QRectF &rect, QTextDocument *document, int,
                    const QTextFormat &format) override
    {
        const SharedFormula formula = FormulaOf(format);
        if (!formula || format.objectType() != kFormulaObject)
            return;
        const Ink &ink = *InkOf(*formula, FontOf(document, format), document->documentLayout()->paintDevice());
        // Its box ends on the baseline.
        const QPointF origin = rect.bottomLeft();
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        if (format.hasProperty(QTextFormat::ForegroundBrush))
            painter->setPen(format.toCharFormat().foreground().color());
        const QColor colour = painter->pen().color();
        // In reading order, which is the order a PDF's text is read in; a
        // font is given to the painter only when it changes, as the painter
        // looks an engine up for each font it is given.
        const QFont *current = nullptr;
        for (const Ink::Glyphs &glyphs : ink.glyphs) {
            if (!current || !(*current == glyphs.font)) {
                painter->setFont(glyphs.font);
                current = &glyphs.font;
            }
            if (glyphs.stretch == 1) {
                painter->drawText(origin + glyphs.at, glyphs.text);
                continue;
            }
            painter->save();
            painter->translate(origin + glyphs.at);
            painter->scale(1, glyphs.stretch);
            painter->drawText(QPointF(0, 0), glyphs.text);
            painter->restore();
        }
        for (const QRectF &rule : ink.rules)
            painter->fillRect(rule.translated(origin), colour);
        painter->restore();
    }
};

bool LaidOut(const QTextDocument &document)
{
    // QTextDocument::documentLayout() would make a layout to answer.
    return document.findChild<QAbstractTextDocumentLayout *>(QString(), Qt::FindDirectChildrenOnly) != nullptr;
}

// A layout is made on the thread of the application's windows only: one made
// on a pool thread starts timers there for what it lays out later.
bool MayLayOut(const QTextDocument &document)
{
    const QCoreApplication *application = QCoreApplication::instance();
    return LaidOut(document) || !application || document.thread() == application->thread();
}

// The handler of `document`'s formulas, unless it has one; when it may not
// be laid out here, PrepareFormulas gives it one later.
void InstallHandler(QTextDocument *document)
{
    if (MayLayOut(*document))
        PrepareFormulas(*document);
}

// ---- Running text ----------------------------------------------------------

class RunWriter {
public:
    explicit RunWriter(FormulaMedium medium) : medium_(medium) {}

    std::vector<Run> runs;

    void Write(const Box &box) { Write(box, Run()); }

private:
    void Text(QString text, const Run &style)
    {
        Run run = style;
        run.text = std::move(text);
        runs.push_back(std::move(run));
    }

    void Write(const Box &box, const Run &style)
    {
        const std::size_t first = runs.size();
        const bool oneLine = medium_ == FormulaMedium::OneLine;
        if (!oneLine && box.kind != BoxKind::Row && box.kind != BoxKind::Text && HasFraction(box)) {
            Run run = style;
            run.box = std::make_shared<const Box>(box);
            runs.push_back(std::move(run));
            return; // its brackets, if any, are read with the drawing
        }
        if (box.inlineBrackets && oneLine)
            Text(QStringLiteral("("), style);
        switch (box.kind) {
        case BoxKind::Text: {
            Run letter = style;
            letter.italic = box.style == TextStyle::Letter;
            Text(TextOf(box), letter);
            break;
        }
        case BoxKind::Row:
            for (const Box &child : box.children)
                Write(child, style);
            break;
        case BoxKind::Fenced:
            Text(QStringLiteral("("), style);
            Write(box.children.front(), style);
            Text(QStringLiteral(")"), style);
            break;
        case BoxKind::Fraction: // on one line only: stacked ones are drawn
            Write(box.children[0], style);
            Text(QStringLiteral("/"), style);
            Write(box.children[1], style);
            break;
        case BoxKind::Superscript: {
            Write(box.children[0], style);
            const std::string raised = algebra::SuperscriptCharacters(box.children[1]);
            if (!raised.empty()) {
                Text(Utf8(raised), style);
                break;
            }
            Run up = style;
            up.script = QTextCharFormat::AlignSuperScript;
            const std::size_t start = runs.size();
            Write(box.children[1], up);
            Enclose(start, QStringLiteral("^("), QStringLiteral(")"));
            break;
        }
        case BoxKind::Subscript: {
            Write(box.children[0], style);
            Run down = style;
            down.script = QTextCharFormat::AlignSubScript;
            const std::size_t start = runs.size();
            Write(box.children[1], down);
            const std::string lowered = algebra::SubscriptCharacters(box.children[1]);
            if (!lowered.empty() && start < runs.size()) {
                for (std::size_t i = start; i < runs.size(); ++i)
                    runs[i].readAs = QString();
                runs[start].readAs = Utf8(lowered);
            }
            break;
        }
        case BoxKind::Radical: {
            Text(Utf8(std::string(algebra::kRoot)), style);
            Run under = style;
            under.overline = !oneLine;
            Write(box.children.front(), under);
            break;
        }
        }
        if (box.inlineBrackets && oneLine)
            Text(QStringLiteral(")"), style);
        else if (box.inlineBrackets)
            Enclose(first, QStringLiteral("("), QStringLiteral(")"));
    }

    // What the runs from `start` on are read between.
    void Enclose(std::size_t start, const QString &open, const QString &close)
    {
        if (start >= runs.size())
            return;
        runs[start].before = open + runs[start].before;
        runs.back().after += close;
    }

    FormulaMedium medium_;
};

// Text to insert, or an object.
using Piece = std::variant<Run, SharedFormula>;

// How much of the text around a drawn box goes into its object, at most:
// a word with a huge number in it may break anywhere, as such text does.
constexpr qsizetype kWordAround = 12;

// `run` cut in two at `at`: what is read before it goes with the first
// part, what is read after it with the second.
std::pair<Run, Run> Cut(const Run &run, qsizetype at)
{
    Run first = run, second = run;
    first.text = run.text.left(at);
    first.after.clear();
    second.text = run.text.mid(at);
    second.before.clear();
    return {std::move(first), std::move(second)};
}

// The text that runs on to a drawn box from the last blank before it: it
// goes into the box's object.
std::vector<Run> Unbroken(std::vector<Piece> &pieces)
{
    std::vector<Run> tail;
    qsizetype room = kWordAround;
    while (!pieces.empty() && std::holds_alternative<Run>(pieces.back())) {
        Run &run = std::get<Run>(pieces.back());
        // An index read as a whole is never cut.
        qsizetype from = 0;
        if (!run.readAs)
            from = std::min(run.text.size(), std::max(run.text.lastIndexOf(u' ') + 1, run.text.size() - room));
        if (from > 0) {
            auto [rest, taken] = Cut(run, from);
            if (!taken.text.isEmpty())
                tail.insert(tail.begin(), std::move(taken));
            run = std::move(rest);
            break;
        }
        room -= run.text.size();
        tail.insert(tail.begin(), std::move(run));
        pieces.pop_back();
    }
    return tail;
}

// Every word (text between blanks) that holds a drawn box becomes one
// object, so that lines break only at blanks.
std::vector<Piece> Gather(std::vector<Run> runs)
{
    std::vector<Piece> pieces;
    std::shared_ptr<Formula> open;
    qsizetype room = 0;
    for (Run &run : runs) {
        if (open && !run.box) {
            const qsizetype blank = run.text.indexOf(u' ');
            const qsizetype end =
                run.readAs ? run.text.size() : std::max<qsizetype>(0, std::min(blank < 0 ? run.text.size() : blank, room));
            if (end == run.text.size()) {
                room -= end;
                open->runs.push_back(std::move(run));
                continue;
            }
            if (end > 0) {
                auto [taken, rest] = Cut(run, end);
                open->runs.push_back(std::move(taken));
                run = std::move(rest);
            }
            pieces.emplace_back(SharedFormula(std::move(open)));
            open.reset();
        }
        if (run.box) {
            if (!open) {
                open = std::make_shared<Formula>();
                open->runs = Unbroken(pieces);
            }
            open->runs.push_back(std::move(run));
            room = kWordAround;
            continue;
        }
        pieces.emplace_back(std::move(run));
    }
    if (open)
        pieces.emplace_back(SharedFormula(std::move(open)));
    return pieces;
}

std::atomic<int> serials{0};

void EmitText(QTextCursor &cursor, const Run &run, QTextCharFormat format)
{
    if (run.text.isEmpty())
        return;
    format.setFontItalic(run.italic);
    if (run.overline)
        format.setFontOverline(true);
    if (run.script != QTextCharFormat::AlignNormal)
        format.setVerticalAlignment(run.script);
    if (run.before.isEmpty() && run.after.isEmpty() && !run.readAs) {
        cursor.insertText(run.text, format);
        return;
    }
    // Annotations belong to characters: the first opens, the last closes,
    // and a run read as a whole is read at its first.
    QTextCharFormat first = format, rest = format;
    if (!run.before.isEmpty())
        first.setProperty(kReadBefore, run.before);
    if (run.readAs) {
        first.setProperty(kReadAs, *run.readAs);
        rest.setProperty(kReadAs, QString());
    }
    QTextCharFormat last = run.text.size() == 1 ? first : rest;
    if (!run.after.isEmpty())
        last.setProperty(kReadAfter, run.after);
    if (run.text.size() == 1) {
        cursor.insertText(run.text, last);
        return;
    }
    cursor.insertText(run.text.left(1), first);
    if (run.text.size() > 2)
        cursor.insertText(run.text.mid(1, run.text.size() - 2), rest);
    cursor.insertText(run.text.right(1), last);
}

void Emit(QTextCursor &cursor, const std::vector<Piece> &pieces, const QTextCharFormat &base)
{
    for (const Piece &piece : pieces) {
        if (const auto *run = std::get_if<Run>(&piece)) {
            EmitText(cursor, *run, base);
            continue;
        }
        const SharedFormula &formula = std::get<SharedFormula>(piece);
        QTextCharFormat format = base;
        format.setObjectType(kFormulaObject);
        format.setProperty(kFormulaProperty, QVariant::fromValue(formula));
        format.setProperty(kSerialProperty, serials.fetch_add(1, std::memory_order_relaxed));
        format.setVerticalAlignment(QTextCharFormat::AlignNormal);
        cursor.insertText(QString(QChar::ObjectReplacementCharacter), format);
        format.setObjectType(kLiftObject);
        cursor.insertText(QString(QChar::ObjectReplacementCharacter), format);
        format.setObjectType(kDepthObject);
        format.setVerticalAlignment(QTextCharFormat::AlignMiddle);
        cursor.insertText(QString(QChar::ObjectReplacementCharacter), format);
        // A document made away from the windows is shown on the screen: its
        // formulas are measured for it here, not when the window lays it out.
        if (!MayLayOut(*cursor.document()))
            InkOf(*formula, FontOf(cursor.document(), format, nullptr), nullptr);
    }
}

std::vector<Run> Runs(const Box &formula, FormulaMedium medium)
{
    RunWriter writer(medium);
    writer.Write(formula);
    return std::move(writer.runs);
}

void Append(std::vector<Run> &runs, std::vector<Run> more)
{
    runs.insert(runs.end(), std::make_move_iterator(more.begin()), std::make_move_iterator(more.end()));
}

std::vector<Run> Runs(const algebra::Line &line, FormulaMedium medium)
{
    std::vector<Run> runs;
    for (const algebra::LinePiece &piece : line.pieces) {
        if (piece.formula)
            Append(runs, Runs(piece.box, medium));
        else
            runs.emplace_back().text = Utf8(piece.words);
    }
    return runs;
}

void Insert(QTextCursor &cursor, std::vector<Run> runs)
{
    cursor.beginEditBlock();
    const QTextCharFormat base = cursor.charFormat();
    Emit(cursor, Gather(std::move(runs)), base);
    // Text typed on goes on in the format it came with, not the object's.
    cursor.setCharFormat(base);
    cursor.endEditBlock();
}

// ---- Reading ---------------------------------------------------------------

QString ReadObject(const QTextDocument &document, const QTextCharFormat &format)
{
    const SharedFormula formula = FormulaOf(format);
    if (!formula)
        return {};
    return InkOf(*formula, format.font().resolve(document.defaultFont()), nullptr)->reading;
}

void ReadFragment(const QTextDocument &document, const QTextFragment &fragment, int from, int to, QString &out)
{
    const QTextCharFormat format = fragment.charFormat();
    const int start = std::max(from, fragment.position());
    const int end = std::min(to, fragment.position() + fragment.length());
    if (start >= end)
        return;
    if (format.objectType() == kLiftObject || format.objectType() == kDepthObject)
        return;
    const QString text = fragment.text().mid(start - fragment.position(), end - start);
    const bool object = format.objectType() == kFormulaObject;
    const bool annotated =
        format.hasProperty(kReadBefore) || format.hasProperty(kReadAfter) || format.hasProperty(kReadAs);
    if (!object && !annotated) {
        out += text;
        return;
    }
    const QString before = format.stringProperty(kReadBefore), after = format.stringProperty(kReadAfter);
    for (const QChar character : text) {
        out += before;
        if (object)
            out += ReadObject(document, format);
        else if (format.hasProperty(kReadAs))
            out += format.stringProperty(kReadAs);
        else
            out += character;
        out += after;
    }
}

QString Read(const QTextDocument &document, int from, int to)
{
    QString out;
    bool firstBlock = true;
    for (QTextBlock block = document.findBlock(from); block.isValid() && block.position() <= to;
         block = block.next()) {
        if (!firstBlock)
            out += u'\n';
        firstBlock = false;
        for (auto it = block.begin(); !it.atEnd(); ++it)
            ReadFragment(document, it.fragment(), from, to, out);
    }
    out.replace(kNoBreakSpace, u' ');
    out.replace(QChar::LineSeparator, u'\n');
    return out;
}

} // namespace

void InsertFormula(QTextCursor &cursor, const Box &formula, FormulaMedium medium)
{
    InstallHandler(cursor.document());
    Insert(cursor, Runs(formula, medium));
}

void InsertLine(QTextCursor &cursor, const algebra::Line &line, FormulaMedium medium)
{
    InstallHandler(cursor.document());
    Insert(cursor, Runs(line, medium));
}

void InsertWorking(QTextCursor &cursor, const std::vector<algebra::Line> &lines, const QTextBlockFormat &block)
{
    cursor.beginEditBlock();
    const QTextCharFormat base = cursor.charFormat();
    for (const algebra::Line &line : lines) {
        if (cursor.block().length() > 1 || cursor.position() != cursor.block().position())
            cursor.insertBlock(block, base);
        else
            cursor.setBlockFormat(block);
        const bool answer = line.kind == algebra::StepKind::Answer;
        QTextCharFormat format = base;
        if (answer)
            format.setFontWeight(QFont::Bold);
        cursor.setCharFormat(format);
        // The answer stays in the one form scripts and keys read.
        InsertLine(cursor, line, answer ? FormulaMedium::OneLine : FormulaMedium::Stacked);
    }
    cursor.setCharFormat(base);
    cursor.endEditBlock();
}

QString FormulaText(const QTextDocument &document) { return Read(document, 0, document.characterCount()); }

QString FormulaText(const QTextCursor &selection)
{
    if (!selection.hasSelection() || !selection.document())
        return {};
    return Read(*selection.document(), selection.selectionStart(), selection.selectionEnd());
}

void PrepareFormulas(QTextDocument &document)
{
    QAbstractTextDocumentLayout *layout = document.documentLayout();
    if (layout->handlerForObject(kFormulaObject))
        return;
    auto *handler = new FormulaObject(&document);
    for (const int type : {kFormulaObject, kLiftObject, kDepthObject})
        layout->registerHandler(type, handler);
}

QString FormulaMark() { return QString(kMark); }

void PlaceFormulas(QTextDocument &document, const std::vector<MarkedFormula> &formulas)
{
    std::vector<int> marks;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        const QString text = block.text();
        for (qsizetype at = text.indexOf(kMark); at >= 0; at = text.indexOf(kMark, at + 1))
            marks.push_back(block.position() + int(at));
    }
    // A document laid out already lays the changes out once they are all
    // made, and needs the handler by then; one that is not yet is laid out
    // from scratch, lazily, when its layout comes with the handler after.
    QTextCursor cursor(&document);
    cursor.beginEditBlock();
    if (LaidOut(document))
        InstallHandler(&document);
    // From the last: what is written leaves the marks before it in place.
    for (std::size_t i = std::min(marks.size(), formulas.size()); i-- > 0;) {
        cursor.setPosition(marks[i]);
        cursor.setPosition(marks[i] + 1, QTextCursor::KeepAnchor);
        const QTextCharFormat mark = cursor.charFormat();
        cursor.removeSelectedText();
        cursor.setCharFormat(mark);
        Insert(cursor, Runs(formulas[i].line, formulas[i].medium));
    }
    cursor.endEditBlock();
    InstallHandler(&document);
}

} // namespace tamvel::practice

#include "formula_document.moc"
