// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/data_directory.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace Qt::Literals::StringLiterals;

namespace cifernok {
namespace {

// Checks where the data files lie and how their folder is made, closed to other users and cleared
// of leftovers. Asking for the path of a file creates the folder, parents included, whereas
// prepareForStart works only on a folder already there. The tests therefore lay out folder and
// files first, then call prepareForStart and look at what remains. The helpers put and modeOf set
// and read exact permission bits.
TEST(DataDirectory, PathsCreateTheDirectory)
{
    using PathOf = QString (DataDirectory::*)() const;
    for (const PathOf pathOf : {&DataDirectory::reportPath, &DataDirectory::progressPath}) {
        // A new folder for each of the two methods, so the second cannot rely on what the first
        // created.
        QTemporaryDir temp;
        const DataDirectory data(temp.filePath(u"a/b"_s));
        const QString path = (data.*pathOf)();
        EXPECT_TRUE(QFileInfo(temp.filePath(u"a/b"_s)).isDir());
        EXPECT_EQ(QFileInfo(path).absolutePath(), temp.filePath(u"a/b"_s));
    }
}

TEST(DataDirectory, FileNames)
{
    QTemporaryDir temp;
    const DataDirectory data(temp.path());
    EXPECT_EQ(QFileInfo(data.reportPath()).fileName(), u"Setuplit.log"_s);
    EXPECT_EQ(QFileInfo(data.progressPath()).fileName(), u"Setuptil.log"_s);
}

// Keeps the permission bits with set-user-ID, set-group-ID and sticky, and drops the file type. It
// returns a value, so it can use only EXPECT; after a failed stat it gives 0 from the zeroed
// struct.
mode_t modeOf(const QString& path)
{
    struct stat info = {};
    EXPECT_EQ(::stat(QFile::encodeName(path).constData(), &info), 0) << path.toStdString();
    return info.st_mode & 07777;
}

// The mode is set by chmod after writing: the umask has no say in it then, and a read-only mode
// does not stop the write.
void put(const QString& path, mode_t mode)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write("x");
    file.close();
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), mode), 0);
}

TEST(DataDirectory, NewDirectoryIsTheOwnersAlone)
{
    QTemporaryDir temp;
    const DataDirectory data(temp.filePath(u"cifernok"_s));
    // Called only because it creates the folder; the path is not needed.
    data.reportPath();
    EXPECT_EQ(modeOf(data.root()), 0700u);
}

// The mode after is the one before without group and others: 0644 becomes 0600, 0444 becomes 0400.
struct ModeCase
{
    mode_t before;
    mode_t after;
};

class StartMode : public testing::TestWithParam<ModeCase>
{
};

// Only the group's and others' bits go; a missing owner's write bit is the
// record's read-only attribute and stays missing.
TEST_P(StartMode, TakesOthersBitsOffAndKeepsTheOwners)
{
    QTemporaryDir temp;
    const DataDirectory data(temp.filePath(u"cifernok"_s));
    ASSERT_TRUE(QDir().mkpath(data.root()));
    // Opened to others on purpose, whatever the umask, so that 0700 later is a real change.
    ASSERT_EQ(::chmod(QFile::encodeName(data.root()).constData(), 0755), 0);
    for (const QString& path :
         {data.reportPath(), data.progressPath(), data.root() + u"/.hidden"_s})
        put(path, GetParam().before);
    data.prepareForStart();
    EXPECT_EQ(modeOf(data.root()), 0700u);
    for (const QString& path :
         {data.reportPath(), data.progressPath(), data.root() + u"/.hidden"_s})
        EXPECT_EQ(modeOf(path), GetParam().after) << path.toStdString();
}

INSTANTIATE_TEST_SUITE_P(DataDirectory, StartMode,
                         testing::Values(ModeCase{0644, 0600}, ModeCase{0444, 0400},
                                         ModeCase{0666, 0600}, ModeCase{0600, 0600},
                                         ModeCase{0400, 0400}));

TEST(DataDirectory, StartRemovesWhatInterruptedRewritesLeft)
{
    QTemporaryDir temp;
    const DataDirectory data(temp.path());
    // A leftover is a dot, the name of a known file, another dot and six letters or digits; for
    // .hidden that makes two leading dots.
    const QStringList leftovers = {u".Setuptil.log.a1B2c3"_s, u".Setuplit.log.ZZZZZZ"_s,
                                   u"..hidden.q9w8e7"_s,
                                   // what earlier versions left, under visible names
                                   u"Setuptil.log.Xy12Ab"_s, u"Setuplit.log.000000"_s};
    // Near misses that must survive: endings of three and of seven characters, a hyphen among the
    // six, and a foreign word before the name.
    const QStringList kept = {
        u"Setuptil.log"_s,        u"Setuplit.log"_s,         u".hidden"_s,
        u"Setuptil.log.old"_s,    u"Setuptil.log.1234567"_s, u"notes.Setuptil.log.abcdef"_s,
        u".Setuptil.log.ab-def"_s};
    for (const QString& name : leftovers + kept)
        put(temp.filePath(name), 0600);
    data.prepareForStart();
    QStringList expected = kept;
    expected.sort();
    // QDir leaves out dot files unless Hidden is asked for. Both sides are sorted by name, so the
    // order on disk does not matter.
    EXPECT_EQ(QDir(temp.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name), expected);
}

TEST(DataDirectory, StartWithoutTheDirectoryMakesNothing)
{
    QTemporaryDir temp;
    DataDirectory(temp.filePath(u"cifernok"_s)).prepareForStart();
    EXPECT_FALSE(QFileInfo::exists(temp.filePath(u"cifernok"_s)));
}

TEST(DataDirectory, StandardFollowsXdgDataHome)
{
    QTemporaryDir temp;
    // An unset variable and an empty one are different, so both the fact and the value are kept.
    const bool hadOld = qEnvironmentVariableIsSet("XDG_DATA_HOME");
    const QByteArray old = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", QFile::encodeName(temp.path()));
    const DataDirectory data = DataDirectory::standard();
    // Put back before the check, so other tests in this process see the old environment. The root
    // checked afterwards must therefore have been settled when the object was made.
    if (hadOld)
        qputenv("XDG_DATA_HOME", old);
    else
        qunsetenv("XDG_DATA_HOME");
    EXPECT_EQ(data.root(), temp.path() + u"/cifernok"_s);
}

} // namespace
} // namespace cifernok
