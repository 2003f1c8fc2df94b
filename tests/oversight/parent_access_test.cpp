// SPDX-License-Identifier: GPL-3.0-or-later

#include "drill/start_up.h"
#include "oversight/parent_access.h"
#include "platform/simulated_time.h"
#include "platform/text_file.h"
#include "records/progress_file.h"
#include "records/report_log.h"
#include "support/file_bytes.h"
#include "support/file_kinds.h"

#include "support/case_names.h"
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cerrno>
#include <cstring>
#include <gtest/gtest.h>
#include <unistd.h>

namespace cifernok {
namespace {

using test::PrintTo;

using namespace Qt::Literals::StringLiterals;
using View = ParentAccess::View;

// Exercises the parent's way to the report: the tests call load, then open with a password, which
// moves the view from Locked to Report, where the report can be cleared or a password change
// begun. Outcomes are checked along with the bytes left on disk, so that a refused or failed step
// is seen to have written nothing. One data directory and one simulated clock are shared within a
// test, and what the main window does meanwhile is played by writing to the same files.
// Parameterized suites cover progress records that cannot be read and records lost before a
// password is given anew.
const QString kRecord = u"\"ни разу не решены\",\"secret\""_s;
// Two spaces stand before the 5, as in the notice of a clearing further down; the texts are
// compared character by character.
const QString kStartLine = u"Запуск программы  5 декабря 2003 г. в 10:00:00"_s;

// The report window's records on a temporary data directory: a clear
// password "secret", which needs no slow hash, and a report of one start.
class ParentAccessTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(rewriteLines(data.progressPath(), {kRecord}));
        // Three lines, the outer two empty. In the window they read as a break, the start line and
        // two breaks; on disk each break is CR LF.
        ASSERT_TRUE(rewriteLines(data.reportPath(), {QString(), kStartLine, QString()}));
    }

    // Loaded and opened with the right password.
    void openReport()
    {
        access.load();
        // A failed ASSERT leaves only this helper, and the calling test runs on.
        ASSERT_EQ(access.open(u"secret").result, AccessResult::Opened);
    }
    // Asks for the snapshot at each call, so after a clearing it gives the new one. It relies on a
    // snapshot being there in the Locked view too, with an empty text.
    QString shown() const { return access.snapshot()->shownText(); }

    // Members are built in the order they are declared: data takes its path from dir, and access
    // is given data and time, so this order has to stay.
    QTemporaryDir dir;
    DataDirectory data{dir.path()};
    // The clock stands at 10:00:00 until a test advances it, which is why the expected texts can
    // carry fixed times.
    SimulatedTime time{QDateTime(QDate(2003, 12, 5), QTime(10, 0))};
    ParentAccess access{data, time};
};

TEST_F(ParentAccessTest, TheReportIsReadOnlyAfterTheRightPassword)
{
    access.load();
    EXPECT_EQ(access.view(), View::Locked);
    EXPECT_EQ(shown(), QString());
    // Upper and lower case count, and with a readable record an empty entry is simply another
    // wrong password. Neither attempt keeps the right password from opening the report afterwards.
    EXPECT_EQ(access.open(u"Secret").result, AccessResult::WrongPassword);
    EXPECT_EQ(access.open(u"").result, AccessResult::WrongPassword);
    EXPECT_EQ(access.view(), View::Locked);
    EXPECT_EQ(shown(), QString());

    // What is appended before the password is given is shown.
    ASSERT_TRUE(ReportLog(data, time).appendCalculatorClosed());
    const AccessOutcome opened = access.open(u"secret");
    EXPECT_EQ(opened.result, AccessResult::Opened);
    EXPECT_EQ(opened.reason, QString());
    EXPECT_EQ(access.view(), View::Report);
    // The start line is followed by its own break and the empty third line; the note then comes
    // directly, with no empty line of its own.
    EXPECT_EQ(shown(), u"\n"_s + kStartLine + u"\n\nКалькулятор закрыт в 10:00:00\n"_s);
    // Opening belongs to the Locked view alone: once the report is shown, even the right password
    // is refused.
    EXPECT_EQ(access.open(u"secret").result, AccessResult::Refused) << "opened once";
}

// At the password only where the lines lie is read; their text, read when it
// is first asked for, is still the report of that moment.
TEST_F(ParentAccessTest, TheTextReadLaterIsTheReportOfThePasswordsMoment)
{
    openReport();
    const std::shared_ptr<const ReportSnapshot> snapshot = access.snapshot();
    ASSERT_NE(snapshot->lines(), nullptr);
    EXPECT_EQ(snapshot->lines()->count(), 3);
    // Lines are counted from 0, so index 1 is the start line between the two empty ones.
    EXPECT_EQ(snapshot->lines()->lineText(1), kStartLine);

    // The file first grows by a line and then gets wholly different contents. The snapshot held
    // since the password must show neither change.
    ASSERT_TRUE(ReportLog(data, time).appendCalculatorClosed());
    ASSERT_TRUE(rewriteLines(data.reportPath(), {u"другой отчёт"_s}));
    EXPECT_EQ(snapshot->shownText(), u"\n"_s + kStartLine + u"\n\n"_s);
    // Equal addresses show that both calls return a reference to one kept text instead of building
    // it again.
    EXPECT_EQ(&snapshot->shownText(), &snapshot->shownText()) << "read once";
}

TEST_F(ParentAccessTest, TheSummaryComesFromTheSnapshotAndOutlivesAClear)
{
    // 5.5 + 12.75 is 18.25, so 18.35 is the wrong answer given and 18.25 the right one. It is
    // logged after the fixture's start line, hence one run with one wrong answer below.
    ASSERT_TRUE(
        ReportLog(data, time)
            .appendWrongAnswer({u" 5.5", Operation::Addition, u" 12.75", u"18.35", u" 18.25"}));
    openReport();
    const std::shared_ptr<const ReportSnapshot> before = access.snapshot();
    ASSERT_EQ(before->summary().runs.runs.size(), 1u);
    EXPECT_EQ(before->summary().wrongAnswers, 1);

    ASSERT_EQ(access.clearReport().result, AccessResult::Cleared);
    // On disk a cleared report is not empty: it holds the notice of the clearing between empty
    // lines, in Windows-1251. The window nevertheless shows nothing.
    EXPECT_EQ(fileBytes(data.reportPath()),
              toWindows1251(u"\r\nОтчёт очищен  5 декабря 2003 г. в 10:00:00\r\n\r\n"_s));
    EXPECT_EQ(shown(), QString());
    EXPECT_TRUE(access.snapshot()->summary().runs.runs.empty());
    EXPECT_EQ(access.view(), View::Report);
    // A summary window opened before keeps what it was made from.
    EXPECT_EQ(before->summary().wrongAnswers, 1);
}

// Each step only in its own view; elsewhere nothing is read or written.
TEST_F(ParentAccessTest, NothingIsChangedOutsideTheViewThatOffersIt)
{
    access.load();
    // Both files are taken before the first step and compared after the last, so a write by any of
    // the refused steps would show.
    const QByteArray record = fileBytes(data.progressPath());
    const QByteArray report = fileBytes(data.reportPath());
    // This call returns no outcome that is checked; that it did nothing is seen from the view,
    // which stays Locked.
    access.beginPasswordChange();
    EXPECT_EQ(access.view(), View::Locked);
    EXPECT_EQ(access.storeNewPassword(u"new").result, AccessResult::Refused);
    EXPECT_EQ(access.clearReport().result, AccessResult::Refused);

    ASSERT_EQ(access.open(u"secret").result, AccessResult::Opened);
    // Even with the report open, a password is stored only after beginPasswordChange.
    EXPECT_EQ(access.storeNewPassword(u"new").result, AccessResult::Refused);
    access.beginPasswordChange();
    EXPECT_EQ(access.view(), View::PasswordChange);
    // The change shuts out the clearing in turn, although the report was opened with the right
    // password.
    EXPECT_EQ(access.clearReport().result, AccessResult::Refused);
    EXPECT_EQ(fileBytes(data.progressPath()), record);
    EXPECT_EQ(fileBytes(data.reportPath()), report);

    // The next load starts locked again.
    access.load();
    EXPECT_EQ(access.view(), View::Locked);
    EXPECT_EQ(shown(), QString());
}

TEST_F(ParentAccessTest, ANewPasswordIsStoredAndOpensTheNextLoad)
{
    openReport();
    access.beginPasswordChange();
    const QByteArray record = fileBytes(data.progressPath());
    EXPECT_EQ(access.storeNewPassword(u"").result, AccessResult::EmptyPassword);
    // An empty entry does not end the change: the view stays, so another password can be given, as
    // happens below.
    EXPECT_EQ(access.view(), View::PasswordChange);
    EXPECT_EQ(fileBytes(data.progressPath()), record);

    // A completion the main window stores meanwhile is kept.
    ASSERT_TRUE(rewriteLines(data.progressPath(), {u"\" 5 декабря 2003 г.\",\"secret\""_s}));
    EXPECT_EQ(access.storeNewPassword(u"новый").result, AccessResult::Stored);
    EXPECT_EQ(access.view(), View::Report);
    // The first field of the record is the last completion, the second the password. Since the
    // completion was written after load, storing has to take it from the file as it is now;
    // writing back what load had seen would lose it.
    const ProgressRead read = readProgress(data);
    ASSERT_TRUE(std::holds_alternative<ProgressRecord>(read));
    EXPECT_EQ(std::get<ProgressRecord>(read).lastCompletion, u" 5 декабря 2003 г."_s);

    access.load();
    // The old password has to fail as well as the new one succeed, or a store that merely added a
    // password would pass.
    EXPECT_EQ(access.open(u"secret").result, AccessResult::WrongPassword);
    EXPECT_EQ(access.open(u"новый").result, AccessResult::Opened);
}

// Why a record cannot be read is told with the outcome, in the parent's words.
struct RecordProblem
{
    const char* name;
    QByteArray bytes; // null: no progress file
    const char16_t* reason;
};

// Takes over the fixture's readable records; the test then swaps the progress file for the case's
// bytes before load.
class UnreadableRecord : public ParentAccessTest,
                         public ::testing::WithParamInterface<RecordProblem>
{
};

TEST_P(UnreadableRecord, LocksTheReportAndSaysWhy)
{
    ASSERT_TRUE(QFile::remove(data.progressPath()));
    // Null and empty differ here: a null array leaves the file deleted, while an empty one that is
    // not null would write a file of no bytes.
    if (!GetParam().bytes.isNull())
        writeFileBytes(data.progressPath(), GetParam().bytes);
    access.load();
    // The trouble with the record comes before any judgement of the password, so an empty entry
    // and the usual right one get the same outcome.
    for (const char16_t* typed : {u"", u"secret"}) {
        const AccessOutcome outcome = access.open(QStringView(typed));
        EXPECT_EQ(outcome.result, AccessResult::RecordUnreadable);
        EXPECT_EQ(outcome.reason, QString::fromUtf16(GetParam().reason));
    }
    EXPECT_EQ(access.view(), View::Locked);
    EXPECT_EQ(shown(), QString());
}

// A record needs two fields and a password that is not empty. A single field is not taken for the
// password, even if it reads "secret", and an empty second field does not mean that an empty entry
// opens the report. Contents of another kind altogether count as damaged as well.
INSTANTIATE_TEST_SUITE_P(
    Records, UnreadableRecord,
    ::testing::Values(
        RecordProblem{"Missing", QByteArray(),
                      u"Не удалось прочитать файл Setuptil.log: файла нет"},
        RecordProblem{"OneField", "\"secret\"\r\n"_ba,
                      u"Не удалось прочитать файл Setuptil.log: запись в нём повреждена"},
        RecordProblem{"EmptyPasswordField", toWindows1251(u"\" 5 декабря 2003 г.\",\"\"\r\n"),
                      u"Не удалось прочитать файл Setuptil.log: запись в нём повреждена"},
        RecordProblem{"Pdf", "%PDF-1.4\n%\xC3\xA2\xC3\xA3\n1 0 obj\n"_ba,
                      u"Не удалось прочитать файл Setuptil.log: запись в нём повреждена"}),
    test::byName);

TEST_F(ParentAccessTest, ARecordThatIsNoFileSaysSo)
{
    ASSERT_TRUE(QFile::remove(data.progressPath()));
    // A directory under the file's name cannot be read as a file whoever runs the test, so this
    // case needs no skip for root.
    ASSERT_TRUE(QDir().mkdir(data.progressPath()));
    access.load();
    EXPECT_EQ(access.open(u"secret").reason,
              u"Не удалось прочитать файл Setuptil.log: на его месте не обычный файл"_s);
}

TEST_F(ParentAccessTest, ARecordTheSystemRefusesComesWithTheSystemsWords)
{
    if (geteuid() == 0)
        GTEST_SKIP() << "root reads files whatever their permissions";
    // With only the write right the file is there, but opening it for reading fails with EACCES.
    ASSERT_TRUE(QFile::setPermissions(data.progressPath(), QFileDevice::WriteOwner));
    access.load();
    // The system's words depend on the locale, so the expected text is made with strerror too and
    // not spelled out.
    EXPECT_EQ(access.open(u"secret").reason, u"Не удалось прочитать файл Setuptil.log: "_s +
                                                 QString::fromLocal8Bit(std::strerror(EACCES)));
}

TEST_F(ParentAccessTest, AReportThatIsNoFileIsShownAsSuch)
{
    ASSERT_TRUE(QFile::remove(data.reportPath()));
    ASSERT_TRUE(QDir().mkdir(data.reportPath()));
    // The password lies in the progress record, which is intact, so opening succeeds although
    // there is no report to read.
    openReport();
    EXPECT_EQ(shown(),
              u"Файл отчёта Setuplit.log не является обычным файлом: записи не ведутся.\n"_s);
    const AccessOutcome cleared = access.clearReport();
    EXPECT_EQ(cleared.result, AccessResult::NotCleared);
    EXPECT_EQ(cleared.reason,
              u"Не удалось записать файл Setuplit.log: на его месте не обычный файл"_s);
    EXPECT_FALSE(shown().isEmpty()) << "what was shown stays";
}

TEST_F(ParentAccessTest, AReportTheSystemRefusesIsShownWithTheSystemsWords)
{
    if (geteuid() == 0)
        GTEST_SKIP() << "root reads files whatever their permissions";
    ASSERT_TRUE(QFile::setPermissions(data.reportPath(), QFileDevice::WriteOwner));
    // Opening still succeeds here; the failure to read takes the place of the report's text and
    // does not become an outcome of open.
    openReport();
    EXPECT_EQ(shown(), u"Не удалось прочитать файл отчёта Setuplit.log: "_s +
                           QString::fromLocal8Bit(std::strerror(EACCES)) + u'\n');
}

TEST_F(ParentAccessTest, APasswordNotStoredSaysWhy)
{
    openReport();
    access.beginPasswordChange();
    // The record is damaged meanwhile: nothing is written over it.
    ASSERT_TRUE(rewriteLines(data.progressPath(), {u"\"ни разу не решены\""_s}));
    const QByteArray damaged = fileBytes(data.progressPath());
    const AccessOutcome lost = access.storeNewPassword(u"новый");
    EXPECT_EQ(lost.result, AccessResult::NotStored);
    // The reason speaks of reading although a store was asked for: the record is read first, and
    // what cannot be read is not replaced.
    EXPECT_EQ(lost.reason, u"Не удалось прочитать файл Setuptil.log: запись в нём повреждена"_s);
    // A failed store leaves the change open, so it can be tried again without another password
    // prompt.
    EXPECT_EQ(access.view(), View::PasswordChange);
    EXPECT_EQ(fileBytes(data.progressPath()), damaged);

    // Something in the record's place takes no write either.
    ASSERT_TRUE(QFile::remove(data.progressPath()));
    ASSERT_TRUE(QDir().mkdir(data.progressPath()));
    EXPECT_EQ(access.storeNewPassword(u"новый").reason,
              u"Не удалось прочитать файл Setuptil.log: на его месте не обычный файл"_s);
}

// A child who loses the progress record, gives a password of their own and
// clears the report leaves the notice of it in the cleared report.
struct LostProgressRecord
{
    const char* name;
    QByteArray bytes; // null: deleted
};

// StartUp and ParentAccess work here on the same directory and clock, so the parent's side meets
// exactly what the main window's side has written.
class ClearingAfterAReset : public ParentAccessTest,
                            public ::testing::WithParamInterface<LostProgressRecord>
{
};

TEST_P(ClearingAfterAReset, KeepsTheNoticeThatThePasswordWasGivenAnew)
{
    ASSERT_TRUE(QFile::remove(data.progressPath()));
    if (!GetParam().bytes.isNull())
        writeFileBytes(data.progressPath(), GetParam().bytes);
    StartUp startUp(data, time);
    // A damaged record leads to the same first-run screen as a deleted one; both ways let a new
    // password be given.
    ASSERT_EQ(startUp.decide(), StartScreen::FirstRun);
    // Advancing by 60 * 1000 milliseconds gives each step its own time: the start-up is decided at
    // 10:00, the password is given at 10:01 and the report is cleared at 10:02.
    time.advance(60 * 1000);
    ASSERT_EQ(startUp.acceptFirstPassword(u"мой").result, AccessResult::Stored);
    // This start is there to be cleared away: it must be missing from the bytes compared below,
    // where only the password notice has outlasted the clearing.
    ASSERT_TRUE(ReportLog(data, time).appendProgramStart());

    time.advance(60 * 1000);
    access.load();
    ASSERT_EQ(access.open(u"мой").result, AccessResult::Opened);
    ASSERT_EQ(access.clearReport().result, AccessResult::Cleared);
    // The notice of the clearing comes first, although it is the later one; the kept notice
    // follows with its own time, 10:01:00, not that of the clearing.
    EXPECT_EQ(fileBytes(data.reportPath()),
              toWindows1251(u"\r\nОтчёт очищен  5 декабря 2003 г. в 10:02:00\r\n\r\n"
                            u"\r\nПароль доступа задан заново в 10:01:00\r\n\r\n"_s));

    // Cleared once more, it still keeps it.
    access.load();
    ASSERT_EQ(access.open(u"мой").result, AccessResult::Opened);
    ASSERT_EQ(access.clearReport().result, AccessResult::Cleared);
    // Only the end is compared, since the kept notice is what matters here; the new clearing's
    // notice stands before it.
    EXPECT_TRUE(fromWindows1251(fileBytes(data.reportPath()))
                    .endsWith(u"\r\nПароль доступа задан заново в 10:01:00\r\n\r\n"_s));
}

INSTANTIATE_TEST_SUITE_P(Records, ClearingAfterAReset,
                         ::testing::Values(LostProgressRecord{"Deleted", QByteArray()},
                                           LostProgressRecord{"Damaged", "\"secret\"\r\n"_ba}),
                         test::byName);

TEST_F(ParentAccessTest, AReportThatCannotBeReadIsNotCleared)
{
    if (geteuid() == 0)
        GTEST_SKIP() << "root reads files whatever their permissions";
    openReport();
    // The right to read is taken away after the opening and the right to write is left. Clearing
    // has to read the report for the notices it keeps, so it must give up here instead of writing
    // a report without them.
    ASSERT_TRUE(QFile::setPermissions(data.reportPath(), QFileDevice::WriteOwner));
    const AccessOutcome cleared = access.clearReport();
    EXPECT_EQ(cleared.result, AccessResult::NotCleared);
    EXPECT_EQ(cleared.reason, u"Не удалось прочитать файл Setuplit.log: "_s +
                                  QString::fromLocal8Bit(std::strerror(EACCES)));
    // Reading is allowed again so that fileBytes can show the report to be unchanged.
    ASSERT_TRUE(
        QFile::setPermissions(data.reportPath(), QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    EXPECT_EQ(fileBytes(data.reportPath()), toWindows1251(u"\r\n"_s + kStartLine + u"\r\n\r\n"_s));
}

// The records lost until the report was read are among the summary's
// warnings; a clearing that is written takes records again.
TEST_F(ParentAccessTest, RecordsLostGoToTheSummaryUntilAClearing)
{
    // Declared before the ParentAccess that is given its address, so that it is destroyed after
    // it. The fixture's own access is made without one.
    LostRecords lost(time);
    // The loss is noted at the clock's 10:00:00, the time that ends the warning expected below.
    lost.note(WriteResult::systemError(EFBIG));
    ParentAccess watched(data, time, &lost);
    watched.load();
    ASSERT_EQ(watched.open(u"secret").result, AccessResult::Opened);
    EXPECT_EQ(watched.snapshot()->summary().warnings,
              QStringList{u"Новые записи в отчёт не сохранились: "_s +
                          QString::fromLocal8Bit(std::strerror(EFBIG)) + u" (с 10:00:00)"_s});

    ASSERT_EQ(watched.clearReport().result, AccessResult::Cleared);
    // The clearing ends the loss in the shared object itself, not just in the new snapshot's
    // warnings.
    EXPECT_FALSE(lost.loss());
    EXPECT_TRUE(watched.snapshot()->summary().warnings.isEmpty());
}

TEST(NewPasswordField, RefusesOnlyTheEmptyPassword)
{
    EXPECT_EQ(std::get<AccessOutcome>(newPasswordField(u"")).result, AccessResult::EmptyPassword);
    // A lone space is a password, so entries are not trimmed, and the last entry has exactly 25
    // characters. The field is checked through passwordMatches because that is how it has to work
    // later, whatever form the password takes inside it.
    for (const char16_t* typed : {u" ", u"а", u"25 символов ровно, до 25!"}) {
        const auto field = newPasswordField(QStringView(typed));
        ASSERT_TRUE(std::holds_alternative<PasswordField>(field));
        EXPECT_TRUE(passwordMatches(std::get<PasswordField>(field), QStringView(typed)));
    }
}

} // namespace
} // namespace cifernok
