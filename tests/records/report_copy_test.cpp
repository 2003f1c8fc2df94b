// SPDX-License-Identifier: GPL-3.0-or-later

#include "records/report_copy.h"

#include "records_fixture.h"
#include "support/case_names.h"
#include "support/file_bytes.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTimeZone>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::Literals::StringLiterals;

namespace cifernok {
namespace {

using test::PrintTo;

const QByteArray kReport =
    "\r\n\r\n\xc7\xe0\xef\xf3\xf1\xea \xef\xf0\xee\xe3\xf0\xe0\xec\xec\xfb\r\n"
    "  12,5      +  3,125     = 15,5          15,625\r\n"_ba;

ChildInfo infoOf(const CopyPlace& place)
{
    return {place.childName, place.hostName, u"2.2"_s,
            QDateTime(QDate(2026, 12, 31), QTime(15, 20), QTimeZone(3 * 3600))};
}

// Every name under a folder with its bytes (links by their targets), to show
// that nothing outside the copy changed.
QStringList treeOf(const QString& root)
{
    QStringList tree;
    const QDir dir(root);
    for (const QFileInfo& entry : dir.entryInfoList(
             QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name)) {
        if (entry.isSymLink())
            tree << entry.fileName() + u" -> "_s + entry.symLinkTarget();
        else if (entry.isDir())
            tree << entry.fileName() + u"/"_s << treeOf(entry.filePath());
        else
            tree << entry.fileName() + u" "_s +
                        QString::fromLatin1(fileBytes(entry.filePath()).toHex());
    }
    return tree;
}

class ReportCopyTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(QDir().mkpath(share()));
        ASSERT_TRUE(QDir().mkpath(elsewhere()));
        ASSERT_TRUE(QDir().mkpath(dir.filePath(u"data"_s)));
        writeFileBytes(report(), kReport);
    }

    QString report() const { return dir.filePath(u"data/Setuplit.log"_s); }
    QString share() const { return dir.filePath(u"share"_s); }
    QString elsewhere() const { return dir.filePath(u"elsewhere"_s); }
    CopyPlace place() const { return {share(), u"Маша"_s, u"pc"_s}; }
    QString copied(QStringView name) const { return share() + u"/Маша (pc)/"_s + name.toString(); }

    QTemporaryDir dir;
};

TEST_F(ReportCopyTest, CopyIsByteIdenticalBesideItsInfoFile)
{
    EXPECT_EQ(copyReport(report(), place(), infoOf(place())), std::nullopt);

    EXPECT_EQ(fileBytes(copied(kCopiedReportName)), kReport);
    EXPECT_EQ(fileBytes(copied(kChildInfoName)), childInfoBytes(infoOf(place())));
    EXPECT_EQ(treeOf(share()).size(), 3) << treeOf(share()).join(u'\n').toStdString();
    EXPECT_EQ(fileBytes(report()), kReport);
}

TEST_F(ReportCopyTest, ANewerReportReplacesTheCopy)
{
    ASSERT_EQ(copyReport(report(), place(), infoOf(place())), std::nullopt);
    const QByteArray longer = kReport + "\r\nmore\r\n"_ba;
    writeFileBytes(report(), longer);
    ASSERT_EQ(copyReport(report(), place(), infoOf(place())), std::nullopt);
    EXPECT_EQ(fileBytes(copied(kCopiedReportName)), longer);
}

TEST_F(ReportCopyTest, AMissingReportIsCopiedAsNothing)
{
    ASSERT_TRUE(QFile::remove(report()));
    EXPECT_EQ(copyReport(report(), place(), infoOf(place())), std::nullopt);
    EXPECT_EQ(fileBytes(copied(kCopiedReportName)), QByteArray());
}

struct BrokenShare
{
    const char* name;
    // Breaks the share of the test; the place's folder, the copy's
    // subfolder and a folder outside are given.
    std::function<void(const QString& share, const QString& subfolder, const QString& outside)>
        breakIt;
    QString reasonPart; // in the parent's words
    bool skipAsRoot = false;
};

const BrokenShare kBrokenShares[] = {
    {"sharing folder away",
     [](const QString& share, const QString&, const QString&) { QDir(share).removeRecursively(); },
     u"нет"_s},
    {"sharing folder a file",
     [](const QString& share, const QString&, const QString&) {
         QDir(share).removeRecursively();
         writeFileBytes(share, "x");
     },
     u"не папка"_s},
    {"link in place of the subfolder",
     [](const QString&, const QString& subfolder, const QString& outside) {
         QFile::link(outside, subfolder);
     },
     u"не папка"_s},
    {"file in place of the subfolder",
     [](const QString&, const QString& subfolder, const QString&) {
         writeFileBytes(subfolder, "x");
     },
     u"не папка"_s},
    {"link in place of the copy",
     [](const QString&, const QString& subfolder, const QString& outside) {
         QDir().mkpath(subfolder);
         QFile::link(outside + u"/victim"_s, subfolder + u"/Setuplit.log"_s);
     },
     u"не обычный файл"_s},
    {"read-only subfolder",
     [](const QString&, const QString& subfolder, const QString&) {
         QDir().mkpath(subfolder);
         ::chmod(QFile::encodeName(subfolder).constData(), 0500);
     },
     {},
     true},
};

class BrokenShareCopy : public ReportCopyTest, public testing::WithParamInterface<BrokenShare>
{
};

TEST_P(BrokenShareCopy, FailsWithAReasonAndWritesNothingElsewhere)
{
    const BrokenShare& c = GetParam();
    if (c.skipAsRoot && ::geteuid() == 0)
        GTEST_SKIP() << "root writes into a read-only folder";
    writeFileBytes(elsewhere() + u"/victim"_s, "keep");
    c.breakIt(share(), place().subfolder(), elsewhere());
    const QStringList outsideBefore = treeOf(elsewhere());

    const std::optional<QString> problem = copyReport(report(), place(), infoOf(place()));

    ASSERT_TRUE(problem);
    EXPECT_TRUE(problem->contains(c.reasonPart)) << problem->toStdString();
    EXPECT_EQ(treeOf(elsewhere()), outsideBefore);
    EXPECT_EQ(fileBytes(report()), kReport);
    ::chmod(QFile::encodeName(place().subfolder()).constData(), 0700);
}

INSTANTIATE_TEST_SUITE_P(ReportCopy, BrokenShareCopy, testing::ValuesIn(kBrokenShares),
                         test::byName);

TEST_F(ReportCopyTest, AReportThatIsNoRegularFileIsNotCopied)
{
    ASSERT_TRUE(QFile::remove(report()));
    ASSERT_EQ(::mkfifo(QFile::encodeName(report()).constData(), 0600), 0);
    const std::optional<QString> problem = copyReport(report(), place(), infoOf(place()));
    ASSERT_TRUE(problem);
    EXPECT_TRUE(problem->contains(u"не обычный файл"_s));
    EXPECT_FALSE(QFile::exists(copied(kCopiedReportName)));
}

} // namespace
} // namespace cifernok
