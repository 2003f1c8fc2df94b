// SPDX-License-Identifier: GPL-3.0-or-later

#include "records/progress_file.h"

#include "records_fixture.h"

#include "platform/file_attributes.h"
#include "support/file_kinds.h"

#include "support/case_names.h"
#include <QDir>
#include <QProcess>
#include <QRandomGenerator>

using namespace Qt::Literals::StringLiterals;

namespace cifernok {
namespace {

using test::PrintTo;

// Checks the record Setuptil.log: one Windows-1251 line of two quoted fields, the last completion
// and the password or its verifier. Tests lay bytes on disk or let writeProgress make them, run
// recordCompletion, upgradeClearPassword or changePassword, then look at the outcome through
// readProgress and as raw bytes. Each of these writers must keep the field it does not change as
// it now stands on disk, and must leave an unreadable record byte for byte; changePassword alone
// of the three makes a missing one afresh. The fixture's verifier has to exist before a test uses
// it.
const QString kToday = u" 5 декабря 2003 г."_s;

// Nothing is escaped, so a quote inside either field would end it early. With x and secret the
// line is "x","secret" and CR LF.
QByteArray recordBytes(const QString& lastCompletion, const QString& passwordField)
{
    return toWindows1251(u'"' + lastCompletion + u"\",\""_s + passwordField + u'"') + "\r\n";
}

// Gives its tests a verifier that is already made, and a way to read the record that fails the
// test when there is none.
class ProgressFileTest : public RecordsTest
{
protected:
    // The hash is slow on purpose, so the suite makes one verifier of
    // "Пароль" and shares it.
    static void SetUpTestSuite() { s_field = makePasswordField(u"Пароль"_s); }
    // The suites derived from this fixture use the same static member: each fills it when it
    // begins and empties it here.
    static void TearDownTestSuite() { s_field.reset(); }
    // A fatal failure here keeps the test body from running, which is what lets sharedField()
    // dereference without a check.
    void SetUp() override { ASSERT_TRUE(s_field.has_value()) << "no verifier could be made"; }

    // Valid only between SetUp and the end of the suite.
    static const PasswordField& sharedField() { return *s_field; }

    // The record, or a failed test.
    std::optional<ProgressRecord> record() const
    {
        // Not const, so that the record can be moved out of the variant below.
        ProgressRead read = readProgress(directory());
        if (auto* record = std::get_if<ProgressRecord>(&read))
            return std::move(*record);
        // A fatal assertion may stand only in a function that returns void, so the failure is
        // noted here and callers must still check the result before using it.
        ADD_FAILURE() << "the record could not be read";
        return std::nullopt;
    }

    static inline std::optional<PasswordField> s_field;
};

TEST_F(ProgressFileTest, FirstRunRecordIsOneLine)
{
    ASSERT_TRUE(writeProgress(directory(), neverSolvedText(), sharedField()));
    // The Cyrillic text is spelled out as its Windows-1251 bytes, so the encoding is checked
    // without the help of toWindows1251.
    EXPECT_EQ(fileBytes(progressPath()),
              "\"\xED\xE8 \xF0\xE0\xE7\xF3 \xED\xE5 \xF0\xE5\xF8\xE5\xED\xFB\",\"" +
                  sharedField().text().toLatin1() + "\"\r\n");

    // The same line must also come back through the reader, with both fields unchanged.
    const std::optional<ProgressRecord> read = record();
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->lastCompletion, u"ни разу не решены"_s);
    EXPECT_EQ(read->passwordField.text(), sharedField().text());
}

// What lies in the record's place, and the failure that reading it must give.
struct FailureCase
{
    const char* name;
    std::optional<QByteArray> bytes; // nothing: no file at all
    ProgressFailure failure;
};

// Missing is told apart from Unreadable because changePassword may write a new record only where
// there was none. The verifier with 4294967295 passes is refused on reading, before a hash could
// be tried.
const FailureCase kFailureCases[] = {
    {"Missing", std::nullopt, ProgressFailure::Missing},
    {"ZeroBytes", QByteArray(), ProgressFailure::Unreadable},
    {"OnlyTheFirstField", toWindows1251(u'"' + kToday + u'"') + "\r\n",
     ProgressFailure::Unreadable},
    {"OnlyBlanks", "   "_ba, ProgressFailure::Unreadable},
    // An empty password field would let an empty box open the report.
    {"EmptyPasswordAfterComma", toWindows1251(u'"' + kToday + u"\","_s),
     ProgressFailure::Unreadable},
    {"EmptyPasswordLine", toWindows1251(u'"' + kToday + u'"') + "\r\n\r\n",
     ProgressFailure::Unreadable},
    {"EmptyQuotedPassword", toWindows1251(u'"' + kToday + u"\",\"\""_s) + "\r\n",
     ProgressFailure::Unreadable},
    {"ForgedField",
     toWindows1251(u'"' + kToday + u"\",aaaaaaaaaa\"bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb"_s),
     ProgressFailure::Unreadable},
    {"CostlyVerifier",
     recordBytes(kToday, u"$argon2id$v=19$m=65536;t=4294967295;p=1$c2FsdHNhbHRzYWx0c2FsdH$"
                         u"aGFzaGhhc2hoYXNoaGFzaGhhc2hoYXNoaGFzaGhhc2g"_s),
     ProgressFailure::Unreadable},
};

// Files that start with two fields but are no record: each is damaged, and
// none lends its second field as a password in clear.
const FailureCase kDamagedCases[] = {
    // The first bytes of every PDF Qt writes, read as "%PDF-1.4" and "%ГўГЈ".
    {"PdfAsQtWritesIt", "%PDF-1.4\n%\xC3\xA2\xC3\xA3\n1 0 obj\n<<\n/Title ()\n"_ba,
     ProgressFailure::Unreadable},
    {"PdfFirstTwoLinesAlone", "%PDF-1.4\n%\xC3\xA2\xC3\xA3\n"_ba, ProgressFailure::Unreadable},
    {"PdfFieldsOnOneLine", "\"%PDF-1.4\",\"%\xC3\xA2\xC3\xA3\xC3\x8F\xC3\x93\"\r\n1 0 obj\r\n"_ba,
     ProgressFailure::Unreadable},
    {"WordForTheDate", recordBytes(u"x"_s, u"secret"_s), ProgressFailure::Unreadable},
    {"EmptyDate", recordBytes(QString(), u"secret"_s), ProgressFailure::Unreadable},
    {"DateWithoutItsBlank", recordBytes(u"5 декабря 2003 г."_s, u"secret"_s),
     ProgressFailure::Unreadable},
    {"DayWithAZero", recordBytes(u" 05 декабря 2003 г."_s, u"secret"_s),
     ProgressFailure::Unreadable},
    {"NoSuchDay", recordBytes(u" 31 февраля 2003 г."_s, u"secret"_s), ProgressFailure::Unreadable},
    {"MonthInTheNominative", recordBytes(u" 5 декабрь 2003 г."_s, u"secret"_s),
     ProgressFailure::Unreadable},
    {"NeverSolvedInOtherWords", recordBytes(u"ни разу не решены!"_s, u"secret"_s),
     ProgressFailure::Unreadable},
    {"Unquoted", toWindows1251(neverSolvedText() + u",secret"_s) + "\r\n",
     ProgressFailure::Unreadable},
    {"BlankBetweenTheFields", toWindows1251(u'"' + kToday + u"\", \"secret\""_s) + "\r\n",
     ProgressFailure::Unreadable},
    {"SecondRecord",
     recordBytes(kToday, u"secret"_s) + recordBytes(neverSolvedText(), u"Other"_s) + "junk\r\n",
     ProgressFailure::Unreadable},
    {"EmptyLineAfter", recordBytes(kToday, u"secret"_s) + "\r\n", ProgressFailure::Unreadable},
    {"JunkAfterTheFields", recordBytes(kToday, u"secret"_s).chopped(2) + "junk\r\n",
     ProgressFailure::Unreadable},
    {"BlankAfterTheLine", recordBytes(kToday, u"secret"_s) + " ", ProgressFailure::Unreadable},
    {"NulAfterTheLine", recordBytes(kToday, u"secret"_s) + QByteArray(1, '\0'),
     ProgressFailure::Unreadable},
    // No writer of the record ever ended it otherwise.
    {"NoLineEnd", recordBytes(kToday, u"secret"_s).chopped(2), ProgressFailure::Unreadable},
    {"LineFeedAlone", recordBytes(kToday, u"secret"_s).chopped(2) + "\n",
     ProgressFailure::Unreadable},
};

// Runs each damaged or missing record through reading, completion and upgrade; the last two must
// leave the disk as SetUp left it.
class UnreadableRecord : public ProgressFileTest, public testing::WithParamInterface<FailureCase>
{
protected:
    void SetUp() override
    {
        // The base must run first, for its check of the shared verifier.
        ProgressFileTest::SetUp();
        // Without bytes no file is made, which is the Missing case; an empty QByteArray still
        // makes a file of zero bytes.
        if (GetParam().bytes)
            writeBytes(progressPath(), *GetParam().bytes);
    }

    void expectFileUnchanged() const
    {
        // Where there was no file, none may have appeared.
        if (GetParam().bytes)
            EXPECT_EQ(fileBytes(progressPath()), *GetParam().bytes);
        else
            EXPECT_FALSE(QFile::exists(progressPath()));
    }
};

TEST_P(UnreadableRecord, ReadFailsWithoutFields)
{
    const ProgressRead read = readProgress(directory());
    // Checked first, since std::get would throw on a record that was read after all.
    ASSERT_TRUE(std::holds_alternative<ProgressFailure>(read));
    EXPECT_EQ(std::get<ProgressFailure>(read), GetParam().failure);
}

TEST_P(UnreadableRecord, CompletionWritesNothing)
{
    // A completion brings only a date. With no password field to carry over it has to fail, and a
    // missing record is not made up either.
    EXPECT_FALSE(recordCompletion(directory(), m_clock));
    expectFileUnchanged();
}

TEST_P(UnreadableRecord, UpgradeWritesNothing)
{
    // True would mean that the record now holds a verifier, and here it holds none.
    EXPECT_FALSE(upgradeClearPassword(directory()));
    expectFileUnchanged();
}

INSTANTIATE_TEST_SUITE_P(ProgressFile, UnreadableRecord, testing::ValuesIn(kFailureCases),
                         test::byName);
// A suite of its own with its own prefix, so case names need to be unique only within each table.
INSTANTIATE_TEST_SUITE_P(Damaged, UnreadableRecord, testing::ValuesIn(kDamagedCases), test::byName);

// Every record this program and its older versions wrote, as its bytes.
struct WrittenRecord
{
    // Names the case in the test's name.
    const char* name;
    QString lastCompletion;
    // Empty: the suite's verifier of "Пароль"; else a password in clear.
    QString clearPassword;
};

// Both kinds of second field are paired with both kinds of first. A date has its leading blank
// before one digit and before two, and the last password is exactly 25 characters long, the most a
// clear field holds.
const WrittenRecord kWrittenRecords[] = {
    {"NeverSolvedWithAVerifier", u"ни разу не решены"_s, {}},
    {"DateWithAVerifier", kToday, {}},
    {"TwoDigitDayWithAVerifier", u" 23 февраля 2004 г."_s, {}},
    {"NeverSolvedInClear", u"ни разу не решены"_s, u"Secret"_s},
    {"DateInClear", kToday, u"Secret"_s},
    // The quotes keep blanks and commas in the field.
    {"BlanksAndCommaInClear", u" 1 января 2004 г."_s, u" a, b "_s},
    {"LongestInClear", u" 31 мая 2010 г."_s, u"Длинный пароль из 25 букв"_s},
};

// Lays each record down as bytes, then checks that it is read as written and that an upgrade keeps
// its form.
class WrittenRecordReads : public ProgressFileTest,
                           public testing::WithParamInterface<WrittenRecord>
{
protected:
    // An empty clearPassword stands for the verifier, so the table cannot hold a record whose
    // clear password is empty.
    bool inClear() const { return !GetParam().clearPassword.isEmpty(); }
    // The second field as it stands in the file.
    QString fieldText() const
    {
        return inClear() ? GetParam().clearPassword : sharedField().text();
    }
    // What has to be typed to open the report: the field itself when it is in clear, otherwise the
    // password the verifier was made from.
    QString password() const { return inClear() ? GetParam().clearPassword : u"Пароль"_s; }
};

TEST_P(WrittenRecordReads, AsItsTwoFields)
{
    writeBytes(progressPath(), recordBytes(GetParam().lastCompletion, fieldText()));
    const std::optional<ProgressRecord> read = record();
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->lastCompletion, GetParam().lastCompletion);
    EXPECT_EQ(read->passwordField.text(), fieldText());
    // Tells the two kinds apart, which a comparison of the text alone would not.
    EXPECT_EQ(read->passwordField.isClear(), inClear());
    EXPECT_TRUE(passwordMatches(read->passwordField, password()));
}

TEST_P(WrittenRecordReads, AndIsWrittenBackAsTheSameLine)
{
    writeBytes(progressPath(), recordBytes(GetParam().lastCompletion, fieldText()));
    // True also for a record that already holds a verifier, where there is nothing to replace.
    ASSERT_TRUE(upgradeClearPassword(directory()));
    const std::optional<ProgressRecord> read = record();
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->lastCompletion, GetParam().lastCompletion);
    EXPECT_FALSE(read->passwordField.isClear());
    // A verifier made from a clear password has a random salt, so the expected line is built from
    // the field just read. What is checked is the rest: the date, the quotes, the comma and the
    // line end.
    EXPECT_EQ(fileBytes(progressPath()),
              recordBytes(GetParam().lastCompletion, read->passwordField.text()));
}

INSTANTIATE_TEST_SUITE_P(ProgressFile, WrittenRecordReads, testing::ValuesIn(kWrittenRecords),
                         test::byName);

TEST_F(ProgressFileTest, OlderClearPasswordIsReadAsSuch)
{
    writeBytes(progressPath(), recordBytes(kToday, u"Secret"_s));
    const std::optional<ProgressRecord> read = record();
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->lastCompletion, kToday);
    EXPECT_TRUE(read->passwordField.isClear());
    EXPECT_TRUE(passwordMatches(read->passwordField, u"Secret"_s));
    // A clear password is compared with its case, as a verifier's would be.
    EXPECT_FALSE(passwordMatches(read->passwordField, u"SECRET"_s));
}

TEST_F(ProgressFileTest, CompletionCarriesAClearPasswordOverAsAVerifier)
{
    writeBytes(progressPath(), recordBytes(neverSolvedText(), u"Secret"_s));
    // The completion replaces the date and, on the way, the clear password by a verifier of the
    // same password.
    ASSERT_TRUE(recordCompletion(directory(), m_clock));

    // The expected start is the date in Windows-1251 bytes, up to and including the quote that
    // opens the second field.
    EXPECT_TRUE(
        fileBytes(progressPath()).startsWith("\" 5 \xE4\xE5\xEA\xE0\xE1\xF0\xFF 2003 \xE3.\",\""));
    const std::optional<ProgressRecord> read = record();
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->lastCompletion, kToday);
    EXPECT_FALSE(read->passwordField.isClear());
    EXPECT_TRUE(passwordMatches(read->passwordField, u"Secret"_s));
}

TEST_F(ProgressFileTest, StartUpUpgradeReplacesAClearPasswordOnce)
{
    writeBytes(progressPath(), recordBytes(kToday, u"Secret"_s));
    ASSERT_TRUE(upgradeClearPassword(directory()));

    // Kept to compare with the file after the second upgrade.
    const QByteArray upgraded = fileBytes(progressPath());
    // The password may not be left anywhere in the file, not only not in its field.
    EXPECT_FALSE(upgraded.contains("Secret"));
    const std::optional<ProgressRecord> read = record();
    ASSERT_TRUE(read.has_value());
    // The date is carried over, and nothing follows the line.
    EXPECT_EQ(upgraded, recordBytes(kToday, read->passwordField.text()));
    EXPECT_FALSE(read->passwordField.isClear());
    EXPECT_TRUE(passwordMatches(read->passwordField, u"Secret"_s));

    // A verifier is left as it is: a new one would carry a new salt.
    ASSERT_TRUE(upgradeClearPassword(directory()));
    // Compared as bytes, since a second verifier of the same password would match it just as well
    // and only the salt would show the rewrite.
    EXPECT_EQ(fileBytes(progressPath()), upgraded);
}

TEST_F(ProgressFileTest, TheTwoWindowsWritersKeepEachOthersField)
{
    // Both windows read this record when they opened.
    ASSERT_TRUE(writeProgress(directory(), neverSolvedText(), sharedField()));

    // The child solves everything while the report window is open ...
    ASSERT_TRUE(recordCompletion(directory(), m_clock));
    // ... and the parent then changes the password there.
    const std::optional<PasswordField> changed = changePassword(directory(), u"Новый"_s);
    // The new field is handed back to the caller, so the window can go on with it without reading
    // the record again.
    ASSERT_TRUE(changed.has_value());
    EXPECT_TRUE(passwordMatches(*changed, u"Новый"_s));
    // The parent's change keeps the child's new date, not the text that stood there when the
    // window opened.
    EXPECT_EQ(fileBytes(progressPath()), recordBytes(kToday, changed->text()));

    // The next day the child solves everything again in the same main window.
    m_clock.setNow(QDateTime(QDate(2003, 12, 6), QTime(9, 30)));
    // Must take the password field from the disk. The one read at the start would undo the
    // parent's change.
    ASSERT_TRUE(recordCompletion(directory(), m_clock));
    EXPECT_EQ(fileBytes(progressPath()), recordBytes(u" 6 декабря 2003 г."_s, changed->text()));
}

TEST_F(ProgressFileTest, PasswordChangeOnAMissingRecordWritesItAfresh)
{
    // An empty password is allowed here: what is stored is a verifier of it, not an empty field,
    // which the reader would refuse.
    const std::optional<PasswordField> changed = changePassword(directory(), QString());
    ASSERT_TRUE(changed.has_value());

    // With no date to carry over, the first field is the text for never solved.
    EXPECT_EQ(fileBytes(progressPath()), recordBytes(neverSolvedText(), changed->text()));
    const std::optional<ProgressRecord> read = record();
    ASSERT_TRUE(read.has_value());
    EXPECT_FALSE(read->passwordField.isClear());
    EXPECT_TRUE(passwordMatches(read->passwordField, QString()));
}

TEST_F(ProgressFileTest, PasswordChangeLeavesAnUnreadableRecordAlone)
{
    // The file exists with zero bytes, so it counts as unreadable and not as missing; writing it
    // afresh would lose whatever the damage left.
    writeBytes(progressPath(), QByteArray());
    EXPECT_FALSE(changePassword(directory(), u"Новый"_s).has_value());
    EXPECT_EQ(fileBytes(progressPath()), QByteArray());
}

TEST_F(ProgressFileTest, HiddenRecordStaysHiddenAndAloneAcrossRewrites)
{
    ASSERT_TRUE(writeProgress(directory(), neverSolvedText(), sharedField()));
    // Has to follow the first write, as the attribute is set on a file that exists.
    ASSERT_TRUE(setHiddenAlone(progressPath()));
    ASSERT_TRUE(recordCompletion(directory(), m_clock));

    // Equality, not a test of one bit: no other attribute may have joined Hidden after the
    // rewrite.
    EXPECT_EQ(fileAttributes(progressPath()), FileAttribute::Hidden);
    // QDir::Hidden makes the listing show names with a leading dot, so a temporary file left by
    // the rewrite would be seen.
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name),
              QStringList({u".hidden"_s, u"Setuptil.log"_s}));
}

// A first field that is no date text would be written as a damaged record,
// or as one that ends early; the record on disk stays as it was.
struct RefusedCompletion
{
    const char* name;
    // Kept as UTF-16 and turned into a QString in the test.
    const char16_t* lastCompletion;
};

// The first text would close its field after the a. The emoji has no code in Windows-1251. The
// last date fails even in a leap year, as February 2004 had 29 days.
const RefusedCompletion kRefusedCompletions[] = {
    {"QuoteCommaAndLineEnd", u"a\"b,c\r\nd"},
    {"OutsideTheCodePage", u" 5 \U0001F600 декабря 2003 г."},
    {"Empty", u""},
    {"DateWithoutItsBlank", u"5 декабря 2003 г."},
    {"NoSuchDay", u" 30 февраля 2004 г."},
};

class RefusedCompletionWrite : public ProgressFileTest,
                               public testing::WithParamInterface<RefusedCompletion>
{
};

TEST_P(RefusedCompletionWrite, LeavesTheRecordAsItWas)
{
    // A good record with the same verifier that is passed to the write, so only the first field
    // can be the reason for the refusal.
    const QByteArray before = recordBytes(kToday, sharedField().text());
    writeBytes(progressPath(), before);
    EXPECT_FALSE(
        writeProgress(directory(), QString::fromUtf16(GetParam().lastCompletion), sharedField()));
    // The refusal has to come before the file is touched, not after a part was written.
    EXPECT_EQ(fileBytes(progressPath()), before);
}

INSTANTIATE_TEST_SUITE_P(ProgressFile, RefusedCompletionWrite,
                         testing::ValuesIn(kRefusedCompletions), test::byName);

TEST_F(ProgressFileTest, FieldThatWouldReadBackOtherwiseIsNeverWritten)
{
    // Read as one 42-character field; written back in quotes it would read as
    // the clear password "aaaaaaaaaa".
    const QByteArray forged =
        toWindows1251(u'"' + kToday + u"\",aaaaaaaaaa\"bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb"_s) + "\r\n";
    writeBytes(progressPath(), forged);
    // Had the record been read, std::get would throw, and the test would fail on that too.
    EXPECT_EQ(std::get<ProgressFailure>(readProgress(directory())), ProgressFailure::Unreadable);
    // Neither writer may carry the second field over, since neither could write it back with the
    // same meaning.
    EXPECT_FALSE(recordCompletion(directory(), m_clock));
    EXPECT_FALSE(upgradeClearPassword(directory()));
    EXPECT_EQ(fileBytes(progressPath()), forged);
}

// Whatever stands in the record's place, nothing reads or writes through it,
// and no first run can mend it.
class ProgressRecordKind : public RecordsTest, public testing::WithParamInterface<FileKind>
{
};

TEST_P(ProgressRecordKind, IsNeitherReadNorWrittenThrough)
{
    // A file beside the record that a link in its place could lead to; its bytes show whether
    // anything was written through.
    const QString outside = m_dir.filePath(u"outside.txt"_s);
    // The x is no date text. If the reader followed a link to here, it would say Unreadable, not
    // the NotRegular expected below.
    writeBytes(outside, "\"x\",\"y\"\r\n"_ba);
    GetParam().make(progressPath(), outside);
    const ProgressRead read = readProgress(directory());
    ASSERT_TRUE(std::holds_alternative<ProgressFailure>(read));
    EXPECT_EQ(std::get<ProgressFailure>(read), ProgressFailure::NotRegular);
    // This fixture stands on RecordsTest, without the shared verifier, so it makes its own. With a
    // good field the write below can be refused only for what stands in the record's place.
    const std::optional<PasswordField> field = makePasswordField(u"Пароль"_s);
    ASSERT_TRUE(field.has_value());
    EXPECT_FALSE(writeProgress(directory(), neverSolvedText(), *field));
    EXPECT_FALSE(recordCompletion(directory(), m_clock));
    // NotRegular is not Missing: a password change may not write the record afresh here.
    EXPECT_FALSE(changePassword(directory(), u"Пароль"_s).has_value());
    EXPECT_EQ(fileBytes(outside), "\"x\",\"y\"\r\n"_ba);
}

INSTANTIATE_TEST_SUITE_P(ProgressFile, ProgressRecordKind, testing::ValuesIn(notRegularFiles()),
                         test::byName);

// Only the first bytes of a huge file are read, and they hold no record.
TEST_F(ProgressFileTest, HugeRecordIsReadOnlyAsFarAsARecordReaches)
{
    // Two GiB, shifted as qint64 because 2147483648 is one more than a 32-bit int holds.
    makeSparseFile(progressPath(), qint64(2) << 30, "\"x\",\"y\"\r\n"_ba);
    const ProgressRead read = readProgress(directory());
    ASSERT_TRUE(std::holds_alternative<ProgressFailure>(read));
    EXPECT_EQ(std::get<ProgressFailure>(read), ProgressFailure::Unreadable);
}

// Lets another process rewrite the record over and over, kills it at a random moment and expects a
// whole record each time, in twenty rounds.
TEST_F(ProgressFileTest, RecordReadsBackWholeWhereverAWriterIsKilled)
{
    // Never verified, so it need not be a real hash.
    const QString field = u"$argon2id$v=19$m=65536;t=2;p=1$c2FsdHNhbHRzYWx0c2FsdH$"
                          u"aGFzaGhhc2hoYXNoaGFzaGhhc2hoYXNoaGFzaGhhc2g"_s;
    writeBytes(progressPath(), recordBytes(neverSolvedText(), field));
    // Set before the first round, so that each rewrite in the other process has an attribute to
    // keep.
    ASSERT_TRUE(setHiddenAlone(progressPath()));

    // Seeded anew on each run, so the moments of the kill differ from run to run.
    QRandomGenerator random(QRandomGenerator::global()->generate());
    for (int round = 0; round < 20; ++round) {
        QProcess writer;
        // The program's path comes from the build as a macro. Its second argument goes from 0 to
        // 323 in steps of 17, another one in each round.
        writer.start(QStringLiteral(CIFERNOK_CRASH_WRITER),
                     {m_dir.path(), QString::number(round * 17)});
        ASSERT_TRUE(writer.waitForStarted()) << writer.errorString().toStdString();
        // Kill it somewhere within its next record after a random few.
        const qsizetype wanted = random.bounded(1, 6);
        // Lines of the writer's output, one taken for each record written.
        qsizetype written = 0;
        // The upper bound above is exclusive, so one to five lines are awaited. One read may bring
        // several, which is why the count can pass the number wanted. Five seconds without output
        // end the loop, and the assertion below then fails.
        while (written < wanted && writer.waitForReadyRead(5000))
            written += writer.readAllStandardOutput().count('\n');
        ASSERT_GE(written, wanted) << "the writer stopped in round " << round;
        // On Unix this is SIGKILL, which the writer cannot catch, so it gets no chance to tidy up.
        writer.kill();
        // The process must be gone before the record is looked at, or it could still be writing
        // during the checks.
        ASSERT_TRUE(writer.waitForFinished(5000));

        const std::optional<ProgressRecord> read = record();
        ASSERT_TRUE(read.has_value()) << "round " << round;
        // The text for never solved does not end this way, so the record is one the writer made,
        // not the one laid down at the start.
        EXPECT_TRUE(read->lastCompletion.endsWith(u" г."_s)) << "round " << round;
        EXPECT_EQ(read->passwordField.text(), field) << "round " << round;
        // The reader's view is not enough: the file must be exactly that one line, with no rest of
        // an older or longer one.
        EXPECT_EQ(fileBytes(progressPath()), recordBytes(read->lastCompletion, field))
            << "round " << round;
        EXPECT_EQ(fileAttributes(progressPath()), FileAttribute::Hidden) << "round " << round;
        // An interrupted rewrite may leave its temporary file, but never where
        // a file manager shows it; the next start removes it.
        for (const QString& name : QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden)) {
            // Checked before prepareForStart, which would remove the evidence.
            EXPECT_TRUE(name == u"Setuptil.log"_s || name.startsWith(u'.'))
                << name.toStdString() << " is visible after round " << round;
        }
        // Stands for the next start of the program and gives the following round a directory
        // without leftovers.
        directory().prepareForStart();
        EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name),
                  QStringList({u".hidden"_s, u"Setuptil.log"_s}))
            << "round " << round;
    }
}

} // namespace
} // namespace cifernok
