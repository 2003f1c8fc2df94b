// SPDX-License-Identifier: GPL-3.0-or-later

#include "report_view.h"

#include "report_view_accessible.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QScrollBar>
#include <QTextBoundaryFinder>
#include <algorithm>
#include <climits>
#include <cmath>
#include <optional>

namespace cifernok {

namespace {

using namespace Qt::Literals::StringLiterals;

// Around the text, as the toolkit's own text boxes keep it.
constexpr int kMargin = 4;
// How far a word is looked for on either side of a position.
constexpr qint64 kWordReach = 4096;
// How often the view moves on while the mouse selects beyond its edge.
constexpr int kDragScrollMs = 50;

// What is painted of a text: every control character a quoted field may hold
// takes one blank cell, so that each character keeps its column.
QString cells(QString text)
{
    // The replacement is one for one, so index i of the result is still the column i places after
    // the first one read. DEL and the range from 0x80 to 0x9F are control characters as much as
    // those below the space.
    for (QChar& c : text) {
        if (c.unicode() < 0x20 || (c.unicode() >= 0x7F && c.unicode() < 0xA0))
            c = u' ';
    }
    return text;
}

// The one rule for what a word is, shared by the word keys and the double click. A dot or an
// underscore joins, so "12.50" and "a_b" are single words, while a hyphen or a comma ends one.
bool inWord(QChar c)
{
    return c.isLetterOrNumber() || c == u'.' || c == u'_';
}

// The selection as the clipboard offers it: its text is read from the
// report only when another program asks for it, so copying a selection of
// any size costs nothing until it is pasted.
class SelectionData final : public QMimeData
{
public:
    // Holds its own share of the lines, so a copied selection can still be pasted after the view
    // has been given another report or is gone.
    SelectionData(std::shared_ptr<const ReportLines> lines, qint64 from, qint64 to)
        : m_lines(std::move(lines))
        , m_from(from)
        , m_to(to)
    {
    }

    QStringList formats() const override { return {u"text/plain"_s}; }
    bool hasFormat(const QString& type) const override { return type == u"text/plain"_s; }

protected:
    QVariant retrieveData(const QString& type, QMetaType) const override
    {
        if (type != u"text/plain"_s)
            return {};
        // The first request reads the text and later ones reuse it. The optional tells a text not
        // read yet from one that was read and is empty.
        if (!m_text)
            m_text = m_lines->text(m_from, m_to);
        return *m_text;
    }

private:
    std::shared_ptr<const ReportLines> m_lines;
    qint64 m_from;
    qint64 m_to;
    // Mutable because the toolkit asks for the data through a const method.
    mutable std::optional<QString> m_text;
};

} // namespace

ReportView::ReportView(QWidget* parent)
    : QAbstractScrollArea(parent)
    , m_lines(std::make_shared<const ReportLines>())
{
    installReportViewAccessibility();
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_InputMethodEnabled, false);
    // The report window's one box, named as the main window's button that
    // opens it is.
    setAccessibleName(QStringLiteral("Отчёт"));
    viewport()->setCursor(Qt::IBeamCursor);
    // With this bar always there, the width for text does not depend on how many lines there are.
    // The horizontal bar does come and go; the height it takes reaches the vertical range through
    // resizeEvent.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Works out the scroll ranges too, so m_lines has to exist by now, if only as an empty report.
    updateMetrics();
}

ReportView::~ReportView() = default;

void ReportView::setLines(std::shared_ptr<const ReportLines> lines)
{
    // m_lines is never null after this, and the other methods use it without a check.
    m_lines = lines ? std::move(lines) : std::make_shared<const ReportLines>();
    // Both ends go back to the start before anything else reads them, since the old ones may lie
    // beyond the new report's last line.
    m_cursor = m_anchor = {};
    m_wantedColumn = 0;
    updateScrollBars();
    verticalScrollBar()->setValue(0);
    horizontalScrollBar()->setValue(0);
    viewport()->update();
    if (QAccessible::isActive()) {
        // This method sets the cursor without going through place(), so it has to announce the
        // move itself.
        QAccessibleTextCursorEvent moved(this, 0);
        QAccessible::updateAccessibility(&moved);
    }
}

QString ReportView::selectedText() const
{
    // Points compare by line first and then by column. A selection made backwards, with the anchor
    // at {2, 5} and the cursor at {1, 3}, is therefore read from {1, 3} to {2, 5}.
    return m_lines->text(position(std::min(m_anchor, m_cursor)),
                         position(std::max(m_anchor, m_cursor)));
}

void ReportView::selectAll()
{
    // The second point is the end of the text, after the last LF. The cursor lands there, so the
    // view scrolls to the end as well.
    select({}, {lastLine(), 0});
}

void ReportView::copy() const
{
    // With nothing selected the clipboard keeps what it had.
    if (!hasSelection())
        return;
    // The two positions are worked out now, so moving the cursor later does not change what is
    // pasted. The clipboard takes ownership of the object.
    QGuiApplication::clipboard()->setMimeData(new SelectionData(
        m_lines, position(std::min(m_anchor, m_cursor)), position(std::max(m_anchor, m_cursor))));
}

void ReportView::moveCursor(Point to, bool keepAnchor)
{
    place(to, keepAnchor ? m_anchor : to);
}

void ReportView::select(Point from, Point to)
{
    place(to, from);
}

ReportView::Point ReportView::clamped(Point point) const
{
    // The line is brought into range first, because its length is the limit for the column.
    point.line = std::clamp<qsizetype>(point.line, 0, lastLine());
    point.column = std::clamp<qint64>(point.column, 0, m_lines->length(point.line));
    return point;
}

// Apart from the reset in setLines, every change of the cursor or the anchor comes through here.
// That keeps both within the text, the view on the cursor and a screen reader informed.
void ReportView::place(Point cursor, Point anchor)
{
    // The old state is kept for the comparisons below, which decide what is announced.
    const Point before = m_cursor;
    const Point selectedFrom = std::min(m_anchor, m_cursor);
    const Point selectedTo = std::max(m_anchor, m_cursor);
    m_cursor = clamped(cursor);
    m_anchor = clamped(anchor);
    scrollTo(m_cursor);
    viewport()->update();
    if (!QAccessible::isActive())
        return;
    // Accessible offsets are int while positions are 64-bit, so whatever lies further on is
    // reported as INT_MAX.
    auto offset = [this](Point p) {
        return static_cast<int>(std::min<qint64>(position(p), INT_MAX));
    };
    if (m_cursor != before) {
        QAccessibleTextCursorEvent moved(this, offset(m_cursor));
        QAccessible::updateAccessibility(&moved);
    }
    const Point from = std::min(m_anchor, m_cursor);
    const Point to = std::max(m_anchor, m_cursor);
    // A plain cursor move changes both ends but is empty before and after, so it sends no
    // selection event. Dropping a selection from 3 to 8 with the cursor at 8 does send one, with 8
    // and 8.
    if ((from != selectedFrom || to != selectedTo) && (from != to || selectedFrom != selectedTo)) {
        QAccessibleTextSelectionEvent selected(this, offset(from), offset(to));
        QAccessible::updateAccessibility(&selected);
    }
}

qint64 ReportView::position(Point point) const
{
    // The LF of each line counts as a character. In "ab", LF, "cde", LF the second line starts at
    // 3, so {1, 2} is position 5.
    return m_lines->lineStart(point.line) + point.column;
}

ReportView::Point ReportView::point(qint64 position) const
{
    const qsizetype line = m_lines->lineAt(position);
    // The reverse of position(). The column is held to the line's length, so the position of an LF
    // becomes the column just after the line's last character.
    return {line,
            std::clamp<qint64>(position - m_lines->lineStart(line), 0, m_lines->length(line))};
}

QRect ReportView::characterRect(Point point) const
{
    // Counted from the first visible line and column, so a point scrolled out of view gets
    // coordinates outside the viewport. The cell width may be a fraction: with 7.5, the second
    // visible column spans 11.5 to 19 and the rectangle is widened to 11 to 19.
    const qreal x = kMargin + static_cast<qreal>(point.column - firstVisibleColumn()) * m_cell;
    const qreal y = kMargin + static_cast<qreal>(point.line - firstVisibleLine()) *
                                  static_cast<qreal>(m_lineHeight);
    return QRectF(x, y, m_cell, m_lineHeight).toAlignedRect();
}

ReportView::Point ReportView::pointAt(QPoint at) const
{
    const auto row =
        static_cast<qsizetype>(std::floor(static_cast<qreal>(at.y() - kMargin) / m_lineHeight));
    const qsizetype line = std::clamp<qsizetype>(firstVisibleLine() + row, 0, lastLine());
    // Rounds to the nearest gap between characters, so a click on the right half of one puts the
    // cursor after it. With a cell of 8, x = 15 gives column 1 and x = 17 gives column 2.
    const auto column = firstVisibleColumn() + std::llround((at.x() - kMargin) / m_cell);
    return {line, std::clamp<qint64>(column, 0, m_lines->length(line))};
}

qsizetype ReportView::firstVisibleLine() const
{
    // The vertical bar counts whole lines and the horizontal one whole columns, not pixels.
    return verticalScrollBar()->value();
}

qint64 ReportView::firstVisibleColumn() const
{
    return horizontalScrollBar()->value();
}

int ReportView::visibleLines() const
{
    // At least one even in a tiny box, so that a page step still moves. A height of 100 with lines
    // of 15 gives 92 / 15, that is 6.
    return std::max(1, (viewport()->height() - 2 * kMargin) / m_lineHeight);
}

int ReportView::visibleColumns() const
{
    return std::max(1, static_cast<int>((viewport()->width() - 2 * kMargin) / m_cell));
}

void ReportView::scrollTo(Point point)
{
    const qsizetype first = firstVisibleLine();
    if (point.line < first)
        verticalScrollBar()->setValue(static_cast<int>(point.line));
    else if (point.line >= first + visibleLines())
        verticalScrollBar()->setValue(static_cast<int>(point.line - visibleLines() + 1));
    // The cursor may stand after the last column that fits, in the margin.
    // Going left past the edge shows half a box of what stands before.
    const qint64 left = firstVisibleColumn();
    // With 25 columns visible from column 40, column 39 moves the view to 27, and column 70 moves
    // it to 45. Column 65 stands just after the last one that fits and moves nothing.
    if (point.column < left)
        horizontalScrollBar()->setValue(
            static_cast<int>(std::max<qint64>(0, point.column - visibleColumns() / 2)));
    else if (point.column > left + visibleColumns())
        horizontalScrollBar()->setValue(static_cast<int>(point.column - visibleColumns()));
}

void ReportView::updateScrollBars()
{
    // The line after the last LF is one of the lines, as in any text box.
    const qsizetype rows = lastLine() + 1;
    // The last value puts the end line at the bottom: 100 lines make 101 rows, so with 6 visible
    // the range ends at 95.
    verticalScrollBar()->setRange(0,
                                  static_cast<int>(std::max<qsizetype>(0, rows - visibleLines())));
    verticalScrollBar()->setPageStep(visibleLines());
    verticalScrollBar()->setSingleStep(1);
    const qint64 wider = m_lines->longestLength() - visibleColumns();
    // The bar takes an int, hence the upper limit. A longest line that fits gives a range of 0,
    // and the bar hides.
    horizontalScrollBar()->setRange(0, static_cast<int>(std::clamp<qint64>(wider, 0, INT_MAX)));
    horizontalScrollBar()->setPageStep(visibleColumns());
    horizontalScrollBar()->setSingleStep(1);
}

bool ReportView::event(QEvent* event)
{
    // Copying and selecting are the box's own whatever shortcuts the window
    // has.
    if (event->type() == QEvent::ShortcutOverride) {
        // Accepting the override makes the toolkit deliver the key as an ordinary press, which
        // keyPressEvent then handles, instead of firing a window shortcut.
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->matches(QKeySequence::Copy) || key->matches(QKeySequence::SelectAll)) {
            event->accept();
            return true;
        }
    }
    return QAbstractScrollArea::event(event);
}

void ReportView::paintEvent(QPaintEvent*)
{
    QPainter painter(viewport());
    painter.setFont(font());
    const qsizetype first = firstVisibleLine();
    // A line cut by the lower edge is painted too.
    const int rows = (viewport()->height() - kMargin) / m_lineHeight + 1;
    for (int row = 0; row < rows && first + row <= lastLine(); ++row)
        paintLine(painter, first + row, kMargin + row * m_lineHeight);

    // The cursor is painted after the lines, so the selection band does not cover it.
    if (hasFocus() && m_cursor.line >= first && m_cursor.line < first + rows) {
        const QRect at = characterRect(m_cursor);
        painter.fillRect(QRect(at.left(), at.top(), 1, m_lineHeight),
                         palette().color(QPalette::Text));
    }
}

void ReportView::paintLine(QPainter& painter, qsizetype line, int y) const
{
    const qint64 left = firstVisibleColumn();
    // The two extra columns are for the cell cut by the right edge and for the margin after it.
    const int columns = visibleColumns() + 2;
    const QString shown = cells(m_lines->lineText(line, left, columns));
    // drawText wants the baseline, while y is the top of the line.
    const QPointF baseline(kMargin, y + QFontMetricsF(font()).ascent());
    painter.setPen(palette().color(QPalette::Text));
    painter.drawText(baseline, shown);

    const Point from = std::min(m_anchor, m_cursor);
    const Point to = std::max(m_anchor, m_cursor);
    if (from == to || line < from.line || line > to.line)
        return;
    // A selected line end is marked as one more cell.
    const qint64 start = (line == from.line ? from.column : 0) - left;
    const qint64 end = (line == to.line ? to.column : m_lines->length(line) + 1) - left;
    // Limited to the columns on screen, so what is scrolled off on either side adds nothing to the
    // band, however long the line.
    const qreal a = static_cast<qreal>(std::clamp<qint64>(start, 0, columns));
    const qreal b = static_cast<qreal>(std::clamp<qint64>(end, 0, columns));
    if (b <= a)
        return;
    const QRectF band(kMargin + a * m_cell, y, (b - a) * m_cell, m_lineHeight);
    painter.fillRect(band, palette().color(QPalette::Highlight));
    painter.save();
    painter.setClipRect(band);
    painter.setPen(palette().color(QPalette::HighlightedText));
    // The same text is drawn again from the same baseline but clipped to the band, so only the
    // colour changes and no character shifts. The restore lifts the clip before the next line is
    // painted.
    painter.drawText(baseline, shown);
    painter.restore();
}

void ReportView::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    updateScrollBars();
}

void ReportView::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::FontChange)
        updateMetrics();
    QAbstractScrollArea::changeEvent(event);
}

void ReportView::updateMetrics()
{
    // Fixed pitch: one width for every character, the letter spacing the
    // window gives the font included.
    m_cell = std::max<qreal>(1, QFontMetricsF(font()).horizontalAdvance(u"0"_s));
    m_lineHeight = std::max(1, QFontMetrics(font()).height());
    updateScrollBars();
    viewport()->update();
}

void ReportView::keyPressEvent(QKeyEvent* event)
{
    if (event->matches(QKeySequence::Copy)) {
        copy();
        return;
    }
    if (event->matches(QKeySequence::SelectAll)) {
        selectAll();
        return;
    }
    if (moveByKey(event))
        return;
    // Nothing typed changes the report; Tab moves on to the next control.
    event->ignore();
}

// Forwards it passes the rest of the word and then the gap; backwards it passes the gap and then
// the word. In "ab, cd" column 1 leads forwards to 4, and column 4 leads back to 0.
ReportView::Point ReportView::wordStart(Point from, int direction) const
{
    const qint64 length = m_lines->length(from.line);
    if (direction > 0) {
        // At the end of a line the next stop is the start of the following one; at the end of the
        // text the point stays.
        if (from.column >= length)
            return from.line < lastLine() ? Point{from.line + 1, 0} : from;
        // A word or gap longer than the reach stops the move where the piece read ends, and the
        // next key press carries on from there.
        const QString ahead = m_lines->lineText(from.line, from.column, kWordReach);
        qsizetype i = 0;
        while (i < ahead.size() && inWord(ahead[i]))
            ++i;
        while (i < ahead.size() && !inWord(ahead[i]))
            ++i;
        return {from.line, from.column + i};
    }
    if (from.column == 0)
        return from.line > 0 ? Point{from.line - 1, m_lines->length(from.line - 1)} : from;
    const qint64 start = std::max<qint64>(0, from.column - kWordReach);
    const QString behind = m_lines->lineText(from.line, start, from.column - start);
    qsizetype i = behind.size();
    while (i > 0 && !inWord(behind[i - 1]))
        --i;
    while (i > 0 && inWord(behind[i - 1]))
        --i;
    // i counts within the piece read, so the piece's own start is added back.
    return {from.line, start + i};
}

void ReportView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QAbstractScrollArea::mousePressEvent(event);
        return;
    }
    moveCursor(pointAt(event->position().toPoint()),
               event->modifiers().testFlag(Qt::ShiftModifier));
    m_wantedColumn = m_cursor.column;
    m_dragging = true;
}

void ReportView::mouseMoveEvent(QMouseEvent* event)
{
    // A move event names no button of its own, so the held ones are asked for.
    if (!m_dragging || !event->buttons().testFlag(Qt::LeftButton)) {
        QAbstractScrollArea::mouseMoveEvent(event);
        return;
    }
    dragTo(event->position().toPoint());
}

void ReportView::dragTo(QPoint at)
{
    // Kept for the timer: a mouse held still outside the box sends no further moves.
    m_dragAt = at;
    // Beyond the edge the view moves on by itself while the button is held.
    if (viewport()->rect().contains(at))
        m_dragScroll.stop();
    else if (!m_dragScroll.isActive())
        m_dragScroll.start(kDragScrollMs, this);
    moveCursor(pointAt(at), true);
    m_wantedColumn = m_cursor.column;
}

void ReportView::timerEvent(QTimerEvent* event)
{
    if (event->timerId() != m_dragScroll.timerId()) {
        QAbstractScrollArea::timerEvent(event);
        return;
    }
    if (!m_dragging) {
        m_dragScroll.stop();
        return;
    }
    // The same spot now lies over other text, because the view has moved, so each tick selects
    // further until pointAt reaches the end of the text.
    dragTo(m_dragAt);
}

void ReportView::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !m_dragging) {
        QAbstractScrollArea::mouseReleaseEvent(event);
        return;
    }
    m_dragging = false;
    m_dragScroll.stop();
    // What the mouse selected is the desktop's selection, pasted with the
    // middle button.
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (hasSelection() && clipboard->supportsSelection())
        clipboard->setMimeData(new SelectionData(m_lines, position(std::min(m_anchor, m_cursor)),
                                                 position(std::max(m_anchor, m_cursor))),
                               QClipboard::Selection);
}

void ReportView::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QAbstractScrollArea::mouseDoubleClickEvent(event);
        return;
    }
    const Point at = pointAt(event->position().toPoint());
    // The piece starts up to kWordReach before the click, and begin and end are indexes into it.
    // In "x ab.c y" a click at column 4 spreads to columns 2 and 6. With no word character on
    // either side both stay put, and only the cursor moves.
    const qint64 start = std::max<qint64>(0, at.column - kWordReach);
    const QString around = m_lines->lineText(at.line, start, 2 * kWordReach);
    qsizetype begin = at.column - start;
    qsizetype end = begin;
    while (begin > 0 && inWord(around[begin - 1]))
        --begin;
    while (end < around.size() && inWord(around[end]))
        ++end;
    select({at.line, start + begin}, {at.line, start + end});
    m_wantedColumn = m_cursor.column;
}

void ReportView::contextMenuEvent(QContextMenuEvent* event)
{
    // The toolkit's own words for the two things a read-only box offers,
    // as its text boxes say them in the desktop's language.
    QMenu menu(this);
    // The tab makes the menu show the key in its shortcut column. It is only text there; the key
    // itself is handled by keyPressEvent.
    auto withKey = [](const char* text, QKeySequence::StandardKey key) {
        return QCoreApplication::translate("QWidgetTextControl", text) + u'\t' +
               QKeySequence(key).toString(QKeySequence::NativeText);
    };
    QAction* copying =
        menu.addAction(withKey("&Copy", QKeySequence::Copy), this, &ReportView::copy);
    copying->setEnabled(hasSelection());
    menu.addSeparator();
    menu.addAction(withKey("Select All", QKeySequence::SelectAll), this, &ReportView::selectAll);
    menu.exec(event->globalPos());
}

void ReportView::focusInEvent(QFocusEvent* event)
{
    QAbstractScrollArea::focusInEvent(event);
    // The cursor is painted only while the box has the focus, so gaining or losing it needs a
    // repaint.
    viewport()->update();
}

void ReportView::focusOutEvent(QFocusEvent* event)
{
    QAbstractScrollArea::focusOutEvent(event);
    viewport()->update();
}

void ReportView::scrollContentsBy(int, int)
{
    // The bars count lines and columns, so the distances passed in are not pixels by which the
    // picture could be shifted. The visible part is painted anew instead.
    viewport()->update();
}

} // namespace cifernok
