// SPDX-License-Identifier: GPL-3.0-or-later

#include "oversight/assignment_writer.h"

#include "platform/simulated_time.h"
#include "platform/text_file.h"
#include "records/assignment_file.h"
#include "records/child_copy.h"
#include "support/case_names.h"
#include "support/file_bytes.h"
#include "support/file_kinds.h"
#include "support/report_text.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace cifernok {
namespace {

using test::PrintTo;

// The fractions .456 and .9 make 1.356; dropping the carried 1 leaves 123 + 78 = 201 and so the
// answer 201.356 instead of 202.356.
const QString kCarryLost =
    test::wrongLine(u" 123.456"_s, u'+', u" 78.9"_s, u"201.356"_s, u" 202.356"_s);
// A wrong line with no answer in it. It counts as a mistake in the report but gives no kind that
// examples can be aimed at.
const QString kNoAnswer =
    test::wrongLine(u" 5.5"_s, u'+', u" 12.75"_s, u"ответ не дан"_s, u" 18.25"_s);

// A teacher's computer: an assignments folder, and a sharing folder with
// the children's copies.
class AssignmentWriterTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        ASSERT_TRUE(QDir().mkpath(folder()));
        ASSERT_TRUE(QDir().mkpath(sharing()));
    }

    QString folder() const { return m_dir.filePath(u"Задания"_s); }
    QString sharing() const { return m_dir.filePath(u"Отчёты"_s); }

    // A child's copy from one computer, its report of the runs' wrong lines.
    void copy(const QString& child, const QString& host, const QStringList& wrongLines)
    {
        // The subfolder is named from both child and computer, so one child can have several
        // copies side by side.
        const QString subfolder = sharing() + u'/' + childFolderName(child, host);
        ASSERT_TRUE(QDir().mkpath(subfolder));
        // The lines form one complete run, from its start to its exit and the closing rule of
        // dashes, with the wrong lines in between.
        QStringList lines{QString(), u"Запуск программы  4 декабря 2003 г. в 10:00:00"_s,
                          QString()};
        lines += wrongLines;
        lines << QString() << u"Выход из программы в 10:30:00"_s << QString() << QString(50, u'-');
        ASSERT_TRUE(rewriteLines(subfolder + u"/Setuplit.log"_s, lines));
        writeFileBytes(subfolder + u"/cifernok-child.ini"_s,
                       childInfoBytes({child, host, u"2.2"_s, {}}));
    }

    AssignmentsWritten write(AssignmentRequest request) const
    {
        return writeAssignments(request, u"Анна Сергеевна"_s, m_time);
    }
    // The failed expectation does not stop the test, so an empty Assignment is returned in place
    // of a std::get that would throw. The caller's own checks then fail on the empty values.
    Assignment readBack(const QString& child) const
    {
        const AssignmentRead read = readAssignmentFile(folder(), child);
        EXPECT_TRUE(std::holds_alternative<Assignment>(read)) << child.toStdString();
        return std::holds_alternative<Assignment>(read) ? std::get<Assignment>(read) : Assignment{};
    }
    // Hidden entries are listed as well, so a temporary file left behind would show up in the
    // comparisons.
    QStringList entries() const
    {
        return QDir(folder()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    }

    QTemporaryDir m_dir;
    // A fixed clock lets the time of the assignment be compared exactly.
    SimulatedTime m_time{QDateTime(QDate(2003, 12, 5), QTime(10, 12))};
};

TEST_F(AssignmentWriterTest, WritesAFileForEachChildNamed)
{
    const AssignmentsWritten written = write({folder(),
                                              {u"Маша"_s, u"Петя/3б"_s},
                                              u"ошибка при переносе; перепутано действие"_s,
                                              20,
                                              {}});
    ASSERT_EQ(written.result.status, CommandStatus::Done) << written.result.message.toStdString();
    // The slash in the second name becomes an underscore in the file name only; the message, and
    // the name stored in the file, keep it as typed.
    EXPECT_EQ(written.lines,
              (QStringList{u"Задание для «Маша» записано в "_s + folder() +
                               u"/Маша.ini: ошибка при переносе; перепутано действие (20 "
                               u"примеров)"_s,
                           u"Задание для «Петя/3б» записано в "_s + folder() +
                               u"/Петя_3б.ini: ошибка при переносе; перепутано действие (20 "
                               u"примеров)"_s}));
    EXPECT_EQ(entries(), (QStringList{u"Маша.ini"_s, u"Петя_3б.ini"_s}));
    const Assignment masha = readBack(u"Маша"_s);
    const Assignment petya = readBack(u"Петя/3б"_s);
    EXPECT_EQ(masha.kinds,
              (std::vector<ErrorKind>{ErrorKind::CarryError, ErrorKind::MixedOperation}));
    EXPECT_EQ(masha.count, 20);
    EXPECT_EQ(masha.from, u"Анна Сергеевна"_s);
    // Compared as local time, so the offset the file stores does not matter here.
    EXPECT_EQ(masha.given.toLocalTime(), QDateTime(QDate(2003, 12, 5), QTime(10, 12)));
    // Looks at the bytes on the disk only as far as the T, which leaves the hour and the offset
    // open.
    EXPECT_TRUE(fileBytes(folder() + u"/Маша.ini"_s).contains("given=2003-12-05T"));
    EXPECT_GE(masha.id.size(), 16);
    // Both files come from one request, yet each child's assignment has an id of its own.
    EXPECT_NE(masha.id, petya.id);
    EXPECT_EQ(petya.childName, u"Петя/3б"_s);
}

TEST_F(AssignmentWriterTest, ANewAssignmentReplacesTheOldWithANewId)
{
    const AssignmentRequest request{folder(), {u"Маша"_s}, u"перепутано действие"_s, 10, {}};
    ASSERT_EQ(write(request).result.status, CommandStatus::Done);
    // The first id has to be read before the second write, which puts a new file under the same
    // name.
    const QString first = readBack(u"Маша"_s).id;
    ASSERT_EQ(write(request).result.status, CommandStatus::Done);
    EXPECT_NE(readBack(u"Маша"_s).id, first);
    EXPECT_EQ(entries(), QStringList{u"Маша.ini"_s});
}

TEST_F(AssignmentWriterTest, WithoutKindsEachChildGetsTheirOwnFromEveryComputer)
{
    copy(u"Маша"_s, u"kitchen"_s, {kCarryLost, kCarryLost});
    copy(u"Маша"_s, u"school"_s, {kCarryLost, kNoAnswer});
    copy(u"Петя"_s, u"pc"_s, {kNoAnswer});
    // Two lost carries from the kitchen and one from school make three. The unanswered line from
    // school adds no kind to the list.
    EXPECT_EQ(childKinds(u"Маша"_s, {sharing()}, m_time).kinds,
              std::vector<ErrorKind>{ErrorKind::CarryError})
        << "three on two computers come back often enough";
    // The empty kinds text makes the writer look for the kinds in the sharing folder, and it must
    // arrive at the same list as childKinds above.
    const AssignmentsWritten written = write({folder(), {u"Маша"_s}, {}, 10, {sharing()}});
    ASSERT_EQ(written.result.status, CommandStatus::Done) << written.result.message.toStdString();
    EXPECT_EQ(readBack(u"Маша"_s).kinds, std::vector<ErrorKind>{ErrorKind::CarryError});
}

// The teacher receiving one folder per computer into one folder: Маша's
// copies from both, her name typed otherwise on one.
TEST_F(AssignmentWriterTest, AFolderOfComputersGivesEachChildTheKindsOfEveryComputer)
{
    copy(u"Маша"_s, u"kitchen"_s, {kCarryLost, kCarryLost});
    // The leading blank and the small letter must not make a second child: only together do the
    // two copies hold three lost carries.
    copy(u" маша"_s, u"school"_s, {kCarryLost, kNoAnswer});
    for (const QString& host : {u"kitchen"_s, u"school"_s}) {
        const QString computer = sharing() + u'/' + host;
        ASSERT_TRUE(QDir().mkpath(computer));
        // The list is taken once, before anything is moved, so the renames do not disturb the
        // loop. It also holds the new computer folders, but a bare "kitchen" does not end in
        // "(kitchen)" and stays where it is.
        for (const QString& name : QDir(sharing()).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
            if (name.endsWith(u'(' + host + u')')) {
                ASSERT_TRUE(QDir(sharing()).rename(name, host + u'/' + name));
            }
        }
    }
    // Only the outer folder is passed, so the copies have to be found one level further down.
    EXPECT_EQ(childKinds(u"Маша"_s, {sharing()}, m_time).kinds,
              std::vector<ErrorKind>{ErrorKind::CarryError});
}

// Nothing is written for anyone when one thing is wrong.
struct RefusedCase
{
    const char* name;
    // Of the assignments folder and the sharing folder.
    std::function<AssignmentRequest(const QString&, const QString&)> request;
    // Matched anywhere in the message, so the paths around it need not be spelled out in the
    // table.
    const char16_t* reason; // a part of the message
};

class RefusedAssignment : public AssignmentWriterTest,
                          public testing::WithParamInterface<RefusedCase>
{
};

TEST_P(RefusedAssignment, WritesNothing)
{
    // Every case has this copy at hand. Its three mistakes are as many as were enough for the lost
    // carry, so Петя is refused for their kind and not for their number.
    copy(u"Петя"_s, u"pc"_s, {kNoAnswer, kNoAnswer, kNoAnswer});
    const AssignmentsWritten written = write(GetParam().request(folder(), sharing()));
    EXPECT_EQ(written.result.status, CommandStatus::Failed);
    EXPECT_TRUE(written.result.message.contains(QString::fromUtf16(GetParam().reason)))
        << written.result.message.toStdString();
    EXPECT_TRUE(written.lines.isEmpty());
    EXPECT_TRUE(entries().isEmpty()) << entries().join(u' ').toStdString();
    // The copies lie in subfolders, so a file directly in the sharing folder could only be an
    // assignment written there by mistake.
    EXPECT_EQ(QDir(sharing()).entryList(QDir::Files).size(), 0);
}

const RefusedCase kRefused[] = {
    {"unknown kind",
     [](const QString& folder, const QString&) {
         // The first kind is a known one; a single unknown kind beside it is enough to refuse the
         // whole request.
         return AssignmentRequest{folder, {u"Маша"_s}, u"перепутано действие;чушь"_s, 10, {}};
     },
     u"неизвестный вид ошибки «чушь»; примеры подбираются на виды: делимое и делитель"},
    {"a kind no example is aimed at",
     [](const QString& folder, const QString&) {
         return AssignmentRequest{folder, {u"Маша"_s}, u"описка"_s, 10, {}};
     },
     u"неизвестный вид ошибки «описка»"},
    {"no kind",
     [](const QString& folder, const QString&) {
         // A text of blanks and separators is not the same as an empty one: it is refused, while
         // an empty text asks for the kinds from the children's copies.
         return AssignmentRequest{folder, {u"Маша"_s}, u" ; "_s, 10, {}};
     },
     u"после «--kinds» не назван ни один вид ошибки"},
    {"count 15",
     [](const QString& folder, const QString&) {
         return AssignmentRequest{folder, {u"Маша"_s}, u"перепутано действие"_s, 15, {}};
     },
     u"10 или 20 примеров"},
    {"no folder",
     [](const QString& folder, const QString&) {
         // The missing folder must not be created either: it would lie inside the assignments
         // folder, where the check for no entries would find it.
         return AssignmentRequest{
             folder + u"/нет"_s, {u"Маша"_s}, u"перепутано действие"_s, 10, {}};
     },
     u"такой папки нет; ничего не записано"},
    {"no kinds and no sharing folder",
     [](const QString& folder, const QString&) {
         // With neither kinds nor a sharing folder there is nothing to choose the examples from.
         return AssignmentRequest{folder, {u"Маша"_s}, {}, 10, {}};
     },
     u"укажите папку обмена «--overview ПАПКА»"},
    {"a child without a copy",
     [](const QString& folder, const QString& sharing) {
         // Only Петя has a copy in the sharing folder, so nothing is found for Маша.
         return AssignmentRequest{folder, {u"Маша"_s}, {}, 10, {sharing}};
     },
     u"нет копии отчёта ученика «Маша»"},
    {"a child without mistakes to aim at",
     [](const QString& folder, const QString& sharing) {
         return AssignmentRequest{folder, {u"Петя"_s}, {}, 10, {sharing}};
     },
     u"для ученика «Петя»: в отчёте нет ошибок, на которые можно подобрать примеры"},
    {"into the sharing folder",
     [](const QString&, const QString& sharing) {
         // The kinds are given and valid here, so the place alone is the reason for the refusal.
         return AssignmentRequest{sharing, {u"Маша"_s}, u"перепутано действие"_s, 10, {sharing}};
     },
     u"в папке обмена хранятся только копии отчётов"},
};

INSTANTIATE_TEST_SUITE_P(AssignmentWriter, RefusedAssignment, testing::ValuesIn(kRefused),
                         test::byName);

class AssignmentPlace : public AssignmentWriterTest, public testing::WithParamInterface<FileKind>
{
};

TEST_P(AssignmentPlace, IsNotWrittenThrough)
{
    // Lies beside the assignments folder, not in it, so its bytes can change only if the writer
    // follows what stands at the child's file name.
    const QString elsewhere = m_dir.filePath(u"elsewhere"_s);
    writeFileBytes(elsewhere, "kept");
    GetParam().make(folder() + u"/Маша.ini"_s, elsewhere);
    const AssignmentsWritten written =
        write({folder(), {u"Маша"_s}, u"перепутано действие"_s, 10, {}});
    // The request itself is a valid one, like those that succeed above; only what already stands
    // at the file's place makes it fail.
    EXPECT_EQ(written.result.status, CommandStatus::Failed);
    EXPECT_TRUE(written.result.message.startsWith(u"Не удалось записать файл "_s + folder()))
        << written.result.message.toStdString();
    EXPECT_EQ(fileBytes(elsewhere), "kept");
}

// Runs once for each kind of entry in the shared list.
INSTANTIATE_TEST_SUITE_P(AssignmentWriter, AssignmentPlace, testing::ValuesIn(notRegularFiles()),
                         test::byName);

} // namespace
} // namespace cifernok
