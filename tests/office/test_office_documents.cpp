// Whole documents read back from their packages: the working and the sheet in
// DOCX and ODT hold every step and every formula, each formula an equation of
// its own, with the page, language and title a teacher's editor expects.
#include "cards_document.h"
#include "docx.h"
#include "odt.h"
#include "office_reading.h"
#include "problem_kinds.h"
#include "random_equations.h"
#include "sheet_generator.h"
#include "sheet_key.h"
#include "working_document.h"
#include "zip_package.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace tamvel::office {
namespace {

using namespace tamvel::office::testing;
namespace algebra = tamvel::algebra;

// A package read once, its parts looked up by name.
class Package {
public:
    // Unpacks the archive at once. Bytes that are no ZIP leave the map empty, and the lookups that
    // follow then fail by name.
    explicit Package(const std::string &bytes) : entries_(ZipEntries(bytes)) {}
    // A missing part is recorded as a failure and read as an empty string, so the test goes on to
    // its other checks; handing that string to Parse adds a second failure.
    std::string operator()(const std::string &name) const
    {
        const auto entry = entries_.find(name);
        EXPECT_NE(entry, entries_.end()) << "no " << name;
        return entry == entries_.end() ? std::string() : entry->second;
    }
    std::size_t size() const { return entries_.size(); }

private:
    std::map<std::string, std::string> entries_;
};

// A DOCX paragraph as read: its words and its equations in order.
std::string DocxText(const QDomElement &paragraph)
{
    // Just the direct children count: equations go through OmmlText and runs give their text,
    // while paragraph properties and other elements are passed over.
    std::string text;
    for (QDomElement child = paragraph.firstChildElement(); !child.isNull(); child = child.nextSiblingElement()) {
        if (child.localName() == u"oMath")
            text += OmmlText(child);
        else if (child.localName() == u"r")
            text += child.text().toStdString();
    }
    return text;
}

// An ODT paragraph as read: its words, its blanks, and each formula object's
// MathML, looked up in the package.
std::string OdtText(const QDomNode &node, const Package &odt)
{
    std::string text;
    // Walks nodes and not elements, because ODF mixes bare text with elements inside a paragraph
    // and the order of the two is the sentence.
    for (QDomNode child = node.firstChild(); !child.isNull(); child = child.nextSibling()) {
        if (child.isText()) {
            text += child.nodeValue().toStdString();
            continue;
        }
        const QDomElement element = child.toElement();
        if (element.localName() == u"s") {
            // text:c may be left out and then means one blank, hence the default "1".
            const int count = element.attributeNS(kTextNs, QStringLiteral("c"), QStringLiteral("1")).toInt();
            text += std::string(static_cast<std::size_t>(count), ' ');
        } else if (element.localName() == u"frame") {
            // A frame is taken to hold a formula object as its first child. The picture's
            // paragraph has an image there and would fail, so it is not read with this function.
            const QDomElement object = element.firstChildElement();
            EXPECT_EQ(object.localName(), QStringLiteral("object"));
            // The link is relative to the package: "./Object 1" loses its first two characters and
            // becomes the part "Object 1/content.xml".
            const std::string href = object.attributeNS(kXlinkNs, QStringLiteral("href")).toStdString();
            EXPECT_TRUE(href.starts_with("./Object ")) << href;
            const QDomElement math = Parse(odt(href.substr(2) + "/content.xml"));
            const std::string shown = MathMlText(math);
            // LibreOffice draws the StarMath annotation: it must say the same.
            const auto annotation = Elements(math, math.namespaceURI(), QStringLiteral("annotation"));
            EXPECT_EQ(annotation.size(), 1u);
            // EXPECT does not stop the function, so the guard keeps a missing annotation from
            // being indexed.
            if (!annotation.empty()) {
                EXPECT_EQ(WithoutBlanks(StarMathText(annotation[0].text().toStdString())), WithoutBlanks(shown));
            }
            text += shown;
        } else {
            // Any other element, such as a span, is a wrapper here: its own text is read by
            // recursion.
            text += OdtText(element, odt);
        }
    }
    return text;
}

// Finds paragraphs at any depth, those in table cells included, in document order. The parsed root
// is a temporary, but the elements returned keep their own subtrees alive.
std::vector<QDomElement> DocxParagraphs(const Package &docx)
{
    return Elements(Parse(docx("word/document.xml")), kWordNs, QStringLiteral("p"));
}

// Like DocxParagraphs, for text:p. Reading these paragraphs with OdtText needs the same package
// again, since the formulas lie in parts of their own.
std::vector<QDomElement> OdtParagraphs(const Package &odt)
{
    return Elements(Parse(odt("content.xml")), kTextNs, QStringLiteral("p"));
}

// Takes the coefficients as a pupil writes them, so "1,5" and "-3/4" go through the same number
// reader as plain integers.
algebra::Working Solve(const char *a, const char *b, const char *c)
{
    return algebra::Solve(algebra::ReadNumber(a, "a"), algebra::ReadNumber(b, "b"), algebra::ReadNumber(c, "c"));
}

// The discriminants of the first rows pick the branches: 1 for x² − 5x + 6, 73 (no whole root) for
// 2x² − 7x − 3, 0 for 4x² − 28x + 49 and −16 for x² + 2x + 5. With a = 0 the equation is linear,
// or has no unknown at all. 3x² − 4x − 64 has an even b and discriminant 784 = 28².
std::vector<algebra::Working> Workings()
{
    // Every way a working can go, and pupils' random coefficients.
    std::vector<algebra::Working> workings = {
        Solve("1", "-5", "6"),   Solve("2", "-7", "-3"), Solve("1", "0", "-4"),   Solve("-3", "12", "0"),
        Solve("4", "-28", "49"), Solve("1", "2", "5"),   Solve("0", "2", "-4"),   Solve("0", "0", "0"),
        Solve("0", "0", "5"),    Solve("1,5", "-3/4", "0,125"), Solve("3", "-4", "-64"),
    };
    // Roots with a root under the root, nested and denested.
    for (const char *equation : {"x^4 - 4x^2 + 2 = 0", "x^4 - 4x^2 + 1 = 0", "(x^2 - x)^2 - 3(x^2 - x) + 1 = 0"})
        workings.push_back(algebra::SolveEquation(equation).working);
    // The seed is a constant, so a failing triple can be met again by running the test again.
    algebra::testing::SplitMix64 random(2026);
    for (int i = 0; i < 25; ++i) {
        // Three statements fix the order of the draws, which C++ would leave open between
        // arguments of one call. The named strings also keep the c_str() pointers valid while
        // Solve runs.
        const std::string a = algebra::testing::RandomCoefficient(random, 4);
        const std::string b = algebra::testing::RandomCoefficient(random, 4);
        const std::string c = algebra::testing::RandomCoefficient(random, 4);
        workings.push_back(Solve(a.c_str(), b.c_str(), c.c_str()));
    }
    // Equations of every other kind, typed on a line.
    for (const char *equation : {"x(x+4)=12", "(2x - 1)(x + 3) = 0", "x^3 + 2x^2 - x - 2 = 0", "x^4 - 5x^2 + 4 = 0",
                                 "(x^2 - 5x)^2 - 2(x^2 - 5x) - 24 = 0", "(x^2-4)/(x-2) = 0", "3/(x-1) + 1/(x+1) = 2"})
        workings.push_back(algebra::SolveEquation(equation).working);
    return workings;
}

// The expected text comes straight from the steps of the working through LayOut and StackedText,
// and both packages are read back against it. An error in the document model, in a writer or in a
// back end therefore shows as a difference in one paragraph.
TEST(WorkingDocumentTest, EveryStepReadsAsItsPlainTextInDocxAndOdt)
{
    for (const algebra::Working &working : Workings()) {
        const Document document = WorkingDocument(working, "Разбор уравнения", "Разбор уравнения");
        const Package docx(Docx(document)), odt(Odt(document));
        const auto docxParagraphs = DocxParagraphs(docx);
        const auto odtParagraphs = OdtParagraphs(odt);
        // One paragraph per step and one for the heading. ASSERT, because the loop below indexes
        // both lists by step.
        ASSERT_EQ(docxParagraphs.size(), working.steps.size() + 1);
        ASSERT_EQ(odtParagraphs.size(), working.steps.size() + 1);
        EXPECT_EQ(DocxText(docxParagraphs[0]), "Разбор уравнения");
        EXPECT_EQ(OdtText(odtParagraphs[0], odt), "Разбор уравнения");
        for (std::size_t i = 0; i < working.steps.size(); ++i) {
            // The stacked form is right for both formats, as a fraction there is an object with
            // its own bar and needs no brackets.
            const std::string expected = WithoutBlanks(StackedText(algebra::LayOut(working.steps[i])));
            SCOPED_TRACE(expected);
            // Shifted by one, since paragraph 0 is the heading.
            EXPECT_EQ(WithoutBlanks(DocxText(docxParagraphs[i + 1])), expected);
            EXPECT_EQ(WithoutBlanks(OdtText(odtParagraphs[i + 1], odt)), expected);
        }
    }
}

// The graph after the working: its image travels in the package, named by
// the drawing, the relationship or manifest entry, and the content types.
TEST(WorkingDocumentTest, TheGraphIsAPictureInThePackage)
{
    // The length is given because the bytes contain a NUL, at which a plain literal would end: 8
    // bytes of signature, the NUL and "graph" make 14. A writer that treated the image as a C
    // string would lose the tail.
    const std::string png("\x89PNG\r\n\x1a\n\0graph", 14);
    const algebra::Working working = algebra::SolveEquation("3/(x-1) + 1/(x+1) = 2").working;
    const Document document =
        WorkingDocument(working, "Разбор уравнения", "Разбор уравнения", Picture{png, 225, 192, "График"});
    const Package docx(Docx(document)), odt(Odt(document));

    // Compared byte for byte: the image must pass through the package unchanged.
    EXPECT_EQ(docx("word/media/image1.png"), png);
    const QString relationshipsNs = QStringLiteral("http://schemas.openxmlformats.org/package/2006/relationships");
    const auto relationships =
        Elements(Parse(docx("word/_rels/document.xml.rels")), relationshipsNs, QStringLiteral("Relationship"));
    // The chain in DOCX runs from the drawing's embed id to the relationship with that Id and on
    // to its target. The relationship is found here by its target, and its Id is compared with the
    // drawing's below.
    const auto image = std::find_if(relationships.begin(), relationships.end(), [](const QDomElement &r) {
        return r.attribute(QStringLiteral("Target")) == QStringLiteral("media/image1.png");
    });
    // ASSERT, as the iterator is dereferenced next.
    ASSERT_NE(image, relationships.end());
    EXPECT_TRUE(image->attribute(QStringLiteral("Type")).endsWith(QStringLiteral("/relationships/image")));
    // The content type is declared for the extension png and not for the single part.
    EXPECT_NE(docx("[Content_Types].xml").find("Extension=\"png\" ContentType=\"image/png\""), std::string::npos);
    const QDomElement body = Parse(docx("word/document.xml"));
    const auto blips = Elements(body, QStringLiteral("http://schemas.openxmlformats.org/drawingml/2006/main"),
                                QStringLiteral("blip"));
    ASSERT_EQ(blips.size(), 1u);
    EXPECT_EQ(blips[0].attributeNS(QStringLiteral("http://schemas.openxmlformats.org/officeDocument/2006/relationships"),
                                   QStringLiteral("embed")),
              image->attribute(QStringLiteral("Id")));
    const auto extents = Elements(
        body, QStringLiteral("http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing"), QStringLiteral("extent"));
    ASSERT_EQ(extents.size(), 1u);
    // Drawing extents are in EMU, 12700 to a point: 225 × 12700 = 2857500.
    EXPECT_EQ(extents[0].attribute(QStringLiteral("cx")), QStringLiteral("2857500")); // 225 pt
    // The heading, every step, and the picture's own paragraph last.
    const auto docxParagraphs = DocxParagraphs(docx);
    // One more than without a picture: heading, steps, picture.
    ASSERT_EQ(docxParagraphs.size(), working.steps.size() + 2);
    EXPECT_EQ(Elements(docxParagraphs.back(), kWordNs, QStringLiteral("drawing")).size(), 1u);

    EXPECT_EQ(odt("Pictures/image1.png"), png);
    // Matched as raw text, so the order of the two attributes counts as well as their values.
    EXPECT_NE(odt("META-INF/manifest.xml").find("manifest:full-path=\"Pictures/image1.png\" manifest:media-type=\"image/png\""),
              std::string::npos);
    const auto odtParagraphs = OdtParagraphs(odt);
    ASSERT_EQ(odtParagraphs.size(), working.steps.size() + 2);
    const auto images = Elements(odtParagraphs.back(), kDrawNs, QStringLiteral("image"));
    ASSERT_EQ(images.size(), 1u);
    EXPECT_EQ(images[0].attributeNS(kXlinkNs, QStringLiteral("href")), QStringLiteral("Pictures/image1.png"));
    // The size belongs to the frame around the image, hence the step up to the parent. The
    // paragraph is still held by `odtParagraphs`, so that parent exists.
    EXPECT_EQ(images[0].parentNode().toElement().attributeNS(
                  QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:svg-compatible:1.0"), QStringLiteral("width")),
              QStringLiteral("225pt"));
}

// Blanks in a row are what a teacher typed them as: ODF collapses raw ones,
// so all but the first become text:s, and one at a paragraph's start too.
TEST(WorkingDocumentTest, OdtKeepsRepeatedBlanks)
{
    Document document;
    Paragraph paragraph;
    // Holds a blank at the start, runs of two and three, and single blanks on both sides of what
    // follows the formula.
    paragraph.Words(" a  b   c").Formula(algebra::LayOut(algebra::Digits("1"))).Words(" d ");
    document.blocks.emplace_back(paragraph);
    const Package odt(Odt(document));
    const auto paragraphs = OdtParagraphs(odt);
    ASSERT_EQ(paragraphs.size(), 1u);
    // Compared without WithoutBlanks, because the blanks are what is tested.
    EXPECT_EQ(OdtText(paragraphs[0], odt), " a  b   c1 d ");
    const std::string content = odt("content.xml");
    // Traced for " a  b   c": the leading blank is an element, the two before b are one raw blank
    // and one element, and the three before c are one raw blank and an element with a count of 2.
    EXPECT_NE(content.find("<text:s/>a <text:s/>b <text:s text:c=\"2\"/>c<draw:frame"), std::string::npos) << content;
}

// Asks for nine kinds of equation, among them double, missing and irrational roots, so that a key
// has lines of different shapes. `key` and `working` choose what is printed after the cards.
worksheet::Sheet ClassSheet(int variants, bool key, bool working)
{
    worksheet::Settings settings;
    settings.variants = variants;
    settings.tasks = {worksheet::Kind::NoLinear, worksheet::Kind::NoConstant, worksheet::Kind::Reduced,
                      worksheet::Kind::Integer,  worksheet::Kind::Rational,   worksheet::Kind::EvenB,
                      worksheet::Kind::DoubleRoot, worksheet::Kind::NoRealRoots, worksheet::Kind::Irrational};
    // Constant, so the tests do not draw new equations from run to run.
    settings.seed = 31;
    settings.key = key;
    settings.working = working;
    return worksheet::generateSheet(settings);
}

// A line mixes words and formulas; the pieces flagged as formulas are the ones that become
// equation objects.
std::size_t Formulas(const algebra::Line &line)
{
    std::size_t count = 0;
    for (const algebra::LinePiece &piece : line.pieces)
        count += piece.formula ? 1 : 0;
    return count;
}

// Counted from the sheet and its key, not from the document: each card's
// equations, and each key line's equation, discriminant, roots, decimals
// and working.
std::size_t FormulasOf(const worksheet::Sheet &sheet, const worksheet::Key &key)
{
    std::size_t count = 0;
    for (const worksheet::Variant &variant : sheet.variants)
        count += variant.tasks.size();
    // Without a key the cards are all there is to count, although the caller still passes a built
    // key.
    if (!sheet.settings.key)
        return count;
    for (const auto &entries : key.variants) {
        for (const worksheet::KeyEntry &entry : entries) {
            // The 1 is the equation that opens the entry; the other two lines may hold any number
            // of formulas, none included.
            count += 1 + Formulas(entry.discriminantLine) + Formulas(entry.rootsLine);
            // Both fields are lists of lines and are walked alike; an empty one adds nothing.
            for (const auto &lines : {entry.decimalLines, entry.workingLines})
                for (const algebra::Line &line : lines)
                    count += Formulas(line);
        }
    }
    return count;
}

// One way of printing a sheet. `name` becomes the end of the test's name, so it must be unique and
// made of letters, digits or underscores.
struct SheetCase {
    const char *name;
    int variants;
    bool key;
    bool working;
};

// Instantiated tests run under the prefix "Sheets/", which keeps them apart from the plain TEST of
// the same suite name further down.
class SheetDocumentTest : public ::testing::TestWithParam<SheetCase> {};

// One count, taken from the sheet and its key, is held against the document model, the DOCX body,
// the ODT body and the ODT manifest. After that the paragraphs are read for their content.
TEST_P(SheetDocumentTest, OneEquationObjectPerFormula)
{
    const SheetCase &c = GetParam();
    const worksheet::Sheet sheet = ClassSheet(c.variants, c.key, c.working);
    // Built even when the sheet prints no key, since CardsDocument takes one in any case.
    const worksheet::Key key = worksheet::buildKey(sheet);
    const Document document = CardsDocument(sheet, key, "Зерно 31");
    const std::size_t formulas = FormulasOf(sheet, key);
    // Checked on the model first: a wrong count here lies in CardsDocument, and a wrong one below
    // in a writer.
    ASSERT_EQ(FormulaCount(document), formulas);

    const Package docx(Docx(document));
    const QDomElement body = Parse(docx("word/document.xml"));
    EXPECT_EQ(Elements(body, kMathNs, QStringLiteral("oMath")).size(), formulas);

    const Package odt(Odt(document));
    const QDomElement content = Parse(odt("content.xml"));
    const auto objects = Elements(content, kDrawNs, QStringLiteral("object"));
    // Formulas in ODT are objects in frames, each pointing to a folder of its own in the package.
    ASSERT_EQ(objects.size(), formulas);
    const QDomElement manifest = Parse(odt("META-INF/manifest.xml"));
    const QString manifestNs = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:manifest:1.0");
    // A set, so a folder listed twice counts once and makes the size fall short of the formulas.
    std::set<QString> listed;
    for (const QDomElement &entry : Elements(manifest, manifestNs, QStringLiteral("file-entry"))) {
        // The media type filters out the document, the styles and other parts, leaving the formula
        // folders.
        if (entry.attributeNS(manifestNs, QStringLiteral("media-type")) == u"application/vnd.oasis.opendocument.formula")
            listed.insert(entry.attributeNS(manifestNs, QStringLiteral("full-path")));
    }
    EXPECT_EQ(listed.size(), formulas);
    for (const QDomElement &object : objects) {
        // Cuts "./" off the link. The manifest names a folder with a slash at its end, so
        // "./Object 1" is looked up as "Object 1/".
        const QString folder = object.attributeNS(kXlinkNs, QStringLiteral("href")).mid(2);
        EXPECT_TRUE(listed.contains(folder + u'/')) << folder.toStdString();
        // Parse also records a failure when the part is missing or not well-formed.
        const QDomElement math = Parse(odt(folder.toStdString() + "/content.xml"));
        EXPECT_EQ(math.localName(), QStringLiteral("math"));
    }

    // The cards read as the text sheet reads them, in both formats.
    const auto docxParagraphs = DocxParagraphs(docx);
    const auto odtParagraphs = OdtParagraphs(odt);
    // Kept parallel to the paragraph lists, so an index found in the texts leads back to the
    // element. Reading the ODT texts also compares each formula's annotation with its MathML.
    std::vector<std::string> docxTexts, odtTexts;
    for (const QDomElement &p : docxParagraphs)
        docxTexts.push_back(DocxText(p));
    for (const QDomElement &p : odtParagraphs)
        odtTexts.push_back(OdtText(p, odt));
    // `line` must come with its blanks already removed. The whole paragraph has to match, and it
    // may stand anywhere, so the order of the cards is not tested here.
    const auto has = [](const std::vector<std::string> &texts, const std::string &line) {
        return std::any_of(texts.begin(), texts.end(), [&](const std::string &t) { return WithoutBlanks(t) == line; });
    };
    for (std::size_t v = 0; v < sheet.variants.size(); ++v) {
        for (std::size_t k = 0; k < sheet.variants[v].tasks.size(); ++k) {
            // Tasks are numbered from 1 within a variant, so k = 0 gives "1)" and the equation
            // after it.
            const std::string line =
                WithoutBlanks(std::to_string(k + 1) + ")" + worksheet::equationText(sheet.variants[v].tasks[k].equation));
            EXPECT_TRUE(has(docxTexts, line)) << line;
            EXPECT_TRUE(has(odtTexts, line)) << line;
        }
    }
    // The key, when there is one, starts a page of its own in both.
    const auto docxKey = std::find(docxTexts.begin(), docxTexts.end(), "Ответы");
    const auto odtKey = std::find(odtTexts.begin(), odtTexts.end(), "Ответы");
    // Tested both ways: a sheet printed without a key must not have the heading. ASSERT, because
    // the iterators are turned into indices below.
    ASSERT_EQ(docxKey != docxTexts.end(), c.key);
    ASSERT_EQ(odtKey != odtTexts.end(), c.key);
    if (c.key) {
        const QDomElement &docxHeading = docxParagraphs[std::size_t(docxKey - docxTexts.begin())];
        // DOCX puts the page break on the paragraph itself.
        EXPECT_EQ(Elements(docxHeading, kWordNs, QStringLiteral("pageBreakBefore")).size(), 1u);
        const QDomElement &odtHeading = odtParagraphs[std::size_t(odtKey - odtTexts.begin())];
        // ODF keeps the break in a style, so the paragraph's style name is followed to its
        // definition in the same part.
        const QString style = odtHeading.attributeNS(kTextNs, QStringLiteral("style-name"));
        const std::string styles = odt("content.xml");
        const std::string definition = "<style:style style:name=\"" + style.toStdString() + "\"";
        const auto at = styles.find(definition);
        ASSERT_NE(at, std::string::npos);
        // Cut at the definition's closing tag, so that a break set by a later style is not taken
        // for this one's.
        EXPECT_NE(styles.substr(at, styles.find("</style:style>", at) - at).find("fo:break-before=\"page\""),
                  std::string::npos);
    }
}

// Three sheets: key with working, key alone, cards alone. The name of the case is used in place of
// its index, so a failing test says which sheet it was.
INSTANTIATE_TEST_SUITE_P(Sheets, SheetDocumentTest,
                         ::testing::Values(SheetCase{"KeyAndWorking", 3, true, true}, SheetCase{"KeyOnly", 2, true, false},
                                           SheetCase{"CardsOnly", 1, false, false}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(SheetDocumentTest, CardsTwoToARowBetweenDashedCutLines)
{
    // The smallest counts that differ in layout: one card over the full width, one full row, and
    // an odd card left in the last row.
    for (const int variants : {1, 2, 5}) {
        SCOPED_TRACE(variants);
        const worksheet::Sheet sheet = ClassSheet(variants, false, false);
        const Package docx(Docx(CardsDocument(sheet, worksheet::buildKey(sheet), "Зерно 31")));
        const QDomElement body = Parse(docx("word/document.xml"));
        const auto tables = Elements(body, kWordNs, QStringLiteral("tbl"));
        ASSERT_EQ(tables.size(), 1u);
        // A single card gets one column and not half a page.
        const std::size_t columns = variants > 1 ? 2 : 1;
        EXPECT_EQ(Elements(tables[0], kWordNs, QStringLiteral("gridCol")).size(), columns);
        // Rounds up: 5 cards in 2 columns give (5 + 1) / 2 = 3 rows, 2 cards give 3 / 2 = 1, and
        // one card in one column gives 1.
        EXPECT_EQ(Elements(tables[0], kWordNs, QStringLiteral("tr")).size(), (variants + columns - 1) / columns);
        // An odd card out leaves an empty cell, which must still hold a paragraph.
        for (const QDomElement &cell : Elements(tables[0], kWordNs, QStringLiteral("tc")))
            EXPECT_FALSE(Elements(cell, kWordNs, QStringLiteral("p")).empty());
        const auto borders = Elements(tables[0], kWordNs, QStringLiteral("tblBorders"));
        ASSERT_EQ(borders.size(), 1u);
        // Covers whichever sides the table writes, inner ones included, as those are cut lines
        // too.
        for (QDomElement side = borders[0].firstChildElement(); !side.isNull(); side = side.nextSiblingElement())
            EXPECT_EQ(side.attributeNS(kWordNs, QStringLiteral("val")), QStringLiteral("dashed"));
    }
}

TEST(OfficePackageTest, PageLanguageAndTitleAsAnEditorExpects)
{
    // Not const, as the title is replaced before the document is built.
    worksheet::Sheet sheet = ClassSheet(2, true, false);
    // A title from the command line may hold anything.
    sheet.settings.title = "Контрольная <№1> & «x»\x01";
    const Document document = CardsDocument(sheet, worksheet::buildKey(sheet), "Зерно 31");
    // The parser turns the escaped markup back into the characters typed. The control character
    // cannot stand in XML, so it returns as U+FFFD.
    const QString title = QStringLiteral("Контрольная <№1> & «x»\uFFFD");

    const Package docx(Docx(document));
    const QDomElement core = Parse(docx("docProps/core.xml"));
    const QString dc = QStringLiteral("http://purl.org/dc/elements/1.1/");
    EXPECT_EQ(Elements(core, dc, QStringLiteral("title"))[0].text(), title);
    EXPECT_EQ(Elements(core, dc, QStringLiteral("language"))[0].text(), QStringLiteral("ru-RU"));
    // The language is stated in three parts of the DOCX, the core properties, the settings and the
    // styles, and all three must agree.
    const QDomElement settings = Parse(docx("word/settings.xml"));
    EXPECT_EQ(Elements(settings, kWordNs, QStringLiteral("themeFontLang"))[0].attributeNS(kWordNs, QStringLiteral("val")),
              QStringLiteral("ru-RU"));
    const QDomElement styles = Parse(docx("word/styles.xml"));
    EXPECT_EQ(Elements(styles, kWordNs, QStringLiteral("lang"))[0].attributeNS(kWordNs, QStringLiteral("val")),
              QStringLiteral("ru-RU"));
    const QDomElement body = Parse(docx("word/document.xml"));
    const QDomElement size = Elements(body, kWordNs, QStringLiteral("pgSz"))[0];
    // Page sizes are in twentieths of a point, 1440 to the inch: 210 mm / 25.4 × 1440 = 11905.5,
    // rounded to 11906, and 297 mm gives 16838 in the same way.
    EXPECT_EQ(size.attributeNS(kWordNs, QStringLiteral("w")), QStringLiteral("11906"));
    EXPECT_EQ(size.attributeNS(kWordNs, QStringLiteral("h")), QStringLiteral("16838"));
    // Portrait is the default and is shown by the attribute's absence.
    EXPECT_FALSE(size.hasAttributeNS(kWordNs, QStringLiteral("orient")));
    const QDomElement margins = Elements(body, kWordNs, QStringLiteral("pgMar"))[0];
    // 15 / 25.4 × 1440 = 850.4, cut to 850; 12 mm gives 680.3 and so 680.
    EXPECT_EQ(margins.attributeNS(kWordNs, QStringLiteral("left")), QStringLiteral("850")); // 15 mm
    EXPECT_EQ(margins.attributeNS(kWordNs, QStringLiteral("top")), QStringLiteral("680"));  // 12 mm
    // Each of these parts needs an entry under its own name, with a slash in front that the ZIP
    // entry itself lacks.
    const std::string types = docx("[Content_Types].xml");
    for (const char *part : {"/word/document.xml", "/word/styles.xml", "/word/settings.xml", "/docProps/core.xml",
                             "/docProps/app.xml"})
        EXPECT_NE(types.find(std::string("PartName=\"") + part + "\""), std::string::npos) << part;

    // The raw bytes are kept beside the Package, whose map sorts by name and cannot show which
    // entry came first.
    const std::string odtBytes = Odt(document);
    const Package odt(odtBytes);
    // ODF readers know the file by its first entry: the mimetype, stored.
    ASSERT_GT(odtBytes.size(), 80u);
    // The signature of a local file header, which opens the archive when an entry comes first.
    EXPECT_EQ(odtBytes.substr(0, 4), std::string("PK\x03\x04", 4));
    // Offset 8 of that header holds the compression method, and 0 means stored. The length is
    // given because the two bytes are NULs.
    EXPECT_EQ(odtBytes.substr(8, 2), std::string("\0\0", 2)); // no compression
    // The fixed part of the header takes 30 bytes, and the name follows it.
    EXPECT_EQ(odtBytes.substr(30, 8), "mimetype");
    // 30 + 8 = 38: the content begins right after the name, so the entry must have no extra field.
    // The type is 39 characters long.
    EXPECT_EQ(odtBytes.substr(38, 39), "application/vnd.oasis.opendocument.text");
    const QDomElement meta = Parse(odt("meta.xml"));
    EXPECT_EQ(Elements(meta, dc, QStringLiteral("title"))[0].text(), title);
    EXPECT_EQ(Elements(meta, dc, QStringLiteral("language"))[0].text(), QStringLiteral("ru-RU"));
    const std::string odtStyles = odt("styles.xml");
    // Parsed just for the check that it is well-formed; the properties below are looked up in the
    // raw text.
    Parse(odtStyles);
    // ODF states lengths with their unit, so the page and margins stand here in millimetres and
    // need no conversion.
    for (const char *property : {"fo:page-width=\"210mm\"", "fo:page-height=\"297mm\"", "style:print-orientation=\"portrait\"",
                                 "fo:margin-left=\"15mm\"", "fo:margin-top=\"12mm\"", "fo:language=\"ru\"", "fo:country=\"RU\""})
        EXPECT_NE(odtStyles.find(property), std::string::npos) << property;
    Parse(odt("settings.xml"));
}

// Two runs over one document must agree to the byte. A time stamp or random id written into a
// package would break this as soon as it changed between the calls.
TEST(OfficePackageTest, TheSameDocumentGivesTheSameBytes)
{
    const worksheet::Sheet sheet = ClassSheet(2, true, true);
    const Document document = CardsDocument(sheet, worksheet::buildKey(sheet), "Зерно 31");
    EXPECT_EQ(Docx(document), Docx(document));
    EXPECT_EQ(Odt(document), Odt(document));
}

TEST(OfficePackageTest, EntriesKeepTheirOrderAndBytes)
{
    const std::string archive = ZipArchive({{"mimetype", "text/plain", true}, {"b/c.xml", "<c/>"}, {"d", ""}});
    // The comparison of maps covers names and contents, an empty entry among them, but not the
    // order, since a map sorts its keys.
    const std::map<std::string, std::string> expected = {{"mimetype", "text/plain"}, {"b/c.xml", "<c/>"}, {"d", ""}};
    EXPECT_EQ(ZipEntries(archive), expected);
    // The order is seen in the bytes: the first entry's name starts at offset 30. Sorted by name,
    // "b/c.xml" would stand there.
    EXPECT_EQ(archive.substr(30, 8), "mimetype");
}

} // namespace
} // namespace tamvel::office
