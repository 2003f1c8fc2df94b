// SPDX-License-Identifier: GPL-3.0-or-later

#include "overview_document.h"

#include "overview_model.h"
#include "ui/frame/fonts.h"

#include <QAbstractItemModel>
#include <QBrush>
#include <QPagedPaintDevice>
#include <QTextCursor>
#include <QTextDocument>
#include <functional>

namespace cifernok {
namespace {

using namespace Qt::Literals::StringLiterals;

QString cellHtml(const QAbstractItemModel& shown, int row, int column)
{
    const QModelIndex at = shown.index(row, column);
    QString cell = u"<td"_s;
    if (const QVariant brush = at.data(Qt::BackgroundRole); brush.canConvert<QBrush>())
        cell += u" bgcolor=\"%1\""_s.arg(brush.value<QBrush>().color().name());
    if (at.data(Qt::TextAlignmentRole).value<Qt::Alignment>() & Qt::AlignRight)
        cell += u" align=\"right\""_s;
    return cell + u'>' + at.data(Qt::DisplayRole).toString().toHtmlEscaped() + u"</td>"_s;
}

// headingOpen gives each column's opening tag of its heading.
QString tableHtml(const QAbstractItemModel& shown, const std::vector<int>& columns,
                  const std::function<QString(int column)>& headingOpen)
{
    QString html = u"<table border=\"1\" cellspacing=\"0\" cellpadding=\"3\" width=\"100%\"><tr>"_s;
    for (const int column : columns)
        html += headingOpen(column) +
                shown.headerData(column, Qt::Horizontal).toString().toHtmlEscaped() + u"</th>"_s;
    html += u"</tr>"_s;
    for (int row = 0; row < shown.rowCount(); ++row) {
        html += u"<tr>"_s;
        for (const int column : columns)
            html += cellHtml(shown, row, column);
        html += u"</tr>"_s;
    }
    return html + u"</table>"_s;
}

} // namespace

QString overviewTableHtml(const QAbstractItemModel& shown, const std::vector<int>& columns)
{
    // The reasons are the longest words of a row: they get their room first.
    return tableHtml(shown, columns, [](int column) {
        return column == OverviewModel::Attention ? u"<th width=\"22%\">"_s : u"<th>"_s;
    });
}

// The columns share the page by their texts' lengths, so the names, the
// longest of them, get the most room.
QString classMistakesHtml(const QAbstractItemModel& shown, const std::vector<int>& columns)
{
    return tableHtml(shown, columns, [](int) { return u"<th>"_s; });
}

void printTable(QPagedPaintDevice& device, const QString& heading, const QString& tableHtml)
{
    // Paper is measured in points; the screen's pixel sizes would shrink to
    // nothing at a printer's resolution.
    QFont text = sansSerif(8);
    text.setPointSizeF(8);
    QTextDocument document;
    document.setDefaultFont(text);
    QTextCursor cursor(&document);
    cursor.insertHtml(u"<h3>"_s + heading.toHtmlEscaped() + u"</h3>"_s + tableHtml);
    // Without a page size of its own the document is laid out on the device's
    // pages and numbered at the foot of each.
    document.print(&device);
}

} // namespace cifernok
