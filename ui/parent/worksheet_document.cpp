// SPDX-License-Identifier: GPL-3.0-or-later

#include "worksheet_document.h"

#include "pdf_file.h"
#include "ui/frame/fonts.h"

#include <QFontMetricsF>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <algorithm>
#include <span>

namespace cifernok {
namespace {

using namespace Qt::Literals::StringLiterals;

// All in millimetres of the A4 sheet. The margins stay clear of what most
// printers cannot reach; inside them the grid has 38 squares by 55.
constexpr double kPageWidth = 210.0;
constexpr double kMargin = 10.0;
constexpr int kGridColumns = 38;
constexpr int kGridRows = 55;
// The name and the date, the heading and a free row before the examples;
// on the pages after the first, the name and the date and a free row.
constexpr int kHeadingRows = 5;
constexpr int kNextHeadingRows = 3;
// Below each example's working, a row that keeps it apart from the next.
constexpr int kRowsBetween = 1;
// The example's number in the first square, its digits in the others: the
// longest example of the drill's ranges (159999,9999 : 399,999 =) takes 18.
constexpr int kColumnSquares = kGridColumns / 2;
// A digit's baseline above the square's lower line.
constexpr double kBaselineLift = 1.0;

const QColor kGridColour(170, 200, 225); // the pale blue of exercise books
const QColor kInk(20, 30, 60);

QFont fontOf(double points, bool bold = false)
{
    // Paper is measured in points; the screen's pixel sizes would shrink to
    // nothing at a printer's resolution.
    QFont font = sansSerif(points, bold);
    font.setPointSizeF(points);
    return font;
}

// Millimetres from the sheet's corner to the device's units, wherever the
// device's margins put its origin.
class Sheet
{
public:
    Sheet(QPagedPaintDevice& device, QPainter& painter)
        : m_painter(painter)
        , m_device(device)
        , m_unit(device.logicalDpiX() / 25.4)
        , m_origin(device.pageLayout().paintRect(QPageLayout::Millimeter).topLeft())
    {
    }

    QPainter& painter() { return m_painter; }
    double units(double millimetres) const { return millimetres * m_unit; }
    QPointF at(double x, double y) const
    {
        return {units(x - m_origin.x()), units(y - m_origin.y())};
    }
    QRectF area(double x, double y, double width, double height) const
    {
        return {at(x, y), QSizeF(units(width), units(height))};
    }
    // Widths of the painter's font in millimetres.
    double width(const QString& text) const
    {
        return QFontMetricsF(m_painter.font(), &m_device).horizontalAdvance(text) / m_unit;
    }
    QString elided(const QString& text, double width) const
    {
        return QFontMetricsF(m_painter.font(), &m_device)
            .elidedText(text, Qt::ElideRight, units(width));
    }
    void text(double x, double baseline, const QString& text)
    {
        m_painter.drawText(at(x, baseline), text);
    }
    // Wrapped into the width from top; returns where the text ends.
    double paragraph(double x, double top, double width, const QString& text)
    {
        QRectF used;
        m_painter.drawText(area(x, top, width, 297.0 - top), Qt::TextWordWrap, text, &used);
        return top + used.height() / m_unit;
    }

private:
    QPainter& m_painter;
    QPagedPaintDevice& m_device;
    double m_unit;
    QPointF m_origin;
};

void drawGrid(Sheet& sheet)
{
    QPen pen(kGridColour);
    pen.setWidthF(sheet.units(0.15));
    sheet.painter().setPen(pen);
    const double right = kMargin + kGridColumns * kGridMillimetres;
    const double bottom = kMargin + kGridRows * kGridMillimetres;
    for (int column = 0; column <= kGridColumns; ++column) {
        const double x = kMargin + column * kGridMillimetres;
        sheet.painter().drawLine(sheet.at(x, kMargin), sheet.at(x, bottom));
    }
    for (int row = 0; row <= kGridRows; ++row) {
        const double y = kMargin + row * kGridMillimetres;
        sheet.painter().drawLine(sheet.at(kMargin, y), sheet.at(right, y));
    }
}

// One square's character; a comma stands in the corner of the digit before
// it, as children write it, and takes no square of its own.
struct Square
{
    QString glyph;
    bool commaAfter = false;
};

std::vector<Square> squaresOf(const QString& example)
{
    std::vector<Square> squares;
    for (const QChar c : example) {
        if (c == u' ')
            continue;
        if (c == u',' && !squares.empty())
            squares.back().commaAfter = true;
        else
            squares.push_back({QString(c)});
    }
    squares.push_back({u"="_s});
    return squares;
}

// The example from the square at left along the row whose lower line is at
// bottom; an example longer than its squares (none of the drill's ranges is)
// is drawn narrower rather than into its neighbour.
void drawExample(Sheet& sheet, double left, double bottom, const QString& example, int squaresFree)
{
    const std::vector<Square> squares = squaresOf(example);
    const double pitch =
        kGridMillimetres * std::min(1.0, double(squaresFree) / double(squares.size()));
    const double baseline = bottom - kBaselineLift;
    for (std::size_t i = 0; i < squares.size(); ++i) {
        const double x = left + double(i) * pitch;
        sheet.text(x + (pitch - sheet.width(squares[i].glyph)) / 2, baseline, squares[i].glyph);
        if (squares[i].commaAfter)
            sheet.text(x + pitch - sheet.width(u","_s) / 2, baseline + 0.4, u","_s);
    }
}

// Where an example stands: the child's page, the column, and the grid's row
// its own line takes.
struct Place
{
    int page = 0;
    int column = 0;
    int row = 0;
};

// Down the first column, then the second, then on the next page: each
// example with the rows its working takes, never broken between columns.
// One that would take more than a whole column gets what a column has.
std::vector<Place> layOut(const Worksheet& worksheet)
{
    std::vector<Place> places;
    Place next{0, 0, kHeadingRows};
    for (const WorksheetExample& example : worksheet.examples) {
        const int top = next.page == 0 ? kHeadingRows : kNextHeadingRows;
        const int rows = 1 + std::max(example.workingRows, 0) + kRowsBetween;
        if (next.row > top && next.row + rows > kGridRows)
            next = next.column == 0 ? Place{next.page, 1, top}
                                    : Place{next.page + 1, 0, kNextHeadingRows};
        places.push_back(next);
        next.row += rows;
    }
    return places;
}

int childsPages(const std::vector<Place>& places)
{
    return places.empty() ? 1 : places.back().page + 1;
}

// The grid, the name and the date; on the first page the heading too.
void drawChildsHeading(Sheet& sheet, const Worksheet& worksheet, bool first)
{
    drawGrid(sheet);
    QPainter& painter = sheet.painter();
    painter.setPen(kInk);
    const double width = kGridColumns * kGridMillimetres;

    painter.setFont(fontOf(12));
    const double firstBaseline = kMargin + 2 * kGridMillimetres - kBaselineLift;
    const double dateWidth = sheet.width(worksheet.date);
    sheet.text(kMargin + width - dateWidth - 1, firstBaseline, worksheet.date);
    sheet.text(kMargin + 1, firstBaseline,
               sheet.elided(worksheet.childName, width - dateWidth - 8));
    if (!first)
        return;
    painter.setFont(fontOf(14, true));
    const QString heading = u"Работа над ошибками"_s;
    sheet.text(kMargin + (width - sheet.width(heading)) / 2,
               kMargin + 4 * kGridMillimetres - kBaselineLift, heading);
}

void drawChildsPage(Sheet& sheet, const Worksheet& worksheet, const std::vector<Place>& places,
                    int page)
{
    drawChildsHeading(sheet, worksheet, page == 0);
    QPainter& painter = sheet.painter();
    const QFont number = fontOf(7.5);
    const QFont digits = fontOf(13);
    for (std::size_t i = 0; i < worksheet.examples.size(); ++i) {
        if (places[i].page != page)
            continue;
        const double left = kMargin + places[i].column * kColumnSquares * kGridMillimetres;
        const double bottom = kMargin + (places[i].row + 1) * kGridMillimetres;
        painter.setFont(number);
        const QString label = QString::number(i + 1) + u')';
        sheet.text(left + kGridMillimetres - sheet.width(label) - 0.4, bottom - kBaselineLift,
                   label);
        painter.setFont(digits);
        drawExample(sheet, left + kGridMillimetres, bottom, worksheet.examples[i].example,
                    kColumnSquares - 1);
    }
}

QString kindsText(const Worksheet& worksheet)
{
    QStringList lines;
    for (const ErrorKind kind : worksheet.kinds) {
        const ErrorKindInfo& info = errorKindInfo(kind);
        QString name = QString::fromUtf16(info.name);
        name[0] = name[0].toUpper();
        lines << u"• "_s + name + u". "_s + QString::fromUtf16(info.advice);
    }
    return lines.join(u'\n');
}

void drawParentsPage(Sheet& sheet, const Worksheet& worksheet)
{
    QPainter& painter = sheet.painter();
    painter.setPen(kInk);
    const double left = kMargin + 5;
    const double width = kPageWidth - 2 * left;

    painter.setFont(fontOf(16, true));
    double y = sheet.paragraph(left, kMargin + 5, width, u"Ответы к листу «Работа над ошибками»"_s);
    painter.setFont(fontOf(11));
    y = sheet.paragraph(left, y + 2, width, worksheet.childName + u", "_s + worksheet.date);
    y = sheet.paragraph(left, y + 6, width, u"Примеры подобраны на такие ошибки:"_s);
    painter.setFont(fontOf(10));
    y = sheet.paragraph(left + 3, y + 1, width - 3, kindsText(worksheet));

    painter.setFont(fontOf(12));
    const double lineHeight = 8.5;
    y += 10;
    for (std::size_t i = 0; i < worksheet.examples.size(); ++i) {
        const double baseline = y + double(i) * lineHeight;
        const QString label = QString::number(i + 1) + u')';
        sheet.text(left + 8 - sheet.width(label), baseline, label);
        sheet.text(left + 11, baseline, worksheet.examples[i].keyLine());
    }
}

} // namespace

void printWorksheet(QPagedPaintDevice& device, const Worksheet& worksheet)
{
    printWorksheets(device, std::span(&worksheet, 1));
}

void printWorksheets(QPagedPaintDevice& device, std::span<const Worksheet> worksheets)
{
    device.setPageSize(QPageSize(QPageSize::A4));
    device.setPageOrientation(QPageLayout::Portrait);
    // Where the device allows none, its own margins stay, and the sheet is
    // still drawn from the paper's corner.
    device.setPageMargins(QMarginsF(), QPageLayout::Millimeter);
    QPainter painter(&device);
    painter.setRenderHint(QPainter::Antialiasing);
    Sheet sheet(device, painter);
    bool first = true;
    const auto nextPage = [&] {
        if (!first)
            device.newPage();
        first = false;
    };
    for (const Worksheet& worksheet : worksheets) {
        const std::vector<Place> places = layOut(worksheet);
        for (int page = 0; page < childsPages(places); ++page) {
            nextPage();
            drawChildsPage(sheet, worksheet, places, page);
        }
    }
    for (const Worksheet& worksheet : worksheets) {
        nextPage();
        drawParentsPage(sheet, worksheet);
    }
}

std::optional<QString> saveWorksheetPdf(const Worksheet& worksheet, const QString& path)
{
    return writePdfFile(path, [&](QPdfWriter& writer) {
        writer.setTitle(u"Работа над ошибками — "_s + worksheet.childName);
        writer.setCreator(u"Цифернок"_s);
        printWorksheet(writer, worksheet);
    });
}

std::optional<QString> saveWorksheetsPdf(std::span<const Worksheet> worksheets, const QString& path)
{
    return writePdfFile(path, [&](QPdfWriter& writer) {
        writer.setTitle(u"Листы для работы над ошибками"_s);
        writer.setCreator(u"Цифернок"_s);
        printWorksheets(writer, worksheets);
    });
}

} // namespace cifernok
