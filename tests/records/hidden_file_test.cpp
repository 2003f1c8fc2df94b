// SPDX-License-Identifier: GPL-3.0-or-later

#include "records/hidden_file.h"

#include "records_fixture.h"

#include "platform/file_attributes.h"

#include <QDir>

using namespace Qt::Literals::StringLiterals;

namespace cifernok {
namespace {

// Checks how files are hidden by name in a .hidden list beside them, and that rewriting a file
// keeps its state, hidden or not. The tests prepare files in the fixture's directory, call
// ensureHidden or rewriteKeepingHidden, and then compare attributes, contents and the list itself.
class HiddenFileTest : public RecordsTest
{
protected:
    QString hiddenList() const { return m_dir.filePath(u".hidden"_s); }
};

TEST_F(HiddenFileTest, MissingFileIsLeftAlone)
{
    EXPECT_TRUE(ensureHidden(progressPath()));
    EXPECT_FALSE(QFile::exists(progressPath()));
    EXPECT_FALSE(QFile::exists(hiddenList()));
}

TEST_F(HiddenFileTest, ReadOnlyFileBecomesHiddenAndWritable)
{
    writeBytes(progressPath(), "\"a\",\"b\"\r\n"_ba);
    ASSERT_TRUE(QFile::setPermissions(progressPath(), QFileDevice::ReadOwner));
    ASSERT_EQ(fileAttributes(progressPath()), FileAttribute::ReadOnly);

    EXPECT_TRUE(ensureHidden(progressPath()));
    // Equality, not a bit test: the read-only attribute must be gone, not merely joined by the
    // hidden one.
    EXPECT_EQ(fileAttributes(progressPath()), FileAttribute::Hidden);
    EXPECT_EQ(fileBytes(progressPath()), "\"a\",\"b\"\r\n"_ba);
}

TEST_F(HiddenFileTest, OtherHiddenNamesStay)
{
    writeBytes(hiddenList(), "notes.txt\nSetuplit.log\n"_ba);
    writeBytes(reportPath(), "\r\n"_ba);
    writeBytes(progressPath(), "\"a\",\"b\"\r\n"_ba);

    EXPECT_TRUE(ensureHidden(reportPath()));
    EXPECT_TRUE(ensureHidden(progressPath()));
    // Two files were hidden but the list gains one line, because the other name already stood in
    // it. The foreign entry notes.txt and the order stay.
    EXPECT_EQ(fileBytes(hiddenList()), "notes.txt\nSetuplit.log\nSetuptil.log\n"_ba);
}

TEST_F(HiddenFileTest, RewriteKeepsAHiddenFileHidden)
{
    writeBytes(progressPath(), "old\r\n"_ba);
    ASSERT_TRUE(setHiddenAlone(progressPath()));

    ASSERT_TRUE(rewriteKeepingHidden(progressPath(), {u"new"_s}));
    EXPECT_EQ(fileBytes(progressPath()), "new\r\n"_ba);
    EXPECT_EQ(fileAttributes(progressPath()), FileAttribute::Hidden);
}

TEST_F(HiddenFileTest, RewriteHidesNothingThatWasNotHidden)
{
    // No file exists yet, so this rewrite creates it; the second one replaces a file that is there
    // and visible.
    ASSERT_TRUE(rewriteKeepingHidden(progressPath(), {u"new"_s}));
    EXPECT_EQ(fileAttributes(progressPath()), 0u);
    ASSERT_TRUE(rewriteKeepingHidden(progressPath(), {u"newer"_s}));
    EXPECT_EQ(fileAttributes(progressPath()), 0u);
    EXPECT_FALSE(QFile::exists(hiddenList()));
}

} // namespace
} // namespace cifernok
