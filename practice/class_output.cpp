// The workbook goes through libxlsxwriter, which only writes to a named
// file: a temporary one, whose bytes then go where the user asked.
#include "class_output.h"

#include "document_file.h"
#include "sheet_document.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>
#include <QTextTableFormat>

#include <xlsxwriter.h>

#include <set>
#include <stdexcept>

namespace tamvel::practice {

namespace {

// Columns of tasks that fit a portrait A4 page beside the pupil's columns.
constexpr int kPortraitTasks = 6;

// Owns one libxlsxwriter book. The library writes the file only when the book is closed, so a
// caller finishes with Close(), which reports errors; the destructor merely frees a book abandoned
// by an exception.
class Workbook {
public:
    // The library takes the path as bytes in the file system's encoding; the temporary array lives
    // until workbook_new returns.
    explicit Workbook(const QString &path) : book_(workbook_new(QFile::encodeName(path).constData()))
    {
        if (!book_)
            throw std::runtime_error("не удалось начать книгу XLSX.");
        bold_ = workbook_add_format(book_);
        format_set_bold(bold_);
    }
    ~Workbook()
    {
        // After Close() the pointer is null and nothing happens. On the way out of an exception
        // the error code is dropped, because a destructor must not throw.
        if (book_)
            workbook_close(book_);
    }
    // A copy would hold the same pointer and close the book a second time.
    Workbook(const Workbook &) = delete;
    Workbook &operator=(const Workbook &) = delete;

    lxw_worksheet *Sheet(const char *name) { return workbook_add_worksheet(book_, name); }
    lxw_format *Bold() const { return bold_; }

    // A number stays a number, so the spreadsheet can sum it.
    static void Cell(lxw_worksheet *sheet, int row, int column, const QString &text, lxw_format *format = nullptr)
    {
        // Only a text that is a whole number in full counts: "12" is written as a number, "12,5"
        // or a date as text. Cells with a format, such as the task numbers in a bold header, stay
        // text, and empty cells are not written.
        bool number = false;
        const int value = text.toInt(&number);
        if (number && format == nullptr)
            worksheet_write_number(sheet, lxw_row_t(row), lxw_col_t(column), value, nullptr);
        else if (!text.isEmpty())
            worksheet_write_string(sheet, lxw_row_t(row), lxw_col_t(column), text.toUtf8().constData(), format);
    }
    static void Row(lxw_worksheet *sheet, int row, const QStringList &cells, lxw_format *format = nullptr)
    {
        for (int column = 0; column < cells.size(); ++column)
            Cell(sheet, row, column, cells[column], format);
    }

    void Close()
    {
        // The pointer is cleared before the error is looked at: workbook_close frees the book even
        // when it fails, and the destructor would otherwise free it again.
        const lxw_error error = workbook_close(std::exchange(book_, nullptr));
        if (error != LXW_NO_ERROR)
            throw std::runtime_error(std::string("книга XLSX не записана: ") + lxw_strerror(error) + '.');
    }

private:
    lxw_workbook *book_;
    lxw_format *bold_ = nullptr;
};

// The columns must keep the order of ErrorRow; the workbook also sets widths for columns 0 and 3,
// the error and the example, by their index.
QStringList ErrorHeader()
{
    return {QStringLiteral("Ошибка"), QStringLiteral("Код"), QStringLiteral("Учеников"), QStringLiteral("Пример"),
            QStringLiteral("Ученик")};
}

QStringList ErrorRow(const ErrorEntry &entry)
{
    const algebra::RuleInfo &info = algebra::InfoOf(entry.rule);
    return {QString::fromUtf8(info.title), QString::fromUtf8(info.id), QString::number(entry.pupils),
            QString::fromStdString(entry.example), entry.examplePupil};
}

// `oneLine`: columns whose cells are never wrapped (a name, a date and
// time), so that they take the width their texts need.
void AddTable(QTextCursor &cursor, const QStringList &header, const std::vector<QStringList> &rows,
              const QList<int> &oneLine = {})
{
    QTextTableFormat format;
    format.setBorderCollapse(true);
    format.setBorder(0.5);
    format.setCellPadding(2);
    // Qt repeats this row at the top of each page the table runs on to.
    format.setHeaderRowCount(1);
    format.setWidth(QTextLength(QTextLength::PercentageLength, 100));
    QTextTable *table = cursor.insertTable(int(rows.size()) + 1, int(header.size()), format);
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    for (int column = 0; column < header.size(); ++column)
        table->cellAt(0, column).firstCursorPosition().insertText(header[column], bold);
    QTextBlockFormat unbroken;
    unbroken.setNonBreakableLines(true);
    // Bounded by the row and by the header, since rows may be shorter: those of TotalsRows end
    // after the last task and leave the cells under the closing columns empty.
    for (std::size_t row = 0; row < rows.size(); ++row)
        for (int column = 0; column < rows[row].size() && column < header.size(); ++column) {
            QTextCursor cell = table->cellAt(int(row) + 1, column).firstCursorPosition();
            if (oneLine.contains(column))
                cell.setBlockFormat(unbroken);
            cell.insertText(rows[row][column]);
        }
    // insertTable leaves the cursor in the table's first cell. Without this move the next heading
    // would be inserted inside the table.
    cursor.movePosition(QTextCursor::End);
}

// `size` sets the font in points and the margins as well: 11 gives 11 above and 5 below.
void AddHeading(QTextCursor &cursor, const QString &text, int size)
{
    QTextBlockFormat block;
    block.setTopMargin(size);
    block.setBottomMargin(size / 2);
    QTextCharFormat chars;
    chars.setFontWeight(QFont::Bold);
    chars.setFontPointSize(size);
    cursor.insertBlock(block, chars);
    cursor.insertText(text);
    // Opens a fresh block with default formats, so that what follows does not inherit the bold
    // type and the margins.
    cursor.insertBlock(QTextBlockFormat(), QTextCharFormat());
}

} // namespace

// The set drops repeats and sorts by character code, not by number, so «10 А» comes before «8 Б»
// here, unlike the order of the rows in a table.
QString ClassTitle(const ClassResults &results)
{
    std::set<QString> classes;
    for (const SeriesTable &table : results.series)
        for (const PupilRow &row : table.rows)
            if (!row.className.isEmpty())
                classes.insert(row.className);
    QStringList names(classes.begin(), classes.end());
    return names.isEmpty() ? QStringLiteral("Итоги класса")
                           : QStringLiteral("Итоги класса: ") + names.join(QStringLiteral(", "));
}

// Builds the whole book in a temporary folder, which is deleted on return or on an exception, and
// only then hands the bytes to WriteDocumentFile. A failure while building therefore leaves the
// file at `path` untouched.
void WriteClassWorkbook(const ClassResults &results, const MarkThresholds &thresholds, const QString &path)
{
    QTemporaryDir folder;
    if (!folder.isValid())
        throw DocumentFileError(path, QStringLiteral("нет места для временного файла"));
    const QString temporary = folder.filePath(QStringLiteral("itogi.xlsx"));
    {
        Workbook book(temporary);
        lxw_worksheet *table = book.Sheet("Итоги");
        // The next free row, carried across all series. With 25 pupils the first title is in row
        // 0, the header in 1, pupils in 2–26 and totals in 27–29; row 30 stays empty and the next
        // title goes to 31.
        int row = 0;
        for (const SeriesTable &series : results.series) {
            Workbook::Cell(table, row++, 0, series.title, book.Bold());
            Workbook::Row(table, row++, TableHeader(series), book.Bold());
            for (const PupilRow &pupil : series.rows)
                Workbook::Row(table, row++, TableRow(pupil, thresholds));
            for (const QStringList &totals : TotalsRows(series))
                Workbook::Row(table, row++, totals);
            ++row;
        }
        // A column has one width for the whole sheet, so it is set once, not per series.
        worksheet_set_column(table, 0, 0, 24, nullptr);
        lxw_worksheet *errors = book.Sheet("Ошибки");
        Workbook::Row(errors, 0, ErrorHeader(), book.Bold());
        row = 1;
        for (const ErrorEntry &entry : results.errors)
            Workbook::Row(errors, row++, ErrorRow(entry));
        worksheet_set_column(errors, 0, 0, 40, nullptr);
        worksheet_set_column(errors, 3, 3, 40, nullptr);
        // Has to come before the file is read below: until then nothing complete is on the disk.
        book.Close();
    }
    QFile file(temporary);
    // The error names the path the user chose, not the temporary file, which would mean nothing to
    // them.
    if (!file.open(QIODevice::ReadOnly))
        throw DocumentFileError(path, file.errorString());
    WriteDocumentFile(path, file.readAll());
}

std::unique_ptr<QTextDocument> ClassDocument(const ClassResults &results, const MarkThresholds &thresholds)
{
    auto document = std::make_unique<QTextDocument>();
    document->setDocumentMargin(0);
    QFont font = document->defaultFont();
    font.setPointSize(9);
    document->setDefaultFont(font);
    // Headings wrap between words, never inside «Вариант».
    QTextOption wrap = document->defaultTextOption();
    wrap.setWrapMode(QTextOption::WordWrap);
    document->setDefaultTextOption(wrap);
    const QString title = ClassTitle(results);
    document->setMetaInformation(QTextDocument::DocumentTitle, title);
    QTextCursor cursor(document.get());
    QTextCharFormat heading;
    heading.setFontWeight(QFont::Bold);
    heading.setFontPointSize(14);
    cursor.insertText(title, heading);
    cursor.insertBlock(QTextBlockFormat(), QTextCharFormat());
    for (const SeriesTable &series : results.series) {
        AddHeading(cursor, series.title, 11);
        // Pupils and totals go into one list, because AddTable treats every row below the header
        // alike.
        std::vector<QStringList> rows;
        for (const PupilRow &row : series.rows)
            rows.push_back(TableRow(row, thresholds));
        for (const QStringList &totals : TotalsRows(series))
            rows.push_back(totals);
        // A wrapped name or date doubles every row and lets one be cut in
        // two at the foot of a page.
        AddTable(cursor, TableHeader(series), rows, {0, 3});
    }
    // Errors and skipped files get a section only when there are some, so a heading never stands
    // over an empty table. The workbook does not list the skipped files; this document does.
    if (!results.errors.empty()) {
        AddHeading(cursor, QStringLiteral("Ошибки"), 11);
        std::vector<QStringList> rows;
        for (const ErrorEntry &entry : results.errors)
            rows.push_back(ErrorRow(entry));
        AddTable(cursor, ErrorHeader(), rows);
    }
    if (!results.skipped.empty()) {
        AddHeading(cursor, QStringLiteral("Пропущенные файлы"), 11);
        std::vector<QStringList> rows;
        for (const SkippedFile &file : results.skipped)
            rows.push_back({file.path, file.note});
        AddTable(cursor, {QStringLiteral("Файл"), QStringLiteral("Почему")}, rows);
    }
    return document;
}

// One wide series turns the whole document: six tasks still print upright, seven turn every page.
QPageLayout::Orientation ClassPageOrientation(const ClassResults &results)
{
    for (const SeriesTable &series : results.series)
        if (series.taskCount > kPortraitTasks)
            return QPageLayout::Landscape;
    return QPageLayout::Portrait;
}

void WriteClassPdf(const ClassResults &results, const MarkThresholds &thresholds, const QString &path)
{
    const auto document = ClassDocument(results, thresholds);
    WriteSheetPdf(*document, path, ClassTitle(results), ClassPageOrientation(results));
}

} // namespace tamvel::practice
