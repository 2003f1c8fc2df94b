// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "records/report_lines.h"

#include <QAbstractScrollArea>
#include <QBasicTimer>
#include <memory>
#include <vector>

namespace cifernok {

// The report box: a read-only box of many lines in a fixed-pitch font, with
// a vertical scroll bar, whose text can be selected and copied but not
// changed. It paints only the lines on screen and of them only the columns
// that fit, read from the report's lines when they are painted, so a report
// of any size, or a line of a megabyte, costs no more than the box holds. A
// line wider than the box is cut at its edge; a horizontal scroll bar then
// shows, and the cursor takes the view along sideways.
//
// The text is the report's lines, each ended by LF. Positions are a line and
// a column in it; the line after the last stands for the end of the text.
// A screen reader reads it through the accessible text interface.
class ReportView : public QAbstractScrollArea
{
    Q_OBJECT
public:
    struct Point
    {
        qsizetype line = 0;
        qint64 column = 0;
        auto operator<=>(const Point&) const = default;
    };

    explicit ReportView(QWidget* parent = nullptr);
    ~ReportView() override;

    // None: the empty box. The cursor goes to the start, the selection away.
    void setLines(std::shared_ptr<const ReportLines> lines);
    const ReportLines& lines() const { return *m_lines; }

    // Every line, each ended by LF.
    QString text() const { return m_lines->wholeText(); }
    QString selectedText() const;
    bool hasSelection() const { return m_anchor != m_cursor; }
    void selectAll();
    // Puts the selection on the clipboard; its text is made when it is
    // pasted.
    void copy() const;

    Point cursor() const { return m_cursor; }
    Point anchor() const { return m_anchor; }
    // Moves the cursor there, taking the view along; keepAnchor selects from
    // the other end as Shift does.
    void moveCursor(Point to, bool keepAnchor = false);
    // Selects from one point to the other, the cursor at the second.
    void select(Point from, Point to);
    // Moves the view as little as it takes to show the point.
    void scrollTo(Point point);

    qint64 position(Point point) const;
    Point point(qint64 position) const;

    // Where a character is painted, in the viewport's coordinates; the
    // character under a point of the viewport.
    QRect characterRect(Point point) const;
    Point pointAt(QPoint at) const;
    qsizetype firstVisibleLine() const;
    qint64 firstVisibleColumn() const;
    // Lines that fit whole.
    int visibleLines() const;
    int visibleColumns() const;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void timerEvent(QTimerEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    void place(Point cursor, Point anchor);
    Point clamped(Point point) const;
    struct KeyMove;
    bool moveByKey(QKeyEvent* event);
    // Every key that moves the cursor, for event as it stands.
    std::vector<KeyMove> keyMoves(const QKeyEvent* event) const;
    Point nextCharacter() const;
    Point previousCharacter() const;
    Point linesAway(qsizetype by) const;
    void dragTo(QPoint at);
    void updateMetrics();
    void updateScrollBars();
    void paintLine(QPainter& painter, qsizetype line, int y) const;
    Point wordStart(Point from, int direction) const;
    qsizetype lastLine() const { return m_lines->count(); }

    std::shared_ptr<const ReportLines> m_lines;
    Point m_cursor;
    Point m_anchor;
    qint64 m_wantedColumn = 0; // where Up and Down keep to
    qreal m_cell = 8;          // the width of every character
    int m_lineHeight = 15;
    bool m_dragging = false;
    QPoint m_dragAt;
    QBasicTimer m_dragScroll;
};

} // namespace cifernok
