// SPDX-License-Identifier: GPL-3.0-or-later

#include "drill/start_up.h"
#include "platform/file_attributes.h"
#include "platform/simulated_time.h"
#include "platform/text_file.h"
#include "records/progress_file.h"
#include "support/file_bytes.h"

#include "support/case_names.h"
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace cifernok {
namespace {

using test::PrintTo;

using namespace Qt::Literals::StringLiterals;

// A start of the program on a temporary data directory at ten o'clock.
class StartUpTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }

    static PasswordField fieldOf(const QString& password)
    {
        const std::optional<PasswordField> field = makePasswordField(password);
        EXPECT_TRUE(field.has_value());
        return *field;
    }
    ProgressRecord record() const
    {
        const ProgressRead read = readProgress(data);
        EXPECT_TRUE(std::holds_alternative<ProgressRecord>(read));
        return std::get<ProgressRecord>(read);
    }

    QTemporaryDir dir;
    DataDirectory data{dir.path()};
    SimulatedTime time{QDateTime(QDate(2003, 12, 5), QTime(10, 0))};
    StartUp startUp{data, time};
};

// Bytes as the program writes its files: Windows-1251.
QByteArray textBytes(const QString& text)
{
    return toWindows1251(text);
}

const QByteArray kOldReport =
    textBytes(u"\r\nЗапуск программы  4 декабря 2003 г. в 09:00:00\r\n\r\n"_s);

TEST_F(StartUpTest, AVerifierInTheRecordGoesStraightToTheDrillAndWritesNothing)
{
    ASSERT_TRUE(writeProgress(data, u" 4 декабря 2003 г."_s, fieldOf(u"secret"_s)));
    writeFileBytes(data.reportPath(), kOldReport);
    const QByteArray progress = fileBytes(data.progressPath());

    EXPECT_EQ(startUp.decide(), StartScreen::MainWindow);
    EXPECT_EQ(fileBytes(data.progressPath()), progress);
    EXPECT_EQ(fileBytes(data.reportPath()), kOldReport);
}

TEST_F(StartUpTest, AClearPasswordIsReplacedByItsVerifierAndTheReportSaysSo)
{
    // What an older version wrote, and anyone who can edit the file may.
    writeFileBytes(data.progressPath(), textBytes(u"\" 4 декабря 2003 г.\",\"Kid\"\r\n"_s));
    writeFileBytes(data.reportPath(), kOldReport);

    EXPECT_EQ(startUp.decide(), StartScreen::MainWindow);
    const ProgressRecord upgraded = record();
    EXPECT_EQ(upgraded.lastCompletion, u" 4 декабря 2003 г."_s);
    EXPECT_FALSE(upgraded.passwordField.isClear());
    EXPECT_TRUE(passwordMatches(upgraded.passwordField, u"Kid"));
    EXPECT_FALSE(passwordMatches(upgraded.passwordField, u"kid"));
    EXPECT_EQ(fileBytes(data.reportPath()),
              kOldReport + textBytes(u"\r\nОткрытый пароль доступа заменён защищённым в "
                                     u"10:00:00\r\n\r\n"_s));

    // The next start finds the verifier and has nothing to say.
    const QByteArray report = fileBytes(data.reportPath());
    time.advance(60'000);
    EXPECT_EQ(StartUp(data, time).decide(), StartScreen::MainWindow);
    EXPECT_EQ(fileBytes(data.reportPath()), report);
}

// Records that make the start a first run; decide() writes nothing of its own.
struct FirstRunRecord
{
    const char* name;
    QByteArray bytes; // null: no progress file at all
};

class FirstRunRecords : public StartUpTest, public ::testing::WithParamInterface<FirstRunRecord>
{
protected:
    void SetUp() override
    {
        StartUpTest::SetUp();
        if (!GetParam().bytes.isNull())
            writeFileBytes(data.progressPath(), GetParam().bytes);
    }
};

TEST_P(FirstRunRecords, AskForAPasswordAndWriteNothing)
{
    EXPECT_EQ(startUp.decide(), StartScreen::FirstRun);
    EXPECT_EQ(QFile::exists(data.progressPath()), !GetParam().bytes.isNull());
    if (!GetParam().bytes.isNull()) {
        EXPECT_EQ(fileBytes(data.progressPath()), GetParam().bytes);
    }
    EXPECT_FALSE(QFile::exists(data.reportPath()));
}

TEST_P(FirstRunRecords, AreReplacedByANeverSolvedRecordOfTheNewPassword)
{
    ASSERT_EQ(startUp.decide(), StartScreen::FirstRun);
    ASSERT_TRUE(startUp.beginFirstRun(fieldOf(u" "_s)));
    const ProgressRecord written = record();
    EXPECT_EQ(written.lastCompletion, u"ни разу не решены"_s);
    EXPECT_GT(written.passwordField.text().size(), 25);
    EXPECT_TRUE(passwordMatches(written.passwordField, u" "));
    EXPECT_FALSE(passwordMatches(written.passwordField, u""));
    EXPECT_EQ(fileBytes(data.progressPath()).count("\r\n"), 1);
    EXPECT_EQ(fileBytes(data.reportPath()), "\r\n"_ba);
}

INSTANTIATE_TEST_SUITE_P(Records, FirstRunRecords,
                         ::testing::Values(FirstRunRecord{"Missing", QByteArray()},
                                           FirstRunRecord{"ZeroBytes", QByteArray("")},
                                           FirstRunRecord{"OneField",
                                                          QByteArray("\"ni razu\"\r\n")}),
                         test::byName);

// Files with two fields that no writer of the record made: damaged, so the
// start asks for a password anew and takes none from them.
INSTANTIATE_TEST_SUITE_P(
    NoRecord, FirstRunRecords,
    ::testing::Values(FirstRunRecord{"Pdf", QByteArray("%PDF-1.4\n%\xC3\xA2\xC3\xA3\n1 0 obj\n")},
                      FirstRunRecord{"WordForTheDate", QByteArray("\"x\",\"Kid\"\r\n")},
                      FirstRunRecord{"SecondLine", textBytes(u"\" 4 декабря 2003 г.\",\"Kid\"\r\n"
                                                             u"\"x\",\"y\"\r\n"_s)}),
    test::byName);

// An empty password field comes only from damage or an edit: it is no
// password anyone chose, so it opens nothing and the next start asks anew.
INSTANTIATE_TEST_SUITE_P(
    EmptyPasswordField, FirstRunRecords,
    ::testing::Values(FirstRunRecord{"AfterTheComma", textBytes(u"\" 5 декабря 2003 г.\",\r\n"_s)},
                      FirstRunRecord{"OnAnEmptyLine",
                                     textBytes(u"\" 5 декабря 2003 г.\"\r\n\r\n"_s)},
                      FirstRunRecord{"Quoted", textBytes(u"\" 5 декабря 2003 г.\",\"\"\r\n"_s)}),
    test::byName);

// What a first run leaves in the report it finds.
struct FoundReport
{
    const char* name;
    QByteArray before; // null: no report at all
    QByteArray after;
};

class FirstRunReports : public StartUpTest, public ::testing::WithParamInterface<FoundReport>
{
};

TEST_P(FirstRunReports, StartANewReportOrKeepTheOldOneWithANote)
{
    if (!GetParam().before.isNull())
        writeFileBytes(data.reportPath(), GetParam().before);
    ASSERT_EQ(startUp.decide(), StartScreen::FirstRun);
    ASSERT_TRUE(startUp.beginFirstRun(fieldOf(u"new one"_s)));
    EXPECT_EQ(fileBytes(data.reportPath()), GetParam().after);
    EXPECT_EQ(fileAttributes(data.reportPath()), FileAttribute::Hidden);
    EXPECT_EQ(fileAttributes(data.progressPath()), FileAttribute::Hidden);
}

const QByteArray kSetAnew = textBytes(u"\r\nПароль доступа задан заново в 10:00:00\r\n\r\n"_s);

INSTANTIATE_TEST_SUITE_P(Reports, FirstRunReports,
                         ::testing::Values(FoundReport{"Missing", QByteArray(), "\r\n"_ba},
                                           FoundReport{"OneEmptyLine", "\r\n"_ba, "\r\n"_ba},
                                           FoundReport{"BlanksOnly", "  \r\n\r\n "_ba, "\r\n"_ba},
                                           FoundReport{"WithRecords", kOldReport,
                                                       kOldReport + kSetAnew}),
                         test::byName);

TEST_F(StartUpTest, AnEmptyPasswordFieldMakesTheNextStartAFirstRunThatKeepsTheReport)
{
    writeFileBytes(data.progressPath(), textBytes(u"\" 4 декабря 2003 г.\",\"\"\r\n"_s));
    writeFileBytes(data.reportPath(), kOldReport);
    ASSERT_EQ(startUp.decide(), StartScreen::FirstRun);
    ASSERT_TRUE(startUp.beginFirstRun(fieldOf(u"new one"_s)));
    EXPECT_EQ(fileBytes(data.reportPath()), kOldReport + kSetAnew);
    EXPECT_TRUE(passwordMatches(record().passwordField, u"new one"));
}

TEST_F(StartUpTest, ARecordThatCannotBeWrittenLeavesEverythingAsItWasUntilTheNextTry)
{
    // A damaged record its owner may not write is replaced by nobody.
    writeFileBytes(data.progressPath(), "\"x\"\r\n"_ba);
    ASSERT_TRUE(QFile::setPermissions(data.progressPath(), QFileDevice::ReadOwner));
    writeFileBytes(data.reportPath(), kOldReport);
    ASSERT_EQ(startUp.decide(), StartScreen::FirstRun);

    EXPECT_FALSE(startUp.beginFirstRun(fieldOf(u"new one"_s)));
    EXPECT_EQ(fileBytes(data.reportPath()), kOldReport);
    EXPECT_FALSE(QFile::exists(dir.filePath(u".hidden"_s)));

    ASSERT_TRUE(QFile::setPermissions(data.progressPath(),
                                      QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    ASSERT_TRUE(startUp.beginFirstRun(fieldOf(u"new one"_s)));
    EXPECT_EQ(fileBytes(data.reportPath()), kOldReport + kSetAnew);
    EXPECT_EQ(record().lastCompletion, u"ни разу не решены"_s);
}

// The first-run window's "Ok": the same rule for a new password as the
// report window's, and a record that cannot be written told with its reason.
TEST_F(StartUpTest, TheFirstPasswordIsRefusedEmptyAndStoredOtherwise)
{
    ASSERT_EQ(startUp.decide(), StartScreen::FirstRun);
    EXPECT_EQ(startUp.acceptFirstPassword(u"").result, AccessResult::EmptyPassword);
    EXPECT_FALSE(QFile::exists(data.progressPath()));
    EXPECT_FALSE(QFile::exists(data.reportPath()));

    ASSERT_TRUE(QDir().mkpath(data.progressPath()));
    const AccessOutcome refused = startUp.acceptFirstPassword(u"new one");
    EXPECT_EQ(refused.result, AccessResult::NotStored);
    EXPECT_EQ(refused.reason,
              u"Не удалось записать файл Setuptil.log: на его месте не обычный файл"_s);
    EXPECT_FALSE(QFile::exists(data.reportPath()));

    ASSERT_TRUE(QDir().rmdir(data.progressPath()));
    EXPECT_EQ(startUp.acceptFirstPassword(u" ").result, AccessResult::Stored);
    EXPECT_TRUE(passwordMatches(record().passwordField, u" "));
    EXPECT_EQ(fileBytes(data.reportPath()), "\r\n"_ba);
}

// No password given at the start could be written over what stands in the
// record's place, so the child is not kept from the drill waiting for one.
TEST_F(StartUpTest, SomethingOtherThanAFileInTheRecordsPlaceGoesStraightToTheDrill)
{
    ASSERT_TRUE(QDir().mkpath(data.progressPath()));
    writeFileBytes(data.reportPath(), kOldReport);
    EXPECT_EQ(startUp.decide(), StartScreen::MainWindow);
    EXPECT_EQ(fileBytes(data.reportPath()), kOldReport);
}

} // namespace
} // namespace cifernok
