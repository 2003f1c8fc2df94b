#include "platform/data_directory.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace cifernok {
namespace {

TEST(DataDirectory, PathsCreateTheDirectory)
{
    using PathOf = QString (DataDirectory::*)() const;
    for (const PathOf pathOf : {&DataDirectory::reportPath, &DataDirectory::progressPath}) {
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

TEST(DataDirectory, StandardFollowsXdgDataHome)
{
    QTemporaryDir temp;
    const bool hadOld = qEnvironmentVariableIsSet("XDG_DATA_HOME");
    const QByteArray old = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", QFile::encodeName(temp.path()));
    const DataDirectory data = DataDirectory::standard();
    if (hadOld)
        qputenv("XDG_DATA_HOME", old);
    else
        qunsetenv("XDG_DATA_HOME");
    EXPECT_EQ(data.root(), temp.path() + u"/cifernok"_s);
}

} // namespace
} // namespace cifernok
