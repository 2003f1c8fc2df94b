// SPDX-License-Identifier: GPL-3.0-or-later

#include "drill/report_share.h"
#include "drill/report_snapshot.h"
#include "platform/simulated_time.h"
#include "records/child_copy.h"
#include "records/report_log.h"
#include "support/file_bytes.h"
#include "support/process_events.h"
#include "support/syncthing_instance.h"
#include "ui/parent/overview_model.h"
#include "ui/parent/overview_window.h"
#include "ui/parent/sharing_window.h"
#include "ui/parent/summary_window.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonValue>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace cifernok {
namespace {

class SharingTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(QDir().mkpath(shareFolder()));
        (void)ReportLog(data, time).appendProgramStart();
    }

    QString shareFolder() const { return dir.filePath(u"share"_s); }
    QString copyOf(const QString& child) const
    {
        return shareFolder() + u'/' + childFolderName(child, u"pc"_s) + u"/Setuplit.log"_s;
    }
    SummaryWindow* openSummary(ReportShare* withShare)
    {
        summary =
            std::make_unique<SummaryWindow>(std::make_shared<ReportSnapshot>(), nullptr, withShare);
        summary->show();
        return summary.get();
    }
    SharingWindow* openSharing()
    {
        QTest::mouseClick(openSummary(&share)->findChild<QPushButton*>(u"Command4"_s),
                          Qt::LeftButton);
        return summary->findChild<SharingWindow*>(u"sharing"_s);
    }
    QString text(const QWidget* window, const QString& label) const
    {
        return window->findChild<QLabel*>(label)->text();
    }

    QTemporaryDir dir;
    SimulatedTime time{QDateTime(QDate(2026, 12, 31), QTime(15, 0))};
    DataDirectory data{dir.filePath(u"data"_s)};
    ProgramSettings settings{dir.filePath(u"config/cifernok.conf"_s)};
    // No Syncthing unless a test starts one.
    std::optional<SyncthingInstance> syncthing;
    QString syncthingConfig() const
    {
        return syncthing ? syncthing->configPath() : dir.filePath(u"no-syncthing/config.xml"_s);
    }
    ReportShare share{data, time, settings, CopyIdentity{u"pc"_s, u"2.2"_s, syncthingConfig()}};
    std::unique_ptr<SummaryWindow> summary;
};

TEST_F(SharingTest, OnlyThisComputersSummaryOffersToSendTheReport)
{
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
    EXPECT_EQ(sharing->findChild<QLineEdit*>(u"Text1"_s)->text(), accountChildName());
    EXPECT_EQ(sharing->findChild<QPushButton*>(u"Command1"_s)->text(), u"Папка для отчётов…"_s);
    EXPECT_EQ(text(sharing, u"Label2"_s),
              u"Папка для отчётов не выбрана: отчёт есть только на этом компьютере"_s);

    auto* name = sharing->findChild<QLineEdit*>(u"Text1"_s);
    name->setText(u"Маша"_s);
    emit name->editingFinished();
    EXPECT_EQ(settings.childName(), u"Маша"_s);
    sharing->setSharingFolder(shareFolder() + u"/"_s);

    EXPECT_EQ(settings.sharingFolder(), shareFolder());
    EXPECT_EQ(fileBytes(copyOf(u"Маша"_s)), fileBytes(data.reportPath()));
    EXPECT_EQ(text(sharing, u"Label4"_s),
              u"Последняя копия: 31.12.2026 15:00:00, в папке %1/Маша (pc)"_s.arg(shareFolder()));
}

TEST_F(SharingTest, ANameTypedWithoutEnterIsKeptWhenTheWindowCloses)
{
    SharingWindow* sharing = openSharing();
    auto* name = sharing->findChild<QLineEdit*>(u"Text1"_s);
    name->setFocus();
    name->setText(u"Петя"_s);
    sharing->close();
    EXPECT_EQ(settings.childName(), u"Петя"_s);

    openSharing()->findChild<QLineEdit*>(u"Text1"_s)->setText(u"Ваня"_s);
    summary.reset(); // the window goes with its owner, name box focused or not
    EXPECT_EQ(settings.childName(), u"Петя"_s);
}

TEST_F(SharingTest, AFailedCopyIsToldInTheSummary)
{
    ASSERT_TRUE(settings.setSharingFolder(dir.filePath(u"away"_s)));
    SharingWindow* sharing = openSharing();
    share.start();
    const QString told =
        u"Копия отчёта не сохранена: папки %1 нет. Последняя копия: ещё не сохранялась"_s.arg(
            dir.filePath(u"away"_s));
    EXPECT_EQ(text(summary.get(), u"Label3"_s), told);
    EXPECT_EQ(text(sharing, u"Label4"_s), told);

    sharing->setSharingFolder(shareFolder());
    EXPECT_EQ(text(summary.get(), u"Label3"_s), QString());
}

TEST_F(SharingTest, TheOverviewOpensOnTheSharingFolder)
{
    ASSERT_TRUE(settings.setChildName(u"Маша"_s));
    ASSERT_TRUE(settings.setSharingFolder(shareFolder()));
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
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(summary->findChildren<OverviewWindow*>().size(), 1) << "opened twice";
}

TEST_F(SharingTest, WithoutSyncthingTheReportStaysHere)
{
    ASSERT_TRUE(settings.setSharingFolder(shareFolder()));
    SharingWindow* sharing = openSharing();
    processEventsUntil([&] { return !text(sharing, u"Label3"_s).isEmpty(); });
    EXPECT_EQ(text(sharing, u"Label3"_s),
              u"Папка не передаётся Syncthing: отчёт останется на этом компьютере"_s);
    EXPECT_FALSE(sharing->findChild<QPushButton*>(u"Command2"_s)->isVisibleTo(sharing));
}

// The user's own Syncthing, played by one of the test's: a folder it does not
// carry is offered, and taken on send-only when the parent asks.
class SharingWithSyncthing : public SharingTest
{
protected:
    void SetUp() override
    {
        if (!SyncthingInstance::installed())
            GTEST_SKIP() << "syncthing is not installed";
        syncthing.emplace();
        ASSERT_TRUE(syncthing->start()) << syncthing->log().toStdString();
        syncthingShare.emplace(data, time, settings,
                               CopyIdentity{u"pc"_s, u"2.2"_s, syncthingConfig()});
        SharingTest::SetUp();
    }
    std::optional<ReportShare> syncthingShare;
};

TEST_F(SharingWithSyncthing, AFolderNotSharedIsAddedSendOnly)
{
    ASSERT_TRUE(settings.setSharingFolder(shareFolder()));
    openSummary(&*syncthingShare);
    QTest::mouseClick(summary->findChild<QPushButton*>(u"Command4"_s), Qt::LeftButton);
    auto* sharing = summary->findChild<SharingWindow*>(u"sharing"_s);
    ASSERT_NE(sharing, nullptr);
    auto* add = sharing->findChild<QPushButton*>(u"Command2"_s);
    processEventsUntil([&] { return add->isVisibleTo(sharing); }, std::chrono::seconds(10));
    EXPECT_EQ(text(sharing, u"Label3"_s),
              u"Папка не передаётся Syncthing: отчёт останется на этом компьютере"_s);
    ASSERT_TRUE(add->isVisibleTo(sharing));
    EXPECT_EQ(add->text(), u"Передавать через Syncthing"_s);

    QTest::mouseClick(add, Qt::LeftButton);
    processEventsUntil([&] { return !add->isVisibleTo(sharing); }, std::chrono::seconds(10));
    EXPECT_TRUE(text(sharing, u"Label3"_s).startsWith(u"Папка добавлена в Syncthing"_s));
    const std::optional<QByteArray> folders = syncthing->rest("GET", u"/rest/config/folders"_s);
    ASSERT_TRUE(folders);
    const QJsonArray list = QJsonDocument::fromJson(*folders).array();
    const auto added = std::find_if(list.begin(), list.end(), [&](const QJsonValue& folder) {
        return folder[u"path"_s].toString() == shareFolder();
    });
    ASSERT_NE(added, list.end()) << folders->toStdString();
    EXPECT_EQ((*added)[u"type"_s].toString(), u"sendonly"_s);
}

} // namespace
} // namespace cifernok
