// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/frame/layout.h"
#include "ui/frame/twips.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>
#include <vector>

namespace cifernok {
namespace {

using namespace Qt::Literals::StringLiterals;
using enum LayoutRow::Kind;
using enum LayoutRow::Flag;

// A window made from a table in which the order of making, the tab indices
// and the containers all disagree with each other.
class LayoutTable : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const std::vector<LayoutRow> table{
            {u"Frame1", Frame, {}, {1500, 1500, 3000, 1500}, {}, {}, 9},
            {u"Text1", TextBox, u"Frame1", {150, 300, 1500, 300}, {}, {}, 2},
            {u"Command2", Button, {}, {150, 150, 1200, 375}, u"Второй"_s, {}, 1},
            {u"Label1", Label, {}, {150, 3150, 1200, 255}, u"Под"_s, {}, 4},
            {u"Label2", Label, {}, {750, 3150, 1200, 255}, u"Над"_s, {.flags = Transparent}, 5},
            {u"Command1", Button, {}, {1500, 150, 1200, 375}, u"Первый"_s, {}, 0},
        };
        window.resize(px(6000), px(4500));
        buildControls(&window, table);
        window.show();
        QApplication::setActiveWindow(&window);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }

    QWidget window;
};

TEST_F(LayoutTable, PlacesAControlWithinItsFrame)
{
    auto* box = control<QLineEdit>(&window, u"Text1"_s);
    EXPECT_EQ(box->parentWidget(), control<QWidget>(&window, u"Frame1"_s));
    EXPECT_EQ(box->geometry(), twipsRect(150, 300, 1500, 300));
    EXPECT_EQ(box->mapTo(&window, QPoint(0, 0)), QPoint(px(1650), px(1800)));
}

TEST_F(LayoutTable, TabGoesByTheTabIndicesNotByTheOrderOfMaking)
{
    control<QWidget>(&window, u"Command1"_s)->setFocus();
    QStringList visited;
    for (int i = 0; i < 3; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visited << QApplication::focusWidget()->objectName();
    }
    EXPECT_EQ(visited, (QStringList{u"Command2"_s, u"Text1"_s, u"Command1"_s}));
}

// The later of two overlapping controls lies in front and takes the click.
TEST_F(LayoutTable, StacksTheLaterControlInFront)
{
    const QPoint overlap = twipsRect(900, 3150, 300, 255).center();
    EXPECT_EQ(window.childAt(overlap), control<QLabel>(&window, u"Label2"_s));
}

} // namespace
} // namespace cifernok
