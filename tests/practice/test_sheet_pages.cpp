// The printed pages of a sheet: where blocks go, and a card taller than a
// page (30 tasks on A6, as a print dialog may choose) split between tasks.
#include "page_composer.h"
#include "sheet_generator.h"
#include "sheet_key.h"
#include "sheet_pages.h"
#include "sheet_text.h"

#include <gtest/gtest.h>

#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <map>
#include <vector>

namespace tamvel::practice {
namespace {

// Checks page breaking twice over: PageStarts alone on a table of block heights, then a whole
// sheet painted into a PDF on A6 and read back as text. The second test first learns on which page
// each line and each heading landed, then compares those page numbers for the two variants. Blanks
// are taken out of both the PDF text and the expected text, so the spacing of the printed line
// does not matter. That test needs the pdftotext program and is skipped where it is not installed.
struct Given {
    qreal height;
    bool newPage = false;
    bool keepWithNext = false;
};

struct StartsCase {
    const char *name;
    std::vector<Given> blocks;
    // Index of the first block on each page, so its size is the number of pages.
    std::vector<std::size_t> starts; // on pages 100 high
};

// With {60}, {50}, {10} the sum 60 + 50 = 110 passes 100, so block 1 opens the second page, and 50
// + 10 leaves block 2 there: {0, 1}. Two blocks of 50 fill a page exactly and still fit. In the
// row of headings 50 + 10 + 10 + 40 = 110, so both headings move along with the 40.
const StartsCase kStarts[] = {
    {"blocks that fit share a page", {{30}, {30}, {40}}, {0}},
    {"a block that does not fit starts the next page", {{60}, {50}, {10}}, {0, 1}},
    {"a full page ends there", {{50}, {50}, {10}}, {0, 2}},
    {"a new page when asked", {{10}, {10, true}, {10}}, {0, 1}},
    {"no empty page before a first block that asks for a new one", {{10, true}, {10}}, {0}},
    {"a heading goes with what follows", {{70}, {20, false, true}, {20}}, {0, 1}},
    {"headings in a row go together", {{50}, {10, false, true}, {10, false, true}, {40}}, {0, 1}},
    {"a heading over more than a page stays where it fits", {{50}, {10, false, true}, {200}}, {0, 2}},
    {"a block taller than a page has a page to itself", {{20}, {150}, {20}}, {0, 1, 2}},
    {"no blocks, no pages", {}, {}},
};

TEST(PageStarts, BlocksGoWholeOnThePageWhereTheyFit)
{
    for (const StartsCase &c : kStarts) {
        std::vector<PageBlock> blocks;
        for (const Given &g : c.blocks)
            blocks.push_back({g.height, {}, g.newPage, g.keepWithNext});
        EXPECT_EQ(PageStarts(blocks, 100), c.starts) << c.name;
    }
}

QString Squeezed(QString text) { return text.remove(QRegularExpression(QStringLiteral("\\s"))); }

// The pages of a PDF as pdftotext reads them in the order they are painted,
// each a list of its lines without blanks.
std::vector<QStringList> PdfLines(const QString &path)
{
    QProcess process;
    process.start(QStringLiteral("pdftotext"), {QStringLiteral("-raw"), path, QStringLiteral("-")});
    EXPECT_TRUE(process.waitForFinished(60000));
    std::vector<QStringList> pages;
    // pdftotext ends each page with a form feed, so the split yields one more, empty page at the
    // end; it holds no heading or task and does not disturb the counts.
    for (const QString &page : QString::fromUtf8(process.readAllStandardOutput()).split(u'\f')) {
        QStringList lines;
        for (const QString &line : page.split(u'\n'))
            lines << Squeezed(line);
        pages.push_back(lines);
    }
    return pages;
}

TEST(SheetPages, ACardTallerThanAPageGoesOnUnderAContinuedHeading)
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "pdftotext (poppler-utils) is missing";
    worksheet::Settings settings;
    settings.variants = 2;
    settings.tasks.clear();
    // Even tasks are Reduced and odd ones Integer, up to the largest number of tasks allowed.
    for (int k = 0; k < worksheet::kMaxTasks; ++k)
        settings.tasks.push_back(k % 2 ? worksheet::Kind::Integer : worksheet::Kind::Reduced);
    settings.roots = {-30, 30};
    settings.key = false;
    const worksheet::Sheet sheet = worksheet::generateSheet(settings);
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("a6.pdf"));
    {
        // The writer has a block of its own so that it is gone before pdftotext opens the file.
        QPdfWriter writer(path);
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A6), QPageLayout::Portrait, QMarginsF(15, 12, 15, 12),
                                         QPageLayout::Millimeter));
        writer.setResolution(300);
        PaintSheetPages(sheet, worksheet::Key{}, writer);
    }
    const std::vector<QStringList> pages = PdfLines(path);
    // Where each line is: page numbers, one for each time it is printed.
    std::map<QString, std::vector<std::size_t>> where;
    for (std::size_t p = 0; p < pages.size(); ++p) {
        for (const QString &line : pages[p])
            where[line].push_back(p);
    }
    // Headings may wrap in a narrow card: look for them in a page's text.
    const auto pagesWith = [&](const QString &pattern) {
        std::vector<std::size_t> found;
        for (std::size_t p = 0; p < pages.size(); ++p) {
            // The lines of a page are joined with nothing between them, so a heading wrapped
            // inside a word group still matches the pattern.
            const qsizetype count = pages[p].join(QString()).count(QRegularExpression(pattern));
            // A page is entered once for each match, so a heading printed twice on one page shows
            // as two entries.
            found.insert(found.end(), count, p);
        }
        return found;
    };
    // The lookahead turns away the continued heading, which has a bracket after the number, and
    // longer numbers such as 10.
    const std::vector<std::size_t> heading = pagesWith(QStringLiteral("Вариант1(?![(\\d])"));
    ASSERT_EQ(heading.size(), 1u);
    const std::size_t first = heading.front();
    std::size_t last = first;
    for (std::size_t v = 0; v < 2; ++v) {
        // Equal to the pages of the first heading: both variants start on the same page, once
        // each.
        EXPECT_EQ(pagesWith(QStringLiteral("Вариант%1(?![(\\d])").arg(v + 1)), heading);
        std::size_t previous = first;
        for (std::size_t k = 0; k < sheet.variants[v].tasks.size(); ++k) {
            const QString task = Squeezed(QStringLiteral("%1) %2").arg(k + 1).arg(
                QString::fromStdString(worksheet::equationText(sheet.variants[v].tasks[k].equation))));
            // A line that was not printed gets an empty list from the map's operator[], so the
            // size must be checked before front() is called.
            ASSERT_EQ(where[task].size(), 1u) << "task " << k + 1 << " of variant " << v + 1 << " is one line, once";
            EXPECT_GE(where[task].front(), previous) << "tasks in order";
            previous = where[task].front();
        }
        last = std::max(last, previous);
    }
    ASSERT_GT(last, first) << "30 tasks do not fit on A6";
    std::vector<std::size_t> continued;
    // With the start on page 0 and the last task on page 2 this gives {1, 2}: each later page has
    // one continued heading for each variant.
    for (std::size_t p = first + 1; p <= last; ++p)
        continued.push_back(p);
    for (std::size_t v = 0; v < 2; ++v)
        EXPECT_EQ(pagesWith(QStringLiteral("Вариант%1\\(продолжение\\)").arg(v + 1)), continued);
}

} // namespace
} // namespace tamvel::practice
