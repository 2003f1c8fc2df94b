// SPDX-License-Identifier: GPL-3.0-or-later

#include "records/assignment_file.h"

#include "records_fixture.h"
#include "support/case_names.h"
#include "support/file_kinds.h"

#include <QDir>
#include <QTemporaryDir>

using namespace Qt::Literals::StringLiterals;

namespace cifernok {
namespace {

using test::PrintTo;

// The base of most cases below, which change one piece of it. The pieces they look for must match
// this text exactly, so an edit here has to be carried over to them.
const QByteArray kGood = "[assignment]\n"
                         "id=5f3a9c\n"
                         "name=Маша Петрова\n"
                         "kinds=ошибка при переносе;перепутано действие\n"
                         "count=20\n"
                         "given=2027-01-03T10:12:00+03:00\n"
                         "from=Анна Сергеевна\n"_ba;

struct ReadCase
{
    const char* name;
    QByteArray bytes;
    std::optional<AssignmentProblem> problem; // nothing: it is an assignment
};

// Works on its own copy and replaces all occurrences, which the CR LF case relies on. If the line
// is not found the bytes come back unchanged, and a case meant to fail would be read as a good
// assignment.
QByteArray replaced(QByteArray bytes, const QByteArray& line, const QByteArray& by)
{
    return bytes.replace(line, by);
}

// The bytes E2 80 8F are U+200F, a mark without a visible shape, so that id counts as empty. CC E0
// F8 E0 is "Маша" in Windows-1251 and not valid UTF-8. A count is judged by its spelling too: 010
// is refused although 10 is accepted. With count=20 followed by count=30 the later line wins, and
// 30 is no allowed count.
const ReadCase kReadCases[] = {
    {"good", kGood, {}},
    {"CR LF line ends", replaced(kGood, "\n", "\r\n"), {}},
    {"unknown keys and groups are skipped",
     "[other]\nid=\n[assignment]\nid=1\nname=Маша Петрова\ncolour=red\n"
     "kinds=ошибка при переносе\ncount=10\n"_ba,
     {}},
    {"no name stands for the file's child",
     "[assignment]\nid=1\nkinds=ошибка при переносе\ncount=10\n"_ba,
     {}},
    {"no id", replaced(kGood, "id=5f3a9c\n", ""), AssignmentProblem::MissingId},
    {"empty id", replaced(kGood, "id=5f3a9c", "id=  "), AssignmentProblem::MissingId},
    {"an id of direction controls alone", replaced(kGood, "id=5f3a9c", "id=\xe2\x80\x8f"),
     AssignmentProblem::MissingId},
    {"id outside the group", "id=1\n[assignment]\nkinds=ошибка при переносе\ncount=10\n"_ba,
     AssignmentProblem::MissingId},
    {"unknown kind", replaced(kGood, "перепутано действие", "деление на глаз"),
     AssignmentProblem::UnknownKind},
    {"a kind no example is aimed at", replaced(kGood, "перепутано действие", "описка"),
     AssignmentProblem::UnknownKind},
    {"no kinds", replaced(kGood, "kinds=ошибка при переносе;перепутано действие", "kinds= ; "),
     AssignmentProblem::NoKinds},
    {"count 15", replaced(kGood, "count=20", "count=15"), AssignmentProblem::BadCount},
    {"count 010", replaced(kGood, "count=20", "count=010"), AssignmentProblem::BadCount},
    {"count missing", replaced(kGood, "count=20\n", ""), AssignmentProblem::BadCount},
    {"the last count stands", replaced(kGood, "count=20", "count=20\ncount=30"),
     AssignmentProblem::BadCount},
    {"another child's name", replaced(kGood, "Маша Петрова", "Маша Иванова"),
     AssignmentProblem::OtherChild},
    {"no group", replaced(kGood, "[assignment]\n", ""), AssignmentProblem::NoGroup},
    {"not UTF-8", replaced(kGood, "Маша", "\xcc\xe0\xf8\xe0"), AssignmentProblem::NotUtf8},
};

class AssignmentReading : public testing::TestWithParam<ReadCase>
{
};

// The result is a variant holding either the assignment or one problem, so each case also checks
// that the other alternative is not there.
TEST_P(AssignmentReading, TakesOnlyAWholeAssignmentForThisChild)
{
    const AssignmentRead read = readAssignment(GetParam().bytes, u"Маша Петрова");
    if (GetParam().problem) {
        ASSERT_TRUE(std::holds_alternative<AssignmentProblem>(read));
        EXPECT_EQ(std::get<AssignmentProblem>(read), *GetParam().problem);
    } else {
        // The streamed text is evaluated only when the check fails. That matters because std::get
        // throws if the variant holds an assignment.
        ASSERT_TRUE(std::holds_alternative<Assignment>(read))
            << assignmentProblemText(std::get<AssignmentProblem>(read)).toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(AssignmentFile, AssignmentReading, testing::ValuesIn(kReadCases),
                         test::byName);

TEST(AssignmentFile, ReadsEveryField)
{
    // Blanks and direction controls around the child's name are no other child.
    const AssignmentRead read = readAssignment(kGood, u" Маша Петрова\u200f");
    ASSERT_TRUE(std::holds_alternative<Assignment>(read));
    const Assignment& assignment = std::get<Assignment>(read);
    EXPECT_EQ(assignment.id, u"5f3a9c"_s);
    EXPECT_EQ(assignment.childName, u"Маша Петрова"_s);
    // The kinds keep the order in which the file lists them.
    EXPECT_EQ(assignment.kinds,
              (std::vector<ErrorKind>{ErrorKind::CarryError, ErrorKind::MixedOperation}));
    EXPECT_EQ(assignment.count, 20);
    EXPECT_EQ(assignment.given, QDateTime::fromString(u"2027-01-03T10:12:00+03:00"_s, Qt::ISODate));
    // Checked apart because QDateTime compares moments: 10:12 at +03:00 equals 07:12 UTC, so the
    // line above would pass even if the offset were lost.
    EXPECT_EQ(assignment.given.offsetFromUtc(), 3 * 3600);
    EXPECT_EQ(assignment.from, u"Анна Сергеевна"_s);
}

// The exact bytes are compared first, which fixes the order of the keys and the written offset.
// Reading them back then shows that both directions agree.
TEST(AssignmentFile, WritesTheBytesItReadsBack)
{
    const Assignment written{
        .id = u"a1b2"_s,
        .childName = u"Маша Петрова"_s,
        .kinds = {ErrorKind::CarryError, ErrorKind::MixedOperation},
        .count = 20,
        .given = QDateTime::fromString(u"2027-01-03T10:12:00+03:00"_s, Qt::ISODate),
        .from = u"Анна\nСергеевна"_s, // no value adds a line
    };
    const QByteArray bytes = assignmentBytes(written);
    EXPECT_EQ(bytes, "[assignment]\n"
                     "id=a1b2\n"
                     "name=Маша Петрова\n"
                     "kinds=ошибка при переносе;перепутано действие\n"
                     "count=20\n"
                     "given=2027-01-03T10:12:00+03:00\n"
                     "from=Анна Сергеевна\n"_ba);
    const AssignmentRead read = readAssignment(bytes, written.childName);
    ASSERT_TRUE(std::holds_alternative<Assignment>(read));
    // Whole assignments are not compared: the newline in from was written as a space, so that
    // field does not come back as it went in.
    EXPECT_EQ(std::get<Assignment>(read).kinds, written.kinds);
    EXPECT_EQ(std::get<Assignment>(read).given, written.given);
}

struct FileNameCase
{
    const char* name;
    QString child;
    QString file;
};

// In "../Маша/Петя" the leading dot and both slashes become '_', while the second dot, harmless
// there, stays: "_._Маша_Петя". A name of blanks alone still gives a file name, "_".
const FileNameCase kFileNames[] = {
    {"plain", u"Маша Петрова"_s, u"Маша Петрова.ini"_s},
    {"a slash cannot climb out", u"../Маша/Петя"_s, u"_._Маша_Петя.ini"_s},
    {"a leading dot is no hidden file", u".Маша"_s, u"_Маша.ini"_s},
    {"empty", u"  "_s, u"_.ini"_s},
};

class AssignmentFileName : public testing::TestWithParam<FileNameCase>
{
};

TEST_P(AssignmentFileName, IsSafeInAnyFolder)
{
    const QString file = assignmentFileName(GetParam().child);
    EXPECT_EQ(file, GetParam().file);
    // The limit is in UTF-8 bytes, with ".ini" included, and a Cyrillic letter takes two.
    EXPECT_LE(file.toUtf8().size(), 100);
}

INSTANTIATE_TEST_SUITE_P(AssignmentFile, AssignmentFileName, testing::ValuesIn(kFileNames),
                         test::byName);

// Eighty letters are 160 bytes. The extension leaves 96 of the 100, so at most 48 letters fit, and
// the last one kept has to be whole.
TEST(AssignmentFile, ALongNameIsCutOnACharacterBoundary)
{
    const QString file = assignmentFileName(QString(80, u'Ж'));
    EXPECT_TRUE(file.endsWith(u"Ж.ini"_s));
    EXPECT_LE(file.toUtf8().size(), 100);
}

class AssignmentFolder : public testing::Test
{
protected:
    // Uses the same function as the program to name the file, so a change of naming does not need
    // changes in these tests.
    QString pathFor(const QString& child) const
    {
        return m_folder.filePath(assignmentFileName(child));
    }
    AssignmentRead read() const { return readAssignmentFile(m_folder.path(), u"Маша Петрова"); }
    // Nothing means that an assignment was read. The file is read anew on each call, so a test can
    // rewrite it between two checks.
    std::optional<AssignmentProblem> problem() const
    {
        // The result is kept in a variable because get_if returns a pointer into it.
        const AssignmentRead was = read();
        if (const auto* problem = std::get_if<AssignmentProblem>(&was))
            return *problem;
        return std::nullopt;
    }

    QTemporaryDir m_folder;
};

TEST_F(AssignmentFolder, ReadsTheChildsOwnFile)
{
    writeFileBytes(pathFor(u"Маша Петрова"_s), kGood);
    // This copy still carries Маша's name inside, so the name check would not reject it; only the
    // id tells that the wrong file was opened.
    writeFileBytes(pathFor(u"Петя"_s), replaced(kGood, "id=5f3a9c", "id=other"));
    ASSERT_TRUE(std::holds_alternative<Assignment>(read()));
    EXPECT_EQ(std::get<Assignment>(read()).id, u"5f3a9c"_s);
}

// An absent folder is treated like an absent file, not as an error of its own.
TEST_F(AssignmentFolder, NoFileOrNoFolderIsMissing)
{
    EXPECT_EQ(problem(), AssignmentProblem::Missing);
    EXPECT_EQ(std::get<AssignmentProblem>(readAssignmentFile(m_folder.filePath(u"нет"_s), u"Маша")),
              AssignmentProblem::Missing);
}

TEST_F(AssignmentFolder, AFileLongerThanAnyAssignmentIsNone)
{
    // Newlines fill the file to exactly the limit, and blank lines do not spoil an assignment. One
    // more byte turns the same content into TooLong.
    writeFileBytes(pathFor(u"Маша Петрова"_s),
                   kGood + QByteArray(kLongestAssignmentFile - kGood.size(), '\n'));
    EXPECT_EQ(problem(), std::nullopt) << "exactly the longest is read";
    writeFileBytes(pathFor(u"Маша Петрова"_s),
                   kGood + QByteArray(kLongestAssignmentFile - kGood.size() + 1, '\n'));
    EXPECT_EQ(problem(), AssignmentProblem::TooLong);
}

TEST_F(AssignmentFolder, ASparseFileOfGigabytesIsNotRead)
{
    // The size is 4 GiB, which does not fit in a 32-bit int, hence the conversion before the
    // shift.
    makeSparseFile(pathFor(u"Маша Петрова"_s), qint64(4) << 30, kGood);
    EXPECT_EQ(problem(), AssignmentProblem::TooLong);
}

// Inherits the folder helpers and runs once for each kind in notRegularFiles().
class AssignmentInPlace : public AssignmentFolder, public testing::WithParamInterface<FileKind>
{
};

TEST_P(AssignmentInPlace, IsNoAssignment)
{
    // The complete assignment lies in another folder and its path goes to make(), so an entry
    // leading there would yield valid bytes if it were followed. The answer must be NotRegular all
    // the same.
    QTemporaryDir outside;
    const QString good = outside.filePath(u"good.ini"_s);
    writeFileBytes(good, kGood);
    GetParam().make(pathFor(u"Маша Петрова"_s), good);
    EXPECT_EQ(problem(), AssignmentProblem::NotRegular);
}

INSTANTIATE_TEST_SUITE_P(AssignmentFile, AssignmentInPlace, testing::ValuesIn(notRegularFiles()),
                         test::byName);

} // namespace
} // namespace cifernok
