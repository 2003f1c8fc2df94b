// SPDX-License-Identifier: GPL-3.0-or-later

#include "file_kinds.h"

#include <QDir>
#include <QFile>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::Literals::StringLiterals;

namespace cifernok {
namespace {

// The target is never looked at, so a link to nothing is made like any other. A path already taken
// fails the test, as symlink() replaces nothing.
void linkTo(const QString& target, const QString& path)
{
    ASSERT_EQ(::symlink(QFile::encodeName(target).constData(), QFile::encodeName(path).constData()),
              0)
        << path.toStdString();
}

} // namespace

// Built at the first call and kept until the program ends, so the reference stays good for test
// tables.
const std::vector<FileKind>& notRegularFiles()
{
    static const std::vector<FileKind> kinds = {
        {"Fifo",
         [](const QString& path, const QString&) {
             ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
         }},
        {"LinkToAnotherFile",
         [](const QString& path, const QString& outside) { linkTo(outside, path); }},
        {"LinkToDevNull",
         [](const QString& path, const QString&) { linkTo(u"/dev/null"_s, path); }},
        {"LinkToDevZero",
         [](const QString& path, const QString&) { linkTo(u"/dev/zero"_s, path); }},
        {"LinkToDevFull",
         [](const QString& path, const QString&) { linkTo(u"/dev/full"_s, path); }},
        {"LinkToNothing",
         [](const QString& path, const QString& outside) { linkTo(outside + u".gone"_s, path); }},
        {"Directory", [](const QString& path, const QString&) { ASSERT_TRUE(QDir().mkdir(path)); }},
    };
    return kinds;
}

void makeSparseFile(const QString& path, qint64 size, const QByteArray& lastLine)
{
    // O_EXCL refuses an existing file, whose old blocks would otherwise fill the hole.
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_EXCL, 0600);
    ASSERT_GE(fd, 0) << path.toStdString();
    // The last line ends exactly at size: 1000 bytes with a line of 10 start it at 990. A line
    // longer than size gives a negative offset, which pwrite() refuses.
    const off_t start = size - lastLine.size();
    // EXPECT, so that the descriptor is closed even after a failed write.
    EXPECT_EQ(::pwrite(fd, lastLine.constData(), static_cast<size_t>(lastLine.size()), start),
              lastLine.size());
    ::close(fd);
}

} // namespace cifernok
