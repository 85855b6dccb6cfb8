// The cards and the key laid out as the printed sheet lays them out.
#include "cards_document.h"

#include "sheet_key.h"

namespace tamvel::office {

namespace {

using worksheet::Key;
using worksheet::KeyEntry;
using worksheet::Sheet;

// The gap between a task's number and its equation: no-break, so the number
// never stays behind at the end of a line. A key line breaks between its
// parts only, never inside one.
constexpr std::string_view kGap = "\u00A0\u00A0";
// The last character is an ordinary blank, the one place in the gap where the line may wrap; the
// three no-break ones before it only widen the gap.
constexpr std::string_view kPartGap = "\u00A0\u00A0\u00A0 ";

// Fields left out of these formats keep the defaults of Format: 12 points, black, no indent and no
// extra space.
const Format kCardTitle{.points = 11, .bold = true};
const Format kVariant{.points = 13, .bold = true, .spaceBefore = 4};
const Format kNameLine{.points = 10, .spaceAfter = 6};
const Format kInstruction{.points = 10};
const Format kTask{.points = 13, .spaceBefore = 3};
const Format kRecipe{.points = 7, .colour = "555555", .spaceBefore = 4};
// The page break starts the key on a sheet of its own, and keepWithNext holds the heading to the
// paragraph after it.
const Format kKeyHeading{.points = 16, .bold = true, .spaceAfter = 6, .pageBreakBefore = true, .keepWithNext = true};
const Format kKeyTitle{.points = 10, .spaceAfter = 4};
const Format kKeyVariant{.points = 14, .bold = true, .spaceBefore = 10, .spaceAfter = 2, .keepWithNext = true};
const Format kKeyTask{.points = 11, .spaceBefore = 6};
const Format kKeyWorking{.points = 9, .indent = 24};

Paragraph Text(const Format &format, std::string words)
{
    Paragraph paragraph{format, {}};
    paragraph.Words(std::move(words));
    return paragraph;
}

// Turns an index from zero into a printed number: 0 gives "1)".
std::string Number(std::size_t k) { return std::to_string(k + 1) + ")"; }

// Builds one cell of the table. The order of the pushes is the order on paper: title if there is
// one, variant, name line, instruction, tasks. The index v must be below the number of variants,
// as it isn't checked.
std::vector<Paragraph> Card(const Sheet &sheet, std::size_t v)
{
    std::vector<Paragraph> card;
    if (!sheet.settings.title.empty())
        card.push_back(Text(kCardTitle, sheet.settings.title));
    card.push_back(Text(kVariant, "Вариант " + std::to_string(v + 1)));
    card.push_back(Text(kNameLine, "Фамилия, имя ________________ Класс _____"));
    if (worksheet::asksForEquations(sheet))
        card.push_back(Text(kInstruction, "Решите уравнения:"));
    const auto &tasks = sheet.variants[v].tasks;
    for (std::size_t k = 0; k < tasks.size(); ++k) {
        // Number, instruction and formula share one paragraph. The number, its gap and the
        // instruction merge into a single span, since Words joins text of equal weight.
        Paragraph task{kTask, {}};
        task.Words(Number(k) + std::string(kGap));
        // An inequality or an expression says what to do with it.
        if (const std::string_view instruction = worksheet::taskInstruction(tasks[k]); !instruction.empty())
            task.Words(std::string(instruction) + " ");
        task.Formula(worksheet::taskBox(tasks[k]));
        card.push_back(std::move(task));
    }
    return card;
}

// Walks the key and the sheet in parallel: entry k of variant v is printed beside task k of the
// same variant. The key must therefore come from this very sheet, with no more variants or entries
// than the sheet has.
void AddKey(Document &document, const Sheet &sheet, const Key &key)
{
    document.blocks.emplace_back(Text(kKeyHeading, "Ответы"));
    if (!sheet.settings.title.empty())
        document.blocks.emplace_back(Text(kKeyTitle, sheet.settings.title));
    for (std::size_t v = 0; v < key.variants.size(); ++v) {
        document.blocks.emplace_back(Text(kKeyVariant, "Вариант " + std::to_string(v + 1)));
        const auto &entries = key.variants[v];
        for (std::size_t k = 0; k < entries.size(); ++k) {
            const KeyEntry &entry = entries[k];
            Paragraph line{kKeyTask, {}};
            line.Words(Number(k) + std::string(kGap)).Formula(worksheet::taskBox(sheet.variants[v].tasks[k]));
            // The discriminant as the working finds it; none where it needs none.
            if (!entry.discriminantLine.pieces.empty())
                line.Words(std::string(kPartGap)).Append(entry.discriminantLine);
            // The bold word gets a span of its own, and the no-break space after it keeps it on
            // the same line as the start of the roots.
            line.Words(std::string(kPartGap)).Words("Ответ:", true).Words("\u00A0").Append(entry.rootsLine);
            // Each decimal line gets its own brackets. The ordinary blank before the bracket lets
            // the line wrap there.
            for (const algebra::Line &decimals : entry.decimalLines)
                line.Words("\u00A0 (").Append(decimals).Words(")");
            if (!entry.rejectedLine.pieces.empty())
                line.Words("\u00A0 (").Append(entry.rejectedLine).Words(")");
            document.blocks.emplace_back(std::move(line));
            // Working steps are separate indented paragraphs below the answer; an entry with none
            // adds nothing.
            for (const algebra::Line &step : entry.workingLines) {
                Paragraph working{kKeyWorking, {}};
                working.Append(step);
                document.blocks.emplace_back(std::move(working));
            }
        }
    }
}

} // namespace

// Gathers the cards into one table first, then adds the recipe line and, if wanted, the key, so
// the blocks stand in reading order. The key argument is read only when the settings ask for it.
Document CardsDocument(const Sheet &sheet, const Key &key, const std::string &recipe)
{
    Document document;
    document.title = sheet.settings.title;
    CutTable cards;
    // A single variant takes the full width instead of leaving half the table blank.
    cards.columns = sheet.variants.size() > 1 ? 2 : 1;
    // Steps by whole rows. Five variants in two columns give the rows 0 and 1, 2 and 3, then 4
    // alone; the inner test stops that last row at one cell.
    for (std::size_t v = 0; v < sheet.variants.size(); v += cards.columns) {
        auto &row = cards.rows.emplace_back();
        for (std::size_t c = 0; c < cards.columns && v + c < sheet.variants.size(); ++c)
            row.push_back(Card(sheet, v + c));
    }
    document.blocks.emplace_back(std::move(cards));
    document.blocks.emplace_back(Text(kRecipe, recipe));
    if (sheet.settings.key)
        AddKey(document, sheet, key);
    return document;
}

} // namespace tamvel::office
