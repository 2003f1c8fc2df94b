// SPDX-License-Identifier: GPL-3.0-or-later

#include "summary_tables.h"

#include "count_text.h"
#include "run_fields.h"
#include "summary_assignments.h"

#include "engine/number_text.h"
#include "records/assignment_file.h"
#include "records/assignment_status.h"

#include <algorithm>

namespace cifernok {
namespace {

// "ответ не дан" says all there is of the answer: no "ответ:" before it.
QString answerText(const WrongAnswerExample& example)
{
    return example.answered ? QStringLiteral("ответ: ") + example.answer : example.answer;
}

// Three lines, and a fourth only for a note that has text: an empty last line would blur with the
// blank line that examplesText puts between examples.
QString exampleText(const WrongAnswerExample& example)
{
    QString text =
        example.example + u'\n' + answerText(example) + QStringLiteral("\nверно: ") + example.right;
    if (!example.note.isEmpty())
        text += u'\n' + example.note;
    return text;
}

bool contains(const std::vector<int>& columns, int column)
{
    return std::find(columns.begin(), columns.end(), column) != columns.end();
}

} // namespace

// AllSolved is taken out first, so operationOf is asked only about the other stages.
QString stageName(Stage stage)
{
    return stage == Stage::AllSolved ? QStringLiteral("все решены")
                                     : operationName(operationOf(stage));
}

// A row with a wording takes the name in that wording, one without takes the kind's general name.
// rowAdvice chooses by the same test, so a row's name and advice match.
QString rowName(const ErrorKindRow& row)
{
    return QString::fromUtf16(row.wording ? kindName(row.kind, *row.wording)
                                          : errorKindInfo(row.kind).name);
}

QString rowAdvice(const ErrorKindRow& row)
{
    return QString::fromUtf16(row.wording ? kindAdvice(row.kind, *row.wording)
                                          : errorKindInfo(row.kind).advice);
}

QString perStartText(qsizetype wrong, qsizetype starts)
{
    // Keeps the division below from a zero divisor.
    if (starts == 0)
        return QStringLiteral("—");
    // QString::number writes a decimal point whatever the locale, hence the replacement: 7 wrong
    // answers in 3 starts give "2,33".
    return QString::number(double(wrong) / double(starts), 'f', 2).replace(u'.', u',');
}

QString moreExamplesText(qsizetype more)
{
    // Russian needs three forms of the noun: 1 пример, 3 примера, 5 примеров.
    return QStringLiteral("ещё ") + countText(more) + u' ' +
           countedNoun(more, u"пример", u"примера", u"примеров");
}

QString examplesText(const ErrorKindRow& row, bool open)
{
    // Of 4 examples a folded row shows 1 and an open row 4. A row without examples shows none, and
    // the text is empty.
    const std::size_t shown =
        open ? row.examples.size() : std::min<std::size_t>(1, row.examples.size());
    QStringList paragraphs;
    for (std::size_t i = 0; i < shown; ++i)
        paragraphs << exampleText(row.examples[i]);
    return paragraphs.join(QStringLiteral("\n\n"));
}

// The table's rows keep the order of the given rows, and SummaryView relies on it: a link
// remembers the index of its kind as the row of the model. The examples must also stay in
// kExamplesColumn, the cell that SummaryView::toggle rewrites.
SummaryTable kindsTable(const std::vector<ErrorKindRow>& rows, ExampleList::Table table,
                        const ExampleFolds& folds, std::size_t assignment)
{
    SummaryTable shown{.headings = {QStringLiteral("Вид ошибки"), QStringLiteral("Раз"),
                                    QStringLiteral("Доля"), QStringLiteral("Примеры, новые сверху"),
                                    QStringLiteral("Совет")},
                       .rows = {},
                       .rowNames = {},
                       .numberColumns = {1, 2},
                       .textColumns = {kExamplesColumn, 4}};
    for (const ErrorKindRow& row : rows) {
        const QString name = rowName(row);
        // The key has the same four values, in the same order, as the one
        // SummaryView::addKindsTable keeps for the link, so that both speak of the same list.
        shown.rows.push_back(
            {name, countText(row.count), countText(row.percent) + QStringLiteral(" %"),
             examplesText(row, folds.isOpen({table, row.kind, row.wording, assignment})),
             rowAdvice(row)});
        shown.rowNames << name;
    }
    return shown;
}

// Each effect gives two pairs of cells, the starts and the wrong answers per start, first before
// the practice and then since. With 6 wrong answers in 4 starts before and none of 2 since, the
// cells are 4, "1,50", 2 and "0,00"; a side without starts gets the dash of perStartText.
SummaryTable effectsTable(const std::vector<PracticeEffect>& effects)
{
    SummaryTable shown{
        // The printed summary's two-storey heading, one column at a time:
        // a header of one row cannot span two columns.
        .headings = {QStringLiteral("Вид ошибки"),
                     QStringLiteral("Запусков до\nпервой работы\nнад ошибками"),
                     QStringLiteral("Ошибок за\nзапуск до\nпервой работы\nнад ошибками"),
                     QStringLiteral("Запусков с\nпервой работы\nнад ошибками"),
                     QStringLiteral("Ошибок за\nзапуск с\nпервой работы\nнад ошибками")},
        .rows = {},
        .rowNames = {},
        .numberColumns = {1, 2, 3, 4},
        .textColumns = {0}};
    for (const PracticeEffect& effect : effects) {
        const QString name = QString::fromUtf16(errorKindInfo(effect.kind).name);
        shown.rows.push_back({name, countText(effect.startsBefore),
                              perStartText(effect.wrongBefore, effect.startsBefore),
                              countText(effect.startsSince),
                              perStartText(effect.wrongSince, effect.startsSince)});
        shown.rowNames << name;
    }
    return shown;
}

SummaryTable runsTable(const std::vector<ReportRun>& runs)
{
    SummaryTable shown{.headings = {QStringLiteral("Дата"), QStringLiteral("Начало"),
                                    QStringLiteral("Выход"), QStringLiteral("Дошёл до"),
                                    QStringLiteral("+"), QStringLiteral("−"), QStringLiteral("×"),
                                    QStringLiteral(":"), QStringLiteral("Калькулятор"),
                                    QStringLiteral("Быстро решено")},
                       .rows = {},
                       .rowNames = {},
                       .numberColumns = {4, 5, 6, 7},
                       .textColumns = {9}};
    // A view into runs, not a copy, walked from its back so that the last run of the span becomes
    // the first row.
    const std::span<const ReportRun> listed = newestRuns(runs, kListedRuns);
    for (auto it = listed.rbegin(); it != listed.rend(); ++it) {
        const ReportRun& run = *it;
        QStringList fast;
        for (const Stage stage : run.fastStages)
            fast << stageName(stage);
        QStringList row{runDateText(run), runStartText(run), run.exitTime.text(),
                        stageName(run.reached)};
        // Fills columns 4 to 7, so wrongAnswers must hold four counts in the order of the sign
        // headings; another number would push the two cells after them under the wrong headings.
        for (const qsizetype n : run.wrongAnswers)
            row << countText(n);
        // Both cells are added even when empty, since a row needs as many cells as there are
        // headings.
        row << (run.calculator ? QStringLiteral("был") : QString())
            << fast.join(QStringLiteral(", "));
        shown.rows.push_back(row);
        // Runs of one day share the date, so the start time is part of the name.
        shown.rowNames << runDateText(run) + u' ' + runStartText(run);
    }
    return shown;
}

SummaryTableModel::SummaryTableModel(SummaryTable table, QObject* parent)
    : QAbstractTableModel(parent)
    , m_table(std::move(table))
{
}

// The row and column must lie within the table, as neither is checked. The signal comes after the
// write, because the view answers it by reading the cell again and fitting its height to the new
// text.
void SummaryTableModel::setCell(int row, int column, const QString& text)
{
    m_table.rows[std::size_t(row)][column] = text;
    const QModelIndex changed = index(row, column);
    emit dataChanged(changed, changed, {Qt::DisplayRole});
}

// Cells have no children, so a valid parent has no rows, and in columnCount no columns; only the
// invisible root has the table.
int SummaryTableModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_table.rows.size());
}

int SummaryTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_table.headings.size());
}

QVariant SummaryTableModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    // The columns are counted from the headings, so a row with fewer cells than headings would be
    // read past its end here.
    if (role == Qt::DisplayRole)
        return m_table.rows[std::size_t(index.row())][index.column()];
    // Top, because a wrapped text can make the row many lines tall: the short cells then stand
    // level with its first line. The flags go out as an int within the QVariant.
    if (role == Qt::TextAlignmentRole)
        return int(
            (contains(m_table.numberColumns, index.column()) ? Qt::AlignRight : Qt::AlignLeft) |
            Qt::AlignTop);
    return {};
}

QVariant SummaryTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    // value() gives an empty string for a section out of range, so a missing heading or row name
    // is harmless here, unlike a missing cell in data().
    if (orientation == Qt::Horizontal)
        return m_table.headings.value(section);
    return m_table.rowNames.value(section);
}

// Without the editable flag a view offers no editing; the text changes through setCell alone.
Qt::ItemFlags SummaryTableModel::flags(const QModelIndex& index) const
{
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

SummaryTable assignmentsTable(const std::vector<ReportRun>& runs)
{
    SummaryTable shown{.headings = {QStringLiteral("Начато"), QStringLiteral("Виды ошибок"),
                                    QStringLiteral("Выполнено"), QStringLiteral("Ошибок")},
                       .rows = {},
                       .rowNames = {},
                       .numberColumns = {3},
                       .textColumns = {1}};
    const std::vector<AssignmentShown> assignments = assignmentsShown(runs);
    // Backwards, like the runs, so the last assignment of the list is the first row.
    for (auto it = assignments.rbegin(); it != assignments.rend(); ++it) {
        const QString begun = assignmentBegunText(*it, runs);
        shown.rows.push_back({begun, kindNames(it->kinds, u", "), assignmentDoneText(*it, runs),
                              countText(it->wrongAnswers)});
        shown.rowNames << begun;
    }
    return shown;
}

// Adds up the same list that assignmentsTable shows, so the sentence and the rows agree. Two
// assignments, one of them done, with 3 and 2 wrong answers give the numbers 2, 1 and 5.
QString assignmentsText(const std::vector<ReportRun>& runs)
{
    qsizetype done = 0;
    qsizetype wrong = 0;
    const std::vector<AssignmentShown> assignments = assignmentsShown(runs);
    for (const AssignmentShown& assignment : assignments) {
        done += assignment.done ? 1 : 0;
        wrong += assignment.wrongAnswers;
    }
    // One arg() call with all three texts fills the places in a single pass, so no inserted text
    // is searched for a place mark.
    return QStringLiteral("Заданий учителя: %1, из них выполнено: %2. Ошибок в них: %3.")
        .arg(countText(qsizetype(assignments.size())), countText(done), countText(wrong));
}

} // namespace cifernok
