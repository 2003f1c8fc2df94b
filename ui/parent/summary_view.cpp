// SPDX-License-Identifier: GPL-3.0-or-later

#include "summary_view.h"

#include "count_text.h"
#include "run_fields.h"
#include "summary_assignments.h"
#include "summary_heading.h"
#include "summary_table_view.h"
#include "summary_tables.h"
#include "summary_weeks.h"
#include "ui/frame/link_button.h"

#include <QBoxLayout>
#include <QEvent>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>

namespace cifernok {
namespace {

// Builds the summary as a page of widgets in a scroll area and keeps its folded lists working.
// showSummary starts a new page, lets the add methods append to m_layout and then swaps the page
// in. Each link under a table of kinds has an entry in m_links; a click leads to toggle, which
// flips the list in m_folds and rewrites one cell from the report behind m_summary. shownText and
// focusChain read the page's children in the order they were made, so widgets have to be created
// in reading order.
QString tableText(const SummaryTableModel& model)
{
    const SummaryTable& table = model.table();
    QStringList lines{table.headings.join(u'\t')};
    for (const QStringList& row : table.rows)
        lines << row.join(u'\t');
    return lines.join(u'\n');
}

} // namespace

SummaryView::SummaryView(QWidget* parent)
    : QScrollArea(parent)
{
    // The page takes the width of the viewport, which is what makes its paragraphs and tables
    // wrap.
    setWidgetResizable(true);
    // The page's tables and links take the keyboard; the page itself only
    // scrolls to them.
    setFocusPolicy(Qt::NoFocus);
    setBackgroundRole(QPalette::Base);
}

void SummaryView::showSummary(const ReportSummary& summary, QDate today)
{
    // Only the address is kept, and toggle reads the rows through it long after this call.
    m_summary = &summary;
    // Folds and links are emptied before any table is built: kindsTable reads the folds, and the
    // new links count from 0 again. The old buttons still carry old indices, but setWidget deletes
    // them before another click can be delivered.
    m_folds = {};
    m_links.clear();
    m_page = new QWidget;
    m_page->setBackgroundRole(QPalette::Base);
    m_page->setAutoFillBackground(true);
    m_layout = new QVBoxLayout(m_page);
    addWarnings(summary);
    addKinds(QStringLiteral("Ошибки за все запуски"), summary.allRuns, ExampleList::Table::AllRuns);
    if (summary.recentRuns)
        addKinds(QStringLiteral("Ошибки за последние %1 запусков").arg(countText(kRecentRuns)),
                 *summary.recentRuns, ExampleList::Table::RecentRuns);
    if (today.isValid())
        addWeeks(summary.runs.runs, today);
    addPractice(summary.practice);
    addAssignments(summary);
    addRuns(summary.runs.runs);
    m_layout->addStretch(1);
    // The old page goes with its widgets.
    setWidget(m_page);
    // Comes last, so that a listener calling focusChain() already gets the new controls in their
    // place.
    emit rebuilt();
}

void SummaryView::addHeading(const QString& text, bool main)
{
    auto* heading = new SummaryHeading(text, main, m_page);
    // Half a line of the heading's own font, so a main heading stands further from the text above
    // it than a smaller one.
    m_layout->addSpacing(heading->fontMetrics().height() / 2);
    m_layout->addWidget(heading);
}

void SummaryView::addParagraph(const QString& text)
{
    auto* paragraph = new QLabel(text, m_page);
    paragraph->setTextFormat(Qt::PlainText);
    paragraph->setWordWrap(true);
    m_layout->addWidget(paragraph);
}

void SummaryView::addTable(SummaryTableModel* model, const QString& name)
{
    auto* table = new SummaryTableView(model, name, m_page);
    // The page follows the keyboard from row to row of a table taller than it.
    connect(table, &SummaryTableView::cellShown, this, [this, table](const QRect& cell) {
        // The rectangle is in the table's coordinates, while ensureVisible expects those of the
        // page.
        const QPoint centre = table->mapTo(m_page, cell.center());
        // The margin reaches from the centre to the edges and 4 pixels beyond: for a cell 40 high
        // it is 24 both up and down, so the whole row shows and not just its middle.
        ensureVisible(centre.x(), centre.y(), 0, cell.height() / 2 + 4);
    });
    watchFocus(table);
    m_layout->addWidget(table);
}

void SummaryView::addWarnings(const ReportSummary& summary)
{
    const ReportRuns& runs = summary.runs;
    QStringList items = summary.warnings;
    for (const ReportNotice& notice : runs.notices) {
        QString item = notice.line;
        // The index is tested before it is used: a notice may stand after the last run, with
        // nextRun equal to the number of runs. Such a notice, or one whose run has no start, is
        // listed without a date.
        if (notice.nextRun < qsizetype(runs.runs.size()) && runs.runs[notice.nextRun].started)
            item +=
                QStringLiteral(" (перед запуском %1)").arg(runDateText(runs.runs[notice.nextRun]));
        items << item;
    }
    if (runs.unparsedLines > 0)
        items << QStringLiteral("Не разобрано строк: ") + countText(runs.unparsedLines);
    // The heading is added only after all items are gathered, so that a report without warnings
    // gets no empty section.
    if (items.isEmpty())
        return;
    addHeading(QStringLiteral("Предупреждения"));
    for (const QString& item : items)
        addParagraph(QStringLiteral("• ") + item);
}

void SummaryView::addKinds(const QString& heading, const std::vector<ErrorKindRow>& rows,
                           ExampleList::Table table)
{
    addHeading(heading);
    if (rows.empty()) {
        addParagraph(QStringLiteral("Ошибок нет."));
        return;
    }
    addKindsTable(heading, rows, table);
}

// The table, and under it a link for each kind with more examples than the
// newest, named by its kind.
void SummaryView::addKindsTable(const QString& name, const std::vector<ErrorKindRow>& rows,
                                ExampleList::Table table, std::size_t assignment)
{
    // The page is the model's parent, since a view does not own its model; model, table and links
    // thus go together with the page.
    auto* model = new SummaryTableModel(kindsTable(rows, table, m_folds, assignment), m_page);
    addTable(model, name);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // Cast before the subtraction: an empty list gives -1 and is skipped, where an unsigned
        // size would wrap to a huge number. Of 4 examples the newest is in the table, and the link
        // offers 3 more.
        const qsizetype more = qsizetype(rows[i].examples.size()) - 1;
        if (more <= 0)
            continue;
        const QString kind = rowName(rows[i]);
        auto* line = new QHBoxLayout;
        auto* label = new QLabel(kind + QStringLiteral(":"), m_page);
        label->setTextFormat(Qt::PlainText);
        auto* button = new LinkButton(moreExamplesText(more), m_page);
        // Keeps the link no wider than its text, so that the stretch after it takes the rest of
        // the line.
        button->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
        // Two kinds with equally many examples have links of the same text; the description tells
        // them apart for a screen reader.
        button->setAccessibleDescription(kind);
        label->setBuddy(button);
        line->addWidget(label);
        line->addWidget(button);
        line->addStretch(1);
        m_layout->addLayout(line);
        // The click keeps an index, not a reference, because m_links may move its entries as it
        // grows.
        const std::size_t link = m_links.size();
        // i serves as the model's row too, as kindsTable makes one row for each kind in the same
        // order.
        m_links.push_back(
            {{table, rows[i].kind, rows[i].wording, assignment}, model, int(i), button});
        connect(button, &QPushButton::clicked, this, [this, link] { toggle(link); });
        watchFocus(button);
    }
}

void SummaryView::addWeeks(const std::vector<ReportRun>& runs, QDate today)
{
    const QString heading = weeksHeading();
    addHeading(heading);
    addTable(new SummaryTableModel(weeksTable(errorsByWeek(runs, today)), m_page), heading);
}

void SummaryView::addPractice(const PracticeSummary& practice)
{
    // Without practice sheets the whole section is left out, its effects included.
    if (practice.sheets == 0)
        return;
    addHeading(QStringLiteral("Работа над ошибками"));
    addParagraph(QStringLiteral("Запусков с работой над ошибками: %1, из них выполнена: %2. "
                                "Ошибок в ней: %3.")
                     .arg(countText(practice.sheets), countText(practice.solved),
                          countText(practice.wrongAnswers)));
    if (!practice.kinds.empty())
        addKindsTable(QStringLiteral("Работа над ошибками"), practice.kinds,
                      ExampleList::Table::Practice);
    if (practice.effects.empty())
        return;
    const QString heading = QStringLiteral("Помогает ли работа над ошибками");
    addHeading(heading, false);
    // Says what the averages below count, as the table's headings name only starts and errors.
    addParagraph(QStringLiteral("Ошибки каждого вида, над которым шла работа, на листах "
                                "сложения, вычитания, умножения и деления, в среднем за запуск."));
    addTable(new SummaryTableModel(effectsTable(practice.effects), m_page), heading);
}

// Nothing while the report has none.
void SummaryView::addAssignments(const ReportSummary& summary)
{
    const std::vector<ReportRun>& runs = summary.runs.runs;
    // Built before the heading, as its rows decide whether there is a section at all; later it is
    // moved into the model and must not be read after that.
    SummaryTable table = assignmentsTable(runs);
    if (table.rows.empty())
        return;
    const QString heading = QStringLiteral("Задания учителя");
    addHeading(heading);
    addParagraph(assignmentsText(runs));
    addTable(new SummaryTableModel(std::move(table), m_page), heading);
    addAssignmentKinds(summary);
}

// Each assignment, newest first as in the table: how it went, and its wrong
// answers by kind, the table named by both, as two assignments of the same
// kinds have the same heading.
void SummaryView::addAssignmentKinds(const ReportSummary& summary)
{
    // The test lowers i before the body runs, so 3 assignments are visited as 2, 1, 0 and an empty
    // list not at all. i stays the index into summary.assignments, which the links of the table
    // need to find their rows again.
    for (std::size_t i = summary.assignments.size(); i-- > 0;) {
        const AssignmentSummary& assignment = summary.assignments[i];
        const QString heading = assignmentHeading(assignment.shown);
        const QString when = assignmentWhenText(assignment.shown, summary.runs.runs);
        addHeading(heading, false);
        addParagraph(when);
        if (assignment.kinds.empty())
            addParagraph(QStringLiteral("Ошибок нет."));
        else
            addKindsTable(heading + QStringLiteral(". ") + when, assignment.kinds,
                          ExampleList::Table::Assignment, i);
    }
}

void SummaryView::addRuns(const std::vector<ReportRun>& runs)
{
    const QString heading = QStringLiteral("Запуски, последние сверху");
    addHeading(heading);
    if (runs.empty()) {
        addParagraph(QStringLiteral("В отчёте нет запусков."));
        return;
    }
    // runsTable cuts the list at kListedRuns by itself; this sentence only tells the reader that
    // it did.
    if (qsizetype(runs.size()) > kListedRuns)
        addParagraph(QStringLiteral("Показаны последние %1 из %2.")
                         .arg(countText(kListedRuns), countText(qsizetype(runs.size()))));
    addTable(new SummaryTableModel(runsTable(runs), m_page), heading);
}

void SummaryView::toggle(std::size_t link)
{
    // The reference holds for the whole call, as nothing here adds to m_links.
    ListLink& shown = m_links[link];
    const bool open = !m_folds.isOpen(shown.list);
    if (open)
        m_folds.open.insert(shown.list);
    else
        m_folds.open.erase(shown.list);
    // Finds the rows that the link's table was built from, beginning with those of all runs.
    // recentRuns is read without a test, because a link to that table exists only if showSummary
    // found it set.
    const std::vector<ErrorKindRow>* rows = &m_summary->allRuns;
    if (shown.list.table == ExampleList::Table::RecentRuns)
        rows = &*m_summary->recentRuns;
    else if (shown.list.table == ExampleList::Table::Practice)
        rows = &m_summary->practice.kinds;
    else if (shown.list.table == ExampleList::Table::Assignment)
        rows = &m_summary->assignments[shown.list.assignment].kinds;
    const ErrorKindRow& row = (*rows)[std::size_t(shown.row)];
    // The model's signal makes the table fit its new height, and the page's layout follows.
    shown.model->setCell(shown.row, kExamplesColumn, examplesText(row, open));
    // For a row of 4 examples the link changes between "свернуть" and "ещё 3 примера".
    shown.button->setText(open ? QStringLiteral("свернуть")
                               : moreExamplesText(qsizetype(row.examples.size()) - 1));
}

void SummaryView::watchFocus(QWidget* widget)
{
    widget->installEventFilter(this);
}

// A control of the page that gets the focus from outside it comes into view,
// as one reached from inside does.
bool SummaryView::eventFilter(QObject* watched, QEvent* event)
{
    // The type test comes before the cast, as a filter is handed a plain QObject. The event then
    // goes on to the base class, which uses the same filter to follow the size of the page.
    if (event->type() == QEvent::FocusIn && watched->isWidgetType())
        ensureWidgetVisible(static_cast<QWidget*>(watched), 0, 0);
    return QScrollArea::eventFilter(watched, event);
}

QString SummaryView::shownText() const
{
    QStringList parts;
    if (!m_page)
        return {};
    // Only direct children count, so the inner widgets of a table are not read twice. The headings
    // are labels too and come through the first branch.
    for (const QObject* child : m_page->children()) {
        if (const auto* label = qobject_cast<const QLabel*>(child))
            parts << label->text();
        else if (const auto* table = qobject_cast<const SummaryTableView*>(child))
            parts << tableText(*static_cast<const SummaryTableModel*>(table->model()));
        else if (const auto* button = qobject_cast<const QPushButton*>(child))
            parts << button->text();
    }
    return parts.join(u'\n');
}

std::vector<QWidget*> SummaryView::focusChain() const
{
    std::vector<QWidget*> chain;
    // Before the first showSummary there is no page, hence no controls.
    if (!m_page)
        return chain;
    for (QObject* child : m_page->children()) {
        auto* widget = qobject_cast<QWidget*>(child);
        // TabFocus is one bit of the stronger policies, so the mask accepts controls that also
        // take the focus by click or wheel, while plain labels drop out.
        if (widget && (widget->focusPolicy() & Qt::TabFocus))
            chain.push_back(widget);
    }
    return chain;
}

} // namespace cifernok
