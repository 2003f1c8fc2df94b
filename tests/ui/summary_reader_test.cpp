// SPDX-License-Identifier: GPL-3.0-or-later

#include "oversight/report_snapshot.h"
#include "ui/frame/report_view.h"
#include "ui/parent/summary_view.h"
#include "ui/parent/summary_window.h"

#include <QAccessible>
#include <QApplication>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace cifernok {
namespace {

using namespace Qt::Literals::StringLiterals;

// Two lost carries in one run of the fourth of December.
const QString kShown = u"\nЗапуск программы  4 декабря 2003 г. в 16:00:00\n\n"
                       u"123.456    + 78.9     201.356        202.356\n"
                       u"1.58       + 2.47     3.95           4.05\n"_s;

QString nameOf(QAccessibleInterface* face)
{
    return face ? face->text(QAccessible::Name) : u"(no interface)"_s;
}

// The names of a cell's header cells, which the toolkit makes for the asker
// and leaves to it.
QStringList headerNames(const QList<QAccessibleInterface*>& cells)
{
    QStringList names;
    for (QAccessibleInterface* cell : cells) {
        names << nameOf(cell);
        QAccessible::deleteAccessibleInterface(QAccessible::registerAccessibleInterface(cell));
    }
    return names;
}

// Every accessible below face, depth first, as a screen reader walks them.
void collect(QAccessibleInterface* face, std::vector<QAccessibleInterface*>& found)
{
    for (int i = 0; i < face->childCount(); ++i) {
        if (QAccessibleInterface* child = face->child(i)) {
            found.push_back(child);
            collect(child, found);
        }
    }
}

class SummaryReader : public ::testing::Test
{
protected:
    void SetUp() override
    {
        summary.resize(640, 480);
        summary.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&summary));
    }

    std::vector<QAccessibleInterface*> reachable()
    {
        std::vector<QAccessibleInterface*> found;
        collect(QAccessible::queryAccessibleInterface(&summary), found);
        return found;
    }

    QAccessibleInterface* find(QAccessible::Role role, const QString& name)
    {
        for (QAccessibleInterface* face : reachable())
            if (face->role() == role && nameOf(face) == name)
                return face;
        return nullptr;
    }

    SummaryWindow summary{std::make_shared<const ReportSnapshot>(kShown), nullptr};
};

TEST_F(SummaryReader, TheWindowIsAWindowAndTheReportBoxIsNamed)
{
    EXPECT_EQ(QAccessible::queryAccessibleInterface(&summary)->role(), QAccessible::Window);
    EXPECT_EQ(nameOf(QAccessible::queryAccessibleInterface(&summary)), u"Сводка ошибок"_s);
    ReportView report;
    EXPECT_EQ(nameOf(QAccessible::queryAccessibleInterface(&report)), u"Отчёт"_s);
}

// The tables come as tables: cells under their column's heading, each row
// headed by its first cell.
TEST_F(SummaryReader, ReadsEachTableCellByCellWithItsHeaders)
{
    QAccessibleInterface* kinds = find(QAccessible::Table, u"Ошибки за все запуски"_s);
    ASSERT_NE(kinds, nullptr);
    QAccessibleTableInterface* table = kinds->tableInterface();
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(table->rowCount(), 1);
    ASSERT_EQ(table->columnCount(), 5);
    const struct
    {
        int column;
        const char16_t* heading;
        const char16_t* text;
    } cells[] = {{0, u"Вид ошибки", u"ошибка при переносе"},
                 {1, u"Раз", u"2"},
                 {2, u"Доля", u"100 %"},
                 {3, u"Примеры, новые сверху", u"1,58 + 2,47\nответ: 3,95\nверно: 4,05"}};
    for (const auto& c : cells) {
        QAccessibleInterface* cell = table->cellAt(0, c.column);
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->role(), QAccessible::Cell);
        EXPECT_EQ(nameOf(cell), QString::fromUtf16(c.text));
        EXPECT_EQ(headerNames(cell->tableCellInterface()->columnHeaderCells()),
                  QStringList{QString::fromUtf16(c.heading)});
        EXPECT_EQ(headerNames(cell->tableCellInterface()->rowHeaderCells()),
                  QStringList{u"ошибка при переносе"_s});
    }

    QAccessibleInterface* runs = find(QAccessible::Table, u"Запуски, последние сверху"_s);
    ASSERT_NE(runs, nullptr);
    QAccessibleInterface* start = runs->tableInterface()->cellAt(0, 1);
    EXPECT_EQ(nameOf(start), u"16:00:00"_s);
    EXPECT_EQ(headerNames(start->tableCellInterface()->columnHeaderCells()),
              QStringList{u"Начало"_s});
    EXPECT_EQ(headerNames(start->tableCellInterface()->rowHeaderCells()),
              QStringList{u"4 декабря 2003 г. 16:00:00"_s});
}

// The link is a button by its own words, named by its kind; pressing it shows every example in
// the cell and turns it into "свернуть".
TEST_F(SummaryReader, AListOpensAndFoldsThroughItsLink)
{
    QAccessibleInterface* more = find(QAccessible::Button, u"ещё 1 пример"_s);
    ASSERT_NE(more, nullptr);
    EXPECT_EQ(more->text(QAccessible::Description), u"ошибка при переносе"_s);
    ASSERT_NE(more->actionInterface(), nullptr);
    EXPECT_TRUE(
        more->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
    // The action presses the button after the toolkit's own delay; the test
    // presses it at once.
    auto* button = qobject_cast<QPushButton*>(more->object());
    ASSERT_NE(button, nullptr);
    QTest::mouseClick(button, Qt::LeftButton);
    QAccessibleInterface* kinds = find(QAccessible::Table, u"Ошибки за все запуски"_s);
    EXPECT_EQ(nameOf(kinds->tableInterface()->cellAt(0, 3)),
              u"1,58 + 2,47\nответ: 3,95\nверно: 4,05\n\n123,456 + 78,9\nответ: 201,356\n"
              u"верно: 202,356"_s);
    EXPECT_EQ(nameOf(more), u"свернуть"_s);
    EXPECT_EQ(find(QAccessible::Button, u"ещё 1 пример"_s), nullptr);
}

// A screen reader's user goes from section to section by the headings.
TEST_F(SummaryReader, TheSectionsHaveHeadings)
{
    QStringList headings;
    for (QAccessibleInterface* face : reachable())
        if (face->role() == QAccessible::Heading)
            headings << nameOf(face);
    EXPECT_EQ(headings, (QStringList{u"Ошибки за все запуски"_s, u"Запуски, последние сверху"_s}));
}

TEST_F(SummaryReader, TheChartSaysEachRunsWrongAnswers)
{
    QAccessibleInterface* chart = find(QAccessible::Chart, u"Ошибки по запускам"_s);
    ASSERT_NE(chart, nullptr);
    EXPECT_EQ(
        chart->text(QAccessible::Description),
        u"4 декабря 2003 г., 16:00: сложение — 2, вычитание — 0, умножение — 0, деление — 0"_s);
}

// The keyboard goes through the page top to bottom and then the buttons left
// to right; a table holds it only for its arrows.
TEST_F(SummaryReader, TabFollowsTheReadingOrder)
{
    QApplication::setActiveWindow(&summary);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&summary));
    auto* view = summary.findChild<SummaryView*>(u"Text1"_s);
    const std::vector<QWidget*> page = view->focusChain();
    ASSERT_EQ(page.size(), 3u); // the kinds, their link, the runs
    EXPECT_EQ(QApplication::focusWidget(), page.front()) << "the window opens at the page's top";
    QStringList visited;
    for (int i = 0; i < 6; ++i) {
        QWidget* at = QApplication::focusWidget();
        ASSERT_NE(at, nullptr);
        visited << (at->objectName().isEmpty() ? nameOf(QAccessible::queryAccessibleInterface(at))
                                               : at->objectName());
        QTest::keyClick(at, Qt::Key_Tab);
    }
    EXPECT_EQ(visited, (QStringList{u"Ошибки за все запуски"_s, u"ещё 1 пример"_s,
                                    u"Запуски, последние сверху"_s, u"Command1"_s, u"Command2"_s,
                                    u"Command3"_s}));
    auto* kinds = static_cast<QTableView*>(page.front());
    EXPECT_TRUE(kinds->selectionModel()->isRowSelected(0, {}));
    EXPECT_FALSE(kinds->tabKeyNavigation());
}

// The arrows move from row to row inside a table, the row going with them.
TEST(SummaryKeyboard, ArrowsMoveTheSelectedRow)
{
    SummaryWindow summary(std::make_shared<const ReportSnapshot>(
                              kShown + u"\nЗапуск программы  5 декабря 2003 г. в 10:00:00\n\n"_s),
                          nullptr);
    summary.show();
    QApplication::setActiveWindow(&summary);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&summary));
    const std::vector<QWidget*> page = summary.findChild<SummaryView*>(u"Text1"_s)->focusChain();
    auto* runs = qobject_cast<QTableView*>(page.back());
    ASSERT_NE(runs, nullptr);
    ASSERT_EQ(runs->model()->rowCount(), 2);
    runs->setFocus();
    EXPECT_TRUE(runs->selectionModel()->isRowSelected(0, {}));
    QTest::keyClick(runs, Qt::Key_Down);
    EXPECT_EQ(runs->currentIndex().row(), 1);
    EXPECT_TRUE(runs->selectionModel()->isRowSelected(1, {}));
    EXPECT_FALSE(runs->selectionModel()->isRowSelected(0, {}));
    QTest::keyClick(runs, Qt::Key_Up);
    EXPECT_EQ(runs->currentIndex().row(), 0);
}

} // namespace
} // namespace cifernok
