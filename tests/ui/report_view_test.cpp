// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/frame/report_view.h"

#include "oversight/report_text.h"
#include "platform/data_directory.h"
#include "platform/simulated_time.h"
#include "records/report_log.h"
#include "support/file_bytes.h"
#include "support/plain_reading.h"
#include "ui/frame/fonts.h"
#include "ui/frame/twips.h"

#include "support/case_names.h"
#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFontMetricsF>
#include <QRandomGenerator>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace cifernok {
namespace {

using test::PrintTo;
using Point = ReportView::Point;

// A report box as the report window lays it out, over a report file of a
// temporary data directory.
class ReportViewTest : public ::testing::Test
{
protected:
    // Lays the view out and waits until it is the active window, since the tests send it keys and
    // read its cursor. The font must be set before anything is measured: the column and pixel
    // checks below count on equal cells.
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // The report window's font, spaced to its grid of eight pixels.
        QFont font = courier(9.75);
        // The spacing is whatever the digit's own width lacks of eight pixels: a digit 7.8 wide
        // gets 0.2 more, one 8.2 wide gets 0.2 less.
        font.setLetterSpacing(QFont::AbsoluteSpacing,
                              8.0 - QFontMetricsF(font).horizontalAdvance(u'0'));
        view.setFont(font);
        view.setGeometry(twipsRect(165, 540, 6420, 4380));
        view.show();
        QApplication::setActiveWindow(&view);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&view));
    }

    DataDirectory data() const { return DataDirectory(dir.path()); }

    // The view shows the report of these bytes.
    void show(const QByteArray& bytes)
    {
        // The file is written before it is read, and a second call in a test replaces the whole
        // report.
        writeFileBytes(data().reportPath(), bytes);
        view.setLines(std::make_shared<const ReportLines>(ReportLines::read(data().reportPath())));
    }

    // The lines of a report of many numbered lines.
    static QByteArray numberedLines(int count)
    {
        QByteArray bytes;
        for (int i = 0; i < count; ++i)
            bytes += "line " + QByteArray::number(i) + "\r\n";
        return bytes;
    }

    // The middle of a character on the screen, in the viewport's coordinates.
    QPoint at(Point point) const { return view.characterRect(point).center() - QPoint(3, 0); }

    // Declared before the view, so the directory is removed only after the view is gone.
    QTemporaryDir dir;
    ReportView view;
};

// Reports of every kind, written by the report's own writer and by hand,
// shown line by line: the view's lines make the design's reading of the
// file, and that reading is also the plain one over the whole of its bytes.
TEST_F(ReportViewTest, ItsLinesAreTheDesignsReadingOfManySmallReports)
{
    // The pieces are joined with nothing between them, so "\r" followed by "\n" makes a line end
    // that neither has alone, and a quote or a comma can land at any place in a line.
    const QList<QByteArray> pieces{
        "\r\n",
        "\n",
        "\r",
        " ",
        ",",
        "\"",
        "a",
        "\xc2\xfb\xf5\xee\xe4",
        "\t",
        "\xa0",
        " 123.456    + 78.9     200.356        202.356\r\n",
        toWindows1251(u"Одно из двух: или решал вундеркинд,\r\n"),
    };
    SimulatedTime clock(QDateTime(QDate(2003, 12, 5), QTime(16, 2, 11)));
    const ReportLog log(data(), clock);
    // The seed alone decides the report, so the number in a failure message is enough to build the
    // same bytes again.
    for (quint32 seed = 0; seed < 300; ++seed) {
        QRandomGenerator random(seed);
        QByteArray bytes;
        // From 0 to 39 pieces, so an empty report is among the possible ones.
        const int count = random.bounded(40);
        for (int i = 0; i < count; ++i)
            bytes += pieces[random.bounded(static_cast<int>(pieces.size()))];
        // Some reports are read only in their newest part.
        const qint64 longest = seed % 5 == 0 && !bytes.isEmpty() ? random.bounded(bytes.size()) + 1
                                                                 : kLongestReportRead;
        // Every fifth seed with any bytes gets a limit between 1 and the size of the report: for
        // 10 bytes bounded() gives 0 to 9, and the added 1 keeps the limit from being zero. A
        // limit equal to the size cuts nothing.
        writeFileBytes(data().reportPath(), bytes);
        view.setLines(
            std::make_shared<const ReportLines>(ReportLines::read(data().reportPath(), longest)));

        // A line break is put after every line, the last one too, whether or not the file ends in
        // one; the box's text is built the same way.
        QString shown;
        for (qsizetype line = 0; line < view.lines().count(); ++line)
            shown += view.lines().lineText(line) + u'\n';
        // The log reads the same file anew with the same limit, so the two readings share the
        // bytes but not the result.
        const ReportItems items = log.readReportItems(longest);
        ASSERT_EQ(shown, reportBoxText(items)) << "seed " << seed;
        ASSERT_EQ(view.text(), shown) << "seed " << seed;
        // The plain reading gets just the newest bytes, and a flag telling whether older ones were
        // left out: of 100 bytes with a limit of 30 it gets the last 30 and true.
        const QString plain = plainReportText(bytes.last(std::min<qint64>(bytes.size(), longest)),
                                              bytes.size() > longest);
        ASSERT_EQ(items.text, plain) << "seed " << seed;
    }
}

TEST_F(ReportViewTest, SaysWhyWhenSomethingElseStandsInTheReportsPlace)
{
    // A directory under the report's name can be neither read nor written as a file, which makes
    // the reading fail without any change of permissions.
    ASSERT_TRUE(QDir().mkdir(data().reportPath()));
    view.setLines(std::make_shared<const ReportLines>(ReportLines::read(data().reportPath())));
    EXPECT_EQ(view.text(),
              u"Файл отчёта Setuplit.log не является обычным файлом: записи не ведутся.\n"_s);
    // The log must word the failure just as the view does, so the sentence cannot change in one
    // place only.
    EXPECT_EQ(view.text(), reportBoxText(ReportLog(data(), SimulatedTime()).readReportItems()));
}

TEST_F(ReportViewTest, AMouseDragSelectsAndCopiesTheTextBetween)
{
    show(numberedLines(5));
    QTest::mousePress(view.viewport(), Qt::LeftButton, {}, at({1, 2}));
    QTest::mouseMove(view.viewport(), at({3, 4}));
    QTest::mouseRelease(view.viewport(), Qt::LeftButton, {}, at({3, 4}));
    EXPECT_EQ(view.anchor(), (Point{1, 2}));
    EXPECT_EQ(view.cursor(), (Point{3, 4}));
    EXPECT_EQ(view.selectedText(), u"ne 1\nline 2\nline"_s);

    QTest::keyClick(&view, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), u"ne 1\nline 2\nline"_s);
    // What was copied stays on the clipboard whatever the box shows next.
    view.setLines({});
    EXPECT_EQ(QGuiApplication::clipboard()->text(), u"ne 1\nline 2\nline"_s);
    // Showing no report drops the selection too, as its points would lie in lines that are gone.
    EXPECT_FALSE(view.hasSelection());
}

TEST_F(ReportViewTest, ShiftedArrowsSelectAndPlainOnesTakeTheCursorToTheSelectionsEnd)
{
    // The first line has eight characters and the second two, so going down from column 3 has to
    // shorten the column.
    show("\xc2\xfb\xf5\xee\xe4 \xe8\xe7\r\nab\r\n");
    QTest::keyClick(&view, Qt::Key_Right);
    QTest::keyClick(&view, Qt::Key_Right, Qt::ShiftModifier);
    QTest::keyClick(&view, Qt::Key_Right, Qt::ShiftModifier);
    EXPECT_EQ(view.selectedText(), u"ых"_s);
    // The cursor goes from column 3 of the first line to column 2 of the second, the end of "ab";
    // the anchor stays at column 1.
    QTest::keyClick(&view, Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(view.selectedText(), u"ыход из\nab"_s) << "down keeps to a column the line has";
    QTest::keyClick(&view, Qt::Key_End, Qt::ShiftModifier);
    // One step right from the end of a line goes to the start of the next row, which adds the line
    // break to the selection.
    QTest::keyClick(&view, Qt::Key_Right, Qt::ShiftModifier);
    EXPECT_EQ(view.selectedText(), u"ыход из\nab\n"_s);
    // Without Shift the key only drops the selection and puts the cursor at its start, column 1;
    // it does not go one further left from there or from the old cursor.
    QTest::keyClick(&view, Qt::Key_Left);
    EXPECT_FALSE(view.hasSelection());
    EXPECT_EQ(view.cursor(), (Point{0, 1}));
    QTest::keyClick(&view, Qt::Key_Right, Qt::ShiftModifier | Qt::ControlModifier);
    EXPECT_EQ(view.selectedText(), u"ыход "_s) << "a word and the blank after it";
    // The anchor is still at column 1 while the cursor jumps back over it to column 0, so the
    // selection now lies on the other side of the anchor.
    QTest::keyClick(&view, Qt::Key_Home, Qt::ShiftModifier);
    EXPECT_EQ(view.selectedText(), u"В"_s);
}

TEST_F(ReportViewTest, SelectAllTakesEveryLineAndCopyPutsItOnTheClipboard)
{
    // The last line has no line break in the file, yet the selected text ends in one, as
    // view.text() does.
    show(numberedLines(3) + "last");
    QTest::keyClick(&view, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(view.selectedText(), u"line 0\nline 1\nline 2\nlast\n"_s);
    QTest::keyClick(&view, Qt::Key_Insert, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), view.text());
}

TEST_F(ReportViewTest, TheScrollingKeysTakeTheViewAlongWithTheCursor)
{
    show(numberedLines(1000));
    const int page = view.visibleLines();
    ASSERT_GT(page, 10);
    // The thousand lines and the empty row after them make 1001 rows, and the last page of them
    // starts at 1001 less the rows that fit.
    EXPECT_EQ(view.verticalScrollBar()->maximum(), 1001 - page);

    // Rows 0 to page - 1 are shown at first, so this many presses take the cursor just one row
    // below them, and the view follows by one.
    for (int i = 0; i < page; ++i)
        QTest::keyClick(&view, Qt::Key_Down);
    EXPECT_EQ(view.cursor().line, page);
    EXPECT_EQ(view.firstVisibleLine(), 1) << "the line below the last one shown";
    // Cursor and view move by the same page: with 20 rows shown, the cursor goes from 20 to 40 and
    // the first row from 1 to 21.
    QTest::keyClick(&view, Qt::Key_PageDown);
    EXPECT_EQ(view.cursor().line, 2 * page);
    EXPECT_EQ(view.firstVisibleLine(), 1 + page);
    QTest::keyClick(&view, Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(view.cursor(), (Point{1000, 0}));
    EXPECT_EQ(view.firstVisibleLine(), view.verticalScrollBar()->maximum());
    QTest::keyClick(&view, Qt::Key_PageUp);
    EXPECT_EQ(view.cursor().line, 1000 - page);
    QTest::keyClick(&view, Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(view.cursor(), (Point{0, 0}));
    EXPECT_EQ(view.firstVisibleLine(), 0);

    // The wheel turns the lines, three a notch, as in the toolkit's boxes.
    QWheelEvent wheel(QPointF(50, 50), view.mapToGlobal(QPointF(50, 50)), {}, QPoint(0, -120),
                      Qt::NoButton, {}, Qt::NoScrollPhase, false);
    // A delta of -120 is one notch towards the user. The view stands at row 0 after Ctrl+Home, so
    // the first row shown equals the number of rows turned.
    QApplication::sendEvent(view.viewport(), &wheel);
    EXPECT_EQ(view.firstVisibleLine(), QApplication::wheelScrollLines());
}

TEST_F(ReportViewTest, SelectingPastTheLowerEdgeScrollsOn)
{
    show(numberedLines(100));
    const int page = view.visibleLines();
    QTest::mousePress(view.viewport(), Qt::LeftButton, {}, at({0, 0}));
    // Five pixels below the viewport there is no row to point at, so the view has to scroll by
    // itself and take the cursor along.
    QTest::mouseMove(view.viewport(), QPoint(20, view.viewport()->height() + 5));
    EXPECT_GT(view.firstVisibleLine(), 0);
    EXPECT_EQ(view.cursor().line, view.firstVisibleLine() + page - 1) << "on the lowest line shown";
    const qsizetype reached = view.cursor().line;
    // The button is let go on the row already reached, so the release does not move the cursor to
    // another row.
    QTest::mouseRelease(view.viewport(), Qt::LeftButton, {}, at({reached, 0}));
    // The drag began at row 0, so the selection holds one line break for each row it went down.
    EXPECT_EQ(view.selectedText().count(u'\n'), reached);
}

TEST_F(ReportViewTest, ADoubleClickSelectsAWord)
{
    show(toWindows1251(u"Выход из программы в 16:31:50\r\n"));
    // Column 11 is the third letter of the word, which starts at column 9. The blanks around it
    // stay out, unlike with Ctrl+Shift+Right.
    QTest::mouseDClick(view.viewport(), Qt::LeftButton, {}, at({0, 11}));
    EXPECT_EQ(view.selectedText(), u"программы"_s);
}

// A line of a megabyte is painted as far as the box reaches; the end of it
// is a keystroke away, and the view goes along sideways.
TEST_F(ReportViewTest, ALongLineIsCutAtTheEdgeAndScrolledSideways)
{
    const qsizetype length = 1 << 20;
    // The filler is three characters short of the length to leave room for "end", so the line has
    // exactly 1048576 characters and its tail can be told from the rest.
    show("short\r\n" + QByteArray(length - 3, 'x') + "end\r\nshort");
    ASSERT_EQ(view.lines().length(1), length);
    EXPECT_EQ(view.horizontalScrollBar()->maximum(), length - view.visibleColumns());
    // Grabbing makes the view paint, here at column 0 and further down at the far end of the line.
    view.grab();
    QTest::keyClick(&view, Qt::Key_Down);
    QTest::keyClick(&view, Qt::Key_End);
    EXPECT_EQ(view.cursor(), (Point{1, length}));
    EXPECT_EQ(view.firstVisibleColumn(), length - view.visibleColumns());
    view.grab();
    QTest::keyClick(&view, Qt::Key_Left, Qt::ShiftModifier);
    QTest::keyClick(&view, Qt::Key_Left, Qt::ShiftModifier);
    QTest::keyClick(&view, Qt::Key_Left, Qt::ShiftModifier);
    EXPECT_EQ(view.selectedText(), u"end"_s);
    // The column has to fit the new line: the cursor comes from beyond a million to column 5, the
    // end of "short", and the view goes all the way back to the left.
    QTest::keyClick(&view, Qt::Key_Down);
    EXPECT_EQ(view.cursor(), (Point{2, 5}));
    EXPECT_EQ(view.firstVisibleColumn(), 0);
}

TEST_F(ReportViewTest, EveryColumnHasTheWidthOfOneCell)
{
    show(QByteArray(40, '0') + "\r\n\xc2\xfb\xf5\xee\xe4");
    const int cell = view.characterRect({0, 1}).left() - view.characterRect({0, 0}).left();
    // Column 40 is the place after the last digit, so this measures forty whole cells; any
    // rounding in a single cell would add up here.
    EXPECT_EQ(view.characterRect({0, 40}).left() - view.characterRect({0, 0}).left(), 40 * cell);
    EXPECT_EQ(view.fontMetrics().horizontalAdvance(QString(40, u'0')), 40 * cell);
    // Cyrillic letters must be as wide as the digit the spacing was worked out from.
    EXPECT_EQ(view.fontMetrics().horizontalAdvance(u"Выход"_s), 5 * cell);
    EXPECT_EQ(view.pointAt(at({1, 3})), (Point{1, 3}));
    // A point belongs to the nearest gap between characters: at() stays in the left half of the
    // cell and gives 3, while five pixels to the right is past the middle.
    EXPECT_EQ(view.pointAt(at({1, 3}) + QPoint(5, 0)), (Point{1, 4})) << "nearer the next one";
    // The last line has no line break in the file but is shown with one, so the text ends on the
    // row after it.
    EXPECT_EQ(view.pointAt(QPoint(1000, 1000)), (Point{2, 0})) << "the end of the text";
}

TEST_F(ReportViewTest, PaintsTheSelectionInTheHighlightColours)
{
    show("abc def\r\nghi\r\n");
    // This takes "def", the line end and "g". The end point is not included, so the cell at column
    // 1 of the second line keeps the base colour.
    view.select({0, 4}, {1, 1});
    // The viewport is grabbed rather than the whole view, because characterRect() counts from the
    // viewport's corner.
    const QImage shown = view.viewport()->grab().toImage();
    auto colourAt = [&](Point point) {
        // One pixel in from the cell's corner the background shows, clear of the strokes of most
        // letters.
        return QColor(shown.pixel(view.characterRect(point).topLeft() + QPoint(1, 1)));
    };
    const QColor highlight = view.palette().color(QPalette::Highlight);
    const QColor base = view.palette().color(QPalette::Base);
    EXPECT_EQ(colourAt({0, 3}), base);
    EXPECT_EQ(colourAt({0, 4}), highlight);
    EXPECT_EQ(colourAt({0, 7}), highlight) << "the selected line end";
    EXPECT_EQ(colourAt({1, 0}), highlight);
    EXPECT_EQ(colourAt({1, 1}), base);
    EXPECT_EQ(colourAt({1, 2}), base);
}

// Null when the view has no accessible interface or that one offers no text. Qt keeps and deletes
// the interface itself, so the caller must not.
QAccessibleTextInterface* textOf(ReportView* view)
{
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(view);
    return face ? face->textInterface() : nullptr;
}

// What a screen reader asks of a text box: its text, the line, word or
// character at a place, the cursor and the selection, and where they are.
TEST_F(ReportViewTest, AScreenReaderReadsItsLinesWordsAndCursor)
{
    show(toWindows1251(u"\r\nЗапуск программы  5 декабря 2003 г.\r\n 123.456    + 78.9\r\n"));
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(&view);
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(face->role(), QAccessible::EditableText);
    EXPECT_TRUE(face->state().multiLine);
    EXPECT_TRUE(face->state().readOnly);
    QAccessibleTextInterface* text = textOf(&view);
    ASSERT_NE(text, nullptr);
    // Offsets count over the whole text with one character for each line break: the empty first
    // line takes offset 0, the second line starts at 1 and the third at 37. The blank that opens
    // the sum's line in the file is not shown and has no offset.
    const QString whole = u"\nЗапуск программы  5 декабря 2003 г.\n123.456    + 78.9\n"_s;
    EXPECT_EQ(text->characterCount(), whole.size());
    EXPECT_EQ(text->text(0, text->characterCount()), whole);
    EXPECT_EQ(text->text(8, 17), u"программы"_s);

    int start = -1;
    int end = -1;
    EXPECT_EQ(text->textAtOffset(10, QAccessible::LineBoundary, &start, &end),
              u"Запуск программы  5 декабря 2003 г.\n"_s);
    // The line has 35 characters and its line break, so it runs from 1 up to, but not including,
    // 37.
    EXPECT_EQ(start, 1);
    EXPECT_EQ(end, 37);
    EXPECT_EQ(text->textAfterOffset(10, QAccessible::LineBoundary, &start, &end),
              u"123.456    + 78.9\n"_s);
    EXPECT_EQ(start, 37);
    // Reset, so that values left by the call before cannot pass for an answer of this one.
    start = end = -1;
    EXPECT_EQ(text->textBeforeOffset(40, QAccessible::LineBoundary, &start, &end),
              u"Запуск программы  5 декабря 2003 г.\n"_s);
    EXPECT_EQ(start, 1);
    EXPECT_EQ(text->textAtOffset(10, QAccessible::WordBoundary, &start, &end), u"программы"_s);
    EXPECT_EQ(start, 8);
    EXPECT_EQ(text->textAtOffset(10, QAccessible::CharBoundary, &start, &end), u"о"_s);
    // The offset after the last character is allowed but lies in no line, so the answer is empty.
    EXPECT_EQ(text->textAtOffset(whole.size(), QAccessible::LineBoundary, &start, &end), QString());

    EXPECT_EQ(text->cursorPosition(), 0);
    QTest::keyClick(&view, Qt::Key_Down);
    QTest::keyClick(&view, Qt::Key_Right);
    // Down goes to offset 1, the start of the second line, and Right to 2.
    EXPECT_EQ(text->cursorPosition(), 2);
    text->setCursorPosition(40);
    EXPECT_EQ(view.cursor(), (Point{2, 3}));
    text->setSelection(0, 8, 17);
    EXPECT_EQ(view.selectedText(), u"программы"_s);
    EXPECT_EQ(text->selectionCount(), 1);
    text->selection(0, &start, &end);
    EXPECT_EQ(start, 8);
    EXPECT_EQ(end, 17);
    text->removeSelection(0);
    EXPECT_EQ(text->selectionCount(), 0);

    const QRect rect = text->characterRect(10);
    // Offset 10 is column 9, as the line starts at 1. A screen reader works in screen coordinates,
    // so the view's own rectangle has to be mapped before the two are compared.
    EXPECT_EQ(rect.topLeft(), view.viewport()->mapToGlobal(view.characterRect({1, 9}).topLeft()));
    EXPECT_EQ(text->offsetAtPoint(rect.center() - QPoint(3, 0)), 10);
}

} // namespace
} // namespace cifernok
