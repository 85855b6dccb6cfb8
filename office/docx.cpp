// The parts of a DOCX package. Word checks the order of elements against its
// schema and refuses a file that breaks it, so each element below is written
// in the order the schema gives.
#include "docx.h"

#include "omml.h"
#include "xml_writer.h"
#include "zip_package.h"

#include <cmath>

namespace tamvel::office {

namespace {

// Turns a document into the bytes of a DOCX file: a zip archive of XML parts that refer to each
// other by name and relationship id. Docx gathers the pictures, builds the parts and lists them
// for the archive, while DocumentPart streams the blocks through one Body. Picture numbers are the
// link between the two: Docx numbers the pictures from Pictures(), Body counts them again as it
// writes, and both must arrive at the same numbers. Sizes shared by the whole text stand in the
// styles part, and runs state only what differs.
constexpr std::string_view kWordNs = "http://schemas.openxmlformats.org/wordprocessingml/2006/main";
constexpr std::string_view kMathNs = "http://schemas.openxmlformats.org/officeDocument/2006/math";
constexpr std::string_view kRelationshipsNs = "http://schemas.openxmlformats.org/package/2006/relationships";
constexpr std::string_view kOfficeRelationships = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/";
// A4 in twentieths of a point.
constexpr long kPageWidth = 11906;
constexpr long kPageHeight = 16838;
// The size the styles part declares. Runs of this size carry no size of their own, so both uses
// must share this constant.
constexpr double kDefaultPoints = 12;

// Twentieths of a point, the unit of spacing and indents: 4 points give 80.
long Twips(double points) { return std::lround(points * 20); }
// There are 1440 twentieths of a point to an inch of 25.4 mm, so a 15 mm margin becomes 850.
long TwipsOfMm(double mm) { return std::lround(mm / 25.4 * 1440); }
// Font sizes are written in half-points: 13 points give 26.
long HalfPoints(double points) { return std::lround(points * 2); }
// English Metric Units, DrawingML's lengths: 12 700 to a point.
long Emu(double points) { return std::lround(points * 12700); }

constexpr std::string_view kDrawingNs = "http://schemas.openxmlformats.org/drawingml/2006/main";
// Serves twice: as the namespace of the picture elements and as the uri that tells a reader what
// kind of graphic follows.
constexpr std::string_view kPictureNs = "http://schemas.openxmlformats.org/drawingml/2006/picture";

// The picture's part in word/, and the relationship that names it.
std::string PictureFile(std::size_t number) { return "media/image" + std::to_string(number) + ".png"; }
// The longer prefix keeps picture ids apart from rId1 and rId2, which Docx gives to styles and
// settings in the same relationships part.
std::string PictureRelationship(std::size_t number) { return "rIdImage" + std::to_string(number); }

// One empty element with one attribute, the commonest shape in WordprocessingML.
void Value(XmlWriter &xml, std::string_view name, std::string_view attribute, std::string_view value)
{
    xml.Open(name).Attribute(attribute, value);
    xml.Close();
}

void Value(XmlWriter &xml, std::string_view name, std::string_view attribute, long value)
{
    xml.Open(name).Attribute(attribute, value);
    xml.Close();
}

// Declares the type of every part. The defaults go by file extension, and an override replaces the
// general XML type for one named part. An XML part added in Docx needs its own override here.
std::string ContentTypes()
{
    return XmlPart([](XmlWriter &xml) {
        xml.Open("Types").Attribute("xmlns", "http://schemas.openxmlformats.org/package/2006/content-types");
        const auto defaultType = [&](std::string_view extension, std::string_view type) {
            xml.Open("Default").Attribute("Extension", extension).Attribute("ContentType", type);
            xml.Close();
        };
        // The word is special in C++ only after a member function's declarator, so it can name a
        // variable here.
        const auto override = [&](std::string_view part, std::string_view type) {
            xml.Open("Override").Attribute("PartName", part).Attribute("ContentType", type);
            xml.Close();
        };
        defaultType("rels", "application/vnd.openxmlformats-package.relationships+xml");
        defaultType("xml", "application/xml");
        defaultType("png", "image/png");
        // Part names start with a slash here, though the archive's entry names in Docx do not.
        override("/word/document.xml", "application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml");
        override("/word/styles.xml", "application/vnd.openxmlformats-officedocument.wordprocessingml.styles+xml");
        override("/word/settings.xml", "application/vnd.openxmlformats-officedocument.wordprocessingml.settings+xml");
        override("/docProps/core.xml", "application/vnd.openxmlformats-package.core-properties+xml");
        override("/docProps/app.xml", "application/vnd.openxmlformats-officedocument.extended-properties+xml");
        xml.Close();
    });
}

// The id and target are views, so the strings behind them must outlive the struct. The type is
// owned because callers join it from two pieces.
struct Relationship {
    std::string_view id;
    std::string type;
    std::string_view target;
};

// Used for both relationship parts, the package's and the document's. Ids need to be unique only
// within one part, so both can have an rId1.
std::string Relationships(const std::vector<Relationship> &relationships)
{
    return XmlPart([&](XmlWriter &xml) {
        xml.Open("Relationships").Attribute("xmlns", kRelationshipsNs);
        for (const Relationship &r : relationships) {
            xml.Open("Relationship").Attribute("Id", r.id).Attribute("Type", r.type).Attribute("Target", r.target);
            xml.Close();
        }
        xml.Close();
    });
}

std::string CoreProperties(const Document &document)
{
    return XmlPart([&](XmlWriter &xml) {
        xml.Open("cp:coreProperties")
            .Attribute("xmlns:cp", "http://schemas.openxmlformats.org/package/2006/metadata/core-properties")
            .Attribute("xmlns:dc", "http://purl.org/dc/elements/1.1/")
            .Attribute("xmlns:dcterms", "http://purl.org/dc/terms/")
            .Attribute("xmlns:xsi", "http://www.w3.org/2001/XMLSchema-instance");
        xml.Element("dc:title", document.title);
        xml.Element("dc:language", kLanguage);
        xml.Close();
    });
}

std::string AppProperties()
{
    return XmlPart([](XmlWriter &xml) {
        xml.Open("Properties")
            .Attribute("xmlns", "http://schemas.openxmlformats.org/officeDocument/2006/extended-properties")
            .Attribute("xmlns:vt", "http://schemas.openxmlformats.org/officeDocument/2006/docPropsVTypes");
        xml.Element("Application", "tamvel-practice");
        xml.Close();
    });
}

std::string Settings()
{
    return XmlPart([](XmlWriter &xml) {
        xml.Open("w:settings").Attribute("xmlns:w", kWordNs).Attribute("xmlns:m", kMathNs);
        // 708 twentieths of a point are 35.4 points, about 1.25 cm.
        Value(xml, "w:defaultTabStop", "w:val", 708);
        Value(xml, "w:characterSpacingControl", "w:val", "doNotCompress");
        xml.Open("w:compat");
        // Mode 15 asks Word for its modern layout; without the setting Word opens the file in
        // compatibility mode.
        xml.Open("w:compatSetting")
            .Attribute("w:name", "compatibilityMode")
            .Attribute("w:uri", "http://schemas.microsoft.com/office/word")
            .Attribute("w:val", "15");
        xml.Close();
        xml.Close();
        xml.Open("m:mathPr");
        Value(xml, "m:mathFont", "m:val", "Cambria Math");
        // A long formula that wraps does so before an operator, which then starts the next line.
        Value(xml, "m:brkBin", "m:val", "before");
        Value(xml, "m:brkBinSub", "m:val", "--");
        Value(xml, "m:smallFrac", "m:val", "0");
        xml.Empty("m:dispDef");
        Value(xml, "m:lMargin", "m:val", "0");
        Value(xml, "m:rMargin", "m:val", "0");
        Value(xml, "m:defJc", "m:val", "centerGroup");
        Value(xml, "m:wrapIndent", "m:val", "1440");
        Value(xml, "m:intLim", "m:val", "subSup");
        Value(xml, "m:naryLim", "m:val", "undOvr");
        xml.Close();
        Value(xml, "w:themeFontLang", "w:val", kLanguage);
        // The decimal sign is a comma, so the list separator has to be another character.
        Value(xml, "w:decimalSymbol", "w:val", ",");
        Value(xml, "w:listSeparator", "w:val", ";");
        xml.Close();
    });
}

// Holds the defaults that Body leans on: font, base size, language and spacing. Changing one
// changes all text that doesn't state its own value.
std::string Styles()
{
    return XmlPart([](XmlWriter &xml) {
        xml.Open("w:styles").Attribute("xmlns:w", kWordNs);
        xml.Open("w:docDefaults");
        xml.Open("w:rPrDefault");
        xml.Open("w:rPr");
        // Word picks one of these four fonts by the kind of character, so all four are named to
        // keep Latin and Cyrillic text in one face.
        xml.Open("w:rFonts")
            .Attribute("w:ascii", kFont)
            .Attribute("w:hAnsi", kFont)
            .Attribute("w:eastAsia", kFont)
            .Attribute("w:cs", kFont);
        xml.Close();
        // The second size is for complex scripts, which Word keeps apart from the ordinary one.
        // Both are 24 half-points.
        Value(xml, "w:sz", "w:val", HalfPoints(kDefaultPoints));
        Value(xml, "w:szCs", "w:val", HalfPoints(kDefaultPoints));
        xml.Open("w:lang").Attribute("w:val", kLanguage).Attribute("w:eastAsia", "en-US").Attribute("w:bidi", "ar-SA");
        xml.Close();
        xml.Close();
        xml.Close();
        xml.Open("w:pPrDefault");
        xml.Open("w:pPr");
        // With the auto rule, line is counted in 240ths of a line, so 240 means single spacing.
        // Zero after leaves gaps to the paragraphs that ask for them.
        xml.Open("w:spacing").Attribute("w:after", "0").Attribute("w:line", "240").Attribute("w:lineRule", "auto");
        xml.Close();
        xml.Close();
        xml.Close();
        xml.Close();

        // Body names no style in its paragraphs, so they all take this default one.
        xml.Open("w:style").Attribute("w:type", "paragraph").Attribute("w:default", "1").Attribute("w:styleId", "Normal");
        Value(xml, "w:name", "w:val", "Normal");
        xml.Empty("w:qFormat");
        xml.Close();
        xml.Open("w:style").Attribute("w:type", "table").Attribute("w:default", "1").Attribute("w:styleId", "TableNormal");
        Value(xml, "w:name", "w:val", "Normal Table");
        xml.Empty("w:semiHidden");
        xml.Open("w:tblPr");
        xml.Open("w:tblInd").Attribute("w:w", "0").Attribute("w:type", "dxa");
        xml.Close();
        xml.Close();
        xml.Close();
        xml.Close();
    });
}

// Writes blocks straight into the open XML, keeping nothing but a count of pictures. One Body must
// serve the whole document, or the count would start again and picture ids would repeat.
class Body {
public:
    explicit Body(XmlWriter &xml) : xml_(xml) {}

    void Write(const Paragraph &paragraph)
    {
        const Format &f = paragraph.format;
        xml_.Open("w:p");
        xml_.Open("w:pPr");
        if (f.keepWithNext)
            xml_.Empty("w:keepNext");
        if (f.pageBreakBefore)
            xml_.Empty("w:pageBreakBefore");
        // Both values are written as soon as one is set: 3 points before and none after give 60
        // and 0.
        if (f.spaceBefore > 0 || f.spaceAfter > 0) {
            xml_.Open("w:spacing").Attribute("w:before", Twips(f.spaceBefore)).Attribute("w:after", Twips(f.spaceAfter));
            xml_.Close();
        }
        if (f.indent > 0)
            Value(xml_, "w:ind", "w:left", Twips(f.indent));
        RunProperties(f, false); // of the paragraph mark, so an empty line keeps its height
        xml_.Close();
        for (const Span &span : paragraph.spans) {
            if (span.formula) {
                // The default size is passed as 0 and other sizes as they are, much as
                // RunProperties leaves the default size out.
                WriteOmml(xml_, span.box, f.points == kDefaultPoints ? 0 : f.points);
                continue;
            }
            if (span.picture) {
                Write(*span.picture);
                continue;
            }
            xml_.Open("w:r");
            // A run is bold if its paragraph's format or the span itself says so.
            RunProperties(f, span.bold);
            // Without this attribute blanks at the ends of the text could be dropped, such as the
            // one between an instruction and its formula.
            xml_.Open("w:t").Attribute("xml:space", "preserve");
            xml_.Text(span.words);
            xml_.Close();
            xml_.Close();
        }
        xml_.Close();
    }

    // Needs at least one column, since the width is divided by their number, and no row longer
    // than that, since only that many cells are written. With 15 mm margins the text is 11906 -
    // 850 - 850 = 10206 wide, so two columns get 5103 each.
    void Write(const CutTable &table, long textWidth)
    {
        const long cellWidth = textWidth / static_cast<long>(table.columns);
        xml_.Open("w:tbl");
        xml_.Open("w:tblPr");
        // The width is multiplied back from the rounded cell, so it equals the sum of the grid
        // columns even when the division leaves a remainder.
        xml_.Open("w:tblW").Attribute("w:w", cellWidth * static_cast<long>(table.columns)).Attribute("w:type", "dxa");
        xml_.Close();
        xml_.Open("w:tblBorders");
        // The two inside borders draw the lines between neighbouring cards. Border widths count in
        // eighths of a point, so 4 is half a point.
        for (std::string_view side : {"w:top", "w:left", "w:bottom", "w:right", "w:insideH", "w:insideV"}) {
            xml_.Open(side)
                .Attribute("w:val", "dashed")
                .Attribute("w:sz", "4")
                .Attribute("w:space", "0")
                .Attribute("w:color", "888888");
            xml_.Close();
        }
        xml_.Close();
        // A fixed layout keeps the columns equal; otherwise a wide formula could stretch its own
        // column.
        Value(xml_, "w:tblLayout", "w:type", "fixed");
        xml_.Open("w:tblCellMar");
        // A margin of 150 is 7.5 points and keeps the text off the cut line.
        for (std::string_view side : {"w:top", "w:left", "w:bottom", "w:right"}) {
            xml_.Open(side).Attribute("w:w", "150").Attribute("w:type", "dxa");
            xml_.Close();
        }
        xml_.Close();
        xml_.Close();
        xml_.Open("w:tblGrid");
        for (std::size_t c = 0; c < table.columns; ++c)
            Value(xml_, "w:gridCol", "w:w", cellWidth);
        xml_.Close();
        for (const auto &row : table.rows) {
            xml_.Open("w:tr");
            // A card is cut out whole: it never runs over a page break.
            xml_.Open("w:trPr");
            xml_.Empty("w:cantSplit");
            xml_.Close();
            // Runs over the table's columns, not the row's cells, so a last row with one card
            // still gets its second, empty cell.
            for (std::size_t c = 0; c < table.columns; ++c) {
                xml_.Open("w:tc");
                xml_.Open("w:tcPr");
                xml_.Open("w:tcW").Attribute("w:w", cellWidth).Attribute("w:type", "dxa");
                xml_.Close();
                xml_.Close();
                if (c < row.size() && !row[c].empty()) {
                    for (const Paragraph &paragraph : row[c])
                        Write(paragraph);
                } else {
                    xml_.Empty("w:p"); // a cell holds a paragraph at least
                }
                xml_.Close();
            }
            xml_.Close();
        }
        xml_.Close();
    }

private:
    // A picture in the line, the way Word writes one: a drawing holding a
    // DrawingML picture whose image is a part of the package.
    void Write(const Picture &picture)
    {
        // Counted up before use, so the first picture is 1, as in Docx. Spans, cells and blocks
        // are met in the order Pictures() lists them, which makes each number point at the right
        // image.
        const std::string number = std::to_string(++pictures_);
        // The size is needed twice, so it is converted once: 72 points become 914400.
        const std::string width = std::to_string(Emu(picture.widthPoints));
        const std::string height = std::to_string(Emu(picture.heightPoints));
        xml_.Open("w:r");
        xml_.Open("w:drawing");
        xml_.Open("wp:inline").Attribute("distT", "0").Attribute("distB", "0").Attribute("distL", "0").Attribute("distR", "0");
        // This extent reserves the room in the line, while the one inside the shape properties
        // sizes the image; they carry the same numbers.
        xml_.Open("wp:extent").Attribute("cx", width).Attribute("cy", height);
        xml_.Close();
        xml_.Open("wp:docPr").Attribute("id", number).Attribute("name", picture.name);
        xml_.Close();
        xml_.Open("a:graphic").Attribute("xmlns:a", kDrawingNs);
        xml_.Open("a:graphicData").Attribute("uri", kPictureNs);
        xml_.Open("pic:pic").Attribute("xmlns:pic", kPictureNs);
        xml_.Open("pic:nvPicPr");
        xml_.Open("pic:cNvPr").Attribute("id", number).Attribute("name", PictureFile(pictures_));
        xml_.Close();
        xml_.Empty("pic:cNvPicPr");
        xml_.Close();
        xml_.Open("pic:blipFill");
        // The id must match one in the document's relationships part, which is how the reader
        // finds the image file.
        xml_.Open("a:blip").Attribute("r:embed", PictureRelationship(pictures_));
        xml_.Close();
        // Stretching over the full rectangle makes the image fill the given size, whatever its
        // pixel count.
        xml_.Open("a:stretch");
        xml_.Empty("a:fillRect");
        xml_.Close();
        xml_.Close();
        xml_.Open("pic:spPr");
        xml_.Open("a:xfrm");
        xml_.Open("a:off").Attribute("x", "0").Attribute("y", "0");
        xml_.Close();
        xml_.Open("a:ext").Attribute("cx", width).Attribute("cy", height);
        xml_.Close();
        xml_.Close();
        xml_.Open("a:prstGeom").Attribute("prst", "rect");
        xml_.Empty("a:avLst");
        xml_.Close();
        xml_.Close();
        // The six closes from here end, from the inside out, the picture, graphic data, graphic,
        // inline, drawing and run.
        xml_.Close();
        xml_.Close();
        xml_.Close();
        xml_.Close();
        xml_.Close();
        xml_.Close();
    }

    // Serves both runs and the paragraph mark. Colour and size are left out when they equal the
    // defaults, so plain 12-point text gets an empty element.
    void RunProperties(const Format &f, bool bold)
    {
        xml_.Open("w:rPr");
        if (f.bold || bold) {
            xml_.Empty("w:b");
            xml_.Empty("w:bCs");
        }
        if (!f.colour.empty())
            Value(xml_, "w:color", "w:val", f.colour);
        if (f.points != kDefaultPoints) {
            Value(xml_, "w:sz", "w:val", HalfPoints(f.points));
            Value(xml_, "w:szCs", "w:val", HalfPoints(f.points));
        }
        xml_.Close();
    }

    // Held by reference, so the writer must outlive the Body.
    XmlWriter &xml_;
    std::size_t pictures_ = 0;
};

std::string DocumentPart(const Document &document)
{
    return XmlPart([&](XmlWriter &xml) {
        xml.Open("w:document")
            .Attribute("xmlns:w", kWordNs)
            .Attribute("xmlns:m", kMathNs)
            .Attribute("xmlns:r", "http://schemas.openxmlformats.org/officeDocument/2006/relationships")
            .Attribute("xmlns:wp", "http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing");
        xml.Open("w:body");
        const Page &page = document.page;
        // Converted once, so the margins written below and the width given to tables cannot differ
        // by rounding.
        const long left = TwipsOfMm(page.leftMm), right = TwipsOfMm(page.rightMm);
        Body body(xml);
        for (const Block &block : document.blocks) {
            if (const auto *paragraph = std::get_if<Paragraph>(&block))
                body.Write(*paragraph);
            else
                body.Write(std::get<CutTable>(block), kPageWidth - left - right);
        }
        // The section's properties come last in the body and set the page for everything before
        // them.
        xml.Open("w:sectPr");
        xml.Open("w:pgSz").Attribute("w:w", kPageWidth).Attribute("w:h", kPageHeight);
        xml.Close();
        xml.Open("w:pgMar")
            .Attribute("w:top", TwipsOfMm(page.topMm))
            .Attribute("w:right", right)
            .Attribute("w:bottom", TwipsOfMm(page.bottomMm))
            .Attribute("w:left", left)
            .Attribute("w:header", "0")
            .Attribute("w:footer", "0")
            .Attribute("w:gutter", "0");
        xml.Close();
        xml.Close();
        xml.Close();
        xml.Close();
    });
}

} // namespace

// Builds all parts in memory and returns the archive as a string. The names in the entries, the
// relationship targets and the content types must agree, or a reader won't find a part.
std::string Docx(const Document &document)
{
    const std::string office(kOfficeRelationships);
    const std::vector<const Picture *> pictures = Pictures(document);
    std::vector<std::string> ids, files;
    // Counts from 1 to match Body. Both vectors are filled before any relationship takes a view of
    // their strings, because growing a vector moves its strings and would leave such views
    // dangling.
    for (std::size_t i = 1; i <= pictures.size(); ++i) {
        ids.push_back(PictureRelationship(i));
        files.push_back(PictureFile(i));
    }
    // Targets are relative to the folder of the document part, so styles.xml means
    // word/styles.xml.
    std::vector<Relationship> parts{{"rId1", office + "styles", "styles.xml"}, {"rId2", office + "settings", "settings.xml"}};
    for (std::size_t i = 0; i < pictures.size(); ++i)
        parts.push_back({ids[i], office + "image", files[i]});
    std::vector<ZipEntry> entries{
        {"[Content_Types].xml", ContentTypes()},
        {"_rels/.rels",
         Relationships({{"rId1", office + "officeDocument", "word/document.xml"},
                        {"rId2", "http://schemas.openxmlformats.org/package/2006/relationships/metadata/core-properties",
                         "docProps/core.xml"},
                        {"rId3", office + "extended-properties", "docProps/app.xml"}})},
        {"word/document.xml", DocumentPart(document)},
        {"word/_rels/document.xml.rels", Relationships(parts)},
        {"word/styles.xml", Styles()},
        {"word/settings.xml", Settings()},
        {"docProps/core.xml", CoreProperties(document)},
        {"docProps/app.xml", AppProperties()},
    };
    // The same file name gets the folder in front here: the target media/image1.png is stored as
    // word/media/image1.png.
    for (std::size_t i = 0; i < pictures.size(); ++i)
        entries.push_back({"word/" + files[i], pictures[i]->png});
    return ZipArchive(entries);
}

} // namespace tamvel::office
