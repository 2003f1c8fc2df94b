// SPDX-License-Identifier: GPL-3.0-or-later

#include "oversight/class_roster.h"

#include "platform/regular_file.h"

#include "support/case_names.h"
#include "support/file_bytes.h"
#include "support/file_kinds.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cerrno>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::Literals::StringLiterals;

namespace cifernok {
namespace {

using test::PrintTo;

// Gives a test a fresh temporary directory and one file name in it, but creates no file there.
// Each test first puts what it needs at path(), or leaves the name free, and then calls readRoster
// on it.
class RosterFile : public testing::Test
{
protected:
    // A fatal failure in SetUp keeps the test body from running, so no test works with a directory
    // that could not be made.
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }
    QString path() const { return m_dir.filePath(u"5А.txt"_s); }

    QTemporaryDir m_dir;
};

struct RosterBytes
{
    const char* name;
    QByteArray bytes;
    // Expected result: names without the blanks around them, in the order in which they first
    // appear in the bytes.
    QStringList names;
};

// One row per reading rule. In the repeated-child row four lines give two names: "  аня " and
// "АНЯ" equal "Аня" once blanks and case are set aside, and the spelling met first is the one
// kept. A line left with nothing after trimming gives no name, so an empty file is a valid list of
// nobody rather than a failure.
const RosterBytes kLists[] = {
    {"plain lines", "Аня\nБорис\n", {u"Аня"_s, u"Борис"_s}},
    {"no newline at the end", "Аня\nБорис", {u"Аня"_s, u"Борис"_s}},
    {"byte order mark", "\xef\xbb\xbf\xd0\x90\xd0\xbd\xd1\x8f\n", {u"Аня"_s}},
    {"CR LF", "Аня\r\nБорис\r\n", {u"Аня"_s, u"Борис"_s}},
    {"lone CR", "Аня\rБорис\r", {u"Аня"_s, u"Борис"_s}},
    {"blank and empty lines", "\n  \t\nАня\n\n \r\nБорис\n\n", {u"Аня"_s, u"Борис"_s}},
    {"blanks around a name", "  Иванова Маша \t\n", {u"Иванова Маша"_s}},
    {"the same child again in another case", "Аня\nБорис\n  аня \nАНЯ\n", {u"Аня"_s, u"Борис"_s}},
    {"direction controls", "\xe2\x80\xae\xd0\x90\xd0\xbd\xd1\x8f\xe2\x80\xac\n", {u"Аня"_s}},
    {"a line of direction controls only", "\xe2\x80\x8e\xe2\x80\x8f\nБорис\n", {u"Борис"_s}},
    {"empty file", "", {}},
};

class RosterRead : public RosterFile, public testing::WithParamInterface<RosterBytes>
{
};

TEST_P(RosterRead, GivesTheNamesInTheirOrder)
{
    writeFileBytes(path(), GetParam().bytes);
    const auto read = readRoster(path());
    // This must be fatal, since std::get on the other alternative throws. The failure's text is
    // fetched only when the check has failed, and then the variant does hold a RosterFailure.
    ASSERT_TRUE(std::holds_alternative<ClassRoster>(read))
        << std::get<RosterFailure>(read).text.toStdString();
    EXPECT_EQ(std::get<ClassRoster>(read).names, GetParam().names);
}

INSTANTIATE_TEST_SUITE_P(Lists, RosterRead, testing::ValuesIn(kLists), test::byName);

struct BadRoster
{
    const char* name;
    QByteArray bytes;
    // The end of the message, after the path and a colon.
    QString reason;
};

// One bad place spoils the whole file: in the first row a good line with "Аня" comes before the
// broken byte, and still no shortened list is returned.
const BadRoster kNoText[] = {
    {"invalid UTF-8", "Аня\n\xd0\n", u"это не текст в UTF-8"_s},
    {"Windows-1251", "\xc0\xed\xff\n", u"это не текст в UTF-8"_s},
    {"a NUL", QByteArray("Аня\n\0Борис\n", 15), u"это не текст в UTF-8"_s},
};

class RosterNoText : public RosterFile, public testing::WithParamInterface<BadRoster>
{
};

TEST_P(RosterNoText, IsAFailureNotAList)
{
    writeFileBytes(path(), GetParam().bytes);
    const auto read = readRoster(path());
    ASSERT_TRUE(std::holds_alternative<RosterFailure>(read));
    // The whole text is compared, so the path has to appear in it as well as the reason.
    EXPECT_EQ(std::get<RosterFailure>(read).text,
              u"Не удалось прочитать список класса "_s + path() + u": "_s + GetParam().reason);
}

INSTANTIATE_TEST_SUITE_P(Bytes, RosterNoText, testing::ValuesIn(kNoText), test::byName);

TEST_F(RosterFile, AMissingFileIsNamed)
{
    // Nothing was written at path(), so the name does not exist.
    const auto read = readRoster(path());
    ASSERT_TRUE(std::holds_alternative<RosterFailure>(read));
    EXPECT_EQ(std::get<RosterFailure>(read).text,
              u"Не удалось прочитать список класса "_s + path() + u": файл не найден"_s);
}

// A list is at most 1 MB; one byte more is no list, not its first part.
TEST_F(RosterFile, ALongerFileIsNoList)
{
    // Exactly the limit, which still has to be accepted.
    QByteArray longest(kLongestRoster, 'a');
    // The first line is now blank and gives no name; the rest is one name of kLongestRoster - 1
    // letters.
    longest[0] = '\n';
    writeFileBytes(path(), longest);
    EXPECT_TRUE(std::holds_alternative<ClassRoster>(readRoster(path())));

    // A closing line break adds no name, so the size alone turns the list just accepted into a
    // failure.
    writeFileBytes(path(), longest + "\n");
    const auto read = readRoster(path());
    ASSERT_TRUE(std::holds_alternative<RosterFailure>(read));
    EXPECT_EQ(std::get<RosterFailure>(read).text,
              u"Не удалось прочитать список класса "_s + path() + u": файл больше 1 МБ"_s);
}

TEST_F(RosterFile, AnUnreadableFileGivesTheSystemsReason)
{
    // Permission bits do not stop root from reading, so the failure expected below would not come.
    if (::geteuid() == 0)
        GTEST_SKIP() << "root reads every file";
    writeFileBytes(path(), "Аня\n");
    // Mode 0 is set on the file, not on its directory, so the temporary directory can still be
    // removed afterwards.
    ASSERT_EQ(::chmod(QFile::encodeName(path()).constData(), 0), 0);
    const auto read = readRoster(path());
    ASSERT_TRUE(std::holds_alternative<RosterFailure>(read));
    // The expected reason is built from the error number, so the test does not depend on how the
    // system words it.
    EXPECT_EQ(std::get<RosterFailure>(read).text, u"Не удалось прочитать список класса "_s +
                                                      path() + u": "_s + systemErrorText(EACCES));
}

// Read as the copies and the assignments are: the name itself, never what
// a link in its place points at.
class RosterKind : public RosterFile, public testing::WithParamInterface<FileKind>
{
};

TEST_P(RosterKind, IsNoRegularFile)
{
    // A readable list outside path(). If a link to it were followed, readRoster would return a
    // list with "Аня" instead of the failure expected here.
    const QString outside = m_dir.filePath(u"elsewhere.txt"_s);
    writeFileBytes(outside, "Аня\n");
    GetParam().make(path(), outside);
    const auto read = readRoster(path());
    ASSERT_TRUE(std::holds_alternative<RosterFailure>(read));
    EXPECT_EQ(std::get<RosterFailure>(read).text,
              u"Не удалось прочитать список класса "_s + path() + u": это не обычный файл"_s);
}

INSTANTIATE_TEST_SUITE_P(Kinds, RosterKind, testing::ValuesIn(notRegularFiles()), test::byName);

TEST(Roster, KnowsItsChildrenAsTheOverviewComparesThem)
{
    const ClassRoster roster{{u"Аня"_s, u"Борис Петров"_s}};
    EXPECT_TRUE(isOnRoster(roster, u"  аНЯ "_s));
    EXPECT_TRUE(isOnRoster(roster, u"БОРИС ПЕТРОВ"_s));
    // The whole name has to match: the first word of "Борис Петров" is not enough.
    EXPECT_FALSE(isOnRoster(roster, u"Борис"_s));
    EXPECT_FALSE(isOnRoster(ClassRoster{}, u"Аня"_s));
}

// Builds the row of a child with one copy, as if merged from a folder such as "/srv/pc1/Аня
// (pc1)". The three starts are a mark by which a test can tell that applyRoster passed the row on
// unchanged.
ClassRow copiedRow(const QString& name, const QString& computer)
{
    ClassRow row;
    row.row.folder = name + u" ("_s + computer + u')';
    row.row.name = name;
    row.row.computer = computer;
    row.row.starts = 3;
    // This comes last because the copy's entry is built from the row, which must be complete by
    // then.
    row.copies.push_back({u"/srv/"_s + computer + u'/' + row.row.folder, row.row});
    return row;
}

// Adds a dash to the name of a row without copies, so one comparison of lists checks both the
// order and who has a copy.
QStringList namesOf(const std::vector<ClassRow>& rows)
{
    QStringList names;
    for (const ClassRow& row : rows)
        names << row.row.name + (row.copies.empty() ? u" —"_s : QString());
    return names;
}

TEST(Roster, ListsItsChildrenWithOrWithoutCopiesAndTheOthersApart)
{
    const std::vector<ClassRow> rows{copiedRow(u"Аня"_s, u"pc1"_s), copiedRow(u"Вера"_s, u"pc2"_s),
                                     copiedRow(u"Гоша"_s, u"pc1"_s), copiedRow(u"Юля"_s, u"pc3"_s)};
    // Neither sorted nor spelled as in the rows: "вера" has to find the row of "Вера", while Яна
    // and Борис have no row at all.
    const ClassRoster roster{{u"Яна"_s, u"вера"_s, u"Борис"_s, u"Аня"_s}};
    const RosterRows shown = applyRoster(rows, roster);
    // The result is in alphabetical order, not the list's, and a matched child keeps the spelling
    // of its copies.
    EXPECT_EQ(namesOf(shown.listed), (QStringList{u"Аня"_s, u"Борис —"_s, u"Вера"_s, u"Яна —"_s}));
    EXPECT_EQ(namesOf(shown.apart), (QStringList{u"Гоша"_s, u"Юля"_s}));

    // A listed child's row is the one merged from the copies, untouched.
    EXPECT_EQ(shown.listed[2].row.computer, u"pc2"_s);
    EXPECT_EQ(shown.listed[2].row.starts, 3);
    EXPECT_TRUE(shown.listed[2].row.problem.isEmpty());
}

TEST(Roster, AListedChildWithoutACopyIsARowOfItsOwn)
{
    // Two listed names where one begins with the other; they stay two children, and neither takes
    // the row of Аня.
    const RosterRows shown =
        applyRoster({copiedRow(u"Аня"_s, u"pc1"_s)}, ClassRoster{{u"Борис"_s, u"Борис Петров"_s}});
    // Fatal, because front() and back() below need rows to refer to.
    ASSERT_EQ(shown.listed.size(), 2u);
    const ChildRow& row = shown.listed.front().row;
    EXPECT_EQ(row.name, u"Борис"_s);
    EXPECT_EQ(row.problem, noCopyText());
    // Pins the wording itself; the check above holds for whatever noCopyText() returns.
    EXPECT_EQ(row.problem, u"нет копии"_s);
    EXPECT_TRUE(row.stale);
    EXPECT_TRUE(row.computer.isEmpty());
    EXPECT_FALSE(row.lastStart.isValid());
    EXPECT_FALSE(row.lastCopy.isValid());
    EXPECT_TRUE(shown.listed.front().copies.empty());
    // Two such rows are told apart, and neither passes for a subfolder's.
    EXPECT_TRUE(isNoCopyFolder(row.folder));
    EXPECT_NE(row.folder, shown.listed.back().row.folder);
    // Ordinary folder names, with and without a computer, must not be taken for the made-up folder
    // of a missing child.
    EXPECT_FALSE(isNoCopyFolder(u"Борис (pc1)"_s));
    EXPECT_FALSE(isNoCopyFolder(u"Борис"_s));
    EXPECT_EQ(namesOf(shown.apart), QStringList{u"Аня"_s});
}

TEST(Roster, AnEmptyListSetsEveryChildApart)
{
    // An empty list is still a list: it names nobody, so the one child with a copy goes apart
    // instead of being shown as listed.
    const RosterRows shown = applyRoster({copiedRow(u"Аня"_s, u"pc1"_s)}, ClassRoster{});
    EXPECT_TRUE(shown.listed.empty());
    EXPECT_EQ(namesOf(shown.apart), QStringList{u"Аня"_s});
}

} // namespace
} // namespace cifernok
