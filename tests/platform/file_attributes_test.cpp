/*
 * Checks two file attributes expressed in ordinary Unix terms: read-only is a missing write
 * permission of the owner, hidden is a line with the file's name in a .hidden list in the same
 * folder. The tests lay out the file and the list in a temporary folder, change them through
 * setHiddenAlone, and look at the result through fileAttributes, the permissions and the bytes of
 * the list.
 */
#include "platform/file_attributes.h"
#include "support/file_bytes.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace cifernok {
namespace {

class FileAttributesTest : public testing::Test
{
protected:
    QString path(const QString& name) const { return m_dir.filePath(name); }
    QString hiddenList() const { return path(u".hidden"_s); }

    void write(const QString& name, const QByteArray& bytes) const
    {
        writeFileBytes(path(name), bytes);
    }

    QByteArray read(const QString& name) const { return fileBytes(path(name)); }

    QTemporaryDir m_dir;
};

TEST_F(FileAttributesTest, MissingFileIsInvalidAndStaysUnlisted)
{
    const QString file = path(u"Setuplit.log"_s);
    EXPECT_EQ(fileAttributes(file), FileAttribute::Invalid);
    EXPECT_FALSE(setHiddenAlone(file));
    // The refused call must not create a list naming a file that is not there.
    EXPECT_FALSE(QFile::exists(hiddenList()));
}

TEST_F(FileAttributesTest, FreshFileHasNoAttributesUntilHidden)
{
    write(u"Setuplit.log"_s, "x"_ba);
    const QString file = path(u"Setuplit.log"_s);
    EXPECT_EQ(fileAttributes(file), 0u);
    ASSERT_TRUE(setHiddenAlone(file));
    EXPECT_EQ(fileAttributes(file), FileAttribute::Hidden);
    // The list did not exist before; it is created with the name and a line end.
    EXPECT_EQ(read(u".hidden"_s), "Setuplit.log\n"_ba);
}

TEST_F(FileAttributesTest, HidingGivesOwnerWriteBack)
{
    write(u"Setuplit.log"_s, "x"_ba);
    const QString file = path(u"Setuplit.log"_s);
    ASSERT_TRUE(QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::ReadGroup |
                                                QFileDevice::ReadOther));
    EXPECT_EQ(fileAttributes(file), FileAttribute::ReadOnly);
    // Hidden is to be the sole attribute afterwards, so read-only has to go, which means giving
    // the owner's write bit back.
    ASSERT_TRUE(setHiddenAlone(file));
    EXPECT_EQ(fileAttributes(file), FileAttribute::Hidden);
    // WriteGroup is in the mask but not in the expected value: mode 0444 becomes 0644, and the
    // group gains nothing.
    EXPECT_EQ(QFile::permissions(file) & (QFileDevice::WriteOwner | QFileDevice::WriteGroup |
                                          QFileDevice::ReadOther | QFileDevice::ReadGroup),
              QFileDevice::WriteOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther);
}

struct ExistingList
{
    const char* before;
    const char* after;
};

// Takes WithParamInterface, not TestWithParam, because FileAttributesTest already brings
// testing::Test as a base.
class ExistingHiddenList : public FileAttributesTest,
                           public testing::WithParamInterface<ExistingList>
{
};

TEST_P(ExistingHiddenList, KeepsOtherNamesAndListsOnce)
{
    write(u"Setuplit.log"_s, "x"_ba);
    write(u".hidden"_s, GetParam().before);
    const QString file = path(u"Setuplit.log"_s);
    ASSERT_TRUE(setHiddenAlone(file));
    // The second call must find the name and add no further line.
    ASSERT_TRUE(setHiddenAlone(file));
    EXPECT_EQ(read(u".hidden"_s), QByteArray(GetParam().after));
    EXPECT_EQ(fileAttributes(file), FileAttribute::Hidden);
}

// An unfinished last line is closed first, or "b" and the new name would run together as
// "bSetuplit.log". A list that has the name already stays byte for byte, even without a final line
// end.
INSTANTIATE_TEST_SUITE_P(FileAttributes, ExistingHiddenList,
                         testing::Values(ExistingList{"a\nb\n", "a\nb\nSetuplit.log\n"},
                                         ExistingList{"a\nb", "a\nb\nSetuplit.log\n"},
                                         ExistingList{"\n\nЦифры\n", "\n\nЦифры\nSetuplit.log\n"},
                                         ExistingList{"a\nSetuplit.log\nb", "a\nSetuplit.log\nb"},
                                         ExistingList{"a\nSetuplit.log", "a\nSetuplit.log"}));

class NearMiss : public FileAttributesTest, public testing::WithParamInterface<const char*>
{
};

// A line counts only if it equals the name in full: a longer or shorter name, a blank at either
// end or another case does not hide the file.
TEST_P(NearMiss, OnlyAnExactLineHides)
{
    write(u"Setuplit.log"_s, "x"_ba);
    write(u".hidden"_s, GetParam());
    EXPECT_EQ(fileAttributes(path(u"Setuplit.log"_s)), 0u);
}

INSTANTIATE_TEST_SUITE_P(FileAttributes, NearMiss,
                         testing::Values("Setuplit.log.bak\n", "old.Setuplit.log\n",
                                         "Setuplit.lo\n", " Setuplit.log\n", "Setuplit.log \n",
                                         "setuplit.log\n", "Setuptil.log\n"));

TEST_F(FileAttributesTest, NameWithoutFinalLineEndCounts)
{
    write(u"Отчёт.log"_s, "x"_ba);
    // The last line lacks its line end, and the name lies outside ASCII; neither may prevent the
    // match.
    write(u".hidden"_s, "a\nОтчёт.log"_ba);
    EXPECT_EQ(fileAttributes(path(u"Отчёт.log"_s)), FileAttribute::Hidden);
}

} // namespace
} // namespace cifernok
