// SPDX-License-Identifier: GPL-3.0-or-later

#include "drill/report_share.h"

#include "drill/drill_controller.h"
#include "platform/random_generator.h"
#include "platform/simulated_time.h"
#include "records/child_copy.h"
#include "records/report_log.h"
#include "support/fake_process_list.h"
#include "support/fake_syncthing.h"
#include "support/file_bytes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace cifernok {
namespace {

// A child's computer in simulated time: its data directory, its settings
// and a sharing folder, all temporary.
class ReportShareTest : public testing::Test
{
protected:
    // The clock stands at 31.12.2026 15:00:00 until a test advances it. The tests expect this very
    // moment as the time of a first copy and in the text of a failure.
    ReportShareTest()
        : time(QDateTime(QDate(2026, 12, 31), QTime(15, 0)))
    {
    }

    // The share is set up here but not started: each test calls start() itself, so it can first
    // write records or change the settings.
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(QDir().mkpath(shareFolder()));
        ASSERT_TRUE(settings.setChildName(u"Маша"_s));
        ASSERT_TRUE(settings.setSharingFolder(shareFolder()));
        // Counts the share's notices, so a test can tell a new copy from a look that found nothing
        // to do.
        share.changed = [this] { ++changes; };
    }

    QString shareFolder() const { return dir.filePath(u"share"_s); }
    // The computer's name must be the one in the CopyIdentity given to the share below, or the
    // tests would look in a folder that the share does not use. For Маша on pc the folder is "Маша
    // (pc)".
    QString copyOf(const QString& child = u"Маша"_s) const
    {
        return shareFolder() + u'/' + childFolderName(child, u"pc"_s) + u"/Setuplit.log"_s;
    }
    QByteArray report() const { return fileBytes(data.reportPath()); }
    // A missing copy reads as "(none)", so it can't pass for an empty report when the two are
    // compared.
    QByteArray copy(const QString& child = u"Маша"_s) const
    {
        return QFile::exists(copyOf(child)) ? fileBytes(copyOf(child)) : QByteArray("(none)");
    }
    // The same row each time: 12,5 + 3,125 answered with 15,5 where 15,625 is right. Each call
    // makes the report longer, which is all the share needs to see a change.
    void wrongAnswer() const
    {
        (void)log.appendWrongAnswer({u"12,5", Operation::Addition, u"3,125", u"15,5", u"15,625"});
    }

    // The order of the members matters: the data directory and the settings take their paths from
    // this one, and the share is built from those before it. They are destroyed in reverse, so the
    // share goes before what it was given.
    QTemporaryDir dir;
    SimulatedTime time;
    DataDirectory data{dir.filePath(u"data"_s)};
    ProgramSettings settings{dir.filePath(u"config/cifernok.conf"_s)};
    ReportLog log{data, time};
    FakeSyncthing syncthing;
    ReportShare share{data, time, settings, CopyIdentity{u"pc"_s, u"2.2"_s}, syncthing};
    int changes = 0;
};

TEST_F(ReportShareTest, StartCopiesAtOnce)
{
    (void)log.appendProgramStart();
    share.start();
    EXPECT_EQ(copy(), report());
    EXPECT_TRUE(share.state().failure.isEmpty());
    EXPECT_EQ(share.state().lastCopy, QDateTime(QDate(2026, 12, 31), QTime(15, 0)));
}

TEST_F(ReportShareTest, ChangesAreCopiedAtMostOnceInTwoSeconds)
{
    (void)log.appendProgramStart();
    share.start();
    // The start may give notices of its own, so the later ones are counted from here.
    const int afterStart = changes;

    time.advance(100);
    for (int i = 0; i < 50; ++i)
        wrongAnswer();
    // The rows came 100 ms after the start, and this makes 1900 ms. The look falls at 2000 ms,
    // counted from the start and not from the last row, and one copy takes in all fifty rows.
    time.advance(1800);
    EXPECT_NE(copy(), report()) << "copied before the look";
    time.advance(100);
    EXPECT_EQ(copy(), report());
    EXPECT_EQ(changes, afterStart + 1);

    time.advance(10 * ReportShare::kLookInterval);
    EXPECT_EQ(changes, afterStart + 1) << "an unchanged report is not copied again";
}

TEST_F(ReportShareTest, FinishCopiesTheExitRecordWithoutWaiting)
{
    share.start();
    // Well before the first look is due, so the copy found below can only be the work of finish().
    // The exit record has to be in the report before that call.
    time.advance(500);
    (void)log.appendProgramExit(false);
    share.finish();
    EXPECT_EQ(copy(), report());

    // A row written after the finish stays out of the copy, however long the clock runs on.
    wrongAnswer();
    time.advance(10 * ReportShare::kLookInterval);
    EXPECT_NE(copy(), report()) << "looked after the finish";
}

TEST_F(ReportShareTest, AFolderAwayIsToldAndCaughtUpOnceBack)
{
    (void)log.appendProgramStart();
    share.start();
    const QDateTime firstCopy = share.state().lastCopy;
    ASSERT_TRUE(QDir(shareFolder()).removeRecursively());
    const QByteArray before = report();

    // The row is written between two looks, so the next one finds both a changed report and no
    // folder to copy it into.
    time.advance(1000);
    wrongAnswer();
    time.advance(ReportShare::kLookInterval);
    EXPECT_EQ(
        shareFailureText(share.state()),
        u"Копия отчёта не сохранена: папки %1 нет. Последняя копия: 31.12.2026 15:00:00"_s.arg(
            shareFolder()));
    EXPECT_FALSE(QDir(shareFolder()).exists()) << "a folder away is not made anew";
    EXPECT_EQ(share.state().lastCopy, firstCopy);
    EXPECT_TRUE(report().startsWith(before)) << "the report is only read";

    ASSERT_TRUE(QDir().mkpath(shareFolder()));
    // The copy is compared with the whole report, so the row missed while the folder was away must
    // be in it along with this one.
    wrongAnswer();
    time.advance(ReportShare::kLookInterval);
    EXPECT_EQ(copy(), report());
    EXPECT_EQ(shareFailureText(share.state()), QString());
}

TEST_F(ReportShareTest, NothingIsWrittenWithoutAFolder)
{
    // An empty setting turns the sharing off, while the folder itself still exists from SetUp(),
    // so a stray copy would show there.
    ASSERT_TRUE(settings.setSharingFolder(QString()));
    share.start();
    wrongAnswer();
    time.advance(ReportShare::kLookInterval);
    EXPECT_TRUE(QDir(shareFolder()).isEmpty());
    EXPECT_TRUE(share.state().subfolder.isEmpty());
}

TEST_F(ReportShareTest, AnotherNameCopiesIntoItsOwnSubfolderAtOnce)
{
    (void)log.appendProgramStart();
    share.start();
    // Kept to prove that a copy stood under the old name; without it, finding none there later
    // would prove nothing.
    const QByteArray first = copy();
    ASSERT_TRUE(settings.setChildName(u"Мария"_s));
    // The clock is not advanced, so the copy under the new name is made within this call and not
    // by a later look.
    share.settingsChanged();
    EXPECT_EQ(copy(u"Мария"_s), report());
    EXPECT_FALSE(first.isEmpty());
    EXPECT_EQ(copy(), "(none)") << "the old copy is gone with its name";
    EXPECT_FALSE(QFileInfo::exists(shareFolder() + u"/Маша (pc)"_s));
}

// Two accounts of one computer, both named Маша: the second one's copies go
// beside the first's, which stays whole, and each keeps its own at the
// next start.
TEST_F(ReportShareTest, TwoAccountsWithOneNameKeepTheirOwnCopies)
{
    (void)log.appendProgramStart();
    share.start();
    const QByteArray first = copy();
    ASSERT_TRUE(settings.childId());
    EXPECT_FALSE(share.state().nameTaken);

    // The second account has its own data and settings but shares the folder, the child's name and
    // the computer's name, so both would want the subfolder "Маша (pc)".
    QTemporaryDir other;
    DataDirectory otherData{other.filePath(u"data"_s)};
    ProgramSettings otherSettings{other.filePath(u"config/cifernok.conf"_s)};
    ASSERT_TRUE(otherSettings.setChildName(u"Маша"_s));
    ASSERT_TRUE(otherSettings.setSharingFolder(shareFolder()));
    ReportLog otherLog{otherData, time};
    (void)otherLog.appendProgramStart();
    (void)otherLog.appendWrongAnswer({u"1", Operation::Addition, u"1", u"2", u"3"});
    ReportShare second{otherData, time, otherSettings, CopyIdentity{u"pc"_s, u"2.2"_s}, syncthing};
    second.start();

    EXPECT_TRUE(second.state().failure.isEmpty()) << second.state().failure.toStdString();
    EXPECT_TRUE(second.state().nameTaken);
    EXPECT_EQ(second.state().subfolder, shareFolder() + u"/Маша (pc) 2"_s);
    EXPECT_EQ(fileBytes(shareFolder() + u"/Маша (pc) 2/Setuplit.log"_s),
              fileBytes(otherData.reportPath()));
    EXPECT_EQ(copy(), first);
    ASSERT_TRUE(otherSettings.childId());
    EXPECT_NE(otherSettings.childId(), settings.childId());

    // The first account's next start, on the same data and settings. The clock stands still, so
    // the older share makes no look, and the new row can reach the copy only through this one.
    ReportShare again{data, time, settings, CopyIdentity{u"pc"_s, u"2.2"_s}, syncthing};
    wrongAnswer();
    again.start();
    EXPECT_EQ(again.state().subfolder, shareFolder() + u"/Маша (pc)"_s);
    EXPECT_EQ(copy(), report());
    EXPECT_EQ(fileBytes(shareFolder() + u"/Маша (pc) 2/Setuplit.log"_s),
              fileBytes(otherData.reportPath()));
}

TEST_F(ReportShareTest, TheDrillKeepsItsCopyUpToDate)
{
    RandomGenerator random{20031205};
    ScriptedProcessList processes;
    // The drill works on the fixture's own data directory, so report() reads what it writes. The
    // test never calls the share itself: load() has to start it and unload() to finish it.
    DrillController drill(DrillServices{time, random, processes, data, [] {}, &share});
    drill.load();
    EXPECT_EQ(copy(), report()) << "the start record";

    drill.answerEdited(0, u"-1"_s);
    drill.submit();
    time.advance(ReportShare::kLookInterval);
    EXPECT_EQ(copy(), report());
    EXPECT_TRUE(report().contains("-1"));

    drill.unload();
    EXPECT_EQ(copy(), report()) << "the exit record";
}

} // namespace
} // namespace cifernok
