// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/simulated_time.h"
#include "support/fixed_rows.h"
#include "ui/parent/class_mistakes_view.h"
#include "ui/parent/overview_model.h"
#include "ui/parent/overview_window.h"

#include <QAccessible>
#include <QApplication>
#include <QFileInfo>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace cifernok {
namespace {

using namespace Qt::Literals::StringLiterals;

// Checks the tab of the overview window that gathers the whole class's mistakes by kind. Rows
// built by child go through a fixed source into the window, so no copies have to be written to
// disk. The tests then read the result from the tab's table and from the list of children beneath
// a chosen kind, and drive both by keyboard. The clock is simulated and stands at this moment,
// from which the rows' dates are counted back.
const QDateTime kNow(QDate(2027, 1, 3), QTime(10, 0));

// Builds a row with a single kind of mistake, made the given number of times. Start and copy both
// lie one day before kNow. The folder is derived from the name, so two calls with one name
// describe the same child, which the update at the end of the last test relies on.
ChildRow child(const QString& name, ErrorKind kind, qsizetype times)
{
    ChildRow row;
    row.folder = name + u" (pc)"_s;
    row.name = name;
    row.computer = u"pc"_s;
    row.lastStart = kNow.addDays(-1);
    row.lastCopy = kNow.addDays(-1);
    // The counts are indexed by the enum's value; the other kinds keep what a new ChildRow holds.
    row.kindsLastMonth[std::size_t(kind)] = times;
    return row;
}

// Reads the texts through the model in its row order, so a comparison with the result checks the
// sorting as well.
QStringList column(const QAbstractItemModel& model, int column)
{
    QStringList texts;
    for (int row = 0; row < model.rowCount(); ++row)
        texts << model.index(row, column).data().toString();
    return texts;
}

class OverviewClassMistakes : public ::testing::Test
{
protected:
    std::unique_ptr<OverviewWindow> open(std::vector<ChildRow> rows)
    {
        ChildRowSource source = test::fixedRows(std::move(rows));
        auto window = std::make_unique<OverviewWindow>(
            folder.path(), OverviewServices{.time = time, .rows = std::move(source)});
        window->show();
        return window;
    }

    QTemporaryDir folder;
    SimulatedTime time{kNow};
};

TEST_F(OverviewClassMistakes, TheSecondTabListsTheKindsAndTheTableKeepsItsPlace)
{
    // Slip is made 3 + 5 = 8 times by two children and CarryError 4 times by one, so Slip is
    // expected first. Within Slip, Борис with 5 stands before Аня with 3, against the order in
    // which they are passed.
    auto window = open({child(u"Аня"_s, ErrorKind::Slip, 3), child(u"Борис"_s, ErrorKind::Slip, 5),
                        child(u"Вера"_s, ErrorKind::CarryError, 4)});
    QTabWidget* tabs = window->tabs();
    ASSERT_EQ(tabs->count(), 2);
    EXPECT_EQ(tabs->tabText(0), u"Ученики"_s);
    EXPECT_EQ(tabs->tabText(1), u"Ошибки класса"_s);
    EXPECT_EQ(tabs->widget(0), window->table());
    EXPECT_EQ(window->table()->objectName(), u"Table1"_s);
    EXPECT_EQ(window->findChild<QLineEdit*>(u"Text1"_s), window->search());

    QTableView* kinds = window->classMistakes()->table();
    // With this off, Tab moves the focus out of the table instead of from cell to cell.
    EXPECT_FALSE(kinds->tabKeyNavigation());
    EXPECT_FALSE(kinds->horizontalHeader()->isHidden());
    EXPECT_EQ(kinds->model()->headerData(0, Qt::Horizontal).toString(), u"Вид ошибки"_s);
    EXPECT_EQ(kinds->accessibleName(), u"Ошибки класса"_s);
    EXPECT_EQ(column(*kinds->model(), 0),
              QStringList({QString::fromUtf16(errorKindInfo(ErrorKind::Slip).name),
                           QString::fromUtf16(errorKindInfo(ErrorKind::CarryError).name)}));
    EXPECT_EQ(column(*kinds->model(), 2), QStringList({u"Борис, Аня"_s, u"Вера"_s}));
}

// A kind the whole class makes names thirty children; their names wrap
// within the table's width, so that the counts after them stay in sight.
TEST_F(OverviewClassMistakes, AWholeClassesNamesWrapAndLeaveTheCountsInSight)
{
    std::vector<ChildRow> rows;
    // Nine names of 15 characters and 21 of 16, joined by a comma and a space, make 529
    // characters, far more than one line of a window 1000 pixels wide can hold.
    for (int i = 0; i < 30; ++i)
        rows.push_back(child(u"Ученица номер %1"_s.arg(i + 1), ErrorKind::Slip, 3));
    auto window = open(std::move(rows));
    window->resize(1000, 700);
    // The page has to be the current one before it is measured, since a tab widget lays out only
    // the page it shows.
    window->tabs()->setCurrentWidget(window->classMistakes());
    QTableView* kinds = window->classMistakes()->table();
    const int last = kinds->model()->columnCount() - 1;
    // The last column's left edge must lie inside the viewport, so that it begins in sight without
    // scrolling sideways.
    EXPECT_LT(kinds->columnViewportPosition(last), kinds->viewport()->width());
    // Taller than two lines of text, which a row whose names did not wrap would not need.
    EXPECT_GT(kinds->rowHeight(0), 2 * kinds->fontMetrics().height());
}

TEST_F(OverviewClassMistakes, CtrlTabAndCtrlPageDownSwitchTheTabs)
{
    auto window = open({child(u"Аня"_s, ErrorKind::Slip, 3)});
    QApplication::setActiveWindow(window.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    QTabWidget* tabs = window->tabs();
    QTest::keyClick(window->table(), Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(tabs->currentIndex(), 1);
    // Going forward from the last tab wraps to the first, and the Page Up below wraps back from
    // the first to the last. The keys go to three different widgets, so the switch must work
    // wherever the focus is.
    QTest::keyClick(window->classMistakes()->table(), Qt::Key_PageDown, Qt::ControlModifier);
    EXPECT_EQ(tabs->currentIndex(), 0);
    QTest::keyClick(window->search(), Qt::Key_PageUp, Qt::ControlModifier);
    EXPECT_EQ(tabs->currentIndex(), 1);
}

// Enter on a kind lists its children with their times; a copy read again
// changes the list of the kind shown.
TEST_F(OverviewClassMistakes, EnterOnAKindListsItsChildren)
{
    auto window =
        open({child(u"Аня"_s, ErrorKind::Slip, 3), child(u"Борис"_s, ErrorKind::Slip, 5)});
    QApplication::setActiveWindow(window.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    window->tabs()->setCurrentIndex(1);
    QTableView* kinds = window->classMistakes()->table();
    kinds->setFocus();
    // Enter acts on the current row, so one is chosen first; row 0 is the only kind here, Slip.
    kinds->setCurrentIndex(kinds->model()->index(0, 0));
    QTest::keyClick(kinds, Qt::Key_Return);
    QListWidget* list = window->classMistakes()->children();
    ASSERT_EQ(list->count(), 2);
    // Most times first. The Russian word changes with the number: 5 and 7 take "раз", 3 takes
    // "раза".
    EXPECT_EQ(list->item(0)->text(), u"Борис — 5 раз"_s);
    EXPECT_EQ(list->item(1)->text(), u"Аня — 3 раза"_s);

    // Raises Аня from 3 to 7, past the 5 of Борис, so the open list must both change its number
    // and reorder. A count still at 2 shows that she is not listed twice.
    ChildRow more = child(u"Аня"_s, ErrorKind::Slip, 7);
    const_cast<OverviewModel&>(window->model()).updateRow(more);
    ASSERT_EQ(list->count(), 2);
    EXPECT_EQ(list->item(0)->text(), u"Аня — 7 раз"_s);
}

} // namespace
} // namespace cifernok
