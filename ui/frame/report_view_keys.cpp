// SPDX-License-Identifier: GPL-3.0-or-later

#include "report_view.h"

#include <QKeyEvent>
#include <QKeySequence>
#include <QScrollBar>
#include <algorithm>
#include <climits>
#include <functional>

// The keys that move the cursor and the selection through the report.
namespace cifernok {

// A key that moves the cursor, and the key that moves it the same way
// carrying the selection along.
struct ReportView::KeyMove
{
    QKeySequence::StandardKey move;
    QKeySequence::StandardKey select;
    // Called only for the row whose key matched, so the other targets are never worked out.
    std::function<Point()> target;
    qsizetype scroll; // lines the view moves with the cursor; 0: none
    // Set for the moves up and down, which leave m_wantedColumn alone so that a short line on the
    // way does not lose it.
    bool keepsColumn;
};

bool ReportView::moveByKey(QKeyEvent* event)
{
    // The first row that matches wins, and the rest are not tried.
    for (const KeyMove& move : keyMoves(event)) {
        const bool selecting = event->matches(move.select);
        if (!selecting && !event->matches(move.move))
            continue;
        const Point target = move.target();
        if (move.scroll != 0)
            verticalScrollBar()->setValue(static_cast<int>(
                std::clamp<qsizetype>(firstVisibleLine() + move.scroll, 0, INT_MAX)));
        moveCursor(target, selecting);
        // Read after the move, so it is the column the cursor really got.
        if (!move.keepsColumn)
            m_wantedColumn = m_cursor.column;
        return true;
    }
    return false;
}

// The rows hold the event's pointer and this view, so the table is good only while that event is
// being handled.
std::vector<ReportView::KeyMove> ReportView::keyMoves(const QKeyEvent* event) const
{
    using Key = QKeySequence;
    const Point from = std::min(m_anchor, m_cursor);
    const Point to = std::max(m_anchor, m_cursor);
    const qsizetype page = visibleLines();
    return {
        // Without Shift an arrow takes the cursor to that end of the selection.
        {Key::MoveToNextChar, Key::SelectNextChar,
         [=, this] {
             // With 3 to 8 selected, Right goes to 8 and the key for the previous character to 3,
             // not one step beyond.
             return hasSelection() && !event->modifiers().testFlag(Qt::ShiftModifier)
                        ? to
                        : nextCharacter();
         },
         0, false},
        {Key::MoveToPreviousChar, Key::SelectPreviousChar,
         [=, this] {
             return hasSelection() && !event->modifiers().testFlag(Qt::ShiftModifier)
                        ? from
                        : previousCharacter();
         },
         0, false},
        {Key::MoveToNextWord, Key::SelectNextWord, [this] { return wordStart(m_cursor, 1); }, 0,
         false},
        {Key::MoveToPreviousWord, Key::SelectPreviousWord,
         [this] { return wordStart(m_cursor, -1); }, 0, false},
        {Key::MoveToNextLine, Key::SelectNextLine, [this] { return linesAway(1); }, 0, true},
        {Key::MoveToPreviousLine, Key::SelectPreviousLine, [this] { return linesAway(-1); }, 0,
         true},
        {Key::MoveToNextPage, Key::SelectNextPage, [=, this] { return linesAway(page); }, page,
         true},
        {Key::MoveToPreviousPage, Key::SelectPreviousPage, [=, this] { return linesAway(-page); },
         -page, true},
        {Key::MoveToStartOfLine, Key::SelectStartOfLine,
         [this] {
             return Point{m_cursor.line, 0};
         },
         0, false},
        {Key::MoveToEndOfLine, Key::SelectEndOfLine,
         [this] {
             return Point{m_cursor.line, m_lines->length(m_cursor.line)};
         },
         0, false},
        {Key::MoveToStartOfDocument, Key::SelectStartOfDocument, [] { return Point{}; }, 0, false},
        {Key::MoveToEndOfDocument, Key::SelectEndOfDocument,
         [this] {
             // The end of the text is column 0 of the line after the last.
             return Point{lastLine(), 0};
         },
         0, false},
    };
}

ReportView::Point ReportView::nextCharacter() const
{
    // Passing a line's end is a step of its own, to the start of the next line. At the end of the
    // text the cursor stays.
    if (m_cursor.column < m_lines->length(m_cursor.line))
        return Point{m_cursor.line, m_cursor.column + 1};
    return m_cursor.line < lastLine() ? Point{m_cursor.line + 1, 0} : m_cursor;
}

ReportView::Point ReportView::previousCharacter() const
{
    if (m_cursor.column > 0)
        return Point{m_cursor.line, m_cursor.column - 1};
    return m_cursor.line > 0 ? Point{m_cursor.line - 1, m_lines->length(m_cursor.line - 1)}
                             : m_cursor;
}

// As many lines up or down as by says, in the column the cursor keeps.
ReportView::Point ReportView::linesAway(qsizetype by) const
{
    const qsizetype line = std::clamp<qsizetype>(m_cursor.line + by, 0, lastLine());
    // With 30 as the wanted column, lines of 40, 5 and 40 characters put the cursor at 30, 5 and
    // 30 again.
    return Point{line, std::min(m_wantedColumn, m_lines->length(line))};
}

} // namespace cifernok
