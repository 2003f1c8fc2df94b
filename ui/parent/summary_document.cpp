// SPDX-License-Identifier: GPL-3.0-or-later

#include "summary_document.h"

#include "count_text.h"
#include "run_fields.h"
#include "summary_assignments.h"
#include "summary_tables.h"
#include "summary_weeks.h"
#include "ui/frame/fonts.h"
#include "wrong_answer_chart.h"

#include "engine/number_text.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QTextCursor>
#include <QTextDocument>
#include <QUrl>
#include <algorithm>

namespace cifernok {
namespace {

// Turns a report summary into one HTML string for the screen or for paper, and prints it through a
// QTextDocument. Small functions build cells, examples and tables, and summaryHtml joins their
// sections in reading order. ExampleFolds is handed down to examplesHtml, which shows either the
// newest example or the whole list and adds a link made by exampleListLink. exampleListOf turns
// such a link back into the ExampleList it stands for, so those two must agree on the form of the
// path.
QString escaped(const QString& text)
{
    return text.toHtmlEscaped();
}

// The text goes in as markup, because the examples' cell holds paragraphs and links, so plain text
// has to be escaped by the caller. Both values are filled in by one arg call; a "%1" inside the
// text is therefore left as it is.
QString cell(const QString& text, const char* attributes = "")
{
    return QStringLiteral("<td %1>%2</td>").arg(QString::fromLatin1(attributes), text);
}

// A table of the summary's screen on paper, its numbers aligned right.
QString tableHtml(const SummaryTable& table)
{
    QString html = QStringLiteral("<table border=\"1\" cellspacing=\"0\" cellpadding=\"3\" "
                                  "width=\"100%\"><thead><tr>");
    for (const QString& heading : table.headings)
        html += QStringLiteral("<th>%1</th>").arg(escaped(heading));
    html += QStringLiteral("</tr></thead>");
    for (const QStringList& row : table.rows) {
        html += QStringLiteral("<tr>");
        for (qsizetype column = 0; column < row.size(); ++column) {
            // numberColumns holds column indexes counted from 0: with 0 and 2 in it, the first and
            // third cells of each row are aligned right.
            const bool number =
                std::ranges::find(table.numberColumns, int(column)) != table.numberColumns.end();
            html += cell(escaped(row[column]), number ? "align=\"right\"" : "");
        }
        html += QStringLiteral("</tr>");
    }
    return html + QStringLiteral("</table>");
}

// "ответ не дан" says all there is of the answer: no "ответ:" before it.
QString answerHtml(const WrongAnswerExample& example)
{
    return example.answered ? QStringLiteral("ответ: ") + escaped(example.answer)
                            : escaped(example.answer);
}

// Puts the example, the answer and the right result under one another for the table's cell, and
// the note in italics only when there is one.
QString exampleHtml(const WrongAnswerExample& example)
{
    QString html = escaped(example.example) + QStringLiteral("<br>") + answerHtml(example) +
                   QStringLiteral("<br>верно: ") + escaped(example.right);
    if (!example.note.isEmpty())
        html += QStringLiteral("<br><i>") + escaped(example.note) + QStringLiteral("</i>");
    return QStringLiteral("<p>") + html + QStringLiteral("</p>");
}

// One line an example, so that a list of hundreds stays short on paper.
QString exampleLineHtml(const WrongAnswerExample& example)
{
    QString html = escaped(example.example) + QStringLiteral(" — ") + answerHtml(example) +
                   QStringLiteral("; верно: ") + escaped(example.right);
    if (!example.note.isEmpty())
        html += QStringLiteral(" <i>") + escaped(example.note) + QStringLiteral("</i>");
    return QStringLiteral("<p style=\"margin: 0\">") + html + QStringLiteral("</p>");
}

// The newest example, and the others behind a link until the list is open.
QString examplesHtml(const ErrorKindRow& row, const ExampleList& list, const ExampleFolds& folds)
{
    // A folded list still reads examples[0] below, so a row without examples has to leave here;
    // its cell stays empty.
    if (row.examples.empty())
        return {};
    const bool open = folds.isOpen(list);
    const std::size_t shown = open ? row.examples.size() : 1;
    QString html;
    for (std::size_t i = 0; i < shown; ++i)
        html += exampleHtml(row.examples[i]);
    // Counted from the whole list, not from what is shown. With 5 examples a folded list shows 1
    // and an open one 5, but more is 4 in both, so an open list keeps its link for folding. With a
    // single example there is nothing to fold and no link.
    const qsizetype more = qsizetype(row.examples.size()) - 1;
    if (more == 0)
        return html;
    // isOpen is false on paper, so just the newest example stands above this line. The words send
    // the reader to the sections that summaryHtml adds at the end; renaming those headings means
    // changing this text too.
    if (folds.onPaper)
        return html +
               QStringLiteral("<p>ещё %1 %2 — в разделе «Все примеры» ниже</p>")
                   .arg(countText(more), countedNoun(more, u"пример", u"примера", u"примеров"));
    const QString link = exampleListLink(list).toString(QUrl::FullyEncoded);
    const QString text = open ? QStringLiteral("свернуть") : moreExamplesText(more);
    return html + QStringLiteral("<p><a href=\"%1\">%2</a></p>").arg(link, text);
}

// Gathers the summary's warnings, the report's notices and the count of unparsed lines, in that
// order, into one bulleted list.
QString warningsHtml(const ReportSummary& summary)
{
    const ReportRuns& runs = summary.runs;
    QStringList items;
    for (const QString& warning : summary.warnings)
        items << escaped(warning);
    for (const ReportNotice& notice : runs.notices) {
        QString item = escaped(notice.line);
        // The index is compared with the number of runs before it is used, as a notice may have no
        // run after it. Such a notice, or one whose next run has no start, is listed without a
        // date.
        if (notice.nextRun < qsizetype(runs.runs.size()) && runs.runs[notice.nextRun].started)
            item += QStringLiteral(" (перед запуском %1)")
                        .arg(escaped(runDateText(runs.runs[notice.nextRun])));
        items << item;
    }
    if (runs.unparsedLines > 0)
        items << QStringLiteral("Не разобрано строк: ") + countText(runs.unparsedLines);
    // Joining supplies only what stands between two items, so an empty list would still print the
    // heading and one blank bullet.
    if (items.isEmpty())
        return {};
    return QStringLiteral("<h3>Предупреждения</h3><ul><li>") +
           items.join(QStringLiteral("</li><li>")) + QStringLiteral("</li></ul>");
}

// The table and the assignment do not change what the rows say; they go into each row's
// ExampleList. The assignment index matters for Table::Assignment, and the other tables leave it
// at 0.
QString kindsTableHtml(const std::vector<ErrorKindRow>& rows, ExampleList::Table table,
                       const ExampleFolds& folds, std::size_t assignment = 0)
{
    QString html =
        QStringLiteral("<table border=\"1\" cellspacing=\"0\" cellpadding=\"3\" width=\"100%\">"
                       "<thead><tr><th>Вид ошибки</th><th>Раз</th><th>Доля</th>"
                       "<th>Примеры, новые сверху</th><th>Совет</th></tr></thead>");
    for (const ErrorKindRow& row : rows) {
        // Table, kind, wording and assignment together are the key by which folds knows an open
        // list. The same kind in two tables thus opens and folds separately in each.
        html += QStringLiteral("<tr>") + cell(rowName(row)) +
                cell(countText(row.count), "align=\"right\"") +
                cell(countText(row.percent) + QStringLiteral("&nbsp;%"), "align=\"right\"") +
                cell(examplesHtml(row, {table, row.kind, row.wording, assignment}, folds)) +
                cell(rowAdvice(row)) + QStringLiteral("</tr>");
    }
    return html + QStringLiteral("</table>");
}

QString kindsHtml(const QString& heading, const std::vector<ErrorKindRow>& rows,
                  ExampleList::Table table, const ExampleFolds& folds)
{
    const QString html = QStringLiteral("<h3>%1</h3>").arg(heading);
    // No rows means no wrong answers, which is said in a sentence instead of a table with headings
    // alone.
    if (rows.empty())
        return html + QStringLiteral("<p>Ошибок нет.</p>");
    return html + kindsTableHtml(rows, table, folds);
}

// Whether the practice helps: each practised kind on the four sheets, per
// start, before its first practice and since.
QString effectsHtml(const std::vector<PracticeEffect>& effects)
{
    // The heading takes two rows: the kind's cell spans both, and the two periods span two columns
    // each. That makes 1 + 2 + 2 = 5 columns, which the five cells of each row below must match.
    QString html = QStringLiteral(
        "<h4>Помогает ли работа над ошибками</h4>"
        "<p>Ошибки каждого вида, над которым шла работа, на листах сложения, вычитания, "
        "умножения и деления, в среднем за запуск.</p>"
        "<table border=\"1\" cellspacing=\"0\" cellpadding=\"3\" width=\"100%\">"
        "<thead><tr><th rowspan=\"2\">Вид ошибки</th>"
        "<th colspan=\"2\">До первой работы над ошибками</th>"
        "<th colspan=\"2\">С первой работы над ошибками</th></tr>"
        "<tr><th>Запусков</th><th>Ошибок за запуск</th><th>Запусков</th>"
        "<th>Ошибок за запуск</th></tr></thead>");
    for (const PracticeEffect& effect : effects) {
        html += QStringLiteral("<tr>") + cell(QString::fromUtf16(errorKindInfo(effect.kind).name)) +
                cell(countText(effect.startsBefore), "align=\"right\"") +
                cell(perStartText(effect.wrongBefore, effect.startsBefore), "align=\"right\"") +
                cell(countText(effect.startsSince), "align=\"right\"") +
                cell(perStartText(effect.wrongSince, effect.startsSince), "align=\"right\"") +
                QStringLiteral("</tr>");
    }
    return html + QStringLiteral("</table>");
}

// The practice sheets apart from the four sheets; nothing while the report
// has none.
QString practiceHtml(const PracticeSummary& practice, const ExampleFolds& folds)
{
    if (practice.sheets == 0)
        return {};
    QString html = QStringLiteral("<h3>Работа над ошибками</h3><p>Запусков с работой над "
                                  "ошибками: %1, из них выполнена: %2. Ошибок в ней: %3.</p>")
                       .arg(countText(practice.sheets), countText(practice.solved),
                            countText(practice.wrongAnswers));
    // The two tables are tested separately: practice without a wrong answer still gets its counts
    // above, and can still have effects to show.
    if (!practice.kinds.empty())
        html += kindsTableHtml(practice.kinds, ExampleList::Table::Practice, folds);
    if (!practice.effects.empty())
        html += effectsHtml(practice.effects);
    return html;
}

// Every example of each kind, for paper, each kind under a heading of its
// own.
QString kindExamplesHtml(const std::vector<ErrorKindRow>& rows)
{
    QString html;
    for (const ErrorKindRow& row : rows) {
        html += QStringLiteral("<h4>%1: %2</h4>").arg(rowName(row), countText(row.count));
        for (const WrongAnswerExample& example : row.examples)
            html += exampleLineHtml(example);
    }
    return html;
}

// Every example of every kind of the whole report, for paper.
QString allExamplesHtml(const QString& heading, const std::vector<ErrorKindRow>& rows)
{
    return QStringLiteral("<h3>%1</h3>").arg(heading) + kindExamplesHtml(rows);
}

// The report window's column headings over the report's columns: the
// example up to column 23, the answer from 24, the right result from 38 of
// the widest line's 51.
QString reportHeadingsHtml(const QFont& fixedPitch)
{
    // In a fixed-pitch font one digit is as wide as any other column, so its width times a number
    // of columns gives the place where the report's text starts.
    const qreal column = QFontMetricsF(fixedPitch).horizontalAdvance(u'0');
    const auto width = [column](int columns) { return QString::number(qRound(column * columns)); };
    // The answer takes columns 24 to 37 and the right result 38 to 51, 14 each, so %3 serves both,
    // and 23 + 14 + 14 = 51. At 4.8 pixels a column the cells are 110, 67 and 67 wide and the
    // table 245; rounding can leave a pixel between them.
    return QStringLiteral(
               "<table cellspacing=\"0\" cellpadding=\"0\" width=\"%1\"><tr>"
               "<th width=\"%2\" align=\"left\" style=\"padding-right: 6px\">Пример, при "
               "решении которого была допущена ошибка</th><th width=\"%3\" align=\"left\" "
               "style=\"padding-right: 6px\">Ответ, который был дан</th><th width=\"%3\" "
               "align=\"left\">Правильный ответ</th></tr></table>")
        .arg(width(51), width(23), width(14));
}

QString assignmentTitleHtml(const AssignmentSummary& assignment, const std::vector<ReportRun>& runs)
{
    return QStringLiteral("<h4>%1</h4><p>%2</p>")
        .arg(escaped(assignmentHeading(assignment.shown)),
             escaped(assignmentWhenText(assignment.shown, runs)));
}

// Each assignment, newest first as in the table: how it went, and its wrong
// answers by kind.
QString assignmentKindsHtml(const ReportSummary& summary, const ExampleFolds& folds)
{
    QString html;
    // The test comes before the decrement: three assignments are visited as 2, 1, 0, and none at
    // all ends the loop without the unsigned index wrapping round. Inside the loop i is the place
    // counted from the oldest, which is what the links carry.
    for (std::size_t i = summary.assignments.size(); i-- > 0;) {
        const AssignmentSummary& assignment = summary.assignments[i];
        html += assignmentTitleHtml(assignment, summary.runs.runs);
        html += assignment.kinds.empty()
                    ? QStringLiteral("<p>Ошибок нет.</p>")
                    : kindsTableHtml(assignment.kinds, ExampleList::Table::Assignment, folds, i);
    }
    return html;
}

// Every example of every assignment, for paper; nothing while none has one.
QString allAssignmentExamplesHtml(const ReportSummary& summary)
{
    QString html;
    for (std::size_t i = summary.assignments.size(); i-- > 0;) {
        const AssignmentSummary& assignment = summary.assignments[i];
        // An assignment without wrong answers is passed over, title included; its "Ошибок нет."
        // already stands in the section above.
        if (assignment.kinds.empty())
            continue;
        html +=
            assignmentTitleHtml(assignment, summary.runs.runs) + kindExamplesHtml(assignment.kinds);
    }
    // The heading is added after the loop, when it is known whether there is anything to put under
    // it.
    if (html.isEmpty())
        return {};
    return QStringLiteral("<h3>Все примеры заданий учителя, новые сверху</h3>") + html;
}

// The teacher's assignments; nothing while the report has none.
QString assignmentsHtml(const ReportSummary& summary, const ExampleFolds& folds)
{
    const std::vector<ReportRun>& runs = summary.runs.runs;
    // The table is built first because its rows decide whether the section appears at all. It is
    // made from the runs, while the kinds below it come from summary.assignments.
    const SummaryTable table = assignmentsTable(runs);
    if (table.rows.empty())
        return {};
    return QStringLiteral("<h3>Задания учителя</h3><p>%1</p>").arg(escaped(assignmentsText(runs))) +
           tableHtml(table) + assignmentKindsHtml(summary, folds);
}

QString runsHtml(const std::vector<ReportRun>& runs)
{
    QString html = QStringLiteral("<h3>Запуски, последние сверху</h3>");
    if (runs.empty())
        return html + QStringLiteral("<p>В отчёте нет запусков.</p>");
    // With exactly 100 runs nothing is said; 101 give "Показаны последние 100 из 101." runsTable
    // is handed all the runs, so the list is not cut here.
    if (qsizetype(runs.size()) > kListedRuns)
        html += QStringLiteral("<p>Показаны последние %1 из %2.</p>")
                    .arg(countText(kListedRuns), countText(qsizetype(runs.size())));
    return html + tableHtml(runsTable(runs));
}

} // namespace

// The path is the table's name, for an assignment its index, then the kind's number and, if the
// row has one, the wording's: "recent/3/1", or "assignment/2/3" for kind 3 of assignments[2]. A
// change to this form has to be made in exampleListOf as well.
QUrl exampleListLink(const ExampleList& list)
{
    QString table;
    switch (list.table) {
    case ExampleList::Table::AllRuns:
        table = QStringLiteral("all/");
        break;
    case ExampleList::Table::RecentRuns:
        table = QStringLiteral("recent/");
        break;
    case ExampleList::Table::Practice:
        table = QStringLiteral("practice/");
        break;
    case ExampleList::Table::Assignment:
        table = QStringLiteral("assignment/") + QString::number(list.assignment) + u'/';
        break;
    }
    QUrl link;
    link.setScheme(QStringLiteral("examples"));
    QString path = table + QString::number(static_cast<int>(list.kind));
    // This asks whether there is a wording, not whether its number is other than 0, so the
    // operation numbered 0 is written out too.
    if (list.wording)
        path += u'/' + QString::number(static_cast<int>(*list.wording));
    link.setPath(path);
    return link;
}

// Gives nothing for a link of another scheme, an unknown table, a wrong number of parts or a
// number out of range, so the caller can tell other links from those of the lists. The
// assignment's index is checked only for being a number, since the summary is not at hand here.
std::optional<ExampleList> exampleListOf(const QUrl& link)
{
    if (link.scheme() != QStringLiteral("examples"))
        return std::nullopt;
    // Splitting gives at least one part even for an empty path, so parts[0] can be read without a
    // test. The path has no leading slash, which would make the first part empty.
    QStringList parts = link.path().split(u'/');
    ExampleList list;
    bool number = false;
    // An assignment's table is named by its kinds' place in the summary.
    if (parts[0] == QStringLiteral("assignment") && parts.size() > 1) {
        list.assignment = std::size_t(parts[1].toULongLong(&number));
        if (!number)
            return std::nullopt;
        // Without the index "assignment/2/7/1" becomes "assignment/7/1", and the checks below
        // serve all the tables alike. "assignment/2" is left with one part and is refused there.
        parts.removeAt(1);
    }
    if (parts.size() != 2 && parts.size() != 3)
        return std::nullopt;
    if (parts[0] == QStringLiteral("all"))
        list.table = ExampleList::Table::AllRuns;
    else if (parts[0] == QStringLiteral("recent"))
        list.table = ExampleList::Table::RecentRuns;
    else if (parts[0] == QStringLiteral("practice"))
        list.table = ExampleList::Table::Practice;
    else if (parts[0] == QStringLiteral("assignment"))
        list.table = ExampleList::Table::Assignment;
    else
        return std::nullopt;
    const int kind = parts[1].toInt(&number);
    // The range is checked before the cast, so that no ErrorKind is made from a number outside the
    // known kinds.
    if (!number || kind < 0 || kind >= int(kErrorKindCount))
        return std::nullopt;
    list.kind = static_cast<ErrorKind>(kind);
    // With two parts the wording stays unset, which is a different list from the one whose wording
    // is number 0.
    if (parts.size() == 3) {
        const int wording = parts[2].toInt(&number);
        if (!number || wording < 0 || wording >= int(kOperationCount))
            return std::nullopt;
        list.wording = static_cast<Operation>(wording);
    }
    return list;
}

QString summaryHtml(const ReportSummary& summary, const ExampleFolds& folds, QDate today)
{
    QString html =
        warningsHtml(summary) + kindsHtml(QStringLiteral("Ошибки за все запуски"), summary.allRuns,
                                          ExampleList::Table::AllRuns, folds);
    // Unset recentRuns leaves the whole section out, whereas a set but empty list gets its heading
    // and "Ошибок нет."
    if (summary.recentRuns)
        html +=
            kindsHtml(QStringLiteral("Ошибки за последние %1 запусков").arg(countText(kRecentRuns)),
                      *summary.recentRuns, ExampleList::Table::RecentRuns, folds);
    // A default QDate is not valid, so a caller who names no day gets no section of weeks.
    if (today.isValid())
        html += weeksHtml(errorsByWeek(summary.runs.runs, today));
    html += practiceHtml(summary.practice, folds);
    html += assignmentsHtml(summary, folds);
    html += runsHtml(summary.runs.runs);
    // These closing sections are the ones the notes in the tables' cells point to. The recent runs
    // get none of their own: on paper their notes lead to the section for all runs.
    if (folds.onPaper && !summary.allRuns.empty())
        html += allExamplesHtml(QStringLiteral("Все примеры, новые сверху"), summary.allRuns);
    if (folds.onPaper && !summary.practice.kinds.empty())
        html += allExamplesHtml(QStringLiteral("Все примеры работы над ошибками, новые сверху"),
                                summary.practice.kinds);
    if (folds.onPaper)
        html += allAssignmentExamplesHtml(summary);
    return html;
}

void printSummary(QPagedPaintDevice& device, const ReportSummary& summary,
                  const QString& reportText, QDate today)
{
    // Paper is measured in points; the screen's pixel sizes would shrink to
    // nothing at a printer's resolution.
    QFont text = sansSerif(9);
    text.setPointSizeF(9);
    QFont fixedPitch = courier(8);
    fixedPitch.setPointSizeF(8);
    QTextDocument document;
    document.setDefaultFont(text);

    // Drawn large and scaled down by the page, so the bars stay sharp on paper.
    QImage chart(1600, 520, QImage::Format_RGB32);
    // A new QImage holds undefined pixels, so the background has to be painted before the chart.
    chart.fill(Qt::white);
    {
        // The inner block ends the painter before the image is handed to the document.
        QPainter painter(&chart);
        painter.setRenderHint(QPainter::Antialiasing);
        QFont font = sansSerif(9);
        // The page shows the 1600 pixels at a width of 600, a factor of 0.375: letters of 34
        // pixels come out at 12.75, and the height of 520 at 195. Changing the image's width means
        // changing this size with it.
        font.setPixelSize(34);
        painter.setFont(font);
        painter.setPen(Qt::black);
        drawWrongAnswerChart(painter, QRectF(chart.rect()).adjusted(12, 8, -12, -8),
                             summary.runs.runs);
    }
    const QUrl chartUrl(QStringLiteral("summary-chart.png"));
    // The picture is registered under the same URL that the markup below names, so the document
    // finds it among its own resources and no such file need exist.
    document.addResource(QTextDocument::ImageResource, chartUrl, chart);

    QTextCursor cursor(&document);
    // The column headings come last in the markup, so that they stand directly above the report's
    // lines inserted next.
    cursor.insertHtml(QStringLiteral("<h2>Сводка ошибок</h2>") +
                      summaryHtml(summary, {.onPaper = true, .open = {}}, today) +
                      QStringLiteral("<h3>Ошибки по запускам</h3><p><img src=\"%1\" width=\"600\">"
                                     "</p><h3>Полный отчёт</h3>")
                          .arg(chartUrl.toString()) +
                      reportHeadingsHtml(fixedPitch));
    // Inserted as text, not as markup: a report of many megabytes would take
    // long to parse, and its lines must keep their columns.
    QTextCharFormat fixed;
    fixed.setFont(fixedPitch);
    // A new block with a plain block format keeps the report from running on in the formatting of
    // what was inserted before it.
    cursor.insertBlock(QTextBlockFormat(), fixed);
    QString lines = reportText;
    // insertText begins a new paragraph at a line feed; with the pair reduced to that one
    // character, each line of the report becomes one paragraph.
    lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    cursor.insertText(lines, fixed);

    // Without a page size of its own the document is laid out on the device's
    // pages and numbered at the foot of each.
    document.print(&device);
}

} // namespace cifernok
