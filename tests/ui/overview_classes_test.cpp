// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/program_settings.h"
#include "platform/simulated_time.h"
#include "platform/text_file.h"
#include "records/child_copy.h"
#include "support/file_bytes.h"
#include "ui/parent/overview_model.h"
#include "ui/parent/overview_window.h"

#include <QAction>
#include <QDir>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace cifernok {
namespace {

using namespace Qt::Literals::StringLiterals;

const QDateTime kNow(QDate(2003, 12, 5), QTime(10, 0));
const QString kCarry = u" 123.456    + 78.9     2023.56        202.356"_s;

// The teacher's folders, one per computer or a folder of them, and the
// teacher's settings, all temporary.
class OverviewClassesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(school.isValid());
        ASSERT_TRUE(config.isValid());
    }

    QString pathOf(const QString& relative) const { return school.path() + u'/' + relative; }

    static void writeCopy(const QString& path, const QString& child, const QString& host, int day)
    {
        ASSERT_TRUE(QDir().mkpath(path));
        ASSERT_TRUE(rewriteLines(
            path + u"/Setuplit.log"_s,
            {QString(), u"Запуск программы  %1 декабря 2003 г. в 16:00:00"_s.arg(day), QString(),
             kCarry, QString(), u"Выход из программы в 16:21:00"_s, QString(), QString(50, u'-')}));
        writeFileBytes(path + u"/cifernok-child.ini"_s,
                       childInfoBytes({child, host, u"2.2"_s, kNow.addDays(day - 5)}));
    }

    std::unique_ptr<OverviewWindow> open(const QStringList& folders)
    {
        auto window = std::make_unique<OverviewWindow>(
            folders, OverviewServices{.time = time, .settings = settings});
        window->show();
        return window;
    }

    static QStringList shown(const QTableView& table, int column)
    {
        QStringList cells;
        const QAbstractItemModel& view = *table.model();
        for (int row = 0; row < view.rowCount(); ++row)
            cells << view.index(row, column).data().toString();
        cells.sort(Qt::CaseInsensitive);
        return cells;
    }
    static QStringList shown(const OverviewWindow& window, int column)
    {
        return shown(*window.table(), column);
    }

    static QString status(const OverviewWindow& window)
    {
        return window.findChild<QLabel*>(u"Label2"_s)->text() +
               window.findChild<QLabel*>(u"Label3"_s)->text();
    }

    // The folder's entry in the menu of "Убрать папку…", as a click on it.
    static void removeByMenu(OverviewWindow& window, const QString& folder)
    {
        auto* button = window.findChild<QPushButton*>(u"RemoveFolder"_s);
        ASSERT_NE(button, nullptr);
        ASSERT_EQ(button->text(), u"Убрать папку…"_s);
        QMenu* menu = button->menu();
        ASSERT_NE(menu, nullptr);
        emit menu->aboutToShow();
        for (QAction* action : menu->actions()) {
            if (action->text() == QDir::toNativeSeparators(folder)) {
                action->trigger();
                return;
            }
        }
        FAIL() << "no entry for " << folder.toStdString();
    }

    QTemporaryDir school;
    QTemporaryDir config;
    ProgramSettings settings{config.filePath(u"cifernok.conf"_s)};
    SimulatedTime time{kNow};
};

TEST_F(OverviewClassesTest, AFolderRemovedTakesItsRowsAndLeavesTheKeptFolders)
{
    writeCopy(pathOf(u"given/pc1/Аня (pc1)"_s), u"Аня"_s, u"pc1"_s, 3);
    writeCopy(pathOf(u"given/pc1/Вера (pc1)"_s), u"Вера"_s, u"pc1"_s, 3);
    writeCopy(pathOf(u"given/pc3/Глеб (pc3)"_s), u"Глеб"_s, u"pc3"_s, 3);
    writeCopy(pathOf(u"pc2/аня (pc2)"_s), u"аня"_s, u"pc2"_s, 4);
    writeCopy(pathOf(u"pc2/Борис (pc2)"_s), u"Борис"_s, u"pc2"_s, 4);
    const QString given = pathOf(u"given"_s);
    const QString added = pathOf(u"pc2"_s);
    auto window = open({given});
    window->addFolder(added);
    ASSERT_EQ(settings.overviewFolders(), QStringList{added});
    ASSERT_EQ(shown(*window, OverviewModel::Computer),
              (QStringList{u"pc1"_s, u"pc1, pc2"_s, u"pc2"_s, u"pc3"_s}));

    removeByMenu(*window, added);
    // Аня's row stays, made of her copy on pc1 alone; Борис had no other.
    EXPECT_EQ(shown(*window, OverviewModel::Child), (QStringList{u"Аня"_s, u"Вера"_s, u"Глеб"_s}));
    EXPECT_EQ(shown(*window, OverviewModel::Computer), (QStringList{u"pc1"_s, u"pc1"_s, u"pc3"_s}));
    EXPECT_EQ(shown(*window, OverviewModel::Starts), (QStringList{u"1"_s, u"1"_s, u"1"_s}));
    EXPECT_EQ(window->folders(), QStringList{given});
    EXPECT_EQ(window->watchOf(added), nullptr);
    EXPECT_TRUE(settings.overviewFolders().isEmpty());
    EXPECT_TRUE(status(*window).contains(QDir::toNativeSeparators(added)))
        << status(*window).toStdString();

    // The folder given as the window opened was never kept: it leaves this
    // window only, with the watches of its computers' folders; the window
    // is left without a folder.
    ASSERT_NE(window->watchOf(given + u"/pc1"_s), nullptr);
    removeByMenu(*window, given);
    EXPECT_EQ(window->model().rows().size(), 0u);
    EXPECT_TRUE(window->folders().isEmpty());
    EXPECT_EQ(window->watchOf(given), nullptr);
    EXPECT_EQ(window->watchOf(given + u"/pc1"_s), nullptr);
    EXPECT_TRUE(status(*window).startsWith(u"Папка убрана только из этого окна"_s))
        << status(*window).toStdString();
    EXPECT_FALSE(window->findChild<QPushButton*>(u"RemoveFolder"_s)->isEnabled());

    auto again = open({});
    EXPECT_TRUE(again->folders().isEmpty());
}

} // namespace
} // namespace cifernok
