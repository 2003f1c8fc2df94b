// SPDX-License-Identifier: GPL-3.0-or-later

#include "drill/report_share.h"
#include "focus_check.h"
#include "oversight/report_snapshot.h"
#include "platform/simulated_time.h"
#include "records/child_copy.h"
#include "records/report_log.h"
#include "support/case_names.h"
#include "support/fake_syncthing.h"
#include "support/file_bytes.h"
#include "support/process_events.h"
#include "support/syncthing_instance.h"
#include "ui/frame/window_place.h"
#include "ui/parent/overview_model.h"
#include "ui/parent/overview_window.h"
#include "ui/parent/sharing_window.h"
#include "ui/parent/summary_window.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonValue>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace cifernok {
namespace {

using test::PrintTo;

// Runs the sharing window as a parent meets it, opened by a button of the summary, and checks the
// labels, the stored settings and the files copied. The fixture keeps everything in one temporary
// directory and puts a fake Syncthing behind the share, which answers only when a test tells it
// to; the tests can so look at the window before and after the answer. A table of answers covers
// the wording, and the last test talks to a real Syncthing instead. Settings and answers have to
// be prepared before the window is opened, since opening reads the first and asks for the second.
class SharingTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // The sharing folder has to exist before a test chooses it, as a missing one makes the
        // copy fail. The program start is written so that there is a report to copy.
        ASSERT_TRUE(QDir().mkpath(shareFolder()));
        (void)ReportLog(data, time).appendProgramStart();
    }

    QString shareFolder() const { return dir.filePath(u"share"_s); }
    QString copyOf(const QString& child) const
    {
        // For Маша this is "Маша (pc)/Setuplit.log" in the sharing folder. The host matches the
        // one in the share's CopyIdentity, or the tests would look in another folder than the copy
        // goes to.
        return shareFolder() + u'/' + childFolderName(child, u"pc"_s) + u"/Setuplit.log"_s;
    }
    // Replaces the summary of an earlier call, and the windows that one owned go with it: pointers
    // to them must not be used after this. A null share stands for a summary that is not of this
    // computer.
    SummaryWindow* openSummary(ReportShare* withShare)
    {
        summary =
            std::make_unique<SummaryWindow>(std::make_shared<ReportSnapshot>(), nullptr, withShare);
        summary->show();
        return summary.get();
    }
    // Builds a new summary each time, so a test that wants the same window asked for twice clicks
    // the button itself. The result belongs to the summary and is null if the click opened
    // nothing.
    SharingWindow* openSharing()
    {
        QTest::mouseClick(openSummary(&share)->findChild<QPushButton*>(u"Command4"_s),
                          Qt::LeftButton);
        return summary->findChild<SharingWindow*>(u"sharing"_s);
    }
    // The label must exist under that name; the result is not checked.
    QString text(const QWidget* window, const QString& label) const
    {
        return window->findChild<QLabel*>(label)->text();
    }

    // The order matters: the paths of data and settings come from the directory, the share is
    // built on the members above it, and the summary, declared last, is destroyed first, while the
    // share it was given still lives.
    QTemporaryDir dir;
    // The time is fixed, so the moment of the last copy can be compared as exact text.
    SimulatedTime time{QDateTime(QDate(2026, 12, 31), QTime(15, 0))};
    DataDirectory data{dir.filePath(u"data"_s)};
    ProgramSettings settings{dir.filePath(u"config/cifernok.conf"_s)};
    // Neither installed nor set up until a test says otherwise.
    FakeSyncthing fake;
    ReportShare share{data, time, settings, CopyIdentity{u"pc"_s, u"2.2"_s}, fake};
    std::unique_ptr<SummaryWindow> summary;
};

TEST_F(SharingTest, OnlyThisComputersSummaryOffersToSendTheReport)
{
    // Without a share there is nothing the button could open, so it must be missing altogether
    // rather than disabled.
    EXPECT_EQ(openSummary(nullptr)->findChild<QPushButton*>(u"Command4"_s), nullptr);
    auto* button = openSummary(&share)->findChild<QPushButton*>(u"Command4"_s);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->text(), u"Отчёт на другом компьютере…"_s);
}

TEST_F(SharingTest, TheNameStartsAsTheAccountsAndAFolderCopiesAtOnce)
{
    SharingWindow* sharing = openSharing();
    ASSERT_NE(sharing, nullptr);
    EXPECT_EQ(sharing->windowTitle(), u"Отчёт на другом компьютере"_s);
    // No name is stored yet, so the box falls back on the account's.
    EXPECT_EQ(sharing->findChild<QLineEdit*>(u"Text1"_s)->text(), accountChildName());
    EXPECT_EQ(sharing->findChild<QPushButton*>(u"Command1"_s)->text(), u"Папка для отчётов…"_s);
    EXPECT_EQ(text(sharing, u"Label2"_s),
              u"Папка для отчётов не выбрана: отчёт есть только на этом компьютере"_s);

    auto* name = sharing->findChild<QLineEdit*>(u"Text1"_s);
    name->setText(u"Маша"_s);
    // setText() does not send editingFinished, which the box sends when the user presses Enter or
    // leaves it, so the test sends it.
    emit name->editingFinished();
    EXPECT_EQ(settings.childName(), u"Маша"_s);
    // Given with a slash at the end to show that the settings keep the path without it; otherwise
    // the paths put together from it would hold two.
    sharing->setSharingFolder(shareFolder() + u"/"_s);

    EXPECT_EQ(settings.sharingFolder(), shareFolder());
    // The copy is there as soon as the call returns, byte for byte the report, without waiting for
    // the next entry.
    EXPECT_EQ(fileBytes(copyOf(u"Маша"_s)), fileBytes(data.reportPath()));
    EXPECT_EQ(text(sharing, u"Label4"_s),
              u"Последняя копия: 31.12.2026 15:00:00, в папке %1/Маша (pc)"_s.arg(shareFolder()));
}

// Another account of the computer copies as Маша already.
TEST_F(SharingTest, ANameAnotherAccountHasIsToldWithTheNumberedFolder)
{
    ASSERT_TRUE(QDir().mkpath(shareFolder() + u"/Маша (pc)"_s));
    // The id in this file is not the one of the account under test, so the folder counts as taken
    // although name and host are the same.
    writeFileBytes(shareFolder() + u"/Маша (pc)/cifernok-child.ini"_s,
                   "[child]\nname=Маша\nhost=pc\nid=someone-else\n"_ba);
    ASSERT_TRUE(settings.setChildName(u"Маша"_s));
    ASSERT_TRUE(settings.setSharingFolder(shareFolder()));
    // The copy is made before the window opens, so the window has to show what happened earlier
    // and not only what happens while it is open.
    share.start();
    SharingWindow* sharing = openSharing();
    // The number 2 is added to the folder's name, and the reason stands on a second line of the
    // same label.
    EXPECT_EQ(text(sharing, u"Label4"_s),
              u"Последняя копия: 31.12.2026 15:00:00, в папке %1/Маша (pc) 2\n"
              "У другой учётной записи этого компьютера то же имя ученика: копии этой записи "
              "идут в отдельную папку"_s.arg(shareFolder()));
}

TEST_F(SharingTest, ANameTypedWithoutEnterIsKeptWhenTheWindowCloses)
{
    SharingWindow* sharing = openSharing();
    auto* name = sharing->findChild<QLineEdit*>(u"Text1"_s);
    name->setFocus();
    name->setText(u"Петя"_s);
    // The name was set without editingFinished, so it is the closing that has to store it.
    sharing->close();
    EXPECT_EQ(settings.childName(), u"Петя"_s);

    // A second window on a new summary. Its name is never confirmed and the window is destroyed
    // without being closed, so the stored name stays the one from before.
    openSharing()->findChild<QLineEdit*>(u"Text1"_s)->setText(u"Ваня"_s);
    summary.reset(); // the window goes with its owner, name box focused or not
    EXPECT_EQ(settings.childName(), u"Петя"_s);
}

// Over the summary it came from, wholly on the screen, with no empty rows
// under its lines; again where the parent left it.
TEST_F(SharingTest, OpensOverTheSummaryAsTallAsItsLinesAndComesBackAsLeft)
{
    SharingWindow* sharing = openSharing();
    ASSERT_NE(sharing, nullptr);
    const QRect room = sharing->screen()->availableGeometry();
    EXPECT_TRUE(room.contains(sharing->frameGeometry()));
    // Frames are compared, not contents, so the title bar counts both for the place over the
    // summary and for fitting the screen.
    EXPECT_EQ(sharing->frameGeometry(),
              frameOver(sharing->frameGeometry().size(), summary->frameGeometry(), room));
    // Looks for the lowest visible widget; hidden ones, such as a button not offered now, must not
    // count as lines.
    int lowest = 0;
    for (const QWidget* child : sharing->findChildren<QWidget*>())
        if (child->isVisible())
            lowest = std::max(lowest, child->geometry().bottom());
    // bottom() is the last row inside a widget, so even a perfect fit gives the margin plus 1: at
    // height 300 and margin 9 the lowest line ends in row 290, and 300 - 290 is 10. The other
    // pixel is slack.
    EXPECT_LE(sharing->height() - lowest, sharing->layout()->contentsMargins().bottom() + 2)
        << sharing->height() << " " << lowest;

    // Larger than the window opens by itself, so a size that was merely worked out again from its
    // lines would not match.
    const QRect left(room.topLeft() + QPoint(30, 40), sharing->size() + QSize(60, 10));
    sharing->setGeometry(left);
    sharing->close();
    // No event loop runs between the two openings, so deletions put off by the close are carried
    // out here.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // This is a new window of a new summary; it can have the size only from what was stored at the
    // close.
    EXPECT_EQ(openSharing()->size(), left.size());
}

// Top to bottom, as the window is read; every button shows the focus.
TEST_F(SharingTest, TabGoesDownTheWindowAsItIsRead)
{
    SharingWindow* sharing = openSharing();
    ASSERT_NE(sharing, nullptr);
    // Without an active window there is no focus widget, and the keys would have nowhere to go.
    QApplication::setActiveWindow(sharing);
    ASSERT_TRUE(QTest::qWaitForWindowActive(sharing));
    sharing->findChild<QLineEdit*>(u"Text1"_s)->setFocus();
    QStringList reached;
    // The fourth Tab returns to the name box. Command2 is not among the stops, as it is shown only
    // when Syncthing says the folder is not shared.
    for (int press = 0; press < 4; ++press) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        reached << QApplication::focusWidget()->objectName();
    }
    EXPECT_EQ(reached, QStringList({u"Command1"_s, u"Command3"_s, u"Command5"_s, u"Text1"_s}))
        << reached.join(u", "_s).toStdString();
    for (const QString& name : {u"Command1"_s, u"Command3"_s, u"Command5"_s})
        expectFocusShown(sharing->findChild<QPushButton*>(name));
}

// The child's computer takes the teacher's assignments only from a folder
// chosen here; choosing it copies nothing and leaves the report's folder.
TEST_F(SharingTest, TheTeachersFolderIsSetOnlyWhenChosen)
{
    SharingWindow* sharing = openSharing();
    EXPECT_EQ(sharing->findChild<QPushButton*>(u"Command5"_s)->text(), u"Папка заданий учителя…"_s);
    EXPECT_EQ(text(sharing, u"Label6"_s),
              u"Папка заданий учителя не выбрана: задания учителя на этот компьютер не приходят"_s);
    sharing->close();
    // Opening and closing the window must not store a folder by itself.
    EXPECT_EQ(settings.assignmentsFolder(), std::nullopt);

    // The test never creates this folder: the choice is kept even when nothing stands there yet.
    const QString folder = dir.filePath(u"from teacher"_s);
    sharing = openSharing();
    sharing->setAssignmentsFolder(folder + u"/"_s);
    EXPECT_EQ(settings.assignmentsFolder(), folder);
    // The two folders are separate settings, so choosing one must not begin to share the report.
    EXPECT_EQ(settings.sharingFolder(), std::nullopt);
    EXPECT_EQ(text(sharing, u"Label6"_s), u"Папка заданий учителя: "_s + folder);
    // Read in a new window, so the text comes from the settings and not from the label set a
    // moment ago.
    EXPECT_EQ(text(openSharing(), u"Label6"_s), u"Папка заданий учителя: "_s + folder);
}

TEST_F(SharingTest, AnAssignmentsFolderNotKeptIsTold)
{
    SharingWindow* sharing = openSharing();
    // A folder where the settings file should be: it cannot be written.
    ASSERT_TRUE(QDir().mkpath(settings.path()));
    // The directory under the settings file's name makes the write fail. The window has to tell
    // that and still show the folder that is really kept, here none, not the one just asked for.
    sharing->setAssignmentsFolder(dir.filePath(u"from teacher"_s));
    EXPECT_EQ(text(sharing, u"Label5"_s),
              u"Папка заданий не сохранена: файл настроек %1 не записан"_s.arg(settings.path()));
    EXPECT_EQ(text(sharing, u"Label6"_s),
              u"Папка заданий учителя не выбрана: задания учителя на этот компьютер не приходят"_s);
}

TEST_F(SharingTest, AFailedCopyIsToldInTheSummary)
{
    // This folder is never made, so the copy fails for a reason the parent can read. The setting
    // itself is stored without complaint.
    ASSERT_TRUE(settings.setSharingFolder(dir.filePath(u"away"_s)));
    SharingWindow* sharing = openSharing();
    // Started after both windows are open, so the two labels have to follow the share by
    // themselves rather than be filled on opening.
    share.start();
    const QString told =
        u"Копия отчёта не сохранена: папки %1 нет. Последняя копия: ещё не сохранялась"_s.arg(
            dir.filePath(u"away"_s));
    EXPECT_EQ(text(summary.get(), u"Label3"_s), told);
    EXPECT_EQ(text(sharing, u"Label4"_s), told);

    // A folder that exists lets the next copy succeed, which must take the old failure off the
    // summary.
    sharing->setSharingFolder(shareFolder());
    EXPECT_EQ(text(summary.get(), u"Label3"_s), QString());
}

TEST_F(SharingTest, TheOverviewOpensOnTheSharingFolder)
{
    ASSERT_TRUE(settings.setChildName(u"Маша"_s));
    ASSERT_TRUE(settings.setSharingFolder(shareFolder()));
    // Puts the one copy into the sharing folder that the overview is expected to list.
    share.start();
    auto* button = openSummary(&share)->findChild<QPushButton*>(u"Command5"_s);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->text(), u"Обзор учеников…"_s);
    QTest::mouseClick(button, Qt::LeftButton);

    auto* overview = summary->findChild<OverviewWindow*>(u"overview"_s);
    ASSERT_NE(overview, nullptr);
    EXPECT_EQ(overview->windowTitle(), u"Обзор учеников"_s);
    EXPECT_EQ(overview->model().rowCount(), 1);
    EXPECT_EQ(overview->model().index(0, 0).data().toString(), u"Маша"_s);
    // The second click has to bring up the window already there and not make another.
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(summary->findChildren<OverviewWindow*>().size(), 1) << "opened twice";
}

// One row of the table: what the fake is set to, and the text and button the window must then
// show.
struct WordingCase
{
    const char* name;
    bool installed;      // a syncthing program on PATH
    SharingState answer; // what Syncthing answers about the folder
    const char16_t* text;
    bool addOffered; // Command2 shown
};

// Joins the fixture with the table, so each row runs with a fresh share and window.
class SharingWording : public SharingTest, public testing::WithParamInterface<WordingCase>
{
};

TEST_P(SharingWording, SaysWhatSyncthingDoesWithTheFolder)
{
    ASSERT_TRUE(settings.setSharingFolder(shareFolder()));
    // Both are set before the window opens, because opening it already asks about the folder.
    fake.programInstalled = GetParam().installed;
    fake.sharing = GetParam().answer;
    SharingWindow* sharing = openSharing();
    // Exactly one question, about the folder from the settings.
    EXPECT_EQ(fake.asked, QStringList{shareFolder()});
    // The answer is handed over only here; until then the window has none to show.
    fake.answer();
    EXPECT_EQ(text(sharing, u"Label3"_s), QString::fromUtf16(GetParam().text));
    // isVisibleTo() asks whether the button would be shown with the window, so the result does not
    // depend on the window itself being on the screen.
    EXPECT_EQ(sharing->findChild<QPushButton*>(u"Command2"_s)->isVisibleTo(sharing),
              GetParam().addOffered);
}

// The first two rows get the same answer and differ only in whether the program is installed,
// which alone changes the text. The counts cover the Russian plural forms: 1 and 21 take the
// singular, 2, 4 and 22 the second form, 5 the third. 11, 12, 14 and 111 take the third too, as
// endings from 11 to 14 go before the rule for the last digit.
INSTANTIATE_TEST_SUITE_P(
    States, SharingWording,
    testing::Values(
        WordingCase{"not installed", false, SyncthingNotSetUp{},
                    u"Syncthing не установлен: отчёт останется на этом компьютере", false},
        WordingCase{"installed and never started", true, SyncthingNotSetUp{},
                    u"Syncthing не запущен: отчёт останется на этом компьютере", false},
        WordingCase{"not running", true, SyncthingNotRunning{u"Connection refused"_s},
                    u"Syncthing не запущен: отчёт останется на этом компьютере", false},
        WordingCase{"not shared", true, FolderNotShared{},
                    u"Папка не передаётся Syncthing: отчёт останется на этом компьютере", true},
        WordingCase{"one", true, FolderShared{1}, u"Папка передаётся Syncthing на 1 устройство",
                    false},
        WordingCase{"two", true, FolderShared{2}, u"Папка передаётся Syncthing на 2 устройства",
                    false},
        WordingCase{"four", true, FolderShared{4}, u"Папка передаётся Syncthing на 4 устройства",
                    false},
        WordingCase{"five", true, FolderShared{5}, u"Папка передаётся Syncthing на 5 устройств",
                    false},
        WordingCase{"eleven", true, FolderShared{11}, u"Папка передаётся Syncthing на 11 устройств",
                    false},
        WordingCase{"twelve", true, FolderShared{12}, u"Папка передаётся Syncthing на 12 устройств",
                    false},
        WordingCase{"fourteen", true, FolderShared{14},
                    u"Папка передаётся Syncthing на 14 устройств", false},
        WordingCase{"twenty one", true, FolderShared{21},
                    u"Папка передаётся Syncthing на 21 устройство", false},
        WordingCase{"twenty two", true, FolderShared{22},
                    u"Папка передаётся Syncthing на 22 устройства", false},
        WordingCase{"hundred eleven", true, FolderShared{111},
                    u"Папка передаётся Syncthing на 111 устройств", false}),
    test::byName);

// The parent sets Syncthing up while the program runs and opens the window
// again, or opens it again while it is open: each opening asks anew.
TEST_F(SharingTest, EachOpeningAsksSyncthingAnew)
{
    // With no folder set nothing would be asked at all.
    ASSERT_TRUE(settings.setSharingFolder(shareFolder()));
    SharingWindow* sharing = openSharing();
    fake.answer();
    EXPECT_TRUE(text(sharing, u"Label3"_s).startsWith(u"Syncthing не установлен"_s));

    sharing->close();
    fake.programInstalled = true;
    fake.sharing = FolderNotShared{};
    sharing = openSharing();
    // The first question has been answered, so the one waiting belongs to the new opening.
    ASSERT_EQ(fake.unanswered(), 1u);
    fake.answer();
    EXPECT_TRUE(text(sharing, u"Label3"_s).startsWith(u"Папка не передаётся"_s));

    fake.sharing = FolderShared{1};
    // The window is still open here: the click must keep the same window and yet ask once more.
    QTest::mouseClick(summary->findChild<QPushButton*>(u"Command4"_s), Qt::LeftButton);
    EXPECT_EQ(summary->findChild<SharingWindow*>(u"sharing"_s), sharing) << "a second window";
    ASSERT_EQ(fake.unanswered(), 1u);
    fake.answer();
    EXPECT_EQ(text(sharing, u"Label3"_s), u"Папка передаётся Syncthing на 1 устройство"_s);
}

TEST_F(SharingTest, RefreshAsksAgainAndWaitsForTheAnswer)
{
    SharingWindow* sharing = openSharing();
    auto* refresh = sharing->findChild<QPushButton*>(u"Command3"_s);
    ASSERT_NE(refresh, nullptr);
    EXPECT_EQ(refresh->text(), u"Обновить"_s);
    // With no folder there is nothing to ask about, so the button leaves both the list of
    // questions and the label empty.
    QTest::mouseClick(refresh, Qt::LeftButton);
    EXPECT_TRUE(fake.asked.isEmpty()) << "asked with no folder set";
    EXPECT_EQ(text(sharing, u"Label3"_s), QString());

    // Choosing a folder asks by itself, without Refresh; this is the first of the two questions
    // counted below.
    sharing->setSharingFolder(shareFolder());
    fake.programInstalled = true;
    fake.sharing = FolderNotShared{};
    fake.answer();
    ASSERT_TRUE(sharing->findChild<QPushButton*>(u"Command2"_s)->isVisibleTo(sharing));

    // Syncthing stopped meanwhile; until it answers nothing old is shown.
    fake.sharing = SyncthingNotRunning{u"Connection refused"_s};
    QTest::mouseClick(refresh, Qt::LeftButton);
    EXPECT_EQ(fake.asked, (QStringList{shareFolder(), shareFolder()}));
    EXPECT_EQ(text(sharing, u"Label3"_s), QString());
    // The offer goes together with the old text, or the parent could click it on the strength of
    // an answer no longer true.
    EXPECT_FALSE(sharing->findChild<QPushButton*>(u"Command2"_s)->isVisibleTo(sharing));
    fake.answer();
    EXPECT_EQ(text(sharing, u"Label3"_s),
              u"Syncthing не запущен: отчёт останется на этом компьютере"_s);
}

// The user's own Syncthing, played by one of the test's: a folder it does not
// carry is offered, and taken on send-only when the parent asks.
class SharingWithSyncthing : public SharingTest
{
protected:
    // The skip leaves SetUp at once and the test body does not run. The members are optional
    // because they can be built only after that check, one on top of the other: instance,
    // environment, share.
    void SetUp() override
    {
        if (!SyncthingInstance::installed())
            GTEST_SKIP() << "syncthing is not installed";
        syncthing.emplace();
        ASSERT_TRUE(syncthing->start()) << syncthing->log().toStdString();
        // Found where the user's own would be, and nowhere else.
        ASSERT_TRUE(QDir().mkpath(dir.filePath(u"xdg-config"_s)));
        // The link makes the instance's home appear under the name where Syncthing's settings are
        // looked for in the user's configuration directory.
        ASSERT_TRUE(QFile::link(syncthing->home(), dir.filePath(u"xdg-config/syncthing"_s)));
        // Starts empty rather than as a copy of the system's, so both variables point into the
        // temporary directory and the developer's own Syncthing is left alone.
        QProcessEnvironment environment;
        environment.insert(u"HOME"_s, dir.filePath(u"home"_s));
        environment.insert(u"XDG_CONFIG_HOME"_s, dir.filePath(u"xdg-config"_s));
        user.emplace(environment);
        // Shares data, time and settings with the fixture's own share, but is built on the real
        // Syncthing in place of the fake.
        syncthingShare.emplace(data, time, settings, CopyIdentity{u"pc"_s, u"2.2"_s}, *user);
        SharingTest::SetUp();
    }
    std::optional<SyncthingInstance> syncthing;
    std::optional<UserSyncthing> user;
    std::optional<ReportShare> syncthingShare;
};

TEST_F(SharingWithSyncthing, AFolderNotSharedIsAddedSendOnly)
{
    ASSERT_TRUE(settings.setSharingFolder(shareFolder()));
    // openSharing() would take the share with the fake, so the summary is opened and clicked by
    // hand here.
    openSummary(&*syncthingShare);
    QTest::mouseClick(summary->findChild<QPushButton*>(u"Command4"_s), Qt::LeftButton);
    auto* sharing = summary->findChild<SharingWindow*>(u"sharing"_s);
    ASSERT_NE(sharing, nullptr);
    auto* add = sharing->findChild<QPushButton*>(u"Command2"_s);
    // A real answer comes through the event loop after an unknown time, so the test waits for its
    // visible effect, for ten seconds at the longest.
    processEventsUntil([&] { return add->isVisibleTo(sharing); }, std::chrono::seconds(10));
    EXPECT_EQ(text(sharing, u"Label3"_s),
              u"Папка не передаётся Syncthing: отчёт останется на этом компьютере"_s);
    ASSERT_TRUE(add->isVisibleTo(sharing));
    EXPECT_EQ(add->text(), u"Передавать через Syncthing"_s);

    QTest::mouseClick(add, Qt::LeftButton);
    processEventsUntil([&] { return !add->isVisibleTo(sharing); }, std::chrono::seconds(10));
    EXPECT_TRUE(text(sharing, u"Label3"_s).startsWith(u"Папка добавлена в Syncthing"_s));
    // Syncthing itself is asked for its folders, so the test does not rest on what the window says
    // was done.
    const std::optional<QByteArray> folders = syncthing->rest("GET", u"/rest/config/folders"_s);
    ASSERT_TRUE(folders);
    const QJsonArray list = QJsonDocument::fromJson(*folders).array();
    const auto added = std::find_if(list.begin(), list.end(), [&](const QJsonValue& folder) {
        return folder[u"path"_s].toString() == shareFolder();
    });
    ASSERT_NE(added, list.end()) << folders->toStdString();
    // Send-only keeps changes made on the other devices from being applied to the folder on this
    // computer.
    EXPECT_EQ((*added)[u"type"_s].toString(), u"sendonly"_s);
}

} // namespace
} // namespace cifernok
