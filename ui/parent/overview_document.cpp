// SPDX-License-Identifier: GPL-3.0-or-later

#include "overview_document.h"

#include "ui/frame/fonts.h"

#include <QAbstractItemModel>
#include <QAbstractTextDocumentLayout>
#include <QBrush>
#include <QPagedPaintDevice>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextOption>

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

} // namespace

QString paperTableHtml(const QAbstractItemModel& shown, const std::vector<int>& columns)
{
    QString html = u"<table border=\"1\" cellspacing=\"0\" cellpadding=\"3\" width=\"100%\"><tr>"_s;
    for (const int column : columns)
        html += u"<th>"_s + shown.headerData(column, Qt::Horizontal).toString().toHtmlEscaped() +
                u"</th>"_s;
    html += u"</tr>"_s;
    for (int row = 0; row < shown.rowCount(); ++row) {
        html += u"<tr>"_s;
        for (const int column : columns)
            html += cellHtml(shown, row, column);
        html += u"</tr>"_s;
    }
    return html + u"</table>"_s;
}

namespace {

// Paper is measured in points; the screen's pixel sizes would shrink to
// nothing at a printer's resolution.
QFont paperFont(double points)
{
    QFont text = sansSerif(points);
    text.setPointSizeF(points);
    return text;
}

constexpr double kLargestPoints = 8;
constexpr double kSmallestPoints = 6;

// A heading broken inside a word ("Компьюте|р") reads as two, so lines
// break at blanks only, in the largest font that leaves every column as
// wide as its longest word within the page. Where even the smallest font
// leaves no such room, a word breaks anywhere rather than run off the page.
void fitTheWords(QTextDocument& document, QPagedPaintDevice& device)
{
    QTextOption words = document.defaultTextOption();
    words.setWrapMode(QTextOption::WordWrap);
    document.setDefaultTextOption(words);
    document.documentLayout()->setPaintDevice(&device);
    // The margins the printing leaves on either side.
    const double room = device.width() - 2 * 2 / 2.54 * device.logicalDpiX();
    // Laid out as narrow as it goes, each column is as wide as its longest
    // word.
    document.setTextWidth(1);
    for (double points = kLargestPoints; points >= kSmallestPoints; points -= 0.5) {
        document.setDefaultFont(paperFont(points));
        if (document.idealWidth() <= room) {
            document.setTextWidth(-1);
            return;
        }
    }
    document.setTextWidth(-1);
    words.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    document.setDefaultTextOption(words);
}

} // namespace

void printTable(QPagedPaintDevice& device, const QString& heading, const QString& tableHtml)
{
    QTextDocument document;
    QTextCursor cursor(&document);
    cursor.insertHtml(u"<h3>"_s + heading.toHtmlEscaped() + u"</h3>"_s + tableHtml);
    fitTheWords(document, device);
    // Without a page size of its own the document is laid out on the device's
    // pages and numbered at the foot of each.
    document.print(&device);
}

} // namespace cifernok
