// Building paragraphs of words, formulas and pictures.
#include "document.h"

namespace tamvel::office {

// Builds paragraphs span by span and reads finished documents back. Words extends the last span
// when it is text of the same weight, so "1)" followed by a plain gap stays one span, while a
// formula, a picture or a change of weight starts a new one. Empty words add nothing. The builders
// return the paragraph itself so that calls can be chained, and the two queries at the end share
// one walk over blocks and table cells.
Paragraph &Paragraph::Words(std::string words, bool bold)
{
    if (words.empty())
        return *this;
    // Words in the same weight run on as one span.
    if (!spans.empty() && !spans.back().formula && !spans.back().picture && spans.back().bold == bold) {
        spans.back().words += words;
        return *this;
    }
    Span span;
    span.words = std::move(words);
    span.bold = bold;
    spans.push_back(std::move(span));
    return *this;
}

Paragraph &Paragraph::Formula(algebra::Box box)
{
    Span span;
    span.formula = true;
    span.box = std::move(box);
    spans.push_back(std::move(span));
    return *this;
}

Paragraph &Paragraph::Image(Picture picture)
{
    Span span;
    span.picture = std::move(picture);
    spans.push_back(std::move(span));
    return *this;
}

// Pieces go through Words without a weight, so they are plain and run on from plain text already
// at the paragraph's end.
Paragraph &Paragraph::Append(const algebra::Line &line)
{
    for (const algebra::LinePiece &piece : line.pieces) {
        if (piece.formula)
            Formula(piece.box);
        else
            Words(piece.words);
    }
    return *this;
}

namespace {

// Visits blocks in order and tables by row, then cell. Writers that number pictures as they go
// rely on this same order.
template <class Visit> void EachParagraph(const Document &document, Visit visit)
{
    for (const Block &block : document.blocks) {
        if (const auto *paragraph = std::get_if<Paragraph>(&block)) {
            visit(*paragraph);
            continue;
        }
        for (const auto &row : std::get<CutTable>(block).rows)
            for (const auto &cell : row)
                for (const Paragraph &paragraph : cell)
                    visit(paragraph);
    }
}

} // namespace

std::size_t FormulaCount(const Document &document)
{
    std::size_t count = 0;
    EachParagraph(document, [&count](const Paragraph &paragraph) {
        for (const Span &span : paragraph.spans)
            count += span.formula ? 1 : 0;
    });
    return count;
}

// The pointers lead into the document itself, so they hold only while it lives and its blocks and
// spans stay unchanged.
std::vector<const Picture *> Pictures(const Document &document)
{
    std::vector<const Picture *> pictures;
    EachParagraph(document, [&pictures](const Paragraph &paragraph) {
        for (const Span &span : paragraph.spans)
            if (span.picture)
                pictures.push_back(&*span.picture);
    });
    return pictures;
}

} // namespace tamvel::office
