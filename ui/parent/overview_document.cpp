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
#include <QTextTable>
#include <algorithm>
#include <optional>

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

QString paperTableHtml(const QAbstractItemModel& shown, const std::vector<int>& columns,
                       std::optional<int> roomFirst)
{
    QString html = u"<table border=\"1\" cellspacing=\"0\" cellpadding=\"3\" width=\"100%\"><tr>"_s;
    for (const int column : columns)
        html += (column == roomFirst ? u"<th width=\"22%\">"_s : u"<th>"_s) +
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

// A table's column of a set share of its width, as the markup asks.
struct SharedColumn
{
    QTextTable* table = nullptr;
    int column = 0;
    double share = 0;
};

std::optional<SharedColumn> sharedColumn(const QTextDocument& document)
{
    for (QTextFrame* frame : document.rootFrame()->childFrames()) {
        auto* table = qobject_cast<QTextTable*>(frame);
        if (!table)
            continue;
        const QList<QTextLength> widths = table->format().columnWidthConstraints();
        for (int column = 0; column < int(widths.size()); ++column)
            if (widths[column].type() == QTextLength::PercentageLength)
                return SharedColumn{table, column, widths[column].rawValue() / 100};
    }
    return std::nullopt;
}

// How wide the column is laid out, from its cells' start to the next's.
double laidOutWidth(QTextTable& table, int column)
{
    const QAbstractTextDocumentLayout& layout = *table.document()->documentLayout();
    const auto start = [&](int at) {
        if (at >= table.columns())
            return layout.frameBoundingRect(&table).right();
        return layout.blockBoundingRect(table.cellAt(0, at).firstCursorPosition().block()).left();
    };
    return start(column + 1) - start(column);
}

void setWidth(QTextTable& table, int column, const QTextLength& width)
{
    QTextTableFormat format = table.format();
    QList<QTextLength> widths = format.columnWidthConstraints();
    widths[column] = width;
    format.setColumnWidthConstraints(widths);
    table.setFormat(format);
}

// A column of a set share gets it where the others' longest words leave
// the room, else what they leave. The layout would give it no more than its
// longest word as soon as the others' longest words fill most of the page,
// so the share becomes a fixed width; a fixed width is in the document's
// own units, and two of them laid out tell how those scale to the device's.
void giveTheShare(QTextDocument& document, double room)
{
    const std::optional<SharedColumn> shared = sharedColumn(document);
    if (!shared)
        return;
    QTextTable& table = *shared->table;
    // Wider than any column's longest word, so that both are laid out as set.
    constexpr double kProbe = 400;
    setWidth(table, shared->column, QTextLength(QTextLength::FixedLength, kProbe));
    const double once = laidOutWidth(table, shared->column);
    const double others = document.idealWidth() - once;
    setWidth(table, shared->column, QTextLength(QTextLength::FixedLength, 2 * kProbe));
    const double scale = (laidOutWidth(table, shared->column) - once) / kProbe;
    if (scale <= 0) {
        setWidth(table, shared->column,
                 QTextLength(QTextLength::PercentageLength, 100 * shared->share));
        return;
    }
    const double padding = once - scale * kProbe;
    const double wanted = std::min(shared->share * room, room - others);
    // Never narrower than its own longest word, whatever is asked.
    setWidth(table, shared->column,
             QTextLength(QTextLength::FixedLength, std::max(0.0, (wanted - padding) / scale)));
}

// A heading broken inside a word ("Компьюте|р") reads as two, so lines
// break at blanks only, in the largest font that leaves every column as
// wide as its longest word within the page; a column of a set share gets
// what the others leave of it. Where even the smallest font leaves no such
// room, a word breaks anywhere rather than run off the page.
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
            giveTheShare(document, room);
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
