// SPDX-License-Identifier: GPL-3.0-or-later

#include "oversight/command_access.h"
#include "oversight/mistakes_export.h"
#include "platform/simulated_time.h"
#include "platform/text_file.h"

#include "support/case_names.h"
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace cifernok {
namespace {

using namespace Qt::Literals::StringLiterals;

// A clear password "secret": no slow hash is needed to check it.
const QString kRecord = u"\"ни разу не решены\",\"secret\""_s;
// An example answered wrongly: 1.5 + 1 was answered 3, and 2.5 is right. The export test below
// looks for these values in its table.
const QString kWrongLine = u" 1.5        + 1        3             2.5"_s;

// A command's records on a temporary data directory, a prompt that answers
// as it is told and counts its calls, and work that counts its own.
class CommandAccessTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // A report of one run with one wrong answer. No password record is written here, so a test
        // starts without a password unless it writes one to progressPath() itself.
        ASSERT_TRUE(rewriteLines(data.reportPath(),
                                 {QString(), u"Запуск программы  5 декабря 2003 г. в 10:00:00"_s,
                                  QString(), kWrongLine}));
    }

    // Runs the rule with the fixture's own prompt and work. Both callbacks count their calls, so a
    // test can tell what ran as well as what was returned.
    CommandResult runCommand(bool windowsCanBeShown)
    {
        return runUnderPasswordRule(
            data, windowsCanBeShown,
            [this](const PasswordField& field) {
                ++prompts;
                // The prompt must be handed the field read from the record, so the password in
                // kRecord has to match it.
                EXPECT_TRUE(passwordMatches(field, u"secret"));
                // The answer is the test's choice, whatever the field holds; nothing is typed or
                // compared here.
                return answer;
            },
            [this] {
                ++works;
                return CommandResult{};
            });
    }

    QTemporaryDir dir;
    // Has to stay below dir: members are initialized in the order of their declaration, and this
    // one needs dir.path().
    DataDirectory data{dir.path()};
    PromptAnswer answer = PromptAnswer::Right;
    int prompts = 0;
    int works = 0;
};

TEST_F(CommandAccessTest, WithoutAPasswordRunsAtOnceAndAsksNothing)
{
    // Without a password the display must not matter, so both values are tried; the counters below
    // add up over the two runs.
    for (const bool windows : {false, true}) {
        EXPECT_EQ(runCommand(windows).status, CommandStatus::Done);
    }
    EXPECT_EQ(works, 2);
    EXPECT_EQ(prompts, 0);
}

TEST_F(CommandAccessTest, APasswordWithoutADisplayRunsNothing)
{
    ASSERT_TRUE(rewriteLines(data.progressPath(), {kRecord}));
    // The record asks for a password, and without a display there is no way to ask for it. The
    // command must fail before either callback is called.
    const CommandResult result = runCommand(false);
    EXPECT_EQ(result.status, CommandStatus::Failed);
    EXPECT_TRUE(result.message.contains(u"защищён паролем")) << result.message.toStdString();
    EXPECT_TRUE(result.message.contains(u"нет дисплея")) << result.message.toStdString();
    EXPECT_EQ(prompts, 0);
    EXPECT_EQ(works, 0);
}

struct PromptCase
{
    const char* name;
    PromptAnswer answer;
    CommandStatus status;
    // How often the work may run: 1 for the right password, 0 when it is refused.
    int works;
    // Null-terminated UTF-16, turned into a QString for the comparison; an empty text equals the
    // message of a command that has nothing to say.
    const char16_t* message;
};

class CommandPrompt : public CommandAccessTest, public ::testing::WithParamInterface<PromptCase>
{
};

TEST_P(CommandPrompt, APasswordWithADisplayIsAskedFirst)
{
    // The record has to be there before the command runs, or no password would be asked for.
    ASSERT_TRUE(rewriteLines(data.progressPath(), {kRecord}));
    answer = GetParam().answer;
    const CommandResult result = runCommand(true);
    EXPECT_EQ(result.status, GetParam().status);
    EXPECT_EQ(result.message, QString::fromUtf16(GetParam().message));
    // Asked exactly once, also after a wrong password: the rule itself does not ask again.
    EXPECT_EQ(prompts, 1);
    EXPECT_EQ(works, GetParam().works);
}

// A wrong password and a cancelled prompt share one status, so the message is what tells them
// apart.
INSTANTIATE_TEST_SUITE_P(
    Answers, CommandPrompt,
    ::testing::Values(PromptCase{"Right", PromptAnswer::Right, CommandStatus::Done, 1, u""},
                      PromptCase{"Wrong", PromptAnswer::Wrong, CommandStatus::PasswordRefused, 0,
                                 u"Введён неверный пароль, ничего не записано"},
                      PromptCase{"Cancelled", PromptAnswer::Cancelled,
                                 CommandStatus::PasswordRefused, 0,
                                 u"Пароль не введён, ничего не записано"}),
    test::byName);

TEST_F(CommandAccessTest, ADamagedRecordOpensNothing)
{
    // No text is the password of a record that cannot be read; deleting the
    // record, not damaging it, is what gives the report free.
    ASSERT_TRUE(rewriteLines(data.progressPath(), {u"\"only one field"_s}));
    // Unlike with a readable password record, a display changes nothing here: both runs fail
    // without a prompt.
    for (const bool windows : {false, true}) {
        const CommandResult result = runCommand(windows);
        EXPECT_EQ(result.status, CommandStatus::Failed);
        EXPECT_TRUE(result.message.contains(u"Setuptil.log")) << result.message.toStdString();
    }
    EXPECT_EQ(prompts, 0);
    EXPECT_EQ(works, 0);
}

// Exports the one-run report written by the base fixture. The exports are called directly, not
// through runCommand, so no password takes part.
class MistakesExportTest : public CommandAccessTest
{
protected:
    QString out() const { return dir.filePath(u"out.csv"_s); }
    // The same day as the run in the report but a later hour, so the 10:00:00 expected in the
    // table can come only from the report.
    SimulatedTime clock{QDateTime(QDate(2003, 12, 5), QTime(16, 2, 11))};
};

TEST_F(MistakesExportTest, WritesTheLocalReportsTable)
{
    const CommandResult result = exportMistakes(data, clock, out());
    EXPECT_EQ(result.status, CommandStatus::Done);
    QFile file(out());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // Fatal, because sliced(3) below needs the three bytes of the mark to be there.
    ASSERT_TRUE(bytes.startsWith("\xEF\xBB\xBF"));
    const QString text = QString::fromUtf8(bytes.sliced(3));
    // The kind is the error kinds' own matter; here only that it is named.
    const QString prefix = u"Дата;Время запуска;Пример;Ответ;Верно;Вид ошибки;Лист\r\n"
                           u"2003-12-05;10:00:00;\"1,5 + 1\";3;\"2,5\";"_s;
    // Numbers are written with a decimal comma, and the fields that hold one are quoted: 1.5 + 1
    // becomes "1,5 + 1" and 2.5 becomes "2,5", while the answer 3 stays bare.
    EXPECT_TRUE(text.startsWith(prefix)) << text.toStdString();
    EXPECT_TRUE(text.endsWith(u"\r\n")) << text.toStdString();
    EXPECT_GT(text.size(), prefix.size() + 2);
    // Two line ends: the header and the one wrong answer.
    EXPECT_EQ(text.count(u"\r\n"), 2);
}

TEST_F(MistakesExportTest, AnUnreadableOrMissingReportWritesNothing)
{
    // First the missing report; the removal also frees the name for the folder made below.
    ASSERT_TRUE(QFile::remove(data.reportPath()));
    CommandResult result = exportMistakes(data, clock, out());
    EXPECT_EQ(result.status, CommandStatus::Failed);
    EXPECT_TRUE(result.message.contains(u"Отчёта нет")) << result.message.toStdString();
    EXPECT_FALSE(QFile::exists(out()));

    // A folder in the report's place exists but cannot be read as a file, so the message has to
    // differ from the one for a missing report.
    ASSERT_TRUE(QDir(dir.path()).mkdir(u"Setuplit.log"_s));
    result = exportMistakes(data, clock, out());
    EXPECT_EQ(result.status, CommandStatus::Failed);
    EXPECT_TRUE(result.message.contains(u"Не удалось прочитать отчёт"))
        << result.message.toStdString();
    EXPECT_FALSE(QFile::exists(out()));
}

TEST_F(MistakesExportTest, AnUnwritableOutputIsToldWithItsReason)
{
    // The parent folder does not exist, so the file cannot be created.
    const QString path = dir.filePath(u"no such folder/out.csv"_s);
    const CommandResult result = exportMistakes(data, clock, path);
    EXPECT_EQ(result.status, CommandStatus::Failed);
    EXPECT_TRUE(result.message.startsWith(u"Не удалось записать файл "_s + path + u": "_s))
        << result.message.toStdString();
    // Some reason must follow the colon; its wording is left open.
    EXPECT_GT(result.message.size(), (u"Не удалось записать файл "_s + path + u": "_s).size());
}

} // namespace
} // namespace cifernok
