// Building paragraphs of words and formulas.
#include "document.h"

namespace tamvel::office {

Paragraph &Paragraph::Words(std::string words, bool bold)
{
    if (words.empty())
        return *this;
    // Words in the same weight run on as one span.
    if (!spans.empty() && !spans.back().formula && spans.back().bold == bold) {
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

std::size_t Count(const Paragraph &paragraph)
{
    std::size_t count = 0;
    for (const Span &span : paragraph.spans)
        count += span.formula ? 1 : 0;
    return count;
}

} // namespace

std::size_t FormulaCount(const Document &document)
{
    std::size_t count = 0;
    for (const Block &block : document.blocks) {
        if (const auto *paragraph = std::get_if<Paragraph>(&block)) {
            count += Count(*paragraph);
            continue;
        }
        for (const auto &row : std::get<CutTable>(block).rows)
            for (const auto &cell : row)
                for (const Paragraph &paragraph : cell)
                    count += Count(paragraph);
    }
    return count;
}

} // namespace tamvel::office
