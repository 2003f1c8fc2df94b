// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <optional>
#include <vector>

class QAbstractItemModel;
class QPagedPaintDevice;

namespace cifernok {

// A table as a view shows it, for paper: the rows of shown in its order
// (sorted and filtered as the view is), the columns of shown in the order
// given, each with its heading, a cell's background and alignment as on the
// screen. The columns share the page by their texts' lengths, the column
// roomFirst, where given, its share of 22 per cent first.
QString paperTableHtml(const QAbstractItemModel& shown, const std::vector<int>& columns,
                       std::optional<int> roomFirst = std::nullopt);

// The heading (what the table is of and when) over the table's markup, on
// the device's pages with their numbers. Setting the page size and its
// orientation is the printing's own business.
void printTable(QPagedPaintDevice& device, const QString& heading, const QString& tableHtml);

} // namespace cifernok
