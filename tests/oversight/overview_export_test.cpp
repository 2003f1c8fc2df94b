// SPDX-License-Identifier: GPL-3.0-or-later

#include "oversight/overview_export.h"

#include "platform/csv.h"
#include "platform/text_file.h"
#include "records/assignment_file.h"
#include "records/child_copy.h"
#include "records/overview_table.h"

#include "support/file_bytes.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <unistd.h>

namespace cifernok {
namespace {

using namespace Qt::Literals::StringLiterals;

// The moment the tests pass as the present. The start in the fixture's report, 30 December at
// 10:00, is then 26 hours old and falls within the last week.
const QDateTime kNow(QDate(2026, 12, 31), QTime(12, 0, 0));

// A sharing folder with one child's copy, and a place for the table
// outside it.
class OverviewExportTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The child's folder has to exist before the two files can be written into it.
        ASSERT_TRUE(QDir().mkpath(child()));
        ASSERT_TRUE(rewriteLines(child() + u"/Setuplit.log"_s,
                                 {QString(), u"Запуск программы  30 декабря 2026 г. в 10:00:00"_s,
                                  QString(), u" 1.5        + 1        3             2.5"_s}));
        // The name and the computer in this file are what the child's row shows.
        writeFileBytes(child() + u"/cifernok-child.ini"_s,
                       childInfoBytes({u"Оля"_s, u"pc"_s, u"2.2"_s, kNow}));
    }

    QString folder() const { return shared.path(); }
    // Named after the child, with the computer in brackets.
    QString child() const { return folder() + u"/Оля (pc)"_s; }
    // Outside the folder read, because an export refuses to write into that one.
    QString out() const { return elsewhere.filePath(u"обзор.csv"_s); }

    QTemporaryDir shared;
    QTemporaryDir elsewhere;
};

TEST_F(OverviewExportTest, WritesTheFoldersTable)
{
    const CommandResult result = exportOverview({folder()}, kNow, out());
    EXPECT_EQ(result.status, CommandStatus::Done);
    EXPECT_EQ(result.message, QString());
    // The expected table is built from the same folder through the records' own functions, so the
    // file is checked byte for byte without repeating its columns here.
    const std::vector<ChildRow> rows = readChildRows(folder(), kNow);
    ASSERT_EQ(rows.size(), 1u);
    // A fixed number beside the computed table: the single wrong answer in the report is counted
    // as one of the last week.
    EXPECT_EQ(rows[0].wrongLastWeek, 1);
    const std::vector<QStringList> table = overviewExportRows(rows, kNow);
    EXPECT_EQ(fileBytes(out()), csvBytes(table));
    // The records' table, and who needs help last: a start yesterday, one
    // wrong answer, nothing to look at first.
    ASSERT_EQ(table.size(), 2u);
    // The export adds one column of its own after those of the records' table; for a child who
    // needs no help it is empty.
    EXPECT_EQ(table[0], overviewRows(rows)[0] + QStringList{u"Внимание"_s});
    EXPECT_EQ(table[1], overviewRows(rows)[1] + QStringList{QString()});
}

TEST_F(OverviewExportTest, TheLastColumnSaysWhyAChildNeedsHelp)
{
    // On 30 January the start of 30 December is 31 days old, well past the 7 days named in the
    // expected text.
    const QDateTime later = kNow.addDays(30);
    ASSERT_EQ(exportOverview({folder()}, later, out()).status, CommandStatus::Done);
    // The rows are read again for the later date, since both the reading and the table depend on
    // the moment given.
    const std::vector<QStringList> table =
        overviewExportRows(readChildRows(folder(), later), later);
    ASSERT_EQ(table.size(), 2u);
    EXPECT_EQ(table[1].back(), u"Нет запусков за 7 дней"_s);
    EXPECT_EQ(fileBytes(out()), csvBytes(table));
}

// The teacher's folder of assignments tells which child was given one.
TEST_F(OverviewExportTest, TellsTheAssignmentWrittenForTheChild)
{
    // A folder apart from the one read, so the assignment cannot be taken for a part of a child's
    // copy.
    const QString assignments = elsewhere.filePath(u"to children"_s);
    ASSERT_TRUE(QDir().mkpath(assignments));
    ASSERT_TRUE(rewriteBytes(
        assignments + u"/Оля.ini"_s,
        assignmentBytes({u"1f"_s, u"Оля"_s, {ErrorKind::CarryError}, 10, kNow, u"Учитель"_s})));
    // The child's report shows no work on the assignment, so it is expected as not begun.
    ASSERT_EQ(exportOverview({folder()}, kNow, out(), assignments).status, CommandStatus::Done);
    EXPECT_TRUE(fileBytes(out()).contains(u";нет;не начато;;"_s.toUtf8()))
        << fileBytes(out()).toStdString();
    // The same export without the folder of assignments puts a dash in that column. It also
    // replaces the table written just before, so an ordinary file in the output's place is no
    // obstacle.
    ASSERT_EQ(exportOverview({folder()}, kNow, out()).status, CommandStatus::Done);
    EXPECT_TRUE(fileBytes(out()).contains(u";нет;—;;"_s.toUtf8()));
}

TEST_F(OverviewExportTest, AFolderThatCannotBeReadWritesNothing)
{
    // Two kinds of unreadable folder: a name that does not exist, and one that is a file. The
    // message must name the path in both cases.
    writeFileBytes(elsewhere.filePath(u"file"_s), "x");
    for (const QString& path : {folder() + u"/нет такой"_s, elsewhere.filePath(u"file"_s)}) {
        const CommandResult result = exportOverview({path}, kNow, out());
        EXPECT_EQ(result.status, CommandStatus::Failed);
        EXPECT_TRUE(result.message.contains(path)) << result.message.toStdString();
        EXPECT_TRUE(result.message.endsWith(u"; ничего не записано"_s))
            << result.message.toStdString();
        EXPECT_FALSE(QFile::exists(out()));
    }
}

// Listed but not to be looked into, the folder would give an empty table.
TEST_F(OverviewExportTest, AFolderThatMayNotBeLookedIntoWritesNothing)
{
    // Permission bits do not stop root, so the export would succeed.
    if (::geteuid() == 0)
        GTEST_SKIP() << "root looks into every folder";
    // Without the execute bit the names in the folder can be listed, but nothing under them can be
    // opened.
    ASSERT_TRUE(QFile::setPermissions(folder(), QFile::ReadOwner | QFile::WriteOwner));
    const CommandResult result = exportOverview({folder()}, kNow, out());
    // Given back right after the export and before its result is checked, so that a failed check
    // cannot leave behind a folder that QTemporaryDir is unable to empty.
    ASSERT_TRUE(
        QFile::setPermissions(folder(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    EXPECT_EQ(result.status, CommandStatus::Failed);
    EXPECT_EQ(result.message, u"Не удалось прочитать папку "_s + folder() +
                                  u": нет прав на чтение; ничего не записано"_s);
    EXPECT_FALSE(QFile::exists(out()));
}

TEST_F(OverviewExportTest, AnUnwritableOutputIsToldWithItsReason)
{
    const QString path = elsewhere.filePath(u"no such folder/out.csv"_s);
    const CommandResult result = exportOverview({folder()}, kNow, path);
    EXPECT_EQ(result.status, CommandStatus::Failed);
    const QString start = u"Не удалось записать файл "_s + path + u": "_s;
    EXPECT_TRUE(result.message.startsWith(start)) << result.message.toStdString();
    // The system's reason must follow the colon; its wording is not fixed here.
    EXPECT_GT(result.message.size(), start.size());
}

// Saved over a child's copy, the table would go to the child's computer in
// its place.
TEST_F(OverviewExportTest, AnOutputInTheFolderReadIsRefusedAndTheCopyKept)
{
    // The copy lies one level down, in the child's subfolder, so the refusal has to cover the
    // whole tree and not just the folder's own files.
    const QString copy = child() + u"/Setuplit.log"_s;
    const QByteArray before = fileBytes(copy);
    const CommandResult result = exportOverview({folder()}, kNow, copy);
    EXPECT_EQ(result.status, CommandStatus::Failed);
    EXPECT_EQ(result.message, u"Не удалось записать файл "_s + copy +
                                  u": в папке обмена хранятся только копии отчётов, выберите "
                                  u"другую папку"_s);
    // A refusal that came after the file had been opened for writing would show here as changed
    // bytes.
    EXPECT_EQ(fileBytes(copy), before);
}

// Оля's copy from a second computer, received into a folder of its own.
TEST_F(OverviewExportTest, TheFoldersOfAClassAreOneTableOfOneRowPerChild)
{
    // Beside out() rather than around it, so the table itself still goes to an allowed place.
    const QString second = elsewhere.filePath(u"pc2"_s);
    const QString olya = second + u"/оля (pc2)"_s;
    ASSERT_TRUE(QDir().mkpath(olya));
    ASSERT_TRUE(rewriteLines(olya + u"/Setuplit.log"_s,
                             {QString(), u"Запуск программы  29 декабря 2026 г. в 10:00:00"_s}));
    // The name differs from "Оля" in case and by a blank at its end; both copies must still be
    // merged into one child.
    writeFileBytes(olya + u"/cifernok-child.ini"_s,
                   childInfoBytes({u"оля "_s, u"pc2"_s, u"2.2"_s, kNow.addDays(-1)}));

    const CommandResult result = exportOverview({folder(), second}, kNow, out());
    EXPECT_EQ(result.status, CommandStatus::Done) << result.message.toStdString();
    const QString table = QString::fromUtf8(fileBytes(out()));
    // The header and one row; two children would give three line ends.
    EXPECT_EQ(table.count(u"\r\n"_s), 2) << table.toStdString();
    // The start's offset is the zone's the test runs in.
    const QStringList row = table.split(u"\r\n"_s).value(1).split(u';');
    // The checks below read the first seven fields.
    ASSERT_GE(row.size(), 7) << table.toStdString();
    // The first folder's spelling of the name is shown, and the two computers share one field,
    // quoted for its comma.
    EXPECT_EQ(row.mid(0, 2), (QStringList{u"Оля"_s, u"\"pc, pc2\""_s}));
    // The later of the two starts, 30 December, not the one of the 29th from the second copy.
    EXPECT_TRUE(row[2].startsWith(u"2026-12-30T10:00:00"_s)) << table.toStdString();
    // Counts are added over the copies: one start in each makes 2, and the single wrong answer,
    // found in the first copy, stays 1.
    EXPECT_EQ(row.mid(3, 4), (QStringList{u"2"_s, u"2"_s, u"0"_s, u"1"_s}));

    // Nothing goes into any of the folders read.
    const QString inSecond = second + u"/обзор.csv"_s;
    EXPECT_EQ(exportOverview({folder(), second}, kNow, inSecond).status, CommandStatus::Failed);
    EXPECT_FALSE(QFile::exists(inSecond));
}

// The rows of a table whose fields hold no quote and no ';'.
std::vector<QStringList> readCsv(const QByteArray& bytes)
{
    std::vector<QStringList> rows;
    QString text = QString::fromUtf8(bytes);
    // Left in place, the mark would stick to the first header field, and the comparison with the
    // expected header would fail.
    if (text.startsWith(u'\uFEFF'))
        text.remove(0, 1);
    // The text ends with a line break, so splitting leaves an empty piece that must not count as a
    // row. Empty fields within a row are kept, so that a column keeps its index.
    for (const QString& line : text.split(u"\r\n"_s, Qt::SkipEmptyParts))
        rows.push_back(line.split(u';'));
    return rows;
}

// Петя is not on the list and sent an info file without a report; Борис is
// on it and sent nothing.
TEST_F(OverviewExportTest, AClassWithItsListHasItsChildrenFirstAndTheOthersApart)
{
    const QString petya = folder() + u"/Петя (pc)"_s;
    ASSERT_TRUE(QDir().mkpath(petya));
    writeFileBytes(petya + u"/cifernok-child.ini"_s,
                   childInfoBytes({u"Петя"_s, u"pc"_s, u"2.2"_s, kNow}));
    // The list's "оля" has to match the copy's "Оля" despite the case.
    const ClassRoster roster{{u"Борис"_s, u"оля"_s}};
    // The list is the argument after the assignments, so their absence is passed explicitly.
    const CommandResult result = exportOverview({folder()}, kNow, out(), std::nullopt, roster);
    ASSERT_EQ(result.status, CommandStatus::Done) << result.message.toStdString();

    const std::vector<QStringList> table = readCsv(fileBytes(out()));
    // The header, the listed Борис and Оля, then Петя apart.
    ASSERT_EQ(table.size(), 4u) << fileBytes(out()).toStdString();
    // With no rows given, the records' function still returns the header.
    EXPECT_EQ(table[0], overviewExportRows(std::span<const ChildRow>(), kNow)[0]);
    // What a listed child without a copy looks like: no dates and no counts, with the missing copy
    // named both as the problem and, in the last column, as the reason to look at the child.
    const QStringList boris{
        u"Борис"_s,    {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, u"да"_s, {}, u"нет копии"_s,
        u"нет копии"_s};
    EXPECT_EQ(table[1], boris);
    EXPECT_EQ(table[2].front(), u"Оля"_s);
    // Оля is listed and has a copy, so neither of the last two columns says anything.
    EXPECT_EQ(table[2].mid(table[2].size() - 2), (QStringList{QString(), QString()}));
    EXPECT_EQ(table[3].front(), u"Петя"_s);
    // The row's own problem comes first, and the remark about the list is added after it as a
    // second sentence.
    EXPECT_EQ(table[3][table[3].size() - 2],
              u"Отчёта нет: файл Setuplit.log не найден. Нет в списке класса"_s);

    // A child apart whose row says nothing else says only that.
    const ClassRoster onlyBoris{{u"Борис"_s}};
    ASSERT_EQ(exportOverview({folder()}, kNow, out(), std::nullopt, onlyBoris).status,
              CommandStatus::Done);
    const std::vector<QStringList> apart = readCsv(fileBytes(out()));
    ASSERT_EQ(apart.size(), 4u);
    EXPECT_EQ(apart[2].front(), u"Оля"_s);
    EXPECT_EQ(apart[2][apart[2].size() - 2], u"Нет в списке класса"_s);
}

// Петя's mistakes are not the class's when he is not on its list: Оля's
// one is all there is.
TEST_F(OverviewExportTest, TheClassMistakesOfAListAreItsChildrensOnly)
{
    const QString petya = folder() + u"/Петя (pc)"_s;
    ASSERT_TRUE(QDir().mkpath(petya));
    // The same mistake as Оля's, three times over, which is enough for Петя to be named.
    ASSERT_TRUE(rewriteLines(petya + u"/Setuplit.log"_s,
                             {QString(), u"Запуск программы  30 декабря 2026 г. в 10:00:00"_s,
                              QString(), u" 1.5        + 1        3             2.5"_s,
                              u" 1.5        + 1        3             2.5"_s,
                              u" 1.5        + 1        3             2.5"_s}));
    writeFileBytes(petya + u"/cifernok-child.ini"_s,
                   childInfoBytes({u"Петя"_s, u"pc"_s, u"2.2"_s, kNow}));
    ASSERT_EQ(exportClassMistakes({folder()}, kNow, out()).status, CommandStatus::Done);
    // One pupil with at least 3 mistakes, Петя; nobody has done an assignment; 4 mistakes in all.
    // Оля's single one is in that sum, though she is below the limit and not named.
    EXPECT_TRUE(fileBytes(out()).contains(u";1;Петя;0;4\r\n"_s.toUtf8()))
        << fileBytes(out()).toStdString();

    // Борис is listed without a copy; he adds nothing to the mistakes and is no obstacle to the
    // export.
    const ClassRoster roster{{u"Оля"_s, u"Борис"_s}};
    ASSERT_EQ(exportClassMistakes({folder()}, kNow, out(), roster).status, CommandStatus::Done);
    EXPECT_FALSE(fileBytes(out()).contains(u"Петя"_s.toUtf8())) << fileBytes(out()).toStdString();
    // With Петя left out the kind stays in the table through Оля's one mistake, but nobody reaches
    // 3, so the count is 0 and the names are empty.
    EXPECT_TRUE(fileBytes(out()).endsWith(";0;;0;1\r\n")) << fileBytes(out()).toStdString();
}

TEST_F(OverviewExportTest, ALinkInTheOutputsPlaceIsLeftAlone)
{
    const QString target = elsewhere.filePath(u"target"_s);
    // The link needs a real file behind it, so that writing through the link would show in that
    // file.
    writeFileBytes(target, "kept");
    ASSERT_EQ(
        ::symlink(QFile::encodeName(target).constData(), QFile::encodeName(out()).constData()), 0);
    const CommandResult result = exportOverview({folder()}, kNow, out());
    EXPECT_EQ(result.status, CommandStatus::Failed);
    EXPECT_TRUE(result.message.endsWith(u"на его месте не обычный файл"_s))
        << result.message.toStdString();
    // The file behind the link still holds its own bytes, so the export did not write through the
    // link.
    EXPECT_EQ(fileBytes(target), "kept");
}

// A name a spreadsheet would run as a formula is shown as text, as in
// every other table of the program.
TEST_F(OverviewExportTest, WritesTheClassMistakesTable)
{
    // Replaces the fixture's report with one of three equal mistakes, the number from which a
    // pupil is counted and named.
    ASSERT_TRUE(rewriteLines(child() + u"/Setuplit.log"_s,
                             {QString(), u"Запуск программы  30 декабря 2026 г. в 10:00:00"_s,
                              QString(), u" 1.5        + 1        3             2.5"_s,
                              u" 1.5        + 1        3             2.5"_s,
                              u" 1.5        + 1        3             2.5"_s}));
    // The name now starts with an equals sign, while the folder keeps its old one; the table takes
    // the name from this file.
    writeFileBytes(child() + u"/cifernok-child.ini"_s,
                   childInfoBytes({u"=Оля"_s, u"pc"_s, u"2.2"_s, kNow}));
    const CommandResult result = exportClassMistakes({folder()}, kNow, out());
    EXPECT_EQ(result.status, CommandStatus::Done);
    EXPECT_EQ(result.message, QString());
    const std::vector<ChildRow> rows = readChildRows(folder(), kNow);
    ASSERT_EQ(rows.size(), 1u);
    // Fatal, because the optional is dereferenced on the next line.
    ASSERT_TRUE(rows[0].commonKindLastMonth.has_value());
    // The kind's name is looked up from the row, so the test does not repeat how a mistake is
    // classified.
    const QString kind = QString::fromUtf16(errorKindInfo(*rows[0].commonKindLastMonth).name);
    // The whole file is compared: the byte order mark, the header and one row. That row reads one
    // pupil, the name with an apostrophe before its equals sign, no assignment done, 3 mistakes.
    EXPECT_EQ(fileBytes(out()), "\xEF\xBB\xBF"
                                "Вид ошибки;Учеников (3 раза и больше);Ученики;Выполнили задание;"
                                "Ошибок за 30 дней\r\n" +
                                    kind.toUtf8() + ";1;'=Оля;0;3\r\n");
}

TEST_F(OverviewExportTest, TheClassMistakesOfAMissingFolderWriteNothing)
{
    // Never created, so there is nothing to read.
    const QString missing = folder() + u"/нет такой"_s;
    const CommandResult result = exportClassMistakes({missing}, kNow, out());
    EXPECT_EQ(result.status, CommandStatus::Failed);
    EXPECT_TRUE(result.message.endsWith(u"; ничего не записано"_s)) << result.message.toStdString();
    EXPECT_FALSE(QFile::exists(out()));
}

TEST_F(OverviewExportTest, TheClassMistakesInTheFolderReadAreRefused)
{
    // A new name in the child's subfolder: the refusal must hold for a file that does not exist
    // yet, not just for an existing copy.
    const QString inside = child() + u"/ошибки.csv"_s;
    const CommandResult result = exportClassMistakes({folder()}, kNow, inside);
    EXPECT_EQ(result.status, CommandStatus::Failed);
    EXPECT_TRUE(result.message.startsWith(u"Не удалось записать файл "_s + inside));
    EXPECT_FALSE(QFile::exists(inside));
}

} // namespace
} // namespace cifernok
