// SPDX-License-Identifier: GPL-3.0-or-later

#include "summary_table_view.h"

#include "summary_tables.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <algorithm>

namespace cifernok {

// Shows a summary table at its full height, so that the surrounding page does the scrolling. The
// constructor attaches the model, gives each column its resize mode and selects the first row.
// Changed cells, resized columns and a resized view lead to fitHeight(), which wraps the rows anew
// and fixes the view's height to their sum. A move of the current cell goes out as cellShown, for
// the page to follow.
SummaryTableView::SummaryTableView(SummaryTableModel* model, const QString& name, QWidget* parent)
    : QTableView(parent)
{
    setModel(model);
    setAccessibleName(name);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // With tab navigation on, Tab would step through the cells and keep the focus inside the
    // table.
    setTabKeyNavigation(false);
    setWordWrap(true);
    setTextElideMode(Qt::ElideNone);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    // The rows' names stay in the model for a screen reader; on screen the
    // first column says them already.
    verticalHeader()->hide();
    // The current row stands out in grey while the keyboard is elsewhere,
    // so that a table the parent only reads keeps the look of the page.
    QPalette palette = this->palette();
    palette.setColor(QPalette::Inactive, QPalette::Highlight, QColor(0xE4, 0xE4, 0xE4));
    palette.setColor(QPalette::Inactive, QPalette::HighlightedText,
                     palette.color(QPalette::Active, QPalette::Text));
    setPalette(palette);
    QHeaderView* header = horizontalHeader();
    header->setHighlightSections(false);
    header->setSectionsClickable(false);
    header->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    const SummaryTable& table = model->table();
    int fixed = 0;
    // In the kinds table columns 3 and 4 stretch, so the minimum width is the header hints of
    // columns 0 to 2, two wrapping widths and the frame.
    for (int column = 0; column < model->columnCount(); ++column) {
        const bool text = std::find(table.textColumns.begin(), table.textColumns.end(), column) !=
                          table.textColumns.end();
        header->setSectionResizeMode(column,
                                     text ? QHeaderView::Stretch : QHeaderView::ResizeToContents);
        if (!text)
            fixed += header->sectionSizeHint(column);
    }
    // A wrapping column still needs room for a word or two.
    const int wrapping = fontMetrics().horizontalAdvance(QStringLiteral("0000000000000"));
    setMinimumWidth(fixed + wrapping * int(table.textColumns.size()) + 2 * frameWidth());
    connect(model, &QAbstractItemModel::dataChanged, this, &SummaryTableView::fitHeight);
    connect(header, &QHeaderView::sectionResized, this, &SummaryTableView::fitHeight);
    // Needs the selection model that setModel made. An empty table has no current row, and
    // cellShown has no listener yet, so the page stays where it is.
    if (model->rowCount() > 0)
        selectionModel()->setCurrentIndex(model->index(0, 0), QItemSelectionModel::ClearAndSelect |
                                                                  QItemSelectionModel::Rows);
    fitHeight();
}

void SummaryTableView::fitHeight()
{
    // Comes before the sum, as the vertical header's length is the total of the row heights, even
    // while it is hidden.
    resizeRowsToContents();
    const int height =
        horizontalHeader()->sizeHint().height() + verticalHeader()->length() + 2 * frameWidth();
    // Setting a height brings another resizeEvent and so another call; an unchanged height ends
    // the round here.
    if (height != minimumHeight() || height != maximumHeight())
        setFixedHeight(height);
}

void SummaryTableView::resizeEvent(QResizeEvent* event)
{
    QTableView::resizeEvent(event);
    fitHeight();
}

void SummaryTableView::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    QTableView::currentChanged(current, previous);
    // visualRect counts from the viewport, which lies below the header; the shift makes the
    // rectangle one of the view. Without a current cell there is nothing to show.
    if (current.isValid())
        emit cellShown(visualRect(current).translated(viewport()->pos()));
}

} // namespace cifernok
