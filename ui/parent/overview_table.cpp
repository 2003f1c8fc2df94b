// SPDX-License-Identifier: GPL-3.0-or-later

#include "overview_table.h"

#include "overview_model.h"

#include <QFontMetrics>
#include <QStyleOptionHeader>
#include <QTableView>
#include <algorithm>

namespace cifernok {
namespace {

using namespace Qt::Literals::StringLiterals;

// A heading as two lines, broken at the blank that makes the wider line
// narrowest; a heading of one word as it is.
QString inTwoLines(const QString& text, const QFontMetrics& metrics)
{
    QString best = text;
    int narrowest = metrics.horizontalAdvance(text);
    for (qsizetype at = text.indexOf(u' '); at >= 0; at = text.indexOf(u' ', at + 1)) {
        const int wider = std::max(metrics.horizontalAdvance(text.left(at)),
                                   metrics.horizontalAdvance(text.mid(at + 1)));
        if (wider < narrowest) {
            narrowest = wider;
            best = text.left(at) + u'\n' + text.mid(at + 1);
        }
    }
    return best;
}

} // namespace

TwoLineHeader::TwoLineHeader(QWidget* parent)
    : QHeaderView(Qt::Horizontal, parent)
{
    // A click on a heading sorts by its column.
    setSectionsClickable(true);
    setHighlightSections(true);
}

void TwoLineHeader::initStyleOptionForIndex(QStyleOptionHeader* option, int logicalIndex) const
{
    QHeaderView::initStyleOptionForIndex(option, logicalIndex);
    option->text = inTwoLines(option->text, QFontMetrics(font()));
}

QSize TwoLineHeader::sectionSizeFromContents(int logicalIndex) const
{
    QSize size = QHeaderView::sectionSizeFromContents(logicalIndex);
    if (!model())
        return size;
    const QFontMetrics metrics(font());
    const QString text = model()->headerData(logicalIndex, orientation()).toString();
    const QStringList lines = inTwoLines(text, metrics).split(u'\n');
    int widest = 0;
    for (const QString& line : lines)
        widest = std::max(widest, metrics.horizontalAdvance(line));
    // The margins and the sort arrow stay as the toolkit measured them;
    // every heading gets room for two lines, so that all stand alike.
    size.setWidth(size.width() - metrics.horizontalAdvance(text) + widest);
    size.setHeight(size.height() + metrics.lineSpacing());
    return size;
}

SortedRows::SortedRows(OverviewModel& rows, QObject* parent)
    : QSortFilterProxyModel(parent)
{
    setSourceModel(&rows);
    setSortRole(OverviewModel::kSortRole);
    setSortCaseSensitivity(Qt::CaseInsensitive);
    setFilterKeyColumn(OverviewModel::Child);
    setFilterCaseSensitivity(Qt::CaseInsensitive);
}

QVariant SortedRows::headerData(int section, Qt::Orientation orientation, int role) const
{
    const int place = m_header ? m_header->visualIndex(section) : section;
    if (orientation == Qt::Horizontal && role == Qt::ToolTipRole && place >= 0 && place < kSortKeys)
        return u"Упорядочить по этому столбцу: Ctrl+%1"_s.arg(place + 1);
    return QSortFilterProxyModel::headerData(section, orientation, role);
}

void shapeOverviewTable(QTableView& table, SortedRows& rows)
{
    table.setHorizontalHeader(new TwoLineHeader(&table));
    table.setModel(&rows);
    // The reasons beside the name, where a narrow screen still shows them;
    // the model and the CSV keep them last.
    table.horizontalHeader()->moveSection(OverviewModel::Attention, OverviewModel::Computer);
    rows.setHeader(table.horizontalHeader());
    table.setSortingEnabled(true);
    // Who needs help first.
    table.sortByColumn(OverviewModel::Attention, Qt::AscendingOrder);
    table.setSelectionBehavior(QAbstractItemView::SelectRows);
    table.setSelectionMode(QAbstractItemView::ExtendedSelection);
    table.setEditTriggers(QAbstractItemView::NoEditTriggers);
    table.setAlternatingRowColors(true);
    // Tab goes on to the next control; the arrows move from cell to cell.
    table.setTabKeyNavigation(false);
    table.setWordWrap(false);
    table.verticalHeader()->hide();
    // Rows as close as the text allows, so that a class fits on the screen.
    table.verticalHeader()->setMinimumSectionSize(table.fontMetrics().height() + 4);
    table.verticalHeader()->setDefaultSectionSize(table.fontMetrics().height() + 6);
    table.horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
}

} // namespace cifernok
