// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/text_file.h"
#include "support/case_names.h"
#include "support/file_bytes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QTemporaryDir>
#include <cerrno>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <initializer_list>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::Literals::StringLiterals;

namespace cifernok {
namespace {

// Every text the program writes to its files.
const char16_t* const ProgramTexts[] = {
    u"Цифернок ver. 2.2",
    u"Запуск программы ",
    u" в ",
    u"ответ не дан",
    u"Примеры решены не все",
    u"Выход из программы в ",
    u"Все примеры решены правильно в ",
    u"Обнаружена попытка обмана !!! в ",
    u"При решении примеров используется калькулятор",
    u"Калькулятор закрыт в ",
    u"Одно из двух: или решал вундеркинд,",
    u"или при решении примеров на сложение",
    u"или при решении примеров на вычитание",
    u"использовался калькулятор",
    u"Обнаружена попытка обмана !!!",
    u"При решении примеров на умножение",
    u"При решении примеров на деление",
    u"ни разу не решены",
    u" 5 декабря 2003 г.",
    u"января февраля марта апреля мая июня июля августа сентября октября ноября декабря",
    u"Пароль доступа задан заново в ",
    u"Введённый пароль не содержит ни одного символа",
    u"Введён неверный пароль",
    u"Новый пароль принят программой",
    u"Сдать примеры на проверку",
    u"Отчёт",
    u"Отчёт решения примеров",
    u"Смена пароля",
    u"Очистить отчёт",
    u"Автор",
    u"Жди...",
    u"Вместо того, чтобы играть ты ковыряешься с примерами уже",
    u"Решай быстрее, а то уже",
    u"Ёё",
};

// The parameter is a bare pointer to a string literal. Literals live as long as the program, so
// the suite can hold the pointer without copying the text.
class ProgramTextRoundTrip : public testing::TestWithParam<const char16_t*>
{
};

TEST_P(ProgramTextRoundTrip, EncodesOneByteEachAndDecodesBack)
{
    // Without a length, fromUtf16 stops at the first zero unit, so an entry with a zero inside
    // would be tested only up to it.
    const QString text = QString::fromUtf16(GetParam());
    const QByteArray bytes = toWindows1251(text);
    // Bytes are compared with UTF-16 units, which works because these texts stay within
    // single-unit characters: "Ёё" is two units and two bytes. A character outside that range
    // takes two units and one '?', and would fail here.
    EXPECT_EQ(bytes.size(), text.size());
    // The size check cannot notice a lost letter, since its replacement '?' is one byte as well.
    // For the same reason no entry of ProgramTexts may contain a real question mark.
    EXPECT_FALSE(bytes.contains('?'));
    EXPECT_EQ(fromWindows1251(bytes), text);
}

INSTANTIATE_TEST_SUITE_P(TextFile, ProgramTextRoundTrip, testing::ValuesIn(ProgramTexts));

// The expected bytes end at their first zero, because QByteArray measures a plain char pointer
// that way; a case with a zero byte would need an explicit length.
struct KnownEncoding
{
    const char16_t* text;
    const char* bytes;
};

class Windows1251Bytes : public testing::TestWithParam<KnownEncoding>
{
};

// The length function must agree with the real encoding where characters and UTF-16 units differ:
// "😀" is two units but has to count as one byte.
TEST_P(Windows1251Bytes, MatchesKnownBytes)
{
    const QString text = QString::fromUtf16(GetParam().text);
    EXPECT_EQ(toWindows1251(text), QByteArray(GetParam().bytes));
    EXPECT_EQ(windows1251Length(text), QByteArray(GetParam().bytes).size());
}

// The euro case is split into two literals because a hex escape takes all the hex digits that
// follow, and "\x88b" would be read as one number. The 0x1A cases show that a control character
// already in the text stays as it is, while an unencodable one beside it turns into '?': "x\x1A✓ё"
// gives x, 1A, ?, B8.
const KnownEncoding kKnownEncodings[] = {
    {u"Цифернок ver. 2.2", "\xD6\xE8\xF4\xE5\xF0\xED\xEE\xEA ver. 2.2"},
    {u"Отчёт", "\xCE\xF2\xF7\xB8\xF2"},
    {u"Жди...", "\xC6\xE4\xE8..."},
    {u"Ёё", "\xA8\xB8"},
    {u"a€b", "a\x88"
             "b"},
    {u"\x1A", "\x1A"},
    // What 1251 lacks becomes one '?' per character, whatever its UTF-16 length.
    {u"✓", "?"},
    {u"😀", "?"},
    {u"Ок ✓ 😀!", "\xCE\xEA ? ?!"},
    {u"x\x1A✓ё", "x\x1A?\xB8"},
};

INSTANTIATE_TEST_SUITE_P(TextFile, Windows1251Bytes, testing::ValuesIn(kKnownEncodings));

// Each surrogate half without its partner counts as one character of its own. Order matters:
// 0xDC00 followed by 0xD800 is no pair, so it gives two question marks, and the 0x1A after them is
// kept.
TEST(TextFileEncoding, LoneSurrogatesBecomeQuestionMarks)
{
    // The length is passed explicitly because an initializer list has no terminating zero for
    // fromUtf16 to stop at.
    const auto units = [](std::initializer_list<char16_t> code) {
        return QString::fromUtf16(code.begin(), static_cast<qsizetype>(code.size()));
    };
    const struct
    {
        QString text;
        QByteArray bytes;
    } cases[] = {
        {units({u'a', 0xD800, u'b'}), "a?b"_ba},
        {units({u'a', 0xDC00, u'b'}), "a?b"_ba},
        {units({u'a', 0xD800}), "a?"_ba},
        {units({0xDC00, 0xD800, 0x1A}), "??\x1A"_ba},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(toWindows1251(c.text), c.bytes) << c.bytes.toStdString();
        EXPECT_EQ(windows1251Length(c.text), c.bytes.size()) << c.bytes.toStdString();
    }
}

// The input is 536,870,915 bytes, and its text takes two bytes a character, so the test needs
// roughly one and a half gigabytes of memory while both are alive.
TEST(TextFileEncoding, HalfAGigabyteAndMoreDecodesWhole)
{
    // A report read up to its bound is this large; decoded at once, it came
    // back empty. The piece boundaries fall between the Cyrillic letters.
    QByteArray bytes((qsizetype(1) << 29) + 3, '\xC0');
    // The last byte differs from the rest, so a lost or repeated end shows up in the text and not
    // only in its size.
    bytes.back() = '\xFF';
    const QString text = fromWindows1251(bytes);
    // This has to stop the test on a mismatch: front() and back() may not be called on an empty
    // string.
    ASSERT_EQ(text.size(), bytes.size());
    EXPECT_EQ(text.front(), u'\u0410');
    // Character 67,108,864 stands well inside the text, so a gap filled with something else there
    // would be seen although both ends are right.
    EXPECT_EQ(text[qsizetype(64) << 20], u'\u0410');
    EXPECT_EQ(text.back(), u'\u044F');
}

// GoogleTest builds a new fixture for each test, so each one gets its own empty directory and can
// reuse the name log.txt. The directory is removed with the fixture.
class TextFileTest : public testing::Test
{
protected:
    // Joins the name to the temporary directory and creates nothing, so a test can also ask for a
    // path whose parent does not exist.
    QString path(const QString& name) const { return m_dir.filePath(name); }

    QTemporaryDir m_dir;
};

// An empty string is still a line and writes a bare CR LF. The second call has to continue right
// after the first one's last line end, with no separator of its own.
TEST_F(TextFileTest, AppendWritesCrLfAndAddsToTheEnd)
{
    const QString file = path(u"log.txt"_s);
    ASSERT_TRUE(appendLines(file, {u"Отчёт"_s, QString()}));
    ASSERT_TRUE(appendLines(file, {u"Ёё ok"_s}));
    EXPECT_EQ(fileBytes(file), "\xCE\xF2\xF7\xB8\xF2\r\n\r\n\xA8\xB8 ok\r\n"_ba);
}

// An empty list is a success that does not touch the disk, unlike an empty rewrite, which empties
// the file.
TEST_F(TextFileTest, AppendingNoLinesLeavesMissingFileMissing)
{
    const QString file = path(u"log.txt"_s);
    EXPECT_TRUE(appendLines(file, {}));
    EXPECT_FALSE(QFile::exists(file));
}

// Appending may create the file but not the directories above it.
TEST_F(TextFileTest, AppendIntoMissingDirectoryFails)
{
    EXPECT_FALSE(appendLines(path(u"no/such/log.txt"_s), {u"x"_s}));
}

// The old content is 13 bytes and the new one 10, so a write over the old bytes without truncation
// would leave a tail and fail.
TEST_F(TextFileTest, RewriteReplacesTheContent)
{
    const QString file = path(u"log.txt"_s);
    writeFileBytes(file, "old old old\r\n"_ba);
    ASSERT_TRUE(rewriteLines(file, {u"Жди..."_s, QString()}));
    EXPECT_EQ(fileBytes(file), "\xC6\xE4\xE8...\r\n\r\n"_ba);
    // No lines is a real request here: the old content goes.
    ASSERT_TRUE(rewriteLines(file, {}));
    EXPECT_EQ(fileBytes(file), QByteArray());
}

TEST_F(TextFileTest, RewriteKeepsPermissions)
{
    const QString file = path(u"log.txt"_s);
    writeFileBytes(file, "old\r\n"_ba);
    // Neither the 0600 of a temporary file nor what the umask gives a new one.
    ASSERT_TRUE(QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                QFileDevice::ReadGroup));
    // Read back from the file instead of reusing the flags above, because Qt's answer can also
    // contain the current user's own ReadUser and WriteUser flags.
    const QFile::Permissions before = QFile::permissions(file);
    ASSERT_TRUE(rewriteLines(file, {u"new"_s}));
    EXPECT_EQ(QFile::permissions(file), before);
}

TEST_F(TextFileTest, NewFilesAreTheOwnersAlone)
{
    for (const QString& name : {u"appended.txt"_s, u"rewritten.txt"_s}) {
        const QString file = path(name);
        // The first letter of the name picks the function, so a name added to the list has to
        // start with 'a' to go through appendLines.
        const auto written =
            name.startsWith(u'a') ? appendLines(file, {u"x"_s}) : rewriteLines(file, {u"x"_s});
        ASSERT_TRUE(written);
        struct stat info = {};
        // The plain system call gives the raw mode. Masking with 07777 drops the file type, so
        // 0100600 becomes 0600, but keeps the set-id and sticky bits in the comparison.
        ASSERT_EQ(::stat(QFile::encodeName(file).constData(), &info), 0);
        EXPECT_EQ(info.st_mode & 07777, 0600u) << name.toStdString();
    }
}

// The owner's missing write bit is the read-only attribute, for root too.
TEST_F(TextFileTest, WritesToAFileItsOwnerMayNotWriteFail)
{
    const QString file = path(u"log.txt"_s);
    writeFileBytes(file, "old\r\n"_ba);
    ASSERT_TRUE(QFile::setPermissions(file, QFileDevice::ReadOwner));
    EXPECT_FALSE(appendLines(file, {u"new"_s}));
    // Renaming a new file over this one needs only the directory's write permission, so the file's
    // own bit has to be honoured separately.
    EXPECT_FALSE(rewriteLines(file, {u"new"_s}));
    EXPECT_EQ(fileBytes(file), "old\r\n"_ba);
}

TEST_F(TextFileTest, FailedRewriteLeavesOldContent)
{
    // Root passes the directory's permission check, so the failure this test waits for would not
    // happen.
    if (geteuid() == 0)
        GTEST_SKIP() << "root may write into a read-only directory";
    const QString file = path(u"log.txt"_s);
    writeFileBytes(file, "old\r\n"_ba);
    // The directory can still be entered but takes no new entries. The file itself stays writable,
    // so a rewrite that wrote over it in place would succeed and fail this test.
    ASSERT_TRUE(
        QFile::setPermissions(m_dir.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    const auto written = rewriteLines(file, {u"new"_s});
    // Write permission comes back before the checks, because the temporary directory cannot delete
    // its content without it.
    QFile::setPermissions(m_dir.path(),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    EXPECT_FALSE(written);
    EXPECT_EQ(fileBytes(file), "old\r\n"_ba);
}

// What a parent's bug report can quote: the category, the file and the
// system's reason.
TEST_F(TextFileTest, FailedWriteIsLoggedWithFileAndReason)
{
    // A message handler is a plain function pointer, so the lambda cannot capture and needs a
    // static list. The list outlives the test, hence the clearing for repeated runs in one
    // process.
    static QStringList messages;
    messages.clear();
    const QtMessageHandler previous = qInstallMessageHandler(
        [](QtMsgType, const QMessageLogContext& context, const QString& text) {
            messages << QString::fromLatin1(context.category) + u' ' + text;
        });
    const QString file = path(u"no/such/log.txt"_s);
    const auto appended = appendLines(file, {u"x"_s});
    const auto rewritten = rewriteLines(file, {u"x"_s});
    // The old handler returns before the first check. Until then Qt's messages go only into the
    // list, and an early exit would leave the handler installed for later tests.
    qInstallMessageHandler(previous);
    EXPECT_FALSE(appended);
    EXPECT_FALSE(rewritten);
    // One message for each failed write, no more: a failure reported at two levels would break
    // this.
    ASSERT_EQ(messages.size(), 2);
    for (const QString& message : messages) {
        EXPECT_TRUE(message.startsWith(u"cifernok.records "_s)) << message.toStdString();
        EXPECT_TRUE(message.contains(file)) << message.toStdString();
        EXPECT_TRUE(message.contains(QString::fromLocal8Bit(std::strerror(ENOENT))))
            << message.toStdString();
    }
}

TEST_F(TextFileTest, RewriteIntoMissingDirectoryFails)
{
    EXPECT_FALSE(rewriteLines(path(u"no/such/log.txt"_s), {u"x"_s}));
}

// What went wrong goes back to the caller too, for a window to tell: the
// system's error and its words in the program's locale, or that something
// else stands under the name.
struct WriteRefusal
{
    const char* name;
    // Puts the obstacle at the given path. It is a function because the path is known only once
    // the fixture has made its directory.
    std::function<void(const QString& file)> setUp;
    WriteResult::Failure failure;
    int error; // the errno for System, else 0
};

using test::PrintTo;

// WithParamInterface adds only the parameter. TestWithParam would bring in a second testing::Test
// base beside the one from TextFileTest.
class WriteRefusals : public TextFileTest, public ::testing::WithParamInterface<WriteRefusal>
{
};

TEST_P(WriteRefusals, ComeBackWithTheirReason)
{
    const WriteRefusal& refusal = GetParam();
    const QString file = path(u"dir/log.txt"_s);
    refusal.setUp(file);
    const QString words =
        refusal.error != 0 ? QString::fromLocal8Bit(std::strerror(refusal.error)) : QString();
    // The three writes run in this order before the first check, all against the same obstacle, so
    // none of them may remove it for the next.
    for (const WriteResult& result :
         {appendLines(file, {u"x"_s}), rewriteLines(file, {u"x"_s}), rewriteBytes(file, "x"_ba)}) {
        EXPECT_FALSE(result);
        EXPECT_EQ(result.failure(), refusal.failure);
        EXPECT_EQ(result.error(), refusal.error);
        if (refusal.failure == WriteResult::Failure::System) {
            EXPECT_EQ(result.reason(), words);
        } else {
            // Without an errno there are no system words to compare with, so the text only has to
            // exist.
            EXPECT_FALSE(result.reason().isEmpty());
        }
    }
}

// The first case prepares nothing, so "dir" is absent and the system answers ENOENT. The last
// makes a directory called log.txt, which is refused for what it is, with error 0.
INSTANTIATE_TEST_SUITE_P(
    Causes, WriteRefusals,
    ::testing::Values(WriteRefusal{"MissingDirectory", [](const QString&) {},
                                   WriteResult::Failure::System, ENOENT},
                      // The owner's missing write bit holds for root too.
                      WriteRefusal{"ReadOnlyFile",
                                   [](const QString& file) {
                                       // Only the parent is made here; without it this case would
                                       // fail with ENOENT instead of EACCES.
                                       ASSERT_TRUE(QDir().mkpath(QFileInfo(file).path()));
                                       writeFileBytes(file, "old\r\n"_ba);
                                       ASSERT_TRUE(
                                           QFile::setPermissions(file, QFileDevice::ReadOwner));
                                   },
                                   WriteResult::Failure::System, EACCES},
                      WriteRefusal{"ADirectoryInItsPlace",
                                   [](const QString& file) { ASSERT_TRUE(QDir().mkpath(file)); },
                                   WriteResult::Failure::NotRegular, 0}),
    test::byName);

// Success has to be consistent in all four answers, so a caller may test whichever it needs.
TEST_F(TextFileTest, AWriteDoneHasNoReason)
{
    const WriteResult written = rewriteLines(path(u"log.txt"_s), {u"x"_s});
    EXPECT_TRUE(written);
    EXPECT_EQ(written.failure(), WriteResult::Failure::None);
    EXPECT_EQ(written.error(), 0);
    EXPECT_TRUE(written.reason().isEmpty());
}

// 2 to the 40th bytes, far above the files written here. The conversion comes before the shift
// because a 32-bit int cannot be shifted by 40.
constexpr qint64 kNoBound = qint64(1) << 40;

// Line ends come back as CR LF, not turned into a single newline.
TEST_F(TextFileTest, ReadDecodesWholeFileWithLineEnds)
{
    const QString file = path(u"log.txt"_s);
    writeFileBytes(file, "\xCE\xF2\xF7\xB8\xF2\r\n\x88\r\n"_ba);
    const TextRead read = readTextFile(file, kNoBound, KeptPart::First);
    EXPECT_EQ(read.status, ReadStatus::Ok);
    EXPECT_FALSE(read.cut);
    EXPECT_EQ(read.text, u"Отчёт\r\n€\r\n"_s);
}

// The bound is in the file's bytes, one a character.
TEST_F(TextFileTest, ReadKeepsTheFirstOrTheNewestBytesUpToTheBound)
{
    const QString file = path(u"log.txt"_s);
    writeFileBytes(file, "\xCE\xF2\xF7\xB8\xF2\r\n"_ba);
    // The file is seven bytes, five letters and CR LF. A bound of 7 fits exactly and cuts nothing.
    // With 3, First keeps CE F2 F7, "Отч", and Newest keeps F2 0D 0A, "т" and the line end. With 0
    // the read is still Ok, only empty and cut.
    const struct
    {
        qint64 longest;
        KeptPart kept;
        QString text;
        bool cut;
    } cases[] = {
        {7, KeptPart::First, u"Отчёт\r\n"_s, false}, {7, KeptPart::Newest, u"Отчёт\r\n"_s, false},
        {3, KeptPart::First, u"Отч"_s, true},        {3, KeptPart::Newest, u"т\r\n"_s, true},
        {0, KeptPart::Newest, QString(), true},
    };
    for (const auto& c : cases) {
        const TextRead read = readTextFile(file, c.longest, c.kept);
        EXPECT_EQ(read.status, ReadStatus::Ok) << c.longest;
        EXPECT_EQ(read.text, c.text) << c.longest;
        EXPECT_EQ(read.cut, c.cut) << c.longest;
    }
}

// Absence has a status of its own, so a caller can tell it from a file that is there but cannot be
// opened.
TEST_F(TextFileTest, ReadOfMissingFileIsMissing)
{
    const TextRead read = readTextFile(path(u"absent.txt"_s), kNoBound, KeptPart::First);
    EXPECT_EQ(read.status, ReadStatus::Missing);
    EXPECT_TRUE(read.text.isEmpty());
}

TEST_F(TextFileTest, ReadWithoutPermissionIsUnreadable)
{
    if (geteuid() == 0)
        GTEST_SKIP() << "root reads files whatever their permissions";
    const QString file = path(u"log.txt"_s);
    writeFileBytes(file, "x"_ba);
    ASSERT_TRUE(QFile::setPermissions(file, QFileDevice::WriteOwner));
    EXPECT_EQ(readTextFile(file, kNoBound, KeptPart::First).status, ReadStatus::Unreadable);
}

TEST_F(TextFileTest, AnUnreadableFileComesWithTheSystemsReason)
{
    if (geteuid() == 0)
        GTEST_SKIP() << "root reads files whatever their permissions";
    const QString file = path(u"log.txt"_s);
    writeFileBytes(file, "x"_ba);
    ASSERT_TRUE(QFile::setPermissions(file, QFileDevice::WriteOwner));
    EXPECT_EQ(readTextFile(file, kNoBound, KeptPart::First).reason,
              QString::fromLocal8Bit(std::strerror(EACCES)));
    // A missing file brings no reason, only its status.
    EXPECT_EQ(readTextFile(path(u"absent.txt"_s), kNoBound, KeptPart::First).reason, QString());
}

} // namespace
} // namespace cifernok
