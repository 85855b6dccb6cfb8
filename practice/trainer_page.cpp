// The trainer's lines as shown, and its page for print and PDF.
#include "trainer_page.h"

#include <QFont>
#include <QLocale>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>

namespace tamvel::practice {

using algebra::Verdict;

// Renders a trainer session as a text document: a heading, a line on who and when, each task with
// its lines, and a summary. ShowLine picks the mark, colour and remarks of one line from its
// verdict, and TrainerPage writes them through a single cursor moving down the page. Whether the
// session shows its verdicts governs the whole page: when it does not, lines get a neutral bullet,
// and corrections, answers and the summary are left out.
ShownLine ShowLine(const std::string &line, const algebra::LineVerdict &v, bool shown)
{
    ShownLine s;
    s.text = QString::fromStdString(line);
    // Returns before the verdict is looked at, so neither colour nor note can give away the
    // result.
    if (!shown) {
        s.mark = QStringLiteral("•");
        s.colour = QColor(0x20, 0x20, 0x20);
        return s;
    }
    switch (v.verdict) {
    case Verdict::Ok:
        s.mark = QStringLiteral("✓");
        s.colour = QColor(0x1b, 0x7f, 0x2a);
        if (v.carried)
            s.aside = QStringLiteral("по вашим значениям");
        break;
    case Verdict::Error:
        s.mark = QStringLiteral("✗");
        s.colour = QColor(0xc0, 0x26, 0x1b);
        s.note = QString::fromStdString(v.message);
        break;
    case Verdict::Note:
        s.mark = QStringLiteral("!");
        s.colour = QColor(0xc4, 0x6a, 0x00);
        s.note = QString::fromStdString(v.message);
        break;
    case Verdict::Unreadable:
        s.mark = QStringLiteral("?");
        s.colour = QColor(0x6a, 0x74, 0x80);
        s.note = QStringLiteral("не прочитано: ") + QString::fromStdString(v.message);
        break;
    }
    return s;
}

namespace {

QString AnswerText(const TrainerSession::TaskView &task)
{
    // Tested first, so a skipped task is never reported as having a wrong or missing answer.
    if (task.skipped)
        return QStringLiteral("Задание пропущено.");
    switch (task.answer.state) {
    case algebra::AnswerState::Right: return QStringLiteral("Ответ верный.");
    case algebra::AnswerState::Wrong: return QStringLiteral("Ответ неверный.");
    case algebra::AnswerState::Missing: return QStringLiteral("Ответа нет.");
    }
    return {};
}

} // namespace

std::unique_ptr<QTextDocument> TrainerPage(const TrainerSession &session, const QString &pupil,
                                           const QString &className, const QDateTime &date)
{
    auto document = std::make_unique<QTextDocument>();
    QFont font(QStringLiteral("DejaVu Serif"));
    font.setStyleHint(QFont::Serif);
    font.setPointSize(11);
    document->setDefaultFont(font);
    document->setDocumentMargin(0);
    document->setUndoRedoEnabled(false);
    QTextOption wrap = document->defaultTextOption();
    // A long formula may have no spaces to break at; without this it would run past the edge of
    // the page.
    wrap.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    document->setDefaultTextOption(wrap);

    QTextCursor cursor(document.get());
    QTextBlockFormat heading;
    heading.setBottomMargin(6);
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    QTextCharFormat plain;
    QTextCharFormat large = bold;
    large.setFontPointSize(14);
    // A new document already holds one empty paragraph. The title is written into it, since
    // inserting a block here would leave a blank line on top.
    cursor.setBlockFormat(heading);
    cursor.insertText(session.IsSeries() ? session.Info().title : QStringLiteral("Тренажёр"), large);
    QStringList who;
    if (!pupil.isEmpty())
        who << pupil;
    if (!className.isEmpty())
        who << className + QStringLiteral(" класс");
    who << QLocale(QLocale::Russian).toString(date, QStringLiteral("d MMMM yyyy, HH:mm"));
    if (session.IsSeries() && session.Info().variant > 0)
        who << QStringLiteral("вариант %1").arg(session.Info().variant);
    if (session.IsTest())
        who << QStringLiteral("контрольная");
    // The plain format is passed along because a new block would otherwise go on in the title's
    // large bold type.
    cursor.insertBlock(heading, plain);
    cursor.insertText(who.join(QStringLiteral(", ")));

    const bool shown = session.VerdictsShown();
    QTextBlockFormat lineBlock;
    lineBlock.setLeftMargin(12);
    QTextBlockFormat noteBlock;
    noteBlock.setLeftMargin(36);
    for (std::size_t t = 0; t < session.Count(); ++t) {
        const TrainerSession::TaskView task = session.TaskAt(t);
        QTextBlockFormat title;
        title.setTopMargin(12);
        title.setBottomMargin(4);
        cursor.insertBlock(title, bold);
        // The task's text is put in last, so a percent sign followed by a digit in it is not taken
        // for a placeholder.
        cursor.insertText(QStringLiteral("Задание %1. %2").arg(t + 1).arg(QString::fromStdString(task.text)));
        std::size_t hint = 0;
        // Runs one step past the last line, so that hints taken after it are written too.
        for (std::size_t i = 0; i <= task.lines.size(); ++i) {
            // A hint's number is how many lines stood above it. With two lines and hints 0, 2, 2,
            // one remark comes before the first line and two after the second. `hint` only moves
            // forward, so the numbers must be in ascending order.
            for (; hint < task.hints.size() && static_cast<std::size_t>(task.hints[hint]) == i; ++hint) {
                QTextCharFormat hintFormat;
                hintFormat.setForeground(kHintColour);
                hintFormat.setFontItalic(true);
                cursor.insertBlock(lineBlock, hintFormat);
                cursor.insertText(QStringLiteral("Взята подсказка"));
            }
            if (i == task.lines.size())
                break;
            // Verdicts are matched to lines by index, so there must be one for each line.
            const ShownLine line = ShowLine(task.lines[i], task.verdicts[i], shown);
            QTextCharFormat coloured;
            coloured.setForeground(line.colour);
            cursor.insertBlock(lineBlock, coloured);
            cursor.insertText(line.mark + QStringLiteral("  ") + line.text);
            if (!line.aside.isEmpty())
                cursor.insertText(QStringLiteral("   (") + line.aside + QStringLiteral(")"));
            if (!line.note.isEmpty()) {
                cursor.insertBlock(noteBlock, coloured);
                cursor.insertText(line.note);
            }
            // `shown` is tested again because the correction is read from the verdict itself, not
            // from what ShowLine has already filtered.
            if (shown && !task.verdicts[i].correct.empty() &&
                (task.verdicts[i].verdict == Verdict::Error || task.verdicts[i].verdict == Verdict::Note)) {
                cursor.insertBlock(noteBlock, plain);
                cursor.insertText(QStringLiteral("Верно: ") + QString::fromStdString(task.verdicts[i].correct));
            }
        }
        if (shown) {
            cursor.insertBlock(lineBlock, bold);
            cursor.insertText(AnswerText(task));
        }
    }
    if (shown) {
        QTextBlockFormat summary;
        summary.setTopMargin(14);
        cursor.insertBlock(summary, bold);
        cursor.insertText(QStringLiteral("Итог"));
        for (const QString &line : SummaryLines(session.SeriesSummary())) {
            cursor.insertBlock(lineBlock, plain);
            cursor.insertText(line);
        }
    }
    return document;
}

} // namespace tamvel::practice
