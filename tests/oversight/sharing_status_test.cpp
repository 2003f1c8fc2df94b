// SPDX-License-Identifier: GPL-3.0-or-later

#include "oversight/sharing_status.h"

#include "platform/program_settings.h"
#include "support/case_names.h"
#include "support/fake_syncthing.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <optional>

using namespace Qt::Literals::StringLiterals;

namespace cifernok {
namespace {

using test::PrintTo;

// The parent's settings in a temporary directory, the user's Syncthing
// played by the test, and every status the check tells.
class SharingCheckTest : public testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }

    // Only a path: no directory is made there, since the tests need nothing but the setting and
    // what Syncthing says about it.
    QString folder() const { return dir.filePath(u"share"_s); }
    // The callback keeps a pointer to the fixture and adds to told in the order the statuses come,
    // whether within ask or later from syncthing.answer().
    std::function<void(SharingStatus)> recorder()
    {
        return [this](const SharingStatus& status) { told.push_back(status); };
    }

    // The order of the members matters: settings lies in dir, and check is given settings and
    // syncthing, so both must be built before it and destroyed after it.
    QTemporaryDir dir;
    ProgramSettings settings{dir.filePath(u"config/cifernok.conf"_s)};
    FakeSyncthing syncthing;
    SharingCheck check{settings, syncthing};
    std::vector<SharingStatus> told;
};

struct StatusCase
{
    const char* name;
    bool folderSet;
    bool installed;      // a syncthing program on PATH
    SharingState answer; // what Syncthing answers about the folder
    SharingResult result;
    qsizetype devices;
    bool reason; // one goes to the log
};

class SharingStatusOf : public SharingCheckTest, public testing::WithParamInterface<StatusCase>
{
};

TEST_P(SharingStatusOf, TellsWhatSyncthingAnswersNow)
{
    const StatusCase& c = GetParam();
    if (c.folderSet) {
        ASSERT_TRUE(settings.setSharingFolder(folder()));
    }
    syncthing.programInstalled = c.installed;
    syncthing.sharing = c.answer;

    check.ask(recorder());
    // With a folder set, ask only puts the question, and the status comes when Syncthing answers.
    // Without one, the status is told within ask itself and Syncthing is not troubled, so there is
    // nothing to release.
    if (c.folderSet) {
        EXPECT_TRUE(told.empty()) << "told before Syncthing answered";
        EXPECT_EQ(syncthing.asked, QStringList{folder()});
        syncthing.answer();
    } else {
        EXPECT_TRUE(syncthing.asked.isEmpty()) << "asked about no folder";
    }
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0].result, c.result);
    EXPECT_EQ(told[0].devices, c.devices);
    // Only whether there is a reason is compared, not its words.
    EXPECT_EQ(!told[0].reason.isEmpty(), c.reason) << told[0].reason.toStdString();
}

// The program on PATH decides only when Syncthing is not set up: without it the result is
// NotInstalled, with it NotRunning. Where a configuration exists but nothing answers, the result
// is NotRunning either way. The first row has Syncthing ready to report one device and still
// expects none, so an answer that slipped through without a folder would be noticed.
INSTANTIATE_TEST_SUITE_P(
    States, SharingStatusOf,
    testing::Values(
        StatusCase{"no folder", false, true, FolderShared{1}, SharingResult::NoFolder, 0, false},
        StatusCase{"neither program nor config", true, false, SyncthingNotSetUp{},
                   SharingResult::NotInstalled, 0, false},
        StatusCase{"program never started", true, true, SyncthingNotSetUp{},
                   SharingResult::NotRunning, 0, true},
        StatusCase{"config and nothing answering", true, true,
                   SyncthingNotRunning{u"Connection refused"_s}, SharingResult::NotRunning, 0,
                   true},
        StatusCase{"config left by a removed program", true, false,
                   SyncthingNotRunning{u"Connection refused"_s}, SharingResult::NotRunning, 0,
                   true},
        StatusCase{"answers without the folder", true, true, FolderNotShared{},
                   SharingResult::NotShared, 0, false},
        StatusCase{"folder shared", true, true, FolderShared{3}, SharingResult::Shared, 3, false}),
    test::byName);

TEST_F(SharingCheckTest, EachQuestionFindsSyncthingAsItIsThen)
{
    ASSERT_TRUE(settings.setSharingFolder(folder()));
    // The first question meets the fake as it is by default, which must read as NotInstalled.
    // Program and answer change before the second, so a check that remembered its earlier findings
    // would fail.
    check.ask(recorder());
    syncthing.answer();
    syncthing.programInstalled = true;
    syncthing.sharing = FolderNotShared{};
    check.ask(recorder());
    syncthing.answer();

    ASSERT_EQ(told.size(), 2u);
    EXPECT_EQ(told[0].result, SharingResult::NotInstalled);
    EXPECT_EQ(told[1].result, SharingResult::NotShared);
}

// A Syncthing slow to answer the first question must not overwrite what the
// second found.
TEST_F(SharingCheckTest, OnlyTheNewestQuestionIsAnswered)
{
    ASSERT_TRUE(settings.setSharingFolder(folder()));
    std::optional<SharingStatus> first;
    check.ask([&](const SharingStatus& status) { first = status; });
    check.ask(recorder());
    // Both questions are open when Syncthing answers; only the callback given last may run.
    syncthing.answer();
    EXPECT_FALSE(first) << "an older question was answered";
    EXPECT_EQ(told.size(), 1u);

    // A folder set aside meanwhile outruns the answer about it as well.
    check.ask(recorder());
    // An empty path unsets the folder, so the next ask tells NoFolder at once while the question
    // before it is still open. The late answer must add nothing: told grows from one status to
    // two, not three.
    ASSERT_TRUE(settings.setSharingFolder(QString()));
    check.ask(recorder());
    syncthing.answer();
    ASSERT_EQ(told.size(), 2u);
    EXPECT_EQ(told[1].result, SharingResult::NoFolder);
}

TEST_F(SharingCheckTest, NothingIsToldOnceTheCheckIsGone)
{
    ASSERT_TRUE(settings.setSharingFolder(folder()));
    int answers = 0;
    {
        // The inner block destroys the check while a status and an addition are both still
        // waiting. The answer that comes afterwards must reach neither callback.
        SharingCheck gone(settings, syncthing);
        gone.ask([&](const SharingStatus&) { ++answers; });
        gone.addFolder([&](const FolderAddition&) { ++answers; });
    }
    syncthing.answer();
    EXPECT_EQ(answers, 0);
}

TEST_F(SharingCheckTest, AddingPassesOnSyncthingsAnswer)
{
    std::vector<FolderAddition> additions;
    const auto record = [&](const FolderAddition& addition) { additions.push_back(addition); };
    // No folder has been set yet, so the refusal comes from the check itself and nothing is passed
    // to Syncthing.
    check.addFolder(record);
    ASSERT_EQ(additions.size(), 1u) << "without a folder the answer comes at once";
    EXPECT_TRUE(std::holds_alternative<FolderNotAdded>(additions[0]));
    EXPECT_TRUE(syncthing.added.isEmpty());

    ASSERT_TRUE(settings.setSharingFolder(folder()));
    // One success and one refusal, each set before the request and released after it. With the
    // refusal from above this makes three additions, the last two in this order.
    for (const FolderAddition& answer :
         {FolderAddition{FolderAdded{u"cifernok-x"_s}}, FolderAddition{FolderNotAdded{u"403"_s}}}) {
        syncthing.addition = answer;
        check.addFolder(record);
        syncthing.answer();
    }
    // Both requests name the same folder, and the second is passed on like the first, though the
    // first had succeeded.
    EXPECT_EQ(syncthing.added, (QStringList{folder(), folder()}));
    ASSERT_EQ(additions.size(), 3u);
    ASSERT_TRUE(std::holds_alternative<FolderAdded>(additions[1]));
    EXPECT_EQ(std::get<FolderAdded>(additions[1]).id, u"cifernok-x"_s);
    ASSERT_TRUE(std::holds_alternative<FolderNotAdded>(additions[2]));
    EXPECT_EQ(std::get<FolderNotAdded>(additions[2]).reason, u"403"_s);
}

} // namespace
} // namespace cifernok
