// A document a teacher edits, as a word processor sees it: paragraphs of
// words, formulas and pictures, and tables of such paragraphs. The DOCX and ODT
// writers turn the same document into their formats, so the two never
// differ in what they hold.
#pragma once

#include "layout.h"

#include <compare>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace tamvel::office {

// How a paragraph looks; the writers name each distinct one once.
struct Format {
    double points = 12;      // size of its words and formulas
    bool bold = false;
    std::string colour = {}; // "555555"; empty: black
    double indent = 0;       // left indent, points
    double spaceBefore = 0;  // points
    double spaceAfter = 0;   // points
    bool pageBreakBefore = false;
    bool keepWithNext = false;

    auto operator<=>(const Format &) const = default;
};

// A picture in PNG, placed in the line like a character.
struct Picture {
    std::string png;
    double widthPoints = 0;
    double heightPoints = 0;
    std::string name; // what a reader of the document calls it
};

// Words, one formula that becomes one equation object of its own, or a picture.
struct Span {
    bool formula = false;
    std::string words;
    bool bold = false; // words only
    algebra::Box box;  // formula only
    std::optional<Picture> picture; // instead of words
};

struct Paragraph {
    Format format;
    std::vector<Span> spans;

    Paragraph &Words(std::string words, bool bold = false);
    Paragraph &Formula(algebra::Box box);
    Paragraph &Image(Picture picture);
    // The words and formulas of a laid-out line.
    Paragraph &Append(const algebra::Line &line);
};

// Cells side by side, each a column of paragraphs; every border dashed, to
// cut along.
struct CutTable {
    std::size_t columns = 2;
    std::vector<std::vector<std::vector<Paragraph>>> rows; // [row][cell] paragraphs
};

using Block = std::variant<Paragraph, CutTable>;

// A4 portrait with these margins.
struct Page {
    double leftMm = 15;
    double rightMm = 15;
    double topMm = 12;
    double bottomMm = 12;
};

struct Document {
    std::string title;
    Page page;
    std::vector<Block> blocks;
};

// How many formulas, and so equation objects, the document holds.
std::size_t FormulaCount(const Document &document);
// Its pictures in the order they stand, tables read row by row.
std::vector<const Picture *> Pictures(const Document &document);

// The language every part of the documents declares.
inline constexpr std::string_view kLanguage = "ru-RU";
// The font of the words; the suites substitute a metric twin where it is missing.
inline constexpr std::string_view kFont = "Times New Roman";

} // namespace tamvel::office
