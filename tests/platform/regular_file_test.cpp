// SPDX-License-Identifier: GPL-3.0-or-later

// What stands under a record's name may be anything a child or another
// program put there. The records are used only as regular files: nothing
// blocks, nothing is read without bound, and nothing is written, or has its
// mode changed, through a link.

#include "platform/durable_write.h"
#include "platform/file_attributes.h"
#include "platform/regular_file.h"
#include "support/file_bytes.h"
#include "support/file_kinds.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cerrno>
#include <clocale>
#include <cstring>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <locale.h>
#include <string_view>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

using namespace Qt::Literals::StringLiterals;

namespace cifernok {
namespace {

constexpr qint64 kBound = 4096;
const QByteArray kOutside = "outside\r\n"_ba;

QByteArray nameOf(const QString& path)
{
    return QFile::encodeName(path);
}

mode_t modeOf(const QString& path)
{
    struct stat info = {};
    EXPECT_EQ(::lstat(nameOf(path).constData(), &info), 0) << path.toStdString();
    return info.st_mode;
}

class NotARegularFile : public testing::TestWithParam<FileKind>
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(QDir().mkdir(dataDirectory()));
        writeFileBytes(m_other, kOutside);
        ASSERT_TRUE(
            QFile::setPermissions(m_other, QFileDevice::ReadOwner | QFileDevice::ReadGroup));
        GetParam().make(m_path, m_other);
        m_modeBefore = modeOf(m_path);
    }

    QString dataDirectory() const { return m_dir.filePath(u"data"_s); }

    // Whatever was tried, the name holds what was put there, and the file a
    // link points to is as it was.
    void expectUntouched() const
    {
        EXPECT_EQ(modeOf(m_path), m_modeBefore);
        EXPECT_EQ(fileBytes(m_other), kOutside);
        EXPECT_EQ(modeOf(m_other) & 07777, mode_t(0440));
        EXPECT_FALSE(QFile::exists(dataDirectory() + u"/.hidden"_s));
    }

    QTemporaryDir m_dir;
    QString m_other = m_dir.filePath(u"other.txt"_s);
    QString m_path = m_dir.filePath(u"data/Setuplit.log"_s);
    mode_t m_modeBefore = 0;
};

TEST_P(NotARegularFile, IsNotReadAtAll)
{
    const BytesRead read = readRegularFile(m_path, kBound, KeptPart::Newest);
    ASSERT_TRUE(std::holds_alternative<OpenFailure>(read.result));
    EXPECT_EQ(std::get<OpenFailure>(read.result).kind, OpenFailure::Kind::NotRegular);
    EXPECT_EQ(reasonOf(std::get<OpenFailure>(read.result)), u"not a regular file"_s);
    expectUntouched();
}

TEST_P(NotARegularFile, TakesNoAppend)
{
    EXPECT_FALSE(appendBytes(m_path, "record\r\n"_ba));
    expectUntouched();
}

TEST_P(NotARegularFile, IsNotReplaced)
{
    EXPECT_FALSE(replaceBytes(m_path, "\r\n"_ba));
    expectUntouched();
    EXPECT_EQ(QDir(dataDirectory())
                  .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
              QStringList{u"Setuplit.log"_s});
}

TEST_P(NotARegularFile, IsNeitherHiddenNorMadeWritable)
{
    EXPECT_FALSE(setHiddenAlone(m_path));
    EXPECT_EQ(fileAttributes(m_path), FileAttribute::Invalid);
    expectUntouched();
}

INSTANTIATE_TEST_SUITE_P(RegularFile, NotARegularFile, testing::ValuesIn(notRegularFiles()),
                         test::byName);

class HugeFile : public testing::Test
{
protected:
    void SetUp() override { makeSparseFile(m_path, kSize, kLastLine); }

    static constexpr qint64 kSize = qint64(2) << 30;
    const QByteArray kLastLine = "newest\r\n"_ba;
    QTemporaryDir m_dir;
    QString m_path = m_dir.filePath(u"Setuplit.log"_s);
};

TEST_F(HugeFile, IsReadOnlyUpToTheBoundFromEitherEnd)
{
    const BytesRead newest = readRegularFile(m_path, kBound, KeptPart::Newest);
    ASSERT_TRUE(std::holds_alternative<QByteArray>(newest.result));
    EXPECT_TRUE(newest.cut);
    EXPECT_EQ(std::get<QByteArray>(newest.result).size(), kBound);
    EXPECT_TRUE(std::get<QByteArray>(newest.result).endsWith(kLastLine));

    const BytesRead first = readRegularFile(m_path, kBound, KeptPart::First);
    ASSERT_TRUE(std::holds_alternative<QByteArray>(first.result));
    EXPECT_TRUE(first.cut);
    EXPECT_EQ(std::get<QByteArray>(first.result), QByteArray(kBound, '\0'));
}

TEST_F(HugeFile, TakesAppendsAsAnyRecord)
{
    ASSERT_TRUE(appendBytes(m_path, "next\r\n"_ba));
    const BytesRead read = readRegularFile(m_path, 14, KeptPart::Newest);
    ASSERT_TRUE(std::holds_alternative<QByteArray>(read.result));
    EXPECT_EQ(std::get<QByteArray>(read.result), "newest\r\nnext\r\n"_ba);
}

// The data directory's own path may pass through links, as a home on another
// disk does; only the record's own name must not be one.
TEST(RegularFileName, IsFoundThroughALinkedDirectory)
{
    QTemporaryDir dir;
    ASSERT_TRUE(QDir().mkdir(dir.filePath(u"real"_s)));
    ASSERT_TRUE(QFile::link(dir.filePath(u"real"_s), dir.filePath(u"linked"_s)));
    const QString path = dir.filePath(u"linked/Setuplit.log"_s);
    ASSERT_TRUE(appendBytes(path, "record\r\n"_ba));
    const BytesRead read = readRegularFile(path, kBound, KeptPart::First);
    ASSERT_TRUE(std::holds_alternative<QByteArray>(read.result));
    EXPECT_EQ(std::get<QByteArray>(read.result), "record\r\n"_ba);
}

// The system's reasons as the user's environment asks for them, in a Russian
// locale the C library's Russian words, whichever thread asks: the overview
// reads the copies on several.
TEST(SystemErrorText, IsTheSystemsOwnTextInTheUsersLanguage)
{
    const char* const messages = std::setlocale(LC_MESSAGES, nullptr);
    if (messages == nullptr || !std::string_view(messages).starts_with("ru_RU"))
        GTEST_SKIP() << "no Russian locale here: the C library's messages are in "
                     << (messages == nullptr ? "?" : messages);
    if (!QFile::exists(u"/usr/share/locale/ru/LC_MESSAGES/libc.mo"_s))
        GTEST_SKIP() << "the C library's Russian messages (libc-l10n) are not installed";
    const locale_t russian = newlocale(LC_ALL_MASK, messages, locale_t(0));
    ASSERT_NE(russian, locale_t(0));
    const struct
    {
        const char* name;
        int error;
    } cases[] = {
        {"missing", ENOENT},     {"no rights", EACCES},     {"disk full", ENOSPC},
        {"too large", EFBIG},    {"read-only disk", EROFS}, {"over the quota", EDQUOT},
        {"no such error", 9999},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString text = systemErrorText(c.error);
        QString onAnotherThread;
        std::thread([&] { onAnotherThread = systemErrorText(c.error); }).join();
        EXPECT_EQ(text, QString::fromUtf8(strerror_l(c.error, russian)));
        EXPECT_EQ(onAnotherThread, text);
        EXPECT_TRUE(std::any_of(text.cbegin(), text.cend(), [](QChar ch) {
            return ch >= u'А' && ch <= u'я';
        })) << text.toStdString();
    }
    freelocale(russian);
}

} // namespace
} // namespace cifernok
