// SPDX-License-Identifier: GPL-3.0-or-later

#include "records/done_assignments.h"

#include "records_fixture.h"
#include "support/file_kinds.h"

using namespace Qt::Literals::StringLiterals;

namespace cifernok {
namespace {

// Checks the list of finished assignment ids by marking ids done and then comparing both the raw
// bytes of the list file and the set read back from it. The file holds one id per line, the newest
// last, and no more than kKeptDoneAssignments of them. Damaged content may lose ids but must not
// stop the reading. The last suite puts other kinds of file at the list's path and expects both
// calls to leave the file outside alone.
class DoneAssignmentsTest : public RecordsTest
{
protected:
    QString listPath() const { return directory().doneAssignmentsPath(); }
};

TEST_F(DoneAssignmentsTest, KeepsEachIdOnceNewestLast)
{
    EXPECT_TRUE(doneAssignmentIds(directory()).isEmpty());
    ASSERT_TRUE(markAssignmentDone(directory(), u"a1"_s));
    ASSERT_TRUE(markAssignmentDone(directory(), u"b2"_s));
    // Marking a1 again moves it behind b2 instead of adding a second line.
    ASSERT_TRUE(markAssignmentDone(directory(), u"a1"_s));
    EXPECT_EQ(fileBytes(listPath()), "b2\na1\n"_ba);
    EXPECT_EQ(doneAssignmentIds(directory()), (QSet<QString>{u"a1"_s, u"b2"_s}));
}

TEST_F(DoneAssignmentsTest, KeepsOnlyTheNewestIds)
{
    QByteArray full;
    // Ids 0 to kKeptDoneAssignments - 1 fill the list exactly, so the one marked next must push
    // out the first line, 0.
    for (int i = 0; i < kKeptDoneAssignments; ++i)
        full += QByteArray::number(i) + '\n';
    writeFileBytes(listPath(), full);
    ASSERT_TRUE(markAssignmentDone(directory(), QString::number(kKeptDoneAssignments)));
    const QSet<QString> done = doneAssignmentIds(directory());
    EXPECT_EQ(done.size(), kKeptDoneAssignments);
    EXPECT_FALSE(done.contains(u"0"_s));
    EXPECT_TRUE(done.contains(QString::number(kKeptDoneAssignments)));
}

TEST_F(DoneAssignmentsTest, ADamagedListOnlyForgets)
{
    writeFileBytes(listPath(), "\xff\xfe\x00junk\nb2\r\n"_ba);
    EXPECT_TRUE(doneAssignmentIds(directory()).contains(u"b2"_s));
    ASSERT_TRUE(QFile::remove(listPath()));
    makeSparseFile(listPath(), qint64(1) << 30, "\nc3\n");
    EXPECT_EQ(doneAssignmentIds(directory()), QSet<QString>{u"c3"_s});
}

class DoneListInPlace : public DoneAssignmentsTest, public testing::WithParamInterface<FileKind>
{
};

TEST_P(DoneListInPlace, IsNeitherReadNorWrittenThrough)
{
    QTemporaryDir outside;
    const QString elsewhere = outside.filePath(u"list"_s);
    writeFileBytes(elsewhere, "a1\n"_ba);
    GetParam().make(listPath(), elsewhere);
    // The outside file already lists a1, so an empty set shows that the read did not reach it.
    EXPECT_TRUE(doneAssignmentIds(directory()).isEmpty());
    EXPECT_FALSE(markAssignmentDone(directory(), u"b2"_s));
    EXPECT_EQ(fileBytes(elsewhere), "a1\n"_ba);
}

INSTANTIATE_TEST_SUITE_P(DoneAssignments, DoneListInPlace, testing::ValuesIn(notRegularFiles()),
                         test::byName);

} // namespace
} // namespace cifernok
