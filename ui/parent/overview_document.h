// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <vector>

class QAbstractItemModel;
class QPagedPaintDevice;

namespace cifernok {

// The overview's table as the window shows it, for paper: the rows of shown
// in its order (sorted and filtered as the view is), the columns of shown
// in the order given, each with its heading, a row's background as on the
// screen.
QString overviewTableHtml(const QAbstractItemModel& shown, const std::vector<int>& columns);

// The class's mistakes as their tab shows them, for paper: the rows of shown
// in its order, the columns in the order given, each cell's text whole; a
// long list of names wraps between the names.
QString classMistakesHtml(const QAbstractItemModel& shown, const std::vector<int>& columns);

// The heading (what the table is of and when) over the table's markup, on
// the device's pages with their numbers. Setting the page size and its
// orientation is the printing's own business.
void printTable(QPagedPaintDevice& device, const QString& heading, const QString& tableHtml);

} // namespace cifernok
