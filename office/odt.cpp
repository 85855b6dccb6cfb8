// The parts of an ODT package: the text with its styles, one formula object
// (a folder with a MathML content.xml) for every formula, and the pictures.
#include "odt.h"

#include "mathml.h"
#include "xml_writer.h"
#include "zip_package.h"

#include <map>

namespace tamvel::office {

namespace {

// Builds the XML parts of an OpenDocument text package and zips them. Odt runs ContentWriter
// first: it names a style for each paragraph format, writes the body, and on the way collects a
// pointer to each formula and counts the pictures. Odt then adds one object folder per formula and
// one file per picture, and Manifest lists them by the same counts. The parts find each other by
// name alone, so style names and the numbers of objects and pictures must agree between the body,
// the package and the manifest.
constexpr std::string_view kVersion = "1.3";
constexpr std::string_view kOfficeNs = "urn:oasis:names:tc:opendocument:xmlns:office:1.0";
constexpr std::string_view kStyleNs = "urn:oasis:names:tc:opendocument:xmlns:style:1.0";
constexpr std::string_view kFoNs = "urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0";
constexpr std::string_view kSvgNs = "urn:oasis:names:tc:opendocument:xmlns:svg-compatible:1.0";
constexpr std::string_view kConfigNs = "urn:oasis:names:tc:opendocument:xmlns:config:1.0";
constexpr std::string_view kTextNs = "urn:oasis:names:tc:opendocument:xmlns:text:1.0";
constexpr std::string_view kFormulaType = "application/vnd.oasis.opendocument.formula";

// A picture's part in the package.
std::string PictureFile(std::size_t number) { return "Pictures/image" + std::to_string(number) + ".png"; }

// A length such as "7.5pt".
std::string Length(double value, std::string_view unit) { return DecimalText(value) + std::string(unit); }

// settings.xml: a document's (or a formula object's) configuration items.
std::string Settings(std::string_view name, std::string_view type, std::string_view value)
{
    return XmlPart([&](XmlWriter &xml) {
        xml.Open("office:document-settings")
            .Attribute("xmlns:office", kOfficeNs)
            .Attribute("xmlns:config", kConfigNs)
            .Attribute("office:version", kVersion);
        xml.Open("office:settings");
        xml.Open("config:config-item-set").Attribute("config:name", "ooo:configuration-settings");
        xml.Open("config:config-item").Attribute("config:name", name).Attribute("config:type", type).Text(value);
        xml.Close();
        xml.Close();
        xml.Close();
        xml.Close();
    });
}

std::string Meta(const Document &document)
{
    return XmlPart([&](XmlWriter &xml) {
        xml.Open("office:document-meta")
            .Attribute("xmlns:office", kOfficeNs)
            .Attribute("xmlns:meta", "urn:oasis:names:tc:opendocument:xmlns:meta:1.0")
            .Attribute("xmlns:dc", "http://purl.org/dc/elements/1.1/")
            .Attribute("office:version", kVersion);
        xml.Open("office:meta");
        xml.Element("meta:generator", "tamvel-practice");
        xml.Element("dc:title", document.title);
        xml.Element("dc:language", kLanguage);
        xml.Close();
        xml.Close();
    });
}

// styles.xml: what does not change from one paragraph format to the next, that is the font, the
// base size, the language and the page. Only the margins come from the document; the paragraph
// formats themselves go into content.xml as automatic styles built on Standard.
std::string Styles(const Page &page)
{
    return XmlPart([&](XmlWriter &xml) {
        xml.Open("office:document-styles")
            .Attribute("xmlns:office", kOfficeNs)
            .Attribute("xmlns:style", kStyleNs)
            .Attribute("xmlns:fo", kFoNs)
            .Attribute("xmlns:svg", kSvgNs)
            .Attribute("xmlns:text", kTextNs)
            .Attribute("office:version", kVersion);
        xml.Open("office:font-face-decls");
        xml.Open("style:font-face")
            .Attribute("style:name", kFont)
            .Attribute("svg:font-family", "'" + std::string(kFont) + "'")
            .Attribute("style:font-family-generic", "roman")
            .Attribute("style:font-pitch", "variable");
        xml.Close();
        xml.Close();

        xml.Open("office:styles");
        // The starting point of each paragraph: Standard adds nothing of its own, and a P style in
        // content.xml overrides only what it names, such as the size.
        xml.Open("style:default-style").Attribute("style:family", "paragraph");
        xml.Open("style:text-properties")
            .Attribute("style:font-name", kFont)
            .Attribute("fo:font-size", "12pt")
            .Attribute("fo:language", "ru")
            .Attribute("fo:country", "RU")
            .Attribute("fo:hyphenate", "false");
        xml.Close();
        xml.Close();
        xml.Open("style:style").Attribute("style:name", "Standard").Attribute("style:family", "paragraph");
        xml.Close();
        // Formulas sit on the line of the words around them.
        xml.Open("style:style").Attribute("style:name", "Formula").Attribute("style:family", "graphic");
        xml.Open("style:graphic-properties")
            .Attribute("text:anchor-type", "as-char")
            .Attribute("svg:y", "0cm")
            .Attribute("fo:margin-left", "0cm")
            .Attribute("fo:margin-right", "0cm")
            .Attribute("style:vertical-pos", "middle")
            .Attribute("style:vertical-rel", "text");
        xml.Close();
        xml.Close();
        xml.Close();

        xml.Open("office:automatic-styles");
        // The page is fixed at A4. TextWidthMm repeats the 210 mm to work out the table's width,
        // so the two must change together.
        xml.Open("style:page-layout").Attribute("style:name", "A4");
        xml.Open("style:page-layout-properties")
            .Attribute("fo:page-width", "210mm")
            .Attribute("fo:page-height", "297mm")
            .Attribute("style:print-orientation", "portrait")
            .Attribute("fo:margin-top", Length(page.topMm, "mm"))
            .Attribute("fo:margin-bottom", Length(page.bottomMm, "mm"))
            .Attribute("fo:margin-left", Length(page.leftMm, "mm"))
            .Attribute("fo:margin-right", Length(page.rightMm, "mm"));
        xml.Close();
        xml.Close();
        xml.Close();
        xml.Open("office:master-styles");
        // The master page refers to the layout by name; without this link the margins above would
        // apply to no page.
        xml.Open("style:master-page").Attribute("style:name", "Standard").Attribute("style:page-layout-name", "A4");
        xml.Close();
        xml.Close();
        xml.Close();
    });
}

// Writes content.xml and remembers what the package needs afterwards. Call Content once and then
// Formulas: the list is filled while the body is written, and a second Content would append each
// formula again and carry on the object and picture numbers. The document is held by reference and
// its formulas by pointer, so it must outlive the writer.
class ContentWriter {
public:
    explicit ContentWriter(const Document &document) : document_(document) {}

    std::string Content()
    {
        return XmlPart([&](XmlWriter &xml) {
            xml.Open("office:document-content")
                .Attribute("xmlns:office", kOfficeNs)
                .Attribute("xmlns:style", kStyleNs)
                .Attribute("xmlns:text", kTextNs)
                .Attribute("xmlns:table", "urn:oasis:names:tc:opendocument:xmlns:table:1.0")
                .Attribute("xmlns:draw", "urn:oasis:names:tc:opendocument:xmlns:drawing:1.0")
                .Attribute("xmlns:fo", kFoNs)
                .Attribute("xmlns:xlink", "http://www.w3.org/1999/xlink")
                .Attribute("xmlns:svg", kSvgNs)
                .Attribute("office:version", kVersion);
            // The automatic styles stand before the body in ODF, so a first pass over the document
            // has to name the formats before any paragraph is written.
            NameFormats();
            AutomaticStyles(xml);
            xml.Open("office:body");
            xml.Open("office:text");
            for (const Block &block : document_.blocks) {
                if (const auto *paragraph = std::get_if<Paragraph>(&block))
                    Write(xml, *paragraph);
                else
                    Write(xml, std::get<CutTable>(block));
            }
            xml.Close();
            xml.Close();
            xml.Close();
        });
    }

    // The formula objects, in the order of their frames, with their sizes.
    struct Formula {
        // Points into the document; the size beside it is that of the paragraph the formula stands
        // in.
        const algebra::Box *box;
        double points;
    };
    const std::vector<Formula> &Formulas() const { return formulas_; }

private:
    // Equal formats share one style. The number comes from the map's size before the insertion, so
    // the first format met becomes P1 and the next new one P2, while a repeat changes nothing.
    void Name(const Format &format)
    {
        if (!formats_.contains(format))
            formats_.emplace(format, "P" + std::to_string(formats_.size() + 1));
    }

    // Has to visit each paragraph that Write will reach, those in table cells included: Write
    // looks the name up with at(), which throws std::out_of_range for a format not named here.
    void NameFormats()
    {
        for (const Block &block : document_.blocks) {
            if (const auto *paragraph = std::get_if<Paragraph>(&block)) {
                Name(paragraph->format);
                continue;
            }
            for (const auto &row : std::get<CutTable>(block).rows)
                for (const auto &cell : row)
                    for (const Paragraph &paragraph : cell)
                        Name(paragraph.format);
        }
    }

    void AutomaticStyles(XmlWriter &xml)
    {
        xml.Open("office:automatic-styles");
        // The map goes by the order of Format, not by number, so P2 may come before P1; paragraphs
        // refer to styles by name, so this makes no difference.
        for (const auto &[f, name] : formats_) {
            xml.Open("style:style")
                .Attribute("style:name", name)
                .Attribute("style:family", "paragraph")
                .Attribute("style:parent-style-name", "Standard");
            xml.Open("style:paragraph-properties")
                .Attribute("fo:margin-left", Length(f.indent, "pt"))
                .Attribute("fo:margin-top", Length(f.spaceBefore, "pt"))
                .Attribute("fo:margin-bottom", Length(f.spaceAfter, "pt"));
            if (f.pageBreakBefore)
                xml.Attribute("fo:break-before", "page");
            if (f.keepWithNext)
                xml.Attribute("fo:keep-with-next", "always");
            xml.Close();
            xml.Open("style:text-properties").Attribute("fo:font-size", Length(f.points, "pt"));
            if (f.bold)
                xml.Attribute("fo:font-weight", "bold");
            // The colour is stored without its number sign; when it is empty, the text keeps the
            // inherited colour.
            if (!f.colour.empty())
                xml.Attribute("fo:color", "#" + f.colour);
            xml.Close();
            xml.Close();
        }
        xml.Open("style:style").Attribute("style:name", "Bold").Attribute("style:family", "text");
        xml.Open("style:text-properties").Attribute("fo:font-weight", "bold");
        xml.Close();
        xml.Close();

        xml.Open("style:style").Attribute("style:name", "Cards").Attribute("style:family", "table");
        xml.Open("style:table-properties").Attribute("style:width", Length(TextWidthMm(), "mm")).Attribute("table:align", "left");
        xml.Close();
        xml.Close();
        xml.Open("style:style").Attribute("style:name", "Cards.Row").Attribute("style:family", "table-row");
        // A card is cut out whole: it never runs over a page break.
        xml.Open("style:table-row-properties").Attribute("fo:keep-together", "always");
        xml.Close();
        xml.Close();
        xml.Open("style:style").Attribute("style:name", "Cards.Cell").Attribute("style:family", "table-cell");
        xml.Open("style:table-cell-properties")
            .Attribute("fo:padding", "7.5pt")
            .Attribute("fo:border", "0.5pt dashed #888888");
        xml.Close();
        xml.Close();

        xml.Open("style:style")
            .Attribute("style:name", "Frame")
            .Attribute("style:family", "graphic")
            .Attribute("style:parent-style-name", "Formula");
        xml.Open("style:graphic-properties")
            .Attribute("style:vertical-pos", "middle")
            .Attribute("style:vertical-rel", "text")
            .Attribute("draw:ole-draw-aspect", "1");
        xml.Close();
        xml.Close();
        xml.Close();
    }

    // What the margins leave of the 210 mm page: margins of 20 and 15 mm give a table 175 mm wide.
    double TextWidthMm() const { return 210 - document_.page.leftMm - document_.page.rightMm; }

    // A span is tested as a formula, then as a picture, and only then written as words, so the
    // words of a formula span are passed over. One afterBlank runs through all the spans: "a "
    // followed by a bold " b" is still one run of two blanks, and the second becomes a text:s
    // inside the bold span.
    void Write(XmlWriter &xml, const Paragraph &paragraph)
    {
        xml.Open("text:p").Attribute("text:style-name", formats_.at(paragraph.format));
        bool afterBlank = true; // a blank at the start of a paragraph is dropped like a repeated one
        for (const Span &span : paragraph.spans) {
            if (span.formula) {
                Frame(xml, span.box, paragraph.format.points);
                // An object stands between the words, so a blank after it begins a new run and can
                // stay a plain character.
                afterBlank = false;
                continue;
            }
            if (span.picture) {
                Image(xml, *span.picture);
                afterBlank = false;
                continue;
            }
            if (span.bold)
                xml.Open("text:span").Attribute("text:style-name", "Bold");
            Words(xml, span.words, afterBlank);
            if (span.bold)
                xml.Close();
        }
        xml.Close();
    }

    // ODF collapses runs of blanks, as HTML does: every blank after the
    // first of a run is a text:s.
    static void Words(XmlWriter &xml, std::string_view words, bool &afterBlank)
    {
        // start marks the first character not yet written. Take "a", three blanks and "b": the
        // first blank stays in the text, at i = 2 the "a " is written, end becomes 4, and one
        // text:s with a count of 2 stands for the other two. start is then 4, and "b" is written
        // after the loop.
        std::size_t start = 0;
        for (std::size_t i = 0; i < words.size(); ++i) {
            if (words[i] != ' ' || !afterBlank) {
                afterBlank = words[i] == ' ';
                continue;
            }
            xml.Text(words.substr(start, i - start));
            std::size_t end = i;
            while (end < words.size() && words[end] == ' ')
                ++end;
            xml.Open("text:s");
            if (end - i > 1)
                xml.Attribute("text:c", static_cast<long long>(end - i));
            xml.Close();
            start = end;
            // One short of end, since the loop's ++i follows. afterBlank stays true, because the
            // run ended in a blank.
            i = end - 1;
        }
        xml.Text(words.substr(start));
    }

    // The formula is recorded before it is numbered, so the first is Object 1. Odt walks the list
    // in the same order and writes the folder "Object 1/", which the link must match, blank
    // included; draw:name is a separate name, without the blank.
    void Frame(XmlWriter &xml, const algebra::Box &box, double points)
    {
        formulas_.push_back({&box, points});
        const std::string number = std::to_string(formulas_.size());
        xml.Open("draw:frame")
            .Attribute("draw:style-name", "Frame")
            .Attribute("draw:name", "Object" + number)
            .Attribute("text:anchor-type", "as-char")
            .Attribute("draw:z-index", "0");
        xml.Open("draw:object")
            .Attribute("xlink:href", "./Object " + number)
            .Attribute("xlink:type", "simple")
            .Attribute("xlink:show", "embed")
            .Attribute("xlink:actuate", "onLoad");
        xml.Close();
        xml.Close();
    }

    // Only the count links this frame to its file. Odt numbers the list from Pictures in a loop of
    // its own, so that list must hold the pictures in the order in which the body meets them.
    void Image(XmlWriter &xml, const Picture &picture)
    {
        ++pictures_;
        xml.Open("draw:frame")
            .Attribute("draw:name", picture.name)
            .Attribute("text:anchor-type", "as-char")
            .Attribute("svg:width", Length(picture.widthPoints, "pt"))
            .Attribute("svg:height", Length(picture.heightPoints, "pt"))
            .Attribute("draw:z-index", "0");
        xml.Open("draw:image")
            .Attribute("xlink:href", PictureFile(pictures_))
            .Attribute("xlink:type", "simple")
            .Attribute("xlink:show", "embed")
            .Attribute("xlink:actuate", "onLoad");
        xml.Close();
        xml.Close();
    }

    // Each row gets exactly table.columns cells: with 3 columns, a row of 2 ends in an empty cell.
    void Write(XmlWriter &xml, const CutTable &table)
    {
        xml.Open("table:table").Attribute("table:name", "Карточки").Attribute("table:style-name", "Cards");
        xml.Open("table:table-column").Attribute("table:number-columns-repeated", static_cast<long long>(table.columns));
        xml.Close();
        for (const auto &row : table.rows) {
            xml.Open("table:table-row").Attribute("table:style-name", "Cards.Row");
            for (std::size_t c = 0; c < table.columns; ++c) {
                xml.Open("table:table-cell").Attribute("table:style-name", "Cards.Cell").Attribute("office:value-type", "string");
                // The bound is tested first, as row[c] must not be read past the end of a short
                // row. A cell without paragraphs still gets an empty one.
                if (c < row.size() && !row[c].empty()) {
                    for (const Paragraph &paragraph : row[c])
                        Write(xml, paragraph);
                } else {
                    xml.Empty("text:p");
                }
                xml.Close();
            }
            xml.Close();
        }
        xml.Close();
    }

    const Document &document_;
    std::map<Format, std::string> formats_;
    std::vector<Formula> formulas_;
    std::size_t pictures_ = 0;
};

// Takes counts rather than lists, since the names follow from the numbers. The mimetype entry and
// the manifest itself are left out of it, as ODF allows.
std::string Manifest(std::size_t formulas, std::size_t pictures)
{
    return XmlPart([&](XmlWriter &xml) {
        xml.Open("manifest:manifest")
            .Attribute("xmlns:manifest", "urn:oasis:names:tc:opendocument:xmlns:manifest:1.0")
            .Attribute("manifest:version", kVersion);
        // The package and each formula folder are documents in their own right and carry a
        // version; the files inside them do not.
        const auto entry = [&](const std::string &path, std::string_view type, bool versioned) {
            xml.Open("manifest:file-entry").Attribute("manifest:full-path", path);
            if (versioned)
                xml.Attribute("manifest:version", kVersion);
            xml.Attribute("manifest:media-type", type);
            xml.Close();
        };
        entry("/", "application/vnd.oasis.opendocument.text", true);
        for (const char *part : {"content.xml", "styles.xml", "meta.xml", "settings.xml"})
            entry(part, "text/xml", false);
        for (std::size_t i = 1; i <= formulas; ++i) {
            const std::string folder = "Object " + std::to_string(i) + "/";
            entry(folder, kFormulaType, true);
            entry(folder + "content.xml", "text/xml", false);
        }
        for (std::size_t i = 1; i <= pictures; ++i)
            entry(PictureFile(i), "image/png", false);
        xml.Close();
    });
}

} // namespace

// Gathers the parts in memory and zips them at the end. Content must run before Formulas is read,
// and the manifest comes last, once the numbers of formulas and pictures are known.
std::string Odt(const Document &document)
{
    ContentWriter writer(document);
    std::vector<ZipEntry> entries;
    // The first entry, stored, so that a reader knows the file by its first bytes.
    entries.push_back({"mimetype", "application/vnd.oasis.opendocument.text", true});
    entries.push_back({"content.xml", writer.Content()});
    entries.push_back({"styles.xml", Styles(document.page)});
    entries.push_back({"meta.xml", Meta(document)});
    // Formulas on the baseline of the words around them, not centred on the line.
    entries.push_back({"settings.xml", Settings("MathBaselineAlignment", "boolean", "true")});
    std::size_t number = 0;
    for (const auto &[box, points] : writer.Formulas()) {
        // Gives "Object 1/", "Object 2/" and so on; after the loop, number is the count that the
        // manifest needs.
        const std::string folder = "Object " + std::to_string(++number) + "/";
        std::string content;
        XmlWriter xml(content);
        xml.Declaration();
        // A formula takes the size of its paragraph's words.
        WriteMathMl(xml, *box, points);
        entries.push_back({folder + "content.xml", std::move(content)});
    }
    const std::vector<const Picture *> pictures = Pictures(document);
    for (std::size_t i = 0; i < pictures.size(); ++i)
        entries.push_back({PictureFile(i + 1), pictures[i]->png});
    entries.push_back({"META-INF/manifest.xml", Manifest(number, pictures.size())});
    return ZipArchive(entries);
}

} // namespace tamvel::office
