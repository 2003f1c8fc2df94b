// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QHeaderView>
#include <QSortFilterProxyModel>

class QTableView;

namespace cifernok {

class OverviewModel;

// Headings over values much shorter than they are stand in two lines. Only
// the painting breaks them: the model's headings, which a screen reader
// reads, keep their blanks.
class TwoLineHeader final : public QHeaderView
{
public:
    explicit TwoLineHeader(QWidget* parent);

protected:
    void initStyleOptionForIndex(QStyleOptionHeader* option, int logicalIndex) const override;
    QSize sectionSizeFromContents(int logicalIndex) const override;
};

// The overview's rows sorted as their cells compare and filtered by a
// child's name; the headings tell their keys where the mouse finds them: a
// column's key is its place from the left, as the header shows it.
class SortedRows final : public QSortFilterProxyModel
{
public:
    explicit SortedRows(OverviewModel& rows, QObject* parent);

    void setHeader(const QHeaderView* header) { m_header = header; }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    static constexpr int kSortKeys = 9;

private:
    const QHeaderView* m_header = nullptr;
};

// A table of the overview's rows as the window shows every one: the
// reasons for attention beside the name, who needs help first, whole rows
// selected, Tab on to the next control, rows as close as the text allows.
void shapeOverviewTable(QTableView& table, SortedRows& rows);

} // namespace cifernok
