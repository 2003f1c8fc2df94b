// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/program_settings.h"
#include "platform/simulated_time.h"
#include "platform/text_file.h"
#include "records/child_copy.h"
#include "support/file_bytes.h"
#include "ui/parent/overview_model.h"
#include "ui/parent/overview_window.h"
#include "ui/parent/summary_view.h"
#include "ui/parent/summary_window.h"

#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace cifernok {
namespace {

using namespace Qt::Literals::StringLiterals;

// Runs the overview window on real folders of copies and checks how it merges, watches and
// remembers them. writeCopy lays down a log and an information file for a child, open shows the
// window over the given folders, and shown reads a column back from its table. Later arrivals are
// written first and then announced through changed, which moves the simulated clock on instead of
// waiting. The settings object is shared by the windows a test opens, so a folder added in one is
// known to the next.
const QDateTime kNow(QDate(2003, 12, 5), QTime(10, 0));

// The teacher's folder receiving one folder per computer, as Syncthing
// leaves them, and the teacher's settings.
class OverviewClassTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(teacher.isValid());
        ASSERT_TRUE(elsewhere.isValid());
    }

    QString pathOf(const QString& relative) const { return teacher.path() + u'/' + relative; }

    // Writes a copy holding one run, from 16:00 to 16:21 on the given day of December 2003, with
    // one wrong line in it. ASSERT_TRUE ends only this helper, not the test that called it.
    static void writeCopy(const QString& path, const QString& child, const QString& host, int day,
                          const QString& wrongLine)
    {
        ASSERT_TRUE(QDir().mkpath(path));
        ASSERT_TRUE(
            rewriteLines(path + u"/Setuplit.log"_s,
                         {QString(), u"Запуск программы  %1 декабря 2003 г. в 16:00:00"_s.arg(day),
                          QString(), wrongLine, QString(), u"Выход из программы в 16:21:00"_s,
                          QString(), QString(50, u'-')}));
        // kNow is 5 December, so day - 5 puts the copy's time on the same date as its run: day 3
        // gives two days back, 3 December at 10:00.
        writeFileBytes(path + u"/cifernok-child.ini"_s,
                       childInfoBytes({child, host, u"2.2"_s, kNow.addDays(day - 5)}));
    }

    std::unique_ptr<OverviewWindow> open(const QStringList& folders)
    {
        auto window = std::make_unique<OverviewWindow>(
            folders, OverviewServices{.time = time,
                                      .chooseFolder =
                                          [this](QWidget*, const auto& chosen) {
                                              // An empty chosenFolder acts as a dialog that was
                                              // cancelled: the window's callback is not called.
                                              if (!chosenFolder.isEmpty())
                                                  chosen(chosenFolder);
                                          },
                                      .settings = settings});
        window->show();
        return window;
    }

    // Reports a change as the file system would and then lets the watch's delay pass on the
    // simulated clock. The files must be written before this call, as the reading it sets off sees
    // the folder as it is by then.
    void changed(ChildFolderWatch* watch, const QString& path)
    {
        ASSERT_NE(watch, nullptr);
        watch->noteChange(path);
        time.advance(ChildFolderWatch::kDelayMilliseconds);
    }

    static QStringList shown(const OverviewWindow& window, int column)
    {
        QStringList cells;
        // The table's own model is read, not the window's, so the cells come in the order on
        // screen.
        const QAbstractItemModel& view = *window.table()->model();
        for (int row = 0; row < view.rowCount(); ++row)
            cells << view.index(row, column).data().toString();
        return cells;
    }

    QTemporaryDir teacher;
    QTemporaryDir elsewhere;
    QTemporaryDir config;
    // Declared after config because members are initialised in order and this one needs the
    // directory's path.
    ProgramSettings settings{config.filePath(u"cifernok.conf"_s)};
    SimulatedTime time{kNow};
    QString chosenFolder;
};

// The sum, a wrong result and the right one: 123.456 + 78.9 is 202.356, not 2023.56. In the line
// below, 52.3 - 7.8 is 44.5, not 54.5.
const QString kCarry = u" 123.456    + 78.9     2023.56        202.356"_s;
const QString kBorrow = u" 52.3       - 7.8      54.5           44.5"_s;

TEST_F(OverviewClassTest, AChildOnTwoComputersIsOneRowWhoseSummaryReadsBothCopies)
{
    writeCopy(pathOf(u"pc1/Аня (pc1)"_s), u"Аня"_s, u"pc1"_s, 3, kCarry);
    // The same child spelled with a leading space and a small letter, to show that the merging
    // ignores both.
    writeCopy(pathOf(u"pc2/аня (pc2)"_s), u" аня"_s, u"pc2"_s, 4, kBorrow);
    writeCopy(pathOf(u"pc2/Борис (pc2)"_s), u"Борис"_s, u"pc2"_s, 4, kBorrow);
    auto window = open({teacher.path()});

    // The merged row is expected under the spelling of its newest copy, without the space: "аня"
    // from day 4 here, and "Аня" again once the copy of day 5 has come.
    EXPECT_EQ(shown(*window, OverviewModel::Child), (QStringList{u"аня"_s, u"Борис"_s}));
    EXPECT_EQ(shown(*window, OverviewModel::Computer), (QStringList{u"pc1, pc2"_s, u"pc2"_s}));
    // One run in each copy, so the child with two copies has two starts.
    EXPECT_EQ(shown(*window, OverviewModel::Starts), (QStringList{u"2"_s, u"1"_s}));

    // A merged child has several folders, so the one its row goes by is taken from the model
    // rather than spelled out here.
    const QString anya = window->model().rows().front().folder;
    SummaryWindow* summary = window->openSummary(anya);
    ASSERT_NE(summary, nullptr);
    const QString text = summary->findChild<SummaryView*>(u"Text1"_s)->shownText();
    // The log writes decimal points and a plain hyphen; the summary shows commas and a true minus
    // sign. Finding both sums proves that both copies were read.
    EXPECT_TRUE(text.contains(u"123,456 + 78,9"_s)) << text.toStdString();
    EXPECT_TRUE(text.contains(u"52,3 − 7,8"_s)) << text.toStdString();

    // A copy arriving on one computer's folder, and a new computer's folder.
    writeCopy(pathOf(u"pc1/Вера (pc1)"_s), u"Вера"_s, u"pc1"_s, 4, kCarry);
    // The new copy lies inside pc1, so it is that folder's watch that hears of it. The folder pc3
    // made next is new in the teacher's folder, and there the watch of the parent has to notice
    // it.
    changed(window->watchOf(pathOf(u"pc1"_s)), pathOf(u"pc1"_s));
    writeCopy(pathOf(u"pc3/Аня (pc3)"_s), u"Аня"_s, u"pc3"_s, 5,
              u" .4         * .3       1.2           .12"_s);
    changed(window->watchOf(teacher.path()), teacher.path());
    EXPECT_EQ(shown(*window, OverviewModel::Child), (QStringList{u"Аня"_s, u"Борис"_s, u"Вера"_s}));
    EXPECT_EQ(shown(*window, OverviewModel::Computer),
              (QStringList{u"pc1, pc2, pc3"_s, u"pc2"_s, u"pc1"_s}));
    // A computer's folder found after the start gets a watch too, or later copies in it would go
    // unnoticed.
    EXPECT_NE(window->watchOf(pathOf(u"pc3"_s)), nullptr);
    // The open summary follows the child's row.
    const QString later = summary->findChild<SummaryView*>(u"Text1"_s)->shownText();
    // The summary was opened before this copy existed and is not opened again, so the text must
    // have been refreshed in place. The log's ".4 * .3" appears with its leading zeros.
    EXPECT_TRUE(later.contains(u"0,4 × 0,3"_s)) << later.toStdString();
    // Every run of the three copies, newest first.
    const qsizetype fifth = later.indexOf(u"5 декабря 2003 г."_s);
    const qsizetype fourth = later.indexOf(u"4 декабря 2003 г."_s);
    const qsizetype third = later.indexOf(u"3 декабря 2003 г."_s);
    // indexOf gives -1 for a missing date; asking for fifth >= 0 and a rising chain therefore also
    // proves that all three dates are there.
    EXPECT_TRUE(fifth >= 0 && fifth < fourth && fourth < third) << later.toStdString();
}

TEST_F(OverviewClassTest, AFolderAddedIsReadAndKeptInTheTeachersSettings)
{
    writeCopy(pathOf(u"Аня (pc1)"_s), u"Аня"_s, u"pc1"_s, 3, kCarry);
    // Lies outside the teacher's folder, so its child can reach the table only by the folder being
    // added.
    const QString second = elsewhere.filePath(u"pc2"_s);
    writeCopy(second + u"/Борис (pc2)"_s, u"Борис"_s, u"pc2"_s, 4, kBorrow);
    {
        auto window = open({teacher.path()});
        EXPECT_EQ(shown(*window, OverviewModel::Child), QStringList{u"Аня"_s});
        // The trailing slash is deliberate: the window must list the folder without it, or the
        // same folder could be taken for another one.
        chosenFolder = second + u"/"_s;
        auto* add = window->findChild<QPushButton*>(u"AddFolder"_s);
        ASSERT_NE(add, nullptr);
        EXPECT_EQ(add->text(), u"Добавить папку…"_s);
        QTest::mouseClick(add, Qt::LeftButton);
        EXPECT_EQ(shown(*window, OverviewModel::Child), (QStringList{u"Аня"_s, u"Борис"_s}));
        EXPECT_EQ(window->folders(), (QStringList{teacher.path(), second}));
        const QString state = window->findChild<QLabel*>(u"Label1"_s)->text();
        EXPECT_TRUE(state.contains(QDir::toNativeSeparators(second))) << state.toStdString();

        // Once is enough.
        QTest::mouseClick(add, Qt::LeftButton);
        // The second click chooses the same folder again, and the list stays at the teacher's
        // folder and this one.
        EXPECT_EQ(window->folders().size(), 2);
    }
    // Read after the first window is gone. Only the added folder is kept; the one passed to open
    // is not, since the caller gives it anew each time.
    EXPECT_EQ(settings.overviewFolders(), QStringList{second});

    // The next time the window opens, the folder is read with the one given.
    auto again = open({teacher.path()});
    EXPECT_EQ(shown(*again, OverviewModel::Child), (QStringList{u"Аня"_s, u"Борис"_s}));
}

} // namespace
} // namespace cifernok
